#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "tree_model.h"

struct CL_Categorie;
struct CL_Item;
struct CL_SystemeUnite;
template <class T>
class CL_Vecteur;

namespace tarvel::platform {
class GridEntryForm;
class GridModel;
}  // namespace tarvel::platform

namespace tarvel::ui {

// The item picker of the activity editor without any window: the family of items
// a grid of the editor takes, its tree, and the choice of an item, written into the
// current row of the grid served (the row's line made when it has none, an item
// already on another line refused), after which the editor is marked modified and
// an empty row follows the filled ones.
class ItemPickerEditor {
public:
    explicit ItemPickerEditor(EditorServices services);

    // The family listed for the grid of a tab: its title, vectors and manager code
    // (-1 for a grid without items).
    struct Family {
        std::string title;
        const CL_Vecteur<CL_Categorie>* categories = nullptr;
        const CL_Vecteur<CL_Item>* items = nullptr;
        int nature = -1;
    };
    Family familyOf(int tag) const;
    // The column that receives the item on a grid of this tab.
    static int itemColumn(int tag) { return tag == 2 ? 4 : 2; }
    // Whether the picker serves the grid of this tab.
    static bool servesTab(int tag);

    // The activity editor: its current grid (Tag = the tab), remembered cells,
    // "Modifié !" and row adding. Set by the opener.
    platform::GridEntryForm* entryForm = nullptr;
    // The grid served, taken from the editor at each activation.
    platform::GridModel* Grille = nullptr;

    // A "[...]" chosen: the picker hides and the family's manager opens.
    std::function<void()> hidePicker;
    std::function<void(int nature)> openManager;
    // An item was written into a row: the editor notes what its lines name.
    std::function<void()> placed;

    // Fills the tree with the family of the editor's current grid; false (the tree
    // left as it is) for a grid without items. The family's title in `title`.
    bool fillFor(platform::TreeModel& tree, std::string& title) const;
    // The double click on the tree: the node chosen for the current cell of the grid
    // served. A node whose item was deleted since the tree was filled places nothing.
    void chosen(const platform::TreeNode* node);
    // Writes the item into the current row of the served grid.
    void PlacerItem(CL_Item* item, CL_Categorie* category, CL_SystemeUnite* system);

private:
    EditorServices services_;
};

}  // namespace tarvel::ui
