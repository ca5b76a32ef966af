#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "farm_form_fixture.h"
#include "calc/item_formulas.h"
#include "forms/cell_texts.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Tva.h"

namespace tarvel::ui {
namespace {

using test::FarmForm;
namespace section = farm::section;

std::vector<std::string> rowTexts(const platform::GridModel& g, int row, int fromCol) {
    std::vector<std::string> out;
    for (int c = fromCol; c < g.ColCount(); ++c) out.push_back(g.Cells(c, row));
    return out;
}

// ----- copy right of values

class CropCopyRight : public FarmForm, public ::testing::WithParamInterface<bool> {};

// The years of the first crop: two emptied, one with a single character; 100 typed
// into the first year and copied right.
TEST_P(CropCopyRight, ReportToutDecidesWhichYearsAreOverwritten) {
    const bool all = GetParam();
    ASSERT_TRUE(editor.showSection(section::Crops));
    type(7, 1, "");
    type(10, 1, "");
    type(4, 1, "100");
    grid.setCell(11, 1, "5");  // one character: never a value worth keeping
    std::vector<std::string> expected = rowTexts(grid, 1, 4);
    for (std::string& t : expected) t = all || t.size() < 2 ? "100.00" : t;
    expected[0] = "100.00";
    std::vector<float> values(10);
    for (int y = 0; y < 10; ++y) values[y] = expected[y] == "100.00" ? 100 : 10.125f + y;

    editor.ReportTout = all;
    editor.BtReportDroitClick();
    EXPECT_EQ(rowTexts(grid, 1, 4), expected);
    EXPECT_EQ(grid.Cells(4, 2), forms::Aff(10.125f, 2));  // the next row is not touched
    EXPECT_TRUE(editor.LabelModifieVisible());

    ASSERT_TRUE(editor.CestBon());
    for (int y = 0; y < 10; ++y) EXPECT_FLOAT_EQ(farm.Assolement[0]->Valeur[y], values[y]) << y;
}

INSTANTIATE_TEST_SUITE_P(Unchecked, CropCopyRight, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Checked, CropCopyRight, ::testing::Values(true));

TEST_F(FarmForm, CopyAllRightCopiesEachCropsOwnYear) {
    ASSERT_TRUE(editor.showSection(section::Crops));
    type(5, 2, "7");
    type(5, 1, "3");
    const std::string firstYear = grid.Cells(4, 1);
    editor.ReportTout = true;
    editor.BtRepToutDroitClick();
    for (int c = 5; c < 14; ++c) {
        EXPECT_EQ(grid.Cells(c, 1), "3.00") << c;
        EXPECT_EQ(grid.Cells(c, 2), "7.00") << c;
    }
    EXPECT_EQ(grid.Cells(4, 1), firstYear);
    EXPECT_TRUE(grid.rowIsBlank(3, 0));
}

TEST_F(FarmForm, CopyDownOfALoanAmountStopsAboveTheLastTwoRows) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    ASSERT_EQ(grid.RowCount(), 6);
    type(3, 1, "5000");
    editor.ReportTout = true;
    editor.BtReportBasClick();
    EXPECT_EQ(grid.Cells(3, 2), grid.Cells(3, 1));
    EXPECT_EQ(grid.Cells(3, 3), grid.Cells(3, 1));
    EXPECT_EQ(grid.Cells(3, 4), "");
    ASSERT_TRUE(editor.CestBon());
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(farm.LesEmpruntsLT[k]->Montant, 5000) << k;
}

TEST_F(FarmForm, CopyRightOfALoanGivesItsFirstRepayment) {
    struct Case {
        const char* type;
        const char* realised;
        const char* firstRepayment;
    };
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    for (const Case& c : std::vector<Case>{{"CS", "3 2021", "9 2021"},
                                           {"CA", "3 2021", "3 2022"},
                                           {"CM", "12 2021", "1 2022"},
                                           {"CT", "11 2021", "2 2022"},
                                           {"cs", "3 2021", "9 2021"},
                                           {"ca", "3 2021", "3 2022"},
                                           {"cm", "12 2021", "1 2022"}}) {
        grid.setCell(8, 1, c.type);
        grid.setCell(9, 1, c.realised);
        grid.userMoveTo(9, 1);
        editor.BtReportDroitClick();
        EXPECT_EQ(grid.Cells(10, 1), c.firstRepayment) << c.type << " " << c.realised;
        grid.userMoveTo(2, 1);
    }
    // Only from the realisation or the repayment column.
    grid.setCell(10, 1, "5 2023");
    grid.userMoveTo(5, 1);
    editor.BtReportDroitClick();
    EXPECT_EQ(grid.Cells(10, 1), "5 2023");
}

// ----- formulas copied to the following years

class FormulaCopy : public FarmForm {
public:
    void SetUp() override {
        ASSERT_TRUE(editor.showSection(section::Products));
        for (int r = 1; r <= 3; ++r) lines.push_back(static_cast<CL_Formule*>(grid.Objects<CL_0>(0, r)));
        ASSERT_NE(lines[0], nullptr);
        // The rows' lines are those of the farm's copy.
        ASSERT_EQ(lines[0], copy().LesProduits.trouve(wheatGrain->No));
    }
    // The user enters the year's cell and types the memo, key by key.
    void typeMemo(int year, int row, const std::string& text) {
        grid.userMoveTo(4 + year, row);
        for (size_t i = 1; i <= text.size(); ++i) {
            editor.setMemoText(text.substr(0, i));
            editor.MemoKeyDown(text[i - 1]);
        }
    }
    std::vector<CL_Formule*> lines;
};

TEST_F(FormulaCopy, CopyRightFromYear3KeepsTheYearsThatHaveTheirOwnFormula) {
    typeMemo(6, 1, "7");
    editor.MemoKeyDown('\r');
    CL_Prog* own = lines[0]->Prog[6];
    ASSERT_NE(own, nullptr);

    CL_Formule& line = *lines[0];
    const std::vector<std::string> earlier = rowTexts(grid, 1, 4);
    const float firstYears[3] = {line.Valeur[0], line.Valeur[1], line.Valeur[2]};
    editor.ReportTout = false;
    typeMemo(3, 1, "2 * 5");
    editor.BtReportDroitClick();
    CL_Prog* year3 = line.Prog[3];
    ASSERT_NE(year3, nullptr);
    for (int y : {4, 5, 7, 8, 9}) {
        EXPECT_EQ(line.Prog[y], year3) << y;  // shared, not copied
        EXPECT_FLOAT_EQ(line.Valeur[y], 10) << y;
    }
    EXPECT_EQ(line.Prog[6], own);
    EXPECT_FLOAT_EQ(line.Valeur[6], 7);
    for (int y : {0, 1, 2}) {
        EXPECT_EQ(line.Prog[y], nullptr);
        EXPECT_FLOAT_EQ(line.Valeur[y], firstYears[y]);
        EXPECT_EQ(grid.Cells(4 + y, 1), earlier[static_cast<size_t>(y)]);
    }
    EXPECT_EQ(rowTexts(grid, 1, 7), (std::vector<std::string>{"10", "10", "10", "7", "10", "10", "10"}));
    EXPECT_EQ(lines[1]->Prog[3], nullptr);  // the row below is not touched
    // The farm's own line changes at the store.
    EXPECT_EQ(farm.LesProduits.trouve(wheatGrain->No)->Prog[3], nullptr);

    // Checked, the year with its own formula takes year 3's as well.
    editor.ReportTout = true;
    grid.userMoveTo(7, 1);
    editor.BtReportDroitClick();
    EXPECT_EQ(line.Prog[6], year3);
    EXPECT_EQ(grid.Cells(10, 1), "10");

    // Stored and computed again, the shared formula gives every year its value.
    ASSERT_TRUE(editor.showSection(section::Crops));
    CL_Formule* stored = farm.LesProduits.trouve(wheatGrain->No);
    for (int y = 3; y < 10; ++y) EXPECT_FLOAT_EQ(stored->Valeur[y], 10) << y;
}

TEST_F(FormulaCopy, CopyAllRightGivesTheMemoToEveryRowWithoutAFormula) {
    ASSERT_TRUE(calc::compileFormulaYear(*Compil, *lines[1], 0, "3"));
    editor.ReportTout = false;
    typeMemo(0, 1, "4");
    editor.BtRepToutDroitClick();
    EXPECT_FLOAT_EQ(lines[0]->Valeur[0], 4);
    EXPECT_FLOAT_EQ(lines[1]->Valeur[0], 3);  // had its own
    EXPECT_FLOAT_EQ(lines[2]->Valeur[0], 4);
    for (CL_Formule* l : lines) EXPECT_EQ(l->Prog[1], nullptr);
    EXPECT_EQ(grid.Cells(4, 3), "4");

    // Checked, each row's year spreads to the following years.
    editor.ReportTout = true;
    grid.userMoveTo(4, 1);
    editor.BtRepToutDroitClick();
    for (size_t i = 0; i < lines.size(); ++i)
        for (int y = 1; y < 10; ++y) {
            EXPECT_EQ(lines[i]->Prog[y], lines[i]->Prog[0]) << i << " " << y;
            EXPECT_FLOAT_EQ(lines[i]->Valeur[y], i == 1 ? 3 : 4);
        }
    EXPECT_EQ(grid.Cells(13, 2), "3");
}

TEST_F(FormulaCopy, AMemoThatDoesNotCompileStopsTheCopy) {
    ASSERT_TRUE(calc::compileFormulaYear(*Compil, *lines[1], 1, "3"));
    grid.userMoveTo(5, 1);
    const std::vector<std::string> before = rowTexts(grid, 2, 0);
    editor.ReportTout = true;
    editor.setMemoText("4 +");
    editor.BtRepToutDroitClick();
    EXPECT_EQ(lines[0]->Prog[1], nullptr);
    for (int y = 2; y < 10; ++y) EXPECT_EQ(lines[1]->Prog[y], nullptr) << y;
    EXPECT_EQ(rowTexts(grid, 2, 0), before);
}

TEST_F(FormulaCopy, OneKeyInTheMemoThenAnotherSectionStoresTheFormula) {
    typeMemo(2, 1, "8");
    EXPECT_TRUE(editor.LabelModifieVisible());
    ASSERT_TRUE(editor.showSection(section::Crops));
    CL_Formule* stored = farm.LesProduits.trouve(wheatGrain->No);
    ASSERT_NE(stored->Prog[2], nullptr);
    EXPECT_FLOAT_EQ(stored->Valeur[2], 8);
    EXPECT_TRUE(fileWritten());
}

TEST_F(FormulaCopy, EnterTakesTheMemoAtOnce) {
    typeMemo(1, 2, "6");
    EXPECT_EQ(lines[1]->Prog[1], nullptr);
    editor.MemoKeyDown('\r');
    ASSERT_NE(lines[1]->Prog[1], nullptr);
    EXPECT_EQ(grid.Cells(5, 2), "6");
    // The double click does the same.
    editor.setMemoText("9");
    ASSERT_TRUE(editor.MemoDblClick());
    EXPECT_FLOAT_EQ(lines[1]->Valeur[1], 9);
    EXPECT_EQ(grid.Cells(5, 2), "9");
}

// ----- copies down in the fixed assets: the VAT rate reaches the records

class AssetCopy : public FarmForm {
public:
    CL_Immo* asset(int row) { return static_cast<CL_Immo*>(grid.Objects<CL_0>(0, row)); }
    void SetUp() override {
        reduced = FarmForm::add(data.V_Tva, new CL_Tva());
        reduced->Nom = "Réduit";
        reduced->Taux = 5.5f;
        ASSERT_TRUE(editor.showSection(section::Assets));
        auto* first = asset(1);
        ASSERT_NE(first, nullptr);
        first->Tva = reduced;
        first->NoTva = reduced->No;
        grid.setCell(7, 1, reduced->Nom);
    }
    // The rate of each asset in the data file written.
    std::vector<float> ratesInFile() {
        return [&] {
            std::vector<float> out;
            for (const std::string& s : describeFile(section::Assets, [](const CL_0& o) {
                     const auto& e = static_cast<const CL_Immo&>(o);
                     return std::to_string(e.Tva ? e.Tva->Taux : -1.0f);
                 }))
                out.push_back(std::stof(s));
            return out;
        }();
    }
    CL_Tva* reduced = nullptr;
};

TEST_F(AssetCopy, CopyDownOfTheVatRate) {
    editor.ReportTout = true;
    grid.userMoveTo(7, 1);
    editor.BtReportBasClick();
    EXPECT_EQ(grid.Cells(7, 2), reduced->Nom);
    EXPECT_EQ(asset(2)->Tva, reduced);
    EXPECT_EQ(grid.Cells(7, 3), "");  // an empty row gets nothing
    EXPECT_EQ(asset(3), nullptr);
    ASSERT_TRUE(editor.CestBon());
    EXPECT_EQ(ratesInFile(), (std::vector<float>{5.5f, 5.5f}));
}

TEST_F(AssetCopy, CopyDownWithReportToutUncheckedKeepsTheRateGiven) {
    editor.ReportTout = false;
    grid.userMoveTo(7, 1);
    editor.BtReportBasClick();
    EXPECT_EQ(grid.Cells(7, 2), "Normal");
    EXPECT_EQ(asset(2)->Tva, vat);
}

TEST_F(AssetCopy, CopyDownRefusedFromTheFirstColumnsAndEmptyRows) {
    editor.ReportTout = true;
    struct Case {
        int col, row;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{2, 1, "AgriSaisieFrm:L_ErrRepImpo"},
                                           {3, 1, "AgriSaisieFrm:L_ErrRepImpo"},
                                           {5, 3, "AgriSaisieFrm:L_ErrPasImmo"}}) {
        grid.userMoveTo(c.col, c.row);
        const std::vector<std::string> before = rowTexts(grid, 2, 0);
        dialogs.shown.clear();
        editor.BtReportBasClick();
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.col;
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(rowTexts(grid, 2, 0), before);
        EXPECT_EQ(grid.Cells(3, 4), "");
    }
}

