#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Vecteur.h"

#include "model/CL_Categorie.h"

namespace {

template <class T>
T* linkTo(int& storage) {
    return reinterpret_cast<T*>(&storage);
}

void fill(float* values, int n, float first) {
    for (int i = 0; i < n; ++i) values[i] = first + i;
}

CL_QuanVal* newLine(int no, float first) {
    auto* line = new CL_QuanVal;
    line->No = no;
    fill(line->Qte, 10, first);
    fill(line->Val, 10, first * 10);
    fill(line->Tab11, 11, first * 100);
    return line;
}

// Category vectors of a small dictionary: three product categories, numbered 4, 0, 9.
struct Categories : ::testing::Test {
    CL_Vecteur<CL_Categorie> produit, charge, chStruct, recDiv, depDiv, recFam, depFam;

    Categories() {
        for (int no : {4, 0, 9}) add(produit, no);
        add(charge, 2);
        add(depFam, 1);
    }
    ~Categories() override {
        for (auto* v : {&produit, &charge, &chStruct, &recDiv, &depDiv, &recFam, &depFam}) v->purge();
    }
    static void add(CL_Vecteur<CL_Categorie>& v, int no) {
        auto* c = new CL_Categorie;
        c->No = no;
        v.ins(c);
    }
    CL_AgriRes* newRecord() {
        return new CL_AgriRes(produit, charge, chStruct, recDiv, depDiv, recFam, depFam);
    }
};

// A computed record: item lines, externalities shared with their sign lists, herd lines,
// values in arrays and totals.
void compute(CL_AgriRes& r) {
    r.QVProduit->ins(newLine(11, 1));
    r.QVProduit->ins(newLine(12, 2));
    r.QVCharge->insNouveau(newLine(21, 3));
    auto* pos = newLine(31, 4);
    auto* neg = newLine(41, 5);
    r.QVExternalite->ins(pos);
    r.QVExternalite->ins(neg);
    r.QVExtPos->ins(pos);
    r.QVExtNeg->ins(neg);
    r.QVChStruct->ins(newLine(51, 6));
    r.QVRecDiv->ins(newLine(52, 6));
    r.QVDepDiv->ins(newLine(53, 6));
    r.QVRecFam->ins(newLine(54, 6));
    r.QVDepFam->ins(newLine(55, 6));
    r.QVVenteAni->ins(newLine(61, 7));
    r.QVAchatAni->ins(newLine(62, 8));
    r.CatExt1->ins(newLine(3, 9));

    for (auto* line : *r.CatProduit) {
        fill(line->Qte, 10, 1);
        fill(line->Val, 10, 2);
        fill(line->Tab11, 11, 3);
    }
    fill(r.TotProduit, 10, 100);
    fill(r.Annexe2, 10, 110);
    fill(r.Bilan2, 11, 120);
    fill(r.Ceg10, 10, 130);
    fill(r.FraisOccc, 10, 140);
    fill(r.SoldeCumule, 10, 150);
    fill(r.ResultatCeg, 10, 160);
    fill(r.Bilan15, 10, 170);
    fill(r.Annexe9, 10, 180);
    fill(r.Bilan19, 11, 190);
    r.TresoDebut = 2500;

    float borrowed[10] = {1000}, repaid[10], interest[10] = {50}, debt[11] = {0, 900};
    fill(repaid, 10, 100);
    r.EmpLTE->ajoute(borrowed, repaid, interest, debt);
    r.EmpLTP->ajoute(borrowed, repaid, interest, debt);
    r.EmpTotalP->ajoute(*r.EmpLTP);
    r.EmpTotalP->ajoute(*r.EmpCTP);
    fill(r.ImmoTotal->VResiduelle, 11, 200);
    r.ImmoTotal->Vide = 0;
    fill(r.Sub->Reste, 11, 300);
    fill(r.Creance->Encours, 11, 400);
    r.Creance->Vide = 0;
    fill(r.Dette->Encours, 11, 500);
    r.Dette->Vide = 0;
    fill(r.Tva->Solde, 10, 600);
}

TEST_F(Categories, NewRecordHasOneLinePerCategoryAndEmptyItemLists) {
    int item = 0;
    std::unique_ptr<CL_AgriRes> r(newRecord());
    ASSERT_EQ(r->CatProduit->Nbelt, 3);
    int expected[] = {4, 0, 9};
    for (int i = 0; i < 3; ++i) {
        CL_QuanVal* line = (*r->CatProduit)[i];
        EXPECT_EQ(line->No, expected[i]);
        EXPECT_EQ(line->Categorie, produit[i]);
        EXPECT_EQ(line->Item, nullptr);
        EXPECT_EQ(line->Repart, nullptr);
        EXPECT_EQ(line->Flag, ' ');
        for (int y = 0; y < 10; ++y) EXPECT_EQ(line->Qte[y] + line->Val[y], 0);
    }
    EXPECT_EQ(r->CatCharge->Nbelt, 1);
    EXPECT_EQ(r->CatDepFam->Nbelt, 1);
    EXPECT_EQ((*r->CatDepFam)[0]->No, 1);
    for (auto* list : {r->CatExt1, r->CatExt2, r->CatChStruct, r->CatRecDiv, r->CatDepDiv, r->CatRecFam,
                       r->QVProduit, r->QVCharge, r->QVExternalite, r->QVExtNeg, r->QVExtPos,
                       r->QVChStruct, r->QVRecDiv, r->QVDepDiv, r->QVRecFam, r->QVDepFam,
                       r->QVVenteAni, r->QVAchatAni})
        EXPECT_EQ(list->Nbelt, 0);

    for (auto* t : {r->EmpLTE, r->EmpCTE, r->EmpLTP, r->EmpCTP, r->AutreEmpLT, r->AutreEmpCT,
                    r->EmpTotalE, r->EmpTotalP, r->PlactE, r->PlactP})
        EXPECT_EQ(t->Vide, 1);
    for (auto* t : {r->Immo, r->Petit, r->ImmoGlobal, r->ImmoTotal}) EXPECT_EQ(t->Vide, 1);
    EXPECT_EQ(r->Creance->Vide, 1);
    EXPECT_EQ(r->Dette->Vide, 1);
    EXPECT_EQ(r->TresoDebut, 0);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(r->TotProduit[y] + r->Annexe9[y] + r->Tva->Solde[y] + r->Sub->Recu[y], 0);

    // The small-equipment line only links what the farm makes for it.
    CL_QuanVal small(linkTo<CL_Item>(item), linkTo<CL_ItemRepart>(item));
    EXPECT_EQ(small.Item, linkTo<CL_Item>(item));
    EXPECT_EQ(small.Repart, linkTo<CL_ItemRepart>(item));
    EXPECT_EQ(small.No, 0);
    EXPECT_EQ(small.Categorie, nullptr);
}

TEST_F(Categories, RazEmptiesItemListsAndKeepsCategoryAndHerdLines) {
    std::unique_ptr<CL_AgriRes> r(newRecord());
    compute(*r);
    r->raz();

    for (auto* list : {r->QVProduit, r->QVCharge, r->QVExternalite, r->QVExtNeg, r->QVExtPos,
                       r->QVChStruct, r->QVRecDiv, r->QVDepDiv, r->QVRecFam, r->QVDepFam}) {
        EXPECT_EQ(list->Nbelt, 0);
        EXPECT_EQ(list->NoX, 0);
    }
    ASSERT_EQ(r->CatProduit->Nbelt, 3);
    for (auto* line : *r->CatProduit) {
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(line->Qte[y], 0);
            EXPECT_EQ(line->Val[y], 0);
        }
        EXPECT_EQ(line->Tab11[0], 3);  // only quantities and values are reset
    }
    ASSERT_EQ(r->CatExt1->Nbelt, 1);
    EXPECT_EQ((*r->CatExt1)[0]->Val[5], 0);

