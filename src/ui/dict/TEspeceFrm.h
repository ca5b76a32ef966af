#pragma once

#include <functional>
#include <string>

#include "dict/TSysUniteFrm.h"
#include "dict/species_editor.h"
#include "shell/window_link.h"

class TGereEspeceFrm;

// The perennial species' window: the unit systems' layout with the phase
// buttons, over the species editor, to which it forwards.
class TEspeceFrm : public TSysUniteFrm, public tarvel::ui::SpeciesEditor {
    Q_OBJECT
public:
    explicit TEspeceFrm(QWidget* parent = nullptr);

    QLabel* LabPhase = nullptr;
    QPushButton* BtBn123 = nullptr;
    QPushButton* BtBnMaz = nullptr;
    // The species tree, and how it is refreshed when species are stored: both
    // given by the wiring of the tree's folder.
    tarvel::ui::WindowLink<TGereEspeceFrm> speciesManager;
    std::function<void(TGereEspeceFrm&)> refreshManager;

    // The species editor's steps, not the unit systems' ones.
    void Personnaliser() override;
    void DefinirLesGrilles() override { SpeciesEditor::DefinirLesGrilles(); }
    void OrdreDepuisGrille() override { SpeciesEditor::OrdreDepuisGrille(); }
    void IniGrille(tarvel::platform::GridModel& grid) override { SpeciesEditor::IniGrille(grid); }
    void titleGrids() override { SpeciesEditor::titleGrid(); }
    void VersGrille(tarvel::platform::GridModel& grid) override { SpeciesEditor::VersGrille(grid); }
    void DeGrille(tarvel::platform::GridModel& grid) override { SpeciesEditor::DeGrille(grid); }
    bool ControleCell(int col, int row) override { return SpeciesEditor::ControleCell(col, row); }
    void CellDebut() override { SpeciesEditor::CellDebut(); }
    bool Stocker() override { return SpeciesEditor::Stocker(); }
    void BtSupClick() { SpeciesEditor::BtSupClick(); }

protected:
    // The species manager shows the species stored.
    void stored() override;
    bool checkRows() override { return SpeciesEditor::checkRows(); }
    void beforeStore() override { SpeciesEditor::beforeStore(); }
};
