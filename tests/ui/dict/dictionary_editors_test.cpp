// The editors under the dictionary windows, driven without any widget.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/editor_services.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "dict/category_manager_editor.h"
#include "dict/item_editor.h"
#include "dict/unit_system_editor.h"
#include "dict/vat_rate_editor.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Categorie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/dictionary_removals.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "shell/purge_unused.h"
#include "support/new_data_file.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::ui::ItemEditor;
using tarvel::ui::UnitSystemEditor;
using tarvel::ui::VatRateEditor;

namespace {

using NewFile = NewDataFileNamedRates;

// An editor on a grid of its own, as its window holds it.
template <class E>
struct Editor {
    GridModel grid;
    E editor{grid, tarvel::ui::programEditorServices()};
};

template <class T>
bool holds(const CL_Vecteur<T>& v, const T* e) {
    return std::find(v.begin(), v.begin() + v.Nbelt, e) != v.begin() + v.Nbelt;
}

using RowStates = NewFile;

// One grid through its row states: the rows read are 'O', an edit makes 'M',
// a typed row is a new 'N' element its row owns, a removed row's element is
// 'S'; the store hands the new one over, deletes the removed one, and every
// element left is 'O' again.
TEST_F(RowStates, EditedNewAndRemovedRowsReachTheVectorAtTheStore) {
    auto* spare = new CL_Tva;
    spare->Nom = "Inutile";
    spare->Taux = 3;
    V_Tva.insNouveau(spare);
    Editor<VatRateEditor> e;
    e.editor.FormActivate();
    GridModel& g = e.grid;
    const int before = V_Tva.Nbelt;
    for (int r = 1; r <= before; ++r) EXPECT_EQ(g.Objects<CL_Tva>(0, r)->Flag, 'O');
    type(g, 3, 1, "7", 2, 2);
    EXPECT_EQ(V_Tva[0]->Flag, 'M');
    const int fresh = before + 1;
    type(g, 2, fresh, "Export", 3, fresh);
    type(g, 3, fresh, "0", 2, 1);
    CL_Tva* typed = g.Objects<CL_Tva>(0, fresh);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Flag, 'N');
    EXPECT_FALSE(holds(V_Tva, typed));
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    g.userMoveTo(2, before);
    e.editor.BtSupClick();
    EXPECT_EQ(spare->Flag, 'S');
    EXPECT_EQ(g.Objects<CL_Tva>(0, before), typed);  // the rows below came up
    ASSERT_TRUE(e.editor.Stocker());
    EXPECT_EQ(V_Tva.Nbelt, before);  // one in, one out
    EXPECT_FALSE(holds(V_Tva, spare));
    ASSERT_TRUE(holds(V_Tva, typed));
    EXPECT_FLOAT_EQ(V_Tva[0]->Taux, 7.0f);
    for (CL_Tva* t : V_Tva) EXPECT_EQ(t->Flag, 'O');
    reread();
    EXPECT_EQ(V_Tva[V_Tva.Nbelt - 1]->Nom, "Export");
}

// The protected elements stay whatever their flag says; the others marked go.
TEST_F(RowStates, RemovingMarkedElementsSparesTheProtectedOnes) {
    for (CL_Tva* t : V_Tva) t->Flag = 'S';
    const int defaults = (TvaDefaut ? 1 : 0) + (TvaImmo && TvaImmo != TvaDefaut ? 1 : 0);
    tarvel::ui::removeMarkedElements(V_Tva, [](const CL_Tva* t) { return t == TvaDefaut || t == TvaImmo; });
    EXPECT_EQ(V_Tva.Nbelt, defaults);
    for (CL_Tva* t : V_Tva) EXPECT_TRUE(t == TvaDefaut || t == TvaImmo);
}

// The order of the rows after moves becomes the vector's order.
TEST_F(RowStates, TheVectorTakesTheOrderOfTheRows) {
    Editor<UnitSystemEditor> e;
    e.editor.FormActivate();
    ASSERT_GE(V_SystemeUnite.Nbelt, 2);
    CL_SystemeUnite* first = V_SystemeUnite[0];
    CL_SystemeUnite* second = V_SystemeUnite[1];
    e.editor.Classer();
    e.grid.setRow(2);
    e.editor.BtClHautClick();
    e.editor.BtBnFermClasstClick();
    EXPECT_EQ(e.grid.Objects<CL_SystemeUnite>(0, 1), second);
    tarvel::ui::reorderFromRows(e.grid, V_SystemeUnite);
    EXPECT_EQ(V_SystemeUnite[0], second);
    EXPECT_EQ(V_SystemeUnite[1], first);
}

