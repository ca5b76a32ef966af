/*
 * Checks the functions that fill list, tree and check-list models: what text an entry shows, which
 * object, code or word travels with it, and when an extra "[...]" entry closes the list. A typical
 * case puts elements in a local vector or in the shared V_ collections, runs a filler and reads
 * the model back. The fixture resets the program-wide data set before and after each of its cases,
 * so that elements of one case don't show up in the next. The last case calls static functions
 * only and does without the fixture.
 */
#include <gtest/gtest.h>

#include "data_window_services.h"
#include "model/CL_Atelier.h"
#include "model/CL_Ensemble.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

using namespace tarvel::platform;

namespace {

class Fillers : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override {
        // The category case points Global at a local of its own body, which no longer exists here.
        DataWindowServices::Global = nullptr;
        programDataSet().reset();
    }
    // Hands back the new element so that a case can set further fields. Cases with a local vector
    // end with purge(); those using the V_ collections rely on the reset in TearDown.
    template <class T>
    T* add(CL_Vecteur<T>& v, int no, const char* name) {
        auto* e = new T;
        e->No = no;
        e->Nom = name;
        v.ins(e);
        return e;
    }
    DataWindowServices services;
};

}  // namespace

TEST_F(Fillers, CategoryListEndsWithNewUnlessTheManagerIsOfNature3) {
    CL_Vecteur<CL_Categorie> cats;
    add(cats, 1, "A");
    add(cats, 2, "B");
    ListModel list;
    services.RemplirLB(list, cats, 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Objects<CL_Categorie>(1), cats[1]);
    EXPECT_EQ(list.text(2), "[...]");
    // The nature is set on a second instance, not on the one that fills, so the filler has to read
    // it through Global. The count of 2 also shows that filling again replaces the old entries.
    DataWindowServices global;
    global.NatureEnCours = 3;
    DataWindowServices::Global = &global;
    services.RemplirLB(list, cats, 0);
    EXPECT_EQ(list.Count(), 2);
    cats.purge();
}

TEST_F(Fillers, UnitSystemsInThreeColumnsOfSix) {
    CL_Vecteur<CL_SystemeUnite> systems;
    auto* s = add(systems, 1, "");
    s->UUt = "kilogramme";
    s->UTrans = "t";
    s->UGlobal = "kt";
    ListModel list;
    services.RemplirLB(list, systems, 1);
    // Columns are cut or padded to six characters with one blank between them: "kilogramme"
    // becomes "kilogr", "t" gets five blanks and "kt" four. They line up only in a fixed-pitch
    // font, hence the next check.
    EXPECT_EQ(list.text(0), "kilogr t      kt    ");
    EXPECT_EQ(list.FontName(), "Courier New");
    EXPECT_EQ(list.text(1), "[...]");
    services.RemplirLB(list, systems, 0);
    EXPECT_EQ(list.Count(), 1);
    systems.purge();
}

TEST_F(Fillers, ActivityTreeCarriesTheNatureCodeOnNewEntries) {
    add(V_CatCulture, 1, "Cereales");
    add(V_CatCulture, 2, "Vide");
    auto* ble = add(V_Culture, 1, "Ble");
    ble->NoCategorie = 1;
    auto* orphan = add(V_Culture, 2, "Sans categorie");
    // No category has number 9, so neither category's count leaves room for this element.
    orphan->NoCategorie = 9;
    TreeModel tree;
    services.RemplirTVAtelier(tree, V_CatCulture, V_Culture);
    ASSERT_EQ(tree.TopCount(), 3);
    TreeNode* cereals = tree.Top(0);
    ASSERT_EQ(cereals->Count(), 2);
    EXPECT_EQ(cereals->Item(0)->Objects<CL_Atelier>(), ble);
    EXPECT_EQ(cereals->Item(1)->Text(), "[...]");
    EXPECT_EQ(cereals->Item(1)->Data().code(), 15);
    EXPECT_EQ(tree.Top(1)->Count(), 1);  // an empty category still shows, with its "[...]"
    EXPECT_EQ(tree.Top(2)->Data().code(), 15);
}

TEST_F(Fillers, PayablesCarryTheirFamilyWords) {
    TreeModel tree;
    services.RemplirTVDettes(tree);
    ASSERT_EQ(tree.TopCount(), 3);
    EXPECT_EQ(tree.Top(1)->Item(tree.Top(1)->Count() - 1)->Data().word(), "ChStruct");
    EXPECT_EQ(DataWindowServices::natureOfFamily("ChStruct"), 9);
    EXPECT_EQ(DataWindowServices::natureOfFamily("RecDiv"), 5);
}

TEST_F(Fillers, VariationTreeDescriptorsAreMadeOnce) {
    TreeModel tree;
    services.RemplirTVAleaPrix(tree);
    const void* first = tree.Top(0)->Item(0)->Data().address();
    auto* d = tree.Top(0)->Item(0)->Data().object<DescAlea>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Grandeur, 12);
    EXPECT_EQ(d->Genre, 1);
    EXPECT_TRUE(tree.Top(0)->Item(0)->Expanded());
    services.RemplirTVAleaPrix(tree);
    EXPECT_EQ(tree.Top(0)->Item(0)->Data().address(), first);
    services.RemplirTVAleaRdt(tree);
    EXPECT_EQ(tree.TopCount(), 3);
    EXPECT_EQ(tree.Top(2)->Item(1)->Data().object<DescAlea>()->Famille, 21);
}

TEST_F(Fillers, SetVariantsAreNumberedAndIndented) {
    auto* set = add(V_Ensemble, 1, "Zone");
    auto* v1 = add(V_Ensemble, 2, "Zone");
    auto* v11 = add(V_Ensemble, 3, "Zone");
    // Marked as variants, these two are listed only beneath their parent, which keeps the count at
    // 3 although V_Ensemble holds them too.
    v1->EstVariante = 1;
    v11->EstVariante = 1;
    set->LstVariante.add(new EntreeEnsemble(2, v1));
    v1->LstVariante.add(new EntreeEnsemble(3, v11));
    CheckListModel list;
    services.RemplirChLBEnsembles(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.text(0), "Zone");
    EXPECT_EQ(list.text(1), "Zone      1");
    EXPECT_EQ(list.text(2), "Zone            11");
    EXPECT_EQ(v1->NoVariante, 1);
    // The filler writes the number back into the element: the parent's 1 followed by the child's
    // rank 1 gives 11.
    EXPECT_EQ(v11->NoVariante, 11);
}

TEST(DataWindowServicesTexts, NumbersAndMonths) {
    EXPECT_DOUBLE_EQ(DataWindowServices::ValeurDe("1 234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(DataWindowServices::ValeurDe("1,5,2"), 0);
    EXPECT_EQ(DataWindowServices::NomMois(3), "mars");
    // The accented letter is one byte, E9, not a UTF-8 pair.
    EXPECT_EQ(DataWindowServices::NomMois(2), "f\xE9vrier");
    EXPECT_EQ(DataWindowServices::NomMois(13), "");
}
