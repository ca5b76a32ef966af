/*
 * Checks the text report of a farm's cash results, from the layout of a single row to the sequence
 * and style of the lines. The column tests call static functions of TextReport and count
 * characters from 1: labels start at 7, and the value of year i, counted from 0, ends at 43 + 10 *
 * i. The CashSynthesis fixture builds a data set and a farm by hand, then report() runs Initialise
 * and EcrireSynthese on their present state, so a test changes the farm first and asks for the
 * report afterwards. The last tests cover the caption and restarting a report.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/farm_values.h"
#include "common/numbers.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "output/text_report.h"

using namespace tarvel::output;
using tarvel::model::ResultMode;

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Characters `first` to `last` of a line, counted from 1 as the columns are.
std::string columns(const std::string& line, int first, int last) {
    // Without this check substr would throw when its start lies beyond the end of the line, which
    // can happen because trailing blanks are removed. A line ending between `first` and `last`
    // gives a shorter string, as substr stops at the end.
    if (line.size() < static_cast<size_t>(first)) return {};
    return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

TEST(TextReportColumns, EachYearEndsTenCharactersAfterTheOneBefore) {
    const std::string line = TextReport::yearLineText(2020);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(columns(line, 40 + 10 * i, 43 + 10 * i), std::to_string(2020 + i)) << "year " << i;
    EXPECT_EQ(columns(line, 1, 39), blanks(39));
    EXPECT_EQ(line.size(), 133u);  // trailing blanks removed
}

TEST(TextReportColumns, ALabelAtSevenAndValuesEndingAtTheirYearsColumn) {
    const float values[10] = {1234, 0, -56, 0, 0, 0, 0, 0, 0, 0};
    const std::string line = TextReport::valueRowText("  Ble ", values);
    // The label trimmed from character 7; 1 234 in 39-43; year 1 blank; -56 in 61-63.
    EXPECT_EQ(line, blanks(6) + "Ble" + blanks(29) + "1 234" + blanks(17) + "-56");
    EXPECT_EQ(columns(line, 39, 43), "1 234");
    EXPECT_EQ(columns(line, 61, 63), "-56");
}

TEST(TextReportColumns, AllZeroValuesLeaveTheLabelAlone) {
    const float zeros[10] = {};
    EXPECT_EQ(TextReport::valueRowText("Orge", zeros), blanks(6) + "Orge");
    EXPECT_TRUE(TextReport::EstNul(zeros));
    const float last[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1234567};
    EXPECT_FALSE(TextReport::EstNul(last));
    EXPECT_EQ(columns(TextReport::valueRowText("x", last), 125, 133), "1 234 567");
}

// Values are inserted, not written over: a label long enough to reach the first
// value's place is split by it, and a value wider than its column pushes into the
// year before it.
TEST(TextReportColumns, InsertionSplitsALongLabelAndAWideValueRunsLeft) {
    // Forty letters from character 7 reach character 46. The value goes in at 39, after 32 of
    // them, and the other 8 move right behind it.
    const std::string label(40, 'L');
    const float first[10] = {1234};
    const std::string split = TextReport::valueRowText(label, first);
    EXPECT_EQ(split, blanks(6) + std::string(32, 'L') + "1 234" + std::string(8, 'L'));

    const float wide[10] = {0, 123456789012.0f};
    // A float cannot hold 123456789012 exactly, so the expected digits come from formatNumber
    // instead of being spelt out. Twelve digits and three separating blanks make 15 characters,
    // and a text ending at 53 then starts at 39, inside the first year's column.
    const std::string text = tarvel::numbers::formatNumber(wide[1], 0);
    ASSERT_EQ(text.size(), 15u);
    const std::string pushed = TextReport::valueRowText("x", wide);
    EXPECT_EQ(pushed, blanks(6) + "x" + blanks(31) + text);  // characters 39 to 53
}

// A small farm whose results are written by hand: products in two used categories
// and an unused one, one charge, a herd sold, and every cash total.
class CashSynthesis : public ::testing::Test {
protected:
    // The categories are inserted before CL_AgriRes is built from their vectors, because its
    // constructor makes the category lines: fill() later finds the one for cereals in CatProduit
    // without having inserted it.
    CashSynthesis() {
        cereals = category(data.V_CatProduit, "Céréales");
        fodder = category(data.V_CatProduit, "Fourrages");
        unused = category(data.V_CatProduit, "Vide");
        unused->Flag = 'N';
        fertiliser = category(data.V_CatCharge, "Engrais");
        currency = new CL_SystemeUnite("EUR", "kEUR", "MEUR", 1000, 1000);
        data.V_SystemeUnite.insNouveau(currency);

        farm.Nom = "Ferme";
        farm.DefSim->An_0 = 2020;
        farm.Resultat = new CL_AgriRes(data.V_CatProduit, data.V_CatCharge, data.V_CatChStruct, data.V_CatRecDiv,
                                       data.V_CatDepDiv, data.V_CatRecFam, data.V_CatDepFam);
    }

    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }

    // Creates an item, puts it in `items`, then adds a result line that points to it and has the
    // same value throughout Val. The item is inserted before its No is copied, so the line carries
    // the number the item has in the data set.
    CL_QuanVal* line(CL_Vecteur<CL_QuanVal>& lines, CL_Vecteur<CL_Item>& items, const std::string& name,
                     CL_Categorie* cat, float value) {
        auto* item = new CL_Item;
        item->Nom = name;
        item->Categorie = cat;
        item->NoCategorie = cat->No;
        items.insNouveau(item);
        auto* l = new CL_QuanVal;
        l->Item = item;
        l->No = item->No;
        for (float& v : l->Val) v = value;
        lines.ins(l);
        return l;
    }

    // Totals are written by hand because no calculation runs here, and they agree with the lines:
    // 1000 + 500 + 300 gives the 1800 of the products, and taking off the charge of 200 leaves the
    // margin of 1600.
    void fill() {
        CL_AgriRes& r = *farm.Resultat;
        line(*r.QVProduit, data.V_Produit, "Blé", cereals, 1000);
        line(*r.QVProduit, data.V_Produit, "Orge", cereals, 500);
        line(*r.QVProduit, data.V_Produit, "Foin", fodder, 300);
        // Just the first year is set, though Blé and Orge have values in the others, so a total
        // summed from the products would differ from the one the test expects.
        r.CatProduit->trouve(cereals->No)->Val[0] = 1500;
        line(*r.QVCharge, data.V_Charge, "Azote", fertiliser, 200);
        for (int j = 0; j < 10; ++j) {
            r.TotProduit[j] = 1800;
            r.TotCharge[j] = 200;
            r.Marge[j] = 1600;
        }
        auto* cattle = new CL_Categorie;
        cattle->Nom = "Bovins";
        data.V_CatBestiaux.insNouveau(cattle);
        auto* cow = new CL_Bestiaux;
        cow->Nom = "Vache";
        data.V_Bestiaux.insNouveau(cow);
        auto* calf = new CL_Bestiaux;
        calf->Nom = "Veau";
        data.V_Bestiaux.insNouveau(calf);
        auto* herd = new CL_Troupeau;
        herd->CatBestiaux = cattle;
        for (CL_Bestiaux* kind : {cow, calf}) {
            auto* inv = new CL_InvAni;
            inv->Animal = kind;
            herd->LesInvAni.ins(inv);
        }
        herd->LesInvAni[0]->valVente[1] = 3000;  // the calf neither sold nor bought
        farm.LesTroupeaux.add(herd);
    }

    TextReport report(ResultMode mode = ResultMode::SingleFarm) {
        TextReport t;
        t.Initialise("Agriculteur: Ferme", "01/02/2026 10:00");
        t.EcrireSynthese({data, farm, mode, currency});
        return t;
    }

    // What a line says, for reading the report's order: its first words, a rule as "_".
    static std::string labelOf(const TextReportLine& line) {
        if (!line.text.empty() && line.text.front() == '_') return "_";
        const size_t start = line.text.find_first_not_of(' ');
        if (start == std::string::npos) return {};
        // Two blanks end a label, so one with single blanks inside, such as "Trésorerie Initiale",
        // stays whole. For the line of years the result is its first year, 2020.
        const size_t end = line.text.find("  ", start);
        return line.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    DataSet data;
    CL_Agriculteur farm;
    CL_SystemeUnite* currency = nullptr;
    CL_Categorie *cereals = nullptr, *fodder = nullptr, *unused = nullptr, *fertiliser = nullptr;
};

TEST_F(CashSynthesis, LinesInOrderWithTheirStyles) {
    fill();
    const TextReport t = report();
    enum Style { Date, Heading, Section, Category, Navy, Black, Rule, Empty };
    const std::vector<std::pair<Style, std::string>> expected = {
        {Date, "01/02/2026 10:00"}, {Heading, "Ferme"}, {Heading, "Valeurs en kEUR"}, {Black, "2020"},
        {Rule, "_"}, {Section, "Produits"},
        {Category, "Céréales"}, {Navy, "Blé"}, {Navy, "Orge"}, {Black, "total"},
        {Category, "Fourrages"}, {Navy, "Foin"},  // one line: no total; "Vide" unused: not shown
        {Rule, "_"}, {Black, "TOTAL"},
        {Section, "Ventes d'Animaux"}, {Navy, "Vache"},  // nothing bought: no purchases title
        {Rule, "_"}, {Section, "Charges"}, {Category, "Engrais"}, {Navy, "Azote"}, {Rule, "_"}, {Black, "TOTAL"},
        {Rule, "_"}, {Black, "MARGE"},
        // no structure charges, receipts or expenses: no section at all
        {Rule, "_"}, {Section, "Immobilisation"}, {Navy, "Achat"}, {Navy, "Vente"}, {Black, "Achat-Vente"},
        {Rule, "_"}, {Section, "Emprunts"}, {Navy, "Emprunt"}, {Navy, "Remboursement"}, {Navy, "Interet"},
        {Black, "net"},
        {Rule, "_"}, {Section, "Placements"}, {Navy, "Placé"}, {Navy, "Disponible"}, {Black, "net"},
        {Rule, "_"}, {Section, "Subventions"}, {Navy, "Subventions"}, {Empty, ""},
        {Rule, "_"}, {Section, "Créances et Dettes"}, {Navy, "Créances"}, {Navy, "Dettes"}, {Empty, ""},
        {Rule, "_"}, {Section, "Tva"}, {Navy, "Solde Tva"}, {Empty, ""},
        {Rule, "_"}, {Black, "SOLDE"}, {Black, "Trésorerie Initiale"}, {Black, "SOLDE CUMULE"}, {Rule, "_"},
    };
    const auto& lines = t.lines();
    // An assertion and not an expectation: the loop indexes `expected` by the report's line number
    // and would run past its end if the report were longer.
    ASSERT_EQ(lines.size(), expected.size()) << t.plainText();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextReportLine& l = lines[i];
        const auto& [style, label] = expected[i];
        EXPECT_EQ(labelOf(l), label) << "line " << i;
        switch (style) {
            case Heading:
                EXPECT_EQ(l, (TextReportLine{label, "Times New Roman", 12, true, kReportBlack})) << "line " << i;
                break;
            case Section:
                EXPECT_EQ(l, (TextReportLine{"    " + label, "Times New Roman", 10, true, kReportBlack}));
                break;
            case Category:
                EXPECT_EQ(l, (TextReportLine{"        " + label, "Times New Roman", 10, true, kReportNavy}));
                break;
            case Date:
            case Black:
            case Navy:
                EXPECT_EQ(l.font, "Courier") << "line " << i;
                EXPECT_EQ(l.pointSize, 8) << "line " << i;
                EXPECT_FALSE(l.bold) << "line " << i;
                EXPECT_EQ(l.colour, style == Navy ? kReportNavy : kReportBlack) << "line " << i;
                break;
            // Entry 0 is the date line, so a rule has a line before it to compare with. Size and
            // bold are not compared here.
            case Rule:
                EXPECT_EQ(l.text, std::string(152, '_'));
                // written in the attributes of the line before
                EXPECT_EQ(l.font, lines[i - 1].font) << "line " << i;
                EXPECT_EQ(l.colour, lines[i - 1].colour) << "line " << i;
                break;
            case Empty:
                EXPECT_EQ(l.text, "");
                EXPECT_EQ(l.font, "Courier");
                break;
        }
    }
    // The category's total is the results' line of that category; the herd's sale in year 2.
    EXPECT_EQ(lines[9].text, blanks(6) + "total" + blanks(27) + "1 500");
    EXPECT_EQ(lines[15].text, blanks(6) + "Vache" + blanks(37) + "3 000");
}

TEST_F(CashSynthesis, RegionalUnitsForATotalAndNoneWithoutACurrency) {
    EXPECT_EQ(report(ResultMode::Average).lines()[2].text, "Valeurs en kEUR");
    EXPECT_EQ(report(ResultMode::Total).lines()[2].text, "Valeurs en MEUR");
    EXPECT_EQ(report(ResultMode::SetMember).lines()[2].text, "Valeurs en MEUR");
    currency = nullptr;
    EXPECT_EQ(report().lines()[2].text, "Valeurs en");
}

TEST_F(CashSynthesis, AFarmWithoutHerdsOrWithNothingSoldHasNoAnimalTitles) {
    // Taken before fill(), when the farm has no herd. Searching for "Animaux" covers the titles of
    // sales and purchases at once.
    const std::string none = report().plainText();
    EXPECT_EQ(none.find("Animaux"), std::string::npos);
    fill();
    farm.LesTroupeaux[0]->LesInvAni[0]->valVente[1] = 0;
    EXPECT_EQ(report().plainText().find("Animaux"), std::string::npos);
    // One purchase of the calf, in year 5, is enough for the purchases title. The cow now has
    // neither sales nor purchases, so Veau comes directly under it.
    farm.LesTroupeaux[0]->LesInvAni[1]->valAchat[4] = 800;
    const std::string bought = report().plainText();
    EXPECT_EQ(bought.find("Ventes d'Animaux"), std::string::npos);
    EXPECT_NE(bought.find("    Achat d'Animaux\n      Veau"), std::string::npos) << bought;
}

// The cash rows are the calculation's: each block's net adds up to the year's balance.
// A loan's capitalised interest is an expense the year's cash does not pay.
TEST_F(CashSynthesis, TheBlocksAddUpToTheBalance) {
    CL_AgriRes& r = *farm.Resultat;
    r.EmpTotalE->Nouveau[0] = 10000;
    r.EmpTotalE->RembCap[0] = 2000;
    r.EmpTotalE->Interet[0] = 500;
    r.EmpTotalE->InteretCapitalise[0] = 200;
    r.ImmoTotal->Achat[0] = 6000;
    r.ImmoTotal->Vente[0] = 1000;
    r.PlactE->Nouveau[0] = 700;
    r.PlactE->RembCap[0] = 100;
    r.Sub->Recu[0] = 50;
    r.Creance->Paye[0] = 40;
    r.Dette->Paye[0] = 30;
    r.Tva->Solde[0] = -20;
    farm.TresoIni = 1000;
    // Solde has to be calculated before report(), which prints it. For year 1 the loans give 10000
    // - 2000 - 300 = 7700, less 5000 for Immobilisation and 600 for placements, plus 50 + 40 - 30
    // - 20 for the rest: 2140.
    for (int y = 0; y < 10; ++y) tarvel::calc::CalculSoldeTresorerie(farm, y);
    ASSERT_EQ(r.Solde[0], 10000 - 2000 - 300 - 5000 - 600 + 50 + 40 - 30 - 20);

    const TextReport t = report();
    // Returns the first year's eight characters of the nth line with that label. nth goes down on
    // matching lines only, since && skips the decrement otherwise, so "net" with 1 means the
    // placements and not the loans. Labels are compared whole, which keeps "Dettes" apart from the
    // title "Créances et Dettes".
    auto yearOne = [&](const std::string& label, int nth = 0) {
        for (const TextReportLine& l : t.lines())
            if (labelOf(l) == label && nth-- == 0) return columns(l.text, 36, 43);
        return std::string("missing");
    };
    EXPECT_EQ(yearOne("Interet"), "     300");
    EXPECT_EQ(yearOne("net"), "   7 700");
    EXPECT_EQ(yearOne("Achat-Vente"), "   5 000");
    EXPECT_EQ(yearOne("net", 1), "    -600");
    // Debts paid are printed with a minus sign and so add directly to the balance, whereas
    // Achat-Vente is printed as 5 000 and counts against it.
    EXPECT_EQ(yearOne("Dettes"), "     -30");
    EXPECT_EQ(yearOne("SOLDE"), "   2 140");
    EXPECT_EQ(yearOne("Trésorerie Initiale"), "   1 000");
    EXPECT_EQ(yearOne("SOLDE CUMULE"), "   3 140");
}

// The set's name is used in SetMember mode when its pointer is not null; in SingleFarm mode it is
// ignored even when given. Otherwise the farm is named through NomAvecCriteres, and with no farm
// either the caption is empty.
TEST(TextReportCaption, TheSetInTheResultsOfASetElseTheCurrentFarm) {
    const TextReportTexts texts;
    const std::string set = "Groupe";
    CL_Agriculteur farm;
    farm.Nom = "Ferme";
    EXPECT_EQ(TextReportCaption(ResultMode::SetMember, &set, &farm, texts), "Ensemble: Groupe");
    EXPECT_EQ(TextReportCaption(ResultMode::SetMember, nullptr, &farm, texts),
              "Agriculteur: " + farm.NomAvecCriteres());
    EXPECT_EQ(TextReportCaption(ResultMode::SingleFarm, &set, &farm, texts), "Agriculteur: " + farm.NomAvecCriteres());
    EXPECT_EQ(TextReportCaption(ResultMode::SingleFarm, &set, nullptr, texts), "");
}

TEST(TextReport, InitialiseStartsAfreshWithTheDateLine) {
    TextReport t;
    t.Initialise("A", "01/01/2026 08:00");
    t.EcrireTitre("Titre  ");
    t.EcrireLigne("rien", nullptr, kReportNavy);  // no values: no line
    ASSERT_EQ(t.lines().size(), 2u);
    EXPECT_EQ(t.lines()[1].text, "Titre");
    // Replaces the caption and drops the earlier date and title, leaving just the new date line.
    t.Initialise("B", "02/01/2026 09:00");
    EXPECT_EQ(t.caption(), "B");
    ASSERT_EQ(t.lines().size(), 1u);
    EXPECT_EQ(t.lines()[0], (TextReportLine{"02/01/2026 09:00", "Courier", 8, false, kReportBlack}));
}

}  // namespace