TEST_F(AssetCopy, CopyTheRowDownCarriesTheVatRateIntoTheFile) {
    editor.ReportTout = true;
    type(3, 1, "12000");
    type(6, 1, "5");
    grid.userMoveTo(2, 1);
    editor.BtRecopBasClick();
    EXPECT_EQ(rowTexts(grid, 2, 3), rowTexts(grid, 1, 3));
    EXPECT_EQ(grid.Cells(2, 2), "Hangar");  // the name stays
    ASSERT_TRUE(editor.CestBon());
    EXPECT_FLOAT_EQ(farm.LesMateriels[1]->ValAchat, 12000);
    EXPECT_EQ(farm.LesMateriels[1]->Duree, 5);
    EXPECT_EQ(ratesInFile(), (std::vector<float>{5.5f, 5.5f}));
}

// ----- copies down in the overdrafts and the small equipment

TEST_F(FarmForm, CopyDownOfAnOverdraftRateRecomputesTheCosts) {
    ASSERT_TRUE(editor.showSection(section::Overdrafts));
    for (auto [col, row, text] : std::vector<std::tuple<int, int, std::string>>{
             {1, 1, "1000"}, {2, 1, "10"}, {3, 1, "50"}, {1, 2, "2000"}, {2, 2, "5"}, {3, 2, "100"}})
        type(col, row, text);
    grid.userMoveTo(2, 1);
    EXPECT_EQ(grid.Cells(4, 2), "100");
    editor.ReportTout = true;
    editor.BtReportBasClick();
    EXPECT_EQ(grid.Cells(2, 2), "10");
    EXPECT_EQ(grid.Cells(4, 1), "50");   // 1000 at 10 % over half the year
    EXPECT_EQ(grid.Cells(4, 2), "200");  // 2000 at 10 % over the whole year
    EXPECT_TRUE(grid.rowIsBlank(3, 1));  // an empty row gets nothing
}

