#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "forms/TForme00Frm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
struct CL_Conversion;
struct CL_SystemeUnite;

// The conversion of results into another money unit: the conversion to apply, its
// two unit systems and its ten yearly rates typed in one direction or the other.
class TConversionFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TConversionFrm(QWidget* parent = nullptr);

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

    bool TauxModifies = false;
    bool Installe = false;

    // What the results window does with the choice: true to convert (OK), false not.
    std::function<void(bool convert)> ChoixConversion;
    // Shows the list of conversions.
    std::function<void()> MontrerListe;

    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel&) override {}
    void EntreeCell(int col, int row) override;
    void CellDebut() override {}
    bool Stocker() override;
    void FormActivate() override;

    int RGIndex() const;
    void setRGIndex(int index);  // as a click of the user
    void AffConversion();
    void AjouteConversion();
    void LireTaux();
    void RGClick();
    void CBFrancEuroClick(int index);
    void ConversionKeyPress(char& key);
    void BtReportDroitClick();
    void BtBnMonnaieClick();
    void BtBnOkClick();
    void BtBnAnnulClick();
    void BtBnSupClick();
    void BtBnVideToutClick();

private:
    void fillCombo();
    void showUnits();
    void showRates(bool fromBase);
};

// The list of conversions: a choice makes it current, "[...]" asks for a unit system
// from which a new conversion is made.
class TLBConversionFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBConversionFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    // Opens the unit-system picker for a new conversion.
    std::function<void()> ChoisirSysteme;
    // The conversion window adds the conversion chosen or made.
    std::function<void()> conversionChosen;

    void FormActivate();
    void LBClick(int entry);
    void NouvelleConversion(CL_SystemeUnite* system);
};
