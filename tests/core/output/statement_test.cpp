#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/result_lines.h"
#include "output/statement.h"

using namespace tarvel::output;

namespace statement_tests {

class RecordedDialogs : public tarvel::Dialogs {
public:
    std::vector<std::string> shown;
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        shown.push_back(text);
        return Answer::Ok;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

// An expected row: kind, text (a key of the statements' texts when it starts "L_",
// else the text itself), colour and its leading values (the others 0).
struct Row {
    int kind;
    std::string text;
    std::uint32_t colour = kTextBlack;
    std::vector<float> values = {};
};

constexpr int V = kValueRow, E = kElevenValueRow, T = kTitleRow, S = kSubtitleRow, B = kBlankRow;

TEST(StatementCells, ZeroIsEmptySevenDigitsAndTheDecimalsInForce) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0f, 0, ""},          {0.0f, 2, ""},         {1234.56f, 0, "1 235"},    {1234.56f, 2, "1 234.56"},
        {-1234.0f, 0, "-1 234"}, {-0.5f, 2, "-0.50"},   {1234567.89f, 2, "1 234 568.00"},
        {0.004f, 2, "0.00"},  // not zero: the cell is written
    };
    for (const Case& c : cases) EXPECT_EQ(printedCell(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(StatementCells, ColumnsByKind) {
    CL_QrDon row;
    for (int i = 0; i < 11; ++i) row.Valeur[i] = static_cast<float>(i + 1);
    row.Genre = kValueRow;  // ten values under the years, the opening column empty
    auto c = valueCells(row, 0);
    EXPECT_EQ(c[0], "");
    EXPECT_EQ(c[1], "1");
    EXPECT_EQ(c[10], "10");
    row.Genre = kTitleRow;
    EXPECT_EQ(valueCells(row, 0)[0], "");
    row.Genre = kElevenValueRow;  // the opening value first
    c = valueCells(row, 0);
    EXPECT_EQ(c[0], "1");
    EXPECT_EQ(c[10], "11");
    for (int kind : {kBlankRow, kRuleRow, 6}) {
        row.Genre = kind;
        for (const std::string& cell : valueCells(row, 0)) EXPECT_EQ(cell, "") << kind;
    }
    // A row's own decimals count only where asked (the quantity printouts).
    row.Genre = kValueRow;
    row.Valeur[0] = 2.5f;
    row.Digits = 2;
    EXPECT_EQ(valueCells(row, 0)[1], "3");
    EXPECT_EQ(valueCells(row, 0, true)[1], "2.50");
    row.Digits = -1;
    EXPECT_EQ(valueCells(row, 0, true)[1], "3");
}

TEST(StatementCells, RowsTakeTenOrElevenValuesByKind) {
    const float eleven[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    StatementRows r;
    r.AjoutLigne(kValueRow, "ten", eleven, kTextNavy);
    r.AjoutLigne(kElevenValueRow, "eleven", eleven);
    r.AjoutLigneDigits(kSubtitleRow, "unit", std::span<const float>(eleven, 10), kTextRed, 3, "kg");
    r.AjoutTitre("title");
    r.AjoutBlanc();
    r.AjoutTrait();
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.rows[0].Valeur[9], 10);
    EXPECT_EQ(r.rows[0].Valeur[10], 0);  // the eleventh stays 0
    EXPECT_EQ(r.rows[0].Couleur, kTextNavy);
    EXPECT_EQ(r.rows[1].Valeur[10], 11);
    EXPECT_EQ(r.rows[2].LibUnite, "kg");
    EXPECT_EQ(r.rows[2].Digits, 3);
    EXPECT_EQ(r.rows[2].Retrait, 10);
    EXPECT_EQ(r.rows[0].Digits, -1);
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_TRUE(EstNul(r.rows[i].Valeur, 11)) << i;
        EXPECT_EQ(r.rows[i].Retrait, 0) << i;
    }
    EXPECT_EQ(r.rows[4].Genre, kBlankRow);
    EXPECT_EQ(r.rows[5].Genre, kRuleRow);
}

TEST(StatementCells, YearTitlesAndIndents) {
    Statement s;
    s.columns = 11;
    s.EnTete(2020);
    EXPECT_EQ(s.LabAn[0], "2019");
    EXPECT_EQ(s.LabAn[1], "2020");
    EXPECT_EQ(s.LabAn[10], "2029");
    s.columns = 10;
    s.EnTete(2020);
    EXPECT_EQ(s.LabAn[0], "");
    EXPECT_EQ(s.LabAn[1], "2020");
    const int indents[][2] = {{1, 20}, {2, 20}, {3, 0}, {4, 10}, {5, 0}, {7, 0}};
    for (const auto& [kind, indent] : indents) EXPECT_EQ(indentOf(kind), indent) << kind;
}

// A computed farm whose results are written by hand: products in two used categories
// (one with two items, one with one) and an unused one with a total, one charge, a
// herd selling one kind and buying another, and the totals the statements read.
class StatementFarm : public ::testing::Test {
protected:
    static constexpr int kAn0 = 2020;

    DataSet data;
    StatementTexts texts;
    RecordedDialogs dialogs;
    tarvel::ErrorLog log;
    CL_Agriculteur* farm = nullptr;
    CL_AgriRes* r = nullptr;
    CL_Categorie *cereals = nullptr, *fodder = nullptr, *unused = nullptr, *fertiliser = nullptr;

    StatementFarm() {
        attachDataFileObject(data);
        attachCompiler(data);
        auto* euro = new CL_SystemeUnite("", "EUR", "kEUR", 1, 1000);
        data.V_SystemeUnite.insNouveau(euro);
        data.SysMonnaie = euro;
        cereals = category(data.V_CatProduit, "Céréales");
        fodder = category(data.V_CatProduit, "Fourrages");
        unused = category(data.V_CatProduit, "Vide");
        unused->Flag = 'N';
        fertiliser = category(data.V_CatCharge, "Engrais");

        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = kAn0;
        data.V_Agriculteur.insNouveau(farm);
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
        r->TotProduit[0] = 180;
        r->TotCharge[0] = 40;
        r->Marge[0] = 140;
        r->Solde[0] = 90;
        r->SoldeCumule[0] = 590;
        r->TresoDebut = 500;
        r->Tva->Solde[0] = -7;
    }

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
    static void line(CL_AgriRes::Lines& lines, CL_Item* i, float first) {
        auto* l = new CL_QuanVal;
        l->No = i->No;
        l->Item = i;
        l->Val[0] = first;
        lines.ins(l);
    }
    static void categoryTotal(CL_AgriRes::Lines& lines, CL_Categorie* c, float first) {
        for (CL_QuanVal* l : lines)
            if (l->No == c->No) l->Val[0] = first;
    }

    // A herd of two kinds: cows sold, heifers bought, calves neither.
    void addHerd() {
        auto* cattle = category(data.V_CatBestiaux, "Bovins");
        auto* herd = new CL_Troupeau;
        herd->CatBestiaux = cattle;
        const char* names[] = {"Vache", "Génisse", "Veau"};
        for (int k = 0; k < 3; ++k) {
            auto* kind = new CL_Bestiaux;
            kind->Nom = names[k];
            kind->Categorie = cattle;
            data.V_Bestiaux.insNouveau(kind);
            auto* inv = new CL_InvAni;
            inv->Animal = kind;
            herd->LesInvAni.insNouveau(inv);
        }
        herd->LesInvAni[0]->effVendu[1] = 3;
        herd->LesInvAni[0]->valVente[1] = 3000;
        herd->LesInvAni[1]->effAchete[2] = 2;
        herd->LesInvAni[1]->valAchat[2] = 1500;
        herd->LesInvAni[2]->valVente[0] = 77;  // no head sold: not listed
        farm->LesTroupeaux.add(herd);
        r->Annexe1[1] = 3000;  // animal sales
        r->Annexe2[2] = 1500;  // animal purchases
    }

    StatementRequest request() { return {data, *farm, "Ferme de test", texts, log}; }

    Statement build(int number) {
        auto s = buildStatement(number, request(), dialogs);
        EXPECT_TRUE(s.has_value()) << number;
        return s ? *s : Statement{};
    }

    std::string text(const std::string& t) const { return t.rfind("L_", 0) == 0 ? texts[t] : t; }

    void expectRows(const std::vector<CL_QrDon>& got, const std::vector<Row>& want) {
        ASSERT_EQ(got.size(), want.size()) << describe(got);
        for (size_t i = 0; i < want.size(); ++i) {
            const CL_QrDon& g = got[i];
            const Row& w = want[i];
            EXPECT_EQ(g.Genre, w.kind) << "row " << i;
            EXPECT_EQ(g.Intitule, text(w.text)) << "row " << i;
            EXPECT_EQ(g.Couleur, w.colour) << "row " << i << " " << g.Intitule;
            EXPECT_EQ(g.Retrait, indentOf(w.kind)) << "row " << i;
            for (int k = 0; k < 11; ++k) {
                const float v = static_cast<size_t>(k) < w.values.size() ? w.values[static_cast<size_t>(k)] : 0.0f;
                EXPECT_EQ(g.Valeur[k], v) << "row " << i << " " << g.Intitule << " value " << k;
            }
        }
    }

    static std::string describe(const std::vector<CL_QrDon>& rows) {
        std::string s;
        for (const CL_QrDon& r : rows) s += std::to_string(r.Genre) + " " + r.Intitule + "\n";
        return s;
    }

    // The rows from the first with that text (in the statement's language) on.
    std::vector<CL_QrDon> from(const Statement& s, const std::string& key, size_t count) const {
        for (size_t i = 0; i < s.rows.size(); ++i)
            if (s.rows[i].Intitule == text(key))
                return {s.rows.begin() + static_cast<long>(i),
                        s.rows.begin() + static_cast<long>(std::min(s.rows.size(), i + count))};
        ADD_FAILURE() << "no row " << text(key);
        return {};
    }
};

TEST_F(StatementFarm, UnknownOutputOrFarmNotComputedPrintsNothing) {
    EXPECT_FALSE(buildStatement(55, request(), dialogs));
    EXPECT_FALSE(buildStatement(0, request(), dialogs));
    delete farm->Resultat;
    farm->Resultat = nullptr;
    EXPECT_FALSE(buildStatement(54, request(), dialogs));
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{texts["L_11"], texts["L_11"], texts["L_PasCalcul"]}));
}