using UnitSystemEditing = NewFile;
using VatRateEditing = NewFile;

TEST_F(UnitSystemEditing, NewSystemIsCheckedStoredAndReadBack) {
    Editor<UnitSystemEditor> e;
    UnitSystemEditor& w = e.editor;
    w.FormActivate();
    GridModel& g = e.grid;
    const int r = V_SystemeUnite.Nbelt + 1;
    const int before = V_SystemeUnite.Nbelt;
    type(g, 2, r, "kg", 3, r);
    // Copy to the right from the first unit fills the two others and both ratios.
    g.userMoveTo(2, r);
    w.BtReportDroitClick();
    EXPECT_EQ(g.Cells(3, r), "kg");
    EXPECT_EQ(g.Cells(4, r), "kg");
    EXPECT_EQ(g.Cells(5, r), "1");
    EXPECT_EQ(g.Cells(6, r), "1");
    // The farm and regional units alike with a ratio other than 1: refused with its row.
    type(g, 6, r, "2", 7, r);
    {
        ScriptedDialogs d;
        EXPECT_FALSE(w.Stocker());
    }
    EXPECT_EQ(V_SystemeUnite.Nbelt, before);
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "L_Ratio32Pas1");  // tables not read: the key stands
    // A third level in tonnes, then its ratio left out.
    type(g, 4, r, "t", 6, r);
    g.userMoveTo(6, r);
    g.userEdit(6, r, "");
    g.userMoveTo(7, r);
    {
        ScriptedDialogs d;
        EXPECT_FALSE(w.Stocker());
    }
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "L_PasRatio31");  // tables not read: the key stands
    type(g, 6, r, "1000", 7, r);
    {
        ScriptedDialogs d;
        EXPECT_TRUE(w.Stocker());
    }
    ASSERT_EQ(V_SystemeUnite.Nbelt, before + 1);
    EXPECT_FALSE(w.LabelModifieVisible());
    reread();
    ASSERT_EQ(V_SystemeUnite.Nbelt, before + 1);
    CL_SystemeUnite* s = V_SystemeUnite[before];
    EXPECT_EQ(s->UUt, "kg");
    EXPECT_EQ(s->UGlobal, "t");
    EXPECT_FLOAT_EQ(s->Ratio21, 1.0f);
    EXPECT_FLOAT_EQ(s->Ratio32, 1000.0f);
}

TEST_F(UnitSystemEditing, CurrencyMovesOnlyAtStoreAndNotOverProducts) {
    Editor<UnitSystemEditor> e;
    UnitSystemEditor& w = e.editor;
    w.FormActivate();
    GridModel& g = e.grid;
    CL_SystemeUnite* former = SysMonnaie;
    int other = 0;
    for (int r = 1; r <= V_SystemeUnite.Nbelt; ++r)
        if (g.Objects<CL_SystemeUnite>(0, r) != former) other = r;
    ASSERT_GT(other, 0);
    type(g, 7, other, "o", 2, 1);
    EXPECT_EQ(g.Cells(7, other), "  O");
    for (int r = 1; r <= V_SystemeUnite.Nbelt; ++r) {
        if (r != other) {
            EXPECT_EQ(g.Cells(7, r), "  N");
        }
    }
    EXPECT_EQ(SysMonnaie, former);  // not before the store
    ScriptedDialogs d;
    ASSERT_TRUE(w.Stocker());
    EXPECT_EQ(SysMonnaie, g.Objects<CL_SystemeUnite>(0, other));
    EXPECT_EQ(w.shownCurrency(), SysMonnaie->UTrans);

    // With products the currency stays where it is.
    V_Produit.insNouveau(new CL_Item);
    w.FormActivate();
    d.then(Dialogs::Answer::Ok);
    type(g, 7, 1 == other ? 2 : 1, "O", 2, 1);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "L_ImpoChg_monnaie");
    EXPECT_EQ(g.Cells(7, other), "  O");
}

