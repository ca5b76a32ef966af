#pragma once

#include "forms/named_grid_frame.h"
#include "states/output_state_editor.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

// The lines of one output state or comparison series: lays out the grid, the
// "Modifiable" switch, the service list and the buttons over the editor, and forwards.
class TDefEtatSortieFrm : public TNamedGridFrm, public tarvel::ui::OutputStateEditor {
    Q_OBJECT
public:
    explicit TDefEtatSortieFrm(QWidget* parent = nullptr);

    QLabel* LabCatVar = nullptr;
    QGroupBox* RGModifiable = nullptr;
    QRadioButton* RGModifiableNon = nullptr;
    QRadioButton* RGModifiableOui = nullptr;
    QListWidget* LBService = nullptr;
    QPushButton* BtBnDico = nullptr;
    QPushButton* BtBnResultat = nullptr;
    QPushButton* BtBnAide = nullptr;
    QPushButton* BtBnNote = nullptr;
    QPushButton* BtSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;

    // Opens the state as the managers do: caption (the category's name), help
    // context and mode, then shows the window.
    void ouvrir(CL_EtatSortie* state, CL_Categorie* category, int nature, bool modifiable);
    // Buttons whose hooks are empty stay disabled.
    void refreshHooks();

    void Personnaliser() override;
    void FormActivate() override { OutputStateEditor::FormActivate(); }
    bool FormCloseQuery() override { return OutputStateEditor::FormCloseQuery(); }
    void TexteChaine(CL_Trad& trad) override;
    void titleGrids() override { titleGrid(); }

private:
    void showModifiable(bool modifiable);
};