    ASSERT_EQ(r->QVVenteAni->Nbelt, 1);
    EXPECT_EQ((*r->QVVenteAni)[0]->Val[9], 79);
    ASSERT_EQ(r->QVAchatAni->Nbelt, 1);
    EXPECT_EQ((*r->QVAchatAni)[0]->Qte[0], 8);

    for (auto* t : {r->EmpLTE, r->EmpCTE, r->EmpLTP, r->EmpCTP, r->AutreEmpLT, r->AutreEmpCT,
                    r->EmpTotalE, r->EmpTotalP, r->PlactE, r->PlactP}) {
        EXPECT_EQ(t->Vide, 1);
        EXPECT_EQ(t->Annuite[0], 0);
        EXPECT_EQ(t->Dette[1], 0);
    }
    for (auto* t : {r->Immo, r->Petit, r->ImmoGlobal, r->ImmoTotal}) {
        EXPECT_EQ(t->Vide, 1);
        EXPECT_EQ(t->VResiduelle[10], 0);
    }
    EXPECT_EQ(r->Sub->Reste[3], 0);
    EXPECT_EQ(r->Creance->Vide, 1);
    EXPECT_EQ(r->Creance->Encours[0], 0);
    EXPECT_EQ(r->Dette->Encours[10], 0);

    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(r->TotProduit[y], 0);
        EXPECT_EQ(r->Annexe2[y], 0);
        EXPECT_EQ(r->Ceg10[y], 0);
        EXPECT_EQ(r->FraisOccc[y], 0);
        EXPECT_EQ(r->SoldeCumule[y], 0);
    }
    EXPECT_EQ(r->Bilan2[10], 0);
    EXPECT_EQ(r->TresoDebut, 0);

    // Left for the calculation to rewrite.
    EXPECT_EQ(r->ResultatCeg[0], 160);
    EXPECT_EQ(r->Bilan15[9], 179);
    EXPECT_EQ(r->Annexe9[0], 180);
    EXPECT_EQ(r->Bilan19[10], 200);
    EXPECT_EQ(r->Tva->Solde[0], 600);

    // The emptied record can be computed again.
    compute(*r);
    EXPECT_EQ(r->QVExternalite->Nbelt, 2);
}

