#include "states/output_state_editor.h"

#include <memory>
#include <sstream>

#include "calc/output_state_catalogue.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "forms/cell_texts.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "shell/program_state.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::Payload;

namespace tarvel::ui {

namespace {

const char* const kStateTexts = "DefEtatSortieFrm";

Dialogs::Answer ask(Dialogs& dialogs, const std::string& text, const std::string& caption,
                    Dialogs::Buttons buttons) {
    return dialogs.message(text, caption, buttons, Dialogs::Icon::Warning);
}


// The template of a layout kind, made here when the program has not made its own.
const CL_Elt& layoutTemplate(CL_Elt* programTemplate, int kind) {
    static const std::unique_ptr<CL_Elt> own[3] = {std::unique_ptr<CL_Elt>(CL_Elt::forLayout(103)),
                                                   std::unique_ptr<CL_Elt>(CL_Elt::forLayout(104)),
                                                   std::unique_ptr<CL_Elt>(CL_Elt::forLayout(105))};
    return programTemplate ? *programTemplate : *own[kind - 103];
}

// The decimals a line is printed with.
constexpr tarvel::forms::NumberField kDigitsField = tarvel::forms::wholeField(0, 2);

}  // namespace

OutputStateEditor::OutputStateEditor(GridModel& grid, EditorServices services)
    : grid_(grid),
      services_(services) {
    follower_.answer([this](const model::DataMoved& moved) {
        // Rows read before the data went wholesale (a purge too) may point at records gone.
        if (namedLost(moved)) linesDue_ = true;
        if (!state_.id() || (!moved.replaced && !state_.went(services_.data))) return;
        state_.letGo();
        category_.letGo();
        lineLinks_.letGo();
        VideLesGrilles();
        showModified(false);
    });
    watchData(services.data);
    // Only 0, 1 and 2 decimals, and only while the state may be changed.
    grid_.setKeyFilter(kDigitsCol, [this](char& key) {
        if (!Modifiable || !(key == '0' || key == '1' || key == '2' || key == '\b')) key = 0;
    });
}

void OutputStateEditor::loadTexts(CL_Trad& trad) {
    const std::string t = trad.TrouveTexte(kStateTexts, "L_Titre2");
    if (!t.empty() && t != "L_Titre2") titles_ = t;
    if (EstInitialise) titleGrid();
}

void OutputStateEditor::openOn(CL_EtatSortie* state, CL_Categorie* category, int nature, bool modifiable) {
    state_.hold(state, services_.data);
    category_.hold(category, services_.data);
    follower_.see();
    // The rows of the state shown before are dropped unread.
    VideGrille(grid_);
    lineLinks_.letGo();
    linesDue_ = false;
    Nature = nature;
    setModifiable(modifiable);
    // Set up again: the grid shows this state as it is stored, nothing modified.
    EstInitialise = false;
    FormActivate();
    reload();
}

void OutputStateEditor::setModifiable(bool modifiable) {
    Modifiable = modifiable;
    tarvel::platform::GridOptions o = grid_.Options();
    o.alwaysShowEditor = modifiable;
    grid_.setOptions(o);
    if (modifiableChanged) modifiableChanged(modifiable);
}

void OutputStateEditor::reload() {
    VideLesGrilles();
    VersGrille(grid_);
    CellDebut();
}

bool OutputStateEditor::namedLost(const model::DataMoved& moved) {
    using model::RecordKind;
    return moved.lost({RecordKind::Item, RecordKind::HerdKind, RecordKind::Category, RecordKind::OutputState});
}

void OutputStateEditor::LineLinks::addHeld(std::vector<model::RecordId>& out) const {
    items.addHeld(out);
    herdKinds.addHeld(out);
    categories.addHeld(out);
    states.addHeld(out);
}

void OutputStateEditor::LineLinks::letGo() {
    items.letGo();
    herdKinds.letGo();
    categories.letGo();
    states.letGo();
}

void OutputStateEditor::linkLine(const CL_Elt& line) {
    const DataSet& data = services_.data;
    if (line.Item) {
        // A herd figure names a herd kind, which lives among the herd kinds, not the items.
        const CL_Bestiaux* kind = model::findRecord<CL_Bestiaux>(data, model::identityOf(line.Item));
        if (kind && static_cast<const CL_Item*>(kind) == line.Item)
            lineLinks_.herdKinds.link(&line, kind);
        else
            lineLinks_.items.link(&line, line.Item);
    }
    lineLinks_.categories.link(&line, line.Categorie);
    lineLinks_.states.link(&line, line.EtatSortie);
}

bool OutputStateEditor::lineThere(const CL_Elt& line) const {
    const DataSet& data = services_.data;
    const LineLinks& l = lineLinks_;
    const CL_Bestiaux* kind = l.herdKinds.linked(&line);
    const bool itemThere =
        !line.Item || l.items.there(&line, line.Item, data) ||
        (kind && static_cast<const CL_Item*>(kind) == line.Item && l.herdKinds.there(&line, kind, data));
    return itemThere && l.categories.there(&line, line.Categorie, data) && l.states.there(&line, line.EtatSortie, data);
}

void OutputStateEditor::keepLinesToRecordsThere() {
    if (!Etat()) {
        // The rows of a state gone have nowhere to go.
        lineLinks_.letGo();
        if (grid_.RowCount() > 1) VideLesGrilles();
        showModified(false);
        return;
    }
    const DataSet& data = services_.data;
    std::string gone;
    // Records the lines name removed: answered by the step, or not followed yet.
    if (linesDue_ || namedLost(follower_.moved())) {
        for (int r = grid_.RowCount() - 1; r >= 1; --r) {
            if (!grid_.payload(0, r).owns()) continue;  // the state's own lines: in use, never removed
            const CL_Elt* line = grid_.Objects<CL_Elt>(0, r);
            if (!line || lineThere(*line)) continue;
            const std::string& name = grid_.Cells(2, r);
            gone = name + (gone.empty() ? "" : ", ") + gone;
            grid_.deleteRow(r);
            grid_.setRowCount(grid_.RowCount() + 1);
            for (int below = r; below < grid_.RowCount(); ++below)
                grid_.setCell(0, below, grid_.rowIsBlank(below, 1) ? std::string() : std::to_string(below));
        }
    }
    lineLinks_.items.restart(data);
    lineLinks_.herdKinds.restart(data);
    lineLinks_.categories.restart(data);
    lineLinks_.states.restart(data);
    for (int r = 1; r < grid_.RowCount(); ++r) {
        if (!grid_.payload(0, r).owns()) continue;
        if (const CL_Elt* line = grid_.Objects<CL_Elt>(0, r)) linkLine(*line);
    }
    linesDue_ = false;
    if (gone.empty()) return;
    services_.dialogs.message(rowsLeftMessage(services_.text("AgriSaisieFrm", "L_LigneRetiree"), gone), "",
                              Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void OutputStateEditor::FormActivate() {
    keepLinesToRecordsThere();
    GridEntryForm::FormActivate();
}

// ----- template steps

void OutputStateEditor::Personnaliser() {
    grid_.setColCount(kColumns);
    TypeCol = "00T00N00";
}

void OutputStateEditor::DefinirLesGrilles() { declareGrid(grid_); }

void OutputStateEditor::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[kColumns] = {20, 10, 128, 128, 128, 20};
    for (int c = 0; c < g.ColCount() && c < kColumns; ++c) g.setColWidth(c, widths[c]);
    titleGrid();
}

void OutputStateEditor::titleGrid() {
    std::stringstream in(titles_);
    std::string title;
    for (int c = 0; c < grid_.ColCount() && std::getline(in, title, ','); ++c) grid_.setCell(c, 0, title);
    if (grid_.ColCount() > kDigitsCol) grid_.setCell(kDigitsCol, 0, "Precision");
}

void OutputStateEditor::showLine(int row, CL_Elt& line) {
    grid_.setCell(0, row, std::to_string(row));
    tarvel::calc::restoreLayoutNames(line);
    // A line read from the file has no names until a calculation gives them.
    if (line.Nom.empty() && !tarvel::calc::isLayoutLine(line))
        if (const CL_Elt* e = tarvel::calc::matchingElement(services_.data.V_Elt, line)) tarvel::calc::takeNames(line, *e);
    if (line.Nature == tarvel::calc::kNatureHerdFigure) {
        tarvel::calc::normaliseHerdFigure(line);
        // Each line composes its own name: no table shared between lines.
        line.Nom = tarvel::calc::herdFigureName(line, services_.data.V_Bestiaux);
        std::string kind;
        for (const CL_Bestiaux* b : services_.data.V_Bestiaux)
            if (b->No == line.NoItemElt) kind = b->Nom;
        grid_.setCell(2, row, kind);
        grid_.setCell(3, row, CL_Elt::NomEffectif(line.NoCateg));
        grid_.setCell(4, row, line.NomPoste);
        return;
    }
    grid_.setCell(2, row, line.Nom);
    grid_.setCell(3, row, line.NomCat);
    grid_.setCell(4, row, line.NomPoste);
    if (grid_.ColCount() > kDigitsCol) grid_.setCell(kDigitsCol, row, std::to_string(line.Digits));
}

void OutputStateEditor::VersGrille(GridModel& g) {
    if (!Etat() || !Etat()->LesElts) return;
    const CL_Vecteur<CL_Elt>& lines = *Etat()->LesElts;
    g.setRowCount(lines.Nbelt + 3);
    for (int i = 0; i < lines.Nbelt; ++i) {
        g.setObject(0, i + 1, lines[i]);
        showLine(i + 1, *lines[i]);
    }
}

void OutputStateEditor::CellDebut() {
    CellInitiale(2, 1);
}

CL_Elt* OutputStateEditor::lineOfRow(int row) const {
    if (!grid_.payload(0, row).owns() && !Etat()) return nullptr;
    return grid_.Objects<CL_Elt>(0, row);
}

void OutputStateEditor::DeGrille(GridModel& g) {
    if (!Etat()) return;
    std::vector<CL_Elt*> lines;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        CL_Elt* line = g.Objects<CL_Elt>(0, r);
        if (!line) {
            // Text typed into an empty row makes a title.
            line = tarvel::calc::layoutCopy(layoutTemplate(EltTitre, CL_Elt::LayoutTitle));
        } else if (g.payload(0, r).owns()) {
            g.payload(0, r).release();
        }
        // The state owns the line from now on; the row only points at it.
        g.setObject(0, r, line);
        tarvel::calc::normaliseHerdFigure(*line);
        if (tarvel::calc::isTitleLine(*line)) line->Nom = tarvel::text::trimmed(g.Cells(2, r));
        if (g.ColCount() > kDigitsCol) line->Digits = static_cast<int>(checkedNumber(g, kDigitsCol, r, kDigitsField));
        lines.push_back(line);
    }
    // Rows emptied or deleted left their lines out: the state frees them.
    tarvel::calc::setStateLines(*Etat(), lines);
}

std::vector<int> OutputStateEditor::rowsWithoutName() const {
    std::vector<int> rows;
    for (int r = 1; r < grid_.RowCount(); ++r) {
        if (grid_.rowIsBlank(r, 1) || !tarvel::text::trimmed(grid_.Cells(2, r)).empty()) continue;
        const CL_Elt* line = lineOfRow(r);
        if (line && line->Nature == tarvel::calc::kNatureLayoutLine && line->NoItemElt == tarvel::calc::kLayoutBlank)
            continue;
        rows.push_back(r);
    }
    return rows;
}

bool OutputStateEditor::digitsReadable() {
    if (grid_.ColCount() <= kDigitsCol) return true;
    GrilleCourante = &grid_;
    return numbersReadable(grid_, kDigitsCol, kDigitsCol, kDigitsField);
}

bool OutputStateEditor::Stocker() {
    keepLinesToRecordsThere();
    if (!Etat()) return false;
    if (!digitsReadable()) return false;
    if (LabelModifieVisible()) {
        const std::vector<int> bad = rowsWithoutName();
        if (!bad.empty()) {
            ErrorLog& log = services_.log;
            log.clear();
            for (int r : bad) log.add("Pas de Nom ligne " + std::to_string(r) + " ");
            log.show();
            return false;
        }
    }
    const Dialogs::Answer a = ask(services_.dialogs, sharedOr(&CL_Trad::L_DonModifQ, "L_DonModifQ"), "MODIFICATION",
                                  Dialogs::Buttons::YesNoCancel);
    if (a == Dialogs::Answer::Yes) {
        DeGrille(grid_);
        if (CL_ES* file = services_.data.Es) file->ecrireFichier();
        showModified(false);
        return true;
    }
    reload();
    return true;
}

bool OutputStateEditor::FormCloseQuery() {
    if (hideDictionary) hideDictionary();
    if (!DerniereCell()) return false;
    keepLinesToRecordsThere();
    // Read-only: what was typed is dropped when the state is opened again.
    if (!LabelModifieVisible() || !Modifiable || !Etat()) return true;
    const Dialogs::Answer a = ask(services_.dialogs, sharedOr(&CL_Trad::L_DonModifQ, "L_DonModifQ"),
                                  sharedOr(&CL_Trad::L_DonModifT, "L_DonModifT"), Dialogs::Buttons::YesNoCancel);
    if (a == Dialogs::Answer::Cancel) return false;
    if (a == Dialogs::Answer::Yes) {
        if (!digitsReadable()) return false;
        // Into the state only: the next store of the whole file writes it.
        DeGrille(grid_);
        showModified(false);
        return true;
    }
    reload();
    return true;
}

// ----- commands

void OutputStateEditor::LBServiceClick(int item) {
    if (!Modifiable) return;
    showModified(true);
    switch (item) {
        case Insert: InsererLigne(); break;
        case DeleteRow: BtSupClick(); break;
        case BlankLine: PoserMiseEnForme(layoutTemplate(EltBlanc, tarvel::calc::kLayoutBlank)); break;
        case Rule: PoserMiseEnForme(layoutTemplate(EltLigne, CL_Elt::LayoutRule)); break;
        case Title: PoserMiseEnForme(layoutTemplate(EltTitre, CL_Elt::LayoutTitle)); break;
        default: break;
    }
}

void OutputStateEditor::InsererLigne() {
    const int row = grid_.Row();
    if (row < 1) return;
    grid_.insertRow(row);
    for (int r = row + 1; r < grid_.RowCount(); ++r) {
        if (grid_.rowIsBlank(r, 1)) {
            grid_.clearObject(0, r);
            grid_.setCell(0, r, "");
        } else {
            grid_.setCell(0, r, std::to_string(r));
        }
    }
    grid_.setCursor(2, row);
    MemoCell(2, row);
    AjouteLigne();
}

void OutputStateEditor::BtSupClick() {
    if (!Modifiable || grid_.Row() < 1) return;
    SelectLigne();
    const Dialogs::Answer a =
        services_.dialogs.message(sharedOr(&CL_Trad::L_SupLiQ, "L_SupLiQ"), sharedOr(&CL_Trad::L_SupT, "L_SupT"),
                          Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    // The row goes with its line; a line the state holds is freed when the grid is read back.
    if (a == Dialogs::Answer::Yes) SupprimeLignes(1);
    DeselectLigne();
    MemoCell(grid_.Col(), grid_.Row());
}

void OutputStateEditor::PoserMiseEnForme(const CL_Elt& layout) {
    const int row = grid_.Row();
    if (row < 1) return;
    if (lineOfRow(row)) {
        SelectLigne();
        const Dialogs::Answer a = services_.dialogs.message(tarvel::forms::kToReplaceQuestion, tarvel::forms::kAttentionTitle,
                                                    Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
        DeselectLigne();
        if (a != Dialogs::Answer::Yes) return;
    }
    // A copy: the templates themselves never go into a state.
    CL_Elt* copy = tarvel::calc::layoutCopy(layout);
    grid_.setPayload(0, row, Payload::adopt(std::unique_ptr<CL_Elt>(copy)));
    linkLine(*copy);
    grid_.setCell(0, row, std::to_string(row));
    grid_.setCell(2, row, tarvel::calc::isTitleLine(*copy) ? std::string() : copy->Nom);
    grid_.setCell(3, row, copy->NomCat);
    grid_.setCell(4, row, copy->NomPoste);
    if (grid_.ColCount() > kDigitsCol) grid_.setCell(kDigitsCol, row, "");
    grid_.setCursor(2, row);
    MemoCell(2, row);
    AjouteLigne();
}

void OutputStateEditor::BtBnVideToutClick() {
    if (ask(services_.dialogs, sharedOr(&CL_Trad::L_SupToutQ, "L_SupToutQ"), sharedOr(&CL_Trad::L_SupT, "L_SupT"),
            Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    // The rows only: the state loses its lines when the grid is read back.
    VideGrille(grid_);
    MemoCell(grid_.Col(), grid_.Row());
    showModified(true);
}

void OutputStateEditor::BtBnDicoClick() {
    if (showDictionary) showDictionary(Nature);
}

void OutputStateEditor::BtBnResultatClick() {
    if (hideDictionary) hideDictionary();
    if (!DerniereCell()) return;
    keepLinesToRecordsThere();
    if (!Etat() || !digitsReadable()) return;
    DeGrille(grid_);
    if (printState) printState(*Etat());
}

void OutputStateEditor::BtBnNoteClick() {
    if (Etat() && openNotes) openNotes(*Etat());
}

void OutputStateEditor::elementPicked(int row) {
    // Picked from the dictionary as it is now: what the line names is there.
    if (grid_.payload(0, row).owns())
        if (const CL_Elt* line = grid_.Objects<CL_Elt>(0, row)) linkLine(*line);
    keepLinesToRecordsThere();
    if (!Etat()) return;
    // The dictionary gives a herd figure its code apart; the line keeps it as stored.
    for (int r = 1; r < grid_.RowCount(); ++r)
        if (CL_Elt* line = lineOfRow(r)) tarvel::calc::normaliseHerdFigure(*line);
    MemoCell(grid_.Col(), grid_.Row());
    showModified(true);
}

}  // namespace tarvel::ui
