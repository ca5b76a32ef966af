#pragma once

#include <QWidget>
#include <string>

#include "drawing.h"
#include "shell/captioned_window.h"
#include "shell/window_link.h"

class QPushButton;
class TTravCalFrm;

// The graph of the workers needed over the sub-periods of a work calendar, for
// the year computed in the labour window: stacked bars per farm line, the worker
// scale, the typed number of workers, a title band and the legend. It keeps no
// data: every paint and resize draws the labour window's current computation
// again, and printing draws the same on a landscape page.
class TTravGraphFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TTravGraphFrm(QWidget* parent = nullptr);
    ~TTravGraphFrm() override;

    static constexpr int kPanelHeight = 25;

    QWidget* Dessin = nullptr;  // the drawing surface, above the panel
    QWidget* PanelBas = nullptr;
    QPushButton *BtBnQuitter = nullptr, *BtBnImp = nullptr, *BtBnValeur = nullptr;
    // The labour window whose computation is drawn (the linked one when none).
    TTravCalFrm* TravCal = nullptr;
    tarvel::ui::WindowLink<TTravCalFrm> labourWindow;

    // The graph for a surface of W x H device units (H: the surface's height, the
    // panel's height is left under the chart), fonts at unitsPerInch.
    tarvel::platform::Drawing drawing(int width, int height, double unitsPerInch = 96) const;
    // Draws again on the window.
    void Dessiner();
    // Sends the graph to the print service on a landscape page.
    void BtImpClick();
    // The labour window's "Valeurs".
    void BtBnValeurClick();

private:
    TTravCalFrm* source() const;
};