TEST_F(UnitSystemEditing, CleaningKeepsUsedSystemsAndTheCurrency) {
    for (CL_SystemeUnite* s : V_SystemeUnite) s->Supprimable = 1;
    Editor<UnitSystemEditor> e;
    e.editor.FormActivate();
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    e.editor.BtBnVideToutClick();
    ASSERT_EQ(V_SystemeUnite.Nbelt, 1);
    EXPECT_EQ(V_SystemeUnite[0], SysMonnaie);
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    EXPECT_EQ(e.grid.Objects<CL_SystemeUnite>(0, 1), SysMonnaie);
}

TEST_F(UnitSystemEditing, DeletingAskedAndUsedRefused) {
    auto* spare = new CL_SystemeUnite("m", "m", "km", 1, 1000);
    V_SystemeUnite.insNouveau(spare);
    Editor<UnitSystemEditor> e;
    UnitSystemEditor& w = e.editor;
    w.FormActivate();
    GridModel& g = e.grid;
    const int r = V_SystemeUnite.Nbelt;
    const int before = V_SystemeUnite.Nbelt;
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Yes);
    g.userMoveTo(2, 1);
    SysMonnaie->Supprimable = 0;
    int currencyRow = 0;
    for (int i = 1; i <= before; ++i)
        if (g.Objects<CL_SystemeUnite>(0, i) == SysMonnaie) currencyRow = i;
    g.userMoveTo(2, currencyRow);
    w.BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_Utilise");
    w.BtBnFermClasstClick();
    g.userMoveTo(3, r);
    w.BtSupClick();
    EXPECT_EQ(d.shown.back().caption, "L_SupT");
    EXPECT_EQ(g.Objects<CL_SystemeUnite>(0, r), nullptr);
    ASSERT_TRUE(w.Stocker());
    EXPECT_EQ(V_SystemeUnite.Nbelt, before - 1);
}

TEST_F(VatRateEditing, RowWithoutRateIsRefused) {
    Editor<VatRateEditor> e;
    e.editor.FormActivate();
    GridModel& g = e.grid;
    const int r = V_Tva.Nbelt + 1;
    type(g, 2, r, "Sans taux", 2, 1);
    ScriptedDialogs d;
    EXPECT_FALSE(e.editor.Stocker());
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "LC_PasTaux  " + std::to_string(r) + " ");
    EXPECT_EQ(g.Cells(2, r), "Sans taux");  // the edits stay
}

TEST_F(VatRateEditing, CleaningNeverRemovesDefaultOrFixedAssetRate) {
    auto* spare = new CL_Tva;
    spare->Nom = "Inutile";
    V_Tva.insNouveau(spare);
    for (CL_Tva* t : V_Tva) t->Supprimable = 1;
    Editor<VatRateEditor> e;
    e.editor.FormActivate();
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    e.editor.BtBnVideToutClick();
    for (CL_Tva* t : V_Tva) EXPECT_TRUE(t == TvaDefaut || t == TvaImmo);
    EXPECT_GE(V_Tva.Nbelt, 1);
}

// A default chosen must still be in the dictionary; once chosen it stays.
TEST_F(VatRateEditing, OnlyARateOfTheDictionaryBecomesADefault) {
    Editor<VatRateEditor> e;
    e.editor.FormActivate();
    CL_Tva* former = TvaDefaut;
    CL_Tva stranger;
    e.editor.chooseDefaultRate(&stranger);
    e.editor.chooseFixedAssetRate(nullptr);
    EXPECT_EQ(TvaDefaut, former);
    CL_Tva* last = V_Tva[V_Tva.Nbelt - 1];
    last->Supprimable = 1;
    e.editor.chooseFixedAssetRate(last);
    EXPECT_EQ(TvaImmo, last);
    EXPECT_EQ(last->Supprimable, 0);
}

// ----- item grids

