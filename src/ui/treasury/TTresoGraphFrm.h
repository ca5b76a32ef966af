#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/TResGraphFrm.h"
#include "treasury/treasury_chart.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct CL_TresoMens;

// The chart of the lines marked in the monthly treasury table, month by month, as
// curves or bars over the ten years or over twelve months from a chosen month. The
// core chart (attach) computes the scale and the drawing; this window lays out the
// boxes, paints, prints and opens the 12-month table in the output table
// (outputTable, inherited). The bound boxes of the results chart are hidden: the
// treasury has no use for them.
//
// Hooks:
// - farmCaption: the window's caption at each new set-up (the current farm's name
//   with its classification values); empty keeps the translated caption.
class TTresoGraphFrm : public TResGraphFrm {
    Q_OBJECT
public:
    explicit TTresoGraphFrm(QWidget* parent = nullptr);
    ~TTresoGraphFrm() override;

    // The core chart, kept by pointer; the session owns it.
    void attach(tarvel::treasury::TreasuryChart& chart);
    tarvel::treasury::TreasuryChart* chart() const { return chart_; }

    // From the table's "Graphique": rows are the table's rowLines (the marks are on
    // the lines), leftmostMonth the first month column it shows (0..119). The boxes
    // take that year and month, the next activation makes the lists again, and the
    // window is shown.
    void openOn(const std::vector<CL_TresoMens*>& rows, int leftmostMonth, int An0, int valQuant,
                std::string currencyUnit);

    std::function<std::string()> farmCaption;

    // Controls beyond the results chart's
    QGroupBox* GBAff = nullptr;
    QGroupBox* RGNbAnnee = nullptr;
    QRadioButton *RBUneAnnee = nullptr, *RBToutes = nullptr;
    QLabel *LabAn = nullptr, *LabMois = nullptr;
    QComboBox *CBAn = nullptr, *CBMois = nullptr;
    QPushButton* BtBnOK = nullptr;

    // Event handlers
    void FormActivate();
    void FormClose();
    void SpBtCourbeGClick();
    void SpBtHistoGClick();
    void SpBtCourbeDClick();
    void SpBtHistoDClick();
    void RGNbAnneeClick();
    void CBAnClick();
    void CBMoisClick();
    void BtBnOKClick();
    // A line up (true) or down on the left scale's scroll bars.
    void ScrollBarMaxGScroll(bool lineUp);
    void ScrollBarMinGScroll(bool lineUp);
    // Print preview, landscape.
    void BtImpClick();
    // The same pages as a PDF file; false with the reason when not written.
    bool printToPdf(const std::string& path, std::string& error);
    void BtTableauClick();
    // "+12" and "- 12" of the output table while it shows this chart's table.
    void AnneeSuivante();
    void AnneePrecedente();

    // The chart for a surface of that size (logical pixels), and drawn again on the window.
    tarvel::platform::Drawing drawing(double width, double height) const;
    void Dessiner();

    void TexteCaption(CL_Trad& trad) override;
    void TexteChaine(CL_Trad& trad) override;
    void IniCaption() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    tarvel::platform::PrintDocument printDocument() const;
    void showScales();
    // A chart mode button: the mode of the left or right axis, then the chart drawn again.
    void setMode(bool left, tarvel::output::ChartKind kind);
    // A scroll bar of the left scale: the chart's step, the scales shown, the chart drawn again.
    void scrollScale(void (tarvel::treasury::TreasuryChart::*scroll)(bool lineUp), bool lineUp);
    void fillMonthBox();
    void Tableau(int year);
    void releaseOutputTable();

    tarvel::treasury::TreasuryChart* chart_ = nullptr;
    tarvel::treasury::TreasuryChartTexts texts_;
    std::vector<CL_TresoMens*> rows_;
    bool setUp_ = false;  // the lists were made for the rows given last
    bool activated_ = false;
};
