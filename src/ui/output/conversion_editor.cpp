#include "output/conversion_editor.h"

#include <memory>

#include "calc/currency_conversion.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Conversion.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"

namespace tarvel::ui {

using platform::GridModel;

namespace {

const char* const kOne = "  1";
// A rate between two currencies (0: none, read as 1).
constexpr tarvel::forms::NumberField kRateField = tarvel::forms::decimalField(0);
constexpr int kBaseRow = 1, kOutputRow = 2;

std::string unitOf(const CL_SystemeUnite* s) { return s ? s->UTrans : std::string(); }

}  // namespace

ConversionEditor::ConversionEditor(GridModel& grid, EditorServices services) : grid_(grid), services_(services) {
    watchData(services.data);
}

CL_Conversion* ConversionEditor::current() const { return services_.data.ConversionEnCours; }

void ConversionEditor::Personnaliser() { TypeCol = "TNNNNNNNNNNN"; }

void ConversionEditor::DefinirLesGrilles() {
    grid_.setTag(0);
    declareGrid(grid_);
    GrilleCourante = &grid_;
    // Rates only: digits, the point and backspace, nothing else (no comma, no minus).
    grid_.OnKeyPress = [this](char& key) { ConversionKeyPress(key); };
}

void ConversionEditor::IniGrille(GridModel& g) {
    g.setColCount(11);
    g.setRowCount(3);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setColWidth(0, 64);
    for (int c = 1; c < 11; ++c) g.setColWidth(c, 48);
}

void ConversionEditor::showYears() {
    const CL_Agriculteur* farm = services_.data.AgriEnCours;
    const int firstYear = farm ? farm->firstYear() : 0;
    for (int y = 1; y <= 10; ++y) grid_.setCell(y, 0, firstYear ? std::to_string(firstYear + y - 1) : "");
}

bool ConversionEditor::install() {
    DataSet& data = services_.data;
    if (!data.SysMonnaie || installed) return false;
    installed = true;
    Personnaliser();
    DefinirLesGrilles();
    IniGrille(grid_);
    VideGrille(grid_);
    showModified(false);
    showYears();
    data.ConversionEnCours = nullptr;
    offerEveryConversion();
    choiceShown_ = -1;
    if (data.V_Conversion.Nbelt > 0) {
        choiceShown_ = 0;
        data.ConversionEnCours = data.V_Conversion[0];
    }
    if (CL_Conversion* c = current()) {
        // The switch follows the direction the rates were typed in, so rows and switch agree.
        direction_ = c->APartirDe != 0 ? 1 : 0;
        AffConversion();
    } else {
        baseUnit_ = unitOf(data.SysMonnaie);
        outputUnit_.clear();
        noneToChoose_ = true;
        grid_.setCell(0, kBaseRow, baseUnit_);
        grid_.setCell(0, kOutputRow, "");
        direction_ = 0;
    }
    return true;
}

void ConversionEditor::showUnits() {
    CL_Conversion* c = current();
    baseUnit_ = unitOf(c->SysBase);
    outputUnit_ = unitOf(c->SysSortie);
    grid_.setCell(0, kBaseRow, baseUnit_);
    grid_.setCell(0, kOutputRow, outputUnit_);
}

void ConversionEditor::showRates(bool fromBase) {
    CL_Conversion* c = current();
    for (int y = 1; y <= 10; ++y) {
        grid_.setCell(y, kBaseRow, fromBase ? kOne : Aff(c->EVF[y - 1], 4));
        grid_.setCell(y, kOutputRow, fromBase ? Aff(c->FVE[y - 1], 4) : kOne);
    }
}

void ConversionEditor::AffConversion() {
    showYears();
    if (!current()) return;
    showUnits();
    showRates(direction_ == 0);
}

std::vector<CL_Conversion*> ConversionEditor::choices() const {
    std::vector<CL_Conversion*> found;
    for (const auto& c : choices_) found.push_back(c.find(services_.data));
    return found;
}

void ConversionEditor::offerEveryConversion() {
    choices_.clear();
    for (CL_Conversion* c : services_.data.V_Conversion) choices_.emplace_back(c, services_.data);
}

void ConversionEditor::AjouteConversion() {
    CL_Conversion* c = current();
    if (!c) return;
    int index = -1;
    for (size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i].find(services_.data) == c) index = static_cast<int>(i);
    if (index < 0) {
        choices_.emplace_back(c, services_.data);
        index = static_cast<int>(choices_.size()) - 1;
    }
    choiceShown_ = index;
    AffConversion();
}

// The rates typed go into the current conversion, in the direction they were typed;
// a rate that is no number is refused with its box and nothing is read.
bool ConversionEditor::LireTaux() {
    CL_Conversion* c = current();
    if (!c) return true;
    const int row = c->APartirDe == 1 ? kBaseRow : kOutputRow;
    GridModel* saved = GrilleCourante;
    GrilleCourante = &grid_;
    const bool readable = numbersReadable(grid_, 1, 10, kRateField, row);
    for (int y = 1; y <= 10 && readable; ++y) {
        ReAffFloat(y, row, 4);
        tarvel::calc::setYearRate(*c, c->APartirDe == 1 ? 1 : 0, y - 1,
                                  static_cast<float>(checkedNumber(grid_, y, row, kRateField)));
    }
    GrilleCourante = saved;
    return readable;
}

