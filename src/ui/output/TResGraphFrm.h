#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "drawing.h"
#include "output/chart.h"
#include "shell/captioned_window.h"
#include "shell/window_link.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
namespace tarvel::qt {
class DrawingWidget;
}

class TForme01Frm;

// The chart of ten-year series on a left and a right axis. The core computes the
// scales and the drawing; this window paints it, prints it and lays out the
// controls. Callers give it copies of the series (the window keeps no pointer into
// results) with their kinds and first year through showSeries; the indicator window,
// which keeps the kinds and buttons its chart has, sets the series and the first
// year, sets EchellesCalculees to false and draws.
class TResGraphFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TResGraphFrm(QWidget* parent = nullptr);

    // What is drawn
    std::vector<tarvel::output::ChartSeries> LBGauche, LBDroit;
    tarvel::output::ChartKind TypeGauche = tarvel::output::ChartKind::Curves;
    tarvel::output::ChartKind TypeDroite = tarvel::output::ChartKind::Curves;
    int An0 = 0;
    bool EchellesCalculees = false;
    // The threshold counts of the Monte Carlo tables: for "supA" or "infA" and a
    // threshold, the count of each year and the element's name; empty: no counts.
    std::function<std::vector<int>(const std::string& kind, float threshold, std::string& name)> CompterSupInf;
    // The output table that shows the chart's values.
    tarvel::ui::WindowLink<TForme01Frm> outputTable;

    // Controls
    QTabWidget* PCGaucheDroit = nullptr;
    QWidget *TabSheetG = nullptr, *TabSheetD = nullptr;
    QGroupBox *GBEchelleG = nullptr, *GBEchelleD = nullptr, *GBBornesG = nullptr, *GBBornesD = nullptr;
    QLabel *LabMAXG = nullptr, *LabMING = nullptr, *LabMAXD = nullptr, *LabMIND = nullptr;
    QLineEdit *EditMaxG = nullptr, *EditMinG = nullptr, *EditMaxD = nullptr, *EditMinD = nullptr;
    QScrollBar *ScrollBarMaxG = nullptr, *ScrollBarMinG = nullptr, *ScrollBarMaxD = nullptr, *ScrollBarMinD = nullptr;
    QLineEdit *EdSupG = nullptr, *EdInfG = nullptr, *EdSupD = nullptr, *EdInfD = nullptr;
    QCheckBox *ChBSupG = nullptr, *ChBInfG = nullptr, *ChBSupD = nullptr, *ChBInfD = nullptr;
    QToolButton *SpBtCourbeG = nullptr, *SpBtHistoG = nullptr, *SpBtCourbeD = nullptr, *SpBtHistoD = nullptr;
    QGroupBox* GBBas = nullptr;
    QPushButton *BtImp = nullptr, *BtTableau = nullptr, *BtBnSupA = nullptr, *BtBnInfA = nullptr,
                *BtBnClose = nullptr;
    QLineEdit* EdVal = nullptr;
    tarvel::qt::DrawingWidget* Dessin = nullptr;

    // New series shown in front and drawn on scales made for them. "Sup A" and
    // "Inf A" count Monte Carlo draws: enabled only for series of draws.
    void showSeries(std::vector<tarvel::output::ChartSeries> left, std::vector<tarvel::output::ChartSeries> right,
                    tarvel::output::ChartKind leftKind, tarvel::output::ChartKind rightKind, int firstYear,
                    bool draws);
    // The scales of both axes from the series, shown in the scale edits.
    void IniEchelles();
    // Draws again with the scales in force; new series (EchellesCalculees false)
    // get their scales first, whether the window is shown already or not.
    void Dessine();
    void FormActivate();

    // Event handlers
    void SpBtCourbeGClick();
    void SpBtHistoGClick();
    void SpBtCourbeDClick();
    void SpBtHistoDClick();
    // One step up (true) or down on a bound of an axis ('G' left, other right).
    void ScrollMax(char axis, bool up);
    void ScrollMin(char axis, bool up);
    void ChBBorneClick();
    void BtTableauClick();
    void BtBnSupAClick(bool above);
    // Sends the chart to the print service, landscape, no dialog.
    void BtImpClick();

    // The chart as drawn for a surface of that size (logical pixels).
    tarvel::platform::Drawing drawing(double width, double height) const;
    const tarvel::output::ChartInput& input() const { return input_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A scale bound in its box, its first digits in view.
    static void showScaleText(QLineEdit& box, const std::string& text);

private:
    void showScales();
    void readBounds();
    tarvel::output::ChartInput input_;
};
