#pragma once

#include <QWidget>
#include <string>

#include "forms/captioned_window.h"

class QListWidget;

// The floating list of VAT rates: a double click hands the chosen rate to the
// grid named in VientDe; the last entry "[...]" opens the VAT rates.
class TLBTvaFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBTvaFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    std::string VientDe;

    void FormActivate();
    void ouvrirPour(const std::string& caller);
    void LBDblClick(int entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
};

extern TLBTvaFrm* LBTvaFrm;
