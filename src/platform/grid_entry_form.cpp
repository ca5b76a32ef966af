#include "grid_entry_form.h"

#include <algorithm>

#include "clipboard.h"
#include "common/dialogs.h"
#include "common/text.h"
#include "forms/CL_Excel.h"
#include "forms/cell_texts.h"
#include "forms/form_messages.h"
#include "grid_printout.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "print_service.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel::platform {

namespace msg = forms::messages;

namespace {

void inform(const std::string& text) { dialogs().message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::None); }

std::string sharedError() { return Trad ? Trad->L_Erreur : std::string(); }

void cellError(const std::string& text) {
    dialogs().message(text, sharedError(), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
}

}  // namespace

const std::string GridEntryForm::kRowMarker{kPastedRowEnd};
std::string GridEntryForm::TexteErrDate, GridEntryForm::TexteErrMois, GridEntryForm::TexteErrAn,
    GridEntryForm::TexteErrNbJour, GridEntryForm::TexteNomDonne;

void GridEntryForm::loadTexts(CL_Trad& trad) {
    TexteErrDate = trad.TrouveTexte("Forme00Frm", "L_ErrDate");
    TexteErrMois = trad.TrouveTexte("Forme00Frm", "L_ErrMois");
    TexteErrAn = trad.TrouveTexte("Forme00Frm", "L_ErrAn");
    TexteErrNbJour = trad.TrouveTexte("Forme00Frm", "L_ErrNbJour");
    TexteNomDonne = trad.TrouveTexte("Forme00Frm", "L_NomDonne");
}

GridEntryForm::GridEntryForm() = default;

GridEntryForm::~GridEntryForm() { forgetGrids(); }

void GridEntryForm::forgetGrids() {
    for (int i = 0; i < NbGrilles; ++i) {
        if (!LesGrilles[i]) continue;
        LesGrilles[i]->OnClick = nullptr;
        LesGrilles[i]->OnKeyPress = nullptr;
        LesGrilles[i]->OnEntryRestored = nullptr;
        LesGrilles[i]->CellLocked = nullptr;
        LesGrilles[i] = nullptr;
    }
    NbGrilles = 0;
    GrilleCourante = nullptr;
}

// ----- template steps: a window that does not supply one says so

void GridEntryForm::Personnaliser() { inform(msg::kNoPersonnaliser); }
void GridEntryForm::DefinirLesGrilles() { inform(msg::kNoDefinirLesGrilles); }
void GridEntryForm::IniGrille(GridModel&) { inform(msg::kNoIniGrille); }
void GridEntryForm::VersGrille(GridModel&) { inform(msg::kNoVersGrille); }
void GridEntryForm::DeGrille(GridModel&) { inform(msg::kNoDeGrille); }
void GridEntryForm::EntreeCell(int, int) {}
bool GridEntryForm::ControleCell(int, int) { return true; }
void GridEntryForm::CellDebut() {}
bool GridEntryForm::Stocker() {
    inform(msg::kNoStocker);
    return true;
}

void GridEntryForm::declareGrid(GridModel& grid) {
    if (NbGrilles >= kMaxGrids) return;
    for (int i = 0; i < NbGrilles; ++i)
        if (LesGrilles[i] == &grid) return;
    LesGrilles[NbGrilles++] = &grid;
    grid.OnClick = [this] { Grille0Click(); };
    grid.OnKeyPress = [this](char& key) { Grille0KeyPress(key); };
    grid.OnEntryRestored = [this, &grid](int col, int row) {
        if (&grid == GrilleCourante) entryRestored(col, row);
    };
    // The read-only columns of the grid being worked in refuse every key: the
    // view opens no editor there and steps over them.
    grid.CellLocked = [this, &grid](int col, int) {
        return &grid == GrilleCourante && col >= 0 && static_cast<size_t>(col) < TypeCol.size() &&
               TypeCol[static_cast<size_t>(col)] == '0';
    };
}

int GridEntryForm::tagIndex(const GridModel* grid) const {
    if (!grid || grid->Tag() < 0 || grid->Tag() >= kMaxGrids) return -1;
    return grid->Tag();
}

// ----- life of the window