class Items : public NewFile {
protected:
    CL_Categorie* category(const char* name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        V_CatProduit.insNouveau(c);
        return c;
    }
    CL_Item* product(CL_Categorie* c, const char* name) {
        auto* it = new CL_Item;
        it->Nom = name;
        it->Categorie = c;
        it->NoCategorie = c->No;
        it->Systeme = SysMonnaie;
        it->NoSysteme = SysMonnaie->No;
        it->Prix = 1;  // in the currency
        V_Produit.insNouveau(it);
        return it;
    }
    // Every row holds an item, unit and rate still in the data, and of the category.
    static void expectRowsPointIntoTheData(const ItemEditor& e, const GridModel& g) {
        for (int r = 1; r < g.RowCount(); ++r) {
            if (const CL_Item* it = g.Objects<CL_Item>(0, r)) {
                EXPECT_TRUE(holds(V_Produit, it)) << "row " << r;
                EXPECT_EQ(it->Categorie, e.Categorie()) << "row " << r;
            }
            if (const CL_SystemeUnite* s = g.Objects<CL_SystemeUnite>(e.ColUnite, r)) {
                EXPECT_TRUE(holds(V_SystemeUnite, s)) << "row " << r;
            }
            if (const CL_Tva* t = g.Objects<CL_Tva>(e.ColTva, r)) { EXPECT_TRUE(holds(V_Tva, t)) << "row " << r; }
        }
    }
};

// An editor that says when its category went with the data.
struct ProductEditor : ItemEditor {
    using ItemEditor::ItemEditor;
    int gone = 0;
    ProductEditor(tarvel::platform::GridModel& grid, tarvel::ui::EditorServices services) : ItemEditor(grid, services) {
        recordWent = [this] { ++gone; };
    }
};

struct ProductGrid {
    GridModel grid;
    ProductEditor editor{grid, tarvel::ui::programEditorServices()};
    explicit ProductGrid(CL_Categorie* c) {
        editor.openOn(c, *tarvel::dict::itemKindForNature(programDataSet(), 0));
        editor.applyLayout(tarvel::ui::kProductLayout);
        editor.FormActivate();
    }
};

TEST_F(Items, ANewProductIsCheckedStoredAndTakesTheDefaultRate) {
    CL_Categorie* c = category("Vente");
    product(c, "Ble");
    ProductGrid p(c);
    GridModel& g = p.grid;
    ASSERT_EQ(g.Objects<CL_Item>(0, 1), V_Produit[0]);
    EXPECT_EQ(g.Cells(3, 1), SysMonnaie->UUt);
    type(g, 2, 2, "Orge", 6, 2);
    ScriptedDialogs d;
    EXPECT_FALSE(p.editor.Stocker());  // no unit
    EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
    g.userMoveTo(3, 2);
    p.editor.MettreUnite(SysMonnaie);
    EXPECT_EQ(g.Cells(6, 2), "1");  // in the currency: a price of 1
    ASSERT_TRUE(p.editor.Stocker());
    ASSERT_EQ(V_Produit.Nbelt, 2);
    EXPECT_EQ(V_Produit[1]->Nom, "Orge");
    EXPECT_EQ(V_Produit[1]->Categorie, c);
    EXPECT_EQ(V_Produit[1]->Tva, TvaDefaut);
    EXPECT_FLOAT_EQ(V_Produit[1]->Prix, 1.0f);
}

// A price is a number or nothing: typed, it is refused where it stands with the
// reason; pasted (no cell check sees it), the store refuses it with the cursor on
// it. The item keeps its price either way, never the digits the text holds.
TEST_F(Items, APriceThatIsNoNumberNeverReachesTheItem) {
    CL_Categorie* c = category("Vente");
    CL_Item* wheat = product(c, "Ble");
    auto* kg = new CL_SystemeUnite;
    kg->UUt = "kg";
    kg->UTrans = "q";
    kg->UGlobal = "t";
    V_SystemeUnite.insNouveau(kg);
    wheat->Systeme = kg;
    wheat->NoSysteme = kg->No;
    wheat->Prix = 150;
    ProductGrid p(c);
    GridModel& g = p.grid;
    const std::string beyond = "Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000";
    const struct {
        std::string text, refusal;
    } cases[] = {{"1e300", "Ce n'est pas un nombre"}, {"12abc", "Ce n'est pas un nombre"},
                 {"0x10", "Ce n'est pas un nombre"},  {"nan", "Ce n'est pas un nombre"},
                 {"1.2.3", "Ce n'est pas un nombre"}, {std::string(39, '9'), beyond}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedDialogs d;
        d.okToEveryMessage();
        type(g, 6, 1, c.text, 2, 1);
        EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(6, 1));
        ASSERT_FALSE(d.shown.empty());
        EXPECT_EQ(d.shown.back().text, c.refusal);
        g.setCell(6, 1, c.text);  // as a paste leaves it
        g.setCursor(2, 1);
        p.editor.MemoCellCourante();
        p.editor.showModified(true);
        EXPECT_FALSE(p.editor.Stocker());
        EXPECT_EQ(d.shown.back().text, c.refusal);
        EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(6, 1));
        EXPECT_FLOAT_EQ(wheat->Prix, 150);
    }
    ScriptedDialogs d;
    g.setCell(6, 1, "1 234,5");
    p.editor.showModified(true);
    ASSERT_TRUE(p.editor.Stocker());
    EXPECT_FLOAT_EQ(wheat->Prix, 1234.5f);
}

