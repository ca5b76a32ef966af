#pragma once

#include <functional>
#include <string>

#include "activity/activity_editor.h"
#include "activity/activity_margin.h"
#include "forms/TForme00Frm.h"
#include "shell/window_link.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class TLBProduitFrm;
struct CL_Atelier;
struct CL_BesTrav;
struct CL_Calendrier;
struct CL_Espece;

// The window of the activity editor (crop, animal activity, perennial,
// pluriannual crop): one tab and one grid per kind of data. It builds the
// widgets and shows the editor's state; the editor fills the grids from the
// activity, checks them when a tab is left and reads them back.
class TAtelierFrm : public TForme00Frm, private tarvel::ui::ActivityView {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::ActivityEditor editor_;

public:
    explicit TAtelierFrm(QWidget* parent = nullptr);
    ~TAtelierFrm() override;

    tarvel::ui::ActivityEditor& editor() { return editor_; }

    // ----- what the managers and the pickers use
    CL_Atelier* Atelier() const { return editor_.Atelier(); }
    CL_BesTrav*& BesTravEnCours;
    // The margin arrays of the last detailed margin computed, read by the summary.
    tarvel::activity::ActivityMargin Marge;

    // Hooks to windows made elsewhere; each does nothing while empty.
    std::function<void()> toggleItemPicker;  // shows or hides the item picker
    std::function<void()>& hideItemPicker;   // hides it
    std::function<void()>& openCalendars;    // the work-calendar manager
    std::function<void()> copyCalendar;      // the calendar-copy picker
    tarvel::ui::WindowLink<TLBProduitFrm> productList;  // the product list of grid 2
    std::function<void(CL_Atelier*)> openMargin;     // detailed margin (button disabled while empty)
    std::function<void(CL_Atelier*)> openNotes;      // notes editor (disabled while empty)
    std::function<void(CL_Atelier*)> printActivity;  // printout of the activity (else the grid's)
    std::function<void(CL_Atelier*)> writeActivitySpreadsheet;  // spreadsheet of the activity (else the grid's)
    std::function<void()> VersExcel;           // current grid to the spreadsheet program (disabled while empty)
    std::function<bool()> DeExcel;             // and back, true when the grid took it (disabled while empty)

    // Opens the editor on an activity, as the managers do.
    void Ouvrir(CL_Atelier* atelier, const std::string& caption, int nature, CL_Espece* espece);
    // Closes it: false (and the window stays, edits kept) when its data does not pass.
    bool Fermer();

    CL_Calendrier* calendarChosen() const { return editor_.chosenCalendar(); }
    void clearLabourGrid() { editor_.clearLabourGrid(); }
    // Shows a need copied from another activity as the need of the chosen calendar;
    // the editor owns it until it is stored.
    void showCopiedNeed(CL_BesTrav* copied) { editor_.showCopiedNeed(copied); }

    QTabWidget* PC = nullptr;
    QPushButton* BtBnProduit = nullptr;
    QFrame* PanGrille = nullptr;  // the grid commands, above the window's

    // ----- steps of the grid window, run by the editor
    void FormActivate() override;
    bool FormCloseQuery() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override { editor_.IniGrille(grid); }
    void VersGrille(tarvel::platform::GridModel& grid) override { editor_.VersGrille(grid); }
    void EntreeCell(int col, int row) override { editor_.EntreeCell(col, row); }
    bool ControleCell(int col, int row) override { return editor_.ControleCell(col, row); }
    bool Stocker() override { return editor_.Stocker(); }

    // Makes a tab the active one as a click on it does; true when it became active.
    bool chooseTab(int tag);

    // ----- commands
    void BtBnProduitClick();
    void RGDerobeClick(int item) { editor_.setCatchCrop(item == 1); }
    void BtBnSupprimerClick() { editor_.deleteRow(); }
    void BtBnVideToutClick() { editor_.emptyGrid(); }
    void BtBnReportDroitClick() { editor_.copyRight(); }
    void BtBnReportBasClick() { editor_.copyDown(); }
    void BtBnNotesClick();
    void BtBnImpClick();
    void BtBnMargeClick();
    void BtBnExcelClick();
    void BtBnVersExcelClick();
    void BtBnDExcelClick();
    void BtBnRecopCalendrierClick();
    void LBCalendrierClick() { editor_.LBCalendrierClick(); }
    void BtBnSupBesTravClick() { editor_.deleteNeed(); }

    void IniCaption() override;

private:
    void refresh(tarvel::ui::ActivityPart part) override;
    void refreshHookButtons();
    void showCalendarList();
    void setTabTitle(int tag, const std::string& title);

    QWidget* tabs_[tarvel::ui::ActivityEditor::kTabCount] = {};
    QLabel *LabAtelier = nullptr, *LabUtilise = nullptr;
    QGroupBox* RGDerobe = nullptr;
    QRadioButton *RGDerobeFaux = nullptr, *RGDerobeVrai = nullptr;
    QLabel *LabAvance = nullptr, *LabDurAmor = nullptr, *LabDebAmor = nullptr;
    QLineEdit *EdDurAmor = nullptr, *EdDebAmor = nullptr;
    QLabel *LabCalendrier = nullptr, *LabBesoins = nullptr, *LabCalEnCours = nullptr, *LabTotal = nullptr;
    QListWidget* LBCalendrier = nullptr;
    QLineEdit* EdTotalBesoins = nullptr;
    QPushButton *BtBnSupBesTrav = nullptr, *BtBnRecopCal = nullptr;
    QPushButton *BtBnVideTout = nullptr, *BtBnReportDroit = nullptr, *BtBnNotes = nullptr, *BtBnMarge = nullptr,
                *BtBnVersExcel = nullptr, *BtBnDExcel = nullptr;
    int calendarObserver_ = 0;
    bool productListLinked_ = false;
};