void GridEntryForm::FormActivate() {
    followData();
    if (!EstInitialise) {
        Personnaliser();
        DefinirLesGrilles();
        for (int i = 0; i < NbGrilles; ++i) IniGrille(*LesGrilles[i]);
        CellDebut();
        AjoutAuto = true;
        showModified(false);
        GrilleCourante = NbGrilles > 0 ? LesGrilles[0] : nullptr;
        // A tag beyond the tables is said once; the tables are then never indexed by it.
        if (GrilleCourante && tagIndex(GrilleCourante) < 0) inform(msg::kTagBeyondTables);
        EstInitialise = true;
        VideLesGrilles();
        ARecharger = true;
    }
    if (orderingShown_) BtBnFermClasstClick();
    // Edits not stored yet stay on screen (coming back from the error log after
    // a refused store, say), unless the data their rows point into are gone.
    if (ARecharger && (!modifiedShown_ || loadedDataGone_)) {
        reloadGrids();
        CellDebut();
    }
}

void GridEntryForm::followData() {
    if (follower_) follower_->follow();
}

DataSet& GridEntryForm::watchedData() const { return watched_ ? *watched_ : programDataSet(); }

void GridEntryForm::watchData(DataSet& data) {
    if (watched_ == &data) return;
    watched_ = &data;
    if (follower_) follower_->watch(data);
}

model::DataFollower& GridEntryForm::follower() {
    if (!follower_)
        follower_ = std::make_unique<model::DataFollower>(watchedData(), followerName(),
                                                          [this](const model::DataMoved& moved) {
                                                              if (moved.replaced) loadedDataGone_ = true;
                                                              followLoadedData(moved);
                                                          });
    return *follower_;
}

void GridEntryForm::reloadGrids() {
    VideLesGrilles();
    for (int i = 0; i < NbGrilles; ++i) VersGrille(*LesGrilles[i]);
    loadedDataGone_ = false;
    follower().see();
    showModified(false);
}

bool GridEntryForm::FormCloseQuery() {
    closeFloatingLists();
    // A cell its check refused keeps the cursor, and the window open.
    if (!DerniereCell()) return false;
    if (!modifiedShown_) return true;
    const Dialogs::Answer a = askToStoreChanges();
    if (a == Dialogs::Answer::Yes) {
        if (!Stocker()) return false;
        showModified(false);
        return true;
    }
    if (a == Dialogs::Answer::No) {
        reloadGrids();
        GrilleCourante = NbGrilles > 0 ? LesGrilles[0] : nullptr;
        if (int t = tagIndex(GrilleCourante); t >= 0) TexteCellule = GrilleCourante->Cells(ColGrille[t], LigneGrille[t]);
        return true;
    }
    return false;
}

Dialogs::Answer GridEntryForm::askToStoreChanges() {
    return dialogs().message(Trad ? Trad->L_DonModifQ : std::string(), Trad ? Trad->L_DonModifT : std::string(),
                             Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Warning);
}

void GridEntryForm::BtBnStockerClick() {
    // Nothing is stored while a cell its check refused still holds its text.
    if (!DerniereCell()) return;
    if (modifiedShown_ && Stocker()) showModified(false);
}

void GridEntryForm::showModified(bool shown) {
    if (shown == modifiedShown_) return;
    modifiedShown_ = shown;
    modifiedShownChanged(shown);
}

// ----- change tracking

void GridEntryForm::Grille0Click() {
    if (!DerniereCell()) return;
    GridModel* g = GrilleCourante;
    if (!g || !g->contains(g->Col(), g->Row())) return;
    MemoCell(g->Col(), g->Row());
    EntreeCell(g->Col(), g->Row());
    if (orderingShown_) MontreLigne(g->Row());
}

bool GridEntryForm::DerniereCell() {
    GridModel* g = GrilleCourante;
    if (!g) {
        inform(msg::kNoCurrentGrid);
        return true;
    }
    if (g->Cells(ColCellule, LigneCellule) == TexteCellule) return true;
    showModified(true);
    const int col = ColCellule, row = LigneCellule;
    // A control character (a pasted NUL...) would be cut or hidden in the file.
    const std::optional<char> control = text::refusedControlIn(g->Cells(col, row), text::TextShape::Line);
    if (control || !ControleCell(col, row)) {
        if (control) cellError(controlRefusalMessage(text::byteOf(*control)));
        g->setCol(ColCellule);
        g->setRow(LigneCellule);
        return false;
    }
    redisplayNumber(col, row);
    AjouteLigne();
    MemoCell(g->Col(), g->Row());
    return true;
}