// After another file was read, the category the grid showed is gone with the data
// it belonged to, even where the new data hold one of the same number and name: the
// grid lets go of it and empties, never showing the items deleted with the old data.
TEST_F(Items, AnOpenGridLetsGoOfItsCategoryOnceTheDataAreReadAgain) {
    CL_Categorie* c = category("Vente");
    product(c, "Ble");
    product(c, "Orge");
    ES->ecrireFichier();
    ProductGrid p(c);
    type(p.grid, 2, 3, "Avoine", 2, 1);  // a new row, not stored
    reread();
    ASSERT_TRUE(V_CatProduit.trouveNom("Vente"));
    tarvel::model::followAll(programDataSet());
    p.editor.FormActivate();
    EXPECT_EQ(p.editor.Categorie(), nullptr);
    EXPECT_EQ(p.editor.gone, 1);
    for (int r = 1; r < p.grid.RowCount(); ++r) EXPECT_EQ(p.grid.Objects<CL_Item>(0, r), nullptr);
    EXPECT_FALSE(p.editor.LabelModifieVisible());
    // Opened again on the category of the new data, it stores there.
    ProductGrid q(V_CatProduit.trouveNom("Vente"));
    type(q.grid, 2, 2, "Seigle", 2, 1);
    ScriptedDialogs d;
    ASSERT_TRUE(q.editor.Stocker());
    EXPECT_EQ(V_Produit[1]->Nom, "Seigle");
}

// A farm's calculation marks every product new ('N') as it goes: a grid stored after
// one enters only the rows' own new items, never a product of the vector again.
TEST_F(Items, AStoreAfterACalculationMarkedTheProductsEntersNoneTwice) {
    CL_Categorie* c = category("Vente");
    product(c, "Ble");
    product(c, "Orge");
    ProductGrid p(c);
    V_Produit.marquer('N');
    type(p.grid, 2, 1, "Seigle", 2, 2);
    ScriptedDialogs d;
    ASSERT_TRUE(p.editor.Stocker());
    ASSERT_EQ(V_Produit.Nbelt, 2);
    EXPECT_EQ(V_Produit[0]->Nom, "Seigle");
    EXPECT_NE(V_Produit[0], V_Produit[1]);
}

// A purge took the category's unused items: the grid drops them; a file without
// the category leaves the grid empty and its window is told.
TEST_F(Items, AGridDropsWhatAPurgeOrAnotherFileTookAway) {
    CL_Categorie* c = category("Vente");
    product(c, "Ble");
    product(c, "Orge");
    ProductGrid p(c);
    tarvel::shell::PurgeChoices purge;
    purge.definitions[0] = true;
    tarvel::shell::Nettoyer(purge, *ES);
    tarvel::model::followAll(programDataSet());
    p.editor.FormActivate();
    expectRowsPointIntoTheData(p.editor, p.grid);
    EXPECT_EQ(p.editor.Categorie() == nullptr, !holds(V_CatProduit, c) || p.editor.gone > 0);

    CL_Categorie* other = category("Achats");
    product(other, "Paille");
    ProductGrid q(other);
    reread();  // the file has no such category
    tarvel::model::followAll(programDataSet());
    q.editor.FormActivate();
    EXPECT_EQ(q.editor.Categorie(), nullptr);
    EXPECT_EQ(q.editor.gone, 1);
    for (int r = 1; r < q.grid.RowCount(); ++r) EXPECT_EQ(q.grid.Objects<CL_Item>(0, r), nullptr);
}

