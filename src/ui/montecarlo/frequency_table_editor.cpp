#include "montecarlo/frequency_table_editor.h"

#include <cmath>
#include <memory>
#include <utility>

#include "common/dialogs.h"
#include "common/text.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/DataSet.h"
#include "sets/monte_carlo_farm.h"
#include "calc/calculation_context.h"
#include "variation/monte_carlo_stats.h"

namespace tarvel::ui {

using platform::GridModel;
using platform::Payload;
namespace var = tarvel::variation;

namespace {

constexpr std::string_view kSection = var::kLettersSection;

// A percentage as typed: whole numbers without decimals, others with as few as
// show them (33.3 stays 33.3: a rounded text read back would change the table).
std::string percentText(float x, bool zeroShown) {
    if (x == 0.0f) return zeroShown ? "0" : std::string();
    for (int d = 0; d < 3; ++d) {
        const double scale = std::pow(10.0, d);
        if (std::fabs(std::round(x * scale) / scale - x) < 1e-4) return forms::Aff(x, d);
    }
    return forms::Aff(x, 3);
}

}  // namespace

FrequencyEditor::FrequencyEditor(GridModel& grid, EditorServices services)
    : SingleGridEditor(grid, services),
      SGOccurence(3, kOccurrenceRows, 1, 1) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (moved.replaced && elementsLoaded_) takeNewFile();
    });
    ReportTout = false;
    SGOccurence.setName("SGOccurence");
    SGOccurence.setColWidth(0, 40);  // "Total" whole
    SGOccurence.setColWidth(1, 32);
    SGOccurence.setColWidth(2, 64);
    clearOccurrences();
}

FrequencyEditor::~FrequencyEditor() = default;

std::string FrequencyEditor::frequencyText(const var::MonteCarloText& t) const {
    return services().textOr(kSection, t.key, t.french);
}

std::string FrequencyEditor::totalText() const { return services().textOr("CL_Trad", "L_Total", "Total"); }

const CL_Elt* FrequencyEditor::chosenElement() const { return LBASimu.Objects<CL_Elt>(LBASimu.ItemIndex()); }

int FrequencyEditor::drawCount() const {
    if (drawCountIndex < 0 || drawCountIndex >= static_cast<int>(var::kDrawCounts.size())) return 0;
    return var::kDrawCounts[static_cast<size_t>(drawCountIndex)];
}

// ----- grid

void FrequencyEditor::DefinirLesGrilles() {
    declareGrid(*grid_);
    GrilleCourante = grid_;
}

void FrequencyEditor::IniGrille(GridModel& g) {
    shapeGrid(g, kColCount, {20, 10, 128});
    for (int c = kFirstLetterCol; c <= kColTotal; ++c) g.setColWidth(c, 36);
    TypeCol = "00TNNNNNNNNNNNNNNN";
    columnDecimals.assign(kColCount, ' ');
    titleGrid();
}

void FrequencyEditor::titleGrid() {
    GridModel& g = *grid_;
    g.setCell(kColName, 0, frequencyText(var::kFrequencyNameHeading));
    // The letters head their columns: they are the same in every language.
    for (int j = 0; j < var::kLetterCount; ++j) g.setCell(kFirstLetterCol + j, 0, std::string(1, var::letterOf(j)));
    g.setCell(kColTotal, 0, totalText());
    SGOccurence.setCell(1, 0, frequencyText(var::kCountHeading));
}

void FrequencyEditor::VersGrille(GridModel& g) {
    const OwnedList<CL_Frequence>& tables = dataSet().Document.Frequences;
    g.setRowCount(tables.Count() + 3);
    for (int i = 0; i < tables.Count(); ++i) {
        const CL_Frequence* t = tables[i];
        const int row = i + 1;
        markRow(row);
        g.setCell(kColName, row, t ? t->Nom : std::string());
        for (int j = 0; j < var::kLetterCount; ++j)
            g.setCell(kFirstLetterCol + j, row, t ? percentText(t->Pcent[j], false) : std::string());
        TotalLigne(row);
    }
    rebuildNames();
}

void FrequencyEditor::AfficheFrequences() {
    VideGrille(*grid_);
    VersGrille(*grid_);
    CellInitiale(5, 1);
}

void FrequencyEditor::FormActivate() {
    GridEntryForm::FormActivate();
    if (!elementsLoaded_) takeNewFile();
}

void FrequencyEditor::takeNewFile() {
    loadElements();
    discardDraws();
    clearOccurrences();
    LstTirage.Clear();
    if (LabelModifieVisible()) AfficheFrequences();
}

bool FrequencyEditor::rowHoldsTable(int row) const { return row >= 1 && !grid_->payload(0, row).isNone(); }

