#include "farm/farm_entry_editor.h"
#include "farm_form_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/compil_texts.h"
#include "calc/farm_calculation.h"
#include "calc/formula_order.h"
#include "calc/item_formulas.h"
#include "common/error_log.h"
#include "common/random.h"
#include "core/farm/farm_test_support.h"
#include "datafile/CL_ES.h"
#include "farm/farm_record_lists.h"
#include "forms/cell_texts.h"
#include "forms/form_messages.h"
#include "forms/dictionary_picks.h"
#include "common/text.h"
#include "model/CL_Elt.h"
#include "model/program_parts.h"
#include "support/data_file_titles.h"
#include "support/scripted_dialogs.h"

namespace tarvel::ui {
namespace {

using test::FarmForm;
namespace section = farm::section;

std::string num(float x) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(x));
    return b;
}

// ----- one table of sections x edits, the farm and the data file compared with
// what the edits give

enum class Edit { New, Edited, Deleted, Cleared, Reordered };

struct SectionCase {
    const char* name;
    int section;
    int step;  // grid rows per record
    std::function<std::string(const CL_0&)> describe;
    std::vector<std::string> before;
    std::function<void(FarmForm&, int row)> typeNew;
    std::string added;
    int editCol;
    std::string editText;
    std::string edited;  // the first record once edited
};

template <class T>
const T& as(const CL_0& o) {
    return static_cast<const T&>(o);
}

std::vector<SectionCase> sectionCases() {
    return {
        {"Crops", section::Crops, 1,
         [](const CL_0& o) {
             const auto& v = as<CL_Valeur>(o);
             return v.Atelier->Nom + " " + num(v.Valeur[0]) + " " + num(v.Valeur[9]);
         },
         {"Blé 10.125 19.125", "Maïs 10.125 19.125"},
         [](FarmForm& f, int row) {
             f.editor.adoptIntoRow(row, new CL_Valeur(f.maize));
             f.grid.setCell(2, row, "Maïs");
             f.type(4, row, "7");
             f.type(13, row, "8");
         },
         "Maïs 7 8", 13, "3.5", "Blé 10.125 3.5"},
        {"LongLoans", section::LongLoans, 1,
         [](const CL_0& o) {
             const auto& e = as<CL_EmpLT>(o);
             return e.Nom + " " + num(e.Montant) + " " + std::to_string(e.Duree);
         },
         {"Emprunt 1 10000.4 10", "Emprunt 2 20000.8 10", "Emprunt 3 30001.2 10"},
         [](FarmForm& f, int row) {
             for (auto [col, text] : std::vector<std::pair<int, std::string>>{
                      {2, "Neuf"}, {3, "8000"}, {4, "8"}, {5, "3"}, {8, "CA"}, {9, "1 2021"}, {10, "1 2022"}, {11, "P"}})
                 f.type(col, row, text);
         },
         "Neuf 8000 8", 4, "12", "Emprunt 1 10000.4 12"},
        {"Assets", section::Assets, 1,
         [](const CL_0& o) {
             const auto& e = as<CL_Immo>(o);
             return e.Nom + " " + num(e.ValAchat) + " " + e.TypeAmor + std::to_string(e.Duree);
         },
         {"Tracteur 50000.7 L10", "Hangar 50000.7 L10"},
         [](FarmForm& f, int row) {
             for (auto [col, text] : std::vector<std::pair<int, std::string>>{
                      {2, "Silo"}, {3, "9000"}, {4, "5 2021"}, {5, "D"}, {6, "8"}})
                 f.type(col, row, text);
         },
         "Silo 9000 D8", 6, "7", "Tracteur 50000.7 L7"},
        {"InitialStocks", section::InitialStocks, 2,
         [](const CL_0& o) {
             const auto& s = as<CL_StockIni>(o);
             return s.Item->Nom + " " + num(s.quantite[0]) + " " + num(s.quantite[9]) + " " + num(s.prixRevient[0]);
         },
         {"Blé grain 0 93.6 1.125", "Foin 0 93.6 1.125"},
         [](FarmForm& f, int row) {
             auto* s = f.editor.adoptIntoRow(row, new CL_StockIni());
             s->Item = f.straw;
             s->NoItem = f.straw->No;
             f.grid.setCell(2, row, "Paille");
             f.type(3, row, "12");
             f.type(3, row + 1, "2.25");
         },
         "Paille 12 0 2.25", 12, "99", "Blé grain 0 99 1.125"},
    };
}

struct EditCase {
    SectionCase section;
    Edit edit;
};

