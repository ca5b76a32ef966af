#include "indicator/indicator_editor.h"

#include <algorithm>
#include <iterator>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "calc/indicator_catalogue.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Formule.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

using tarvel::Dialogs;

namespace tarvel::ui {

namespace {

constexpr const char* kOwn = "IndicateurFrm";

}  // namespace

IndicatorEditor::IndicatorEditor(EditorServices services)
    : services_(std::move(services)) {
    follower_.answer([this](const model::DataMoved&) {
        if (fresh_ || !held_.went(services_.data)) return;
        letGo();
        show();
        if (recordWent) recordWent();
    });
}
IndicatorEditor::~IndicatorEditor() = default;

std::string IndicatorEditor::own(const char* key, const char* french) const {
    return services_.textOr(kOwn, key, french);
}

void IndicatorEditor::show() {
    if (shown) shown();
}

void IndicatorEditor::letGo() {
    held_.letGo();
    fresh_.reset();
    freshCategory_.letGo();
    freshSystem_.letGo();
    formerProgram_.reset();
    display = Display{};
}

void IndicatorEditor::open(CL_Indicateur* indicator, const std::string& caption) {
    if (fresh_) dropChange();
    letGo();
    held_.hold(indicator, services_.data);
    display.caption = caption;
    if (const CL_Indicateur* shown = this->indicator()) {
        std::copy(std::begin(shown->Valeur), std::end(shown->Valeur), formerValues_);
        formerCompile_ = shown->Compile;
    }
    display.writable = false;
    AfficheIndicateur();
}

void IndicatorEditor::openNew(std::unique_ptr<CL_Indicateur> indicator, const std::string& caption, bool writable) {
    if (fresh_) dropChange();
    letGo();
    fresh_ = std::move(indicator);
    if (fresh_) {
        freshCategory_.hold(fresh_->Categorie, services_.data);
        freshSystem_.hold(fresh_->SystemeUnite, services_.data);
    }
    display.caption = caption;
    display.writable = writable;
    AfficheIndicateur();
    // Nothing of it is kept until the user says so: a copy, which holds a formula
    // already, asks at the closing; a new one asks only once something is typed.
    display.modified = fresh_ && fresh_->Prog && fresh_->Prog->Arbre;
    show();
}

void IndicatorEditor::activate() {
    if (Initialise) return;
    Initialise = true;
    DataSet& data = services_.data;
    if (data.Es) data.Es->IniV_Elt();
    if (refillTrees) refillTrees();
    if (data.AgriEnCours) tarvel::calc::CompleteToutElt(*data.AgriEnCours);
}

void IndicatorEditor::AfficheIndicateur() {
    if (!indicator()) {
        show();
        return;
    }
    if (CL_Compil* compiler = services_.data.Compilateur) compiler->EcritProg(indicator()->Prog);
    display.text = indicator()->Prog ? indicator()->Prog->Texte : std::string();
    display.name = indicator()->Nom;
    display.modified = false;
    display.inUse = !indicator()->Supprimable;
    show();
}

void IndicatorEditor::Modifiable(bool writable) {
    display.writable = writable;
    show();
}

void IndicatorEditor::EditChange(const std::string& text) {
    display.text = text;
    display.modified = true;
    if (indicator()) indicator()->Compile = 0;
    show();
}

bool IndicatorEditor::CompileIndicateur() {
    CL_Compil* compiler = services_.data.Compilateur;
    if (!indicator() || !compiler) return false;
    // The program the indicator had at the opening stays aside until the change is kept.
    const bool keepFormer = !fresh_ && !formerProgram_;
    std::unique_ptr<CL_Prog> former;
    if (!tarvel::calc::compileIndicator(services_.data, *compiler, *indicator(), display.text, &former)) return false;
    if (keepFormer) formerProgram_ = std::move(former);
    return true;
}

bool IndicatorEditor::CalculIndicateur() {
    if (!indicator()) return false;
    if (!indicator()->Compile && !CompileIndicateur()) return false;
    CL_Agriculteur* farm = services_.data.AgriEnCours;
    if (!farm) {
        services_.tell(own("L_PasAgri", "Pas d'agriculteur s\xe9lectionn\xe9"), "", Dialogs::Icon::Warning);
        return false;
    }
    const tarvel::calc::CalculationContext context = services_.calculation(*farm);
    tarvel::calc::calculateFarm(context);
    if (refillTrees) refillTrees();
    tarvel::calc::evaluateIndicator(context.compiler, *indicator());
    return true;
}

int IndicatorEditor::firstYear() const {
    const CL_Agriculteur* farm = services_.data.AgriEnCours;
    return farm ? farm->firstYear() : 0;
}

std::string IndicatorEditor::printTitle() const {
    return own("L_TitreIndic", "Indicateur: ") + (indicator() ? indicator()->Nom : std::string());
}

std::optional<IndicatorEditor::Result> IndicatorEditor::resultat() {
    if (!CalculIndicateur()) return std::nullopt;
    Result r;
    r.title = printTitle();
    r.name = indicator()->Nom;
    r.firstYear = firstYear();
    r.values.assign(std::begin(indicator()->Valeur), std::end(indicator()->Valeur));
    return r;
}

std::optional<tarvel::output::ChartSeries> IndicatorEditor::courbe() {
    if (!CalculIndicateur()) return std::nullopt;
    tarvel::output::ChartSeries s;
    s.label = indicator()->Nom;
    std::copy(std::begin(indicator()->Valeur), std::end(indicator()->Valeur), s.values.begin());
    return s;
}

std::vector<std::string> IndicatorEditor::printLines() const {
    std::vector<std::string> lines;
    std::string line;
    for (char c : display.text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool IndicatorEditor::emptyText() {
    if (!display.writable) return false;
    if (services_.dialogs.message(own("L_EffaceTout", "j'efface tout ?"), own("L_Nettoyer", "NETTOYER"),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return false;
    EditChange(std::string());
    return true;
}

bool IndicatorEditor::store() {
    if (!indicator()) return false;
    DataSet& data = services_.data;
    if (fresh_ && (freshCategory_.went(data) || freshSystem_.went(data))) {
        services_.tell(own("L_NommeParti", "La cat\xe9gorie ou l'unit\xe9 de cet indicateur n'existe plus : il ne peut "
                                           "pas \xeatre stock\xe9"),
                       display.name, Dialogs::Icon::Warning);
        return false;
    }
    if (!CompileIndicateur()) return false;
    if (fresh_) {
        CL_Indicateur* entered = fresh_.get();
        tarvel::calc::insertIndicator(data, std::move(fresh_));
        held_.hold(entered, data);
    }
    formerProgram_.reset();
    std::copy(std::begin(indicator()->Valeur), std::end(indicator()->Valeur), formerValues_);
    formerCompile_ = indicator()->Compile;
    if (data.Es) data.Es->IniV_Elt();
    if (data.AgriEnCours) tarvel::calc::CompleteToutElt(*data.AgriEnCours);
    if (refillTrees) refillTrees();
    display.modified = false;
    if (kept) kept(indicator());
    show();
    return true;
}

// The indicator goes back to what it had at the opening; a new one is freed.
void IndicatorEditor::dropChange() {
    if (fresh_) {
        CL_Indicateur* gone = fresh_.get();
        letGo();
        if (released) released(gone);
        return;
    }
    if (indicator())
        tarvel::calc::restoreIndicator(services_.data, *indicator(), std::move(formerProgram_), formerValues_,
                                       formerCompile_);
    display.modified = false;
}

bool IndicatorEditor::closeQuery() {
    if (display.modified) {
        const Dialogs::Answer a = services_.dialogs.message(services_.text("CL_Trad", "L_DonModifQ"),
                                                            services_.text("CL_Trad", "L_Modif"),
                                                            Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
        // Cancel goes back to the text as it is, nothing lost.
        if (a == Dialogs::Answer::Cancel) return false;
        if (a == Dialogs::Answer::Yes) {
            if (!store()) return false;
        } else {
            dropChange();
        }
    } else if (fresh_) {
        dropChange();
    }
    display.modified = false;
    if (hidePickers) hidePickers();
    show();
    return true;
}

}  // namespace tarvel::ui
