/*
 * Checks how ES->IniV_Elt() turns the data vectors, the nature entries in V_Poste and the titles
 * in ES->Textes into V_Elt, a flat list of elements numbered by position. State is global: the
 * fixture resets the data set, fills test titles and creates the nature entries, and a test then
 * adds data before it asks for the dictionary. The order matters, because titles feed
 * creerPostes() and the entries it makes feed IniV_Elt(). Expected results are mostly written as
 * rows at fixed positions, so a line added to or moved in the dictionary shifts the indexes used
 * throughout. Other tests cover reuse of an unchanged dictionary, detection of changes, absent
 * nature entries and real translation tables.
 */
#include <gtest/gtest.h>

#include "support/data_file_titles.h"
#include "support/scripted_dialogs.h"

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/dialogs.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"

namespace {


// No number is set here. The expected rows show that insertion supplies it, counting from 0 within
// each vector, which is why items can name their category by its insertion rank.
CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& nom) {
    auto* c = new CL_Categorie;
    c->Nom = nom;
    v.insNouveau(c);
    return c;
}

// noCategorie is stored as given and not checked against the categories, so a test can create an
// item whose category does not exist.
template <class T = CL_Item>
T* item(CL_Vecteur<T>& v, const std::string& nom, int noCategorie) {
    auto* i = new T;
    i->Nom = nom;
    i->NoCategorie = noCategorie;
    v.insNouveau(i);
    return i;
}

// A nonzero derobe moves the activity behind the ordinary ones of its kind. noEspece matters for
// perennials, which are grouped by species instead of by category.
CL_Atelier* atelier(CL_Vecteur<CL_Atelier>& v, const std::string& nom, int noCategorie,
                    char derobe = 0, int noEspece = 0) {
    auto* a = new CL_Atelier;
    a->Nom = nom;
    a->NoCategorie = noCategorie;
    a->NoEspece = noEspece;
    a->Derobe = derobe;
    v.insNouveau(a);
    return a;
}

class ElementDictionary : public ::testing::Test {
protected:
    // fillTitles must run before creerPostes(), which copies the titles into the names of the
    // nature entries. With the order reversed, the entries would miss the "Poste[i]" names the
    // tests expect.
    void SetUp() override {
        programDataSet().reset();
        fillTitles(ES->Textes);
        ES->creerPostes();
    }
    void TearDown() override {
        tarvel::setDialogs(nullptr);
        programDataSet().reset();
        // Tests overwrite single titles or load whole translation tables, so the texts are
        // replaced as a whole rather than restored one by one.
        ES->Textes = DataFileTexts{};
    }

