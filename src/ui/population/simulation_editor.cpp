#include "population/simulation_editor.h"

#include <algorithm>

#include "clipboard.h"
#include "common/CL_Trad.h"
#include "common/cell_table.h"
#include "common/dialogs.h"
#include "model/CL_NewPop.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

constexpr int kSimulationColumns = 11;

}  // namespace

SimulationEditor::SimulationEditor(DataSet& data)
    : Grille0(kSimulationColumns, 2, 1, 1),
      data_(data),
      follower_(data, "population simulation") {
    follower_.answer([this](const model::DataMoved& moved) {
        using model::RecordKind;
        // A farm removed takes its set lines and their types; the crops name categories.
        if (!moved.lost({RecordKind::Set, RecordKind::SetLine, RecordKind::PopulationType,
                         RecordKind::Farm, RecordKind::Category}))
            return;
        // Farms went that no type stands for (a set computed again rebuilds its total farm).
        const CL_NewPop* scenario = scenario_.find(data_);
        if (!moved.lost({RecordKind::Set, RecordKind::SetLine, RecordKind::PopulationType,
                         RecordKind::Category}) &&
            scenario && typeIdentities(*scenario) == typesGiven_)
            return;
        forget();
        if (forgotten) forgotten();
    });
    platform::GridOptions o;
    o.editing = true;
    o.colSizing = true;
    o.rowMoving = true;
    Grille0.setOptions(o);
    Grille0.setColWidth(0, 128);
}

std::vector<model::RecordId> typeIdentities(const CL_NewPop& scenario) {
    std::vector<model::RecordId> ids;
    for (const CL_Agri* type : scenario.LstAgri) ids.push_back(type ? type->Id.value() : 0);
    return ids;
}

void SimulationEditor::setTypes(CL_NewPop* scenario) {
    follower_.see();
    scenario_.hold(scenario, data_);
    typesGiven_ = scenario ? typeIdentities(*scenario) : std::vector<model::RecordId>{};
    simulated_ = false;
}

const OwnedList<CL_Agri>* SimulationEditor::types() const {
    const CL_NewPop* scenario = scenario_.find(data_);
    return scenario ? &scenario->LstAgri : nullptr;
}

void SimulationEditor::Simuler() {
    const OwnedList<CL_Agri>* types = this->types();
    if (!types) return;
    crops_ = sets::Simuler(*types);
    simulated_ = true;
}

void SimulationEditor::forget() {
    scenario_.letGo();
    crops_ = {};
    simulated_ = false;
    Origine.clear();
    LabHaut.clear();
    kinds_.clear();
    Grille0.setRowCount(2);
    Grille0.clearRows(0);
    LstAnnule.clear();
}

void SimulationEditor::showTable(const sets::PopulationTable& table) {
    Origine = table.origine;
    LabHaut = table.title;
    const int rows = static_cast<int>(table.rows.size()) + 1;
    Grille0.setColCount(kSimulationColumns);
    Grille0.setRowCount(rows < 2 ? 2 : rows);
    Grille0.setFixedCols(1);
    Grille0.setFixedRows(1);
    Grille0.clearRows(0);
    Grille0.setColWidth(0, 128);
    for (int c = 1; c < kSimulationColumns; ++c) {
        Grille0.setColWidth(c, 64);
        Grille0.setCell(c, 0, std::to_string(c - 1));
    }
    kinds_.assign(static_cast<size_t>(Grille0.RowCount()), sets::RowKind::None);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const sets::PopulationRow& row = table.rows[r];
        const int gr = static_cast<int>(r) + 1;
        kinds_[static_cast<size_t>(gr)] = row.kind;
        Grille0.setCell(0, gr, row.label);
        if (row.label.empty()) continue;
        for (int y = 0; y < 10; ++y) Grille0.setCell(y + 1, gr, row.cells[static_cast<size_t>(y)]);
    }
}

void SimulationEditor::AffEffectifs(const std::string& tag) {
    if (const OwnedList<CL_Agri>* types = this->types()) showTable(sets::AffEffectifs(*types, tag, NbDecimales));
}

void SimulationEditor::AffSurfaces(const std::string& tag) {
    if (const OwnedList<CL_Agri>* types = this->types()) showTable(sets::AffSurfaces(*types, tag, NbDecimales));
}

void SimulationEditor::AffResume(const std::string& tag) {
    if (const OwnedList<CL_Agri>* types = this->types()) showTable(sets::AffResume(*types, tag, NbDecimales));
}

void SimulationEditor::AffAssolEnsemble() {
    if (simulated_) showTable(sets::AffAssolEnsemble(crops_, NbDecimales));
}