std::vector<EditCase> editCases() {
    std::vector<EditCase> out;
    for (const SectionCase& s : sectionCases())
        for (Edit e : {Edit::New, Edit::Edited, Edit::Deleted, Edit::Cleared, Edit::Reordered}) out.push_back({s, e});
    return out;
}

class FarmFormSections : public FarmForm, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FarmFormSections, StoredIntoTheFarmAndTheDataFile) {
    const SectionCase& c = GetParam().section;
    ASSERT_TRUE(editor.showSection(c.section));
    ASSERT_EQ(describe(c.section, c.describe), c.before);
    std::vector<std::string> expected = c.before;
    const int count = static_cast<int>(c.before.size());
    switch (GetParam().edit) {
        case Edit::New:
            c.typeNew(*this, 1 + c.step * count);
            expected.push_back(c.added);
            break;
        case Edit::Edited:
            type(c.editCol, 1, c.editText);
            expected[0] = c.edited;
            break;
        case Edit::Deleted:
            grid.userMoveTo(2, 1 + c.step);
            dialogs.then(Dialogs::Answer::Yes);
            ASSERT_TRUE(editor.deleteCurrentRow());
            expected.erase(expected.begin() + 1);
            break;
        case Edit::Cleared:
            // A row emptied by the user keeps its record as it was.
            for (int r = 1; r <= c.step; ++r)
                for (int col = 1; col < grid.ColCount(); ++col) type(col, r, "");
            break;
        case Edit::Reordered:
            // The last record moved to the top.
            grid.userMoveTo(2, 1 + c.step * (count - 1));
            for (int k = 1; k < count; ++k) ASSERT_TRUE(editor.moveCurrentRow(-1));
            std::rotate(expected.rbegin(), expected.rbegin() + 1, expected.rend());
            break;
    }
    ASSERT_TRUE(editor.CestBon()) << (log.empty() ? std::string() : log.lines()[0]);
    EXPECT_EQ(grid.Tag(), c.section);
    EXPECT_FALSE(editor.LabelModifieVisible());
    EXPECT_FALSE(editor.OrdreModifie);
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(describe(c.section, c.describe), expected);
    // The grid is filled again from a new copy of the farm: its rows stand for the
    // copy's records, each the copy of the farm's record of its place.
    std::vector<CL_0*> shown;
    for (int k = 0; k < static_cast<int>(expected.size()); ++k)
        shown.push_back(grid.Objects<CL_0>(0, 1 + c.step * k));
    EXPECT_EQ(shown, copyRecords(c.section));
    std::vector<int> numbersShown, numbersStored;
    for (const CL_0* e : shown) numbersShown.push_back(e->No);
    for (const CL_0* e : records(c.section)) numbersStored.push_back(e->No);
    EXPECT_EQ(numbersShown, numbersStored);
    EXPECT_EQ(describeFile(c.section, c.describe), expected);
}

std::string editCaseName(const ::testing::TestParamInfo<EditCase>& i) {
    static const char* names[] = {"New", "Edited", "Deleted", "Cleared", "Reordered"};
    return std::string(i.param.section.name) + names[static_cast<int>(i.param.edit)];
}

INSTANTIATE_TEST_SUITE_P(Edits, FarmFormSections, ::testing::ValuesIn(editCases()), editCaseName);

// ----- leaving a section

TEST_F(FarmForm, LeavingAnUnmodifiedSectionStoresNothing) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    grid.userMoveTo(4, 2);
    grid.userMoveTo(5, 1);
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    EXPECT_EQ(grid.Tag(), section::Subsidies);
    EXPECT_EQ(calculations, 0);
    EXPECT_FALSE(fileWritten());
    // Typing the text a cell already shows changes nothing either.
    type(5, 1, grid.Cells(5, 1));
    ASSERT_TRUE(editor.showSection(section::Crops));
    EXPECT_FALSE(fileWritten());
}

TEST_F(FarmForm, AnInvalidRowKeepsTheUserInTheSection) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    type(10, 1, "1 2019");  // repaid before it is realised
    EXPECT_FALSE(editor.showSection(section::Subsidies));
    EXPECT_EQ(grid.Tag(), section::LongLoans);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(grid.Cells(10, 1), "1 2019");
    EXPECT_TRUE(editor.LabelModifieVisible());
    EXPECT_EQ(farm.LesEmpruntsLT[0]->ARemb, 2020);
    EXPECT_EQ(calculations, 0);
    EXPECT_FALSE(fileWritten());

    // Mended, the section is stored and left.
    type(10, 1, "6 2021");
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    EXPECT_EQ(farm.LesEmpruntsLT[0]->ARemb, 2021);
    EXPECT_TRUE(fileWritten());
}