    // Categories and elements inserted out of order, so that vector order,
    // category order and numbers all differ.
    static void buildFixture() {
        category(V_CatProduit, "Céréales");
        category(V_CatProduit, "Oléagineux");
        // Blé gets number 0 but belongs to category 1, while Orge gets number 1 in category 0. The
        // dictionary must therefore list Orge, Blé, Colza, an order that neither the numbers nor
        // the names would give.
        item(V_Produit, "Blé", 1);
        item(V_Produit, "Orge", 0);
        item(V_Produit, "Colza", 1);
        item(V_Produit, "Orphelin", 7);  // no such category: no element
        category(V_CatCharge, "Engrais");
        item(V_Charge, "Azote", 0);
        item(V_Charge, "Phosphore", 0);
        // This category exists under number 9, yet Bruit still gets no element. For externalities
        // only the two constants count, and the rows carry 3 or 4 both as nature and as category
        // number.
        V_CatExternalite.insNouveau(new CL_Categorie("Autre", 9));
        item(V_Externalite, "Nitrates", kCatExternaliteNegative);
        item(V_Externalite, "Paysage", kCatExternalitePositive);
        item(V_Externalite, "Bruit", 9);  // not a fixed category: no element
        category(V_CatChStruct, "Frais généraux");
        item(V_Chstruct, "Assurance", 0);
        category(V_CatDepDiv, "Dons");
        item(V_DepDiv, "Don", 0);
        category(V_CatRecDiv, "Bois");
        item(V_Recdiv, "Vente bois", 0);
        category(V_CatRecFam, "Salaires");
        item(V_RecFam, "Salaire", 0);
        category(V_CatDepFam, "Vie");
        item(V_DepFam, "Nourriture", 0);
        category(V_CatVar, "Travail");
        item(V_Variable, "Heures", 0);

        category(V_CatIndic, "Marges");
        category(V_CatIndic, "Ratios");
        // The first pair is spelled out so that the type of the list can be deduced, and the other
        // braces convert to it. Ratio1 gets number 0 in the second category, so it must come after
        // Marge1 and Marge2 despite its lower number.
        for (auto [nom, cat] : {std::pair{"Ratio1", 1}, {"Marge1", 0}, {"Marge2", 0}}) {
            auto* ind = new CL_Indicateur;
            ind->Nom = nom;
            ind->NoCategorie = cat;
            V_Indicateur.insNouveau(ind);
        }

        category(V_CatCulture, "Céréales");
        category(V_CatCulture, "Fourrages");
        atelier(V_Culture, "Blé", 1);
        atelier(V_Culture, "Navette", 0, 1);  // catch crop of the first category
        atelier(V_Culture, "Maïs", 0);
        // Species are numbered 0 for Pommier and 1 for Vigne. The perennials below are inserted in
        // the opposite order of species, so grouping by species is visible in the result.
        for (const char* nom : {"Pommier", "Vigne"}) {
            auto* e = new CL_Espece;
            e->Nom = nom;
            V_Espece.insNouveau(e);
        }
        atelier(V_Perenne, "Vigne jeune", 0, 0, 1);
        atelier(V_Perenne, "Verger", 0, 0, 0);
        category(V_CatVivrier, "Tubercules");
        atelier(V_Vivrier, "Manioc", 0);
        category(V_CatAnimaux, "Bovins");
        // The catch crop flag is set on an animal activity too, to show that the same ordering
        // holds there: Lait, number 1, comes before Engraissement, number 0.
        atelier(V_Animaux, "Engraissement", 0, 1);
        atelier(V_Animaux, "Lait", 0);

        category(V_CatBestiaux, "Bovins");
        category(V_CatBestiaux, "Ovins");
        item<CL_Bestiaux>(V_Bestiaux, "Vache", 0);
        item<CL_Bestiaux>(V_Bestiaux, "Brebis", 1);
        item<CL_Bestiaux>(V_Bestiaux, "Veau", 0);

        for (const char* nom : {"Été", "Hiver"}) {
            auto* c = new CL_Calendrier;
            c->Nom = nom;
            V_Calendrier.insNouveau(c);
        }
    }
};

// Nature, category number, figure, element number, name.
using Row = std::tuple<int, int, int, int, std::string>;

Row rowOf(const CL_Elt* e) { return {e->Nature, e->NoCateg, e->Code2, e->NoItemElt, e->Nom}; }

// The range is half open: rowsOf(59, 85) gives the 26 rows at positions 59 to 84. The caller must
// check the size of V_Elt first, as the positions are not checked here.
std::vector<Row> rowsOf(int from, int to) {
    std::vector<Row> rows;
    for (int i = from; i < to; ++i) rows.push_back(rowOf(V_Elt[i]));
    return rows;
}

TEST_F(ElementDictionary, NatureCodesInTheirOrderWithTheirNames) {
    // Position and code are different things. Titles go by position, so code 1490 at position 24
    // is named "Poste[24]", while trouve() searches by code.
    const int codes[33] = {0,   1,   101, 9,   5,   6,   10,  11,   100, 51, 50, 119, 19, 3,  4,  22, 23,
                           24,  25,  141, 145, 146, 147, 149, 1490, 118, 15, 16, 17,  14, 40, 126, 171};
    ASSERT_EQ(V_Poste.Nbelt, 33);
    // The loop stops at 31 because the last two entries do not take their names from the numbered
    // "Poste[i]" titles; they are compared separately below.
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(V_Poste[i]->No, codes[i]) << i;
        EXPECT_EQ(V_Poste[i]->Nom, "Poste[" + std::to_string(i) + "]") << i;
    }
    EXPECT_EQ(V_Poste[31]->No, 126);
    EXPECT_EQ(V_Poste[31]->Nom, "Calendrier");
    EXPECT_EQ(V_Poste[32]->No, 171);
    EXPECT_EQ(V_Poste[32]->Nom, "Amor D\xE9taill\xE9");
    EXPECT_EQ(V_Poste.trouve(1490)->Nom, "Poste[24]");
}