// Every figure, link and count of a record, in a row of numbers.
std::vector<double> everything(const CL_AgriRes& r) {
    std::vector<double> out;
    auto put = [&out](const float* v, int n) { out.insert(out.end(), v, v + n); };
    auto link = [&out](const void* p) { out.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(p))); };
    for (const CL_Vecteur<CL_QuanVal>* list :
         {r.QVProduit, r.QVCharge, r.QVExternalite, r.QVExtNeg, r.QVExtPos, r.QVChStruct, r.QVRecDiv, r.QVDepDiv,
          r.QVRecFam, r.QVDepFam, r.QVVenteAni, r.QVAchatAni, r.CatProduit, r.CatCharge, r.CatExt1, r.CatExt2,
          r.CatChStruct, r.CatRecDiv, r.CatDepDiv, r.CatRecFam, r.CatDepFam}) {
        out.push_back(list->Nbelt);
        out.push_back(list->NoX);
        for (const CL_QuanVal* l : *list) {
            out.push_back(l->No);
            link(l->Item);
            link(l->Categorie);
            link(l->Repart);
            out.push_back(l->Flag);
            put(l->Qte, 10);
            put(l->Val, 10);
            put(l->Tab11, 11);
        }
    }
    for (const float* a : {r.TotProduit, r.TotCharge, r.Annexe1, r.Annexe2, r.TotRecDiv, r.TotDepDiv, r.TotChStruct,
                           r.TotRecFam, r.TotDepFam, r.Ceg8, r.Annexe4, r.Ceg18, r.Ceg10, r.FraisOccc, r.Marge,
                           r.Annexe5, r.Annexe6, r.Solde, r.SoldeCumule, r.Bilan15, r.Ceg3, r.Ceg4, r.Annexe7, r.Ceg5,
                           r.Ceg6, r.Ceg0, r.Ceg12, r.Ceg16, r.Annexe8, r.ResultatCeg, r.Bilan11, r.Bilan21, r.EBE,
                           r.CAF, r.Annexe9})
        put(a, 10);
    for (const float* a : {r.Bilan2, r.Bilan6, r.Bilan4, r.Annexe3, r.Bilan5, r.Bilan3, r.Bilan0, r.Bilan10, r.Bilan12,
                           r.Bilan22, r.Bilan14, r.Bilan8, r.Bilan19})
        put(a, 11);
    for (const CL_TotEmp* t : {r.EmpLTE, r.EmpCTE, r.EmpLTP, r.EmpCTP, r.AutreEmpLT, r.AutreEmpCT, r.EmpTotalE,
                               r.EmpTotalP, r.PlactE, r.PlactP}) {
        for (const float* a : {t->Nouveau, t->RembCap, t->Interet, t->Annuite, t->InteretCapitalise, t->PrepaidInterest})
            put(a, 10);
        put(t->Dette, 11);
        out.push_back(t->Vide);
    }
    for (const CL_TotImmo* t : {r.Immo, r.Petit, r.ImmoGlobal, r.ImmoTotal}) {
        for (const float* a : {t->Achat, t->Vente, t->Amortissement, t->ValDetenue, t->TvaAchat, t->TvaVente,
                               t->ValCedee, t->ProdImmo})
            put(a, 10);
        put(t->VResiduelle, 11);
        out.push_back(t->Vide);
    }
    put(r.Sub->Recu, 10);
    put(r.Sub->Repris, 10);
    put(r.Sub->Reste, 11);
    for (const CL_TotEnCours* t : {r.Creance, r.Dette}) {
        put(t->Paye, 10);
        put(t->Annexe, 11);
        put(t->Encours, 11);
        put(t->Annexe2, 10);
        out.push_back(t->Vide);
    }
    for (const float* a : {r.Tva->Encaisse, r.Tva->Verse, r.Tva->AcompteAout, r.Tva->AcompteNov, r.Tva->AcompteFev,
                           r.Tva->AcompteMai, r.Tva->Remboursement, r.Tva->Regularisation, r.Tva->Solde})
        put(a, 10);
    out.push_back(r.TresoDebut);
    return out;
}

