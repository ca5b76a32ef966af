#pragma once

#include <map>
#include <string>

#include "forms/TForme00Frm.h"
#include "shell/DashboardWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
struct CL_Tva;

// The VAT rates: one row per rate with its name and percentage; the default
// rate and the fixed-asset rate are chosen in two combo boxes.
class TTvaFrm : public TForme00Frm, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TTvaFrm(QWidget* parent = nullptr);

    QPushButton* BtSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNotes = nullptr;
    QGroupBox* GBDefaut = nullptr;
    QLabel* LabTva = nullptr;
    QLabel* LabImmo = nullptr;
    QComboBox* CBDefaut = nullptr;
    QComboBox* CBImmo = nullptr;

    // The notes of the VAT dictionary: they last as long as the program runs.
    std::string Notes;

    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    bool Stocker() override;
    void OrdreDepuisGrille();
    void RemplirCombos();

    void BtSupClick();
    void BtBnVideToutClick();
    void CBDefautClick(int index);
    void CBImmoClick(int index);

    void TexteChaine(CL_Trad& trad) override;
    void TitrerGrilles() override;

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    // A text of the window (its key until the tables are read).
    std::string texte(const std::string& key) const;

private:
    CL_Tva* tvaDuCombo(QComboBox* cb, int index) const;
    std::map<std::string, std::string> texts_;
    bool filling_ = false;
};

extern TTvaFrm* TvaFrm;
