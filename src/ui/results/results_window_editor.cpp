#include "results/results_window_editor.h"

#include <algorithm>

#include "calc/currency_conversion.h"
#include "calc/element_binding.h"
#include "calc/farm_values.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Conversion.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/result_mode.h"
#include "output/farm_csv_tables.h"

namespace tarvel::ui {

namespace {

constexpr std::string_view kSection = "ResultatFrm";

std::string text(std::string_view key, std::string_view french) { return messageOr(kSection, key, french); }

}  // namespace

ResultsWindowEditor::ResultsWindowEditor(EditorServices services)
    : comparison(services),
      services_(services) {}

ResultsWindowEditor::~ResultsWindowEditor() { close(); }

CL_Agriculteur* ResultsWindowEditor::shown() const {
    return converted() ? AgriConverti.get() : opened_.find(services_.data);
}

void ResultsWindowEditor::followData(const model::DataMoved& moved) {
    farmListFilled_ = false;
    if (!moved.replaced && (!opened_.id() || opened_.find(services_.data))) return;
    AgriConverti.reset();
    opened_.letGo();
    showsConverted_ = originSet_ = false;
    MonnaieOrigine.letGo();
    originKept_ = false;
    Convertir = 0;
    LBGauche.Clear();
    LBDroit.Clear();
    comparison.close();
    comparison.setUp();
    Etat = 0;
    if (recordWent) recordWent();
}

void ResultsWindowEditor::open(CL_Agriculteur& farm) {
    // Opened by another window's command: what moved since is answered first.
    follower_.follow();
    // A conversion still in force goes first: the set-up reads the currency in force.
    close();
    Etat = 0;
    farm.ModeResultat(services_.data);
    opened_.hold(&farm, services_.data);
    showsConverted_ = originSet_ = false;
    setCaption_.clear();
}

void ResultsWindowEditor::openSet(CL_Ensemble& set) {
    follower_.follow();
    close();
    Etat = 0;
    // The total farm's name says nothing of a set: the mode is given.
    services_.data.ModeResultat = model::resultModeCode(model::ResultMode::SetMember);
    opened_.hold(set.AgriTotal, services_.data);
    showsConverted_ = originSet_ = false;
    setCaption_ = set.Nom + "  " + std::to_string(set.NoVariante);
}

std::string ResultsWindowEditor::caption() const {
    const CL_Agriculteur* shown = farm();
    if (!setCaption_.empty() && shown) return setCaption_;
    std::string s = messageOr("AgriSaisieFrm", "L_ResDe", "R\xE9sultats de ");
    if (shown) s += shown->NomAvecCriteres();
    return s;
}

bool ResultsWindowEditor::farmLevel() const {
    return model::isFarmLevel(model::resultModeOf(services_.data.ModeResultat));
}

std::string ResultsWindowEditor::systemName(const CL_SystemeUnite* system) const {
    if (!system) return {};
    return farmLevel() ? system->UTrans : system->UGlobal;
}

void ResultsWindowEditor::setUp() {
    if (!farm()) return;
    currencyName_ = systemName(services_.data.SysMonnaie);
    showsConverted_ = false;
    originSet_ = true;
    MonnaieOrigine.hold(services_.data.SysMonnaie, services_.data);
    originKept_ = true;
    if (comparisonAllowed()) {
        comparison.close();
        comparison.setUp();
    }
}

bool ResultsWindowEditor::comparisonAllowed() const {
    return model::resultModeOf(services_.data.ModeResultat) != model::ResultMode::SetMember;
}

bool ResultsWindowEditor::farmListDue() {
    if (!comparisonAllowed() || farmListFilled_) return false;
    farmListFilled_ = true;
    return true;
}

void ResultsWindowEditor::conversionChoice(bool convert) {
    Convertir = convert ? 1 : 0;
    if (convert) Etat = 2;
}

void ResultsWindowEditor::tell(const std::string& message) const {
    services_.dialogs.message(message, text("L_Probleme", "Probl\xE8me"), Dialogs::Buttons::Ok,
                              Dialogs::Icon::Warning);
}

bool ResultsWindowEditor::activateAfterConversion() {
    Etat = 1;
    CL_Agriculteur* origin = originKept_ ? this->origin() : nullptr;
    if (!origin) return false;
    CL_Conversion* conversion = services_.data.ConversionEnCours;
    if (Convertir != 1) {
        showsConverted_ = false;
        services_.data.SysMonnaie = MonnaieOrigine.find(services_.data);
        currencyName_ = systemName(conversion ? conversion->SysBase : services_.data.SysMonnaie);
        return true;
    }
    if (!conversion) {
        tell(text("L_TauxNonDefini", "Taux de conversion NON D\xE9" "fini"));
        return false;
    }
    // Always from the farm shown before the first conversion: converting the converted
    // copy again would multiply its figures twice.
    showsConverted_ = false;
    AgriConverti.reset();
    if (!origin->Resultat) return false;
    auto copy = std::make_unique<CL_Agriculteur>(*origin);
    copy->Resultat = new CL_AgriRes(*origin->Resultat);
    calc::ConvertirRes(*copy->Resultat, conversion->FVE, MonnaieOrigine.find(services_.data));
    for (int year = 0; year < 10; ++year) calc::CalculSoldeTresorerie(*copy, year);
    calc::CalculBilan(*copy->Resultat, *copy);
    AgriConverti = std::move(copy);
    showsConverted_ = true;
    services_.data.SysMonnaie = conversion->SysSortie;
    currencyName_ = systemName(conversion->SysSortie);
    return true;
}

void ResultsWindowEditor::close() {
    // Also closed as the window goes, without a command: nothing is put back into data
    // that replaced those of the set-up.
    follower_.follow();
    if (originKept_) {
        // The items were never moved to the target system: only the currency in force
        // goes back, so the items that really count in the target system keep it.
        services_.data.SysMonnaie = MonnaieOrigine.find(services_.data);
        showsConverted_ = false;
        if (services_.data.SysMonnaie) currencyName_ = systemName(services_.data.SysMonnaie);
        // Once: what was kept may not outlive the data set it belongs to.
        originKept_ = false;
    }
    AgriConverti.reset();
    Convertir = 0;
    if (comparisonAllowed()) comparison.close();
}

void ResultsWindowEditor::forget() {
    close();
    opened_.letGo();
    showsConverted_ = originSet_ = false;
    MonnaieOrigine.letGo();
    originKept_ = false;
    LBGauche.Clear();
    LBDroit.Clear();
    Etat = 0;
}

bool ResultsWindowEditor::deviceAvailable(output::OutputDevice) { return true; }

bool ResultsWindowEditor::setDevice(output::OutputDevice device) {
    if (!deviceAvailable(device)) return false;
    device_ = device;
    return true;
}

output::OutputAction ResultsWindowEditor::ChoixSortie(int entry) {
    const CL_Agriculteur* shown = farm();
    if (!shown) return output::NoOutput{};
    const bool series = shown->LstSerie && !shown->LstSerie->empty();
    return output::ChoixSortie(entry, device_, series);
}

bool ResultsWindowEditor::outputAvailable(const output::OutputAction&) { return true; }

CL_Agriculteur* ResultsWindowEditor::longDurationFarm() {
    if (!farm()) return nullptr;
    // A converted copy has no series of its own: the series is the farm's.
    CL_Agriculteur* f = converted() ? origin() : shown();
    return f && f->LstSerie && !f->LstSerie->empty() ? f : nullptr;
}

bool ResultsWindowEditor::writeTable(output::SpreadsheetTable table, CL_Excel& excel) {
    CL_Agriculteur* shown = farm();
    if (!shown) return false;
    // The labels in the language of the program.
    output::writeFarmTable(table, excel, services_.data, *shown, output::FarmTableTexts(Trad),
                           [](CL_AgriRes& results, CL_Agriculteur& farm) { calc::CalculBilan(results, farm); });
    return true;
}

void ResultsWindowEditor::addStates(DataSet& data, platform::TreeModel& tree) {
    platform::TreeNode* root = tree.AddChild(nullptr, text("L_Etats", "Etats"));
    for (CL_Categorie* category : data.V_CatEtatSortie) {
        if (!category) continue;
        platform::TreeNode* node = tree.AddChild(root, category->Nom, platform::Payload::of(category));
        for (CL_EtatSortie* state : data.V_EtatSortie) {
            if (!state || state->Categorie != category) continue;
            auto e = std::make_unique<CL_Elt>();
            e->Nature = 20;
            e->No = state->No;
            e->Nom = state->Nom;
            e->EtatSortie = state;
            tree.AddChild(node, state->Nom, platform::Payload::adopt(std::move(e)));
        }
    }
}

bool ResultsWindowEditor::addElement(int side, const CL_Elt& element, const std::string& name) {
    platform::ListModel& l = list(side);
    if (l.Count() >= kMaxChartElements) return false;
    l.Add(name, platform::Payload::adopt(std::make_unique<CL_Elt>(element)));
    return true;
}

void ResultsWindowEditor::removeSelected(int side) {
    platform::ListModel& l = list(side);
    const int i = l.ItemIndex();
    if (i < 0 || i >= l.Count()) return;
    l.Delete(i);
    l.setItemIndex(std::min(i, l.Count() - 1));
}

std::vector<output::ChartSeries> ResultsWindowEditor::series(const platform::ListModel& l) const {
    std::vector<output::ChartSeries> out;
    for (int i = 0; i < l.Count(); ++i) {
        const CL_Elt* picked = l.Objects<CL_Elt>(i);
        if (!picked) continue;
        // A fresh copy bound to the farm shown now (converted or not): its values are
        // read at once and the copy goes.
        CL_Elt bound(*picked);
        calc::CompleteElt(services_.data, bound, shown());
        output::ChartSeries s;
        s.label = l.text(i);
        s.unit = bound.Unite(services_.data);
        if (bound.Valeur) std::copy(bound.Valeur, bound.Valeur + 10, s.values.begin());
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<ResultsWindowEditor::Chart> ResultsWindowEditor::chart() {
    if (LBGauche.Count() == 0 && LBDroit.Count() == 0) {
        tell(text("L_AucunElt", "Aucun El\xE9ment"));
        return std::nullopt;
    }
    if (LBGauche.Count() > kMaxChartElements) {
        tell(text("L_TropGauche", "AXE GAUCHE Trop d'El\xE9ments(MAX=10)"));
        return std::nullopt;
    }
    if (LBDroit.Count() > kMaxChartElements) {
        tell(text("L_TropDroit", "AXE DROIT Trop d'El\xE9ments(MAX=10)"));
        return std::nullopt;
    }
    const CL_Agriculteur* farm = this->farm();
    if (!farm) return std::nullopt;
    Chart c;
    c.left = series(LBGauche);
    c.right = series(LBDroit);
    c.firstYear = farm->firstYear();
    const CL_Agriculteur* named = services_.data.AgriEnCours ? services_.data.AgriEnCours : origin();
    if (named) c.caption = named->NomAvecCriteres();
    return c;
}

}  // namespace tarvel::ui