void SimulationEditor::AffCategorieEnsemble() {
    if (simulated_) showTable(sets::AffCategorieEnsemble(crops_, NbDecimales));
}

void SimulationEditor::RGPrecisionClick(int decimals) {
    NbDecimales = decimals == 2 ? 2 : 0;
    // The surface table carries the tag of the head-count table and gives way to it.
    if (Origine == "Ensemble") AffEffectifs(Origine);
    else if (Origine == "AffAssolEnsemble") AffAssolEnsemble();
    else if (Origine == "AffCategorieEnsemble") AffCategorieEnsemble();
}

sets::RowKind SimulationEditor::rowKind(int row) const {
    return row >= 0 && row < static_cast<int>(kinds_.size()) ? kinds_[static_cast<size_t>(row)] : sets::RowKind::None;
}

void SimulationEditor::InsererDans(CL_Agriculteur& farm) {
    if (simulated_) sets::InsererDans(crops_, farm);
}

void SimulationEditor::ColleClipboard() {
    LstAnnule.clear();
    platform::Clipboard& clip = platform::clipboard();
    std::string text, error;
    if (!clip.hasText() || !clip.text(text, error)) {
        const std::string message =
            messageOr(sets::kSimulationSection, sets::kPasTexte.key, sets::kPasTexte.french);
        dialogs().message(error.empty() ? message : message + "\n" + error, "", Dialogs::Buttons::Ok,
                          Dialogs::Icon::Warning);
        return;
    }
    if (text.empty()) return;
    ColColle = Grille0.Col();
    LigColle = Grille0.Row();
    int col = ColColle, row = LigColle;
    std::string cell;
    bool pending = false;  // characters collected since the last cell end
    auto endCell = [&] {
        if (col < Grille0.ColCount()) {
            LstAnnule.push_back(Grille0.Cells(col, row));
            Grille0.setCell(col, row, cell);
        }
        ++col;
        cell.clear();
        pending = false;
    };
    // The whole text: a last cell without its end is pasted too.
    for (char c : text) {
        if (c == '\0') continue;
        if (c == '\t' || c == '\r') {
            endCell();
        } else if (c == '\n') {
            if (pending) endCell();
            LstAnnule.emplace_back(platform::kPastedRowEnd);
            if (row + 1 >= Grille0.RowCount()) return;
            ++row;
            col = ColColle;
        } else {
            cell += c == ',' ? '.' : c;
            pending = true;
        }
    }
    if (pending) endCell();
}

void SimulationEditor::AnnuleColle() {
    platform::restorePasted(Grille0, ColColle, LigColle, LstAnnule);
    LstAnnule.clear();
}

void SimulationEditor::CopieClipboard() {
    platform::Clipboard& clip = platform::clipboard();
    clip.clear();
    std::string text;
    for (int r = LigDeb; r <= LigFin; ++r)
        for (int c = ColDeb; c <= ColFin; ++c) text += Grille0.Cells(c, r) + (c == ColFin ? "\r\n" : "\t");
    clip.setText(text);
}

void SimulationEditor::selectionToGrid() {
    platform::GridRect r;
    r.Left = std::min(ColDeb, ColFin);
    r.Right = std::max(ColDeb, ColFin);
    r.Top = std::min(LigDeb, LigFin);
    r.Bottom = std::max(LigDeb, LigFin);
    Grille0.setSelection(r);
}

void SimulationEditor::mouseDown(int col, int row) {
    SourisEnfoncee = true;
    ColDeb = ColFin = col;
    LigDeb = LigFin = row;
}

void SimulationEditor::mouseMove(int col, int row) {
    if (!SourisEnfoncee) return;
    ColFin = col;
    LigFin = row;
    selectionToGrid();
}

void SimulationEditor::mouseUp(int col, int row) {
    SourisEnfoncee = false;
    ColFin = col;
    LigFin = row;
    if (ColFin != ColDeb || LigFin != LigDeb) selectionToGrid();
}

bool SimulationEditor::keyDown(const platform::GridKey& key) {
    if (!key.ctrl) return false;
    switch (key.letter) {
    case 'V':
    case 'K':
        ColleClipboard();
        return true;
    case 'C':
        if (ColDeb != ColFin || LigDeb != LigFin) CopieClipboard();
        return true;
    case 'Z':
        AnnuleColle();
        return true;
    default:
        return false;
    }
}

CellTable SimulationEditor::cells() const {
    CellTable t(Grille0.ColCount(), Grille0.RowCount());
    for (int r = 0; r < t.RowCount; ++r)
        for (int c = 0; c < t.ColCount; ++c) t.setCell(c, r, Grille0.Cells(c, r));
    return t;
}

}  // namespace tarvel::ui