TEST_F(ElementDictionary, NatureEntriesSurviveARenamingSoElementsStayValid) {
    ES->IniV_Elt();
    CL_Poste* vatBefore = V_Poste.trouve(118);
    // With no data the four VAT lines close the list of 90, so the first of them is at 86.
    CL_Elt* vat = V_Elt[86];
    ASSERT_EQ(vat->Poste, vatBefore);

    ES->Textes.LesTitresPoste[25] = "VAT";
    ES->creerPostes();
    ASSERT_EQ(V_Poste.Nbelt, 33);
    // Elements keep a pointer to their nature entry, so creerPostes() has to rename the existing
    // entries. If it replaced them, the dictionary built before would point at entries that are
    // gone.
    EXPECT_EQ(V_Poste.trouve(118), vatBefore);
    EXPECT_EQ(vat->Poste->Nom, "VAT");  // the former dictionary still reads a live entry
    ES->IniV_Elt();
    // NomPoste is the element's own text and follows the new title once IniV_Elt() has run. The
    // element is read again from V_Elt because the changed name may cause a rebuild, after which
    // the pointer vat can no longer be relied on.
    EXPECT_EQ(V_Elt[86]->NomPoste, "VAT");
}

TEST_F(ElementDictionary, EmptyDataGivesTheNinetyFixedLines) {
    ES->IniV_Elt();
    ASSERT_EQ(V_Elt.Nbelt, 90);
    for (int i = 0; i < 90; ++i) EXPECT_EQ(V_Elt[i]->No, i);

    // These are the object numbers of the thirteen lines, not their positions. The first eight
    // equal the first eight nature codes, so the line at position 3 carries 9.
    const int totals[13] = {0, 1, 101, 9, 5, 6, 10, 11, 26, 27, 124, 106, 107};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(rowOf(V_Elt[i]), Row(100, -1, 0, totals[i], "Treso[" + std::to_string(i) + "]"));
        EXPECT_EQ(V_Elt[i]->NomPoste, "Poste[8]");
        EXPECT_EQ(V_Elt[i]->Poste, V_Poste.trouve(100));
    }
    // Balance sheet: 0 to 12, then 14 to 22.
    EXPECT_EQ(rowOf(V_Elt[13]), Row(51, -1, 0, 0, "Bilan[0]"));
    // Title 13 has no line. Up to position 25 the title index is the position less 13, and from
    // position 26 it is the position less 12: 26 gives 14 and 34 gives 22.
    EXPECT_EQ(rowOf(V_Elt[25]), Row(51, -1, 0, 12, "Bilan[12]"));
    EXPECT_EQ(rowOf(V_Elt[26]), Row(51, -1, 0, 14, "Bilan[14]"));
    EXPECT_EQ(rowOf(V_Elt[34]), Row(51, -1, 0, 22, "Bilan[22]"));
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(rowOf(V_Elt[35 + i]), Row(50, -1, 0, i, "Ceg[" + std::to_string(i) + "]"));

    std::vector<Row> tail = {
        {141, -1, 0, 150, "Immo[0]"}, {141, -1, 0, 151, "Immo[1]"},
        {141, -1, 0, 152, "Immo[2]"}, {141, -1, 0, 153, "Immo[3]"}};
    // Each of the four codes repeats the object numbers 155 to 159, while the title index runs on
    // from 0 to 19. For g = 2 and i = 3 the row has nature 147, number 158 and title "Emp[13]".
    const int loanCodes[4] = {145, 146, 147, 149};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 5; ++i)
            tail.emplace_back(loanCodes[g], -1, 0, 155 + i, "Emp[" + std::to_string(g * 5 + i) + "]");
    tail.insert(tail.end(), {{1490, -1, 0, 152, "Sub[0]"}, {1490, -1, 0, 150, "Sub[1]"},
                             {1490, -1, 0, 151, "Sub[2]"}, {118, -1, 0, 1, "Tva[0]"},
                             {118, -1, 0, 2, "Tva[1]"},    {118, -1, 0, 3, "Tva[2]"},
                             {118, -1, 0, 4, "Tva[3]"}});
    EXPECT_EQ(rowsOf(59, 90), tail);
    for (CL_Elt* e : V_Elt) EXPECT_EQ(e->Valeur, nullptr);
    EXPECT_EQ(V_Elt[89]->displayName(), "Poste[25] : Tva[3]");
}

