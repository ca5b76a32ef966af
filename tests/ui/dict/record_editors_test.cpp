// The editors of the animal kinds and of the category managers, without any
// widget, each on a data set of its own beside the program's: whatever they do,
// the program's data and its data file stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/category_manager_editor.h"
#include "dict/herd_kind_editor.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "support/new_data_file.h"
#include "support/scratch_data_set.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::ui::CategoryManagerEditor;
using tarvel::ui::HerdKindEditor;
using Lines = std::vector<std::string>;

namespace {

// The program has a data file of its own, with a herd of the same name as the
// scratch one's; every test ends by checking that none of it changed.
class OnScratchData : public NewDataFile {
protected:
    ScratchData scratch;
    ProgramDataPrint before;

    void SetUp() override {
        NewDataFile::SetUp();
        CL_Categorie* herd = category(V_CatBestiaux, "Bovins");
        kind(V_Bestiaux, herd, "Vache");
        category(V_CatProduit, "Cultures");
        ASSERT_TRUE(ES->ecrireFichier());
        before = ProgramDataPrint::take();
    }
    void TearDown() override {
        EXPECT_TRUE(ProgramDataPrint::take() == before) << "the program's data or its file changed";
        NewDataFile::TearDown();
    }

    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    static CL_Bestiaux* kind(CL_Vecteur<CL_Bestiaux>& v, CL_Categorie* herd, const char* name, int origin = -1) {
        auto* b = new CL_Bestiaux;
        b->Nom = name;
        b->Categorie = herd;
        b->NoCategorie = herd->No;
        b->NoOrigine = origin;
        b->ValInv = 100;
        b->Prix = 150;
        v.insNouveau(b);
        return b;
    }
    static CL_Item* item(CL_Vecteur<CL_Item>& v, CL_Categorie* c, const char* name) {
        auto* it = new CL_Item;
        it->Nom = name;
        it->Categorie = c;
        it->NoCategorie = c->No;
        v.insNouveau(it);
        return it;
    }
};

// The animal-kind grid of a herd of the scratch data set.
struct HerdGrid {
    GridModel grid;
    HerdKindEditor editor;
    HerdGrid(ScratchData& s, Dialogs& d, CL_Categorie* herd) : editor(grid, s.services(d)) {
        editor.openOn(herd, {&s.data.V_CatBestiaux, nullptr, 0});
        editor.FormActivate();
    }
    std::vector<std::string> column(int col) const {
        std::vector<std::string> cells;
        for (int r = 1; r < grid.RowCount() && grid.Objects<CL_Bestiaux>(0, r); ++r) cells.push_back(grid.Cells(col, r));
        return cells;
    }
};

using AnimalKinds = OnScratchData;

TEST_F(AnimalKinds, RowsAreCheckedThenStoredIntoTheDataSetGivenWithItsDefaultRate) {
    ScriptedDialogs d;
    CL_Categorie* cattle = category(scratch.data.V_CatBestiaux, "Bovins");
    HerdGrid h(scratch, d, cattle);
    GridModel& g = h.grid;
    ASSERT_EQ(g.ColCount(), 15);
    type(g, 2, 1, "Veau", 2, 2);  // a name only
    EXPECT_FALSE(h.editor.Stocker());
    EXPECT_EQ(scratch.log.lines(), (Lines{"L_PasValInv", "L_PasPrix"}));
    EXPECT_EQ(scratch.data.V_Bestiaux.Nbelt, 0);

    type(g, 3, 1, "300", 4, 1);
    type(g, 4, 1, "400", 2, 2);
    type(g, 2, 2, "Vache", 3, 2);
    type(g, 3, 2, "800", 4, 2);
    type(g, 4, 2, "1200", 6, 2);
    type(g, 6, 2, "2", 7, 2);  // its own row
    EXPECT_FALSE(h.editor.Stocker());
    EXPECT_EQ(scratch.log.lines(), Lines{"L_OretDest"});
    type(g, 6, 2, "", 7, 2);
    type(g, 7, 2, "1", 8, 2);
    type(g, 8, 2, "90", 2, 3);
    type(g, 6, 1, "2", 2, 3);  // calves come from cows
    ASSERT_TRUE(h.editor.Stocker());
    EXPECT_TRUE(scratch.log.lines().empty());

    ASSERT_EQ(scratch.data.V_Bestiaux.Nbelt, 2);
    const CL_Bestiaux* calf = scratch.data.V_Bestiaux[0];
    const CL_Bestiaux* cow = scratch.data.V_Bestiaux[1];
    EXPECT_EQ(calf->NoOrigine, 2);
    EXPECT_EQ(cow->Nom, "Vache");
    EXPECT_EQ(cow->Categorie, cattle);
    EXPECT_EQ(cow->NoOrigine, -1);
    EXPECT_FLOAT_EQ(cow->ValInv, 800);
    EXPECT_FLOAT_EQ(cow->Prix, 1200);
    EXPECT_EQ(cow->Donne[0], 1);
    EXPECT_FLOAT_EQ(cow->DonnePcent[0], 90);
    EXPECT_EQ(cow->Tva, scratch.defaultRate);
}

// Four kinds: B comes from A, C from B (and gives D), D from C.
TEST_F(AnimalKinds, MovesAndRemovalsCarryTheLinksBetweenRows) {
    ScriptedDialogs d;
    CL_Categorie* herd = category(scratch.data.V_CatBestiaux, "Ovins");
    CL_Vecteur<CL_Bestiaux>& kinds = scratch.data.V_Bestiaux;
    CL_Bestiaux* a = kind(kinds, herd, "A");
    CL_Bestiaux* b = kind(kinds, herd, "B", 1);
    CL_Bestiaux* c = kind(kinds, herd, "C", 2);
    CL_Bestiaux* last = kind(kinds, herd, "D", 3);
    c->Donne[0] = 4;
    // A is in use: a farm's herd has a line of it.
    auto* farm = new CL_Agriculteur;
    scratch.data.V_Agriculteur.insNouveau(farm);
    auto* flock = new CL_Troupeau;
    farm->LesTroupeaux.add(flock);
    auto* line = new CL_InvAni;
    line->Animal = a;
    line->NoAnimal = a->No;
    flock->LesInvAni.insNouveau(line);
    HerdGrid h(scratch, d, herd);
    GridModel& g = h.grid;
    EXPECT_EQ(h.column(6), (Lines{"", "1", "2", "3"}));

    // C moves up over B: every 2 becomes 3 and every 3 becomes 2.
    h.editor.Classer();
    g.setRow(3);
    h.editor.moveRowUp();
    h.editor.BtBnFermClasstClick();
    EXPECT_EQ(h.column(2), (Lines{"A", "C", "B", "D"}));
    EXPECT_EQ(h.column(6), (Lines{"", "3", "1", "2"}));
    EXPECT_EQ(h.column(7), (Lines{"", "4", "", ""}));

    // A used kind stays; No keeps C; Yes takes it, D's link to it names nothing
    // and the rows below come up.
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::No).then(Dialogs::Answer::Yes);
    g.userMoveTo(2, 1);
    h.editor.BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_Utilise");
    g.userMoveTo(2, 2);
    h.editor.BtSupClick();
    EXPECT_EQ(h.column(2), (Lines{"A", "C", "B", "D"}));
    h.editor.BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_AttSupp");
    EXPECT_EQ(h.column(2), (Lines{"A", "B", "D"}));
    EXPECT_EQ(h.column(6), (Lines{"", "1", ""}));