TEST_F(StatementFarm, TitlesColumnsAndHeading) {
    const int expected[][3] = {{54, 1, 10},  {121, 5, 10}, {52, 5, 10},  {50, 2, 10},   {51, 3, 11},
                               {53, 4, 10},  {140, 7, 11}, {141, 8, 11}, {118, 6, 10},  {16, 9, 11},
                               {146, 47, 10}, {150, 128, 10}, {14, 10, 10}};
    ASSERT_EQ(statementNumbers().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto [number, title, columns] = expected[i];
        EXPECT_EQ(statementNumbers()[i], number);
        Statement s = build(number);
        EXPECT_EQ(s.TitreEtat, texts["L_" + std::to_string(title)]) << number;
        EXPECT_EQ(s.columns, columns) << number;
        EXPECT_EQ(s.NomAgri, "Ferme de test");
        EXPECT_EQ(s.UniteMonnaie, "EUR");
        EXPECT_EQ(s.LabAn[0], columns == 11 ? "2019" : "") << number;
        EXPECT_EQ(s.LabAn[10], "2029");
    }
    EXPECT_TRUE(dialogs.shown.empty());
    data.ModeResultat = 1;  // a total: the regional unit
    EXPECT_EQ(build(54).UniteMonnaie, "kEUR");
}