void FrequencyEditor::markRow(int row) {
    if (!rowHoldsTable(row)) grid_->setPayload(0, row, Payload::adopt(std::make_unique<CL_Frequence>()));
    grid_->setCell(0, row, std::to_string(row));
}

void FrequencyEditor::renumberRows() {
    for (int r = 1; r < grid_->RowCount(); ++r) {
        if (!grid_->rowIsBlank(r, 1)) markRow(r);
        if (rowHoldsTable(r)) grid_->setCell(0, r, std::to_string(r));
    }
}

int FrequencyEditor::lastUsedRow() const {
    for (int r = grid_->RowCount() - 1; r >= 1; --r)
        if (!grid_->rowIsBlank(r, 1)) return r;
    return 0;
}

void FrequencyEditor::TotalLigne(int row) {
    float sum = 0.0f;
    for (int c = kFirstLetterCol; c <= kLastLetterCol; ++c)
        sum += static_cast<float>(forms::readCellNumber(grid_->Cells(c, row), var::kFrequencyField).value);
    grid_->setCell(kColTotal, row, percentText(sum, true));
}

bool FrequencyEditor::ControleCell(int col, int row) {
    GridModel& g = *grid_;
    if (row < 1 || g.rowIsBlank(row, 1)) return true;
    if (col >= kFirstLetterCol && col <= kLastLetterCol && !GrilleNombre(col, row, var::kFrequencyField)) return false;
    showModified(true);
    markRow(row);
    if (col >= kFirstLetterCol) TotalLigne(row);
    if (g.RowCount() >= 2 && rowHoldsTable(g.RowCount() - 2)) g.setRowCount(g.RowCount() + 1);
    return true;
}

void FrequencyEditor::rebuildNames() {
    const int chosen = LBNomFreq.ItemIndex();
    LBNomFreq.Clear();
    for (int r = 1; r <= lastUsedRow(); ++r)
        if (!grid_->rowIsBlank(r, 1)) LBNomFreq.Add(grid_->Cells(kColName, r));
    LBNomFreq.setItemIndex(chosen < LBNomFreq.Count() ? chosen : -1);
}

bool FrequencyEditor::VerifierFrequences() {
    GridModel& g = *grid_;
    std::vector<var::FrequencyRow> rows;
    std::vector<int> gridRows;
    for (int r = 1; r <= lastUsedRow(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        markRow(r);
        var::FrequencyRow row;
        row.name = g.Cells(kColName, r);
        for (int j = 0; j < var::kLetterCount; ++j) row.cells[static_cast<size_t>(j)] = g.Cells(kFirstLetterCol + j, r);
        rows.push_back(std::move(row));
        gridRows.push_back(r);
        TotalLigne(r);
    }
    var::FrequencyReadBack back = var::readFrequencyRows(rows);
    if (back.refusedRow >= 0) {
        const int row = gridRows[static_cast<size_t>(back.refusedRow)], col = kFirstLetterCol + back.refusedCell;
        g.setCursor(col, row);
        MemoCell(col, row);
        services().tell(back.refusal, "", Dialogs::Icon::Error);
        return false;
    }
    if (!back.check.ok()) {
        const int first = gridRows[static_cast<size_t>(back.check.refused.front())];
        g.setCursor(kColName, first);
        MemoCell(kColName, first);
        services().tell(var::monteCarloMessage(var::kFrequencyError), "", Dialogs::Icon::Error);
        return false;
    }
    dataSet().Document.Frequences = std::move(back.tables);
    return true;
}

// ----- store and close

void FrequencyEditor::storeElementNumbers() {
    std::vector<int> numbers;
    for (int i = 0; i < LBASimu.Count(); ++i)
        if (const CL_Elt* e = LBASimu.Objects<CL_Elt>(i)) numbers.push_back(e->No);
    dataSet().Document.SimulatedElements = std::move(numbers);
}

bool FrequencyEditor::Stocker() { return store(false); }

bool FrequencyEditor::BtBnFermerBisClick() { return store(true); }

bool FrequencyEditor::store(bool discardingDraws) {
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!VerifierFrequences()) return false;
    if (discardingDraws) discardDraws();
    storeElementNumbers();
    if (!services().writeFile()) return false;  // "Modifié !" stays: nothing is lost
    RazModif();
    showModified(false);
    return true;
}

bool FrequencyEditor::closeByFrame() {
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    switch (askToStoreChanges()) {
        case Dialogs::Answer::Yes: return BtBnFermerBisClick();
        case Dialogs::Answer::No:
            AfficheFrequences();
            loadElements();
            RazModif();
            showModified(false);
            return true;
        default: return false;
    }
}