    ASSERT_TRUE(h.editor.Stocker());
    ASSERT_EQ(kinds.Nbelt, 3);
    EXPECT_EQ(kinds[0], a);
    EXPECT_EQ(kinds[1], b);
    EXPECT_EQ(kinds[2], last);
    EXPECT_EQ(b->NoOrigine, 1);
    EXPECT_EQ(last->NoOrigine, -1);
}

// Copies go to the kinds below, into empty cells unless "Report Tout" is ticked.
TEST_F(AnimalKinds, CopyDownGivesTheValueOrTheRateToTheKindsBelow) {
    ScriptedDialogs d;
    CL_Categorie* herd = category(scratch.data.V_CatBestiaux, "Ovins");
    for (const char* n : {"A", "B", "C", "D"}) kind(scratch.data.V_Bestiaux, herd, n);
    auto* reduced = new CL_Tva;
    reduced->Nom = "Reduit";
    scratch.data.V_Tva.insNouveau(reduced);
    HerdGrid h(scratch, d, herd);
    GridModel& g = h.grid;
    const int price = HerdKindEditor::kColPrice;
    type(g, price, 3, "", price, 2);
    g.userEdit(price, 2, "175");
    h.editor.copyDown();
    EXPECT_EQ(h.column(price), (Lines{"150.00", "175", "175", "150.00"}));
    h.editor.ReportTout = true;
    h.editor.copyDown();
    EXPECT_EQ(h.column(price), (Lines{"150.00", "175", "175", "175"}));

    g.userMoveTo(HerdKindEditor::kColVat, 1);
    h.editor.MettreTva(reduced);
    h.editor.copyDown();
    EXPECT_EQ(h.column(HerdKindEditor::kColVat), (Lines{"Reduit", "Reduit", "Reduit", "Reduit"}));
    EXPECT_EQ(g.Cells(HerdKindEditor::kColVat, 5), "");  // no kind on the row
    ASSERT_TRUE(h.editor.Stocker());
    for (const CL_Bestiaux* k : scratch.data.V_Bestiaux) EXPECT_EQ(k->Tva, reduced) << k->Nom;
    EXPECT_FLOAT_EQ(scratch.data.V_Bestiaux[3]->Prix, 175);
}