// Numbers that are not numbers: refused at the cell with the reason, the cursor
// staying, and refused again when the section is left; the farm and the file keep
// what they held.
TEST_F(FarmForm, NumbersThatAreNotNumbersNeverReachTheFarm) {
    const std::string nines(39, '9');
    struct Case {
        const char* why;
        int section, col;
        std::string typed;
        const char* message;
        std::function<float(CL_Agriculteur&)> stored;
        float before;
    } cases[] = {
        {"loan amount", section::LongLoans, 3, nines, "Forme00Frm:L_HorsLimites",
         [](CL_Agriculteur& f) { return f.LesEmpruntsLT[0]->Montant; }, 10000.4f},
        {"loan duration 12.345", section::LongLoans, 4, "12.345", "Forme00Frm:L_PasEntier",
         [](CL_Agriculteur& f) { return float(f.LesEmpruntsLT[0]->Duree); }, 10},
        {"perennial area", section::Perennials, 4, nines, "Forme00Frm:L_HorsLimites",
         [](CL_Agriculteur& f) { return f.LesPerennes[0]->Surface; }, 2.5f},
        {"pluriannual area", section::Pluriannuals, 4, "1e39", "Forme00Frm:L_PasNombre",
         [](CL_Agriculteur& f) { return f.LesVivriers[0]->Surface; }, 1},
        {"stock policy %", section::StockPolicies, 4, nines, "Forme00Frm:L_HorsLimites",
         [](CL_Agriculteur& f) { return f.LesPolitiquesStockage[0]->PcentStock; }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(editor.showSection(c.section));
        const std::size_t shownBefore = dialogs.shown.size();
        type(c.col, 1, c.typed);
        grid.userMoveTo(2, 2);
        EXPECT_EQ(grid.Col(), c.col);
        EXPECT_EQ(grid.Row(), 1);
        ASSERT_EQ(dialogs.shown.size(), shownBefore + 1);
        EXPECT_EQ(dialogs.shown.back().text, c.message);
        EXPECT_EQ(grid.Cells(c.col, 1), c.typed);
        log.clear();
        EXPECT_FALSE(editor.showSection(section::Subsidies));
        EXPECT_EQ(grid.Tag(), c.section);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"AgriSaisieFrm:L_ErrNombre"});
        EXPECT_FLOAT_EQ(c.stored(farm), c.before);
        EXPECT_FALSE(fileWritten());
        // Put right, the section is left.
        type(c.col, 1, "1");
        ASSERT_TRUE(editor.showSection(section::Subsidies));
        EXPECT_FLOAT_EQ(c.stored(farm), 1);
        std::filesystem::remove(ES->dataFilePath);
    }
}

// A fixed asset whose purchase date cannot be read stays in its section with the
// date it had.
TEST_F(FarmForm, AnAssetWithAnUnreadableDateIsNotStored) {
    ASSERT_TRUE(editor.showSection(section::Assets));
    type(4, 1, "12.345");
    grid.userMoveTo(2, 2);
    EXPECT_EQ(grid.Col(), 4);  // the date's own message, the cursor kept
    EXPECT_FALSE(editor.showSection(section::Subsidies));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"AgriSaisieFrm:L_ErrPbDate"});
    EXPECT_EQ(farm.LesMateriels[0]->AAchat, 2018);
    EXPECT_EQ(farm.LesMateriels[0]->MAchat, 4);
    EXPECT_FALSE(fileWritten());
}

// A loan at 0 % is entered, stored and written as a rate of 0.
TEST_F(FarmForm, ALoanAtZeroPercentIsEntered) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    type(5, 1, "0");
    grid.userMoveTo(2, 2);
    EXPECT_EQ(grid.Cells(5, 1), "0");
    ASSERT_TRUE(editor.showSection(section::Subsidies)) << (log.empty() ? "" : log.lines()[0]);
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Taux, 0);
    EXPECT_EQ(describeFile(section::LongLoans, [](const CL_0& e) {
                  return std::to_string(static_cast<const CL_EmpLT&>(e).Taux);
              })[0],
              "0.000000");
}

