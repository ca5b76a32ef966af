#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access_activities_support.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {
// Named apart: the tests of one build batch share their file-local names.
namespace activity_needs_test {

using Rows = std::vector<std::string>;

CL_Calendrier* addCalendar(DataSet& d, int no, int periods) {
    auto* c = new CL_Calendrier;
    c->No = no;
    for (int p = 0; p < periods; ++p) c->V_Periode.insNouveau(new CL_Periode);
    d.V_Calendrier.ins(c);
    return c;
}

CL_Atelier* addCrop(DataSet& d, CL_Vecteur<CL_Atelier>& v, int no, int nature, int phases) {
    if (!d.V_CatCulture.trouve(0)) {
        auto* c = new CL_Categorie;
        d.V_CatCulture.ins(c);
    }
    auto* a = new CL_Atelier;
    a->No = no;
    a->Nom = "a";
    a->Nature = nature;
    a->NbPhase = phases;
    v.ins(a);
    return a;
}

TEST(AccessActivityLabour, NeedsGiveOnlyTheirNonZeroCells) {
    DataSet d;
    CL_Calendrier* months = addCalendar(d, 6, 12);
    CL_Calendrier* seasons = addCalendar(d, 2, 4);
    CL_Atelier* herd = addCrop(d, d.V_Animaux, 9, 14, 2);
    // Written on calendar 6 first, then 2, then an all-zero need on 6 of another activity.
    auto* need = new CL_BesTrav(2, months);
    need->Besoins->MetVal(3, 1, 8.0f);
    herd->V_BesTrav.ins(need);
    auto* second = new CL_BesTrav(2, seasons);
    second->Besoins->MetVal(0, 0, 1.5f);
    second->Besoins->MetVal(3, 1, 2.0f);
    herd->V_BesTrav.ins(second);
    herd->V_BesTrav.ins(nullptr);  // an empty entry is passed over
    CL_Atelier* idle = addCrop(d, d.V_Animaux, 10, 14, 3);
    idle->V_BesTrav.ins(new CL_BesTrav(3, months));
    ActivityDatabase db;
    EXPECT_EQ(db.write(d, "EcrireAte_BesTrav2"), 0);

    EXPECT_EQ(db.rows("SELECT * FROM Ate_BesTrav ORDER BY rowid"),
              (Rows{"2 9 6 5 2 12", "2 9 2 5 2 4", "2 10 6 5 3 12"}));
    EXPECT_EQ(db.rows("SELECT * FROM Ate_BesTrav_Item ORDER BY rowid"),
              (Rows{"2 9 6 5 3 1 8.0", "2 9 2 5 0 0 1.5", "2 9 2 5 3 1 2.0"}));

    DataSet back;
    addCalendar(back, 6, 12);
    addCalendar(back, 2, 4);
    addCrop(back, back.V_Animaux, 9, 14, 2);
    addCrop(back, back.V_Animaux, 10, 14, 3);
    EXPECT_TRUE(db.read(back, {"LireR_Ate_BesTrav"}).empty());
    // By calendar number; the need without hours comes back empty, in its shape.
    const CL_Atelier& a = *back.V_Animaux[0];
    ASSERT_EQ(a.V_BesTrav.Nbelt, 2);
    const CL_BesTrav& first = *a.V_BesTrav[0];
    EXPECT_EQ(first.NoCalendrier, 2);
    EXPECT_EQ(first.Calendrier, back.V_Calendrier.trouve(2));
    EXPECT_EQ(first.Besoins->Val(3, 1), 2.0f);
    const CL_BesTrav& byMonth = *a.V_BesTrav[1];
    EXPECT_EQ(byMonth.NoCalendrier, 6);
    ASSERT_EQ(byMonth.Besoins->NbLigne, 12);
    ASSERT_EQ(byMonth.Besoins->NbCol, 2);
    std::vector<float> expected(24, 0.0f);
    expected[3 + 1 * 12] = 8.0f;
    EXPECT_EQ(byMonth.Besoins->Elements, expected);
    ASSERT_EQ(back.V_Animaux[1]->V_BesTrav.Nbelt, 1);
    const CL_BesTrav& empty = *back.V_Animaux[1]->V_BesTrav[0];
    EXPECT_EQ(empty.NoCalendrier, 6);
    ASSERT_EQ(empty.Besoins->NbLigne, 12);
    ASSERT_EQ(empty.Besoins->NbCol, 3);
    EXPECT_EQ(empty.Besoins->Elements, std::vector<float>(36, 0.0f));
}

TEST(AccessActivityAdvances, AdvancesAndImmobilisedProductionSkipAnimalsAndMissingActivities) {
    DataSet d;
    CL_Atelier* crop = addCrop(d, d.V_Culture, 1, 15, 3);
    crop->V_EEF.ins(new CL_EEF(1, 9, 10, 150.0f));
    crop->V_EEF[0]->No = 7;
    crop->V_EEF.ins(new CL_EEF(2, 3, 3, 80.0f));
    crop->V_EEF[1]->No = 3;
    crop->PImmoExiste = 1;
    crop->PImmo = {10.0f, 0.0f, 5.5f};
    CL_Atelier* herd = addCrop(d, d.V_Animaux, 1, 14, 3);
    herd->V_EEF.insNouveau(new CL_EEF(1, 1, 2, 5.0f));
    herd->PImmoExiste = 1;
    herd->PImmo = {1.0f, 1.0f, 1.0f};
    ActivityDatabase db;
    EXPECT_EQ(db.write(d, "EcrireAte_Avance 1 3 et 4"), 0);
    EXPECT_EQ(db.write(d, "EcrireAte_Immo 1 3 et 4"), 0);
    EXPECT_EQ(db.rows("SELECT * FROM Ate_Avance ORDER BY Item"), (Rows{"1 1 0 9 10 150.0", "1 1 1 15 15 80.0"}));
    EXPECT_EQ(db.rows("SELECT IdAteliers, IdAteSousCateg, Item, IdList, Ph0, Ph1, Ph2, Ph3 FROM Ate_ImmoProd"),
              (Rows{"1 1 0 6 10.0 0.0 5.5 -"}));
    // A row of an activity that was not read is reported; the rows after it are read.
    ASSERT_TRUE(db.exec("INSERT INTO Ate_Avance VALUES (1, 0, 0, 1, 2, 9.0)"));

    DataSet back;
    addCrop(back, back.V_Culture, 1, 15, 3);
    const std::vector<std::string> problems = db.read(back, {"LireR_Ate_Avance", "LireR_Ate_Immo"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Ate_Avance"), std::string::npos) << problems[0];
    const CL_Atelier& a = *back.V_Culture[0];
    ASSERT_EQ(a.V_EEF.Nbelt, 2);
    EXPECT_EQ(a.V_EEF[0]->No, 0);
    EXPECT_EQ(a.V_EEF[0]->Debut, 9);
    EXPECT_EQ(a.V_EEF[1]->No, 1);
    EXPECT_EQ(a.V_EEF[1]->Valeur, 80.0f);
    EXPECT_EQ(a.PImmoExiste, 1);
    EXPECT_EQ(a.PImmo, (std::vector<float>{10.0f, 0.0f, 5.5f}));
    EXPECT_EQ(a.PImmoFamExiste, 0);
}

CL_Delta* addDelta(CL_Tendance& set, int no, int item, float first) {
    auto* line = new CL_Delta;
    line->No = no;
    line->NoItem = item;
    for (int k = 0; k < CL_Delta::NbPcent; ++k) line->Pcent[k] = first + static_cast<float>(k);
    line->Proba[0] = 30.0f;
    set.Lines->ins(line);
    return line;
}

TEST(AccessVariationSets, PriceLinesByNumberQuantityLinesByActivity) {
    DataSet d;
    for (int no : {12, 5}) {
        auto* item = new CL_Item;
        item->No = no;
        d.V_Produit.ins(item);
    }
    CL_Atelier* crop = addCrop(d, d.V_Culture, 7, 15, 3);
    auto* trend = new CL_Tendance;
    trend->No = 4;
    trend->Nom = "Hausse";
    trend->Notes = "n";
    d.V_TendPrixProd.ins(trend);
    addDelta(*trend, 3, 12, 100.0f);
    addDelta(*trend, 1, 5, 50.0f);
    auto* yields = new CL_Tendance;
    yields->No = 0;
    d.V_TendQProd.ins(yields);
    CL_Delta* q = addDelta(*yields, 8, 5, 90.0f);
    q->Nature = 15;
    q->NoAtelier = crop->No;
    // A second line of the same activity in the same set cannot be stored.
    CL_Delta* again = addDelta(*yields, 9, 12, 90.0f);
    again->Nature = 15;
    again->NoAtelier = crop->No;
    // A line of another activity, numbered 8 too.
    CL_Delta* herdLine = addDelta(*yields, 8, 12, 10.0f);
    herdLine->Nature = 14;
    herdLine->NoAtelier = 3;

    ActivityDatabase db;
    EXPECT_EQ(db.write(d, "Alea_CategV_TendPrixProd"), 0);
    EXPECT_EQ(db.write(d, "Alea_CategV_TendQProd"), 0);
    EXPECT_EQ(db.write(d, "Alea_ItemV_TendPrixProd"), 0);
    EXPECT_EQ(db.write(d, "Alea_ItemV_TendPrixCharge"), 0);
    EXPECT_EQ(db.write(d, "Alea_ItemV_TendQProd"), 1);
    ASSERT_EQ(db.logTexts.size(), 1u);
    EXPECT_NE(db.logTexts[0].find("Alea_Item"), std::string::npos);

    EXPECT_EQ(db.rows("SELECT count(*) FROM pragma_table_info('Alea_Item')"), (Rows{"106"}));
    EXPECT_EQ(db.rows("SELECT * FROM Alea_Categ ORDER BY IdAleas"), (Rows{"1 4 Hausse n", "5 0  "}));
    EXPECT_EQ(db.rows("SELECT IdAleas, IdAleaCateg, IdAleaItem, IdDefItem, IdDefinitions, atelier, An1, An100 "
                      "FROM Alea_Item ORDER BY rowid"),
              (Rows{"1 4 3 12 1 0 100.0 199.0", "1 4 1 5 1 0 50.0 149.0", "5 0 7 5 1 15 90.0 189.0",
                    "5 0 3 12 1 14 10.0 109.0"}));

    DataSet back;
    for (int no : {12, 5}) {
        auto* item = new CL_Item;
        item->No = no;
        back.V_Produit.ins(item);
    }
    addCrop(back, back.V_Culture, 7, 15, 3);
    ASSERT_TRUE(db.exec("INSERT INTO Alea_Item (IdAleas, IdAleaCateg, IdAleaItem, IdDefItem, IdDefinitions, atelier) "
                        "VALUES (1, 99, 0, 12, 1, 0)"));
    const std::vector<std::string> problems = db.read(back, {"LireR_AleaCateg", "LireR_AleaItem"});
    EXPECT_EQ(problems.size(), 1u);  // the line of a set that is not there
    ASSERT_EQ(back.V_TendPrixProd.Nbelt, 1);
    const CL_Tendance& t = *back.V_TendPrixProd[0];
    EXPECT_EQ(t.No, 4);
    EXPECT_EQ(t.Notes, "n");
    // Price lines come back in the order of their numbers, whatever the rows' order.
    ASSERT_EQ(t.Lines->Nbelt, 2);
    EXPECT_EQ((*t.Lines)[0]->No, 1);
    EXPECT_EQ((*t.Lines)[1]->No, 3);
    EXPECT_EQ((*t.Lines)[0]->Item, back.V_Produit.trouve(5));
    EXPECT_EQ((*t.Lines)[0]->Pcent[99], 149.0f);
    EXPECT_EQ((*t.Lines)[0]->Proba[0], 0.0f);
    ASSERT_EQ(back.V_TendQProd.Nbelt, 1);
    // Quantity lines come back in the order of their activities' numbers, each then
    // numbered by its place.
    ASSERT_EQ(back.V_TendQProd[0]->Lines->Nbelt, 2);
    const CL_Delta& herd = *(*back.V_TendQProd[0]->Lines)[0];
    EXPECT_EQ(herd.NoAtelier, 3);
    EXPECT_EQ(herd.Atelier, nullptr);  // no such animal activity
    EXPECT_EQ(herd.No, 0);
    const CL_Delta& line = *(*back.V_TendQProd[0]->Lines)[1];
    EXPECT_EQ(line.NoAtelier, 7);
    EXPECT_EQ(line.Atelier, back.V_Culture.trouve(7));
    EXPECT_EQ(line.Nature, 15);
    EXPECT_EQ(line.No, 1);
    EXPECT_EQ(back.V_TendQProd[0]->Lines->NoX, 2);
}

TEST(AccessDistributionKeys, MonthsComeBackInOrderAndAMissingCategoryIsNoLoss) {
    DataSet d;
    auto* category = new CL_Categorie;
    category->No = 2;
    d.V_CatRepart.ins(category);
    const std::pair<int, int> keys[] = {{3, 2}, {1, 2}, {8, 40}};  // number, category (40 does not exist)
    for (const auto& [no, cat] : keys) {
        auto* k = new CL_Repart;
        k->No = no;
        k->Nom = "key " + std::to_string(no);
        k->NoCategorie = cat;
        if (no == 3) k->Detail = {{1, 25.0f}, {13, 25.0f}, {25, 50.0f}};
        if (no == 8) k->Detail = {{2, 100.0f}};
        d.V_Repart.ins(k);
    }
    ActivityDatabase db;
    EXPECT_EQ(db.write(d, "EcrireRepart"), 0);
    EXPECT_EQ(db.rows("SELECT * FROM Repart ORDER BY rowid"), (Rows{"3 key 3 17 2", "1 key 1 17 2", "8 key 8 17 -"}));
    EXPECT_EQ(db.rows("SELECT * FROM RepartDetail ORDER BY rowid"),
              (Rows{"3 1 25.0", "3 13 25.0", "3 25 50.0", "8 2 100.0"}));

    DataSet back;
    auto* same = new CL_Categorie;
    same->No = 2;
    back.V_CatRepart.ins(same);
    // The keys come back in the order of their numbers, the months of each in theirs.
    EXPECT_TRUE(db.read(back, {"LireR_Repart"}).empty());
    ASSERT_EQ(back.V_Repart.Nbelt, 3);
    EXPECT_EQ(back.V_Repart[0]->No, 1);
    EXPECT_TRUE(back.V_Repart[0]->Detail.empty());
    EXPECT_EQ(back.V_Repart[1]->No, 3);
    EXPECT_EQ(back.V_Repart[1]->Categorie, same);
    ASSERT_EQ(back.V_Repart[1]->Detail.size(), 3u);
    EXPECT_EQ(back.V_Repart[1]->Detail[1].Mois, 13);
    EXPECT_EQ(back.V_Repart[1]->Detail[2].Valeur, 50.0f);
    EXPECT_EQ(back.V_Repart[2]->NoCategorie, -1);
    EXPECT_EQ(back.V_Repart[2]->Categorie, nullptr);
    ASSERT_EQ(back.V_Repart[2]->Detail.size(), 1u);
}

TEST(AccessActivityNumbers, NextNumbersPassTheHighestRead) {
    DataSet d;
    CL_Atelier* crop = addCrop(d, d.V_Culture, 7, 15, 3);
    auto* line = new CL_ItemParAtelier;
    line->No = 4;
    crop->V_Charge.ins(line);
    auto* set = new CL_Tendance;
    set->No = 9;
    d.V_ScenQExt.ins(set);
    auto* delta = new CL_Delta;
    delta->No = 2;
    set->Lines->ins(delta);
    activitySteps().raiseNextNumbers(d);
    EXPECT_EQ(d.V_Culture.NoX, 8);
    EXPECT_EQ(crop->V_Charge.NoX, 5);
    EXPECT_EQ(crop->V_Produit.NoX, 0);
    EXPECT_EQ(d.V_ScenQExt.NoX, 10);
    EXPECT_EQ(set->Lines->NoX, 3);
}

}  // namespace activity_needs_test
}  // namespace tarvel::access::testing