TEST_F(FarmForm, CopyDownOfASmallEquipmentValue) {
    ASSERT_TRUE(editor.showSection(section::SmallEquipment));
    type(3, 3, "250");
    type(3, 1, "800");
    editor.ReportTout = false;
    editor.BtReportBasClick();
    std::vector<float> values;
    for (int r = 1; r <= 10; ++r) values.push_back(static_cast<float>(forms::checkedCellNumber(grid.Cells(3, r), forms::decimalField())));
    EXPECT_EQ(values, (std::vector<float>{800, 800, 250, 800, 800, 800, 800, 800, 800, 800}));
    ASSERT_TRUE(editor.CestBon());
    ASSERT_EQ(farm.LesPetitsMateriels.Nbelt, 10);
    for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(farm.LesPetitsMateriels[k]->ValAchat, values[k]) << k;
}

TEST_F(FarmForm, CopyThePlantingRowDownStopsAtTheFirstRowWithoutName) {
    ASSERT_TRUE(editor.showSection(section::Perennials));
    auto* second = editor.adoptIntoRow(2, new CL_Verger());
    second->Atelier = apples;
    grid.setCell(2, 2, "Poiriers");
    type(4, 2, "1");
    type(4, 1, "4");
    editor.ReportTout = true;
    editor.BtRecopBasClick();
    EXPECT_EQ(rowTexts(grid, 2, 2), rowTexts(grid, 1, 2));
    EXPECT_TRUE(grid.rowIsBlank(3, 0));
    ASSERT_TRUE(editor.CestBon());
    ASSERT_EQ(farm.LesPerennes.Nbelt, 2);
    EXPECT_FLOAT_EQ(farm.LesPerennes[1]->Surface, 4);
    EXPECT_EQ(farm.LesPerennes[1]->AnPlant, 2015);
}

