#include "dict/species_editor.h"

#include <algorithm>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "dict/species_rules.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"

using tarvel::platform::GridModel;

namespace tarvel::ui {

namespace {

constexpr int kCols = SpeciesEditor::kFirstPhaseCol + CL_Espece::kMaxPhases;  // 45, the last 26 not shown
constexpr int kLastShownCol = SpeciesEditor::kFirstPhaseCol + SpeciesEditor::kShownPhases - 1;

std::string rowText(const std::string& format, int row) {
    return tarvel::shell::formatTableText(format, {tarvel::shell::integerArg(row)});
}

}  // namespace

std::string SpeciesEditor::speciesText(const char* key) { return messageOrKey("EspeceFrm", key); }

void SpeciesEditor::Personnaliser() { TypeCol = "00T" + std::string(kCols - 3, 'N'); }

void SpeciesEditor::IniGrille(GridModel& g) {
    shapeGrid(g, kCols, {20, 10, 128, 64, 64});
    for (int c = 5; c < kCols; ++c) g.setColWidth(c, c <= kLastShownCol ? 32 : 0);
    for (int c = kFirstPhaseCol; c < kCols; ++c) g.setCell(c, 0, std::to_string(c - kFirstPhaseCol + 1));
    titleGrid();
}

void SpeciesEditor::titleGrid() {
    grid_->setCell(2, 0, speciesText("L_Espece"));
    grid_->setCell(3, 0, speciesText("L_DebAmor"));
    grid_->setCell(4, 0, speciesText("L_Maxi"));
}

void SpeciesEditor::VersGrille(GridModel& g) {
    showVectorRows(g, dataSet().V_Espece, [&g](const CL_Espece& e, int r) {
        g.setCell(2, r, e.Nom);
        g.setCell(3, r, e.DebAmor ? std::to_string(e.DebAmor) : "");
        g.setCell(4, r, e.DurAmor ? std::to_string(e.DurAmor) : "");
        for (int j = 0; j < CL_Espece::kMaxPhases && e.Phase[j] != 0; ++j)
            g.setCell(kFirstPhaseCol + j, r, std::to_string(e.Phase[j]));
    });
    CellInitiale(2, 1);
}

void SpeciesEditor::CellDebut() {
    if (!GrilleCourante) return;
    GridEntryForm::CellDebut();
}

CL_Espece* SpeciesEditor::speciesOfRow(int row) const {
    return GrilleCourante ? GrilleCourante->Objects<CL_Espece>(0, row) : nullptr;
}

bool SpeciesEditor::ControleCell(int, int row) {
    if (!GrilleCourante || LigneVide(row, 1)) return true;
    // A new species row brings a blank row for the next one.
    const bool fresh = !speciesOfRow(row);
    editedRowElement<CL_Espece>(*GrilleCourante, row);
    if (fresh) GrilleCourante->setRowCount(GrilleCourante->RowCount() + 1);
    return true;
}

tarvel::dict::SpeciesRow SpeciesEditor::rowCells(int row) const {
    tarvel::dict::SpeciesRow r;
    r.name = grid_->Cells(2, row);
    r.debAmor = grid_->Cells(3, row);
    r.durAmor = grid_->Cells(4, row);
    for (int j = 0; j < CL_Espece::kMaxPhases; ++j) r.phases[j] = grid_->Cells(kFirstPhaseCol + j, row);
    return r;
}

bool SpeciesEditor::checkRows() {
    GridModel& g = *grid_;
    bool ok = true;
    auto tell = [this](const std::string& text) {
        log().add(text);
        dialogs().message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    };
    using K = tarvel::dict::SpeciesRowIssue::Kind;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        tarvel::dict::SpeciesRow row = rowCells(r);
        for (const auto& issue : tarvel::dict::checkSpeciesRow(row)) {
            ok = ok && !issue.fails;
            switch (issue.kind) {
                case K::PasEsp: tell(rowText(speciesText("L_PasEsp"), r)); break;
                case K::PasDebAmor: tell(rowText(speciesText("L_PasDebAmor"), r)); break;
                case K::Dur100:
                    g.setCell(4, r, row.durAmor);
                    tell(rowText(speciesText("L_Dur100"), r));
                    break;
                case K::MisA1:
                    g.setCell(kFirstPhaseCol, r, row.phases[0]);
                    tell(rowText(speciesText("L_MisA1"), r));
                    break;
                case K::Incoherent: tell(rowText(speciesText("L_Incoherent"), r)); break;
            }
        }
    }
    if (!ok) log().show();
    return ok;
}

void SpeciesEditor::DeGrille(GridModel& g) {
    storeRowElements(g, dataSet().V_Espece,
                     [this](CL_Espece& e, int r) { tarvel::dict::readSpeciesRow(dataSet(), rowCells(r), e); });
    services().markDeletable();
    if (removeMarkedRecords(dataSet(), dataSet().V_Espece, [](const CL_Espece*) { return false; }) > 0)
        dialogs().message(speciesText("L_Util"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void SpeciesEditor::BtSupClick() {
    GrilleCourante = grid_;
    CL_Espece* e = speciesOfRow(grid_->Row());
    if (!e) return;
    SelectLigne();
    services().markDeletable();
    if (!e->Supprimable) {
        dialogs().message(speciesText("L_Util"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        DeselectLigne();
        return;
    }
    const std::string q = tarvel::shell::formatTableText(Trad ? Trad->L_SupQ : std::string("L_SupQ"),
                                                         {tarvel::shell::textArg(e->Nom)});
    // The row's species is marked after the answer: it must not have gone meanwhile.
    if (!services().askYesNoOverData(q, Trad ? Trad->L_SupT : std::string("L_SupT"), Dialogs::Icon::Question)) return;
    removeCurrentRow(*this, e);
}

void SpeciesEditor::BtBn123Click() {
    if (dialogs().message(speciesText("L_Annees123"), speciesText("L_CreerQ"), Dialogs::Buttons::YesNo,
                          Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    const int row = grid_->Row();
    if (row < 1) return;
    for (int j = 0; j < kShownPhases; ++j) grid_->setCell(kFirstPhaseCol + j, row, std::to_string(j + 1));
    GrilleCourante = grid_;
    ControleCell(kFirstPhaseCol, row);
    showModified(true);
}

void SpeciesEditor::BtBnMazClick() {
    const int row = grid_->Row();
    if (row < 1) return;
    for (int c = std::max(grid_->Col(), 2); c <= kLastShownCol; ++c) grid_->setCell(c, row, "");
    GrilleCourante = grid_;
    ControleCell(grid_->Col(), row);
    showModified(true);
}

}  // namespace tarvel::ui
