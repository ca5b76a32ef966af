#include "activity/item_picker_editor.h"

#include "data_window_services.h"
#include "forms/grid_row_editors.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::ui {

using platform::DataWindowServices;
using platform::GridEntryForm;
using platform::GridModel;
using platform::TreeNode;

ItemPickerEditor::ItemPickerEditor(EditorServices services) : services_(std::move(services)) {}

ItemPickerEditor::Family ItemPickerEditor::familyOf(int tag) const {
    DataSet& d = services_.data;
    switch (tag) {
        case 0:
        case 9: return {services_.textOr("CL_Trad", "L_Produit", "Produits"), &d.V_CatProduit, &d.V_Produit, 0};
        case 1:
        case 2:
        case 10: return {services_.textOr("CL_Trad", "L_Charge", "Charges"), &d.V_CatCharge, &d.V_Charge, 1};
        case 3:
            return {services_.textOr("CL_Trad", "L_Exter", "Externalit\xE9s"), &d.V_CatExternalite, &d.V_Externalite,
                    3};
        default: return {};
    }
}

bool ItemPickerEditor::servesTab(int tag) {
    switch (tag) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 9:
        case 10: return true;
        default: return false;
    }
}

bool ItemPickerEditor::fillFor(platform::TreeModel& tree, std::string& title) const {
    if (!entryForm || !entryForm->GrilleCourante) return false;
    const Family f = familyOf(entryForm->GrilleCourante->Tag());
    if (f.nature < 0) return false;
    title = f.title;
    DataWindowServices fillers;
    fillers.RemplirTVItem(tree, *f.categories, *f.items);
    return true;
}

void ItemPickerEditor::chosen(const TreeNode* node) {
    if (!entryForm) return;
    if (!Grille) Grille = entryForm->GrilleCourante;
    if (!Grille || !servesTab(Grille->Tag())) return;
    GridModel& g = *Grille;
    const int tag = g.Tag();
    const int x = g.Col(), y = g.Row();
    if (x != itemColumn(tag)) return;
    if (!g.Cells(x, y).empty() &&
        services_.dialogs.message(services_.text("LBProduitFrm", "L_AChangerQ"),
                                  services_.text("LBProduitFrm", "L_DejaDefini"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return;
    if (!node) return;
    if (node->Text() == DataWindowServices::kNew) {
        if (hidePicker) hidePicker();
        if (openManager) openManager(familyOf(tag).nature);
        return;
    }
    if (node->Level() == 0) return;  // a category
    auto* item = model::foundAgain(services_.data, node->Objects<CL_Item>(), node->Data().recordId());
    if (!item) return;
    const TreeNode* parent = node->Parent();
    CL_Categorie* category =
        parent ? model::foundAgain(services_.data, parent->Objects<CL_Categorie>(), parent->Data().recordId()) : nullptr;
    PlacerItem(item, category, item->Systeme);
    if (placed) placed();

    // Placed or refused, the editor is marked modified and an empty row follows the filled ones.
    entryForm->showModified(true);
    if (tag >= 0 && tag < GridEntryForm::kMaxGrids) {
        entryForm->ColGrille[tag] = x;
        entryForm->LigneGrille[tag] = y;
    }
    GridModel* current = entryForm->GrilleCourante;
    const bool adding = entryForm->AjoutAuto;
    entryForm->GrilleCourante = &g;
    entryForm->AjoutAuto = true;
    entryForm->AjouteLigne();
    entryForm->AjoutAuto = adding;
    entryForm->GrilleCourante = current;
    // The rule above looks at the last-but-one row: a grid whose only row was
    // just filled would get no empty row, and no further line could be picked.
    if (g.RowCount() > g.FixedRows() && !g.payload(0, g.RowCount() - 1).isNone()) g.setRowCount(g.RowCount() + 1);
}

void ItemPickerEditor::PlacerItem(CL_Item* item, CL_Categorie* category, CL_SystemeUnite* system) {
    if (!Grille || !item) return;
    GridModel& g = *Grille;
    const int tag = g.Tag();
    // Volume charges keep their charge in the second link: a charge may stand on several lines.
    if (tag != 2)
        for (int r = 1; r < g.RowCount(); ++r) {
            const CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, r);
            if (line && line->Item == item) {
                services_.tell(services_.text("GereCatItemFrm", "L_Existe"), "", Dialogs::Icon::Warning);
                return;
            }
        }
    const int row = g.Row();
    CL_ItemParAtelier* line = editedRowElement<CL_ItemParAtelier>(g, row);
    const std::string unit = system ? system->UUt : std::string();
    if (tag == 2) {
        line->Charge = item;
        line->NoCharge = item->No;
        g.setCell(4, row, item->Nom);
        g.setCell(5, row, unit);
    } else {
        line->Item = item;
        line->NoItem = item->No;
        g.setCell(2, row, item->Nom);
        g.setCell(3, row, category ? category->Nom : std::string());
        g.setCell(4, row, unit);
    }
}

}  // namespace tarvel::ui
