#pragma once

#include <map>
#include <string>

#include "forms/TForme00Frm.h"
#include "shell/DashboardWindow.h"

class QGroupBox;
class QLabel;
struct CL_SystemeUnite;

// The unit systems: one row per system with its three unit names, the two
// ratios and the currency mark; checks and stores them into V_SystemeUnite.
class TSysUniteFrm : public TForme00Frm, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TSysUniteFrm(QWidget* parent = nullptr);

    QLabel* LabForme = nullptr;
    QPushButton* BtReportDroit = nullptr;
    QPushButton* BtSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNotes = nullptr;
    QGroupBox* GBMonnaie = nullptr;
    QLabel* LabMonnaie = nullptr;

    // The notes of the unit-system dictionary (kept in the data file).
    std::string& Notes();

    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    bool Stocker() override;
    void OrdreDepuisGrille();

    void BtSupClick();
    void BtBnVideToutClick();
    void BtReportDroitClick();

    void TexteChaine(CL_Trad& trad) override;
    void TitrerGrilles() override;

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    // A message text of section "SysUniteFrm" (its key until the tables are read).
    std::string texte(const std::string& key) const;
    // The farm unit the currency label shows (Windows-1252).
    std::string monnaieAffichee() const { return monnaie_; }

private:
    CL_SystemeUnite* systemeDeLigne(int row) const;
    void montrerMonnaie(const CL_SystemeUnite* s);
    void marquerMonnaie(int row);
    std::map<std::string, std::string> texts_;
    std::string monnaie_;
};

extern TSysUniteFrm* SysUniteFrm;