// ----- emptying the table

TEST_F(FarmForm, EmptyingTheCropsAsksFirst) {
    ASSERT_TRUE(editor.showSection(section::Crops));
    const std::vector<std::string> before = rowTexts(grid, 1, 0);
    dialogs.then(Dialogs::Answer::No);
    editor.BtBnVideToutClick();
    EXPECT_EQ(dialogs.shown.back().text, "AgriSaisieFrm:L_JeffToutQ");
    EXPECT_EQ(dialogs.shown.back().caption, "CL_Trad:L_EffaceT");
    EXPECT_EQ(farm.Assolement.Nbelt, 2);
    EXPECT_EQ(rowTexts(grid, 1, 0), before);
    EXPECT_FALSE(editor.LabelModifieVisible());

    dialogs.then(Dialogs::Answer::Yes);
    editor.BtBnVideToutClick();
    // The farm's copy is emptied; the farm, at the store.
    EXPECT_EQ(copy().Assolement.Nbelt, 0);
    EXPECT_EQ(farm.Assolement.Nbelt, 2);
    EXPECT_TRUE(grid.rowIsBlank(1, 0));
    EXPECT_EQ(grid.payload(0, 1).address(), nullptr);
    EXPECT_TRUE(editor.LabelModifieVisible());
    // The store that "Modifié !" asks for writes the emptied list.
    ASSERT_TRUE(editor.showSection(section::Products));
    EXPECT_EQ(farm.Assolement.Nbelt, 0);
    EXPECT_TRUE(describeFile(section::Crops, [](const CL_0&) { return std::string(); }).empty());
}