TEST_F(ElementDictionary, FixtureGivesEveryElementInItsOrder) {
    buildFixture();
    ES->IniV_Elt();

    // 90 fixed lines, 3 views of 3 products and 2 charges, 2 externalities,
    // 6 other items, 3 indicators, 8 activities, 6 figures of 3 kinds, 2 calendars.
    ASSERT_EQ(V_Elt.Nbelt, 90 + 3 * (3 + 2) + 2 + 6 + 3 + 8 + 6 * 3 + 2);

    // Within a nature, rows go by category and then by number. Products and charges come back
    // under natures 22 to 25 with the same object numbers, so only the nature tells such rows
    // apart.
    std::vector<Row> itemsAndIndicators = {
        {0, 0, 0, 1, "Orge"},       {0, 1, 0, 0, "Blé"},        {0, 1, 0, 2, "Colza"},
        {1, 0, 0, 0, "Azote"},      {1, 0, 0, 1, "Phosphore"},
        {3, 3, 0, 1, "Paysage"},    {4, 4, 0, 0, "Nitrates"},
        {9, 0, 0, 0, "Assurance"},  {6, 0, 0, 0, "Don"},        {5, 0, 0, 0, "Vente bois"},
        {10, 0, 0, 0, "Salaire"},   {11, 0, 0, 0, "Nourriture"}, {119, 0, 0, 0, "Heures"},
        {19, 0, 0, 1, "Marge1"},    {19, 0, 0, 2, "Marge2"},    {19, 1, 0, 0, "Ratio1"},
        {22, 0, 0, 1, "Orge"},      {22, 1, 0, 0, "Blé"},       {22, 1, 0, 2, "Colza"},
        {23, 0, 0, 0, "Azote"},     {23, 0, 0, 1, "Phosphore"},
        {24, 0, 0, 1, "Orge"},      {24, 1, 0, 0, "Blé"},       {24, 1, 0, 2, "Colza"},
        {25, 0, 0, 0, "Azote"},     {25, 0, 0, 1, "Phosphore"}};
    EXPECT_EQ(rowsOf(59, 85), itemsAndIndicators);
    // The fixed lines that follow keep their place after the items.
    EXPECT_EQ(rowOf(V_Elt[85]), Row(141, -1, 0, 150, "Immo[0]"));
    // The 26 item and indicator rows push the last 31 fixed lines from positions 59 to 89 up to
    // positions 85 to 115.
    EXPECT_EQ(rowOf(V_Elt[115]), Row(118, -1, 0, 4, "Tva[3]"));

    // Perennials carry the species number where the others carry a category number: Vigne jeune
    // was inserted with category 0 but shows 1, its species.
    std::vector<Row> activities = {
        {15, 0, 0, 2, "Maïs"},      {15, 1, 0, 0, "Blé"},
        {15, 0, 0, 1, "Navette"},   // the catch crop after a crop of a later category
        {16, 0, 0, 1, "Verger"},    {16, 1, 0, 0, "Vigne jeune"},
        {17, 0, 0, 0, "Manioc"},
        {14, 0, 0, 1, "Lait"},      {14, 0, 0, 0, "Engraissement"}};
    EXPECT_EQ(rowsOf(116, 124), activities);

    std::vector<Row> herds;
    // The nesting is category, then figure, then animal. Vache and Veau alternate through all six
    // figures before Brebis starts, so position 127 is Veau with figure 161.
    for (int figure = 160; figure <= 165; ++figure) {
        herds.emplace_back(40, 0, figure, 0, "Vache");
        herds.emplace_back(40, 0, figure, 2, "Veau");
    }
    for (int figure = 160; figure <= 165; ++figure) herds.emplace_back(40, 1, figure, 1, "Brebis");
    EXPECT_EQ(rowsOf(124, 142), herds);
    EXPECT_EQ(rowsOf(142, 144), (std::vector<Row>{{126, -1, 0, 0, "Été"}, {126, -1, 0, 1, "Hiver"}}));

    for (int i = 0; i < V_Elt.Nbelt; ++i) {
        EXPECT_EQ(V_Elt[i]->No, i);
        // The next line reads through this pointer, so a null one must stop the test.
        ASSERT_NE(V_Elt[i]->Poste, nullptr) << i;
        EXPECT_EQ(V_Elt[i]->Poste->No, V_Elt[i]->Nature) << i;
    }

    // Links and names of a sample.
    CL_Elt* colza = V_Elt[61];
    EXPECT_EQ(colza->Item, V_Produit.trouve(2));
    EXPECT_EQ(colza->Categorie, V_CatProduit.trouve(1));
    EXPECT_EQ(colza->NomCat, "Oléagineux");
    EXPECT_EQ(colza->NomPoste, "Poste[0]");
    // The separators belong to what is tested and differ by kind: " :" for this item, " : " for
    // fixed lines and calendars, and a plain "Ind: " prefix for indicators.
    EXPECT_EQ(colza->displayName(), "Poste[0] :Colza");
    EXPECT_EQ(colza->Valeur, nullptr);
    CL_Elt* marge = V_Elt[72];
    // An indicator has a category but no item.
    EXPECT_EQ(marge->Item, nullptr);
    EXPECT_EQ(marge->Categorie, V_CatIndic.trouve(0));
    EXPECT_EQ(marge->displayName(), "Ind: Marge1");
    CL_Elt* verger = V_Elt[119];
    EXPECT_EQ(verger->NoEspece, 0);
    EXPECT_EQ(V_Elt[120]->NoEspece, 1);
    EXPECT_EQ(V_Elt[120]->NomCat, "Vigne");
    EXPECT_EQ(V_Elt[120]->Categorie, nullptr);  // a species is no category
    EXPECT_EQ(V_Elt[116]->Categorie, V_CatCulture.trouve(0));
    EXPECT_EQ(V_Elt[116]->NoEspece, 0);
    CL_Elt* veauVendus = V_Elt[127];
    EXPECT_EQ(veauVendus->Item, V_Bestiaux.trouve(2));
    EXPECT_EQ(veauVendus->displayName(), "Eff Vendus:Bovins:Veau");
    CL_Elt* ete = V_Elt[142];
    // A calendar element points straight at the array inside its calendar, so it is neither null
    // nor its own storage. This is why nature 126 is left out of the null check below.
    EXPECT_EQ(ete->Valeur, V_Calendrier.trouve(0)->BesoinAnnuel);
    EXPECT_EQ(ete->NomCat, "Calendrier");
    EXPECT_EQ(ete->displayName(), "Calendrier : Été");

    // Activities and the third views have values of their own, zeroed; the
    // others point at nothing until bound to a farm.
    for (CL_Elt* e : V_Elt) {
        bool own = e->Nature == 14 || e->Nature == 15 || e->Nature == 16 || e->Nature == 17 ||
                   e->Nature == 24 || e->Nature == 25;
        if (own) {
            EXPECT_EQ(e->Valeur, e->OwnValeur) << e->No;
            for (float v : e->OwnValeur) EXPECT_EQ(v, 0.0f);
        } else if (e->Nature != 126) {
            EXPECT_EQ(e->Valeur, nullptr) << e->No;
        }
    }
}