TEST_F(FarmForm, SummarySectionsOutOfBalanceGoToTheirCheck) {
    int financeChecks = 0, assetChecks = 0;
    farm::FinanceFigures finance;
    editor.showFinanceSummaryCheck = [&](platform::GridModel& g, const farm::FinanceFigures& f) {
        EXPECT_EQ(&g, &grid);
        finance = f;
        ++financeChecks;
    };
    editor.showAssetSummaryCheck = [&](platform::GridModel&, const farm::AssetFigures&) { ++assetChecks; };

    ASSERT_TRUE(editor.showSection(section::FinanceSummary));
    type(5, 1, "1000");  // the long-term debt at the end of the second year
    EXPECT_FALSE(editor.CestBon());
    EXPECT_EQ(financeChecks, 1);
    EXPECT_FLOAT_EQ(finance.debtLT[2], 1000);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(editor.LabelModifieVisible());
    type(5, 1, "");
    ASSERT_TRUE(editor.showSection(section::AssetSummary));

    type(6, 1, "500");
    EXPECT_FALSE(editor.CestBon());
    EXPECT_EQ(assetChecks, 1);
    EXPECT_EQ(financeChecks, 1);
}

TEST_F(FarmForm, ASectionWithoutAStoredOrderStoresItsValuesInTheOldOrder) {
    auto* cat = add(data.V_CatRecDiv, new CL_Categorie());
    cat->Nom = "Divers";
    std::vector<CL_Formule*> lines;
    for (const char* name : {"Location", "Prestation"}) {
        auto* item = add(data.V_Recdiv, new CL_Item());
        item->Nom = name;
        item->Categorie = cat;
        auto* line = new CL_Formule();
        line->No = item->No;
        line->Item = item;
        for (int y = 0; y < 10; ++y)
            line->replaceProgram(y, tarvel::model::numberProgram(100.0f * (lines.size() + 1)).release());
        farm.LesRecettesDiverses.ins(line);
        lines.push_back(line);
    }
    const tarvel::model::RecordId firstId = lines[0]->Id, secondId = lines[1]->Id;
    ASSERT_TRUE(editor.showSection(section::MiscReceipts));
    ASSERT_EQ(grid.Objects<CL_0>(0, 2)->No, lines[1]->No);
    grid.userMoveTo(2, 2);
    ASSERT_TRUE(editor.moveCurrentRow(-1));
    type(4, 1, "7");  // the first year of "Prestation", now on top
    dialogs.shown.clear();
    ASSERT_TRUE(editor.CestBon());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, farm::kNoOrder);
    EXPECT_TRUE(editor.OrdreModifie);
    // The farm's lines, each still the line it was, in their old order.
    EXPECT_EQ(farm.LesRecettesDiverses[0]->Id.value(), firstId);
    EXPECT_EQ(farm.LesRecettesDiverses[1]->Id.value(), secondId);
    EXPECT_FLOAT_EQ(farm.LesRecettesDiverses[1]->Valeur[0], 7);
    EXPECT_FLOAT_EQ(farm.LesRecettesDiverses[1]->Valeur[1], 200);
    EXPECT_FLOAT_EQ(farm.LesRecettesDiverses[0]->Valeur[0], 100);
    EXPECT_EQ(grid.Tag(), section::MiscReceipts);
}

TEST_F(FarmForm, ActivationKeepsEdits) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    type(4, 1, "12");
    grid.userMoveTo(2, 2);
    editor.FormActivate();  // back from a picker
    EXPECT_EQ(grid.Cells(4, 1), "12");
    EXPECT_TRUE(editor.LabelModifieVisible());
    ASSERT_TRUE(editor.CestBon());
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Duree, 12);

    // Data replaced wholesale meanwhile: the rows may point at nothing, the form lets go.
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    ++data.Generation;
    tarvel::model::followAll(data);  // the step an activation starts
    editor.FormActivate();
    EXPECT_EQ(editor.farm(), nullptr);
    EXPECT_EQ(grid.Tag(), section::None);
    for (int r = 0; r < grid.RowCount(); ++r) EXPECT_EQ(grid.Objects<CL_0>(0, r), nullptr);
    EXPECT_TRUE(editor.CestBon());
}