TEST_F(StatementFarm, ReceiptsAndExpensesByItem) {
    const std::uint32_t N = kTextNavy, R = kTextRed;
    expectRows(build(121).rows, {
        {T, "L_22"},
        {S, "Céréales", N},
        {V, "Blé", N, {100}},
        {V, "Orge", N, {50}},
        {V, "L_75", N, {150}},  // the category's total: more than one item
        {S, "Fourrages", N},
        {V, "Foin", N, {30}},   // one item: no total; "Vide" is not used
        {V, "L_59", kTextBlack, {180}},
        {T, "L_35"},
        {S, "Engrais", N},
        {V, "Azote", N, {40}},
        {V, "L_60", kTextBlack, {40}},
        {T, "L_13", R, {140}},
        // structure charges, receipts, expenses and the family's: no lines, no block
        {T, "L_81"}, {V, "L_82", N}, {V, "L_83", N}, {V, "L_84"},
        {T, "L_85"}, {V, "L_86", N}, {V, "L_87", N}, {V, "L_88", N}, {V, "L_89"},
        // no placement, subsidy, receivable or debt: no block
        {T, "L_72"}, {V, "L_73", N, {-7}},
        {T, "L_16", R, {90}},
        {V, "L_74", kTextBlack, {500}},  // the opening cash under the first year only
        {T, "L_17", R, {590}},
    });
}

