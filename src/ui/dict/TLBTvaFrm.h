#pragma once

#include <QWidget>
#include <string>

#include "shell/captioned_window.h"
#include "shell/window_link.h"

class QListWidget;
class TDefBestiauxFrm;
class TDefChStructFrm;
class TDefProduitFrm;

// The floating list of VAT rates: a double click hands the chosen rate to the
// grid named in VientDe; the last entry "[...]" opens the VAT rates.
class TLBTvaFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBTvaFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    std::string VientDe;
    // The grids that VientDe names.
    tarvel::ui::WindowLink<TDefProduitFrm> productGrid;
    tarvel::ui::WindowLink<TDefChStructFrm> structureGrid;
    tarvel::ui::WindowLink<TDefBestiauxFrm> herdGrid;

    void FormActivate();
    void openFor(const std::string& caller);
    void LBDblClick(int entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
};