// Data replaced wholesale with no activation in between (a database read, a file
// opened from the main window): every command that reaches the farm or its rows lets
// go first, says so once, and nothing typed reaches the farm.
TEST_F(FarmForm, EveryCommandLetsGoOfAReplacedDataSetsFarm) {
    struct Case {
        const char* name;
        std::function<void(FarmEntryEditor&)> run;
    };
    const Case cases[] = {
        {"farm()", [](FarmEntryEditor&) {}},
        {"a cell typed", [this](FarmEntryEditor&) { type(4, 1, "12"); }},
        {"results", [](FarmEntryEditor& e) { EXPECT_FALSE(e.showResults()); }},
        {"a section", [](FarmEntryEditor& e) { EXPECT_FALSE(e.showSection(section::Subsidies)); }},
        {"store", [](FarmEntryEditor& e) { EXPECT_TRUE(e.CestBon()); }},
        {"delete a row", [](FarmEntryEditor& e) { EXPECT_FALSE(e.deleteCurrentRow()); }},
        {"move a row", [](FarmEntryEditor& e) { EXPECT_FALSE(e.moveCurrentRow(1)); }},
        {"the memo", [](FarmEntryEditor& e) { EXPECT_FALSE(e.memoToCurrentCell()); }},
        {"a financial row read", [](FarmEntryEditor& e) { EXPECT_FALSE(e.LireEmpLT(1)); }},
        {"copy right", [](FarmEntryEditor& e) { e.BtReportDroitClick(); }},
        {"empty the table", [](FarmEntryEditor& e) { e.BtBnVideToutClick(); }},
        {"recompute", [](FarmEntryEditor& e) { e.CalculAgri(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.openFarm(farm);
        ASSERT_TRUE(editor.showSection(section::LongLoans));
        const int duration = farm.LesEmpruntsLT[0]->Duree;
        const int computed = calculations;
        int letGo = 0;
        editor.dataLetGo = [&] { ++letGo; };
        ++data.Generation;
        EXPECT_EQ(editor.farm(), nullptr);
        dialogs.okToEveryMessage();
        c.run(editor);
        tarvel::model::followAll(data);
        EXPECT_EQ(letGo, 1);
        EXPECT_EQ(editor.farm(), nullptr);
        EXPECT_EQ(grid.Tag(), section::None);
        EXPECT_EQ(farm.LesEmpruntsLT[0]->Duree, duration);
        EXPECT_EQ(calculations, computed);
        editor.dataLetGo = nullptr;
    }
}

TEST_F(FarmForm, ResultsStoreTheSectionFirst) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    type(4, 1, "12");
    ASSERT_TRUE(editor.showResults());
    EXPECT_EQ(grid.Tag(), section::Results);
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Duree, 12);
    EXPECT_TRUE(fileWritten());
    EXPECT_EQ(calculations, 2);  // the store's, then the results'
    std::filesystem::remove(ES->dataFilePath);
    ASSERT_TRUE(editor.showResults());
    EXPECT_FALSE(fileWritten());

    // Closing with a refused row keeps the window open.
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    type(10, 1, "1 2019");
    EXPECT_FALSE(editor.FormCloseQuery());
    type(10, 1, "6 2021");
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_EQ(farm.LesEmpruntsLT[0]->ARemb, 2021);
}

TEST_F(FarmForm, ScreenOfEachSection) {
    ASSERT_TRUE(editor.showSection(section::Products));
    const FarmScreen& s = editor.screen();
    EXPECT_TRUE(s.memoShown);
    EXPECT_EQ(s.dataButtonCaption, "CL_Trad:L_Produit");
    EXPECT_EQ(s.dicoCaption, "Dico");
    EXPECT_EQ(s.keywordCaption, "AgriSaisieFrm:L_MotCle");
    EXPECT_EQ(s.title, "CL_Trad:L_Produit");
    EXPECT_TRUE(editor.PeutAjouterLigne());

    ASSERT_TRUE(editor.showSection(section::Crops));
    EXPECT_FALSE(editor.screen().memoShown);
    EXPECT_EQ(editor.screen().dicoCaption, "AgriSaisieFrm:L_Surface");
    EXPECT_EQ(editor.screen().title, "AgriSaisieFrm:L_Assol");

    ASSERT_TRUE(editor.showSection(section::FinanceSummary));
    EXPECT_FALSE(editor.screen().deleteEnabled);
    EXPECT_TRUE(editor.screen().viewShown);
    EXPECT_FALSE(editor.PeutAjouterLigne());
    EXPECT_FALSE(editor.screen().dataButtonShown);

    dialogs.shown.clear();
    ASSERT_TRUE(editor.showSection(section::Unused28));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text, farm::kNoScreenTitle);
    EXPECT_EQ(editor.screen().title, "AgriSaisieFrm:L_EmpSom");

    ASSERT_TRUE(editor.showSection(section::Results));
    EXPECT_FALSE(editor.screen().gridVisible);
    EXPECT_TRUE(editor.screen().sectionLabelCleared);

    editor.Modifiable(false);
    EXPECT_FALSE(editor.screen().modifiable);
    EXPECT_FALSE(grid.Options().editing);
}