void GridEntryForm::MemoCell(int col, int row) {
    ColCellule = col;
    LigneCellule = row;
    TexteCellule = GrilleCourante ? GrilleCourante->Cells(col, row) : std::string();
    ToucheFrappee = false;
    lockedCellTold_ = false;
}

void GridEntryForm::CellInitiale(int col, int row) {
    if (GrilleCourante) {
        GrilleCourante->setRow(row);
        GrilleCourante->setCol(col);
    }
    MemoCell(col, row);
    showModified(false);
}

void GridEntryForm::MemoCellCourante() {
    if (GrilleCourante) MemoCell(GrilleCourante->Col(), GrilleCourante->Row());
    showModified(false);
}

void GridEntryForm::AjouteLigne() {
    showModified(true);
    if (!AjoutAuto) return;
    GridModel* g = GrilleCourante ? GrilleCourante : (NbGrilles > 0 ? LesGrilles[0] : nullptr);
    if (!g) return;
    if (g->RowCount() >= 2 && !g->payload(0, g->RowCount() - 2).isNone()) g->setRowCount(g->RowCount() + 1);
}

void GridEntryForm::VideLesGrilles() {
    for (int i = 0; i < NbGrilles; ++i) VideGrille(*LesGrilles[i]);
}

void GridEntryForm::VideGrille(GridModel& grid) { grid.clearRows(1); }

void GridEntryForm::RazModif() {
    for (int i = 0; i < NbGrilles && i < kMaxGrids; ++i) Modifie[i] = false;
}

