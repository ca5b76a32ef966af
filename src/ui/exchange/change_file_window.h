#pragma once

#include <QWidget>
#include <string>

#include "shell/captioned_window.h"

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Base of the windows that apply a change file (the batch run, "Import Delta"):
// the change file's box, the CSV and decimal separators, OK and "Abandon".
class TChangeFileFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    QGroupBox *GBFicCSV = nullptr, *RGSeparateurCsv = nullptr, *RGSeparateurDecimal = nullptr;
    QLineEdit* EdFicCsv = nullptr;
    QRadioButton *RBCsvPointVirgule = nullptr, *RBCsvVirgule = nullptr, *RBDecimalPoint = nullptr,
                 *RBDecimalVirgule = nullptr;
    QPushButton *BtBnOK = nullptr, *BtBnPasOk = nullptr;

protected:
    TChangeFileFrm(QWidget* parent, const char* name, const char* captions, const QString& title);

    // A box holding a path chosen through its dialog, the edit read-only, at least `width` wide.
    QGroupBox* fileBox(const char* name, const QString& title, QLineEdit*& edit, const char* editName, int width);
    // The change file's box (GBFicCSV, EdFicCsv).
    void makeChangeFileBox(int width);
    // The separator switches, ";" and "." checked, in a row of their own.
    QHBoxLayout* separatorRow();
    // OK (the default button) and "Abandon", at the right of a row of their own.
    QHBoxLayout* okCancelRow();
    // 0 for ";" and ".", 1 for ",".
    int csvChoice() const;
    int decimalChoice() const;
    // A caption of the window's table, or its French while the tables have none.
    std::string captionOr(const char* key, const char* french) const;
    // The change file's dialog from the path in `path`; true and the path chosen when accepted.
    bool chooseChangeFile(std::string& path) const;
};