TEST_F(ElementDictionary, RebuildingGivesTheSameDictionaryAndFreshNames) {
    buildFixture();
    ES->IniV_Elt();
    // The addresses of item and category are compared as well as the rows, so an element linked to
    // the wrong object with the same name would be noticed.
    std::vector<std::tuple<int, Row, int, void*, void*>> first;
    for (CL_Elt* e : V_Elt) first.emplace_back(e->No, rowOf(e), e->NoEspece, e->Item, e->Categorie);
    V_Elt[118]->OwnValeur[3] = 7.0f;  // as a farm calculation leaves it

    ES->IniV_Elt();
    std::vector<std::tuple<int, Row, int, void*, void*>> second;
    for (CL_Elt* e : V_Elt) second.emplace_back(e->No, rowOf(e), e->NoEspece, e->Item, e->Categorie);
    EXPECT_EQ(first, second);
    EXPECT_EQ(V_Elt[118]->OwnValeur[3], 0.0f);

    // A renamed item and a deleted one: the next rebuild follows, and nothing
    // held by the former dictionary pointed at their texts.
    V_Produit.trouve(2)->Nom = "Colza d'hiver";
    // Deleting Blé does not renumber the others: Colza keeps number 2 and moves up to position 60.
    // Three elements vanish, because a product is listed under natures 0, 22 and 24.
    V_Produit.supNo(0);
    ES->IniV_Elt();
    EXPECT_EQ(V_Elt.Nbelt, 144 - 3);
    EXPECT_EQ(rowOf(V_Elt[60]), Row(0, 1, 0, 2, "Colza d'hiver"));
}

