#include "farm/farm_entry_editor.h"

#include <unordered_map>
#include <utility>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "calc/item_formulas.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "farm/farm_cell_control.h"
#include "farm/farm_store.h"
#include "forms/cell_texts.h"
#include "forms/record_editors.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Formule.h"
#include "model/DataSet.h"

namespace tarvel::ui {

using platform::GridModel;
using platform::Payload;
namespace section = farm::section;

FarmEntryEditor::FarmEntryEditor(GridModel& grid, FarmEntryServices services)
    : grid_(grid),
      services_(std::move(services)) {
    grid_.setName("Grille0");
    grid_.setTag(section::None);
    farmGrid_.section = section::None;
}

FarmEntryEditor::~FarmEntryEditor() { forgetGrids(); }

// ----- texts and messages

std::string FarmEntryEditor::windowText(std::string_view key) const {
    return services_.texts ? services_.texts(farm::kWindowTexts, key) : std::string(key);
}

std::string FarmEntryEditor::sharedText(std::string_view key) const {
    return services_.texts ? services_.texts(farm::kSharedTexts, key) : std::string(key);
}

void FarmEntryEditor::tell(const std::string& text, const std::string& caption) {
    services_.dialogs.message(text, caption, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

farm::FarmEntryContext FarmEntryEditor::entryContext() const {
    return {farm() ? farm()->firstYear() : 0, &services_.data, services_.texts};
}

// ----- the core grid and the grid model

namespace {

const void* rowAddress(const farm::FarmRow& row) {
    if (row.object) return row.object;
    return row.element;
}

}  // namespace

void FarmEntryEditor::showFarmGrid() {
    GridModel& g = grid_;
    const farm::SectionLayout* layout = farm::sectionLayout(farmGrid_.section);
    g.setColCount(std::max(farmGrid_.colCount, 1));
    g.setRowCount(std::max(farmGrid_.rowCount(), 2));
    g.setFixedRows(1);
    g.setFixedCols(layout ? layout->fixedCols : 0);
    if (layout)
        for (int c = 0; c < layout->colCount && c < static_cast<int>(layout->widths.size()); ++c)
            g.setColWidth(c, layout->widths[static_cast<size_t>(c)]);
    TypeCol = layout ? layout->columnTypes() : std::string();
    for (int r = 0; r < g.RowCount(); ++r) {
        const farm::FarmRow* row = r < farmGrid_.rowCount() ? &farmGrid_.rows[static_cast<size_t>(r)] : nullptr;
        for (int c = 0; c < g.ColCount(); ++c) g.setCell(c, r, row ? farmGrid_.text(c, r) : std::string());
        if (row && row->object)
            g.setObject(0, r, row->object);
        else if (row && row->element)
            g.setObject(0, r, row->element);
        else
            g.clearObject(0, r);
    }
}

void FarmEntryEditor::takeGridTexts() {
    const GridModel& g = grid_;
    std::vector<farm::FarmRow>& rows = farmGrid_.rows;
    // Rows the base moved (its ordering buttons) are found again by their object.
    bool sameOrder = g.RowCount() >= farmGrid_.rowCount();
    for (int r = 0; sameOrder && r < farmGrid_.rowCount(); ++r)
        sameOrder = g.payload(0, r).address() == rowAddress(rows[static_cast<size_t>(r)]);
    if (!sameOrder) {
        std::vector<farm::FarmRow> old = std::move(rows);
        std::vector<bool> used(old.size(), false);
        std::unordered_map<const void*, size_t> byAddress;
        for (size_t i = 0; i < old.size(); ++i)
            if (const void* a = rowAddress(old[i])) byAddress.emplace(a, i);
        rows.clear();
        for (int r = 0; r < g.RowCount(); ++r) {
            const void* a = g.payload(0, r).address();
            const size_t at = static_cast<size_t>(r);
            if (auto it = a ? byAddress.find(a) : byAddress.end(); it != byAddress.end() && !used[it->second]) {
                used[it->second] = true;
                rows.push_back(std::move(old[it->second]));
            } else if (!a && at < old.size() && !used[at] && !rowAddress(old[at])) {
                used[at] = true;
                rows.push_back(std::move(old[at]));
            } else {
                rows.emplace_back();
            }
        }
        // Rows gone from the grid take their new objects with them.
    }
    farmGrid_.setRowCount(g.RowCount());
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            if (farmGrid_.text(c, r) != g.Cells(c, r)) farmGrid_.set(c, r, g.Cells(c, r));
}

const farm::FarmGrid& FarmEntryEditor::farmGrid() {
    takeGridTexts();
    return farmGrid_;
}

void FarmEntryEditor::refill() {
    IniGrille(grid_);
    VersGrille(grid_);
}

void FarmEntryEditor::refillFromNewCopy() {
    // The layout lets go of the rows first: nothing points into the copy when it goes.
    IniGrille(grid_);
    draft_.reset();
    VersGrille(grid_);
}

// ----- template steps

void FarmEntryEditor::DefinirLesGrilles() {
    declareGrid(grid_);
    grid_.OnClick = [this] { Grille0Click(); };
    GrilleCourante = &grid_;
}

namespace {

std::vector<std::vector<std::string>> textsOf(const farm::FarmGrid& grid) {
    std::vector<std::vector<std::string>> texts(static_cast<size_t>(grid.rowCount()));
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount; ++c) texts[static_cast<size_t>(r)].push_back(grid.text(c, r));
    return texts;
}

}  // namespace

void FarmEntryEditor::IniGrille(GridModel& g) {
    std::string message;
    farmGrid_ = farm::IniGrille(g.Tag(), entryContext().An0, services_.texts, &message);
    farmGrid_.section = g.Tag();
    farmGrid_.data = &services_.data;
    layoutTexts_ = textsOf(farmGrid_);
    if (!message.empty() && g.Tag() != section::None && g.Tag() != section::Results) tell(message);
    showFarmGrid();
    noteNamedRecords();
    g.setCursor(std::min(2, g.ColCount() - 1), 1);
}

void FarmEntryEditor::VersGrille(GridModel& g) {
    memo_.clear();
    memoTyped_ = false;
    if (!farm() || g.Tag() == section::None || g.Tag() == section::Results) return;
    // A section filled again (emptied, say) shows the copy it edits; a section entered
    // or stored, a new copy of the farm.
    if (!draft_) makeDraft();
    std::string message;
    farm::VersGrille(farmGrid_, draft_->farm(), entryContext(), &message);
    noteNamedRecords();
    if (!message.empty()) tell(message);
    showFarmGrid();
    if (farm::isFormulaSection(farmGrid_.section)) memo_ = farm::firstFormulaText(farmGrid_);
    MemoCell(grid_.Col(), grid_.Row());
}

void FarmEntryEditor::DeGrille(GridModel&) {
    CL_Agriculteur* copy = draftFarm();
    if (!copy) return;
    takeGridTexts();
    std::vector<std::string> messages;
    farm::DeGrille(farmGrid_, *copy, entryContext(), &messages);
    for (const std::string& m : messages) tell(m);
    showFarmGrid();
}

CL_Formule* FarmEntryEditor::formulaOfRow(int row) const {
    if (!farm::isFormulaSection(farmGrid_.section)) return nullptr;
    return farmGrid_.objectAs<CL_Formule>(row);
}

void FarmEntryEditor::EntreeCell(int col, int row) {
    if (farmWent() || !farm::isFormulaSection(farmGrid_.section)) return;
    // The memo shows the formula of the cell entered.
    memo_.clear();
    memoTyped_ = false;
    const int year = col - 4;
    CL_Formule* line = formulaOfRow(row);
    if (line && year >= 0 && year < CL_Formule::NbAnnees && line->Prog[year]) memo_ = line->Prog[year]->Texte;
}

bool FarmEntryEditor::ControleCell(int col, int row) {
    // Typed into rows of data gone: nothing is kept, the form shows no farm.
    if (farmWent()) return true;
    takeGridTexts();
    const farm::CellControl c = farm::ControleCell(farmGrid_, col, row, false);
    bool accepted = c.accepted;
    if (!c.messageKey.empty())
        services_.dialogs.message(windowText(c.messageKey), sharedText("L_Erreur"), Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Stop);
    if (!c.message.empty()) tell(c.message, c.title);
    if (c.numberError != forms::NumberError::None) {
        const forms::NumberRefusal r = forms::numberRefusal(c.numberError);
        std::string format = services_.texts ? services_.texts(forms::kNumberTextSection, r.key) : std::string();
        if (format.empty()) format = r.fallback;
        services_.dialogs.message(forms::numberRefusalText(format, c.numberError, c.numberField),
                                  sharedText("L_Erreur"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
    }
    switch (c.dateError) {
        case forms::CellError::BadDate: tell(TexteErrDate); break;
        case forms::CellError::BadMonth: tell(TexteErrMois); break;
        case forms::CellError::BadYear: tell(TexteErrAn); break;
        case forms::CellError::BadDayCount: tell(TexteErrNbJour); break;
        default: break;
    }
    if (c.formula) {
        // A value typed into the cell itself, the memo untouched, is the year's formula.
        if (!memoTyped_ && col >= 4) memo_ = farmGrid_.text(col, row);
        accepted = MemoVersCellule(col, row);
    }
    noteNamedRecords();
    showFarmGrid();
    return accepted;
}

void FarmEntryEditor::FormActivate() {
    if (!EstInitialise) {
        GridEntryForm::FormActivate();
        ARecharger = false;
        return;
    }
    if (orderingVisible()) BtBnFermClasstClick();
}

CL_Agriculteur* FarmEntryEditor::farm() const {
    // Its rows were read from the data before they went wholesale: the form lets go of it.
    return follower_.moved().replaced ? nullptr : farm_.find(services_.data);
}

bool FarmEntryEditor::farmWent() const { return farm_.id() && !farm(); }

CL_Agriculteur* FarmEntryEditor::draftFarm() const { return draft_ && farm() ? &draft_->farm() : nullptr; }

CL_Agriculteur* FarmEntryEditor::lendDraft() {
    CL_Agriculteur* copy = draftFarm();
    if (copy) draft_->lend();
    return copy;
}

void FarmEntryEditor::makeDraft() {
    if (CL_Agriculteur* f = farm()) draft_ = std::make_unique<farm::FarmDraft>(*f, services_.data);
}

void FarmEntryEditor::followData(const model::DataMoved& moved) {
    // Rows read before the data went wholesale (a purge too) may point at records gone.
    const bool held = farm_.id() != 0;
    if (held && !moved.replaced && farm()) {
        if (moved.lostDictionary()) dropRowsNamingGone();
        return;
    }
    forgetFarm();
    if (held && dataLetGo) dataLetGo();
}

void FarmEntryEditor::noteNamedRecords() { farm::noteNamedRecords(farmGrid_, namedLinks_, services_.data); }

void FarmEntryEditor::dropRowsNamingGone() {
    takeGridTexts();
    const std::vector<std::string> gone = farm::dropRowsNamingGone(farmGrid_, namedLinks_, services_.data);
    noteNamedRecords();
    if (gone.empty()) return;
    renumberRows();
    showFarmGrid();
    if (grid_.Row() >= grid_.RowCount()) grid_.setRow(grid_.RowCount() - 1);
    MemoCell(grid_.Col(), grid_.Row());
    std::string names;
    for (const std::string& n : gone) names += (names.empty() ? "" : ", ") + n;
    services_.dialogs.message(rowsLeftMessage(windowText("L_LigneRetiree"), names), "", Dialogs::Buttons::Ok,
                              Dialogs::Icon::Warning);
}

void FarmEntryEditor::forgetFarm() {
    logSession_.reset();
    farm_.letGo();
    grid_.setTag(section::None);
    PrepareEcran();
    IniGrille(grid_);
    // What was typed and not stored goes with the copy.
    draft_.reset();
}

void FarmEntryEditor::modifiedShownChanged(bool shown) {
    if (modifiedChanged) modifiedChanged(shown);
}

// ----- the farm

void FarmEntryEditor::openFarm(CL_Agriculteur& farm) {
    logSession_.reset();
    logSession_.emplace(services_.log);
    farm_.hold(&farm, services_.data);
    // A farm of the data as they are now: the next activation must not take it for one
    // of the data read before and let it go.
    follower_.see();
    // The farm's name says how its results are computed and shown.
    resultMode_ = farm.resultMode();
    services_.data.ModeResultat = calc::resultModeCode(resultMode_);
    if (!EstInitialise) FormActivate();
    grid_.setTag(section::None);
    PrepareEcran();
    IniGrille(grid_);
    draft_.reset();
    CalculAgri();
}

CL_Compil& FarmEntryEditor::compiler() const {
    DataSet& data = services_.data;
    return data.Compilateur ? *data.Compilateur : attachCompiler(data);
}

calc::CalculationContext FarmEntryEditor::calculationContext() const {
    calc::CalculationContext c{services_.data, *farm(),          resultMode_,
                               compiler(),     services_.hooks, services_.trace,
                               services_.log,  services_.random, services_.dialogs};
    c.formulaTexts = true;  // the form's memo shows them
    return c;
}

calc::CalculationContext FarmEntryEditor::draftContext(const calc::FarmCalculationHooks& hooks) const {
    calc::CalculationContext c{services_.data, *draftFarm(),    resultMode_,
                               compiler(),     hooks,           services_.trace,
                               services_.log,  services_.random, services_.dialogs};
    c.formulaTexts = true;
    return c;
}

void FarmEntryEditor::bindToStoredFarm() {
    CL_Agriculteur* f = farm();
    if (!f) return;
    ErrorLog quiet;
    // The program's draws stay those a single calculation would leave.
    Random own = services_.random;
    calc::CalculationContext c{services_.data, *f,   resultMode_, compiler(), services_.hooks,
                               quiet,          quiet, own,         services_.dialogs};
    calc::calculateFarm(c);
}

void FarmEntryEditor::CalculAgri() {
    if (!farm()) return;
    calculate(calculationContext());
}

void FarmEntryEditor::calculate(calc::CalculationContext c) {
    // The window's own calculation keeps the trends, scenarios and prices it applied in
    // the error log, where the user may read them: the log is not shown for them.
    c.traced = true;
    calc::calculateFarm(c);
    if (&services_.trace == &services_.log || services_.trace.empty()) return;
    // One entry of the log: told again unchanged by the next store, it is counted. A
    // trace, not an error: leaving the farm does not bring the log up for its count.
    std::string trace;
    for (const std::string& line : services_.trace.lines()) {
        if (!trace.empty()) trace += '\n';
        trace += line;
    }
    services_.log.note(trace);
}

bool FarmEntryEditor::Stocker() {
    CL_ES* file = services_.data.Es;
    if (!file || !file->ecrireFichier()) return false;
    RazModif();
    if (CL_Agriculteur* f = farm()) f->Flag = 0;
    showModified(false);
    return true;
}

// ----- leaving a section

bool FarmEntryEditor::CestBon() {
    if (farmWent()) return true;
    const int tag = grid_.Tag();
    if (!GrilleCourante) return true;
    if (tag == section::Results || tag == section::None || !farm()) return true;
    // A refused cell does not stop the check: the rows' checks decide.
    DerniereCell();
    if (!LabelModifieVisible()) return true;
    takeGridTexts();
    bool orderChanged = OrdreModifie;
    CL_Agriculteur* stored = farm();
    if (!draft_ || !stored) return true;
    farm::StoreOutcome out = farm::storeSection(farmGrid_, *draft_, *stored, entryContext(), true, orderChanged);
    if (out.kind == farm::StoreOutcome::Refused) {
        showFarmGrid();  // the checks' corrections in place
        const farm::SectionCheck& check = out.check;
        if (check.summaryWindow && tag == section::FinanceSummary && showFinanceSummaryCheck) {
            showFinanceSummaryCheck(grid_, check.finance);
        } else if (check.summaryWindow && tag == section::AssetSummary && showAssetSummaryCheck) {
            showAssetSummaryCheck(grid_, check.assets);
        } else {
            logCheck(check, true);
        }
        return false;
    }
    if (out.kind == farm::StoreOutcome::NothingToStore) return true;
    OrdreModifie = orderChanged;
    for (const std::string& m : out.messages) tell(m);
    CalculAgri();
    Stocker();
    grid_.setTag(tag);
    // The rows stand in records the farm took, which the calculation may have deleted;
    // the spent copy holds the farm's former records.
    refillFromNewCopy();
    return true;
}

void FarmEntryEditor::logCheck(const farm::SectionCheck& check, bool show) {
    if (check.clearsLog) services_.log.clear();
    for (const farm::CheckMessage& m : check.messages) services_.log.add(farm::checkLine(m, services_.texts));
    if (show) services_.log.show();
}

bool FarmEntryEditor::showSection(int s) {
    if (!CestBon() || !farm()) return false;
    // Without past values in the dictionary the past-values item keeps the section.
    if (s == section::PastValues && !farm::anyPastValues(services_.data)) {
        services_.dialogs.message({}, windowText(farm::kNoPastValues), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    grid_.setTag(s);
    PrepareEcran();
    // What the former copy held was stored, or was never asked to be.
    refillFromNewCopy();
    return true;
}

bool FarmEntryEditor::showResults() {
    if (!CestBon() || !farm()) return false;
    services_.data.ModeResultat = calc::resultModeCode(resultMode_);
    CalculAgri();
    grid_.setTag(section::Results);
    PrepareEcran();
    return true;
}

bool FarmEntryEditor::leaveFarm() {
    if (!CestBon()) return false;
    logSession_.reset();
    grid_.setTag(section::None);
    PrepareEcran();
    return true;
}

bool FarmEntryEditor::FormCloseQuery() {
    if (!CestBon()) return false;
    return GridEntryForm::FormCloseQuery();
}

void FarmEntryEditor::Modifiable(bool flag) {
    screen_.modifiable = flag;
    platform::GridOptions o = grid_.Options();
    o.editing = flag;
    grid_.setOptions(o);
    if (screenChanged) screenChanged();
}

void FarmEntryEditor::PrepareEcran() {
    const int s = grid_.Tag();
    showModified(false);
    Modifiable(true);
    if (closePickers) closePickers();
    if (orderingVisible()) BtBnFermClasstClick();
    FarmScreen next;
    next.section = s;
    next.modifiable = true;
    const farm::ScreenSettings* set = farm::screenSettings(s);
    if (set) {
        next.gridVisible = set->gridVisible;
        next.memoShown = set->memo;
        next.dataButtonShown = !set->dataButtonKey.empty();
        next.dicoShown = !set->dicoCaption.empty();
        next.keywordShown = set->keywordButton;
    } else {
        next.title = screen_.title;
    }
    captionScreen(next, set);
    if (set) {
        // Past values come from the dictionary: no row of theirs can be deleted here.
        next.deleteEnabled = set->deleteButton && s != section::PastValues;
        next.viewShown = set->viewButton;
        next.orderShown = set->orderButton;
        next.copyRightEnabled = set->copyRight;
        next.copyDownEnabled = set->copyDown;
        next.copyRowEnabled = set->copyRow;
        AjoutAuto = set->rowsAdded;
    } else {
        tell(farm::kNoScreenTitle);
    }
    next.sectionLabelCleared = s == section::Results || s == section::None;
    ModeEdition();
    screen_ = std::move(next);
    if (screenChanged) screenChanged();
}

void FarmEntryEditor::captionScreen(FarmScreen& next, const farm::ScreenSettings* set) const {
    next.dicoCaption = windowText("L_Dico");
    if (!set) return;
    if (next.dataButtonShown)
        next.dataButtonCaption = set->dataButtonShared ? sharedText(set->dataButtonKey) : windowText(set->dataButtonKey);
    if (next.dicoShown) next.dicoCaption = set->dicoCaption == "Dico" ? std::string("Dico") : windowText(set->dicoCaption);
    if (next.keywordShown) next.keywordCaption = windowText("L_MotCle");
    if (!set->titleKey.empty()) next.title = set->titleShared ? sharedText(set->titleKey) : windowText(set->titleKey);
}

void FarmEntryEditor::retitle() {
    const int s = section();
    if (!farm() || s == section::None || s == section::Results) return;
    captionScreen(screen_, farm::screenSettings(s));
    const farm::FarmGrid fresh = farm::IniGrille(s, entryContext().An0, services_.texts);
    const std::vector<std::vector<std::string>> now = textsOf(fresh);
    // Only a cell that still shows what the layout wrote takes the new text: a row
    // moved or a text typed over it keeps what it shows.
    for (size_t r = 0; r < now.size() && r < layoutTexts_.size(); ++r)
        for (size_t c = 0; c < now[r].size() && c < layoutTexts_[r].size(); ++c) {
            const int col = static_cast<int>(c), row = static_cast<int>(r);
            const std::string& before = layoutTexts_[r][c];
            if (now[r][c] == before || row >= grid_.RowCount() || col >= grid_.ColCount() ||
                grid_.Cells(col, row) != before)
                continue;
            grid_.setCell(col, row, now[r][c]);
            if (row < farmGrid_.rowCount() && farmGrid_.text(col, row) == before) farmGrid_.set(col, row, now[r][c]);
        }
    layoutTexts_ = now;
    // The filling titles the second row of each initial stock: it takes the new text too.
    if (s == farm::section::InitialStocks) {
        const std::string cost = windowText("L_PrixRevient");
        for (int r = 1; r + 1 < farmGrid_.rowCount(); ++r) {
            if (!farmGrid_.object(r) || farmGrid_.object(r + 1)) continue;
            farmGrid_.set(2, r + 1, cost);
            if (r + 1 < grid_.RowCount()) grid_.setCell(2, r + 1, cost);
        }
    }
    if (screenChanged) screenChanged();
}

bool FarmEntryEditor::StockerOrdre() {
    CL_Agriculteur* copy = draftFarm();
    if (!copy) return false;
    takeGridTexts();
    if (!farm::StockerOrdre(farmGrid_, *copy, entryContext())) {
        tell(farm::kNoOrder);
        return false;
    }
    OrdreModifie = false;
    return true;
}

// ----- row commands

bool FarmEntryEditor::deleteCurrentRow() {
    if (!farm()) return false;
    const int row = grid_.Row();
    takeGridTexts();
    if (!screen_.modifiable) {
        tell(windowText("L_DonNonModif"));
        return false;
    }
    switch (farm::rowDeletion(farmGrid_, row)) {
        case farm::RowDeletion::Allowed: break;
        case farm::RowDeletion::ComputedLine:
            services_.dialogs.message(windowText(farm::kComputedLine), sharedText("L_Impo"), Dialogs::Buttons::Ok,
                                      Dialogs::Icon::Stop);
            return false;
        default: return false;
    }
    if (services_.dialogs.message(sharedText("L_SupLiQ"), sharedText("L_SupT"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return false;
    farm::deleteRow(farmGrid_, row);
    renumberRows();
    showFarmGrid();
    if (grid_.Row() >= grid_.RowCount()) grid_.setRow(grid_.RowCount() - 1);
    MemoCell(grid_.Col(), grid_.Row());
    showModified(true);
    return true;
}

void FarmEntryEditor::renumberRows() {
    // An initial stock takes two rows and one number, as the filling gives it.
    const int step = farmGrid_.section == section::InitialStocks ? 2 : 1;
    for (int r = 1; r < farmGrid_.rowCount(); ++r)
        if (farmGrid_.object(r)) farmGrid_.set(0, r, std::to_string((r - 1) / step + 1));
}

void FarmEntryEditor::picked(int row) {
    if (farmGrid_.section == section::InitialStocks) {
        if (farmGrid_.rowCount() < row + 3) farmGrid_.setRowCount(row + 3);
        farmGrid_.set(2, row + 1, windowText("L_PrixRevient"));
    }
    noteNamedRecords();
    showFarmGrid();
    showModified(true);
}

bool FarmEntryEditor::moveCurrentRow(int direction) {
    if (!farm() || !DerniereCell()) return false;
    takeGridTexts();
    const int row = grid_.Row();
    if (!farm::moveRow(farmGrid_, row, direction)) return false;
    renumberRows();
    showFarmGrid();
    const int step = farmGrid_.section == section::InitialStocks ? 2 : 1;
    grid_.setRow(row + step * direction);
    MemoCell(grid_.Col(), grid_.Row());
    OrdreModifie = true;
    showModified(true);
    return true;
}

// ----- the pickers

bool FarmEntryEditor::dataButtonEnabled() const {
    const int s = grid_.Tag(), col = grid_.Col();
    return col == 2 || s == section::LongLoans || s == section::Assets || (s == section::StockPolicies && col == 1);
}

farm::ChoiceResult FarmEntryEditor::choose(
    const std::function<farm::ChoiceResult(farm::FarmGrid&, int col, int row)>& choice) {
    if (!farm() || !screen_.modifiable) return {};
    takeGridTexts();
    const int col = grid_.Col(), row = grid_.Row();
    const model::DataWatch watch(services_.data);
    const farm::ChoiceResult r = choice(farmGrid_, col, row);
    if (watch.changed(services_.data)) {
        // The choice's question let records go (it then chose nothing): the form answers
        // what went before it shows its rows again.
        follower_.follow();
        tell(wentMeanwhileText());
        if (!farm()) return {};
    }
    noteNamedRecords();
    showFarmGrid();
    if (r.modified) showModified(true);
    if (r.addRow) AjouteLigne();
    if (r.clearMemo) memo_.clear();
    if (r.nextRow && row + 1 < grid_.RowCount()) grid_.setCursor(2, row + 1);
    MemoCell(grid_.Col(), grid_.Row());
    return r;
}

// ----- the formula memo

void FarmEntryEditor::setMemoText(std::string text) {
    if (farmWent() || !screen_.modifiable) return;
    memo_ = std::move(text);
    memoTyped_ = true;
    showModified(true);
}

bool FarmEntryEditor::memoToCurrentCell() {
    if (!farm()) return false;
    showModified(true);
    const int col = grid_.Col(), row = grid_.Row();
    takeGridTexts();
    const bool accepted = MemoVersCellule(col, row);
    showFarmGrid();
    if (accepted) MemoCell(col, row);
    return accepted;
}

bool FarmEntryEditor::MemoVersCellule(int col, int row) {
    if (farmWent()) return true;
    if (col <= 2 || farmGrid_.rowEmpty(row, 1)) return true;
    CL_Formule* line = formulaOfRow(row);
    const int year = col - 4;
    if (!line || year < 0 || year >= CL_Formule::NbAnnees || !draftFarm()) return true;
    memo_ = text::trimmed(memo_);
    if (line->Flag != 'N') line->Flag = 'M';
    if (memo_.empty()) {
        line->replaceProgram(year, nullptr);
        line->Valeur[year] = 0;
        farmGrid_.set(col, row, "");
        return true;
    }
    if (!calc::CompileMemo(draftContext(services_.hooks), *line, year, memo_, farmGrid_.section)) return false;
    memoTyped_ = false;
    farmGrid_.set(col, row, forms::Aff(line->Valeur[year], 0));
    return true;
}

// ----- what other windows call

bool FarmEntryEditor::readFinancialRow(int s, int row) {
    if (!farm() || farmGrid_.section != s) return false;
    takeGridTexts();
    return farm::LireLigne(farmGrid_, row);
}

bool FarmEntryEditor::LireEmpLT(int row) { return readFinancialRow(section::LongLoans, row); }
bool FarmEntryEditor::LireEmpCT(int row) { return readFinancialRow(section::ShortLoans, row); }
bool FarmEntryEditor::LireSub(int row) { return readFinancialRow(section::Subsidies, row); }
bool FarmEntryEditor::LirePlact(int row) { return readFinancialRow(section::Placements, row); }
bool FarmEntryEditor::LireImmo(int row) { return readFinancialRow(section::Assets, row); }

void FarmEntryEditor::LireStockIni() {
    CL_Agriculteur* copy = draftFarm();
    if (!copy || farmGrid_.section != section::InitialStocks || !LabelModifieVisible()) return;
    takeGridTexts();
    farm::LireStockIni(farmGrid_, *copy, entryContext());
    showFarmGrid();
}

}  // namespace tarvel::ui