// A name typed over an item's reaches it at the store only: "No" to the closing
// question leaves the item named as it was.
TEST_F(Items, ARenameTypedReachesTheItemAtTheStoreOnly) {
    CL_Categorie* c = category("Vente");
    CL_Item* wheat = product(c, "Ble");
    ProductGrid p(c);
    type(p.grid, 2, 1, "Froment", 2, 2);
    EXPECT_EQ(wheat->Nom, "Ble");
    ScriptedDialogs d;
    d.then(Dialogs::Answer::No);
    ASSERT_TRUE(p.editor.FormCloseQuery());
    EXPECT_EQ(wheat->Nom, "Ble");
    type(p.grid, 2, 1, "Froment", 2, 2);
    ASSERT_TRUE(p.editor.Stocker());
    EXPECT_EQ(wheat->Nom, "Froment");
}

// A product typed into the grid of a category deleted meanwhile (its manager lets an
// empty category go): the store writes nothing, the grid lets go of the category.
TEST_F(Items, AStoreAfterTheCategoryWentStoresNothing) {
    CL_Categorie* c = category("Vente");
    ProductGrid p(c);
    type(p.grid, 2, 1, "Orge", 3, 1);
    p.editor.MettreUnite(SysMonnaie);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_CatProduit, c));
    ScriptedDialogs d;
    d.okToEveryMessage();
    // Reached without the step, the store writes nothing either.
    EXPECT_FALSE(p.editor.Stocker());
    EXPECT_EQ(V_Produit.Nbelt, 0);
    tarvel::model::followAll(programDataSet());
    EXPECT_FALSE(p.editor.Stocker());
    EXPECT_EQ(V_Produit.Nbelt, 0);
    EXPECT_EQ(p.editor.gone, 1);
    EXPECT_FALSE(p.editor.LabelModifieVisible());
    EXPECT_EQ(p.grid.Objects<CL_Item>(0, 1), nullptr);
}

// What moved before a command: removals of other records leave the grid's edits
// alone; the rate a row links goes from the row alone; the category gone empties the
// grid and tells the window.
TEST_F(Items, TheStepKeepsTheEditsOrLetsGoByWhatMoved) {
    struct Case {
        const char* name;
        void (*move)(CL_Categorie* shown, CL_Tva* linked);
        bool rateKept;
        bool categoryKept;
    };
    const Case cases[] = {
        {"another category deleted",
         [](CL_Categorie*, CL_Tva*) {
             auto* other = new CL_Categorie;
             other->Nom = "Achats";
             V_CatProduit.insNouveau(other);
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_CatProduit, other));
         },
         true, true},
        {"a rate no row links deleted",
         [](CL_Categorie*, CL_Tva*) {
             auto* other = new CL_Tva;
             other->Nom = "Reduit";
             V_Tva.insNouveau(other);
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Tva, other));
         },
         true, true},
        {"the rate linked deleted",
         [](CL_Categorie*, CL_Tva* linked) {
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Tva, linked));
         },
         false, true},
        {"the category deleted",
         [](CL_Categorie* shown, CL_Tva*) {
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_CatProduit, shown));
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CL_Categorie* vente = category(c.name);
        auto* rate = new CL_Tva;
        rate->Nom = "Export";
        V_Tva.insNouveau(rate);
        ProductGrid p(vente);
        type(p.grid, 2, 1, "Orge", 2, 2);  // a new row, not stored
        p.grid.userMoveTo(2, 1);
        p.editor.MettreTva(rate);
        ASSERT_EQ(p.grid.Objects<CL_Tva>(7, 1), rate);
        ASSERT_NO_FATAL_FAILURE(c.move(vente, rate));
        tarvel::model::followAll(programDataSet());
        EXPECT_EQ(p.editor.Categorie() != nullptr, c.categoryKept);
        EXPECT_EQ(p.editor.gone, c.categoryKept ? 0 : 1);
        EXPECT_EQ(p.grid.Cells(2, 1) == "Orge", c.categoryKept);
        EXPECT_EQ(p.editor.LabelModifieVisible(), c.categoryKept);
        EXPECT_EQ(p.grid.Objects<CL_Tva>(7, 1) != nullptr, c.rateKept);
        EXPECT_EQ(p.grid.Cells(7, 1) == "Export", c.rateKept);
    }
}

