#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activity/TDefCalendrierFrm.h"
#include "common/error_log.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TEspeceFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "dict/item_kinds.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/data_follow.h"
#include "support/new_data_file.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {

// A data window open on a new file, with a row the store checks refuse typed
// into its first free row.
struct RefusedRow {
    const char* window;
    std::function<std::unique_ptr<TForme00Frm>()> open;
    std::function<int()> firstFreeRow;
    std::vector<std::pair<int, std::string>> cells;  // column, text
    std::function<int()> stored;                     // elements in the data
    bool itemGrid = false;                           // one of the item grids
};

CL_Categorie* newCategory(CL_Vecteur<CL_Categorie>& v, const char* name) {
    auto* c = new CL_Categorie;
    c->Nom = name;
    v.insNouveau(c);
    return c;
}

// A window of the reference dictionaries, opened.
template <class W>
std::unique_ptr<TForme00Frm> activated() {
    auto w = std::make_unique<W>();
    w->FormActivate();
    return w;
}

// An item grid, opened on a new category of its kind.
template <class W>
std::function<std::unique_ptr<TForme00Frm>()> itemGridOn(CL_Vecteur<CL_Categorie>& categories, const char* name,
                                                          tarvel::dict::ItemKind kind) {
    return [&categories, name, kind] {
        auto w = std::make_unique<W>();
        w->openCategory(newCategory(categories, name), kind, name);
        return std::unique_ptr<TForme00Frm>(std::move(w));
    };
}

std::vector<RefusedRow> refusedRows() {
    return {
        {"unit systems, no farm unit",
         activated<TSysUniteFrm>,
         [] { return V_SystemeUnite.Nbelt + 1; }, {{2, "zz"}}, [] { return V_SystemeUnite.Nbelt; }},
        {"species, phases 1 4 4",
         activated<TEspeceFrm>,
         [] { return V_Espece.Nbelt + 1; }, {{2, "Poirier"}, {5, "1"}, {6, "4"}, {7, "4"}},
         [] { return V_Espece.Nbelt; }},
        {"VAT rates, no rate",
         activated<TTvaFrm>,
         [] { return V_Tva.Nbelt + 1; }, {{2, "Export"}}, [] { return V_Tva.Nbelt; }},
        {"products, no unit",
         itemGridOn<TDefProduitFrm>(V_CatProduit, "Vente", *tarvel::dict::itemKindForNature(programDataSet(), 0)),
         [] { return 1; }, {{2, "Ble"}}, [] { return V_Produit.Nbelt; }, true},
        {"animal kinds, no value",
         itemGridOn<TDefBestiauxFrm>(V_CatBestiaux, "Bovins", {&V_CatBestiaux, nullptr, 0}),
         [] { return 1; }, {{2, "Genisse"}}, [] { return V_Bestiaux.Nbelt; }, true},
        {"variables, no unit",
         itemGridOn<TDefVariableFrm>(V_CatVar, "Meteo", *tarvel::dict::itemKindForNature(programDataSet(), 119)),
         [] { return 1; }, {{2, "Pluie"}}, [] { return V_Variable.Nbelt; }, true},
        {"work periods, no start",
         [] {
             auto w = std::make_unique<TDefCalendrierFrm>();
             auto* c = new CL_Calendrier;
             c->Nom = "Ete";
             V_Calendrier.insNouveau(c);
             w->openOnCalendar(c, "Ete");
             return std::unique_ptr<TForme00Frm>(std::move(w));
         },
         [] { return 1; }, {{2, "Juin"}}, [] { return V_Calendrier[0]->V_Periode.Nbelt; }},
    };
}

using UnsavedEdits = NewDataFile;

TEST_F(UnsavedEdits, ARefusedStoreKeepsEveryEditOnScreenAndMarkedModified) {
    for (const RefusedRow& c : refusedRows()) {
        SCOPED_TRACE(c.window);
        tarvel::errorLog().clear();
        std::unique_ptr<TForme00Frm> w = c.open();
        const int before = c.stored();
        const int row = c.firstFreeRow();
        GridModel& g = w->Grille0;
        for (const auto& [col, text] : c.cells) type(g, col, row, text, 2, row + 1);
        {
            ScriptedDialogs d;
            d.okToEveryMessage();
            EXPECT_FALSE(w->Stocker());
        }
        EXPECT_FALSE(tarvel::errorLog().empty());
        // The window comes back from the error log that told why.
        w->FormActivate();
        for (const auto& [col, text] : c.cells) EXPECT_EQ(g.Cells(col, row), text) << "column " << col;
        EXPECT_TRUE(w->LabelModifieVisible());
        EXPECT_EQ(c.stored(), before);
    }
}

