#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "shell/captioned_window.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The dialog "Envoi sur Tableur CSV": chooses the spreadsheet file and how it
// is opened, and opens it into the spreadsheet writer Excel. Annule is 1 when
// nothing was opened, 0 when the caller may write, then close with Fermer.
class TQuelExcelCSVFrm : public QDialog, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    enum Mode { ALaSuite = 0, MettreAZero = 1, AutreFichier = 2 };

    explicit TQuelExcelCSVFrm(QWidget* parent = nullptr);
    static TQuelExcelCSVFrm& instance();

    QLineEdit* EdNomExcel = nullptr;
    QPushButton* BtBnParcourir = nullptr;
    QPushButton* BtBnOK = nullptr;
    QPushButton* BtBnAnnuler = nullptr;
    QPushButton* BtBnAide = nullptr;
    QGroupBox* RG = nullptr;
    QRadioButton* Modes[3] = {};
    char Annule = 1;

    int mode() const;
    void setMode(int m);

    // Shows the dialog modally; true when a file is open for writing.
    bool Executer();

    void FormActivate();
    void BtBnParcourirClick();
    void BtBnOKClick();
    void BtBnAnnulerClick();

    // The kept file name (the data file's name with the extension CSV, or the
    // last file picked), as the file system spells it.
    static std::string fileName();
    static void setFileName(const std::string& path);

    // Picks a file (true) or is cancelled; the Qt file dialog unless replaced.
    std::function<bool(std::string& path)> ChoisirFichier;
    // Replaces the modal showing (tests): the dialog is activated, then this runs.
    static std::function<void(TQuelExcelCSVFrm&)> ScriptedRun;

private:
    QButtonGroup* group_ = nullptr;
};