// What a new element has, values aside from whether they are its own.
using Definition = std::tuple<int, char, Row, int, const void*, const void*, const void*, std::string, std::string,
                              int, int, const void*>;

std::vector<Definition> definitions() {
    std::vector<Definition> out;
    for (const CL_Elt* e : V_Elt) {
        // An element's own array has a different address in each element, so a shared marker
        // replaces it. Without that, a rebuilt element would never compare equal to the one it
        // replaced. Foreign pointers, such as those of calendars, are compared as they are.
        const void* values = e->Valeur == e->OwnValeur ? static_cast<const void*>("own") : e->Valeur;
        out.emplace_back(e->No, e->Flag, rowOf(e), e->NoEspece, e->Poste, e->Item, e->Categorie, e->NomCat,
                         e->NomPoste, e->Digits, e->Couleur, values);
    }
    return out;
}

// A calculation asks for the dictionary for every farm: when nothing it is made from
// changed, its elements stay, their values unbound as in new ones.
TEST_F(ElementDictionary, AnUnchangedDictionaryKeepsItsElementsAndUnbindsTheirValues) {
    buildFixture();
    ES->IniV_Elt();
    const std::vector<CL_Elt*> before(V_Elt.begin(), V_Elt.end());
    const std::vector<Definition> fresh = definitions();
    // As a farm calculation leaves them.
    float farmValues[10] = {}, past[5] = {};
    for (CL_Elt* e : V_Elt) {
        // Elements with their own values keep pointing at them; the rest, calendars included, are
        // bound to one shared array. The next request has to undo this, and the calendars must get
        // their own array back instead of null.
        if (e->Valeur != e->OwnValeur) e->Valeur = farmValues;
        e->OwnValeur[2] = 4.0f;
        e->Passe = past;
        e->Marque = 1;
    }

    ES->IniV_Elt();
    // Addresses are compared, not contents: the elements must be the very same objects, which a
    // rebuild with equal contents would not give.
    EXPECT_EQ(std::vector<CL_Elt*>(V_Elt.begin(), V_Elt.end()), before);
    EXPECT_EQ(definitions(), fresh);
    for (const CL_Elt* e : V_Elt) {
        EXPECT_EQ(e->Passe, nullptr) << e->No;
        EXPECT_EQ(e->Marque, 0) << e->No;
        EXPECT_EQ(e->OwnValeur[2], 0.0f) << e->No;
    }
    EXPECT_EQ(V_Elt[142]->Valeur, V_Calendrier.trouve(0)->BesoinAnnuel);
}

// The first element of an item with its category.
CL_Elt* itemElement() {
    // Requiring both links passes over indicators, which have no item, and perennials, which have
    // no category, so that each change below touches a link that was really set.
    for (CL_Elt* e : V_Elt)
        if (e && e->Item && e->Categorie) return e;
    ADD_FAILURE() << "no item element";
    // ADD_FAILURE does not leave the function, so callers still need an object to write to. It is
    // static so that its address stays valid after the return.
    static CL_Elt none;
    return &none;
}