// A computed record renewed is what a new record is, whatever the categories became
// since it was made; it is computed and renewed again without a line lost or freed twice.
TEST_F(Categories, ARenewedRecordIsWhatANewOneIs) {
    struct Case {
        const char* name;
        void (*change)(Categories&);
    };
    const Case cases[] = {
        {"categories unchanged", [](Categories&) {}},
        {"a product category added", [](Categories& c) { add(c.produit, 7); }},
        {"the charge category gone", [](Categories& c) { c.charge.purge(); }},
        {"two product categories swapped",
         [](Categories& c) { std::swap(c.produit.Elements[0], c.produit.Elements[2]); }},
        {"a family category added", [](Categories& c) { add(c.recFam, 5); }},
    };
    for (const Case& k : cases) {
        std::unique_ptr<CL_AgriRes> r(newRecord());
        compute(*r);
        auto* both = newLine(71, 1);
        r->QVExternalite->ins(both);
        r->QVExtPos->ins(both);
        r->QVExtNeg->ins(both);
        const unsigned long renewals = r->Renewals;
        k.change(*this);
        r->renew(produit, charge, chStruct, recDiv, depDiv, recFam, depFam);
        std::unique_ptr<CL_AgriRes> fresh(newRecord());
        EXPECT_EQ(everything(*r), everything(*fresh)) << k.name;
        EXPECT_EQ(r->Renewals, renewals + 1) << k.name;
        compute(*r);
        r->renew(produit, charge, chStruct, recDiv, depDiv, recFam, depFam);
        EXPECT_EQ(everything(*r), everything(*fresh)) << k.name;
    }
}

