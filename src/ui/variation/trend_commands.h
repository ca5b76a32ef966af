#pragma once

#include <functional>
#include <string>

#include "forms/precision_switch.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tarvel::ui {

// The controls the price and variable trend windows share over their editor: the
// set's name, the percent/value and precision switches, and the buttons of the
// picker, the deletions, the copies and the notes in two rows above the grid, so
// that the window fits a small screen.
class TrendCommands {
public:
    QLabel *LabNom = nullptr, *LabTitreLabel = nullptr;
    QPushButton *BtDonnees = nullptr, *BtSup = nullptr, *BtBnVideTout = nullptr, *BtBnPcent = nullptr,
                *BtReportDroit = nullptr, *BtReportBas = nullptr, *BtRecopBas = nullptr, *BtBnNotes = nullptr;
    QGroupBox* RGPcentVal = nullptr;
    QRadioButton *RGPcentVal0 = nullptr, *RGPcentVal1 = nullptr;
    PrecisionSwitch RGPrecision;

protected:
    // The labels of the set's name ("Nom", then the name in bold), made in parent.
    void makeNameLabels(QWidget* parent);
    // The panel of switches and buttons, made in parent; `valueChosen` hears the
    // percent/value switch (true for "valeur"), `twoChosen` the precision switch
    // (true for 2 decimals). `copiesEnd`, when given, closes the row of copies.
    QWidget* makeCommands(QWidget* parent, const char* dataCaption, std::function<void(bool)> valueChosen,
                          std::function<void(bool)> twoChosen, QWidget* copiesEnd = nullptr);
    // The name and switches show the editor's state.
    void showState(const std::string& name, bool valueMode, int decimals);
};

}  // namespace tarvel::ui