TEST_F(UnsavedEdits, EditsGoWhenTheDataTheyPointIntoAreReadAgain) {
    TSysUniteFrm w;
    w.FormActivate();
    const int row = V_SystemeUnite.Nbelt + 1;
    type(w.Grille0, 2, row, "zz", 2, row + 1);
    ASSERT_TRUE(w.LabelModifieVisible());
    // Another file opened meanwhile: the rows would point at deleted systems.
    reread();
    tarvel::model::followAll(programDataSet());
    w.FormActivate();
    EXPECT_EQ(w.Grille0.Cells(2, row), "");
    EXPECT_EQ(w.Grille0.Objects<CL_SystemeUnite>(0, 1), V_SystemeUnite[0]);
    EXPECT_FALSE(w.LabelModifieVisible());
}

// An item grid open while another file is read lets go of its category, gone with
// the data it belonged to even where the new data hold one of the same number and
// name, and closes; opened again on the category read, it closes once the data are
// emptied.
TEST_F(UnsavedEdits, AnOpenItemGridClosesOnceItsCategoryIsGone) {
    TDefZoneFrm w;
    CL_Categorie* c = newCategory(V_CatTypeZone, "Sols");
    auto* item = new CL_Item;
    item->Nom = "Limon";
    item->Categorie = c;
    V_TypeZone.insNouveau(item);
    ES->ecrireFichier();
    w.openCategory(c, *tarvel::dict::itemKindForNature(programDataSet(), 8), "Sols");
    ASSERT_EQ(w.Grille0.Objects<CL_Item>(0, 1), item);
    reread();
    tarvel::model::followAll(programDataSet());
    w.FormActivate();
    EXPECT_EQ(w.Categorie(), nullptr);
    EXPECT_EQ(w.Grille0.Objects<CL_Item>(0, 1), nullptr);
    EXPECT_FALSE(w.isVisible());

    ASSERT_EQ(V_TypeZone.Nbelt, 1);
    w.openCategory(V_CatTypeZone[V_CatTypeZone.Nbelt - 1], *tarvel::dict::itemKindForNature(programDataSet(), 8), "Sols");
    EXPECT_EQ(w.Grille0.Objects<CL_Item>(0, 1), V_TypeZone[0]);
    EXPECT_TRUE(w.isVisible());
    programDataSet().purgeData();
    tarvel::model::followAll(programDataSet());
    w.FormActivate();
    EXPECT_EQ(w.Categorie(), nullptr);
    EXPECT_EQ(w.Grille0.Objects<CL_Item>(0, 1), nullptr);
    EXPECT_FALSE(w.isVisible());
}

// An animal kind read from the data and edited stays that kind: the row knows
// it, so the store renames it rather than adding a second one.
TEST_F(UnsavedEdits, AnAnimalKindReadFromTheDataIsEditedInPlace) {
    CL_Categorie* herd = newCategory(V_CatBestiaux, "Bovins");
    auto* calf = new CL_Bestiaux;
    calf->Nom = "Veau";
    calf->Categorie = herd;
    calf->ValInv = 100;
    calf->Prix = 150;
    V_Bestiaux.insNouveau(calf);
    TDefBestiauxFrm w;
    w.openCategory(herd, {&V_CatBestiaux, nullptr, 0}, "Bovins");
    GridModel& g = w.Grille0;
    ASSERT_EQ(w.itemOfRow(1), calf);
    type(g, 2, 1, "Broutard", 3, 1);
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_TRUE(w.Stocker());
    ASSERT_EQ(V_Bestiaux.Nbelt, 1);
    EXPECT_EQ(V_Bestiaux[0], calf);
    EXPECT_EQ(calf->Nom, "Broutard");
}

TEST_F(UnsavedEdits, AnItemGridWithAWrongRowClosesThroughTheQuestionAndTellsEachCheckOnce) {
    for (const RefusedRow& c : refusedRows()) {
        if (!c.itemGrid) continue;
        SCOPED_TRACE(c.window);
        std::unique_ptr<TForme00Frm> w = c.open();
        ASSERT_TRUE(w->isVisible());
        const int before = c.stored();
        GridModel& g = w->Grille0;
        for (const auto& [col, text] : c.cells) type(g, col, 1, text, 2, 2);
        // Cancel: nothing checked, nothing lost.
        {
            ScriptedDialogs d;
            d.then(Dialogs::Answer::Cancel);
            EXPECT_FALSE(w->close());
            ASSERT_EQ(d.shown.size(), 1u);
            EXPECT_EQ(d.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
        }
        EXPECT_TRUE(w->isVisible());
        // Yes: the store is refused, the window stays with its rows; every try
        // shows its own lines, never those of the tries before.
        size_t lines = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            ScriptedDialogs d;
            d.then(Dialogs::Answer::Yes).okToEveryMessage();
            EXPECT_FALSE(w->close());
            if (attempt == 0) lines = tarvel::errorLog().lines().size();
            EXPECT_GT(lines, 0u);
            EXPECT_EQ(tarvel::errorLog().lines().size(), lines);
            EXPECT_EQ(g.Cells(2, 1), c.cells[0].second);
            EXPECT_TRUE(w->LabelModifieVisible());
        }
        // No: the window closes and the rows typed go.
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(g.Cells(2, 1), "");
        EXPECT_FALSE(w->LabelModifieVisible());
        EXPECT_EQ(c.stored(), before);
    }
}

}  // namespace