// ----- names and elements

void FrequencyEditor::BtBnOkClick() {
    if (!DerniereCell()) return;  // the cell refused said why
    showModified(true);
    if (VerifierFrequences()) rebuildNames();
}

void FrequencyEditor::LBNomFreqClick(int index) {
    if (LabelModifieVisible()) BtBnOkClick();
    LBNomFreq.setItemIndex(index);
}

void FrequencyEditor::LBASimuClick(int index) { LBASimu.setItemIndex(index); }

void FrequencyEditor::loadElements() {
    DataSet& data = dataSet();
    LBASimu.Clear();
    for (int no : data.Document.SimulatedElements)
        if (const CL_Elt* e = data.V_Elt.trouve(no))
            LBASimu.Add(e->displayName(), Payload::adopt(std::make_unique<CL_Elt>(*e)));
    LBASimu.setItemIndex(LBASimu.Count() - 1);
    elementsLoaded_ = true;
}

void FrequencyEditor::BtPoubNoireClick() {
    const int i = LBASimu.ItemIndex();
    if (i < 0) return;
    LBASimu.Delete(i);
    LBASimu.setItemIndex(i < LBASimu.Count() ? i : LBASimu.Count() - 1);
    showModified(true);
}

void FrequencyEditor::BtPoubRougeClick() {
    if (!services().askYesNo(frequencyText(var::kClearElementsQuestion), frequencyText(var::kClearElementsTitle),
                             Dialogs::Icon::Question))
        return;
    LBASimu.Clear();
    showModified(true);
}

// ----- rows

void FrequencyEditor::BtSupClick() {
    GridModel& g = *grid_;
    const int row = g.Row();
    if (row < 1 || row >= g.RowCount()) return;
    DerniereCell();
    SelectLigne();
    const bool yes = services().askYesNo(services().textOr("CL_Trad", "L_SupLiQ", "Supprimer cette ligne ?"),
                                         services().textOr("CL_Trad", "L_SupT", "Suppression"), Dialogs::Icon::Warning);
    if (yes) {
        g.deleteRow(row);
        if (g.RowCount() < 3) g.setRowCount(3);
        renumberRows();
        showModified(true);
        rebuildNames();
    }
    DeselectLigne();
    MemoCell(g.Col(), g.Row());
}

void FrequencyEditor::BtBnVideToutClick() {
    GridModel& g = *grid_;
    if (!services().askYesNo(frequencyText(var::kEmptyTablesQuestion), frequencyText(var::kEmptyTablesTitle),
                             Dialogs::Icon::Warning))
        return;
    VideGrille(g);
    g.setRowCount(3);
    LBNomFreq.Clear();
    showModified(true);
    MemoCell(g.Col(), g.Row());
}

void FrequencyEditor::rewriteAsNumber(int col, int row) {
    grid_->setCell(col, row, percentText(static_cast<float>(forms::readCellNumber(grid_->Cells(col, row), var::kFrequencyField).value), false));
}

// A cell counts as empty only when it holds nothing but blanks: a "5" is a value.
void FrequencyEditor::BtReportDroitClick() {
    GridModel& g = *grid_;
    const int col = g.Col(), row = g.Row();
    if (col < kFirstLetterCol || col > kLastLetterCol || row < 1) return;
    if (!DerniereCell()) return;  // a cell refused is not copied
    showModified(true);
    rewriteAsNumber(col, row);
    const std::string value = g.Cells(col, row);
    for (int c = col + 1; c <= kLastLetterCol; ++c)
        if (ReportTout || text::trimmed(g.Cells(c, row)).empty()) g.setCell(c, row, value);
    markRow(row);
    TotalLigne(row);
    MemoCell(col, row);
}

void FrequencyEditor::BtReportBasClick() {
    GridModel& g = *grid_;
    const int col = g.Col(), row = g.Row();
    if (col < kFirstLetterCol || col > kLastLetterCol || row < 1) return;
    if (!DerniereCell()) return;  // a cell refused is not copied
    const std::string value = g.Cells(col, row);
    if (text::trimmed(value).empty()) return;
    // Every row below but the two spare ones, whatever they hold.
    for (int r = row + 1; r < g.RowCount() - 2; ++r) {
        g.setCell(col, r, value);
        markRow(r);
        TotalLigne(r);
        showModified(true);
    }
    MemoCell(col, row);
}