// Whatever the dictionary is made from changes, the next request makes it exactly
// as a first build would.
TEST_F(ElementDictionary, EveryChangeOfWhatItIsMadeFromIsSeen) {
    // The changes look up their objects when they run, not when this table is made, because each
    // round discards the data and builds it anew.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"item renamed", [] { V_Produit.trouve(2)->Nom = "Colza d'hiver"; }},
        {"item moved to another category", [] { V_Produit.trouve(1)->NoCategorie = 1; }},
        {"item added", [] { item(V_Charge, "Potasse", 0); }},
        {"item deleted", [] { V_Produit.supNo(0); }},
        {"category renamed", [] { V_CatCharge.trouve(0)->Nom = "Fertilisants"; }},
        {"category deleted", [] { V_CatProduit.supNo(1); }},
        {"indicator renamed", [] { V_Indicateur.trouve(1)->Nom = "Marge brute"; }},
        {"indicator added", [] {
             auto* ind = new CL_Indicateur;
             ind->Nom = "Ratio2";
             ind->NoCategorie = 1;
             V_Indicateur.insNouveau(ind);
         }},
        {"activity made a catch crop", [] { V_Culture.trouve(2)->Derobe = 1; }},
        {"species renamed", [] { V_Espece.trouve(1)->Nom = "Vigne de cuve"; }},
        {"animal kind renamed", [] { V_Bestiaux.trouve(2)->Nom = "Génisse"; }},
        {"calendar deleted", [] { V_Calendrier.supNo(0); }},
        {"title of a result line", [] { ES->Textes.LesTitresBilan[3] = "Stocks"; }},
        {"language of the nature names", [] {
             ES->Textes.LesTitresPoste[0] = "Products";
             ES->creerPostes();
         }},
        {"an element changed in place", [] { V_Elt[70]->Couleur = 3; }},
        {"an element's name", [] { itemElement()->Nom = "Autre"; }},
        {"an element's category name", [] { itemElement()->NomCat = "Autre"; }},
        {"an element's nature name", [] { itemElement()->NomPoste = "Autre"; }},
        {"an element's flag", [] { itemElement()->Flag = 'X'; }},
        {"an element's digits", [] { itemElement()->Digits = 2; }},
        {"an element's procedure", [] { itemElement()->NoProc = 4; }},
        {"an element's nature", [] { itemElement()->Nature = 23; }},
        {"an element's category number", [] { itemElement()->NoCateg = 9; }},
        {"an element's figure", [] { itemElement()->Code2 = 161; }},
        {"an element's object number", [] { itemElement()->NoItemElt = 99; }},
        {"an element's species", [] { itemElement()->NoEspece = 1; }},
        {"an element's item", [] { itemElement()->Item = nullptr; }},
        {"an element's category", [] { itemElement()->Categorie = nullptr; }},
        {"an element's nature entry", [] { itemElement()->Poste = nullptr; }},
        {"an element removed", [] { V_Elt.supNo(10); }},
        {"an element added", [] { V_Elt.insNouveau(CL_Elt::forLayout(CL_Elt::LayoutRule)); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The test framework calls SetUp and TearDown once per test, so they are called by hand
        // here to keep one change from reaching the next round. Starting with TearDown matches the
        // SetUp already done, and the last SetUp is left for the framework's own TearDown.
        TearDown();
        SetUp();
        buildFixture();
        ES->IniV_Elt();
        change();
        ES->IniV_Elt();
        const std::vector<Definition> requested = definitions();
        // Emptying V_Elt leaves nothing to reuse, so the next call is a full build and serves as
        // the reference. If a change had been missed, the requested dictionary would still hold
        // the old definition and differ from it.
        V_Elt.purge();
        ES->IniV_Elt();
        EXPECT_EQ(requested, definitions());
    }
}

TEST_F(ElementDictionary, CopiedActivityElementOwnsItsValues) {
    buildFixture();
    ES->IniV_Elt();
    V_Elt[116]->OwnValeur[0] = 3.5f;
    CL_Elt copy(*V_Elt[116]);
    ES->IniV_Elt();  // the source is gone
    // A copy of the pointer alone would still lead to the source element's array. The request in
    // between resets or replaces that array, so reading 3.5 afterwards shows that the copy has
    // values of its own.
    EXPECT_EQ(copy.Valeur, copy.OwnValeur);
    EXPECT_EQ(copy.Valeur[0], 3.5f);
}

TEST_F(ElementDictionary, MissingNatureCodesKeepTheNumbering) {
    buildFixture();
    ScriptedDialogs recorder;
    // Twelve messages are expected during the build, and each needs an answer for it to go on.
    recorder.okToEveryMessage();
    V_Poste.purge();
    ES->IniV_Elt();
    // Once for each item step: 0, 1, 9, 6, 5, 10, 11, 119, 22, 23, 24, 25.
    std::vector<std::string> texts;
    for (const auto& box : recorder.shown) texts.push_back(box.text);
    EXPECT_EQ(texts, std::vector<std::string>(12, "IniV_EltItem poste=NULL"));
    // A missing nature entry costs an element its link, not its place: the size and positions
    // match those of a complete build, and Poste is null.
    ASSERT_EQ(V_Elt.Nbelt, 144);
    EXPECT_EQ(rowOf(V_Elt[61]), Row(0, 1, 0, 2, "Colza"));
    EXPECT_EQ(V_Elt[61]->Poste, nullptr);
    EXPECT_EQ(rowOf(V_Elt[143]), Row(126, -1, 0, 1, "Hiver"));
}

TEST_F(ElementDictionary, RealTablesGiveTranslatedNames) {
    std::random_device rd;
    // The random suffix keeps simultaneous runs from sharing a log directory.
    auto logDir = std::filesystem::temp_directory_path() / ("tarvel-dico-" + std::to_string(rd()));
    std::filesystem::create_directories(logDir);
    buildFixture();
    {
        // The inner block ends the life of trad before the directory holding its log file is
        // removed.
        CL_Trad trad(TARVEL_TABLES_DIR, logDir / "TarvelTxtErreur.txt");
        ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
        // Each step reads what the one before produced: the table goes into the texts, the texts
        // into the nature entries, and both into the elements. Leaving one out would keep the
        // former language further down.
        ES->Textes.TexteChaine(trad);
        ES->creerPostes();
        ES->IniV_Elt();
        EXPECT_EQ(V_Poste.trouve(0)->Nom, "Produits");
        EXPECT_EQ(V_Poste.trouve(40)->Nom, "Troupeaux");
        EXPECT_EQ(V_Elt[0]->Nom, "Total produits");
        EXPECT_EQ(V_Elt[26]->Nom, "Capital");  // balance-sheet line 14
        EXPECT_EQ(V_Elt[109]->Nom, "Subventions reçues");
        EXPECT_EQ(V_Elt[113]->displayName(), "TVA : TVA payée");
        EXPECT_EQ(V_Elt[116]->NomPoste, "Cultures");
        EXPECT_EQ(V_Elt[142]->displayName(), "Calendrier : Été");

        ASSERT_TRUE(trad.LireFichier("Texte", 'E'));
        ES->Textes.TexteChaine(trad);
        ES->creerPostes();
        ES->IniV_Elt();
        EXPECT_EQ(V_Poste.trouve(0)->Nom, "Products");
        EXPECT_EQ(V_Elt[0]->Nom, "Total products");
        EXPECT_EQ(V_Elt[113]->Nom, "VAT paid");
        EXPECT_EQ(V_Elt[116]->NomPoste, "Crops");
        // Only titles are translated. Names that come from the data, such as Colza, stay as they
        // were entered.
        EXPECT_EQ(V_Elt[61]->displayName(), "Products :Colza");
        // The calendars' code too, a word the formulas take in both languages.
        EXPECT_EQ(V_Elt[142]->displayName(), "Calendar : Été");
    }
    std::error_code ec;
    // With an error code, a directory that cannot be deleted raises no exception and does not fail
    // the test.
    std::filesystem::remove_all(logDir, ec);
}

}  // namespace
