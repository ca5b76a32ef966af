#pragma once

#include <functional>

#include "forms/precision_switch.h"
#include "treasury/key_grid_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvel::treasury {
class ItemKeyWindow;
}

// "Repartition": a distribution key applied to one line's amount of one year, month
// by month in percent and in value, and "OK" giving that key to the year (or to every
// following year) of the keys window's current row, over ItemKeyWindow.
class TFenRepartFrm : public KeyGridWindow, public tarvel::ui::PrecisionRadios {
    Q_OBJECT
public:
    explicit TFenRepartFrm(QWidget* parent = nullptr);

    // The key was given to the keys window's current row: that window shows its grid again.
    std::function<void()> assigned;

    QLabel *LabCode = nullptr, *LabProduit = nullptr, *LabAn = nullptr, *LabValeur = nullptr,
           *LabPcent = nullptr, *LabTotValeur = nullptr;
    QLineEdit *EdCode = nullptr, *EdProduit = nullptr, *EdAn = nullptr, *EdValeur = nullptr, *EdTotPcent = nullptr,
              *EdTotValeur = nullptr;
    QPushButton* BtBnOk = nullptr;

    // The key window shown; kept until another is attached.
    void attach(tarvel::treasury::ItemKeyWindow& window);
    tarvel::treasury::ItemKeyWindow* itemKey() const { return window_; }

    // The key of the keys window's current cell, when there is one; the boxes and grid.
    void Affiche();
    void RGPrecisionClick(int item);
    // "OK": the key given (Affecter), then the window closes.
    void BtBnOkClick();
    bool Affecter();

    void FormActivate() override;

protected:
    // display(): the key at the keys window's current cell.
    void showKey() override { Affiche(); }

private:
    void refresh() override;

    tarvel::treasury::ItemKeyWindow* window_ = nullptr;
};