// A live change of language: the cost row of each initial stock takes the new title
// with the layout's titles; the stocks' names and figures stay, nothing is modified.
TEST_F(FarmForm, ANewLanguageRetitlesTheCostRowsOfTheInitialStocks) {
    std::string language = "fr";
    platform::GridModel stocks;
    FarmEntryEditor shown{stocks, FarmEntryServices{data, log, dialogs, hooks, trace, programRandom(),
                                                    [&language](std::string_view section, std::string_view key) {
                                                        return language + ":" + std::string(section) + ":" +
                                                               std::string(key);
                                                    }}};
    shown.openFarm(farm);
    ASSERT_TRUE(shown.showSection(section::InitialStocks));
    ASSERT_GE(stocks.RowCount(), 5);
    const std::string name1 = stocks.Cells(2, 1), name2 = stocks.Cells(2, 3), cost = stocks.Cells(3, 2);
    const std::string title = stocks.Cells(2, 0);
    EXPECT_EQ(stocks.Cells(2, 2), "fr:AgriSaisieFrm:L_PrixRevient");
    EXPECT_EQ(stocks.Cells(2, 4), "fr:AgriSaisieFrm:L_PrixRevient");

    language = "en";
    shown.retitle();
    EXPECT_EQ(stocks.Cells(2, 2), "en:AgriSaisieFrm:L_PrixRevient");
    EXPECT_EQ(stocks.Cells(2, 4), "en:AgriSaisieFrm:L_PrixRevient");
    if (title.rfind("fr:", 0) == 0) {
        EXPECT_EQ(stocks.Cells(2, 0), "en" + title.substr(2));
    }
    EXPECT_EQ(stocks.Cells(2, 1), name1);
    EXPECT_EQ(stocks.Cells(2, 3), name2);
    EXPECT_EQ(stocks.Cells(3, 2), cost);
    EXPECT_FALSE(shown.LabelModifieVisible());
    // Stored, the stocks are as they were.
    ASSERT_TRUE(shown.CestBon());
    ASSERT_EQ(farm.LesStocks.Nbelt, 2);
}

TEST_F(FarmForm, NewRowsComeWithTheirRowAndGoWithIt) {
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    const int rows = grid.RowCount();
    type(2, 2, "Prime");
    grid.userMoveTo(3, 2);  // the cell is left: the row gets its object and a row is added below
    ASSERT_NE(grid.Objects<CL_0>(0, 2), nullptr);
    EXPECT_EQ(grid.RowCount(), rows + 1);
    dialogs.then(Dialogs::Answer::No);
    EXPECT_FALSE(editor.deleteCurrentRow());
    dialogs.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor.deleteCurrentRow());
    ASSERT_TRUE(editor.CestBon());
    EXPECT_EQ(farm.LesSubventions.Nbelt, 1);

    // A new row emptied again before the store is never inserted.
    type(2, 2, "Prime");
    grid.userMoveTo(3, 2);
    ASSERT_NE(grid.Objects<CL_0>(0, 2), nullptr);
    type(2, 2, "");
    ASSERT_TRUE(editor.CestBon());
    EXPECT_EQ(farm.LesSubventions.Nbelt, 1);
    EXPECT_EQ(grid.Objects<CL_0>(0, 2), nullptr);
}

// The read-only columns of a section take no editor, and keys typed there are
// refused aloud, once a visit, rather than dropped without a word.
TEST_F(FarmForm, ReadOnlyColumnsAreLockedAndSaySoWhenTypedInto) {
    ASSERT_TRUE(editor.showSection(section::SmallEquipment));
    EXPECT_FALSE(grid.canEdit(2, 1));  // the year
    EXPECT_TRUE(grid.canEdit(3, 1));   // the purchases
    EXPECT_FALSE(grid.canEdit(4, 1));
    const std::string year = grid.Cells(2, 2);
    grid.userMoveTo(2, 2);
    dialogs.shown.clear();
    grid.userType("150");
    EXPECT_EQ(grid.Cells(2, 2), year);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, forms::messages::kCellLocked);
    grid.userMoveTo(3, 2);
    grid.userType("150");
    EXPECT_EQ(grid.Cells(3, 2), "150");
    grid.userMoveTo(2, 3);
    grid.userType("1");
    EXPECT_EQ(dialogs.shown.size(), 2u);

    // Another section, other columns: the lock follows the section shown.
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    EXPECT_TRUE(grid.canEdit(2, 1));
    ASSERT_TRUE(editor.showSection(section::Products));
    EXPECT_FALSE(grid.canEdit(5, 1));
}

