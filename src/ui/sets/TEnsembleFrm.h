#pragma once

#include <functional>

#include "forms/named_grid_frame.h"
#include "sets/set_editor.h"

class QLabel;
struct CL_Ensemble;

// The set editor's window: the members of a set and their yearly head-counts in
// one grid, with the copy, total, ordering and deletion buttons. It lays out the
// widgets over the editor and forwards; the sets manager opens it on a set in a
// mode (openOn), or asks it to delete the set (ConfirmeSuppression).
class TEnsembleFrm : public TNamedGridFrm, public tarvel::ui::SetEditor {
    Q_OBJECT
public:
    explicit TEnsembleFrm(QWidget* parent = nullptr);

    QLabel* LabEnsembleLabel = nullptr;
    QPushButton *BtAutre = nullptr, *BtBnSup = nullptr, *BtBnSomme = nullptr, *BtReportDroit = nullptr,
                *BtReportBas = nullptr, *BtRecopBas = nullptr, *BtRepToutDroit = nullptr, *BtBnVersExcel = nullptr,
                *BtBnDExcel = nullptr, *BtBnNotes = nullptr;

    // Hooks to windows made elsewhere; each button is disabled while its hook is empty.
    std::function<void()> openFarmSelection;          // "Autre Agri": the farm-selection window
    std::function<void()> VersExcel;                  // the grid to the spreadsheet program
    std::function<bool()> DeExcel;                    // and back, true when the grid took it
    std::function<void(CL_Ensemble*)> openNotes;      // the notes of the set
    std::function<void()> closeCompanions;            // the selection windows close with the editor

    // Opens the window on a set in a mode (130 new, 131 copy, 132 rename, 133
    // head-counts, 135 delete) and shows it.
    void openOn(CL_Ensemble* set, int mode);
    // The title above the grid shows the editor's LabEnsemble again.
    void refreshTitle();
    // Shown in front as a selection window left it: its grid, title and "Modifié !".
    void display();

    void FormActivate() override;
    bool FormCloseQuery() override;
    void titleGrids() override { titleGrid(); }

    void BtBnVersExcelClick();
    void BtBnDExcelClick();
    void BtBnNotesClick();
    void BtAutreClick();

private:
    void refreshHookButtons();
};