bool ConversionEditor::chooseDirection(int direction) {
    if (TauxModifies) {
        if (!LireTaux()) return false;
        TauxModifies = false;
    }
    direction_ = direction == 0 ? 0 : 1;
    AffConversion();
    return true;
}

void ConversionEditor::chooseConversion(int choice) {
    if (choice < 0 || choice >= static_cast<int>(choices_.size())) return;
    // A conversion deleted since it was offered is chosen no more.
    CL_Conversion* c = choices_[static_cast<size_t>(choice)].find(services_.data);
    if (!c) return;
    choiceShown_ = choice;
    services_.data.ConversionEnCours = c;
    AffConversion();
}

void ConversionEditor::EntreeCell(int, int row) {
    const int rateRow = direction_ == 0 ? kOutputRow : kBaseRow;
    if (row == rateRow) {
        ModeEdition();
    } else {
        platform::GridOptions o = grid_.Options();
        o.editing = false;
        grid_.setOptions(o);
        grid_.setEditorMode(false);
    }
}

void ConversionEditor::ConversionKeyPress(char& key) {
    if (!((key >= '0' && key <= '9') || key == '.' || key == '\b')) {
        key = 0;
        return;
    }
    // Without a conversion there is nothing the rates could belong to.
    CL_Conversion* c = current();
    if (!c) {
        key = 0;
        return;
    }
    TauxModifies = true;
    c->APartirDe = direction_;
}

void ConversionEditor::BtReportDroitClick() {
    CL_Conversion* c = current();
    if (!c) return;
    ReportDroitFloat(grid_, 4);
    TauxModifies = true;
    c->APartirDe = direction_;
}

bool ConversionEditor::BtBnOkClick() {
    CL_Conversion* c = current();
    if (!c) {
        BtBnAnnulClick();
        return true;
    }
    if (TauxModifies && !LireTaux()) return false;
    if (conversionChoice) conversionChoice(true);
    tarvel::calc::confirmRates(*c);
    return true;
}

void ConversionEditor::BtBnAnnulClick() {
    if (conversionChoice) conversionChoice(false);
}

bool ConversionEditor::BtBnSupClick() {
    CL_Conversion* c = current();
    if (!c) return false;
    // The conversion taken before the question goes after it: not if anything went meanwhile.
    if (!services_.askYesNoOverData(messageOrKey("ConversionFrm", "L_SupConvQ"), messageOrKey("CL_Trad", "L_SupT"),
                                    Dialogs::Icon::Question))
        return false;
    DataSet& data = services_.data;
    VideGrille(grid_);
    data.ConversionEnCours = nullptr;
    model::removeConversion(data, c);
    offerEveryConversion();
    choiceShown_ = -1;
    if (data.V_Conversion.Nbelt > 0) data.ConversionEnCours = data.V_Conversion[data.V_Conversion.Nbelt - 1];
    return true;
}

bool ConversionEditor::BtBnVideToutClick() {
    if (services_.dialogs.message(messageOrKey("CL_Trad", "L_EffaceQ"), messageOrKey("CL_Trad", "L_EffaceT"),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return false;
    // Every conversion leaves by the routine of its kind, announced.
    services_.data.ConversionEnCours = nullptr;
    model::removeDictionaryRecords(services_.data, services_.data.V_Conversion,
                                   [](const CL_Conversion*) { return true; });
    VideGrille(grid_);
    choices_.clear();
    choiceShown_ = -1;
    return true;
}

bool ConversionEditor::Stocker() {
    if (CL_ES* file = services_.data.Es) file->ecrireFichier();
    return true;
}

// ----- list of conversions

std::vector<CL_Conversion*> ConversionListEditor::conversions() const {
    const CL_Vecteur<CL_Conversion>& v = services_.data.V_Conversion;
    return std::vector<CL_Conversion*>(v.begin(), v.begin() + v.Nbelt);
}

bool ConversionListEditor::choose(CL_Conversion* conversion, model::RecordId id) {
    CL_Conversion* found = model::foundAgain(services_.data, conversion, id);
    if (found) services_.data.ConversionEnCours = found;
    return found != nullptr;
}

CL_Conversion* ConversionListEditor::create(CL_SystemeUnite* system) {
    if (!system) return nullptr;
    std::string name = system->UUt;
    if (!services_.dialogs.inputText(messageOrKey("ConversionFrm", "L_NouvConv"),
                                     messageOrKey("ConversionFrm", "L_DonnerNom"), name))
        return nullptr;
    DataSet& data = services_.data;
    auto conversion = std::make_unique<CL_Conversion>(data.SysMonnaie, system);
    conversion->Nom = name;
    data.ConversionEnCours = conversion.get();
    data.V_Conversion.insNouveau(conversion.release());
    return data.ConversionEnCours;
}

}  // namespace tarvel::ui
