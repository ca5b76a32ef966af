#pragma once

#include <functional>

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
// of the family instead.
class TTVChoixItemFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVChoixItemFrm(QWidget* parent = nullptr);

    // Set by the opener.
    // The activity editor: its current grid (Tag = the tab), remembered cells,
    // "Modifié !" and row adding.
    tarvel::platform::GridEntryForm* Editeur = nullptr;
    // The editor's button under which the picker is placed; null: left where it is.
    QWidget* Bouton = nullptr;
    // OuvrirGestion (the base's) opens a family's manager: 0 products, 1 charges, 3 externalities.

    // The grid served, taken from the editor at each activation.
    tarvel::platform::GridModel* Grille = nullptr;

    void FormActivate() override;
    void TVDblClick() override;
    // Writes the item into the current row of the served grid.
    void PlacerItem(CL_Item* item, CL_Categorie* category, CL_SystemeUnite* system);

    // The editor's picker button on the item grids: hides a shown picker; else
    // fills the tree for the editor's current grid and shows it (nothing on
    // grids without items).
    void Basculer();
    void Cacher();

    // The column that receives the item on a grid of this tab.
    static int colonneItem(int tag) { return tag == 2 ? 4 : 2; }
    // Whether the picker serves the grid of this tab.
    static bool grilleServie(int tag);
};
