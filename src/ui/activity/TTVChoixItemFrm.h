#pragma once

#include "activity/item_picker_editor.h"
#include "forms/TTVChoixFrm.h"

struct CL_Item;
struct CL_Categorie;
struct CL_SystemeUnite;

namespace tarvel::platform {
class GridEntryForm;
class GridModel;
}  // namespace tarvel::platform

// The item picker of the activity editor: the products, charges or
// externalities of the dictionary by category; a double click writes the item
// into the current row of the editor's grid, a "[...]" entry opens the manager
// of the family instead. The window places itself and forwards to its editor.
class TTVChoixItemFrm : public TTVChoixFrm {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::ItemPickerEditor picker_;

public:
    explicit TTVChoixItemFrm(QWidget* parent = nullptr);

    tarvel::ui::ItemPickerEditor& picker() { return picker_; }

    // Set by the opener.
    // The activity editor: its current grid (Tag = the tab), remembered cells,
    // "Modifié !" and row adding.
    tarvel::platform::GridEntryForm*& entryForm;
    // A button of the editor the picker serves, kept beside its window; null: left where it is.
    QWidget* Bouton = nullptr;
    // OuvrirGestion (the base's) opens a family's manager: 0 products, 1 charges, 3 externalities.

    // The grid served, taken from the editor at each activation.
    tarvel::platform::GridModel*& Grille;

    void FormActivate() override;
    void TVDblClick() override { picker_.chosen(TV.Selected()); }
    // Writes the item into the current row of the served grid.
    void PlacerItem(CL_Item* item, CL_Categorie* category, CL_SystemeUnite* system) {
        picker_.PlacerItem(item, category, system);
    }

    // The editor's picker button on the item grids: hides a shown picker; else
    // fills the tree for the editor's current grid and shows it (nothing on
    // grids without items).
    void toggle();
    void Cacher();

    // The column that receives the item on a grid of this tab.
    static int itemColumn(int tag) { return tarvel::ui::ItemPickerEditor::itemColumn(tag); }
    // Whether the picker serves the grid of this tab.
    static bool servesTab(int tag) { return tarvel::ui::ItemPickerEditor::servesTab(tag); }

protected:
    void changeEvent(QEvent* event) override;
};
