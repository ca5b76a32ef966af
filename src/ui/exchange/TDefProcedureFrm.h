#pragma once

#include <functional>
#include <string>

#include "exchange/procedure_definition_editor.h"
#include "exchange/procedure_sheet.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarvel::qt {
class GridView;
}

// "Définition de la Procédure": one procedure's name, program, exchange file and
// elements, the farms it runs on and its run, over the definition editor.
class TDefProcedureFrm : public TProcedureSheetFrm {
    Q_OBJECT
public:
    explicit TDefProcedureFrm(QWidget* parent = nullptr);
    ~TDefProcedureFrm() override;

    tarvel::ui::ProcedureDefinitionEditor& editor() { return editor_; }

    QLabel* LabProcedure = nullptr;
    QLineEdit* EdProcedure = nullptr;
    QGroupBox* RGModifiable = nullptr;
    QRadioButton* RGModifiableNon = nullptr;
    QRadioButton* RGModifiableOui = nullptr;
    QPushButton* BtBnDico = nullptr;
    QLabel* LabExecutable = nullptr;
    QLineEdit* EdExe = nullptr;
    QPushButton* BtExe = nullptr;
    QLabel* LabFichierTransfert = nullptr;
    QLineEdit* EdFichier = nullptr;
    QPushButton* BtFichier = nullptr;
    QGroupBox* GBElements = nullptr;
    tarvel::qt::GridView* Grille0View = nullptr;
    QPushButton* BtBnSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnStocker = nullptr;
    QGroupBox* RGTraitement = nullptr;
    QRadioButton* RGTraitement0 = nullptr;
    QRadioButton* RGTraitement1 = nullptr;
    QRadioButton* RGTraitement2 = nullptr;
    QPushButton* BtBnExecuter = nullptr;

    // The element trees shown ("Dico").
    std::function<void()> showElementTrees;

    // Shows a procedure as the manager asks, then the window.
    void ouvrir(CL_Procedure* procedure, bool modifiable);
    // The manager frees the new procedure shown.
    void dropNew();
    void FormActivate() override;
    bool FormCloseQuery() override;
    void IniCaption() override;
    void RGModifiableClick();
    void BtExeClick();
    void BtFichierClick();
    void BtBnSupClick();
    void BtBnVideToutClick();
    void BtBnStockerClick();
    void BtBnExecuterClick();
    void RGTraitementClick(int choice);
    // The selection windows' choice (ChoisirAgris, TrierAgris).
    void takeFarms(const std::vector<CL_Agriculteur*>& farms) { editor_.setFarms(farms); }
    // A row added from the element trees.
    void elementAdded();
    // The editor's state on the controls.
    void display();

private:
    void chooseFile(QLineEdit* edit, std::string& field, const std::string& filterKey, const char* filter,
                    const char* extension);
    tarvel::ui::ProcedureDefinitionEditor editor_;
};
