#include "sets/set_editor.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "farm/farm_list.h"
#include "farm/set_list.h"
#include "forms/cell_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "shell/program_state.h"

using tarvel::platform::GridModel;
using tarvel::platform::Payload;

namespace tarvel::ui {

namespace {

constexpr const char* kSetTexts = "EnsembleFrm";
constexpr int kSetTotalsRow = 1;
constexpr int kSetFirstMemberRow = 2;

// A head-count is a whole number, none below 0.
constexpr forms::NumberField kSetHeadCount = forms::wholeField(0, INT_MAX);
// A cell's count read for a sum: a count summed past INT_MAX still reads as it shows.
constexpr forms::NumberField kWideCount = forms::wholeField(INT_MIN, 1e15);

// The farm's value of a kind, or null.
const CL_Item* classificationValueOfKind(const CL_Agriculteur* farm, const CL_Categorie* kind) {
    if (!farm) return nullptr;
    for (const CL_Item* v : farm->LstCritere)
        if (v && v->Categorie == kind) return v;
    return nullptr;
}

}  // namespace

SetEditor::SetEditor(GridModel& grid, EditorServices services)
    : SingleGridEditor(grid, services) {}

SetEditor::~SetEditor() {
    // A new set never stored belongs to nobody else.
    if (ownedNew_ && newSet_) farm::removeSet(dataSet(), *newSet_);
}

std::string SetEditor::sharedText(const char* key, const char* fallback) const {
    return services().textOr("CL_Trad", key, fallback);
}

std::string SetEditor::setText(const char* key) const { return services().text(kSetTexts, key); }

// ----- opening

void SetEditor::editSet(CL_Ensemble* set) {
    edited_.hold(set, dataSet());
    follower_.see();
}

CL_Ensemble* SetEditor::heldSet() const { return ownedNew_ ? newSet_ : edited_.find(dataSet()); }

void SetEditor::followData(const model::DataMoved& moved) {
    if (!ownedNew_ && !edited_.id()) return;
    // A new set is the editor's own: only its rows' farms may have gone.
    if (moved.replaced || !heldSet()) {
        if (!ownedNew_) edited_.letGo();
        forgetSet();
    } else if (moved.lost({model::RecordKind::SetLine, model::RecordKind::Farm})) {
        keepRowsThere();
    } else {
        return;
    }
    if (shownAgain) shownAgain();
}

void SetEditor::linkRow(const CL_AgriEff* line, bool owned) {
    if (!owned) lineLinks_.link(line, line);
    farmLinks_.link(line, line->Agri);
}

void SetEditor::keepRowsThere() {
    DataSet& d = dataSet();
    // A farm removed takes its set lines with it.
    if (!lineLinks_.due(d) && !farmLinks_.due(d)) return;
    GridModel& g = *grid_;
    bool dropped = false;
    for (int r = g.RowCount() - 1; r >= kSetFirstMemberRow; --r) {
        const CL_AgriEff* line = g.Objects<CL_AgriEff>(0, r);
        if (!line) continue;
        // The row's line found again by its identity first: a line gone is never read.
        const bool kept = g.payload(0, r).owns() ? farmLinks_.there(line, line->Agri, d)
                                                 : lineLinks_.there(line, line, d);
        if (kept) continue;
        dropRow(r);
        dropped = true;
    }
    lineLinks_.restart(d);
    farmLinks_.restart(d);
    for (int r = kSetTotalsRow; r < g.RowCount(); ++r)
        if (const CL_AgriEff* line = g.Objects<CL_AgriEff>(0, r)) linkRow(line, g.payload(0, r).owns());
    if (!dropped) return;
    sumMemberRows();
    MemoCell(g.Col(), g.Row());
}

void SetEditor::dropRow(int row) {
    GridModel& g = *grid_;
    g.deleteRow(row);
    if (g.Row() >= g.RowCount()) g.setRow(g.RowCount() - 1);
}

void SetEditor::open(CL_Ensemble* set, int mode) {
    if (ownedNew_ && newSet_ != set) abandonNewSet();
    if (!EstInitialise) FormActivate();
    ownedNew_ = set && mode == kSetNew && dataSet().V_Ensemble.indexOf(set) < 0;
    newSet_ = ownedNew_ ? set : nullptr;
    editSet(ownedNew_ ? nullptr : set);
    ModeEns = mode;
    if (!set) {
        forgetSet();
        return;
    }
    LabEnsemble = set->Nom;
    if (mode == kSetNew) {
        grid_->setRowCount(2);
        IniColonnes();
    } else {
        AfficheEnsemble();
    }
    // A head-count edit starts unchanged; the other openings are changes to store.
    showModified(mode != kSetHeadCounts);
}

std::vector<CL_Categorie*> SetEditor::tickedKinds() const {
    std::vector<CL_Categorie*> kinds;
    const DataSet& d = dataSet();
    for (int no : d.Document.ChosenClassificationKinds)
        if (CL_Categorie* kind = d.V_CatTypeZone.trouve(no)) kinds.push_back(kind);
    return kinds;
}

int SetEditor::firstYear() const {
    if (const CL_Ensemble* set = heldSet())
        for (const CL_AgriEff* line : set->LesAgriEff)
            if (line && line->Agri && line->Agri->DefSim) return line->Agri->DefSim->An_0;
    return AnCourant;
}

void SetEditor::IniColonnes() {
    GridModel& g = *grid_;
    ColAn0 = static_cast<int>(tickedKinds().size()) + 2;
    g.setColCount(ColAn0 + kYears);
    g.setFixedRows(1);
    g.setFixedCols(1);
    if (g.RowCount() < 2) g.setRowCount(2);
    VideGrille(g);
    lineLinks_.restart(dataSet());
    farmLinks_.restart(dataSet());
    TypeCol = std::string(static_cast<size_t>(ColAn0), '0') + std::string(kYears, 'N');
    for (int y = 0; y < kYears; ++y) TotEff[y] = 0;
    titleGrid();
    g.setCursor(ColAn0, kSetTotalsRow);
    MemoCell(ColAn0, kSetTotalsRow);
    // The cursor starts on the totals, which are not typed.
    EntreeCell(ColAn0, kSetTotalsRow);
    GrilleVide = true;
}

void SetEditor::titleGrid() {
    GridModel& g = *grid_;
    g.setCell(0, 0, sharedText("L_Agri", "Agriculteur"));
    g.setCell(1, 0, setText("L_NVar"));
    g.setColWidth(0, LargeurNom);
    g.setColWidth(1, 40);
    int c = 2;
    for (CL_Categorie* kind : tickedKinds()) {
        g.setCell(c, 0, kind->Nom);
        g.setObject(c, 0, kind);
        g.setColWidth(c++, 64);
    }
    const int year = firstYear();
    for (int y = 0; y < kYears; ++y) g.setCell(ColAn0 + y, 0, "  " + std::to_string(year + y));
}

long long SetEditor::wideCount(int col, int row) const {
    const forms::CellNumber n = forms::readCellNumber(grid_->Cells(col, row), kWideCount);
    return n.ok() ? static_cast<long long>(n.value) : 0;
}

void SetEditor::writeTotals() {
    GridModel& g = *grid_;
    g.setCell(0, kSetTotalsRow, sharedText("L_Total", "Total"));
    for (int y = 0; y < kYears; ++y) g.setCell(ColAn0 + y, kSetTotalsRow, std::to_string(TotEff[y]));
}

void SetEditor::AfficheEnsemble() {
    const CL_Ensemble* set = heldSet();
    if (!set) return;
    const CL_Vecteur<CL_AgriEff>& lines = set->LesAgriEff;
    if (ModeEns == kSetHeadCounts)
        LabEnsemble = set->Nom + "  " + setText("L_NbType") + " " + std::to_string(lines.Nbelt);
    GridModel& g = *grid_;
    g.setRowCount(lines.Nbelt + 2);
    IniColonnes();
    for (int y = 0; y < kYears; ++y) {
        TotEff[y] = 0;
        for (const CL_AgriEff* line : lines)
            if (line) TotEff[y] += static_cast<long long>(line->N_X[y]);
    }
    writeTotals();
    int row = kSetFirstMemberRow;
    for (CL_AgriEff* line : lines)
        if (line) AfficheLigne(row++, line);
    MemoCell(g.Col(), g.Row());
}

void SetEditor::AfficheLigne(int row, CL_AgriEff* line) {
    if (!line) return;
    GridModel& g = *grid_;
    if (g.Objects<CL_AgriEff>(0, row) != line) g.setObject(0, row, line);
    linkRow(line, g.payload(0, row).owns());
    const CL_Agriculteur* farm = line->Agri;
    g.setCell(0, row, farm ? farm->Nom : line->Nom);
    // The number the farm list shows: 0 for a farm that is no variant and has none.
    g.setCell(1, row, std::to_string(farm ? tarvel::farm::variantNumberShown(*farm) : 0));
    // The kinds of the columns laid out: the keys may have changed since.
    for (int c = 2; c < ColAn0; ++c) {
        const CL_Item* value = classificationValueOfKind(farm, g.Objects<CL_Categorie>(c, 0));
        g.setCell(c, row, value ? value->Nom : std::string("???"));
    }
    for (int y = 0; y < kYears; ++y) g.setCell(ColAn0 + y, row, AffEntier(line->N_X[y]));
    GrilleVide = false;
}

int SetEditor::LigneDe(const CL_Agriculteur* farm) {
    keepRowsThere();
    for (int r = kSetTotalsRow; r < grid_->RowCount(); ++r)
        if (const CL_AgriEff* line = grid_->Objects<CL_AgriEff>(0, r); line && line->Agri == farm) return r;
    return 0;
}

int SetEditor::addFarm(CL_Agriculteur* farm) {
    if (!editedSet() || !farm) return 0;
    if (int row = LigneDe(farm)) return row;
    GridModel& g = *grid_;
    if (GrilleVide) {
        g.setCell(0, kSetTotalsRow, sharedText("L_Total", "Total"));
        g.setRowCount(2);
    }
    const int row = g.RowCount();
    g.setRowCount(row + 1);
    // The row owns the new line until a store gives it to the set.
    auto line = std::make_unique<CL_AgriEff>(farm);
    CL_AgriEff* raw = line.get();
    g.setPayload(0, row, Payload::adopt(std::move(line)));
    AfficheLigne(row, raw);
    showModified(true);
    return row;
}

int SetEditor::addLine(const CL_AgriEff& source) {
    if (!editedSet() || !source.Agri) return 0;
    GridModel& g = *grid_;
    int row = LigneDe(source.Agri);
    if (row) {
        // The cells, not the stored line: the set changes only when the editor stores.
        // Counted wide: a sum past the largest count shows as it is and the store refuses it.
        for (int y = 0; y < kYears; ++y) {
            const long long sum = wideCount(ColAn0 + y, row) + source.N_X[y];
            g.setCell(ColAn0 + y, row, sum == 0 ? std::string() : std::to_string(sum));
        }
        showModified(true);
        return row;
    }
    row = addFarm(source.Agri);
    if (CL_AgriEff* line = g.Objects<CL_AgriEff>(0, row)) {
        for (int y = 0; y < kYears; ++y) line->N_X[y] = source.N_X[y];
        AfficheLigne(row, line);
    }
    return row;
}

void SetEditor::showTypeCount() {
    if (!editedSet()) return;
    LabEnsemble = heldSet()->Nom + setText("L_NbTypes") + std::to_string(std::max(0, grid_->RowCount() - 2));
}

bool SetEditor::isMemberRow(int row) const {
    return row >= kSetFirstMemberRow && row < grid_->RowCount() && grid_->Objects<CL_AgriEff>(0, row);
}

void SetEditor::SupprimeLigne(int row) {
    GridModel& g = *grid_;
    if (row < kSetFirstMemberRow || row >= g.RowCount()) return;
    dropRow(row);
    MemoCell(g.Col(), g.Row());
    showModified(true);
}

// ----- template steps

void SetEditor::Personnaliser() { TypeCol = std::string(static_cast<size_t>(ColAn0), '0') + std::string(kYears, 'N'); }

void SetEditor::DefinirLesGrilles() {
    SingleGridEditor::DefinirLesGrilles();
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
}

void SetEditor::FormActivate() {
    if (!EstInitialise) {
        Personnaliser();
        DefinirLesGrilles();
        EstInitialise = true;
    }
}

void SetEditor::EntreeCell(int col, int row) {
    GridModel& g = *grid_;
    if (row != kSetTotalsRow && isYearColumn(col)) {
        ModeEdition();
        return;
    }
    platform::GridOptions o = g.Options();
    o.editing = false;
    g.setOptions(o);
    g.setEditorMode(false);
}

bool SetEditor::ControleCell(int col, int row) {
    if (!isMemberRow(row) || !isYearColumn(col)) return true;
    return GrilleNombre(col, row, kSetHeadCount).has_value();
}

void SetEditor::DeGrille(GridModel& g) {
    CL_Ensemble* set = heldSet();
    if (!set || ModeEns == kSetDelete) return;
    // The lines read are those still there.
    keepRowsThere();
    if (ModeEns != kSetNew && ModeEns != kSetCopy && ModeEns != kSetRename && ModeEns != kSetHeadCounts)
        services().tell("DeGrille Oubli", "", Dialogs::Icon::None);
    std::vector<CL_AgriEff*> lines;
    for (int r = kSetTotalsRow; r < g.RowCount(); ++r) {
        CL_AgriEff* line = g.Objects<CL_AgriEff>(0, r);
        if (!line || std::find(lines.begin(), lines.end(), line) != lines.end()) continue;
        g.payload(0, r).release();  // the set owns it from now on
        line->Flag = 'N';
        for (int y = 0; y < kYears; ++y) line->N_X[y] = GrilleInt(ColAn0 + y, r);
        lines.push_back(line);
    }
    farm::storeSetLines(dataSet(), *set, lines);
    // Its own removals checked nothing it holds: the rows hold the lines stored.
    follower_.see();
    lineLinks_.restart(dataSet());
    farmLinks_.restart(dataSet());
    for (int r = kSetTotalsRow; r < g.RowCount(); ++r)
        if (const CL_AgriEff* line = g.Objects<CL_AgriEff>(0, r)) linkRow(line, false);
    if (membersChanged) membersChanged(*set);
}

bool SetEditor::Stocker() {
    if (!editedSet()) return true;
    if (ModeEns != kSetDelete) {
        // Every head-count is checked before anything is read back.
        for (int r = kSetFirstMemberRow; r < grid_->RowCount(); ++r) {
            if (!isMemberRow(r)) continue;
            for (int y = 0; y < kYears; ++y) {
                if (GrilleNombre(ColAn0 + y, r, kSetHeadCount)) continue;
                grid_->setCursor(ColAn0 + y, r);
                MemoCell(ColAn0 + y, r);
                return false;
            }
        }
        DeGrille(*grid_);
        if (heldSet()->LesAgriEff.Nbelt == 0) {
            const Dialogs::Answer a = dialogs().message(setText("L_Abandon"), setText("L_Vide"),
                                                        Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
            if (a == Dialogs::Answer::No) return false;
            if (ownedNew_) abandonNewSet();
            return true;
        }
    }
    if (ModeEns == kSetNew) {
        if (ownedNew_) {
            CL_Ensemble* stored = newSet_;
            dataSet().V_Ensemble.insNouveau(stored);
            ownedNew_ = false;
            newSet_ = nullptr;
            editSet(stored);  // the data set's now
        }
        ownedNew_ = false;
    } else if (ModeEns != kSetCopy && ModeEns != kSetRename && ModeEns != kSetHeadCounts && ModeEns != kSetDelete) {
        services().tell("Oubli Stocker", "", Dialogs::Icon::None);
    }
    if (AfficheListe) AfficheListe();
    services().writeFile();
    showModified(false);
    return true;
}

bool SetEditor::FormCloseQuery() {
    LargeurNom = grid_->ColWidths(0);
    if (!editedSet()) return true;
    if (!DerniereCell()) return false;
    return Stocker();
}

// ----- deleting the set, abandoning a new one

bool SetEditor::ConfirmeSuppression() {
    const CL_Ensemble* asked = editedSet();
    if (!asked) return false;
    const model::RecordId askedId = model::identityOf(asked);
    if (!services().askYesNo(setText("L_EffQ"), sharedText("L_SupT", "Suppression"), Dialogs::Icon::Warning))
        return false;
    // Found again after the question: it may have gone meanwhile, or the editor been
    // given another set.
    CL_Ensemble* set = heldSet();
    if (!set || model::identityOf(set) != askedId) {
        services().tell(wentMeanwhileText(), sharedText("L_SupT", "Suppression"), Dialogs::Icon::Warning);
        return false;
    }
    editSet(nullptr);
    ownedNew_ = false;
    newSet_ = nullptr;
    VideGrille(*grid_);
    grid_->setRowCount(2);
    farm::removeSet(dataSet(), *set);
    follower_.see();
    if (AfficheListe) AfficheListe();
    services().writeFile();
    LabEnsemble.clear();
    showModified(false);
    if (closeWindow) closeWindow();
    return true;
}

void SetEditor::abandonNewSet() {
    if (!ownedNew_ || !newSet_) return;
    CL_Ensemble* set = newSet_;
    editSet(nullptr);
    ownedNew_ = false;
    newSet_ = nullptr;
    // The rows let go of the lines they own.
    VideGrille(*grid_);
    grid_->setRowCount(2);
    LabEnsemble.clear();
    farm::removeSet(dataSet(), *set);
    follower_.see();
}

void SetEditor::forgetSet() {
    if (ownedNew_) abandonNewSet();
    editSet(nullptr);
    ModeEns = 0;
    LabEnsemble.clear();
    VideGrille(*grid_);
    if (grid_->RowCount() > 2) grid_->setRowCount(2);
    MemoCell(grid_->Col(), grid_->Row());
    showModified(false);
}

// ----- commands

void SetEditor::sumMemberRows() {
    for (int y = 0; y < kYears; ++y) {
        TotEff[y] = 0;
        for (int r = kSetFirstMemberRow; r < grid_->RowCount(); ++r) TotEff[y] += wideCount(ColAn0 + y, r);
    }
    writeTotals();
}

void SetEditor::BtBnSommeClick() {
    if (!editedSet() || !DerniereCell()) return;
    sumMemberRows();
}

void SetEditor::finishCopy() {
    MemoCell(grid_->Col(), grid_->Row());
    showModified(true);
}

void SetEditor::BtReportDroitClick() {
    GridModel& g = *grid_;
    if (!editedSet() || !DerniereCell() || !isMemberRow(g.Row()) || !isYearColumn(g.Col())) return;
    fillRight(g, g.ColCount() - 1);
    finishCopy();
}

void SetEditor::BtReportBasClick() {
    GridModel& g = *grid_;
    if (!editedSet() || !DerniereCell() || !isMemberRow(g.Row()) || !isYearColumn(g.Col())) return;
    fillDown(g, g.Col(), g.RowCount() - 1);
    finishCopy();
}

void SetEditor::BtReportLigne() {
    GridModel& g = *grid_;
    if (!editedSet() || !DerniereCell() || !isMemberRow(g.Row())) return;
    for (int y = 0; y < kYears; ++y) fillDown(g, ColAn0 + y, g.RowCount() - 1);
    finishCopy();
}

void SetEditor::BtReportTout() {
    GridModel& g = *grid_;
    if (!editedSet() || !DerniereCell() || !isMemberRow(g.Row()) || !isYearColumn(g.Col())) return;
    const int col = g.Col(), row = g.Row();
    const std::string text = g.Cells(col, row);
    for (int r = row; r < g.RowCount(); ++r)
        for (int c = col; c < g.ColCount(); ++c)
            if ((r != row || c != col) && PeutReporter(c, r)) g.setCell(c, r, text);
    finishCopy();
}

void SetEditor::swapMemberRows(int a, int b) {
    GridModel& g = *grid_;
    g.swapRows(a, b);
    g.setRow(b);
    MontreLigne(b);
    MemoCell(g.Col(), b);
    showModified(true);
}

void SetEditor::moveMemberUp() {
    const int row = grid_->Row();
    if (!editedSet() || !isMemberRow(row) || row <= kSetFirstMemberRow) return;
    swapMemberRows(row, row - 1);
}

void SetEditor::moveMemberDown() {
    const int row = grid_->Row();
    if (!editedSet() || !isMemberRow(row) || !isMemberRow(row + 1)) return;
    swapMemberRows(row, row + 1);
}

void SetEditor::BtBnSupClick() {
    GridModel& g = *grid_;
    if (!editedSet()) return;
    const int row = g.Row();
    if (!isMemberRow(row) || !DerniereCell()) return;
    CL_AgriEff* line = g.Objects<CL_AgriEff>(0, row);
    SelectLigne();
    const std::string name = line->Agri ? line->Agri->Nom : line->Nom;
    const bool yes = services().askYesNo(setText("L_SupQ") + " " + name + " " + setText("L_SupQ2"),
                                         sharedText("L_SupT", "Suppression"), Dialogs::Icon::None);
    DeselectLigne();
    if (!yes) return;
    if (uncheckFarm) uncheckFarm(line->Agri);
    SupprimeLigne(row);
}

}  // namespace tarvel::ui
