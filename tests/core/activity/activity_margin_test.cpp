#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/activity_margin.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

using namespace tarvel::activity;

namespace {

// A small dictionary: a crop, an animal activity, a pluriannual crop and a
// perennial, with the quantities chosen so that every figure is worked out by
// hand in the tests below.
class Dictionary {
public:
    // Prices are in EUR; the farm unit of the money counts thousands.
    CL_SystemeUnite euro{"EUR", "kEUR", "MEUR", 1000, 1000};
    CL_SystemeUnite kg{"kg", "t", "kt", 1000, 1000};  // prices per tonne, quantities in kg
    CL_SystemeUnite unit{"u", "u", "u", 1, 1};
    CL_SystemeUnite broken{"b", "B", "B", 0, 1};  // a ratio of 0 from an old file
    CL_SystemeUnite thousand{"u", "ku", "ku", 1000, 1};
    CL_Categorie cereales, engrais, semences, plants, travaux, emballage, fruits, lait;
    CL_Item ble, paille, azote, semence, caisse, aliment, laitItem, manioc, pomme, plant, taille, fongicide, orphan, etiquette;
    CL_Calendrier mois, semaines;
    CL_Espece pommier;
    CL_Atelier crop, animal, pluri, perennial;
    CL_ItemParAtelier outside;  // a product line of no list of the activities

    Dictionary() {
        name(cereales, "Cereales");
        name(engrais, "Engrais");
        name(semences, "Semences");
        name(plants, "Plants");
        name(travaux, "Travaux");
        name(emballage, "Emballage");
        name(fruits, "Fruits");
        name(lait, "Lait");
        item(ble, "Ble", 200, cereales, kg);
        item(paille, "Paille", 50, cereales, unit);
        item(azote, "Azote", 2, engrais, unit);
        item(semence, "Semence", 3, semences, broken);
        item(caisse, "Caisse", 5, emballage, unit);
        item(aliment, "Aliment", 2, engrais, unit);
        item(laitItem, "Lait", 0.5f, lait, unit);
        item(manioc, "Manioc", 10, cereales, unit);
        item(pomme, "Pomme", 1000, fruits, kg);
        item(plant, "Plant", 2, plants, unit);
        item(taille, "Taille", 10, travaux, unit);
        item(fongicide, "Fongicide", 0.5f, travaux, unit);
        item(orphan, "Orphelin", 1, fruits, unit);
        item(etiquette, "Etiquette", 100, emballage, thousand);
        calendar(mois, "Mois", 3);
        calendar(semaines, "Semaines", 2);
        pommier.Nom = "Pommier";
        const int starts[] = {1, 4, 8};
        for (int i = 0; i < 3; ++i) pommier.Phase[i] = starts[i];
        pommier.NbPhase = 3;
        pommier.DurAmor = 20;

        activity(crop, "Mais", 15, 3);
        CL_ItemParAtelier* bleLine = line(crop.V_Produit, ble, {0, 8000, 0});
        line(crop.V_Produit, paille, {0, 3, 0});
        line(crop.V_Produit, ble, {0, 2000, 0});  // a second line of one item adds up
        line(crop.V_Charge, azote, {100, 200, 0});
        line(crop.V_Charge, semence, {0, 50, 0});
        volume(crop, caisse, bleLine, {0, 0.001f, 0});
        outside.Item = &orphan;
        volume(crop, caisse, &outside, {1, 1, 1});
        need(crop, mois, {{10, 20, 0}, {0, 30, 0}, {0, 0, 0}});
        need(crop, semaines, {{0, 0, 0}, {0, 0, 0}});  // the last need, without hours

        activity(animal, "Vaches", 14, 3);
        line(animal.V_Produit, laitItem, {1000, 1000, 1000});
        line(animal.V_Charge, aliment, {100, 100, 100});
        need(animal, mois, {{10, 10, 10}, {0, 0, 0}, {0, 0, 0}});

        activity(pluri, "Manioc", 17, 5);
        line(pluri.V_Produit, manioc, {0, 100, 200, 0, 0});
        line(pluri.V_Charge, azote, {50, 0, 0, 0, 0});
        need(pluri, mois, {{10, 20, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});

        activity(perennial, "Verger", 16, 4);
        perennial.Espece = &pommier;
        const float plantsPerHa[] = {0, 100, 100, 100};
        for (int i = 0; i < 4; ++i) perennial.PiedHa[i] = plantsPerHa[i];
        CL_ItemParAtelier* pommeLine = line(perennial.V_ProdPied, pomme, {0, 10, 20, 30});
        line(perennial.V_Charge, plant, {500, 0, 0, 0});
        line(perennial.V_Charge, taille, {0, 10, 10, 10});
        line(perennial.V_ChPied, fongicide, {0, 1, 1, 1});
        volume(perennial, etiquette, pommeLine, {0, 0.5f, 0.5f, 0.5f});
        volume(perennial, caisse, &outside, {1, 1, 1, 1});
        need(perennial, mois, {{10, 5, 5, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}});
        need(perennial, semaines, {{100, 100, 100, 100}, {0, 0, 0, 0}});  // a second calendar counts for nothing
    }

private:
    static void name(CL_0& o, const char* n) { o.Nom = n; }
    static void item(CL_Item& it, const char* n, float price, CL_Categorie& cat, CL_SystemeUnite& sys) {
        it.Nom = n;
        it.Prix = price;
        it.Categorie = &cat;
        it.Systeme = &sys;
    }
    static void calendar(CL_Calendrier& c, const char* n, int periods) {
        c.Nom = n;
        for (int i = 0; i < periods; ++i) c.V_Periode.insNouveau(new CL_Periode);
    }
    static void activity(CL_Atelier& a, const char* n, int nature, int periods) {
        a.Nom = n;
        a.Nature = nature;
        a.NbPhase = periods;
    }
    static CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item& it, std::vector<float> q) {
        auto* l = new CL_ItemParAtelier;
        l->Item = &it;
        l->Valeurs = std::move(q);
        v.insNouveau(l);
        return l;
    }
    static void volume(CL_Atelier& a, CL_Item& charge, CL_ItemParAtelier* product, std::vector<float> q) {
        auto* l = new CL_ItemParAtelier;
        l->Charge = &charge;
        l->LigneProduit = product;
        l->Valeurs = std::move(q);
        a.V_ChargeVolume.insNouveau(l);
    }
    // Hours of each calendar period (rows) in each period of the activity (columns).
    static void need(CL_Atelier& a, CL_Calendrier& c, std::vector<std::vector<float>> rows) {
        auto* n = new CL_BesTrav(a.NbPhase, &c);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < rows[r].size(); ++k) n->Besoins->MetVal(static_cast<int>(r), static_cast<int>(k), rows[r][k]);
        a.V_BesTrav.ins(n);
    }
};

