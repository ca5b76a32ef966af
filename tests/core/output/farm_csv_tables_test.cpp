/*
 * Compares the semicolon-separated tables written from a farm's results with the exact text
 * expected, blank lines and fillers included. The fixture fills a result object by hand, with no
 * calculation, so the figures in a table go back to visible assignments. A test changes a few of
 * them, has a table written to a newly opened file, closes it and reads it back; the expected text
 * is put together by fill(), vals() and years(). User-made output states and comparison rows go
 * through the same steps. The last test writes the farm tables in French and in English to check
 * the labels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/CL_Trad.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "forms/CL_Excel.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "output/farm_csv_tables.h"
#include "support/temp_folder.h"

using namespace tarvel::output;

namespace farm_csv_tests {

// Cells as the file spells them, written independently of the writer.
const std::string F = "   ;";  // filler
std::string fill(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += F;
    return s;
}
// Pads the list with zeros to `count` cells, so vals({90, -30}) is a whole ten-year row. The width
// of 8 is a minimum: 140 becomes two blanks and 140.00, while 1234567.25 takes ten characters and
// widens its cell.
std::string vals(std::vector<float> first, int count = 10) {
    first.resize(static_cast<size_t>(count), 0.0f);
    std::string s;
    char buf[32];
    for (float v : first) {
        std::snprintf(buf, sizeof buf, "%8.2f;", static_cast<double>(v));
        s += buf;
    }
    return s;
}
// years(4, 2020, 10) puts 2020 in the fifth cell. years(3, 2019, 11) keeps it there for tables
// with an opening value: 2019 takes the fourth cell.
std::string years(int n, int from, int count) {
    std::string s = fill(n);
    for (int y = from; y < from + count; ++y) s += std::to_string(y) + ";";
    return s + "\n";
}
const std::string kHeading =
    "\n\n\n01/02/2024 10:00:00;\n\n"
    "Agriculteur;Ferme;\n"
    "N° Variante;0\n"
    "Critères;\n"
    " ;\n"
    "\n\n";

// A computed farm whose results are written by hand: two used product categories (one
// with two items, one with one), one unused with a total, one charge.
class FarmCsvTables : public ::testing::Test {
protected:
    DataSet data;
    TempFolder folder;
    CL_Excel excel;
    FarmTableTexts texts;  // French
    CL_Agriculteur* farm = nullptr;
    // Shorthand for farm->Resultat, without owning it: once a test deletes the results, r must not
    // be used.
    CL_AgriRes* r = nullptr;
    CL_Categorie *cereals = nullptr, *fodder = nullptr, *unused = nullptr, *fertiliser = nullptr;

    FarmCsvTables() {
        attachDataFileObject(data);
        excel.dateTime = [] { return std::string("01/02/2024 10:00:00"); };
        auto* euro = new CL_SystemeUnite("", "EUR", "kEUR", 1, 1000);
        data.V_SystemeUnite.insNouveau(euro);
        data.SysMonnaie = euro;
        cereals = category(data.V_CatProduit, "Céréales");
        fodder = category(data.V_CatProduit, "Fourrages");
        unused = category(data.V_CatProduit, "Vide");
        // Marked unused but given a total of 999 below, so a table that ignored the flag would
        // show a figure found nowhere else.
        unused->Flag = 'N';
        fertiliser = category(data.V_CatCharge, "Engrais");

        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = 2020;
        data.V_Agriculteur.insNouveau(farm);
        // Built after the categories, because categoryTotal() fills lines that are already in the
        // result and adds none.
        farm->Resultat = new CL_AgriRes(data.V_CatProduit, data.V_CatCharge, data.V_CatChStruct, data.V_CatRecDiv,
                                        data.V_CatDepDiv, data.V_CatRecFam, data.V_CatDepFam);
        r = farm->Resultat;
        line(*r->QVProduit, item(data.V_Produit, "Blé", cereals), 100);
        line(*r->QVProduit, item(data.V_Produit, "Orge", cereals), 50);
        line(*r->QVProduit, item(data.V_Produit, "Foin", fodder), 30);
        line(*r->QVCharge, item(data.V_Charge, "Azote", fertiliser), 40);
        categoryTotal(*r->CatProduit, cereals, 150);
        categoryTotal(*r->CatProduit, fodder, 30);
        categoryTotal(*r->CatProduit, unused, 999);
        categoryTotal(*r->CatCharge, fertiliser, 40);
        // The totals are set by hand to agree with the lines: 150 + 30 = 180 for products, less 40
        // for charges, makes 140. The unused 999 is not in them.
        r->TotProduit[0] = 180;
        r->TotCharge[0] = 40;
        r->Marge[0] = 140;
        r->ImmoTotal->Achat[0] = 20;
        r->ImmoTotal->Vente[0] = 5;
        r->EmpTotalE->Nouveau[0] = 100;
        r->EmpTotalE->RembCap[0] = 10;
        r->EmpTotalE->Interet[0] = 4;
        // The balances chain from the opening 500: 500 + 90 = 590, then 590 - 30 = 560. Later
        // years stay at 0 rather than carrying 560 on.
        r->Solde[0] = 90;
        r->Solde[1] = -30;
        r->SoldeCumule[0] = 590;
        r->SoldeCumule[1] = 560;
        r->TresoDebut = 500;
    }
    // Runs before the members are destroyed, so a file that a stopped test left open is closed
    // while its folder still exists.
    ~FarmCsvTables() override { excel.Fermer(); }

    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    static CL_Item* item(CL_Vecteur<CL_Item>& v, const char* name, CL_Categorie* c) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = c;
        i->NoCategorie = c->No;
        v.insNouveau(i);
        return i;
    }
    static CL_QuanVal* line(CL_AgriRes::Lines& lines, CL_Item* i, float first) {
        auto* l = new CL_QuanVal;
        l->No = i->No;
        l->Item = i;
        l->Val[0] = first;
        l->Qte[0] = first / 10;
        lines.ins(l);
        return l;
    }
    static void categoryTotal(CL_AgriRes::Lines& lines, CL_Categorie* c, float first) {
        for (CL_QuanVal* l : lines)
            if (l->No == c->No) l->Val[0] = first;
    }

    // Writes one table into a fresh file (appended to: LF line ends) and reads it back.
    template <class Write>
    std::string written(Write write) {
        const std::string path = (folder.path() / "out.csv").string();
        // The file is opened for appending, so a second table in the same test would follow the
        // first if the old file stayed.
        std::remove(path.c_str());
        EXPECT_TRUE(excel.Ouvrir(path, true));
        write();
        EXPECT_TRUE(excel.Fermer());
        return folder.read("out.csv");
    }
    std::string table(SpreadsheetTable t, const AccountsRecompute& recompute = {}) {
        const std::string path = (folder.path() / "out.csv").string();
        std::remove(path.c_str());
        EXPECT_TRUE(excel.Ouvrir(path, true));
        writeFarmTable(t, excel, data, *farm, texts, recompute);
        EXPECT_TRUE(excel.Fermer());
        return folder.read("out.csv");
    }
    // What follows the first occurrence of `marker`.
    static std::string after(const std::string& text, const std::string& marker) {
        // A missing marker fails the expectation and gives back an empty string, because adding
        // the marker's length to npos would wrap round to a wrong position.
        const size_t at = text.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        return at == std::string::npos ? std::string() : text.substr(at + marker.size());
    }
};

TEST_F(FarmCsvTables, SyntheseIsHeadingCurrencyYearsAndSixRows) {
    r->ResultatCeg[0] = 12.5f;
    r->EBE[9] = -3;
    r->CAF[0] = 1234567.25f;
    // The margin row is typed out in full, which also checks vals() itself. The other figures try
    // the ends of a row: EBE in the tenth year, and a CAF wider than its cell. 1234567.25 is exact
    // as a float, so it prints unrounded.
    EXPECT_EQ(table(SpreadsheetTable::EcrireSynthese),
              kHeading + "Valeurs en EUR;\n" + years(4, 2020, 10) +
                  F + "MARGE;" + fill(2) + "  140.00;    0.00;    0.00;    0.00;    0.00;    0.00;    0.00;"
                  "    0.00;    0.00;    0.00;\n" +
                  F + "SOLDE;" + fill(2) + vals({90, -30}) + "\n" +
                  F + "SOLDE CUMULE;" + fill(2) + vals({590, 560}) + "\n" +
                  F + "Résultat Ceg;" + fill(2) + vals({12.5f}) + "\n" +
                  F + "EBE ;" + fill(2) + vals({0, 0, 0, 0, 0, 0, 0, 0, 0, -3}) + "\n" +
                  F + "CAF ;" + fill(2) + "1234567.25;" + vals({}, 9) + "\n");
}

TEST_F(FarmCsvTables, RecDepDetailsUsedCategoriesThenTheClosingBlock) {
    const std::string text = table(SpreadsheetTable::EcrireRecDep);
    // Names step in by one filler per level, yet the values start in the fifth cell: three fillers
    // and an item name fill four cells, as do one filler, TOTAL and two more fillers. The closing
    // block works some figures out: 20 - 5 = 15 for the assets, 100 - 10 - 4 = 86 for the loans.
    // The initial cash row is 500 followed by the cumulated balances moved one year on.
    EXPECT_EQ(text, kHeading + "RECETTES DEPENSES;\n ;\nValeurs en EUR;\n" + years(4, 2020, 10) +
                        // two lines in the cereals: a total; one in the fodder: none; the unused: left out
                        "\n" + F + "Produits;\n" + fill(2) + "Céréales;\n" +
                        fill(3) + "Blé;" + vals({100}) + "\n" + fill(3) + "Orge;" + vals({50}) + "\n" +
                        fill(3) + "total;" + vals({150}) + "\n" + fill(2) + "Fourrages;\n" +
                        fill(3) + "Foin;" + vals({30}) + "\n" + F + "TOTAL;" + fill(2) + vals({180}) + "\n" +
                        "\n" + F + "Charges;\n" + fill(2) + "Engrais;\n" + fill(3) + "Azote;" + vals({40}) + "\n" +
                        F + "TOTAL;" + fill(2) + vals({40}) + "\n" +
                        "\n" + F + "MARGE;" + fill(2) + vals({140}) + "\n\n" +
                        // structure, miscellaneous and family sections have no lines: no trace
                        "\n" + F + "Immobilisation;\n" +
                        fill(2) + "Achat;" + F + vals({20}) + "\n" + fill(2) + "Vente;" + F + vals({5}) + "\n" +
                        F + "Achat-Vente;" + fill(2) + vals({15}) + "\n" +
                        "\n" + F + "Emprunts;\n" +
                        fill(2) + "Emprunt;" + F + vals({100}) + "\n" +
                        fill(2) + "Remboursement;" + F + vals({10}) + "\n" +
                        fill(2) + "Interet;" + F + vals({4}) + "\n" +
                        F + "net;" + fill(2) + vals({86}) + "\n" +
                        "\n" + F + "SOLDE;" + fill(2) + vals({90, -30}) + "\n" +
                        F + "Tresorerie Initiale;" + fill(2) + vals({500, 590, 560}) + "\n" +
                        F + "SOLDE CUMULE;" + fill(2) + vals({590, 560}) + "\n" + "\n");
}

TEST_F(FarmCsvTables, RecDepGPWritesCategoryTotalsAndOnlyNonZeroKindTotals) {
    // In the detailed table a section without item lines leaves no trace; here the kind's yearly
    // total decides, so 7 in the last year alone must bring the row.
    r->TotChStruct[9] = 7;  // one non-zero year is enough
    r->TotDepFam[0] = 0;    // all zero: no row
    const std::string text = after(table(SpreadsheetTable::EcrireRecDepGP), years(4, 2020, 10));
    EXPECT_EQ(text.substr(0, text.find("\n" + F + "Immobilisation;")),
              "\n" + F + "Produits;\n" + fill(3) + "Céréales;" + vals({150}) + "\n" + fill(3) + "Fourrages;" +
                  vals({30}) + "\n" + F + "TOTAL;" + fill(2) + vals({180}) + "\n" +
                  "\n" + F + "Charges;\n" + fill(3) + "Engrais;" + vals({40}) + "\n" + F + "TOTAL;" + fill(2) +
                  vals({40}) + "\n" + "\n" + F + "MARGE;" + fill(2) + vals({140}) + "\n\n" +
                  F + "Charges de Structure;" + fill(2) + vals({0, 0, 0, 0, 0, 0, 0, 0, 0, 7}) + "\n");
    EXPECT_NE(text.find(F + "SOLDE CUMULE;"), std::string::npos);  // the closing block follows
}

TEST_F(FarmCsvTables, QuantitiesByUsedCategoryAndNothingButTheTopWithoutLines) {
    // The quantities are a tenth of the values, as line() sets them: 100 for the wheat gives 10.
    // The two blanks after an item's name are its unit cell, for an item without a unit system.
    EXPECT_EQ(after(table(SpreadsheetTable::EcrireQuantites), kHeading + "QUANTITES PHYSIQUES;\n"),
              years(4, 2020, 10) + "\n" + "Produits;\n" + F + "Céréales;\n" + fill(2) + "Blé;  ;" + vals({10}) +
                  "\n" + fill(2) + "Orge;  ;" + vals({5}) + "\n" + F + "Fourrages;\n" + fill(2) + "Foin;  ;" +
                  vals({3}) + "\n" + "\n" + "Charges;\n" + F + "Engrais;\n" + fill(2) + "Azote;  ;" + vals({4}) +
                  "\n");
    // The categories are still there and still in use, but without lines neither their names nor
    // the Produits and Charges titles may appear.
    r->QVProduit->purge();
    r->QVCharge->purge();
    EXPECT_EQ(table(SpreadsheetTable::EcrireQuantites), kHeading + "QUANTITES PHYSIQUES;\n" + years(4, 2020, 10));
}

// The finance table by the loans the farm has: blocks only for what exists, the
// overdraft block once after the short-term loans and only for a cost above 0.
TEST_F(FarmCsvTables, FinanceBlocksAndTheOverdraftOnce) {
    // One loan taken in the first year, with 2 repaid and 1 of interest. The debt has eleven
    // values, the opening 0 and then capital - 2 at the end of the first year, so 50 leaves 48.
    auto loans = [](CL_TotEmp& t, float capital) {
        float n[10] = {capital}, rc[10] = {2}, in[10] = {1}, d[11] = {0, capital - 2};
        t.ajoute(n, rc, in, d);
    };
    // The payment is repayment plus interest, 2 + 1 = 3. The debt row has no filler after its
    // label, as its opening value uses that cell, under 2019.
    auto block = [](const std::string& name, float capital) {
        return name + ";\n" + fill(2) + "Capital;" + F + vals({capital}) + "\n" + fill(2) + "Versement;" + F +
               vals({3}) + "\n" + fill(2) + ". Remboursement;" + F + vals({2}) + "\n" + fill(2) + ". Intérêt;" +
               F + vals({1}) + "\n" + fill(2) + "Dette;" + vals({0, capital - 2}, 11) + "\n" + "\n";
    };
    const std::string top = kHeading + "Finances;\n" + years(3, 2019, 11);
    const std::string occc = "Occc;\n" + fill(2) + "Frais d'Occc;" + F + vals({0, 6}) + "\n\n";

    // The fixture's total loans of 100 would bring a summary block, so they are cleared for a farm
    // without loans.
    r->EmpTotalE->raz();
    r->FraisOccc[0] = -4;  // a negative cost alone brings no block
    EXPECT_EQ(table(SpreadsheetTable::EcritTableurFinances), top);

    r->FraisOccc[1] = 6;
    EXPECT_EQ(table(SpreadsheetTable::EcritTableurFinances), top + "Occc;\n" + fill(2) + "Frais d'Occc;" + F +
                                                                 vals({-4, 6}) + "\n\n");

    // Back to 0 so that the row matches occc. The order to keep is long term, short term,
    // overdraft, other short-term loans, summary; loan kinds left empty bring no block, and the
    // overdraft appears once although two short-term kinds are present.
    r->FraisOccc[0] = 0;
    loans(*r->EmpLTE, 50);
    loans(*r->EmpCTE, 30);
    loans(*r->AutreEmpCT, 20);
    loans(*r->EmpTotalE, 100);
    EXPECT_EQ(table(SpreadsheetTable::EcritTableurFinances),
              top + block("Emprunts Long terme", 50) + block("Emprunts Court terme", 30) + occc +
                  block("Autres Emprunts Court Terme ", 20) + block("RECAPITULATION", 100));
}

TEST_F(FarmCsvTables, FixedAssetBlocksHaveNoClosingLineButSmallEquipmentHas) {
    r->ImmoTotal->raz();
    // Filling the arrays directly does not touch Vide, so it is cleared by hand to mark the block
    // as having content.
    r->Petit->Vide = 0;
    r->Petit->Achat[0] = 3;
    r->Immo->Vide = 0;
    // The sale of 8 must show twice, as Vente and as Cession d'actif. The residual value of 100 is
    // the opening one and stands under 2019, so its row has eleven cells and no filler.
    r->Immo->Vente[2] = 8;
    r->Immo->VResiduelle[0] = 100;
    r->Immo->ProdImmo[1] = 4;
    EXPECT_EQ(table(SpreadsheetTable::EcritTableurImmo),
              kHeading + "Immobilisations;\n" + years(3, 2019, 11) + "Immobilisations;\n" + fill(2) + "Achat;" + F +
                  vals({}) + "\n" + fill(2) + "Vente;" + F + vals({0, 0, 8}) + "\n" + fill(2) +
                  "Valeur Résiduelle;" + vals({100}, 11) + "\n" + fill(2) + "Amortissement;" + F + vals({}) + "\n" +
                  fill(2) + "Production d'immobilisation;" + F + vals({0, 4}) + "\n" + fill(2) + "Cession d'actif;" +
                  F + vals({0, 0, 8}) + "\n" + "Petit matériel;\n" + fill(2) + "Achat;" + F + vals({3}) + "\n" +
                  fill(2) + "Amortissement;" + F + vals({}) + "\n\n");
}

// The balance sheet has no heading at all; each line's year-end values stand under
// the years (the opening value is not a year's), the ten-value lines as they are.
TEST_F(FarmCsvTables, BalanceSheetWithoutHeadingYearEndValuesUnderTheYears) {
    // Numbered titles let a line be recognised by its index. Title 13 is the heading of the second
    // half and has no values, so the value lines go from T12 to T14.
    for (int k = 0; k < 23; ++k) data.Es->Textes.LesTitresBilan[static_cast<size_t>(k)] = "T" + std::to_string(k);
    data.Es->Textes.LesTitresBilan[13] = "PASSIF";
    for (int i = 0; i < 11; ++i) r->Bilan0[i] = static_cast<float>(1000 + i);  // line 0: eleven values
    r->Bilan11[0] = 77;                                                        // line 11: ten values
    const std::string text = table(SpreadsheetTable::EcrireBilan);
    // rfind with position 0 can match at the very start alone, which proves that no heading comes
    // before BILAN.
    ASSERT_EQ(text.rfind("BILAN;\n" + years(4, 2020, 10) + fill(2) + "ACTIF;\n", 0), 0u) << text;
    EXPECT_NE(text.find(fill(3) + "T0;" + vals({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}) +
                        "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(fill(3) + "T11;" + vals({77}) + "\n"), std::string::npos);
    EXPECT_NE(text.find(fill(3) + "T12;" + vals({}) + "\n\n" + fill(2) + "PASSIF;\n" + fill(3) + "T14;"),
              std::string::npos);
    EXPECT_EQ(text.find("T13;"), std::string::npos);
    EXPECT_EQ(text.find("Agriculteur"), std::string::npos);
    EXPECT_TRUE(text.ends_with(fill(3) + "T22;" + vals({}) + "\n"));
}

// The account tables work the accounts out again before writing; the other tables do not.
TEST_F(FarmCsvTables, AccountsAreRecomputedBeforeTheirTables) {
    int calls = 0;
    // Writes marks into the results, 321 and 11, which can show up in a table only if it is
    // written after the call; the counter tells how often the accounts were worked out.
    AccountsRecompute recompute = [&](CL_AgriRes& res, CL_Agriculteur& f) {
        EXPECT_EQ(&f, farm);
        ++calls;
        res.ResultatCeg[0] = 321;
        res.TotRecFam[0] = 11;
    };
    const std::string ceg = table(SpreadsheetTable::EcrireCompteResultat, recompute);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(ceg.find(kHeading + "Compte de Résultat;\nValeurs en EUR;\n" + years(1, 2020, 10) + "\n" +
                       "Produits;"),
              std::string::npos);
    EXPECT_NE(ceg.find("Produits;" + vals({}) + "\n\n.  Recettes;"), std::string::npos);
    EXPECT_NE(ceg.find(".  Amortissemment Subvention;" + vals({}) + "\n\nCharges;" + vals({}) + "\n\n"),
              std::string::npos);
    EXPECT_NE(ceg.find(".  Val comptable cession;" + vals({}) + "\n\nCharges de Structure;"), std::string::npos);
    EXPECT_TRUE(ceg.ends_with(".  Autres Ch Struct;" + vals({}) + "\n\nResultat;" + vals({321}) + "\n")) << ceg;

    const std::string prive = table(SpreadsheetTable::EcrireSoldePrive, recompute);
    EXPECT_EQ(calls, 2);
    // Apports shows the 11, while Solde Privé stays at zeros: the writer does not add up the rows
    // above it.
    EXPECT_EQ(after(prive, kHeading),
              "Privé;\nValeurs en EUR;\n" + years(1, 2020, 10) + "\n" + "  + Apports ;" + vals({11}) + "\n" +
                  "  - Prélevements;" + vals({}) + "\n" + "  + Production d'immo;" + vals({}) + "\n" +
                  "  + Produits financiers;" + vals({}) + "\n" + "  - Remboursement LT;" + vals({}) + "\n" +
                  "  - Remboursement CT;" + vals({}) + "\n" + "  - Frais fin LT;" + vals({}) + "\n" +
                  "  - Frais fin CT;" + vals({}) + "\n" + "  - Placements;" + vals({}) + "\n" + "Solde Privé;" +
                  vals({}) + "\n");
    table(SpreadsheetTable::EcrireSynthese, recompute);
    EXPECT_EQ(calls, 2);
}

TEST_F(FarmCsvTables, VatAndExternalities) {
    r->Tva->Encaisse[0] = 21;
    r->Tva->Solde[9] = -7;
    EXPECT_EQ(after(table(SpreadsheetTable::EcrireTva), kHeading),
              "Calcul Tva;\n" + years(4, 2020, 10) + fill(3) + "Encaissé;" + vals({21}) + "\n" + fill(3) +
                  "Versé;" + vals({}) + "\n\n" + fill(3) + "Acompte Fevrier;" + vals({}) + "\n" + fill(3) +
                  "Remboursement;" + vals({}) + "\n" + fill(3) + "Régularisation;" + vals({}) + "\n\n" + fill(3) +
                  "Acompte Mai;" + vals({}) + "\n" + fill(3) + "Acompte Aout;" + vals({}) + "\n" + fill(3) +
                  "Acompte Novembre;" + vals({}) + "\n" + fill(3) + "Solde;" + vals({0, 0, 0, 0, 0, 0, 0, 0, 0, -7}) +
                  "\n");

    EXPECT_EQ(after(table(SpreadsheetTable::EcrireExternalites), kHeading), "Externalités;\n" + years(4, 2020, 10));
    auto* co2 = category(data.V_CatExternalite, "Air");
    CL_Item* gas = item(data.V_Externalite, "CO2", co2);
    auto* tonnes = new CL_SystemeUnite("kg", "t", "kt", 1000, 1000);
    data.V_SystemeUnite.insNouveau(tonnes);
    gas->Systeme = tonnes;
    // The quantity is 20 / 10 = 2, shown in the middle unit, t. The category's name, Air, is not
    // written, and the positive side stays absent as it has no lines.
    line(*r->QVExtNeg, gas, 20);
    EXPECT_EQ(after(table(SpreadsheetTable::EcrireExternalites), kHeading),
              "Externalités;\n" + years(4, 2020, 10) + "\n" + F + "Négatives;\n" + fill(2) + "CO2;t;" + vals({2}) +
                  "\n");
    // For a total the larger unit, quantities counted in it.
    data.ModeResultat = 1;
    (*r->QVExtNeg)[0]->Qte[1] = 5000;
    // Counted in kt, 2 t is 0.002, which prints as 0.00, and the 5000 t of the second year become
    // 5.00.
    EXPECT_NE(table(SpreadsheetTable::EcrireExternalites).find(fill(2) + "CO2;kt;" + vals({0.002f, 5}) + "\n"),
              std::string::npos);
}

TEST_F(FarmCsvTables, OutputStateLayoutLinesAndBoundElements) {
    CL_EtatSortie state;
    state.Nom = "Mon état";
    // Adds a line of Nature 102, which the writer lays out without looking for values: kinds 103
    // and 104 give an empty line here, 105 its own text.
    auto layout = [&](int kind, const char* text) {
        auto* e = new CL_Elt;
        e->Nature = 102;
        e->NoItemElt = kind;
        e->Nom = text;
        state.LesElts->ins(e);
    };
    layout(103, "");
    layout(104, "");
    const std::string top = kHeading + "Mon état;\n" + years(4, 2020, 10) + "\n";
    int bound = 0;
    // Plays the part of the results lookup: it gives values to the element named Marge, leaves
    // others without, and counts the calls so that layout lines can be shown not to reach it.
    ElementBinder bind = [&](CL_Elt& e) {
        ++bound;
        if (e.Nom == "Marge") e.Valeur = r->Marge;
    };
    EXPECT_EQ(written([&] { EcritTableurEtat(excel, data, *farm, state, bind); }), top + "\n\n");
    EXPECT_EQ(bound, 0);

    layout(105, "Titre");
    auto* margin = new CL_Elt;
    margin->Nature = 3;
    margin->Nom = "Marge";
    state.LesElts->ins(margin);
    auto* none = new CL_Elt;
    none->Nature = 3;
    none->Nom = "Rien";
    state.LesElts->ins(none);
    // The state is written again with all five lines. Rien stays unbound, so its name stands
    // without a value cell.
    EXPECT_EQ(written([&] { EcritTableurEtat(excel, data, *farm, state, bind); }),
              top + "\n\nTitre;\n" + fill(3) + "Marge;" + vals({140}) + "\n" + fill(3) + "Rien;\n");
    EXPECT_EQ(bound, 2);
}

TEST_F(FarmCsvTables, ComparisonHasTheDateHeadingOnlyAndItsRowsFromTheYearGiven) {
    CL_EtatSortie series;
    series.Nom = "Série";
    CL_Elt title, rule, blank, first, second;
    title.Nature = rule.Nature = blank.Nature = 102;
    title.NoItemElt = 105;
    title.Nom = "Marge";
    rule.NoItemElt = 103;
    blank.NoItemElt = 104;
    first.Nom = "Ferme A";
    first.Valeur = r->Marge;
    second.Nom = "Ferme B";  // not bound: its name alone
    // The years start at the 2015 passed in, not at the farm's 2020. Titles stand one filler in,
    // against none in an output state, and farm names in the fourth cell. The rule and the blank
    // line each give an empty line at the end.
    EXPECT_EQ(written([&] { EcrireComparaison(excel, series, {&title, &first, &second, &rule, &blank}, 2015); }),
              "\n\n\n01/02/2024 10:00:00;\n\nSérie;\n" + years(4, 2015, 10) + "\n" + F + "Marge;\n" + fill(3) +
                  "Ferme A;" + vals({140}) + "\n" + fill(3) + "Ferme B;\n\n\n");
}

TEST_F(FarmCsvTables, NothingWithoutAnOpenFileOrWithoutResults) {
    writeFarmTable(SpreadsheetTable::EcrireRecDep, excel, data, *farm, texts, {});  // nothing open: no harm
    EXPECT_FALSE(excel.isOpen());
    // The pointer is cleared after the delete, so that neither the writer nor the data set's
    // clean-up uses freed results; r is dangling from here on.
    delete farm->Resultat;
    farm->Resultat = nullptr;
    // With a file open but no results, not even the heading is written.
    EXPECT_EQ(table(SpreadsheetTable::EcrireSynthese), "");
}

// The labels follow the language of the tables. French tables give back the file's own
// bytes; with English ones, every label the French file shows stands in English and no
// French label is left (data names, the heading and the balance-sheet titles of the data
// file's texts are not labels of these tables).
TEST_F(FarmCsvTables, LabelsFollowTheLanguageOfTheTables) {
    // Something in every block, so that every label is written.
    float n[10] = {50}, rc[10] = {2}, in[10] = {1}, d[11] = {0, 48};
    // A block with nothing in it is skipped, and a skipped block would hide its labels from the
    // checks below.
    for (CL_TotEmp* t : {r->EmpLTE, r->EmpCTE, r->AutreEmpLT, r->AutreEmpCT, r->PlactE}) t->ajoute(n, rc, in, d);
    for (CL_TotImmo* t : {r->Immo, r->Petit, r->ImmoGlobal, r->ImmoTotal}) t->Vide = 0;
    r->FraisOccc[1] = 6;
    for (float* total : {r->TotChStruct, r->TotRecDiv, r->TotDepDiv, r->TotRecFam, r->TotDepFam}) total[3] = 1;
    CL_Categorie* air = category(data.V_CatExternalite, "Air");
    line(*r->QVExtNeg, item(data.V_Externalite, "CO2", air), 20);
    line(*r->QVExtPos, item(data.V_Externalite, "Haies", air), 5);

    TempFolder logs;
    auto tables = [&](char language) {
        auto trad = std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, logs.path() / "err.txt");
        EXPECT_TRUE(trad->LireFichier("Texte", language));
        return trad;
    };
    // Writes the eleven tables one after the other into a single file, so a label counts as shown
    // in whichever table it appears.
    auto everyTable = [&](const FarmTableTexts& t) {
        return written([&] {
            for (SpreadsheetTable table :
                 {SpreadsheetTable::EcrireSynthese, SpreadsheetTable::EcrireRecDep, SpreadsheetTable::EcrireRecDepGP,
                  SpreadsheetTable::EcrireQuantites, SpreadsheetTable::EcrireCompteResultat,
                  SpreadsheetTable::EcrireBilan, SpreadsheetTable::EcrireSoldePrive,
                  SpreadsheetTable::EcrireExternalites, SpreadsheetTable::EcritTableurFinances,
                  SpreadsheetTable::EcritTableurImmo, SpreadsheetTable::EcrireTva})
                writeFarmTable(table, excel, data, *farm, t, {});
        });
    };
    auto cells = [](const std::string& file) {
        std::set<std::string> out;
        for (const std::string& l : tarvel::text::splitList(file, '\n'))
            for (std::string& c : tarvel::text::splitList(l, ';')) out.insert(std::move(c));
        return out;
    };
    // A label stands in a cell of its own; one ending with a blank ("Valeurs en ") may
    // have its unit after it.
    auto shows = [](const std::set<std::string>& cells, const std::string& label) {
        for (const std::string& c : cells)
            if (c == label || (label.ends_with(' ') && c.starts_with(label))) return true;
        return false;
    };

    // The loaded tables are destroyed as soon as each object here is built, so the texts must hold
    // copies, not pointers into them.
    const FarmTableTexts french(tables('F').get()), english(tables('E').get());
    // Three sources must agree for each key: the French table on disk, the built-in French, and
    // the default texts of the fixture.
    for (std::string_view key : FarmTableTexts::messageKeys()) {
        EXPECT_EQ(french[key], FarmTableTexts::french(key)) << key;
        EXPECT_EQ(texts[key], FarmTableTexts::french(key)) << key;
    }
    const std::string frenchFile = everyTable(french);
    EXPECT_EQ(frenchFile, everyTable(texts));
    const std::set<std::string> inFrench = cells(frenchFile), inEnglish = cells(everyTable(english));
    int translated = 0;
    for (std::string_view key : FarmTableTexts::messageKeys()) {
        SCOPED_TRACE(key);
        const std::string fr(FarmTableTexts::french(key));
        EXPECT_TRUE(shows(inFrench, fr));
        EXPECT_TRUE(shows(inEnglish, english[key]));
        // Labels spelt alike in both languages are left out, as the French one is then rightly
        // present.
        if (english[key] == fr) continue;
        EXPECT_FALSE(shows(inEnglish, fr));
        ++translated;
    }
    // If the English table fell back on French, the keys would be skipped above and the loop would
    // pass; the count rules that out.
    EXPECT_GT(translated, 90);

    // The farm heading above every table follows the program's tables.
    EXPECT_TRUE(inFrench.count("Agriculteur"));
    const std::unique_ptr<CL_Trad> program = tables('E');
    // The heading reads the global Trad, not the texts passed in. The old pointer must be put back
    // before `program` goes out of scope, or Trad would point at a destroyed object.
    CL_Trad* const before = std::exchange(Trad, program.get());
    const std::set<std::string> headed = cells(everyTable(english));
    Trad = before;
    EXPECT_TRUE(headed.count("Farm"));
    EXPECT_TRUE(headed.count("Criteria"));
    EXPECT_FALSE(headed.count("Agriculteur"));
}

}  // namespace farm_csv_tests
