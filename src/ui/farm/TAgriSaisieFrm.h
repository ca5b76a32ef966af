#pragma once

#include <functional>
#include <vector>

#include "farm/farm_entry_editor.h"
#include "forms/TForme00Frm.h"
#include "shell/DashboardWindow.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
struct CL_Agriculteur;

// The farm data-entry window: the section menu, the grid Grille0 with the
// formula memo above it, and the buttons of the section shown, over the farm
// form's editor. The window lays the controls out from the editor's screen and
// forwards the commands; the editor checks, reads back and stores.
class TAgriSaisieFrm : public TForme00Frm, public tarvel::ui::FarmEntryEditor, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TAgriSaisieFrm(QWidget* parent = nullptr);
    TAgriSaisieFrm(tarvel::ui::FarmEntryServices services, QWidget* parent);
    ~TAgriSaisieFrm() override;

    // Controls
    // The sections on the first row, the commands (VAT cash, past, results,
    // comparison, treasury, workbook) on the second: both rows show whole.
    QMenuBar* MainMenu1 = nullptr;
    QMenuBar* MainMenu2 = nullptr;
    QMenu* MenuClasseur = nullptr;  // the workbook commands of the section shown
    QLabel* LabSais = nullptr;
    QLabel* LabEnCours = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton *BtDonnees = nullptr, *BtDico = nullptr, *BtMotCle = nullptr, *BtBnSup = nullptr, *BtBnVoir = nullptr;
    QPushButton *BtBnVideTout = nullptr, *BtReportDroit = nullptr, *BtRepToutDroit = nullptr, *BtReportBas = nullptr,
                *BtRecopBas = nullptr, *BtBnNotes = nullptr;

    // The menu items by their names (Assolement, PRODUITS, RESULTATS...).
    QAction* menuItem(const char* name) const;

    // What the window reaches beyond the farm form; an empty hook leaves its control
    // disabled. The companion windows are shown after the leave-section check
    // ("Treso Tva" without it); results and comparison after the farm is computed.
    struct Companions {
        std::function<void(CL_Agriculteur&)> definition, herd, sales, initialSituation, treasury;
        std::function<void(CL_Agriculteur&)> results, comparison;
        // The tree picker of the sections that have one, filled for the section and
        // shown or hidden ("Données"); false when the section has none here.
        std::function<bool(int section)> toggleDataPicker;
        // "Voir" on the current row; "Dico" and "Mot Cle" of the formula sections.
        std::function<void()> view, dictionary, keywords, notes;
        // "Dico" of the crop, perennial and pluriannual sections, once the rows are
        // checked and read back: the farm's area table.
        std::function<void(CL_Agriculteur&)> areaTable;
        // The palette of a loan, placement or fixed-asset section, shown beside the window;
        // when the cursor enters a cell, the palette that writes it comes back (OK hid it).
        std::function<void(int section)> showPalette;
        std::function<void(int section, int col)> paletteCell;
        // The window closes: the pickers, palettes and companion windows are hidden.
        std::function<void()> hideCompanions;
    } companions;

    // Opens the window on a farm: no section, the farm computed, the window shown.
    void openOn(CL_Agriculteur& farm);
    // The next activation computes the farm again and shows no section.
    void recomputeAtActivation() { recompute_ = true; }

    QWidget* window() override { return this; }
    // The dashboard's current-farm button: the current farm, computed once.
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    void FormActivate() override;
    // The captions of the language, the farm's name staying the window's title, and
    // the label of the section shown.
    void IniCaption() override;
    // The section shown, its screen's captions and its grid's titles.
    void titleGrids() override { retitle(); }
    // With a farm: the leave-section check, then "L_QuitAgri"; yes lets the farm go
    // and hides the companion windows.
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override { return LabelModifieVisible(); }
    void EntreeCell(int col, int row) override;
    // The memo shows the form's memo text again (after a picker wrote into it).
    void showMemo();
    // The design height of the memo, kept at the first activation: the formula
    // sections show the memo with this height.
    int HauteurMemo = 0;

    // A section item of the menu (its check first); false when the user stays.
    bool chooseSection(int section);
    // Enables the controls whose hooks are set.
    void refreshControls();

protected:
    void modifiedShownChanged(bool shown) override;

private:
    void buildMenu();
    void showScreen();
    void refreshDataButton();
    void setSectionLabel(const std::string& text);
    // The section label and the grid's title of the menu's entry chosen, in the language loaded.
    void labelSection(int entry);
    void companion(const std::function<void(CL_Agriculteur&)>& open, bool check);

    struct MenuEntry {
        QAction* action;
        const char* name;
    };
    std::vector<MenuEntry> items_;
    int sectionEntry_ = -1;  // the menu's entry of the section shown
    bool recompute_ = false;
    bool showingMemo_ = false;
};