TEST_F(FarmForm, ReadingOneRowForAnotherWindow) {
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    type(5, 1, "8");
    grid.userMoveTo(2, 1);
    EXPECT_FALSE(editor.LireEmpLT(1));
    ASSERT_TRUE(editor.LireSub(1));
    // The row's record in the farm's copy: the farm changes at the store.
    EXPECT_EQ(copy().LesSubventions[0]->Duree, 8);
    EXPECT_NE(farm.LesSubventions[0]->Duree, 8);
}

// The window's own calculation asks for the trace of the trends, scenarios and
// prices it applies and keeps it in the error log, one entry, without showing the
// log; the same trace again, at the next store, is counted, and still not shown.
TEST_F(FarmForm, TheWindowsCalculationKeepsItsTraceInTheLog) {
    auto* grain = new CL_ItemParAtelier;
    grain->Item = wheatGrain;
    grain->NoItem = wheatGrain->No;
    grain->Valeurs = {5, 5, 5};
    wheat->V_Produit.insNouveau(grain);
    int shown = 0;
    log.setOnShow([&shown] { ++shown; });
    log.add("before");
    editor.CalculAgri();
    ASSERT_FALSE(trace.empty());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines().front(), "before");  // nothing the user had to read is wiped
    std::string joined;
    for (const std::string& l : trace.lines()) joined += (joined.empty() ? "" : "\n") + l;
    EXPECT_EQ(log.lines()[1], joined);
    editor.CalculAgri();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.timesTold(1), 2u);
    EXPECT_EQ(shown, 0);
    // The farm left, its run of the log ends: a trace counted is no cause to show it.
    ASSERT_TRUE(editor.leaveFarm());
    EXPECT_EQ(shown, 0);
}

// ----- formulas typed into the memo

class FarmFormulas : public FarmForm {
public:
    void SetUp() override {
        ASSERT_TRUE(editor.showSection(section::Products));
        line = static_cast<CL_Formule*>(grid.Objects<CL_0>(0, 1));
        ASSERT_NE(line, nullptr);
        // The row's line is the one of the farm's copy.
        ASSERT_EQ(line, copy().LesProduits.trouve(wheatGrain->No));
    }
    // The user enters the cell of year `year` (0 to 9) of row 1, types the memo and
    // double-clicks it.
    bool memo(int year, const std::string& text, int row = 1) {
        grid.userMoveTo(4 + year, row);
        editor.setMemoText(text);
        return editor.memoToCurrentCell();
    }
    CL_Formule* line = nullptr;
};

TEST_F(FarmFormulas, AFormulaForOneYearShowsItsValue) {
    ASSERT_TRUE(memo(2, " 2 * 3 "));
    EXPECT_EQ(grid.Cells(6, 1), "6");
    ASSERT_NE(line->Prog[2], nullptr);
    EXPECT_FLOAT_EQ(line->Valeur[2], 6);
    EXPECT_EQ(line->Prog[1], nullptr);
    EXPECT_EQ(editor.memoText(), "2 * 3");
    EXPECT_TRUE(editor.LabelModifieVisible());
    // Entering the cell again shows its formula in the memo.
    grid.userMoveTo(5, 1);
    EXPECT_EQ(editor.memoText(), "");
    grid.userMoveTo(6, 1);
    EXPECT_EQ(editor.memoText(), line->Prog[2]->Texte);
    // The farm itself has none until the store.
    EXPECT_EQ(farm.LesProduits.trouve(wheatGrain->No)->Prog[2], nullptr);

    // Stored, the calculation evaluates it again.
    ASSERT_TRUE(editor.CestBon());
    line = farm.LesProduits.trouve(wheatGrain->No);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->Valeur[2], 6);
    EXPECT_EQ(grid.Cells(6, 1), "6");
}

// The calculations of the window's stores tell a line once, with the number of times
// they told it, for as long as the farm stays open.
TEST_F(FarmFormulas, EveryStoreTellsAFigureTakenAsZeroOnceWithItsCount) {
    ASSERT_TRUE(memo(2, "1 / 0"));
    ASSERT_TRUE(editor.CestBon());
    const std::string told = calc::divisionByZero(farm.Nom + " : " + wheatGrain->Nom, 2022);
    auto count = [&] { return std::count(log.lines().begin(), log.lines().end(), told); };
    ASSERT_EQ(count(), 1);
    const size_t at = static_cast<size_t>(std::find(log.lines().begin(), log.lines().end(), told) - log.lines().begin());
    const size_t times = log.timesTold(at);
    // Each further store computes the farm again.
    editor.CalculAgri();
    editor.CalculAgri();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(log.timesTold(at), times + 2);
    // The window closed and opened again: a new session tells it afresh.
    ASSERT_TRUE(editor.leaveFarm());
    editor.openFarm(farm);
    EXPECT_EQ(count(), 2);
}