// ----- category managers

using CategoryManager = OnScratchData;

TEST_F(CategoryManager, NamesAreTrimmedAndRefusedWhenEmptyOrGivenCaseIncluded) {
    ScriptedDialogs d;
    CategoryManagerEditor m(scratch.services(d));
    m.chooseNature(9);
    ASSERT_EQ(m.Kind.categories, &scratch.data.V_CatChStruct);
    struct Case {
        const char* name;
        bool stored;
        const char* refusal;
    } cases[] = {
        {"Batiments", true, nullptr},  {"   ", false, "L_PasNom"}, {"Batiments", false, "L_Existe"},
        {"batiments", true, nullptr},  {" Hangars ", true, nullptr},
    };
    int count = 0;
    for (const Case& c : cases) {
        if (c.refusal) d.then(Dialogs::Answer::Ok);
        EXPECT_EQ(m.storeCategory(c.name, 130), c.stored) << c.name;
        if (c.refusal) {
            EXPECT_EQ(d.shown.back().text, c.refusal) << c.name;
        }
        if (c.stored) ++count;
        EXPECT_EQ(scratch.data.V_CatChStruct.Nbelt, count) << c.name;
    }
    EXPECT_EQ(m.Categorie()->Nom, "Hangars");

    // Renaming the chosen one: to a name given it is refused, else it takes it.
    d.type("Batiments").then(Dialogs::Answer::Ok);
    std::string name;
    ASSERT_TRUE(m.askNewNameOfChosen(name));
    EXPECT_FALSE(m.storeCategory(name, 132));
    EXPECT_EQ(m.Categorie()->Nom, "Hangars");
    d.type("Garages");
    ASSERT_TRUE(m.askNewNameOfChosen(name));
    ASSERT_TRUE(m.storeCategory(name, 132));
    EXPECT_EQ(scratch.data.V_CatChStruct[2]->Nom, "Garages");
    EXPECT_EQ(scratch.data.V_CatChStruct.Nbelt, 3);
}

TEST_F(CategoryManager, ACopyTakesTheItemsOrTheAnimalKindsUnderNewNumbers) {
    ScriptedDialogs d;
    CategoryManagerEditor m(scratch.services(d));
    m.chooseNature(0);
    CL_Categorie* crops = category(scratch.data.V_CatProduit, "Cultures");
    CL_Categorie* other = category(scratch.data.V_CatProduit, "Autres");
    item(scratch.data.V_Produit, crops, "Ble");
    item(scratch.data.V_Produit, other, "Paille");
    item(scratch.data.V_Produit, crops, "Orge");
    item(scratch.data.V_Produit, crops, "Mais");
    m.choose(crops);

    // Under the name offered: refused, nothing copied.
    std::string name;
    d.type("Cultures").then(Dialogs::Answer::Ok);
    ASSERT_EQ(m.askCopyName(name), crops);
    EXPECT_FALSE(m.storeCategory(name, 130));
    EXPECT_EQ(scratch.data.V_Produit.Nbelt, 4);

    d.type("Cultures 2");
    ASSERT_EQ(m.askCopyName(name), crops);
    ASSERT_TRUE(m.storeCategory(name, 130));
    CL_Categorie* copy = m.Categorie();
    m.copyItems(crops, copy);
    const CL_Vecteur<CL_Item>& items = scratch.data.V_Produit;
    ASSERT_EQ(items.Nbelt, 7);
    const char* names[] = {"Ble", "Orge", "Mais"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[4 + i]->Nom, names[i]);
        EXPECT_EQ(items[4 + i]->Categorie, copy);
        EXPECT_EQ(items[4 + i]->NoCategorie, copy->No);
        for (int j = 0; j < 4; ++j) EXPECT_NE(items[4 + i]->No, items[j]->No);
    }

    // A herd's copy takes its kinds.
    m.chooseHerds();
    CL_Categorie* herd = category(scratch.data.V_CatBestiaux, "Ovins");
    kind(scratch.data.V_Bestiaux, herd, "Brebis");
    m.choose(herd);
    d.type("Caprins");
    ASSERT_EQ(m.askCopyName(name), herd);
    ASSERT_TRUE(m.storeCategory(name, 130));
    m.copyItems(herd, m.Categorie());
    ASSERT_EQ(scratch.data.V_Bestiaux.Nbelt, 2);
    EXPECT_EQ(scratch.data.V_Bestiaux[1]->Nom, "Brebis");
    EXPECT_EQ(scratch.data.V_Bestiaux[1]->Categorie, m.Categorie());
}

