#pragma once

#include "forms/TForme0Frm.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// Base of the procedure windows laid out as one sheet (the definition of a
// procedure, the rules and actions): a column above the bottom panel whose top
// row starts with the red "Modifié !" label, hidden until something changes.
class TProcedureSheetFrm : public TForme0Frm {
    Q_OBJECT
public:
    QLabel* LabelModifie = nullptr;

protected:
    TProcedureSheetFrm(QWidget* parent, const char* name, const char* captions, const char* title, int width,
                       int height);

    // The label naming what the sheet shows, next in the top row.
    QLabel* addSheetLabel(const char* name, const char* text);

    QWidget* sheet = nullptr;             // the column's widget, parent of what it holds
    QVBoxLayout* sheetLayout = nullptr;   // the column
    QHBoxLayout* topRow = nullptr;        // its first row, after the label
};
