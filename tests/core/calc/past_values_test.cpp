#include <string>

#include "calc/past_values.h"
#include "formula_fixture.h"
#include "model/CL_Formule.h"
#include "model/CL_Passe.h"

namespace {

class PastValues : public FormulaTest {
protected:
    void SetUp() override {
        FormulaTest::SetUp();
        // The dictionary is rebuilt before linking: no element carries past values yet.
        ble->Passe = nullptr;
    }
    // A formula line of the farm's products whose ten years share one program.
    CL_Formule* productLine(const std::string& text) {
        auto* f = new CL_Formule;
        CL_Prog* p = compileOrFail(text);
        for (int y = 0; y < 10; ++y) f->Prog[y] = p;
        farm->LesProduits.ins(f);
        return f;
    }
    CL_Passe* record(int nature, int cat, int item, float first) {
        auto* p = new CL_Passe(nature, cat, item);
        p->ValPasse[0] = first;
        farm->LstPasse.add(p);
        return p;
    }
    CL_Elt* elementOf(const std::string& nom) {
        for (CL_Elt* e : V_Elt)
            if (e->Nom == nom) return e;
        return nullptr;
    }
};

TEST_F(PastValues, AFarmWithoutRecordsGetsNone) {
    productLine("Produits : Céréales : Blé(N-1)");
    LierPasse(*Compil, V_Indicateur, *farm);
    EXPECT_EQ(farm->LstPasse.Count(), 0);
    EXPECT_EQ(ble->Passe, nullptr);
}

TEST_F(PastValues, LinksRecordsAndAddsOneForEachElementReadWithAYear) {
    CL_Passe* azote = record(1, 1, 1, 42);
    record(0, 1, 77, 9);  // its element no longer exists
    productLine("Produits : Céréales : Blé(N-1) + Produits : Céréales : Blé(N-2) + Produits : Fruits : Pomme(N)");
    productLine("Produits : Céréales : Blé(3) + Produits : Céréales : Orge");
    LierPasse(*Compil, V_Indicateur, *farm);
    ASSERT_EQ(farm->LstPasse.Count(), 4);
    EXPECT_EQ(elementOf("Azote")->Passe, azote->ValPasse);
    // Blé (one record for every reference) and Pomme, in the order met; Orge has no year.
    CL_Passe* bleRecord = farm->LstPasse[2];
    EXPECT_EQ(bleRecord->Cle[0], 0);
    EXPECT_EQ(bleRecord->Cle[1], 1);
    EXPECT_EQ(bleRecord->Cle[2], 1);
    EXPECT_EQ(bleRecord->ValPasse[4], 0);
    EXPECT_EQ(ble->Passe, bleRecord->ValPasse);
    EXPECT_EQ(farm->LstPasse[3]->Cle[2], 4);
    EXPECT_EQ(elementOf("Orge")->Passe, nullptr);
    // The record of a missing element stays, unlinked.
    EXPECT_EQ(farm->LstPasse[1]->Cle[2], 77);
    EXPECT_EQ(farm->LstPasse[1]->ValPasse[0], 9);

    // The evaluator reads them.
    bleRecord->ValPasse[4] = 6;
    EXPECT_EQ(values("Produits : Céréales : Blé(N-1)")[0], 6);
    EXPECT_EQ(values("Charges : Engrais : Azote(N-5)")[0], 42);
}

TEST_F(PastValues, IndicatorProgramsCountToo) {
    record(1, 1, 1, 0);
    indicator(0, "Ind A", "Produits : Fruits : Pomme(N-1) + Indicateurs : Eco : Ind A(N-1)");
    LierPasse(*Compil, V_Indicateur, *farm);
    ASSERT_EQ(farm->LstPasse.Count(), 3);
    EXPECT_EQ(farm->LstPasse[1]->Cle[2], 4);
    EXPECT_EQ(farm->LstPasse[2]->Cle[0], 19);
}

TEST_F(PastValues, CreerPasseFormulesTakesASharedProgramOnce) {
    OwnedList<CL_Passe> list;
    CL_Vecteur<CL_Formule> lines;
    auto* f = new CL_Formule;
    CL_Prog* shared = compileOrFail("Produits : Céréales : Blé(N-1)");
    CL_Prog* other = compileOrFail("Produits : Fruits : Pomme(2)");
    for (int y = 0; y < 10; ++y) f->Prog[y] = y == 5 ? other : shared;
    lines.ins(f);
    CreerPasseFormules(*Compil, list, lines);
    EXPECT_EQ(list.Count(), 2);
    lines.purge();
}

}  // namespace