// Expected cells of one row: the nth row titled `title` (the first when 0),
// then (column, text) pairs.
struct RowCells {
    std::string title;
    std::vector<std::pair<int, std::string>> cells;
    int nth = 0;
};

int findRow(const CellTable& t, const std::string& title, int nth = 0) {
    for (int r = 0; r < t.RowCount; ++r)
        if (t.cell(0, r) == title && nth-- == 0) return r;
    return -1;
}

int countRows(const CellTable& t, const std::string& title) {
    int n = 0;
    for (int r = 0; r < t.RowCount; ++r) n += t.cell(0, r) == title;
    return n;
}

void expectRows(const CellTable& t, const std::vector<RowCells>& rows) {
    for (const RowCells& e : rows) {
        const int r = findRow(t, e.title, e.nth);
        ASSERT_GE(r, 0) << "no row " << e.title;
        for (const auto& [col, text] : e.cells) EXPECT_EQ(t.cell(col, r), text) << e.title << " column " << col;
    }
}

class Margins : public ::testing::Test {
protected:
    Dictionary d;
    MarginTexts t = loadMarginTexts();
};

TEST_F(Margins, ItemLinesOfOneItemAddUpAndPerPlantLinesFollowThePlants) {
    const GroupedItems crop = RegrouperItems(3, d.crop.V_Produit, d.crop.PiedHa, d.crop.V_ProdPied);
    ASSERT_EQ(crop.size(), 2u);  // first-line order
    EXPECT_EQ(crop[0].item, &d.ble);
    EXPECT_EQ(crop[0].quantities, (std::vector<double>{0, 10000, 0}));
    EXPECT_EQ(crop[1].item, &d.paille);
    const GroupedItems charges = RegrouperItems(4, d.perennial.V_Charge, d.perennial.PiedHa, d.perennial.V_ChPied);
    ASSERT_EQ(charges.size(), 3u);  // per hectare first, then per plant
    EXPECT_EQ(charges[2].item, &d.fongicide);
    EXPECT_EQ(charges[2].quantities[1], 100.0);  // 1 per plant x 100 plants
    EXPECT_EQ(charges[2].quantities[0], 0.0);
}