// A category that holds items (or a herd that holds kinds) stays; an empty one
// goes after its question, and only on Yes.
TEST_F(CategoryManager, DeletionIsRefusedWhileTheCategoryHoldsSomething) {
    ScriptedDialogs d;
    CategoryManagerEditor m(scratch.services(d));
    struct Case {
        bool herds;
        const char* refusal;
    } cases[] = {{false, "L_CatAElt"}, {true, "L_TroupeauUtil"}};
    for (const Case& c : cases) {
        if (c.herds) {
            m.chooseHerds();
        } else {
            m.chooseNature(0);
        }
        CL_Vecteur<CL_Categorie>& categories = *m.Kind.categories;
        CL_Categorie* full = category(categories, "Pleine");
        CL_Categorie* empty = category(categories, "Vide");
        if (c.herds) {
            kind(scratch.data.V_Bestiaux, full, "Brebis");
        } else {
            item(scratch.data.V_Produit, full, "Ble");
        }
        const int count = categories.Nbelt;
        m.choose(full);
        d.then(Dialogs::Answer::Ok);
        EXPECT_FALSE(m.confirmRemoval("L_Sup"));
        EXPECT_EQ(d.shown.back().text, c.refusal);
        m.choose(empty);
        d.then(Dialogs::Answer::No).then(Dialogs::Answer::Yes);
        EXPECT_FALSE(m.confirmRemoval("L_Sup"));
        ASSERT_TRUE(m.confirmRemoval("L_Sup"));
        EXPECT_EQ(d.shown.back().text, "L_JSup");
        EXPECT_EQ(d.shown.back().caption, "L_Sup");
        m.removeChosen(categories);
        EXPECT_EQ(m.Categorie(), nullptr);
        EXPECT_EQ(categories.Nbelt, count - 1);
        EXPECT_EQ(categories[categories.Nbelt - 1], full);
    }
}

TEST_F(CategoryManager, TheOrderOfTheListIsWrittenBackIntoTheVector) {
    ScriptedDialogs d;
    CategoryManagerEditor m(scratch.services(d));
    m.chooseNature(8);
    CL_Vecteur<CL_Categorie>& kinds = scratch.data.V_CatTypeZone;
    std::vector<CL_Categorie*> made;
    for (const char* n : {"A", "B", "C"}) made.push_back(category(kinds, n));
    m.writeOrder({made[2], made[0], made[1]});
    ASSERT_EQ(kinds.Nbelt, 3);
    EXPECT_EQ(kinds[0], made[2]);
    EXPECT_EQ(kinds[1], made[0]);
    EXPECT_EQ(kinds[2], made[1]);
    // The scratch data set has no file: nothing is written, the program's file neither.
    EXPECT_FALSE(m.writeDataFile());
}

// A store of the classification kinds refills the sorting keys: the ticked kinds stay
// ticked, in their order; a kind deleted leaves; a kind made joins unticked.
TEST_F(CategoryManager, StoringClassificationKindsRefillsTheSortingKeys) {
    ScriptedDialogs d;
    CategoryManagerEditor m(scratch.services(d));
    m.chooseNature(8);
    CL_Vecteur<CL_Categorie>& kinds = scratch.data.V_CatTypeZone;
    std::vector<CL_Categorie*> made;
    for (const char* n : {"A", "B", "C"}) made.push_back(category(kinds, n));
    const int a = made[0]->No, c = made[2]->No;
    scratch.data.Document.setClassificationKeys({{c, true}, {made[1]->No, false}, {a, true}});
    m.choose(made[1]);
    m.removeChosen(kinds);
    const int d4 = category(kinds, "D")->No;
    m.writeDataFile();
    EXPECT_EQ(scratch.data.Document.ClassificationKeys,
              (std::vector<ClassificationKeyEntry>{{c, true}, {a, true}, {d4, false}}));
    EXPECT_EQ(scratch.data.Document.ChosenClassificationKinds, (std::vector<int>{c, a}));
    // Another nature's store leaves them alone.
    scratch.data.Document.setClassificationKeys({});
    m.chooseNature(9);
    m.writeDataFile();
    EXPECT_TRUE(scratch.data.Document.ClassificationKeys.empty());
}

}  // namespace