TEST_F(Categories, CopyHoldsTheSameValuesAndOwnsItsLines) {
    std::unique_ptr<CL_AgriRes> r(newRecord());
    compute(*r);
    std::unique_ptr<CL_AgriRes> copy(new CL_AgriRes(*r));

    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(copy->Annexe2[y], r->Annexe2[y]);
        EXPECT_EQ(copy->ResultatCeg[y], r->ResultatCeg[y]);
        EXPECT_EQ(copy->TotProduit[y], r->TotProduit[y]);
        EXPECT_EQ(copy->SoldeCumule[y], r->SoldeCumule[y]);
        EXPECT_EQ(copy->Annexe9[y], r->Annexe9[y]);
        EXPECT_EQ(copy->EmpTotalP->Annuite[y], r->EmpTotalP->Annuite[y]);
        EXPECT_EQ(copy->EmpTotalP->Nouveau[y], r->EmpTotalP->Nouveau[y]);
        EXPECT_EQ(copy->Tva->Solde[y], r->Tva->Solde[y]);
    }
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(copy->Creance->Encours[i], r->Creance->Encours[i]);
        EXPECT_EQ(copy->Dette->Encours[i], r->Dette->Encours[i]);
        EXPECT_EQ(copy->Bilan19[i], r->Bilan19[i]);
        EXPECT_EQ(copy->Sub->Reste[i], r->Sub->Reste[i]);
        EXPECT_EQ(copy->ImmoTotal->VResiduelle[i], r->ImmoTotal->VResiduelle[i]);
    }
    EXPECT_EQ(copy->EmpTotalP->Vide, 0);
    EXPECT_EQ(copy->EmpTotalE->Vide, 1);
    EXPECT_EQ(copy->Creance->Vide, 0);
    EXPECT_EQ(copy->TresoDebut, 2500);
    EXPECT_NE(copy->EmpTotalP, r->EmpTotalP);
    EXPECT_NE(copy->Tva, r->Tva);

    ASSERT_EQ(copy->QVProduit->Nbelt, 2);
    EXPECT_NE((*copy->QVProduit)[0], (*r->QVProduit)[0]);
    EXPECT_EQ((*copy->QVProduit)[1]->No, 12);
    EXPECT_EQ((*copy->QVProduit)[1]->Val[3], 23);
    EXPECT_EQ((*copy->CatProduit)[2]->Categorie, produit[2]);
    EXPECT_EQ(copy->QVExtPos->Nbelt, 1);
    EXPECT_EQ(copy->QVVenteAni->Nbelt, 1);

    // Changing or emptying the copy leaves the source alone.
    (*copy->QVProduit)[0]->Val[0] = -1;
    copy->EmpLTE->Interet[0] = -1;
    copy->raz();
    EXPECT_EQ((*r->QVProduit)[0]->Val[0], 10);
    EXPECT_EQ(r->EmpLTE->Interet[0], 50);
    EXPECT_EQ(r->QVExternalite->Nbelt, 2);
    EXPECT_EQ(r->TotProduit[0], 100);

    // Destroying the source first leaves the copy whole.
    r.reset();
    EXPECT_EQ(copy->CatProduit->Nbelt, 3);
    EXPECT_EQ(copy->ResultatCeg[0], 160);
}

