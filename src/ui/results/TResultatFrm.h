#pragma once

#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "forms/precision_switch.h"
#include "results/results_window_editor.h"
#include "shell/captioned_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
struct CL_Agriculteur;
struct CL_Ensemble;
struct CL_Elt;
struct CL_EtatSortie;

namespace tarvel::qt {
class ListBoxView;
}

// "Resultats": the results of a computed farm. A list of outputs and a device; each
// pair goes where the editor's dispatch says. Beside it: the chart of dictionary
// elements, the currency shown, the labour calculation and the whole farm to the
// spreadsheet file.
class TResultatFrm : public QWidget, public tarvel::ui::CaptionedWindow, public tarvel::ui::PrecisionRadios {
    Q_OBJECT
public:
    explicit TResultatFrm(QWidget* parent = nullptr);
    TResultatFrm(tarvel::ui::EditorServices services, QWidget* parent);
    ~TResultatFrm() override;

    // Help contexts of the window, of its chart and of its "?".
    static constexpr int kHelpContext = 1380;
    static constexpr int kChartHelpContext = 1390;
    static constexpr int kButtonHelpContext = 1280;
    static constexpr int kSpreadsheetHelpContext = 1470;
    static constexpr int kComparisonHelpContext = 1460;
    // The fixed nineteenth entry of the list of outputs.
    static constexpr const char* kItemUseEntry = " Emploi De...";

    // Controls
    QListWidget* LBSortie = nullptr;
    QPushButton* BtBnQuitter = nullptr;
    QGroupBox* GBGraph = nullptr;
    QLabel *LabGauche = nullptr, *LabDroit = nullptr;
    QGroupBox *RGAxe = nullptr, *RGNatureG = nullptr, *RGNatureD = nullptr;
    QRadioButton *RGAxeG = nullptr, *RGAxeD = nullptr;
    QRadioButton *RGNatureGCourbe = nullptr, *RGNatureGHisto = nullptr;
    QRadioButton *RGNatureDCourbe = nullptr, *RGNatureDHisto = nullptr;
    tarvel::qt::ListBoxView *LBGauche = nullptr, *LBDroit = nullptr;
    QPushButton *BtSup1G = nullptr, *BtSup1D = nullptr, *BtSupToutG = nullptr, *BtSupToutD = nullptr;
    QPushButton* BtAffiche = nullptr;
    QGroupBox* GBMonnaie = nullptr;
    QLineEdit* EdMonnaie = nullptr;
    QPushButton* BtBnChgtMonnaie = nullptr;
    QPushButton* BtBnComparaison = nullptr;
    QGroupBox* GBComparaison = nullptr;
    QRadioButton *RGUnOuEnsembleUn = nullptr, *RGUnOuEnsembleSerie = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton *BtBnStandard = nullptr, *BtBnTravail = nullptr, *BtBnTableur = nullptr, *BtBnDico = nullptr,
                *BtBnAgri = nullptr, *BtBnMCarlo = nullptr, *BtBnCourbe = nullptr, *BtBnAide = nullptr;
    QGroupBox* GBSortie = nullptr;
    QRadioButton *RBQR = nullptr, *RBExcel = nullptr, *RBEcran = nullptr, *RBLongueDuree = nullptr;

    // ----- what the outputs reach; an empty hook makes its output do nothing
    // The printed statement, the quantity printout (21, 122), the text report and the
    // output-state picker of the farm shown (farm(), decimals()).
    std::function<void(int n)> showStatement, showQuantities;
    std::function<void()> showTextReport, showOutputStatePicker;
    // The windows of the results folder and beyond, given the farm shown.
    std::function<void(CL_Agriculteur& farm, int decimals)> openMargins;
    std::function<void(CL_Agriculteur& farm)> openStocks, openItemUse, openCropAllocation, writeFarm;
    std::function<void()> openLabour, openConversion;
    // The long-duration table of an output (50, 121, 122) over the farm's series.
    std::function<void(CL_Agriculteur& farm, int output)> openLongDuration;
    // The dictionary picker: filled for the farm with the output states and shown
    // (true: for the chart lists), or hidden.
    std::function<void(CL_Agriculteur& farm, bool forChart)> showDictionary;
    std::function<void()> hideDictionary;
    std::function<void(const tarvel::ui::ResultsWindowEditor::Chart& chart, int leftKind, int rightKind)> drawChart;
    // ----- the comparisons' pickers
    // The farm check list: its model (null without the window), shown or hidden.
    std::function<tarvel::platform::CheckListModel*()> farmList;
    std::function<void()> showFarmList;
    // The element dictionary (for the comparison of one element) or the series tree
    // shown, the other hidden.
    std::function<void(bool element)> showComparisonPicker;
    // Both pickers and the farm check list hidden.
    std::function<void()> hideComparisonPickers;
    // The set-up fills the series tree, and the farm check list (all ticked) when asked.
    std::function<void(bool farms)> fillComparisonPickers;
    // The dictionary bound to the farm shown again after a comparison.
    std::function<void()> refreshDictionary;
    // The printed comparison of the series' rows, the years those of the farm given.
    std::function<void(const CL_EtatSortie& series, std::span<CL_Elt* const> rows, const CL_Agriculteur& farm,
                       int decimals)>
        printComparison;

    // Opens the window on a computed farm: caption, set-up, shown, "Standard".
    void openOn(CL_Agriculteur& farm);
    // The same on the results of a set (its total farm computed).
    void openOnSet(CL_Ensemble& set);
    // The farm window lets its farm go: shown here, the window closes and forgets it.
    void letGoOfFarm(CL_Agriculteur& farm);
    CL_Agriculteur* farm() const { return editor_.farm(); }
    int decimals() const { return editor_.NbDecimales; }
    tarvel::ui::ResultsWindowEditor& editor() { return editor_; }

    void FormActivate();
    void OuvreStandard();
    void CacheAnnexes();
    void IniCaption() override;
    // What the conversion window's OK (true) or cancel tells.
    void conversionChoice(bool convert);

    // Event handlers
    void LBSortieDblClick(int entry);
    void deviceClicked(tarvel::output::OutputDevice device);
    void RGPrecisionClick();
    void BtBnStandardClick();
    void BtBnCourbeClick();
    void BtSup1Click(int side);
    void BtSupToutClick(int side);
    void BtAfficheClick();
    void BtBnMonnaieClick();
    void BtBnTravailClick();
    void BtBnTableurClick();
    void BtBnDicoClick();
    void BtBnComparaisonClick();
    void RGUnOuEnsembleClick();
    void BtBnAgriClick();
    // The comparisons: one element over the ticked farms, charted; a series over them,
    // to the spreadsheet file or printed as the device says.
    void ComparaisonAgri(const CL_Elt& key);
    void ComparaisonSerie(CL_EtatSortie& series);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    // Caption, set-up, shown, "Standard" once the editor is opened.
    void showOpened();
    void showCurrency();
    void produce(const tarvel::output::OutputAction& action);
    void enableComparison();
    std::vector<CL_Agriculteur*> comparedFarms();
    void progress(int value, int maximum);

    tarvel::ui::ResultsWindowEditor editor_;
};
