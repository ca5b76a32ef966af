#include "activity/TTVChoixItemFrm.h"

#include <memory>
#include <string>

#include "forms/grid_row_editors.h"
#include "common/dialogs.h"
#include "data_window_services.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::Dialogs;
using tarvel::platform::DataWindowServices;
using tarvel::platform::GridEntryForm;
using tarvel::platform::GridModel;
using tarvel::platform::TreeNode;

namespace {

// The family listed for the grid of a tab: its title, vectors and manager code.
struct Family {
    std::string title;
    const CL_Vecteur<CL_Categorie>* categories = nullptr;
    const CL_Vecteur<CL_Item>* items = nullptr;
    int nature = -1;
};

Family familyOf(int tag) {
    auto shared = [](std::string CL_Trad::*field, const char* fallback) {
        return Trad ? Trad->*field : std::string(fallback);
    };
    switch (tag) {
        case 0:
        case 9: return {shared(&CL_Trad::L_Produit, "Produits"), &V_CatProduit, &V_Produit, 0};
        case 1:
        case 2:
        case 10: return {shared(&CL_Trad::L_Charge, "Charges"), &V_CatCharge, &V_Charge, 1};
        case 3: return {shared(&CL_Trad::L_Exter, "Externalit\xE9s"), &V_CatExternalite, &V_Externalite, 3};
        default: return {};
    }
}

}  // namespace

TTVChoixItemFrm::TTVChoixItemFrm(QWidget* parent) : TTVChoixFrm(parent) { setObjectName("TVChoixItemFrm"); }

bool TTVChoixItemFrm::grilleServie(int tag) { return familyOf(tag).nature >= 0; }

void TTVChoixItemFrm::Basculer() {
    if (isVisible()) {
        Cacher();
        return;
    }
    if (!Editeur || !Editeur->GrilleCourante) return;
    Family f = familyOf(Editeur->GrilleCourante->Tag());
    if (f.nature < 0) return;
    setWindowTitle(tarvel::qt::toQString(f.title));
    DataWindowServices fillers;
    fillers.RemplirTVItem(TV, *f.categories, *f.items);
    show();
    raise();
}

void TTVChoixItemFrm::Cacher() { hide(); }

void TTVChoixItemFrm::FormActivate() {
    if (!Editeur) return;
    Grille = Editeur->GrilleCourante;
    tarvel::qt::placeUnder(this, Bouton);
}

void TTVChoixItemFrm::TVDblClick() {
    if (!Editeur) return;
    if (!Grille) Grille = Editeur->GrilleCourante;
    if (!Grille || !grilleServie(Grille->Tag())) return;
    GridModel& g = *Grille;
    const int tag = g.Tag();
    const int x = g.Col(), y = g.Row();
    if (x != colonneItem(tag)) return;
    if (!g.Cells(x, y).empty() &&
        tarvel::dialogs().message(messageOrKey("LBProduitFrm", "L_AChangerQ"), messageOrKey("LBProduitFrm", "L_DejaDefini"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return;
    const TreeNode* node = TV.Selected();
    if (!node) return;
    if (node->Text() == DataWindowServices::kNew) {
        Cacher();
        if (OuvrirGestion) OuvrirGestion(familyOf(tag).nature);
        return;
    }
    if (node->Level() == 0) return;  // a category
    auto* item = node->Objects<CL_Item>();
    if (!item) return;
    PlacerItem(item, node->Parent() ? node->Parent()->Objects<CL_Categorie>() : nullptr, item->Systeme);

    // Placed or refused, the editor is marked modified and an empty row follows the filled ones.
    Editeur->showModified(true);
    if (tag >= 0 && tag < GridEntryForm::kMaxGrids) {
        Editeur->ColGrille[tag] = x;
        Editeur->LigneGrille[tag] = y;
    }
    GridModel* current = Editeur->GrilleCourante;
    const bool adding = Editeur->AjoutAuto;
    Editeur->GrilleCourante = &g;
    Editeur->AjoutAuto = true;
    Editeur->AjouteLigne();
    Editeur->AjoutAuto = adding;
    Editeur->GrilleCourante = current;
    // The rule above looks at the last-but-one row: a grid whose only row was
    // just filled would get no empty row, and no further line could be picked.
    if (g.RowCount() > g.FixedRows() && !g.payload(0, g.RowCount() - 1).isNone()) g.setRowCount(g.RowCount() + 1);
}

void TTVChoixItemFrm::PlacerItem(CL_Item* item, CL_Categorie* category, CL_SystemeUnite* system) {
    if (!Grille || !item) return;
    GridModel& g = *Grille;
    const int tag = g.Tag();
    // Volume charges keep their charge in the second link: a charge may stand on several lines.
    if (tag != 2)
        for (int r = 1; r < g.RowCount(); ++r) {
            const CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, r);
            if (line && line->Item == item) {
                tarvel::dialogs().message(messageOrKey("GereCatItemFrm", "L_Existe"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
                return;
            }
        }
    const int row = g.Row();
    CL_ItemParAtelier* line = tarvel::ui::editedRowElement<CL_ItemParAtelier>(g, row);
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