TEST_F(Margins, UnitPriceAndItsText) {
    struct Case {
        const CL_Item* item;
        double perUnit;
        std::string text;
    } cases[] = {
        {&d.ble, 0.2, "200.00 /t"},   // per tonne, quantities in kg
        {&d.paille, 50, " 50.00"},    // ratio 1: no unit
        {&d.semence, 3, "  3.00"},    // ratio 0 counts as 1
    };
    for (const Case& c : cases) {
        const UnitPrice p = unitPrice(*c.item);
        EXPECT_NEAR(p.perUnit, c.perUnit, 1e-9) << c.item->Nom;
        EXPECT_EQ(p.text, c.text) << c.item->Nom;
    }
}

TEST_F(Margins, CropDetail) {
    t.quant = " Qt\xE9";  // as the tables give it, with its blank
    const DetailedMargin m = marginOfNature(d.crop, t, &d.euro);
    const CellTable& g = m.table.cells;
    EXPECT_EQ(g.ColCount, 12);
    EXPECT_EQ(g.cell(3, 0), "Prix  EUR");
    EXPECT_EQ(g.cell(6, 0), t.avtQuant);
    EXPECT_EQ(g.cell(8, 0), "1 Qt\xE9");  // the number, then the text with its own blank
    EXPECT_EQ(g.cell(11, 0), t.valeur);
    EXPECT_EQ(m.table.caption, t.margeDet + "Mais");
    expectRows(g, {
                      {"Ble", {{1, "Cereales"}, {2, "kg"}, {3, "200.00 /t"}, {4, "10 000.00"}, {5, "2 000"},
                               {6, ""}, {7, ""}, {8, "10 000.00"}, {9, "2 000"}}},
                      {"Paille", {{4, "3.00"}, {5, "150"}, {9, "150"}}},
                      // two lines in one category: its subtotal, then the total
                      {t.sousTot, {{5, "2 150"}, {7, " "}, {9, "2 150"}}},
                      {t.totProd, {{5, "2 150"}, {9, "2 150"}}},
                      // one line per category: no subtotal
                      {"Azote", {{4, "300.00"}, {5, "600"}, {6, "100.00"}, {7, "200"}, {9, "400"}}},
                      {"Semence", {{3, "  3.00"}, {5, "150"}}},
                      {t.totCharge, {{5, "750"}, {7, "200"}, {9, "550"}}},
                      // the volume charge follows the wheat of both lines; the line whose product
                      // the activity has not is left out
                      {"Caisse", {{4, "10.00"}, {5, "50"}, {8, "10"}, {9, "50"}}},
                      {t.totChvol, {{5, "50"}}},
                      {t.margeUnit, {{5, "1 350"}, {7, "-200"}, {9, "1 550"}}},
                      {t.travail, {}},
                      {"Mois", {}},
                      {t.besoins, {{2, t.heure}, {4, "60"}, {6, "10"}, {8, "50"}}},
                      // crops: the margin per hour of the whole activity only
                      {t.margeHeure, {{2, "EUR"}, {5, "22.50"}, {6, ""}, {8, ""}}},
                  });
    EXPECT_EQ(countRows(g, t.sousTot), 1);
    EXPECT_EQ(countRows(g, "Caisse"), 1);
    EXPECT_EQ(countRows(g, t.travail), 1);  // the calendar without hours adds no block
    EXPECT_NEAR(m.margin.ValProduit[1], 2150, 1e-3);
    EXPECT_EQ(m.margin.ValCharge, (std::vector<double>{200, 550, 0}));
    EXPECT_NEAR(m.margin.ValChVol[1], 50, 1e-3);
    EXPECT_NEAR(m.margin.ValMarge[1], 1550, 1e-3);
    // The summary reads the last need's hours, which are none.
    EXPECT_EQ(m.margin.TotalHeures, 0);
}

