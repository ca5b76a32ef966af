#pragma once

#include "forms/TForme0Frm.h"

class QGroupBox;
class QRadioButton;

// Base of the population windows (the scenario editor, the simulation table):
// their set-up under the sets of farms' help topic, the spreadsheet button of
// the bottom panel and their two-choice switches.
class TPopulationWindowFrm : public TForme0Frm {
    Q_OBJECT
public:
    QPushButton* BtBnExcel = nullptr;

protected:
    TPopulationWindowFrm(QWidget* parent, const char* name, const char* title, const char* captions, int width,
                         int height);

    // The "Tableur" button, in the bottom panel at `at`.
    void addSpreadsheetButton(int at);
    // A switch of two choices side by side, named as given, the first or the second on.
    static QGroupBox* choicePair(QWidget* parent, const char* name, const char* title, const char* firstName,
                                 const char* firstText, QRadioButton*& first, const char* secondName,
                                 const char* secondText, QRadioButton*& second, bool firstChecked);
};
