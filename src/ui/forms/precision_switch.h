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

// Made in parent (not laid out), with `twoChosen` deciding the item chosen at start;
// onClick runs when the user chooses an item.
PrecisionSwitch makePrecisionSwitch(QWidget* parent, bool twoChosen, std::function<void()> onClick);

}  // namespace tarvel::ui
