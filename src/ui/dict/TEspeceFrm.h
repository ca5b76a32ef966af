#pragma once

#include <string>

#include "dict/TSysUniteFrm.h"

struct CL_Espece;
namespace tarvel::dict {
struct SpeciesRow;
}

// The perennial species: one row per species with its start and duration of
// depreciation and the years of age at which its phases begin (fourteen shown,
// forty kept); checks and stores them into V_Espece.
class TEspeceFrm : public TSysUniteFrm {
    Q_OBJECT
public:
    static constexpr int kFirstPhaseCol = 5;
    static constexpr int kShownPhases = 14;

    explicit TEspeceFrm(QWidget* parent = nullptr);

    QLabel* LabPhase = nullptr;
    QPushButton* BtBn123 = nullptr;
    QPushButton* BtBnMaz = nullptr;

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void TitrerGrilles() override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    void CellDebut() override;
    bool Stocker() override;

    void BtSupClick();
    void BtBn123Click();
    void BtBnMazClick();

    // A message text of section "EspeceFrm" (its key until the tables are read).
    static std::string texteEspece(const char* key);

private:
    tarvel::dict::SpeciesRow ligne(int row) const;
    void LireLigne(int row, CL_Espece& species) const;
    CL_Espece* especeDeLigne(int row) const;
};

extern TEspeceFrm* EspeceFrm;
