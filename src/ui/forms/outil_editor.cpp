#include "forms/outil_editor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/CL_Trad.h"
#include "common/cell_table.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "output/workbook.h"
#include "process_service.h"

namespace tarvel::ui {

namespace {

constexpr const char* kOutilSection = "MainForm";
constexpr const char* kOutilCaption = "Excel";

void tellOutil(const std::string& text, Dialogs::Icon icon) {
    dialogs().message(text, kOutilCaption, Dialogs::Buttons::Ok, icon);
}

std::string outilPathText(const char* key, const char* fallback, const std::string& path) {
    return shell::formatTableText(messageOr(kOutilSection, key, fallback), {shell::textArg(text::pathForMessage(path))});
}

void tellOutilFailure() {
    tellOutil(messageOr(kOutilSection, "L_Excel", "Le classeur Excel ne peut \xEAtre \xE9" "crit ou lu"), Dialogs::Icon::Error);
}

// The cells exchanged with the workbook: the first nbCols x nbRows of the grid, the
// counts kept within it.
CellTable exchangedCells(const platform::GridModel& grid, int& nbCols, int& nbRows) {
    nbCols = std::clamp(nbCols, 0, grid.ColCount());
    nbRows = std::clamp(nbRows, 0, grid.RowCount());
    return CellTable(nbCols, nbRows);
}

}  // namespace

std::string TOutilFrm::currentDataFilePath() const {
    return dataFilePath ? dataFilePath() : std::string();
}

bool TOutilFrm::VersExcel(const platform::GridModel& grid, int nbCols, int nbRows) {
    // The workbook follows the data file open at each sending.
    const std::string path = output::workbookPathFor(currentDataFilePath());
    if (path.empty()) {
        tellOutil(messageOr(kOutilSection, "L_PasFicOuv", "Aucun fichier ouvert"), Dialogs::Icon::Warning);
        return false;
    }
    CellTable cells = exchangedCells(grid, nbCols, nbRows);
    for (int r = 0; r < nbRows; ++r)
        for (int c = 0; c < nbCols; ++c) cells.setCell(c, r, grid.Cells(c, r));
    std::string reason;
    if (!output::writeWorkbook(cells, path, reason)) {
        tellOutilFailure();
        return false;
    }
    NomFichierExcel_ = path;
    if (path != shownPath_) {
        shownPath_ = path;
        tellOutil(outilPathText("L_ClasseurExcel", "Classeur Excel : %s", path), Dialogs::Icon::Information);
    }
    switch (platform::processService().openDocument(path)) {
        case platform::ProcessService::Outcome::Started:
            break;
        case platform::ProcessService::Outcome::NoProgram:
            tellOutil(outilPathText("L_PasTableur", "Aucun tableur install\xE9 : le classeur reste dans %s", path),
                 Dialogs::Icon::Warning);
            break;
        case platform::ProcessService::Outcome::Failed:
            tellOutilFailure();
            break;
    }
    return true;
}

bool TOutilFrm::DExcel(platform::GridModel& grid, int nbCols, int nbRows) {
    if (NomFichierExcel_.empty()) {
        tellOutil(messageOr(kOutilSection, "L_EnvoyerExcel", "Envoyer d'abord sur Excel"), Dialogs::Icon::Warning);
        return false;
    }
    CellTable cells = exchangedCells(grid, nbCols, nbRows);
    const output::WorkbookRead read = output::readWorkbook(NomFichierExcel_, cells);
    if (!read.ok()) {
        std::string text = messageOr(kOutilSection, "L_Excel", "Le classeur Excel ne peut \xEAtre \xE9" "crit ou lu");
        if (read.error == output::WorkbookReadError::BadCell)
            text += "\n" + shell::formatTableText(messageOr(kOutilSection, "L_ExcelCellule",
                                                            "Cellule %s : un caract\xE8re que le programme ne peut garder"),
                                                  {shell::textArg(read.cell)});
        tellOutil(text, Dialogs::Icon::Error);
        return false;
    }
    for (int r = 0; r < nbRows; ++r)
        for (int c = 0; c < nbCols; ++c)
            if (grid.Cells(c, r) != cells.cell(c, r)) grid.setCell(c, r, cells.cell(c, r));
    std::error_code ec;
    std::filesystem::remove(NomFichierExcel_, ec);
    return true;
}

TOutilFrm& OutilFrm() {
    static TOutilFrm holder;
    return holder;
}

bool sendCurrentGrid(platform::GridEntryForm& form) {
    const platform::GridModel* grid = form.GrilleCourante;
    return grid && OutilFrm().VersExcel(*grid, grid->ColCount(), grid->RowCount());
}

bool readCurrentGridBack(platform::GridEntryForm& form) {
    platform::GridModel* grid = form.GrilleCourante;
    if (!grid || !OutilFrm().DExcel(*grid, grid->ColCount(), grid->RowCount())) return false;
    const int tag = grid->Tag();
    if (tag >= 0 && tag < platform::GridEntryForm::kMaxGrids) form.Modifie[tag] = true;
    form.showModified(true);
    return true;
}

}  // namespace tarvel::ui