// A VAT rate and a unit system picked onto a row, then deleted in their grids (nothing
// stored used them): the store never hands them to the item; the rate left empty
// takes the default, the unit left empty is asked for.
TEST_F(Items, ALinkToARateOrUnitDeletedMeanwhileIsNeverStored) {
    CL_Categorie* c = category("Vente");
    CL_Item* wheat = product(c, "Ble");
    wheat->Tva = TvaDefaut;
    auto* exportRate = new CL_Tva;
    exportRate->Nom = "Export";
    V_Tva.insNouveau(exportRate);
    auto* bushel = new CL_SystemeUnite("bu", "kbu", "Mbu", 1000, 1000);
    V_SystemeUnite.insNouveau(bushel);
    ProductGrid p(c);
    p.grid.userMoveTo(2, 1);
    p.editor.MettreTva(exportRate);
    p.editor.MettreUnite(bushel);
    ASSERT_EQ(p.grid.Objects<CL_Tva>(7, 1), exportRate);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), programDataSet().V_Tva, exportRate));
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), programDataSet().V_SystemeUnite, bushel));
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_FALSE(p.editor.Stocker());  // no unit
    EXPECT_EQ(p.grid.Cells(3, 1), "");
    EXPECT_EQ(wheat->Systeme, SysMonnaie);
    p.editor.MettreUnite(SysMonnaie);
    ASSERT_TRUE(p.editor.Stocker());
    EXPECT_EQ(wheat->Tva, TvaDefaut);
    EXPECT_EQ(wheat->Systeme, SysMonnaie);
}

}  // namespace

namespace {

// The category manager's printout: the form its nature prints on, the herds' animal
// A product that an indicator's formula names is in use though no calculation ran
// since the formula was made: it stays, and so does the formula's element.
TEST_F(Items, AProductAFormulaNamesIsNotRemoved) {
    CL_Categorie* c = category("Vente");
    CL_Item* wheat = product(c, "Ble");
    CL_Item* barley = product(c, "Orge");
    wheat->Supprimable = barley->Supprimable = 1;  // as after a read, before the formula
    auto* ratio = new CL_Indicateur;
    ratio->Nom = "Ble / ha";
    ratio->Prog->Arbre = new CL_Arbre(1, 10);
    Branche node;
    node.code = 310;
    node.arg[0] = 0;
    node.arg[1] = c->No;
    node.arg[2] = wheat->No;
    node.type = 302;
    ratio->Prog->Arbre->addNode(node);
    V_Indicateur.insNouveau(ratio);

    ProductGrid p(c);
    GridModel& g = p.grid;
    ASSERT_EQ(g.Objects<CL_Item>(0, 1), wheat);
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok);
    g.userMoveTo(2, 1);
    p.editor.BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_Utilise");
    ASSERT_TRUE(p.editor.Stocker());
    EXPECT_TRUE(holds(V_Produit, wheat));
    EXPECT_TRUE(holds(V_Produit, barley));
}

// kinds on the names form, nothing for a nature without a list or without categories.
TEST_F(Items, CategoryListPrintoutTakesTheFormOfItsKind) {
    using tarvel::output::ItemListForm;
    tarvel::ui::CategoryManagerEditor manager(tarvel::ui::programEditorServices());
    manager.chooseNature(0);
    CL_Categorie* cereals = category("Cereales");
    product(cereals, "Ble");
    category("Vide");
    const auto products = manager.printout(0, "Produits");
    ASSERT_TRUE(products);
    EXPECT_EQ(products->form, ItemListForm::All);
    EXPECT_EQ(products->TitreEtat, "Produits");
    // The new file's categories first, then the two made here, the empty one with its title.
    const auto& lines = products->lines;
    ASSERT_GE(lines.size(), 3u);
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 3].Texte, "Cereales");
    ASSERT_EQ(lines[n - 2].Genre, tarvel::output::ItemListLine::Item);
    EXPECT_EQ(lines[n - 2].item->Nom, "Ble");
    EXPECT_EQ(lines[n - 1].Texte, "Vide");

    auto* herd = new CL_Categorie;
    herd->Nom = "Bovins";
    V_CatBestiaux.insNouveau(herd);
    auto* cow = new CL_Bestiaux;
    cow->Nom = "Vache";
    cow->Categorie = herd;
    V_Bestiaux.insNouveau(cow);
    manager.chooseHerds();
    const auto herds = manager.printout(45, "Animaux");
    ASSERT_TRUE(herds);
    EXPECT_EQ(herds->form, ItemListForm::Names);
    ASSERT_GE(herds->lines.size(), 2u);
    EXPECT_EQ(herds->lines.back().item, cow);

    manager.chooseNature(15);  // not a kind of item
    EXPECT_FALSE(manager.printout(15, "Cultures"));
}

}  // namespace
