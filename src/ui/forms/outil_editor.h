#pragma once

#include <functional>
#include <string>

namespace tarvel::platform {
class GridModel;
class GridEntryForm;
}

namespace tarvel::ui {

// The holder of the two operations that send a grid to the desktop's spreadsheet
// program and read it back, and of what they keep between calls.
class TOutilFrm {
public:
    // Sends the first nbRows rows and nbCols columns of the grid, fixed ones
    // included, to a new workbook beside the data file open now (shown once per
    // path), then opens it in the desktop's spreadsheet program. True when the
    // workbook was written.
    bool VersExcel(const platform::GridModel& grid, int nbCols, int nbRows);
    // Reads the workbook last sent back into the same cells and deletes it. True
    // when the grid took its values; on any failure the grid is left as it was.
    bool DExcel(platform::GridModel& grid, int nbCols, int nbRows);

    // The workbook last written, "" until the first sending.
    const std::string& NomFichierExcel() const { return NomFichierExcel_; }

    // The path of the data file in use (the program installs its own); none without it.
    std::function<std::string()> dataFilePath;

private:
    std::string currentDataFilePath() const;

    std::string NomFichierExcel_;
    std::string shownPath_;  // the last path told to the user
};

// The program's holder.
TOutilFrm& OutilFrm();

// The current grid of a grid window, whole, through the program's holder.
bool sendCurrentGrid(platform::GridEntryForm& form);
// Reads it back; when the grid took the workbook's values it is marked changed and
// "Modifié !" is shown, so that the user stores what came back.
bool readCurrentGridBack(platform::GridEntryForm& form);

}  // namespace tarvel::ui