void FrequencyEditor::BtRecopBasClick() {
    GridModel& g = *grid_;
    const int row = g.Row();
    if (row < 1) return;
    DerniereCell();
    for (int c = kFirstLetterCol; c <= kLastLetterCol; ++c) {
        const std::string value = g.Cells(c, row);
        if (text::trimmed(value).empty()) continue;
        for (int r = row + 1; r < g.RowCount() - 2; ++r) {
            if (!ReportTout && !text::trimmed(g.Cells(c, r)).empty()) continue;
            g.setCell(c, r, value);
            markRow(r);
            showModified(true);
        }
    }
    for (int r = row + 1; r < g.RowCount() - 2; ++r)
        if (rowHoldsTable(r)) TotalLigne(r);
    MemoCell(g.Col(), row);
}

// ----- the run

void FrequencyEditor::discardDraws() {
    if (!lastRun_) return;
    lastRun_.reset();
    runElement_.reset();
    if (drawsDiscarded) drawsDiscarded();
}

void FrequencyEditor::clearOccurrences() {
    GridModel& g = SGOccurence;
    g.clearRows(1);
    g.setCell(1, 0, frequencyText(var::kCountHeading));
    g.setCell(2, 0, "   %  ");
    for (int i = 0; i < var::kShownLetters; ++i) g.setCell(0, i + 1, std::string(1, var::letterOf(i)));
    g.setCell(0, kOccurrenceRows - 1, totalText());
}

void FrequencyEditor::fillOccurrences(const var::LetterCounts& counts) {
    clearOccurrences();
    const var::OccurrenceTable t = var::occurrenceTable(counts);
    GridModel& g = SGOccurence;
    for (int i = 0; i < var::kShownLetters; ++i) {
        g.setCell(1, i + 1, std::to_string(t.count[static_cast<size_t>(i)]));
        g.setCell(2, i + 1, var::percentText(t.percent[static_cast<size_t>(i)]));
    }
    g.setCell(1, kOccurrenceRows - 1, std::to_string(t.total));
    g.setCell(2, kOccurrenceRows - 1, var::percentText(t.totalPercent));
}

void FrequencyEditor::setFarm(CL_Agriculteur* farm) { farm_.hold(farm, dataSet()); }

CL_Agriculteur* FrequencyEditor::farm() { return farm_.find(dataSet()); }

bool FrequencyEditor::BtBnSimuClick() {
    if (!DerniereCell()) return false;
    if (!VerifierFrequences()) return false;
    CL_Agriculteur* farm = this->farm();
    if (!farm) return false;
    if (LabelModifieVisible()) rebuildNames();
    const CL_Elt* chosen = chosenElement();
    var::MonteCarloRequest request;
    request.tables = &dataSet().Document.Frequences;
    const int tableIndex = LBNomFreq.ItemIndex();
    request.table = tableIndex >= 0 && tableIndex < request.tables->Count() ? (*request.tables)[tableIndex] : nullptr;
    request.element = chosen ? chosen->Nom : std::string();
    request.draws = drawCount();
    request.randomize = randomize;

    // The element is bound afresh on a copy: the list's copy stays as the user chose it.
    std::unique_ptr<CL_Elt> bound = chosen ? std::make_unique<CL_Elt>(*chosen) : std::make_unique<CL_Elt>();
    const calc::CalculationContext context = services().calculation(*farm);
    var::MonteCarloRun run = sets::runMonteCarlo(context, *bound, request, progress, cancelRequested);
    // A refused run draws nothing: the draws of the run before stay.
    if (run.end == var::MonteCarloEnd::Refused) {
        services().tell(run.message, "", Dialogs::Icon::Warning);
        return false;
    }
    discardDraws();
    LstTirage.Clear();
    clearOccurrences();
    // The table the run drew from is the chosen one from now on.
    if (tableIndex < 0 && LBNomFreq.Count() > 0) LBNomFreq.setItemIndex(0);
    for (const var::MonteCarloDraw& d : run.draws) LstTirage.Add(d.chain);
    lastRun_ = std::move(run);
    runElement_ = std::make_unique<CL_Elt>(*chosen);
    if (lastRun_->end == var::MonteCarloEnd::ElementLost) {
        services().tell(lastRun_->message, "", Dialogs::Icon::Warning);
        return false;
    }
    fillOccurrences(lastRun_->counts);
    if (showDraws) showDraws(*lastRun_, *runElement_, lastRun_->tableName, *farm);
    return true;
}

void FrequencyEditor::BtBnRevoirClick() {
    CL_Agriculteur* farm = this->farm();
    if (!lastRun_ || !runElement_ || !farm) {
        services().tell(var::monteCarloMessage(var::kNoDraws), "", Dialogs::Icon::Information);
        return;
    }
    if (showDraws) showDraws(*lastRun_, *runElement_, lastRun_->tableName, *farm);
}

void FrequencyEditor::BtBnDefSimClick() {
    if (openDefinition) openDefinition();
}

}  // namespace tarvel::ui