bool GridEntryForm::NomDejaDonne(GridModel& grid, int col, int row) {
    std::string name = text::trimmed(grid.Cells(col, row));
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (r == row || grid.rowIsBlank(r, 1)) continue;
        if (text::trimmed(grid.Cells(2, r)) == name) {
            dialogs().message(TexteNomDonne, sharedError(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return true;
        }
    }
    return false;
}

void GridEntryForm::Grille0KeyPress(char& key) {
    char type = 'T';
    if (GrilleCourante) {
        int c = GrilleCourante->Col();
        if (c >= 0 && static_cast<size_t>(c) < TypeCol.size()) type = TypeCol[static_cast<size_t>(c)];
    }
    if (type == '0') {
        // Said once a visit: the keys typed on are not dropped without a word.
        const bool typed = static_cast<unsigned char>(key) >= 32 || key == '\b';
        if (typed && GrilleCourante && !GrilleCourante->isFixed(GrilleCourante->Col(), GrilleCourante->Row()) &&
            !lockedCellTold_) {
            lockedCellTold_ = true;
            inform(messageOr("Forme00Frm", "L_CelluleFixe", msg::kCellLocked));
        }
        key = 0;
        return;
    }
    if (type == 'N') {
        if (key == '\b') return;
        if (key == '.' || key == ',') key = '.';
        else if (!(key >= '0' && key <= '9') && key != '-') {
            key = 0;
            return;
        }
    }
    if (!ToucheFrappee) modifiedBeforeTyping_ = modifiedShown_;
    ToucheFrappee = true;
    showModified(true);
}

void GridEntryForm::entryRestored(int col, int row) {
    GridModel* g = GrilleCourante;
    if (!g || !ToucheFrappee || col != ColCellule || row != LigneCellule || g->Cells(col, row) != TexteCellule) return;
    ToucheFrappee = false;
    showModified(modifiedBeforeTyping_);
}

// ----- cells of the current grid

std::string GridEntryForm::GrilleStr(int col, int row) const {
    return GrilleCourante ? text::trimmed(GrilleCourante->Cells(col, row)) : std::string();
}

char GridEntryForm::GrilleChar(int col, int row) const {
    std::string s = GrilleStr(col, row);
    return s.empty() ? ' ' : s[0];
}

int GridEntryForm::GrilleInt(int col, int row) const { return forms::readGridInt(GrilleStr(col, row)); }

std::string GridEntryForm::numberRefusalText(forms::NumberError error, const forms::NumberField& field) {
    const forms::NumberRefusal r = forms::numberRefusal(error);
    return forms::numberRefusalText(messageOr(forms::kNumberTextSection, r.key, r.fallback), error, field);
}

std::optional<double> GridEntryForm::GrilleNombre(int col, int row, const forms::NumberField& field) {
    // The cell as it stands: trimming would take control characters for blanks.
    const forms::CellNumber n = forms::readCellNumber(GrilleCourante ? GrilleCourante->Cells(col, row) : std::string(), field);
    if (n.ok()) return n.value;
    cellError(numberRefusalText(n.error, field));
    return std::nullopt;
}

double GridEntryForm::checkedNumber(const GridModel& grid, int col, int row, const forms::NumberField& field) {
    return forms::checkedCellNumber(grid.Cells(col, row), field);
}

bool GridEntryForm::numbersReadable(GridModel& grid, int firstCol, int lastCol, const forms::NumberField& field,
                                    int firstRow) {
    for (int r = firstRow; r < grid.RowCount(); ++r) {
        if (grid.rowIsBlank(r, 1)) continue;
        for (int c = firstCol; c <= lastCol && c < grid.ColCount(); ++c) {
            const forms::CellNumber n = forms::readCellNumber(grid.Cells(c, r), field);
            if (n.ok()) continue;
            cellError(numberRefusalText(n.error, field));
            grid.setCol(c);
            grid.setRow(r);
            if (&grid == GrilleCourante) MemoCell(c, r);
            return false;
        }
    }
    return true;
}

namespace {

// The box of a refused date field; false.
bool refuseDate(forms::CellError e) {
    switch (e) {
        case forms::CellError::BadDate: cellError(GridEntryForm::TexteErrDate); break;
        case forms::CellError::BadMonth: cellError(GridEntryForm::TexteErrMois); break;
        case forms::CellError::BadYear: cellError(GridEntryForm::TexteErrAn); break;
        case forms::CellError::BadDayCount: cellError(GridEntryForm::TexteErrNbJour); break;
        default: break;
    }
    return false;
}

}  // namespace

bool GridEntryForm::GrilleMoisAn(int col, int row, int& month, int& year) {
    forms::MonthYear r = forms::readMonthYear(GrilleStr(col, row));
    if (r.error == forms::CellError::Empty) {
        month = year = 0;
        return false;
    }
    if (r.error != forms::CellError::None) return refuseDate(r.error);
    month = r.month;
    year = r.year;
    if (GrilleCourante) GrilleCourante->setCell(col, row, r.text);
    return true;
}

bool GridEntryForm::GrilleJourMois(int col, int row, int& day, int& month) {
    forms::DayMonth r = forms::readDayMonth(GrilleStr(col, row));
    if (r.error == forms::CellError::Empty) return false;
    if (r.error != forms::CellError::None) return refuseDate(r.error);
    day = r.day;
    month = r.month;
    if (GrilleCourante) GrilleCourante->setCell(col, row, r.text);
    return true;
}

bool GridEntryForm::GrilleChoix(int col, int row, char& letter, const std::string& allowed) {
    forms::Choice c = forms::readChoice(GrilleStr(col, row), allowed);
    if (c.defaulted)
        dialogs().message(shell::formatTableText(messageOr("Forme00Frm", "L_NonChoisi", "%s non choisi %c par d\xE9" "faut"),
                                                 {shell::textArg(allowed), shell::charArg(c.letter)}),
                          messageOr("Forme00Frm", "L_Correction", msg::kCorrection), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Warning);
    letter = c.letter;
    if (GrilleCourante) GrilleCourante->setCell(col, row, std::string(1, letter));
    return true;
}

bool GridEntryForm::GrilleTypeCV(int col, int row, char& type, char& frequency) {
    forms::LoanCode c = forms::readLoanCode(GrilleStr(col, row));
    type = c.type;
    frequency = c.frequency;
    if (!c.ok) dialogs().message(forms::kLoanCodeError, messageOr("Forme00Frm", "L_ErreurT", msg::kErreur), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
    return c.ok;
}

void GridEntryForm::ReAffFloat(int col, int row, int decimals) {
    if (!GrilleCourante) return;
    // A text that is no number stays as typed, for the checks to refuse.
    const forms::CellNumber n = forms::readCellNumber(GrilleCourante->Cells(col, row), forms::decimalField());
    if (n.ok()) GrilleCourante->setCell(col, row, Aff(static_cast<float>(n.value), decimals));
}

void GridEntryForm::ReAffEntier(int col, int row) {
    if (GrilleCourante) GrilleCourante->setCell(col, row, AffEntier(GrilleInt(col, row)));
}

void GridEntryForm::redisplayNumber(int col, int row) {
    if (col < 0 || static_cast<size_t>(col) >= columnDecimals.size()) return;
    const char d = columnDecimals[static_cast<size_t>(col)];
    if (d < '0' || d > '9' || CellVide(col, row)) return;
    ReAffFloat(col, row, d - '0');
}

bool GridEntryForm::CellVide(int col, int row) const {
    return !GrilleCourante || forms::isBlankText(GrilleCourante->Cells(col, row));
}

bool GridEntryForm::LigneVide(int row, int firstCol) const {
    if (!GrilleCourante) return true;
    for (int c = firstCol; c < GrilleCourante->ColCount(); ++c)
        if (!forms::isBlankText(GrilleCourante->Cells(c, row))) return false;
    return true;
}

std::string GridEntryForm::Aff(float x, int decimals) { return forms::Aff(x, decimals); }
std::string GridEntryForm::Aff0(float x, int decimals) { return forms::Aff0(x, decimals); }
std::string GridEntryForm::AffEntier(int n) { return forms::AffEntier(n); }
std::string GridEntryForm::AffCar(char c) { return forms::AffCar(c); }
std::string GridEntryForm::AffMoisAn(int month, int year) { return forms::AffMoisAn(month, year); }
std::string GridEntryForm::AffJourMois(int day, int month) { return forms::AffJourMois(day, month); }
bool GridEntryForm::CarValide(char c) { return forms::CarValide(c); }

// ----- row ordering and selection

void GridEntryForm::showOrdering(bool shown) {
    if (shown == orderingShown_) return;
    orderingShown_ = shown;
    orderingPanelChanged(shown);
}

void GridEntryForm::selectWholeRows(GridModel& g, bool rows) {
    GridOptions o = g.Options();
    o.editing = !rows;
    o.rowSelect = rows;
    g.setOptions(o);
}

void GridEntryForm::Classer() {
    Grille0Click();
    GridModel* g = GrilleCourante;
    if (!g) return;
    selectWholeRows(*g, true);
    g->setEditorMode(false);
    if (g->Row() >= 1 && g->Col() >= 1) MontreLigne(g->Row());
    showOrdering(true);
}

void GridEntryForm::swapRowContents(GridModel& g, int a, int b) {
    Payload pa = g.payload(0, a), pb = g.payload(0, b);
    g.setPayload(0, a, pb);
    g.setPayload(0, b, pa);
    for (int c = 0; c < g.ColCount(); ++c) {
        std::string ta = g.Cells(c, a), tb = g.Cells(c, b);
        g.setCell(c, a, tb);
        g.setCell(c, b, ta);
    }
    g.setCell(0, a, std::to_string(a));
    g.setCell(0, b, std::to_string(b));
}

void GridEntryForm::BtClHautClick() { moveCursorRow(-1); }

void GridEntryForm::BtClBasClick() { moveCursorRow(+1); }

void GridEntryForm::moveCursorRow(int step) {
    showModified(true);
    OrdreModifie = true;
    GridModel* g = GrilleCourante;
    if (!g) return;
    int r = g->Row(), to = r + step;
    if (r < 1 || to < 1 || to >= g->RowCount()) return;  // the title row stays on top
    swapRowContents(*g, std::min(r, to), std::max(r, to));
    g->setRow(to);
    MontreLigne(to);
}

void GridEntryForm::BtBnFermClasstClick() {
    showOrdering(false);
    GridModel* g = GrilleCourante;
    if (!g) return;
    selectWholeRows(*g, false);
    if (g->ColCount() > 2) g->setCol(2);
    g->setSelection({g->Col(), g->Row(), g->Col(), g->Row()});
}

void GridEntryForm::MontreLigne(int row) {
    if (GrilleCourante) GrilleCourante->setSelection({1, row, GrilleCourante->ColCount() - 1, row});
}

void GridEntryForm::SelectLigne() {
    GridModel* g = GrilleCourante;
    if (!g) return;
    g->setEditorMode(false);
    GridOptions o = g->Options();
    o.rowSelect = true;
    g->setOptions(o);
    RectLigne = {g->FixedCols(), g->Row(), g->ColCount() - 1, g->Row()};
    g->setSelection(RectLigne);
}

void GridEntryForm::DeselectLigne() {
    GridModel* g = GrilleCourante;
    if (!g) return;
    GridOptions o = g->Options();
    o.rowSelect = false;
    g->setOptions(o);
    RectLigne = {g->Col(), g->Row(), g->Col(), g->Row()};
    g->setSelection(RectLigne);
    g->setEditorMode(true);
}

void GridEntryForm::SupprimeLignes(int count) {
    GridModel* g = GrilleCourante;
    if (!g || count <= 0) return;
    int last = g->RowCount() - 1;
    for (int i = g->Row(); i <= last; ++i) {
        int from = i + count;
        for (int c = 0; c < g->ColCount(); ++c) g->setCell(c, i, from <= last ? g->Cells(c, from) : std::string());
        if (LigneVide(i, 1)) {
            g->clearObject(0, i);
            g->setCell(0, i, "  ");
        } else {
            g->setPayload(0, i, g->payload(0, from));
            g->setCell(0, i, std::to_string(i));
        }
    }
    TexteCellule.clear();
    int rows = g->RowCount() - count;
    if (rows < g->FixedRows() + 1) rows = g->FixedRows() + 1;
    g->setRowCount(rows);
    showModified(true);
}

void GridEntryForm::ModeEdition() {
    GridModel* g = GrilleCourante;
    if (!g) return;
    GridOptions o = g->Options();
    o.editing = true;
    o.alwaysShowEditor = true;
    o.rowSelect = false;
    o.drawFocusSelected = false;
    g->setOptions(o);
    g->setEditorMode(true);
}

// ----- copy to the right

bool GridEntryForm::PeutReporter(int col, int row) {
    bool may = !GrilleCourante || GrilleCourante->Cells(col, row).size() < 2 || ReportTout;
    if (may) showModified(true);
    return may;
}

void GridEntryForm::ReportDroitFloat(GridModel& grid, int decimals) {
    GridModel* saved = GrilleCourante;
    GrilleCourante = &grid;
    ReAffFloat(grid.Col(), grid.Row(), decimals);
    GrilleCourante = saved;
    fillRight(grid, grid.ColCount() - 1);
    Grille0Click();
}

int GridEntryForm::fillRight(GridModel& grid, int lastCol) {
    GridModel* saved = GrilleCourante;
    GrilleCourante = &grid;
    const int col = grid.Col(), row = grid.Row();
    const std::string text = grid.Cells(col, row);
    int filled = 0;
    for (int c = col + 1; c <= lastCol && c < grid.ColCount(); ++c)
        if (PeutReporter(c, row)) {
            grid.setCell(c, row, text);
            ++filled;
        }
    GrilleCourante = saved;
    return filled;
}

int GridEntryForm::fillDown(GridModel& grid, int col, int lastRow, const std::function<bool(int row)>& skipRow,
                            const std::function<void(int row)>& write) {
    GridModel* saved = GrilleCourante;
    GrilleCourante = &grid;
    const std::string text = grid.Cells(col, grid.Row());
    int filled = 0;
    for (int r = grid.Row() + 1; r <= lastRow && r < grid.RowCount(); ++r) {
        if ((skipRow && skipRow(r)) || !PeutReporter(col, r)) continue;
        if (write) write(r);
        else grid.setCell(col, r, text);
        ++filled;
    }
    GrilleCourante = saved;
    return filled;
}

// ----- clipboard

int GridEntryForm::CopieClipboard() {
    GridModel* g = GrilleCourante;
    clipboard().clear();
    std::string out;
    for (int r = SelHaut; r <= SelBas; ++r) {
        for (int c = SelGauche; c <= SelDroite; ++c) {
            if (c > SelGauche) out += '\t';
            if (g) out += g->Cells(c, r);
        }
        out += "\r\n";
    }
    clipboard().setText(out);
    return 1;
}

int GridEntryForm::ColleClipboard() {
    AnciensTextes.clear();
    GridModel* g = GrilleCourante;
    if (!clipboard().hasText()) {
        inform(messageOr("Forme00Frm", "L_PressePapier", msg::kClipboardNoText));
        return 0;
    }
    std::string t, error;
    if (!clipboard().text(t, error)) {
        dialogs().message(error, sharedError(), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return 0;
    }
    // Tabs and line breaks part the cells; any other control character refuses the
    // whole paste rather than being dropped or kept out of sight.
    if (const std::optional<char> control = text::refusedControlIn(t, text::TextShape::Lines)) {
        cellError(controlRefusalMessage(text::byteOf(*control)));
        return 0;
    }
    // One final line break ends the block; the last cell is written even
    // without a closing tab or line break.
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
    else if (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    if (t.empty() || !g) return 0;

    ColColle = g->Col();
    LigneColle = g->Row();
    pasted_ = true;
    int col = ColColle, row = LigneColle;
    std::string cell;
    bool open = false;  // a cell has started and is not written yet
    bool wrote = false;
    auto endCell = [&] {
        if (g->contains(col, row)) {
            AnciensTextes.push_back(g->Cells(col, row));
            g->setCell(col, row, cell);
            wrote = true;
        }
        ++col;
        cell.clear();
        open = false;
    };
    bool stopped = false;
    for (char ch : t) {
        if (ch == '\t') {
            endCell();
            open = true;
        } else if (ch == '\r') {
            endCell();
        } else if (ch == '\n') {
            if (open || !cell.empty()) endCell();
            AnciensTextes.push_back(kRowMarker);
            if (row + 1 >= g->RowCount()) {
                stopped = true;
                break;
            }
            ++row;
            col = ColColle;
        } else if (ch == ',') {
            cell += '.';
            open = true;
        } else {
            cell += ch;
            open = true;
        }
    }
    if (!stopped && (open || !cell.empty())) endCell();
    if (wrote) showModified(true);
    return 2;
}

int GridEntryForm::AnnuleColle() {
    GridModel* g = GrilleCourante;
    if (!pasted_ || !g) return 2;
    restorePasted(*g, ColColle, LigneColle, AnciensTextes);
    if (!AnciensTextes.empty()) showModified(true);
    return 2;
}

// ----- spreadsheet and printout

CellTable GridEntryForm::toCellTable(const GridModel& grid) {
    CellTable t(grid.ColCount(), grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) t.setCell(c, r, grid.Cells(c, r));
    return t;
}

bool GridEntryForm::chooseSpreadsheetFile() { return false; }

void GridEntryForm::BtBnExcelClick() {
    if (!GrilleCourante || !chooseSpreadsheetFile()) return;
    // The row number and marker columns (20 and 10 wide) stay out of the file.
    bool skip = GrilleCourante->ColCount() >= 2 && GrilleCourante->ColWidths(0) == 20 &&
                GrilleCourante->ColWidths(1) == 10;
    writeSpreadsheet(toCellTable(*GrilleCourante), TitreGrille, skip, watchedData());
}

void GridEntryForm::writeSpreadsheet(const CellTable& table, const std::string& title, bool skipNumberColumns,
                                     const DataSet& data) {
    Excel.EcrireGrille(table, title, skipNumberColumns, data);
    closeSpreadsheet();
}

bool GridEntryForm::closeSpreadsheet() {
    if (Excel.Fermer()) return true;
    reportSpreadsheetFailure();
    return false;
}

void GridEntryForm::reportSpreadsheetFailure() {
    dialogs().message(messageOr("Forme00Frm", "L_CsvEchec", msg::kCsvWriteFailed),
                      messageOr("Forme00Frm", "L_CsvProbleme", msg::kCsvProblem), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
}

void GridEntryForm::BtBnImpClick() {
    if (GrilleCourante) printGrid(*GrilleCourante, TitreGrille, TypeCol);
}

void GridEntryForm::printGrid(const GridModel& grid, const std::string& title, const std::string& typeCol,
                              const std::string* farmLabel) {
    TQRGrille00Frm& report = QRGrille00Frm;
    report.LaGrille = &grid;
    report.TitreEtat = title;
    report.TypeCol = typeCol;
    report.Prepare();
    if (farmLabel) report.NomAgri = *farmLabel;
    report.Preview();
}

}  // namespace tarvel::platform
