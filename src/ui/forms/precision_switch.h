#pragma once

#include <functional>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace tarvel::ui {

// The "Precision" switch of the tables of numbers: "0  " or "2" decimals.
struct PrecisionSwitch {
    QGroupBox* box = nullptr;
    QRadioButton* zero = nullptr;
    QRadioButton* two = nullptr;

    int decimals() const;
};

// The switch in the members its windows name it by.
struct PrecisionRadios {
    QGroupBox* RGPrecision = nullptr;
    QRadioButton* RGPrecision0 = nullptr;
    QRadioButton* RGPrecision2 = nullptr;

    // Made as makePrecisionSwitch makes it, and kept.
    void makePrecision(QWidget* parent, bool twoChosen, std::function<void()> onClick);
    // 2 when "2" is chosen, else 0.
    int precisionDecimals() const { return PrecisionSwitch{RGPrecision, RGPrecision0, RGPrecision2}.decimals(); }
};

// Made in parent (not laid out), with `twoChosen` deciding the item chosen at start;
// onClick runs when the user chooses an item.
PrecisionSwitch makePrecisionSwitch(QWidget* parent, bool twoChosen, std::function<void()> onClick);

}  // namespace tarvel::ui