TEST_F(FarmFormulas, AFormulaThatDoesNotCompileRefusesTheCell) {
    ASSERT_TRUE(memo(3, "4"));
    CL_Prog* before = line->Prog[3];
    EXPECT_FALSE(memo(3, "4 +"));
    EXPECT_GT(log.lines().size(), 1u);  // the text, then why it does not compile
    EXPECT_EQ(line->Prog[3], before);
    EXPECT_FLOAT_EQ(line->Valeur[3], 4);
    EXPECT_EQ(grid.Cells(7, 1), "4");
}

// A product's formula that reads another product's value would read it before the
// calculation gives it: refused, the log naming the formula, its year and the element.
TEST_F(FarmFormulas, AFormulaReadingWhatComesAfterItRefusesTheCell) {
    fillTitles(ES->Textes);
    ES->creerPostes();
    ES->IniV_Elt();
    const CL_Elt* strawValue = nullptr;
    for (const CL_Elt* e : data.V_Elt)
        if (e->Nature == 0 && e->NoItemElt == straw->No) strawValue = e;
    ASSERT_NE(strawValue, nullptr);
    const std::string reference = text::trimmed(forms::referenceText(*strawValue));
    ASSERT_TRUE(memo(3, "4"));
    EXPECT_FALSE(memo(3, reference + " * 2"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{reference + " * 2", calc::lateReferenceMessage("Blé grain", 2023, reference)}));
    EXPECT_FLOAT_EQ(line->Valeur[3], 4);
    EXPECT_EQ(grid.Cells(7, 1), "4");
    // The quantities come before the formulas.
    const CL_Elt* strawQuantity = nullptr;
    for (const CL_Elt* e : data.V_Elt)
        if (e->Nature == 22 && e->NoItemElt == straw->No) strawQuantity = e;
    ASSERT_NE(strawQuantity, nullptr);
    EXPECT_TRUE(memo(3, text::trimmed(forms::referenceText(*strawQuantity)) + " * 2"));
}

TEST_F(FarmFormulas, ClearingTheMemoRemovesTheYearsProgram) {
    ASSERT_TRUE(memo(4, "5"));
    ASSERT_TRUE(memo(4, "  "));
    EXPECT_EQ(line->Prog[4], nullptr);
    EXPECT_EQ(grid.Cells(8, 1), "");
    ASSERT_TRUE(editor.CestBon());
    EXPECT_FLOAT_EQ(farm.LesProduits.trouve(wheatGrain->No)->Valeur[4], 0);
}

TEST_F(FarmFormulas, OneYearOfASharedProgramReplaced) {
    ASSERT_TRUE(calc::compileFormulaYear(*Compil, *line, 2, "3"));
    for (int y = 3; y < 10; ++y) line->Prog[y] = line->Prog[2];
    CL_Prog* shared = line->Prog[2];
    ASSERT_TRUE(memo(4, "9"));
    EXPECT_NE(line->Prog[4], shared);
    for (int y : {2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(line->Prog[y], shared) << y;
    EXPECT_FLOAT_EQ(line->Valeur[4], 9);
}

TEST_F(FarmFormulas, AnEmptyRowAcceptsAnyMemo) {
    const int empty = grid.RowCount() - 1;
    ASSERT_TRUE(memo(1, "this is no formula +", empty));
    EXPECT_TRUE(log.empty());
}

TEST_F(FarmFormulas, ANumberTypedIntoTheCellIsTheYearsFormula) {
    type(5, 1, "250");
    grid.userMoveTo(2, 1);
    ASSERT_NE(line->Prog[1], nullptr);
    EXPECT_FLOAT_EQ(line->Valeur[1], 250);
    EXPECT_EQ(grid.Cells(5, 1), "250");
    // A text that does not compile keeps the cursor on its cell.
    type(5, 1, "1 +");
    grid.userMoveTo(2, 1);
    EXPECT_EQ(grid.Col(), 5);
    EXPECT_GT(log.lines().size(), 1u);
    EXPECT_FLOAT_EQ(line->Valeur[1], 250);
}

}  // namespace
}  // namespace tarvel::ui