TEST_F(Categories, SharedExternalityLinesAreDeletedOnce) {
    // The sanitizer build reports a double free or a leak here if the ownership is wrong.
    std::unique_ptr<CL_AgriRes> r(newRecord());
    compute(*r);
    // An externality with both signs' lists pointing at it, and a sign line of its own.
    auto* both = newLine(71, 1);
    r->QVExternalite->ins(both);
    r->QVExtPos->ins(both);
    r->QVExtNeg->ins(both);
    r->QVExtNeg->ins(newLine(72, 1));
    r->raz();
    compute(*r);
    r.reset();

    std::unique_ptr<CL_AgriRes> empty(new CL_AgriRes);
    EXPECT_EQ(empty->CatProduit->Nbelt, 0);
}

TEST(LoanTotals, AjouteAddsOneLoanSchedule) {
    CL_TotEmp t;
    float borrowed[10] = {1000}, repaid[10], interest[10] = {50, 45, 40}, debt[11] = {0, 900, 800};
    for (float& v : repaid) v = 100;
    t.ajoute(borrowed, repaid, interest, debt);
    EXPECT_EQ(t.Vide, 0);
    EXPECT_EQ(t.Annuite[0], 150);
    EXPECT_EQ(t.Annuite[1], 145);
    EXPECT_EQ(t.Annuite[9], 100);
    EXPECT_EQ(t.Nouveau[0], 1000);
    EXPECT_EQ(t.Nouveau[1], 0);
    EXPECT_EQ(t.Dette[1], 900);

    t.ajoute(borrowed, repaid, interest, debt);
    EXPECT_EQ(t.Annuite[0], 300);
    EXPECT_EQ(t.Dette[2], 1600);
    EXPECT_EQ(t.RembCap[9], 200);

    CL_TotEmp total;
    total.ajoute(t);
    total.ajoute(CL_TotEmp());  // an empty total adds nothing but marks the sum as filled
    EXPECT_EQ(total.Annuite[0], 300);
    EXPECT_EQ(total.Interet[2], 80);
    EXPECT_EQ(total.Vide, 0);

    total.raz();
    EXPECT_EQ(total.Vide, 1);
    EXPECT_EQ(total.Annuite[0], 0);
    EXPECT_EQ(total.Dette[2], 0);
}

TEST(ResultTotals, DefaultsAndResets) {
    CL_TotImmo immo;
    immo.Achat[0] = 1;
    immo.ProdImmo[9] = 2;
    immo.VResiduelle[10] = 3;
    immo.Vide = 0;
    CL_TotImmo immoCopy(immo);
    EXPECT_EQ(immoCopy.ProdImmo[9], 2);
    EXPECT_EQ(immoCopy.Vide, 0);
    immo.raz();
    EXPECT_EQ(immo.Achat[0] + immo.ProdImmo[9] + immo.VResiduelle[10], 0);
    EXPECT_EQ(immo.Vide, 1);
    EXPECT_EQ(immoCopy.VResiduelle[10], 3);

    CL_TotSub sub;
    EXPECT_EQ(sub.Recu[0] + sub.Repris[9] + sub.Reste[10], 0);

    CL_TotEnCours enCours;
    EXPECT_EQ(enCours.Vide, 1);
    EXPECT_EQ(enCours.Annexe[10] + enCours.Annexe2[9] + enCours.Encours[10] + enCours.Paye[0], 0);

    CL_TvaEnt tva;
    tva.Encaisse[0] = 5;
    tva.Solde[9] = 6;
    CL_TvaEnt tvaCopy(tva);
    tva.raz();
    EXPECT_EQ(tva.Encaisse[0] + tva.Solde[9], 0);
    EXPECT_EQ(tvaCopy.Solde[9], 6);

    CL_QuanVal line;
    line.No = 5;
    line.Flag = 'X';
    line.Val[9] = 7;
    CL_QuanVal lineCopy(line);
    EXPECT_EQ(lineCopy.No, 5);
    EXPECT_EQ(lineCopy.Val[9], 7);
    EXPECT_EQ(lineCopy.Flag, ' ');
}

}  // namespace