TEST_F(Margins, PluriannualShowsTheMarginPerHourOfEachPeriod) {
    t.quant = " Qt\xE9";
    const DetailedMargin m = marginOfNature(d.pluri, t, &d.euro);
    const CellTable& g = m.table.cells;
    EXPECT_EQ(g.ColCount, 16);
    EXPECT_EQ(g.cell(14, 0), "4 Qt\xE9");
    expectRows(g, {
                      {t.margeUnit, {{5, "2 900"}, {7, "-100"}, {9, "1 000"}, {11, "2 000"}, {13, " "}}},
                      {t.besoins, {{4, "30"}, {6, "10"}, {8, "20"}, {10, " "}}},
                      // a period without hours has no margin per hour
                      {t.margeHeure, {{5, "96.67"}, {6, "-10.00"}, {8, "50.00"}, {10, ""}, {14, ""}}},
                  });
    EXPECT_EQ(findRow(g, t.chfProd), -1);  // no volume charge, no table
    EXPECT_EQ(m.margin.TotalHeures, 30);
}

TEST_F(Margins, PerennialDetail) {
    t.quant = " Qt\xE9";  // the format spaces it: no doubled blank
    const DetailedMargin m = marginOfNature(d.perennial, t, &d.euro);
    const CellTable& g = m.table.cells;
    const ActivityMargin& a = m.margin;
    EXPECT_EQ(g.ColCount, 14);
    EXPECT_EQ(m.table.fixedCols, 2);
    // phases from ages 1, 4 and 8
    EXPECT_EQ(g.cell(6, 0), t.avtQuant);
    EXPECT_EQ(g.cell(8, 0), "  1 &+ Qt\xE9 ");
    EXPECT_EQ(g.cell(12, 0), "  8 &+ Qt\xE9 ");
    EXPECT_EQ(a.PoidsPhase, (std::vector<double>{1, 3, 4, 1}));
    expectRows(g, {
                      // 100 plants x (0, 10, 20, 30) kg at 1 per kg; weighted 14 000 over 8 years
                      {"Pomme", {{4, "1 750.00"}, {5, "1 750"}, {8, "1 000.00"}, {13, "3 000"}}},
                      {"Plant", {{4, "62.50"}, {5, "125"}, {7, "1 000"}}},
                      {"Fongicide", {{1, "Travaux"}, {8, "100.00"}, {9, "50"}}},
                      // Taille and Fongicide share a category: 150 a year, weighted 1 200 / 8
                      {t.sousTot, {{5, "150"}, {9, "150"}, {13, "150"}}},
                      // two categories: a total row, (1 000 + 150 x 8) / 8
                      {t.totCharge, {{5, "275"}, {7, "1 000"}, {9, "150"}}},
                      // half a label per kg of apples at 100 per thousand; 7 000 weighted / 8
                      {"Etiquette", {{3, "100.00 /ku"}, {4, "875.00"}, {5, "88"}, {8, "500"}, {9, "50"}, {13, "150"}}},
                      // 1 750 - 275 - 87.5
                      {t.marge, {{5, "1 388"}, {7, "-1 000"}, {9, "800"}, {11, "1 750"}, {13, "2 700"}}},
                      {t.cumulatedMargin, {{7, "-1 000"}, {9, "1 400"}, {11, "8 400"}, {13, "11 100"}}},
                      // first calendar only; hours over the life: 10 + 3 x 5 + 4 x 5 + (20 - 7) x 2
                      {t.besoins, {{4, "71"}, {6, "10"}, {8, "5"}, {12, "2"}}},
                      // 11 100 / 71
                      {t.margeHeure, {{5, "156.34"}, {6, "-100.00"}, {8, "160.00"}, {12, "1 350.00"}}},
                  });
    EXPECT_EQ(findRow(g, t.totProd), -1);  // one category of products: no total row
    EXPECT_EQ(findRow(g, t.totChvol), -1);
    EXPECT_EQ(countRows(g, t.travail), 1);
    EXPECT_DOUBLE_EQ(a.MoyProduit, 1750);
    EXPECT_DOUBLE_EQ(a.MoyCharge, 275);
    EXPECT_NEAR(a.MoyChVol, 87.5, 1e-3);
    EXPECT_EQ(a.HeuresPhase, (std::vector<double>{10, 5, 5, 2}));
    EXPECT_DOUBLE_EQ(a.TotalHeures, 71);
}