TEST_F(StatementFarm, ReceiptsAndExpensesByCategory) {
    const std::uint32_t N = kTextNavy;
    expectRows(from(build(52), "L_22", 8), {
        {T, "L_22"},
        {S, "Céréales", N, {150}},
        {S, "Fourrages", N, {30}},
        {V, "L_59", kTextBlack, {180}},
        {T, "L_35"},
        {S, "Engrais", N, {40}},
        {V, "L_60", kTextBlack, {40}},
        {T, "L_13", kTextRed, {140}},
    });
}

TEST_F(StatementFarm, NoProductLinesNoProductBlockButTheTotal) {
    r->QVProduit->purge();
    for (int number : {121, 52}) {
        Statement s = build(number);
        EXPECT_EQ(s.rows[0].Intitule, texts["L_59"]) << number;
        EXPECT_EQ(s.rows[1].Intitule, texts["L_35"]) << number;
    }
    Statement s = build(14);
    EXPECT_EQ(s.rows[0].Intitule, texts["L_total"]);
}

TEST_F(StatementFarm, HerdSalesAndPurchases) {
    addHerd();
    const std::uint32_t N = kTextNavy;
    // By item: the kinds sold, then those bought, each with its total, then the balance.
    expectRows(from(build(121), "Foin", 9), {
        {V, "Foin", N, {30}},
        {S, "L_76", N},
        {V, "Vache", N, {0, 3000}},
        {V, "L_75", N, {0, 3000}},
        {S, "L_77", N},
        {V, "Génisse", N, {0, 0, 1500}},
        {V, "L_77", N, {0, 0, 1500}},
        {V, "L_78", N, {0, 3000, -1500}},
        {V, "L_59", kTextBlack, {180}},
    });
    // By category: sales, purchases negated.
    expectRows(from(build(52), "Fourrages", 4), {
        {S, "Fourrages", N, {30}},
        {S, "L_79", N, {0, 3000}},
        {S, "L_77", N, {0, 0, -1500}},
        {V, "L_59", kTextBlack, {180}},
    });
}

TEST_F(StatementFarm, HerdMargin) {
    addHerd();
    const std::uint32_t N = kTextNavy;
    expectRows(build(14).rows, {
        {T, "L_22"},
        {S, "Céréales", N},
        {V, "Blé", N, {100}},
        {V, "Orge", N, {50}},
        {V, "L_75", N, {150}},
        {S, "Fourrages", N},
        {V, "Foin", N, {30}},
        {V, "L_59", kTextBlack, {180}},
        {S, "L_76", N},
        {V, "Vache", N, {0, 3000}},
        {V, "L_75", N, {0, 3000}},
        {S, "L_77", N},
        {V, "Génisse", N, {0, 0, 1500}},
        {V, "L_77", N, {0, 0, 1500}},
        {V, "L_78", N, {0, 3000, -1500}},
        {V, "L_total", kTextBlack, {180, 3000, -1500}},
        {T, "L_35"},
        {S, "Engrais", N},
        {V, "Azote", N, {40}},
        {V, "L_93", kTextBlack, {40}},
        {V, "L_75", kTextBlack, {40}},
        {T, "L_16", kTextRed, {140, 3000, -1500}},
    });
}

