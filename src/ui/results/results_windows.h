#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "forms/TForme0Frm.h"
#include "shell/captioned_window.h"
#include "grid_model.h"
#include "list_model.h"
#include "results/farm_margins_editor.h"
#include "results/item_use_editor.h"
#include "results/TLBCompAgriFrm.h"
#include "shell/help_book.h"
#include "shell/window_link.h"
#include "tree_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct CL_Agriculteur;

namespace tarvel::qt {
class GridView;
class ListBoxView;
class TreeView;
}  // namespace tarvel::qt

// The margins of chosen activities of a farm ("Marge Atelier"): the detail item by item or
// the synthesis, with printout and spreadsheet output. It owns the quantities it shows
// until it is given others or closed.
class TAgriAtelierMargeFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TAgriAtelierMargeFrm(QWidget* parent = nullptr);
    ~TAgriAtelierMargeFrm() override;

    QLabel* LabNomAtelier = nullptr;
    QPushButton* BtBnImp = nullptr;
    QPushButton* BtBnExcel = nullptr;
    QPushButton* BtSyntDetail = nullptr;
    tarvel::platform::GridModel Grille;

    // Takes the quantities of the farm's chosen activities and shows them.
    void showMargins(CL_Agriculteur* farm, std::unique_ptr<tarvel::calc::FarmMarginQuantities> quantities,
                     int decimals);

    void FormActivate() override;
    void BtSyntDetailClick();
    void BtBnImpClick();
    void BtBnExcelClick();

    const tarvel::ui::FarmMarginsView& view() const { return view_; }
    // The label keeps naming the chosen activities when the language changes.
    void IniCaption() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    tarvel::ui::FarmMarginsView view_;
    tarvel::qt::GridView* GrilleView = nullptr;
};

// The check list of a farm's activities ("Marge Ateliers"): "Tous", "Aucun", and OK, which
// hands the quantities of the ticked activities of that farm to the margins window.
class TLBMargeFrm : public TLBCompAgriFrm {
    Q_OBJECT
public:
    explicit TLBMargeFrm(QWidget* parent = nullptr);
    ~TLBMargeFrm() override;

    static constexpr int kHelpContext = tarvel::shell::kMarginsHelpContext;

    QPushButton* BtBnOk = nullptr;

    tarvel::ui::WindowLink<TAgriAtelierMargeFrm> marginsWindow;

    // Fills the list from the farm, every entry unticked, and shows it; decimals of the
    // margins' detail (the precision of the caller).
    void openFor(CL_Agriculteur* farm, int decimals);
    void BtBnOkClick();

    tarvel::ui::FarmActivityChoice& choice() { return choice_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    tarvel::ui::FarmActivityChoice choice_;
    int decimals_ = 0;
};

// Which crop lines and plantings of a farm use a charge in a year, and how much.
class TQuiUtiliseFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TQuiUtiliseFrm(QWidget* parent = nullptr);
    ~TQuiUtiliseFrm() override;

    tarvel::platform::TreeModel TVItems;
    tarvel::platform::ListModel LbAnItems;
    tarvel::platform::GridModel SGGrid;
    tarvel::qt::TreeView* TV = nullptr;
    tarvel::qt::ListBoxView* LbAn = nullptr;
    tarvel::qt::GridView* SG = nullptr;
    QLineEdit* EdItem = nullptr;
    QLineEdit* EdUnite = nullptr;
    QLineEdit* EdAn = nullptr;
    QPushButton* BtBnOk = nullptr;
    QPushButton* BtBnVersExcel = nullptr;

    // Shows the window on the farm and computes the chosen item's uses.
    void openFor(CL_Agriculteur* farm);
    void FormActivate() override;
    void TVClick();
    void LbAnClick();
    void BtBnOkClick() { Calculer(); }
    void BtBnVersExcelClick();
    void Calculer();
    void IniCaption() override;

    tarvel::ui::ItemUseEditor& editor() { return editor_; }

private:
    std::vector<std::string> columnTitles() const;
    void RemplirAnnees();
    void showItem();
    tarvel::ui::ItemUseEditor editor_;
};

namespace tarvel::ui {

class WindowRegistry;

void registerResultsWindows(WindowRegistry& windows);

// The results window on a farm computed by the data-entry window.
void openResults(const WindowRegistry& windows, CL_Agriculteur& farm);
// The same, opened on its comparison of one element, the farm check list filled anew
// and nothing ticked.
void openComparison(const WindowRegistry& windows, CL_Agriculteur& farm);
// "Tableur" on a converted copy: asks for the file and writes the copy's table as it
// stands, then binds the dictionary back to the farm of before the conversion.
void writeShownFarmTable(CL_Agriculteur& shown, CL_Agriculteur* original);

// What the results window calls for a farm: the check list of its activities (decimals:
// the precision of the margins' detail), and the item-use table. Nothing without the window.
void openFarmMargins(const WindowRegistry& windows, CL_Agriculteur& farm, int decimals);
void openItemUse(const WindowRegistry& windows, CL_Agriculteur& farm);
// The crop allocation table of the farm as it stands (the results window's entry).
void openCropAllocation(const WindowRegistry& windows, CL_Agriculteur& farm);
// "Dico" on the area sections of the data entry: the plantings' yearly areas worked out
// again from their years, then the farm's crop allocation table.
void openAreaTable(const WindowRegistry& windows, CL_Agriculteur& farm);
// The stock table of the farm computed anew.
void openStockTable(const WindowRegistry& windows, CL_Agriculteur& farm);
// Asks for the spreadsheet file, computes the farm and writes its table for spreadsheets
// there (the header, then a row per dictionary element); a failed write is told.
void sendFarmTable(CL_Agriculteur& farm);

}  // namespace tarvel::ui