// The lines the first display makes, and their values emptied, are the farm's copy's
// until the store.
TEST_F(FarmForm, EmptyingTheSummaryLinesKeepsThem) {
    ASSERT_EQ(farm.LesPetitsMateriels.Nbelt, 0);
    ASSERT_TRUE(editor.showSection(section::SmallEquipment));
    const int count = copy().LesPetitsMateriels.Nbelt;
    ASSERT_GT(count, 0);
    type(3, 1, "800");
    dialogs.then(Dialogs::Answer::Yes);
    editor.BtBnVideToutClick();
    EXPECT_EQ(copy().LesPetitsMateriels.Nbelt, count);
    EXPECT_FLOAT_EQ(copy().LesPetitsMateriels[0]->ValAchat, 0);
    EXPECT_NE(grid.Cells(3, 1), "800");
    EXPECT_EQ(farm.LesPetitsMateriels.Nbelt, 0);
    ASSERT_TRUE(editor.CestBon());
    ASSERT_EQ(farm.LesPetitsMateriels.Nbelt, count);
    EXPECT_FLOAT_EQ(farm.LesPetitsMateriels[0]->ValAchat, 0);
}

// ----- a command where it does not serve changes nothing

TEST_F(FarmForm, ACommandInASectionItDoesNotServeChangesNothing) {
    struct Case {
        const char* name;
        int section;
        void (FarmEntryEditor::*command)();
        const char* message;
    };
    const std::vector<Case> cases = {
        {"copy right, overdrafts", section::Overdrafts, &FarmEntryEditor::BtReportDroitClick,
         "AgriSaisieReport RepDroit Oubli"},
        {"copy all right, loans", section::LongLoans, &FarmEntryEditor::BtRepToutDroitClick,
         "AgriSaisieReport RepDroit Oubli"},
        {"copy down, variables", section::Variables, &FarmEntryEditor::BtReportBasClick,
         "AgriSaisieReport RepBas Oubli"},
        {"copy down, products", section::Products, &FarmEntryEditor::BtReportBasClick,
         "AgriSaisieReport RepBas Oubli"},
        {"empty, products", section::Products, &FarmEntryEditor::BtBnVideToutClick, "AgriSaisieVideTout Oubli"},
        {"empty, charges", section::Charges, &FarmEntryEditor::BtBnVideToutClick, "AgriSaisieVideTout Oubli"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(editor.showSection(c.section)) << c.name;
        grid.userMoveTo(std::min(4, grid.ColCount() - 1), 1);
        std::vector<std::vector<std::string>> before;
        for (int r = 0; r < grid.RowCount(); ++r) before.push_back(rowTexts(grid, r, 0));
        const int products = farm.LesProduits.Nbelt;
        dialogs.shown.clear();
        editor.ReportTout = true;
        (editor.*c.command)();
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;  // no question first
        EXPECT_EQ(dialogs.shown[0].text, c.message) << c.name;
        for (int r = 0; r < grid.RowCount(); ++r) EXPECT_EQ(rowTexts(grid, r, 0), before[r]) << c.name;
        EXPECT_EQ(farm.LesProduits.Nbelt, products);
        EXPECT_FALSE(editor.LabelModifieVisible()) << c.name;
    }
}

}  // namespace
}  // namespace tarvel::ui