TEST_F(StatementFarm, SummaryLeavesOutAnEmptyPlantationDepreciation) {
    for (int k = 0; k < 24; ++k) incomeStatementLine(*r, k)[9] = 100.0f + k;
    r->Bilan0[0] = 5;  // opening value of the fixed assets
    r->EBE[0] = 11;
    r->CAF[0] = 12;
    std::vector<Row> want = {
        {T, "L_12", kTextBlack, {180, 0, 0, 0, 0, 0, 0, 0, 0, 101}},
        {T, "L_13", kTextBlack, {140}},
        {T, "L_14", kTextBlack, {11}},
        {T, "L_15", kTextBlack, {12}},
        {T, "L_16", kTextBlack, {90}},
        {T, "L_17", kTextBlack, {590}},
        {B, ""},
        {T, "L_18", kTextBlack, {0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
        {T, "L_19", kTextBlack, {0, 0, 0, 0, 0, 0, 0, 0, 0, 123}},
        {B, ""},
        {E, "L_8", kTextBlack, {5}},
        {T, "L_20", kTextBlack, {0, 0, 0, 0, 0, 0, 0, 0, 0, 117}},
        {T, "L_21", kTextBlack, {0, 0, 0, 0, 0, 0, 0, 0, 0, 118}},
        {B, ""},
    };
    expectRows(build(54).rows, want);
    incomeStatementLine(*r, 18)[9] = 0;
    want.erase(want.begin() + 12);
    expectRows(build(54).rows, want);
}

TEST_F(StatementFarm, IncomeStatementLinesInOrder) {
    r->TotProduit[0] = r->TotCharge[0] = 0;
    for (int k = 0; k < 24; ++k) incomeStatementLine(*r, k)[3] = 1000.0f + k;
    auto v = [](int k) { return std::vector<float>{0, 0, 0, 1000.0f + k}; };
    std::vector<Row> want = {{T, "L_22", kTextBlack, v(0)}};
    const char* products[] = {"L_23", "L_24", "L_25", "L_26", "L_28", "L_29", "L_30", "L_31", "L_32", "L_33", "L_34"};
    for (int k = 1; k <= 11; ++k) want.push_back({V, products[k - 1], kTextBlack, v(k)});
    want.push_back({B, ""});
    want.push_back({T, "L_35", kTextBlack, v(12)});
    for (int k = 13; k <= 15; ++k) want.push_back({V, "L_" + std::to_string(36 + k - 13), kTextBlack, v(k)});
    want.push_back({B, ""});
    want.push_back({T, "L_39", kTextBlack, v(16)});
    const char* structure[] = {"L_20", "L_21", "L_40", "L_41", "L_42", "L_43"};
    for (int k = 17; k <= 22; ++k) want.push_back({V, structure[k - 17], kTextBlack, v(k)});
    want.push_back({B, ""});
    want.push_back({V, "L_44", kTextRed, v(23)});
    want.push_back({B, ""});
    expectRows(build(50).rows, want);
}

TEST_F(StatementFarm, BalanceSheetOpeningValuesAndTenValueLines) {
    for (int k = 0; k <= 22; ++k) {
        if (k == 13) continue;
        float* a = balanceSheetLine(*r, k);
        a[0] = 10.0f * k + 1;  // the opening value for the eleven-value lines
        a[9] = 10.0f * k + 2;
    }
    for (int k = 0; k < 23; ++k) data.Es->Textes.LesTitresBilan[static_cast<size_t>(k)] = "Bilan " + std::to_string(k);
    // The first ten values of every line: an opening value and nine year ends for the
    // eleven-value lines, ten years for the others.
    auto eleven = [](int k) { return std::vector<float>{10.0f * k + 1, 0, 0, 0, 0, 0, 0, 0, 0, 10.0f * k + 2}; };
    auto ten = eleven;
    std::vector<Row> want = {{T, "L_48"}};
    for (int k = 0; k <= 12; ++k)
        want.push_back(k == 11 ? Row{V, "Bilan 11", kTextRed, ten(k)} : Row{E, "Bilan " + std::to_string(k), kTextBlack, eleven(k)});
    want.push_back({B, ""});
    want.push_back({T, "Bilan 13"});
    for (int k = 14; k <= 22; ++k) {
        const std::string t = "Bilan " + std::to_string(k);
        want.push_back(k == 15 ? Row{V, t, kTextBlack, ten(k)} : k == 21 ? Row{V, t, kTextRed, ten(k)} : Row{E, t, kTextBlack, eleven(k)});
    }
    expectRows(build(51).rows, want);
}

TEST_F(StatementFarm, PrivateVatAndPerennialRows) {
    r->TotRecFam[0] = 1;
    r->TotDepFam[0] = 2;
    r->Annexe4[0] = 3;  // private immobilised production
    r->PlactP->Interet[0] = 4;
    r->EmpLTP->RembCap[0] = 5;
    r->EmpCTP->RembCap[0] = 6;
    r->EmpLTP->Interet[0] = 7;
    r->EmpCTP->Interet[0] = 8;
    r->PlactP->Nouveau[0] = 9;
    r->Bilan15[0] = 10;
    std::vector<Row> want;
    for (int k = 0; k < 10; ++k) want.push_back({V, "L_" + std::to_string(49 + k), kTextBlack, {k + 1.0f}});
    expectRows(build(53).rows, want);

    // The VAT account is stored collected, paid, Aug, Nov, Feb, May, refund, regularisation, balance.
    CL_TvaEnt& t = *r->Tva;
    float* stored[] = {t.Encaisse, t.Verse, t.AcompteAout, t.AcompteNov, t.AcompteFev, t.AcompteMai,
                       t.Remboursement, t.Regularisation, t.Solde};
    for (int k = 0; k < 9; ++k) stored[k][0] = k + 1.0f;
    const std::uint32_t N = kTextNavy;
    expectRows(build(118).rows, {{V, "L_94", N, {1}}, {V, "L_95", N, {2}}, {V, "L_96", N, {5}},
                                 {V, "L_97", N, {8}}, {V, "L_87", N, {7}}, {V, "L_98", N, {6}},
                                 {V, "L_99", N, {3}}, {V, "L_100", N, {4}}, {V, "L_101", N, {9}}});

    r->Bilan3[0] = 20;  // plantations: opening value
    r->Ceg18[0] = 21;
    r->Ceg8[0] = 22;
    r->Ceg10[0] = 23;
    expectRows(build(16).rows, {{E, "L_125", N, {20}}, {V, "L_21", N, {21}}, {V, "L_126", N, {22}},
                                {V, "L_127", N, {3}}, {V, "L_33", N, {23}}});
}

TEST_F(StatementFarm, FinanceLeavesOutEmptyBlocks) {
    const std::uint32_t N = kTextNavy;
    r->Sub->Recu[0] = 1;
    r->Sub->Repris[0] = 2;
    r->Sub->Reste[0] = 3;
    // Nothing borrowed, no overdraft, no placement: only the subsidies.
    expectRows(build(140).rows, {{T, "L_107"}, {V, "L_107", N, {1}}, {V, "L_108", N, {2}}, {E, "L_109", N, {3}}});

    const float borrowed[10] = {1000}, repaid[10] = {0, 200}, interest[10] = {0, 50, 40}, debt[11] = {0, 1000, 800};
    const float capitalised[10] = {0, 0, 40};  // added to the debt, not paid
    r->EmpCTE->ajoute(borrowed, repaid, interest, debt, capitalised);
    r->EmpTotalE->ajoute(*r->EmpCTE);
    r->FraisOccc[4] = 9;
    r->PlactE->ajoute(borrowed, repaid, interest, debt);
    expectRows(build(140).rows, {
        {T, "L_103"},
        {V, "L_114", N, {1000}},
        {V, "L_115", N, {0, 250}},
        {V, "L_116", N, {0, 200}},
        {V, "L_117", N, {0, 50, 40}},
        {E, "L_118", N, {0, 1000, 800}},
        {T, "L_104"},
        {V, "L_105", N, {0, 0, 0, 0, 9}},
        {T, "L_106"},
        {V, "L_114", N, {1000}},
        {V, "L_115", N, {0, 250}},
        {V, "L_116", N, {0, 200}},
        {V, "L_117", N, {0, 50, 40}},
        {E, "L_118", N, {0, 1000, 800}},
        {T, "L_107"}, {V, "L_107", N, {1}}, {V, "L_108", N, {2}}, {E, "L_109", N, {3}},
        {T, "L_110"},
        {V, "L_110", N, {1000}},
        {V, "L_111", N, {0, 200}},
        {V, "L_112", N, {0, 50, 40}},
        {E, "L_113", N, {0, 1000, 800}},
    });
}

TEST_F(StatementFarm, FixedAssetsByRecord) {
    const std::uint32_t N = kTextNavy;
    expectRows(build(141).rows, {{T, "L_81"}});  // every record empty
    r->Petit->Vide = 0;
    r->Petit->Achat[1] = 300;
    r->Petit->Amortissement[1] = 300;
    r->ImmoTotal->Vide = 0;
    r->ImmoTotal->VResiduelle[0] = 5000;
    r->Ceg8[2] = 70;
    expectRows(build(141).rows, {
        {T, "L_81"},
        {T, "L_119"}, {V, "L_82", N, {0, 300}}, {V, "L_108", N, {0, 300}},
        {T, "L_106"}, {V, "L_82", N}, {V, "L_83", N}, {E, "L_121", N, {5000}}, {V, "L_108", N},
        {V, "L_122", N, {0, 0, 70}},
    });
}

class StatementSchedules : public StatementFarm {
protected:
    void loan(const char* name, int year, float amount) {
        auto* l = new CL_EmpLT;
        l->Nom = name;
        l->Montant = amount;
        l->Duree = 4;
        l->Taux = 0;
        l->Type = "VA";  // equal capital parts, yearly
        l->AReal = year;
        l->MReal = 1;
        l->ARemb = year + 1;
        l->MRemb = 1;
        farm->LesEmpruntsLT.insNouveau(l);
    }
    void asset(const char* name, int bought, float value, int sold, float price) {
        auto* a = new CL_Immo;
        a->Nom = name;
        a->AAchat = bought;
        a->MAchat = 1;
        a->ValAchat = value;
        a->AVente = sold;
        a->MVente = sold ? 1 : 0;
        a->ValVente = price;
        a->TypeAmor = 'L';
        a->Duree = 4;
        farm->LesMateriels.insNouveau(a);
    }
};

TEST_F(StatementSchedules, LoansBeforeWithinAndAfterTheTenYears) {
    loan("Avant", 2017, 400);    // repaid 100 a year 2018-2021
    loan("Dedans", 2025, 800);   // repaid 200 a year 2026-2029
    loan("Après", 2031, 1000);
    const std::uint32_t N = kTextNavy;
    expectRows(build(146).rows, {
        {T, "L_AnnuInt"},
        {V, "Avant", N, {100, 100}},
        {V, "Dedans", N, {0, 0, 0, 0, 0, 0, 200, 200, 200, 200}},
        {V, "Après", N},
        {V, "L_75", kTextBlack, {100, 100, 0, 0, 0, 0, 200, 200, 200, 200}},
        {T, "  "},
        {T, "L_NouvEmpLT"},
        {V, "Dedans", N, {0, 0, 0, 0, 0, 800}},  // only the loan taken out within the ten years
        {V, "L_75", kTextBlack, {0, 0, 0, 0, 0, 800}},
        {T, "  "},
        {T, "L_CapDuLT"},
        {V, "Avant", N, {100}},  // outstanding at the end of each year
        {V, "Dedans", N, {0, 0, 0, 0, 0, 800, 600, 400, 200}},
        {V, "Après", N},
        {V, "L_75", kTextBlack, {100, 0, 0, 0, 0, 800, 600, 400, 200}},
    });
    EXPECT_TRUE(log.empty());
}

TEST_F(StatementSchedules, AssetsBoughtAndSoldWithinTheTenYears) {
    const std::uint32_t N = kTextNavy;
    asset("Ancien", 2018, 400, 0, 0);          // 100 a year 2018-2021
    asset("Tracteur", 2022, 800, 2024, 500);   // bought and sold within the years
    expectRows(build(150).rows, {
        {T, "L_108"},
        {V, "Ancien", N, {100, 100}},
        {V, "Tracteur", N, {0, 0, 200, 200}},
        {V, "L_75", kTextBlack, {100, 100, 200, 200}},
        {T, "  "},
        {T, "L_82"},
        {V, "Tracteur", N, {0, 0, 800}},
        {V, "L_75", kTextBlack, {0, 0, 800}},
        {T, "  "},
        {T, "L_Revente"},
        {V, "Tracteur", N, {0, 0, 0, 0, 500}},
        {V, "L_75", kTextBlack, {0, 0, 0, 0, 500}},
        {T, "  "},
        {T, "L_121"},
        {V, "Ancien", N, {100}},
        {V, "Tracteur", N, {0, 0, 600, 400}},
        {V, "L_75", kTextBlack, {100, 0, 600, 400}},
    });
}

TEST_F(StatementSchedules, NoAssetBoughtOrSoldWithinTheYearsNoSuchBlock) {
    asset("Ancien", 2018, 400, 0, 0);
    Statement s = build(150);
    for (const CL_QrDon& row : s.rows) {
        EXPECT_NE(row.Intitule, texts["L_82"]);
        EXPECT_NE(row.Intitule, texts["L_Revente"]);
    }
    EXPECT_EQ(s.rows.size(), 7u);  // depreciation block, spacer, residual block
}

}  // namespace statement_tests
