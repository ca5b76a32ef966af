#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "forms/TForme00Frm.h"
#include "output/conversion_editor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
struct CL_Conversion;
struct CL_SystemeUnite;

// The conversion of results into another money unit: the choice box, the two
// unit systems and the direction switch over the conversion editor, which holds
// the rates and makes every change; the window shows its state.
class TConversionFrm : public TForme00Frm, public tarvel::ui::ConversionEditor {
    Q_OBJECT
public:
    explicit TConversionFrm(QWidget* parent = nullptr);
    TConversionFrm(tarvel::ui::EditorServices services, QWidget* parent);

    QLabel* LabTitre = nullptr;
    QLabel* LabChoix = nullptr;
    QComboBox* CBFrancEuro = nullptr;
    QLabel* LabDonnee = nullptr;
    QLineEdit* EdMonnaieBase = nullptr;
    QLabel* LabSortie = nullptr;
    QLineEdit* EdMonnaieSortie = nullptr;
    QGroupBox* RG = nullptr;
    QRadioButton* RG0 = nullptr;
    QRadioButton* RG1 = nullptr;
    QPushButton* BtBnMonnaie = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BtBnAbandon = nullptr;
    QPushButton* BtReportDroit = nullptr;
    QPushButton* BtBnSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnAide = nullptr;

    // Shows the list of conversions.
    std::function<void()> showList;

    // The editor's steps, not the grid window's.
    void Personnaliser() override;
    void DefinirLesGrilles() override { ConversionEditor::DefinirLesGrilles(); }
    void IniGrille(tarvel::platform::GridModel& grid) override { ConversionEditor::IniGrille(grid); }
    void VersGrille(tarvel::platform::GridModel& grid) override { ConversionEditor::VersGrille(grid); }
    void EntreeCell(int col, int row) override { ConversionEditor::EntreeCell(col, row); }
    void CellDebut() override { ConversionEditor::CellDebut(); }
    bool Stocker() override { return ConversionEditor::Stocker(); }
    void FormActivate() override;

    int RGIndex() const { return direction(); }
    void setRGIndex(int index);  // as a click of the user
    void AjouteConversion();
    void RGClick();
    void CBFrancEuroClick(int index);
    void BtReportDroitClick() { ConversionEditor::BtReportDroitClick(); }
    void BtBnMonnaieClick();
    void BtBnOkClick();
    void BtBnAnnulClick();
    void BtBnSupClick();
    void BtBnVideToutClick();

private:
    // The editor's choices, units and direction into the widgets.
    void showState();
};

// The list of conversions: a choice makes it current, "[...]" asks for a unit system
// from which a new conversion is made.
class TLBConversionFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBConversionFrm(QWidget* parent = nullptr);
    TLBConversionFrm(tarvel::ui::EditorServices services, QWidget* parent);

    QListWidget* LB = nullptr;
    tarvel::ui::ConversionListEditor& editor() { return editor_; }
    // Opens the unit-system picker for a new conversion.
    std::function<void()> chooseSystem;
    // The conversion window adds the conversion chosen or made.
    std::function<void()> conversionChosen;

    void FormActivate();
    void LBClick(int entry);
    void NouvelleConversion(CL_SystemeUnite* system);

private:
    tarvel::ui::ConversionListEditor editor_;
};