TEST_F(Margins, PerennialWithoutPhasesHasNoAverages) {
    d.pommier.NbPhase = 0;
    const DetailedMargin m = perennialMargin(d.perennial, t, &d.euro);
    EXPECT_EQ(m.margin.MoyProduit, 0);
    EXPECT_EQ(m.table.cells.cell(5, findRow(m.table.cells, "Pomme")), " ");
    EXPECT_EQ(m.table.cells.cell(9, findRow(m.table.cells, "Pomme")), "1 000");
}

TEST_F(Margins, PhaseTitlesAndWeights) {
    CL_Espece e;
    const int starts[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) e.Phase[i] = starts[i];
    e.NbPhase = 3;
    EXPECT_EQ(PoidsPhase(&e, 4), (std::vector<double>{1, 1, 3, 1}));
    d.perennial.Espece = &e;
    const CellTable g = perennialMargin(d.perennial, t, &d.euro).table.cells;
    EXPECT_EQ(g.cell(8, 0), "  1 Qt\xE9 ");  // a one-year phase
    EXPECT_EQ(g.cell(10, 0), "  2 &+ Qt\xE9 ");
}

TEST_F(Margins, Summaries) {
    struct Case {
        CL_Atelier* activity;
        int rows;
        std::vector<RowCells> cells;
    } cases[] = {
        {&d.crop, 6,
         {{"", {{1, t.total}, {2, t.avant}, {3, "  1"}}},
          {t.produit, {{1, "2 150"}, {2, " "}, {3, "2 150"}}},
          {t.chVol, {{1, "50"}}},
          {t.marge, {{1, "1 350"}, {2, "-200"}}},
          // the last need has no hours: a blank row
          {" ", {{1, "  "}}}}},
        {&d.animal, 6,
         {{t.produit, {{1, "1 500"}, {2, "500"}}},
          {t.charge, {{1, "600"}}},
          {t.chVol, {{1, " "}}},
          {t.margeHeure, {{1, "30.00"}}}}},
        {&d.perennial, 7,
         {{"", {{1, t.moy}}},
          {t.produit, {{1, "1 750"}, {3, "1 000"}}},
          {t.chVol, {{1, "88"}}},
          {t.marge, {{1, "1 388"}, {2, "-1 000"}, {5, "2 700"}}},
          {t.margeCum, {{2, "-1 000"}, {5, "11 100"}}},
          {t.margeHeure, {{2, "-100.00"}, {3, "160.00"}, {5, "1 350.00"}}}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.activity->Nom);
        ActivityMargin m = marginOfNature(*c.activity, t, &d.euro).margin;
        const MarginTable s = marginSummary(m, t);
        EXPECT_EQ(s.cells.RowCount, c.rows);
        EXPECT_EQ(s.cells.ColCount, c.activity->NbPhase + 2);
        EXPECT_EQ(s.caption, t.marge + "  " + c.activity->Nom);
        EXPECT_EQ(s.colWidths[0], 128);
        expectRows(s.cells, c.cells);
    }
}

TEST_F(Margins, SummaryOfAPerennialPhaseWithoutHoursIsBlank) {
    ActivityMargin m = perennialMargin(d.perennial, t, &d.euro).margin;
    m.HeuresPhase[2] = 0;
    const CellTable s = marginSummary(m, t).cells;
    EXPECT_EQ(s.cell(4, 6), "");
    EXPECT_EQ(s.cell(3, 6), "160.00");
    m.TotalHeures = 0;  // no hours at all: a blank row
    const CellTable none = marginSummary(m, t).cells;
    EXPECT_EQ(none.cell(0, 6), " ");
    EXPECT_EQ(none.cell(1, 6), "  ");
    EXPECT_EQ(none.cell(3, 6), "");
}

}  // namespace
