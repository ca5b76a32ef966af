#include "farm/farm_entry.h"
#include "datafile/CL_ES.h"
#include "datafile/datafile_sections.h"
#include "farm/farm_cell_control.h"
#include "farm/farm_checks.h"
#include "farm/farm_store.h"
#include "model/CL_Elt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "farm_test_support.h"
#include "forms/cell_texts.h"
#include "model/program_parts.h"

namespace tarvel::farm {
namespace {

using forms::Aff;
using test::FarmFixture;

class FarmFilling : public ::testing::Test, public FarmFixture {};

TEST_F(FarmFilling, ValuesFormulasAndPlantings) {
    FarmGrid crops = show(section::Crops);
    EXPECT_EQ(crops.rowCount(), 2 + 3);
    EXPECT_EQ(crops.text(0, 1), "1");
    EXPECT_EQ(crops.text(2, 2), "Maïs");
    EXPECT_EQ(crops.text(3, 2), "Grandes cultures");
    EXPECT_EQ(crops.text(4, 1), Aff(10.125f, 2));
    EXPECT_EQ(crops.object(1), farm.Assolement[0]);
    EXPECT_EQ(farm.Assolement[0]->Flag, 'O');

    // Rows follow the categories, not the farm's order; 0 leaves the cell empty.
    farm.LesProduits[1]->Valeur[3] = 0;
    farm.LesProduits[1]->Origine = 'C';
    FarmGrid products = show(section::Products);
    EXPECT_EQ(products.text(2, 1), "Blé grain");
    EXPECT_EQ(products.text(1, 1), "C");
    EXPECT_EQ(products.text(7, 1), "");
    EXPECT_EQ(products.text(2, 2), "Paille");
    EXPECT_EQ(products.text(2, 3), "Foin");
    EXPECT_EQ(products.text(4, 3), Aff(100.4f, 0));
    EXPECT_EQ(firstFormulaText(products), "");
    auto* program = tarvel::model::numberProgram(3.0f).release();
    program->Texte = "3";
    farm.LesProduits[1]->replaceProgram(0, program);
    EXPECT_EQ(firstFormulaText(products), "3");
    // A line whose item is in no category of the section is not shown.
    auto* stray = new CL_Item();
    stray->Nom = "Hors catégorie";
    data.V_Charge.insNouveau(stray);
    auto* line = new CL_Formule();
    line->Item = stray;
    farm.LesProduits.ins(line);
    products = show(section::Products);
    for (int r = 1; r < products.rowCount(); ++r) EXPECT_NE(products.object(r), line);

    FarmGrid perennials = show(section::Perennials);
    EXPECT_EQ(perennials.text(3, 1), "Pommier");
    EXPECT_EQ(perennials.text(5, 1), "2015");
    EXPECT_EQ(perennials.text(6, 1), "2040");
    FarmGrid pluri = show(section::Pluriannuals);
    EXPECT_EQ(pluri.text(6, 1), "3");  // the duration, not the uprooting year

    CL_Agriculteur empty;
    FarmGrid none = IniGrille(section::Crops, kAn0, test::keyTexts());
    VersGrille(none, empty, context());
    EXPECT_EQ(none.rowCount(), 3);
}

TEST_F(FarmFilling, FinancialRows) {
    farm.LesEmpruntsLT[0]->Taux = 0;
    farm.LesEmpruntsLT[1]->Duree2 = 5;
    farm.LesEmpruntsLT[1]->Taux2 = 3;
    farm.LesEmpruntsLT[2]->Taux2 = 3;  // no second period: not shown
    farm.LesEmpruntsLT[0]->Statut = 'M';
    FarmGrid g = show(section::LongLoans);
    EXPECT_EQ(g.rowCount(), 3 + 3);
    EXPECT_EQ(g.text(5, 1), "0");
    EXPECT_EQ(g.text(6, 2), "5");
    EXPECT_EQ(g.text(7, 2), "3.00");
    EXPECT_EQ(g.text(7, 3), "");
    EXPECT_EQ(g.text(9, 1), "3 2019");
    EXPECT_EQ(g.text(11, 1), "E");
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Statut, 'O');

    FarmGrid stocks = show(section::InitialStocks);
    EXPECT_EQ(stocks.rowCount(), 2 * 2 + 2);
    EXPECT_EQ(stocks.text(0, 3), "2");
    EXPECT_EQ(stocks.text(2, 3), "Foin");
    EXPECT_EQ(stocks.text(2, 4), "AgriSaisieFrm:L_PrixRevient");
    EXPECT_EQ(stocks.text(5, 4), "1.13");

    FarmGrid policies = show(section::StockPolicies);
    EXPECT_EQ(policies.rowCount(), 2 + 3);
    EXPECT_EQ(policies.text(1, 2), "Paille");
    EXPECT_EQ(policies.text(2, 2), "40.00");
    EXPECT_EQ(policies.text(3, 2), "t");
    EXPECT_EQ(policies.text(4, 2), "50");
    EXPECT_EQ(policies.text(5, 2), "");
}

// Lines made by the first display of sections 15, 16, 18 and 19 belong to the farm
// at once and are never inserted a second time.
TEST_F(FarmFilling, FixedLinesAreMadeOnceAndStoredInPlace) {
    struct Case {
        int section;
        int lines;
        std::function<int()> count;
    };
    const Case cases[] = {
        {section::Overdrafts, 10, [&] { return farm.LesOccc.Nbelt; }},
        {section::FinanceSummary, 8, [&] { return farm.LesEmpGlobaux.Nbelt; }},
        {section::SmallEquipment, 10, [&] { return farm.LesPetitsMateriels.Nbelt; }},
        {section::AssetSummary, 7, [&] { return farm.LesImmoGlobales.Nbelt; }},
    };
    for (const Case& c : cases) {
        FarmGrid g = show(c.section);
        EXPECT_EQ(c.count(), c.lines) << c.section;
        // Typing into the first line, then storing.
        const int col = c.section == section::Overdrafts ? 1 : c.section == section::SmallEquipment ? 3 : 4;
        rowObjectForEdit(g, 1);
        g.set(col, 1, "1000");
        DeGrille(g, farm, context());
        EXPECT_EQ(c.count(), c.lines) << c.section;
        g = show(c.section);
        EXPECT_EQ(c.count(), c.lines) << c.section;
        EXPECT_EQ(g.text(col, 1), "1 000") << c.section;
    }
    EXPECT_EQ(farm.LesPetitsMateriels[0]->Tva, vat);
    EXPECT_EQ(farm.LesOccc[9]->Ex, 10);
}

TEST_F(FarmFilling, OverdraftCostAndSummaryColumns) {
    FarmGrid occ = show(section::Overdrafts);
    rowObjectForEdit(occ, 3);
    occ.set(1, 3, "10000");
    occ.set(2, 3, "50");
    occ.set(3, 3, "8");
    DeGrille(occ, farm, context());
    EXPECT_FLOAT_EQ(farm.LesOccc[2]->Frais, 400);
    EXPECT_EQ(farm.LesOccc[2]->Ex, 3);
    occ = show(section::Overdrafts);
    EXPECT_EQ(occ.text(0, 3), "2022");
    EXPECT_EQ(occ.text(4, 3), "400");

    FarmGrid fin = show(section::FinanceSummary);
    fin.set(3, 1, "1000");  // the opening debt
    fin.set(4, 1, "940");
    fin.set(3, 2, "77");    // not read: no opening value on that row
    fin.set(4, 2, "50");
    DeGrille(fin, farm, context());
    EXPECT_FLOAT_EQ(farm.LesEmpGlobaux[0]->Val[0], 1000);
    EXPECT_FLOAT_EQ(farm.LesEmpGlobaux[0]->Val[1], 940);
    EXPECT_FLOAT_EQ(farm.LesEmpGlobaux[1]->Val[0], 50);
    fin = show(section::FinanceSummary);
    EXPECT_EQ(fin.text(4, 2), "50");
    EXPECT_EQ(fin.text(5, 2), "");  // 0 stays untouched in section 16
    show(section::AssetSummary);  // the first display makes the lines and writes nothing
    FarmGrid assets = show(section::AssetSummary);
    EXPECT_EQ(assets.text(5, 2), " ");  // and shows a blank in section 19
}

// ----- reading back: one table of sections x (new, edited, deleted, cleared, reordered)

struct SectionCase {
    int section;
    int firstRow;  // the row of the first record (section 29: item rows 1, 3, 5...)
    int step;      // rows per record
    // Makes a new record on an empty row at `row` as the user would.
    std::function<void(FarmFixture&, FarmGrid&, int row)> typeNew;
    std::function<void(const CL_0&)> expectNew;
    int editCol;
    std::string editText;
    std::function<void(const CL_0&)> expectEdited;
};

template <class T>
const T& as(const CL_0& o) {
    return static_cast<const T&>(o);
}

std::vector<SectionCase> sectionCases() {
    auto typeRow = [](std::vector<std::pair<int, std::string>> cells) {
        return [cells](FarmFixture&, FarmGrid& g, int row) {
            for (const auto& [col, text] : cells) {
                rowObjectForEdit(g, row);
                g.set(col, row, text);
            }
        };
    };
    return {
        {section::Crops, 1, 1,
         [](FarmFixture& f, FarmGrid& g, int row) {
             pickIntoRow(g, row, new CL_Valeur(f.maize));
             g.set(2, row, "Maïs");
             g.set(4, row, "7");
         },
         [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_Valeur>(o).Valeur[0], 7); }, 13, "3.5",
         [](const CL_0& o) {
             EXPECT_FLOAT_EQ(as<CL_Valeur>(o).Valeur[9], 3.5f);
             EXPECT_FLOAT_EQ(as<CL_Valeur>(o).Valeur[0], 10.125f);  // untouched: full value kept
         }},
        {section::Perennials, 1, 1,
         [](FarmFixture& f, FarmGrid& g, int row) {
             auto* v = pickIntoRow(g, row, new CL_Verger());
             v->Atelier = f.apples;
             g.set(2, row, "Pommiers");
             g.set(4, row, "1.5");
             g.set(5, row, "2022");
             g.set(6, row, "2050");
         },
         [](const CL_0& o) {
             EXPECT_FLOAT_EQ(as<CL_Verger>(o).Surface, 1.5f);
             EXPECT_EQ(as<CL_Verger>(o).AnArr, 2050);
         },
         6, "2045", [](const CL_0& o) { EXPECT_EQ(as<CL_Verger>(o).AnArr, 2045); }},
        {section::Pluriannuals, 1, 1,
         [](FarmFixture& f, FarmGrid& g, int row) {
             auto* v = pickIntoRow(g, row, new CL_Verger());
             v->Atelier = f.cassava;
             g.set(2, row, "Manioc");
             g.set(4, row, "2");
             g.set(5, row, "2021");
             g.set(6, row, "3");
         },
         [](const CL_0& o) { EXPECT_EQ(as<CL_Verger>(o).AnArr, 2024); }, 6, "2",
         [](const CL_0& o) { EXPECT_EQ(as<CL_Verger>(o).AnArr, 2023); }},
        {section::Products, 1, 1,
         [](FarmFixture& f, FarmGrid& g, int row) {
             auto* line = pickIntoRow(g, row, new CL_Formule());
             line->Item = f.hay;
             line->No = 77;
             g.set(2, row, "Foin");
             g.set(4, row, "12");
         },
         [](const CL_0& o) {
             EXPECT_EQ(o.No, 77);  // keeps the number it was made with
             EXPECT_FLOAT_EQ(as<CL_Formule>(o).Valeur[0], 12);
         },
         5, "250", [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_Formule>(o).Valeur[1], 250); }},
        {section::LongLoans, 1, 1,
         typeRow({{2, "Neuf"}, {3, "8000"}, {4, "8"}, {5, "3"}, {8, "CA"}, {9, "1 2021"}, {10, "1 2022"}, {11, "P"}}),
         [](const CL_0& o) {
             const auto& e = as<CL_EmpLT>(o);
             EXPECT_EQ(e.Nom, "Neuf");
             EXPECT_FLOAT_EQ(e.Montant, 8000);
             EXPECT_EQ(e.Duree, 8);
             EXPECT_EQ(e.Type, "CA");
             EXPECT_EQ(e.AReal, 2021);
             EXPECT_EQ(e.MRemb, 1);
             EXPECT_EQ(e.Pour, 'P');
         },
         5, "5", [](const CL_0& o) {
             EXPECT_FLOAT_EQ(as<CL_EmpLT>(o).Taux, 5);
             EXPECT_FLOAT_EQ(as<CL_EmpLT>(o).Montant, 10000.4f);  // shown "10 000", kept whole
         }},
        {section::ShortLoans, 1, 1,
         typeRow({{2, "Court"}, {3, "900"}, {4, "5"}, {5, "P"}, {6, "1 2021"}, {7, "6 2021"}, {8, "E"}}),
         [](const CL_0& o) {
             EXPECT_EQ(as<CL_EmpCT>(o).Type, "P");
             EXPECT_EQ(as<CL_EmpCT>(o).MRemb, 6);
         },
         3, "6000", [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_EmpCT>(o).Montant, 6000); }},
        {section::Subsidies, 1, 1, typeRow({{2, "Prime"}, {3, "1500"}, {4, "9 2021"}, {5, "3"}}),
         [](const CL_0& o) {
             EXPECT_EQ(as<CL_Sub>(o).Duree, 3);
             EXPECT_EQ(as<CL_Sub>(o).MReal, 9);
         },
         5, "7", [](const CL_0& o) { EXPECT_EQ(as<CL_Sub>(o).Duree, 7); }},
        {section::Placements, 1, 1,
         typeRow({{2, "Compte"}, {3, "400"}, {4, "1.5"}, {5, "F"}, {6, "1 2021"}, {7, "1 2025"}, {8, "E"}}),
         [](const CL_0& o) {
             EXPECT_EQ(as<CL_Plact>(o).Type, 'F');
             EXPECT_EQ(as<CL_Plact>(o).ATerme, 2025);
         },
         4, "2.5", [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_Plact>(o).Taux, 2.5f); }},
        {section::Assets, 1, 1,
         typeRow({{2, "Silo"}, {3, "9000"}, {4, "5 2021"}, {5, "D"}, {6, "8"}}),
         [](const CL_0& o) {
             const auto& e = as<CL_Immo>(o);
             EXPECT_EQ(e.TypeAmor, 'D');
             EXPECT_EQ(e.Duree, 8);
             EXPECT_NE(e.Tva, nullptr);  // the fixed-asset VAT rate
         },
         8, "1200", [](const CL_0& o) {
             EXPECT_FLOAT_EQ(as<CL_Immo>(o).ValVente, 1200);
             EXPECT_FLOAT_EQ(as<CL_Immo>(o).ValAchat, 50000.7f);
         }},
        {section::Debts, 1, 1,
         [](FarmFixture& f, FarmGrid& g, int row) {
             auto* e = static_cast<CL_EnCours*>(rowObjectForEdit(g, row));
             e->Item = f.straw;
             g.set(2, row, "Paille");
             g.set(3, row, "250");
             g.set(4, row, "4 2020");
         },
         [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_EnCours>(o).Valeur, 250); }, 4, "5 2021",
         [](const CL_0& o) { EXPECT_EQ(as<CL_EnCours>(o).APaie, 2021); }},
        {section::Receivables, 1, 1,
         [](FarmFixture& f, FarmGrid& g, int row) {
             auto* e = static_cast<CL_EnCours*>(rowObjectForEdit(g, row));
             e->Item = f.straw;
             g.set(2, row, "Paille");
             g.set(3, row, "80");
             g.set(4, row, "4 2020");
         },
         [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_EnCours>(o).Valeur, 80); }, 3, "90",
         [](const CL_0& o) { EXPECT_FLOAT_EQ(as<CL_EnCours>(o).Valeur, 90); }},
        {section::InitialStocks, 1, 2,
         [](FarmFixture& f, FarmGrid& g, int row) {
             auto* s = pickIntoRow(g, row, new CL_StockIni());
             s->Item = f.straw;
             g.set(2, row, "Paille");
             g.set(3, row, "12.5");
             g.set(2, row + 1, "AgriSaisieFrm:L_PrixRevient");
             g.set(3, row + 1, "2.25");
         },
         [](const CL_0& o) {
             EXPECT_FLOAT_EQ(as<CL_StockIni>(o).quantite[0], 12.5f);
             EXPECT_FLOAT_EQ(as<CL_StockIni>(o).prixRevient[0], 2.25f);
         },
         12, "99", [](const CL_0& o) {
             EXPECT_FLOAT_EQ(as<CL_StockIni>(o).quantite[9], 99);
             EXPECT_FLOAT_EQ(as<CL_StockIni>(o).quantite[1], 10.4f);
         }},
    };
}

class FarmReadBack : public ::testing::TestWithParam<SectionCase>, public FarmFixture {};

TEST_P(FarmReadBack, NewRow) {
    const SectionCase& c = GetParam();
    FarmGrid g = show(c.section);
    const std::vector<CL_0*> before = records(c.section);
    const int numbers = [&] {
        int n = 0;
        withSectionList(farm, c.section, [&](auto& list) { n = list.NoX; });
        return n;
    }();
    const int row = c.firstRow + c.step * static_cast<int>(before.size());
    c.typeNew(*this, g, row);
    DeGrille(g, farm, context());
    const std::vector<CL_0*> after = records(c.section);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    const CL_0& added = *after.back();
    EXPECT_EQ(statusOf(c.section, const_cast<CL_0&>(added)), 'O');
    if (!isFormulaSection(c.section)) { EXPECT_EQ(added.No, numbers); }
    c.expectNew(added);
    EXPECT_EQ(g.object(row), &added);
}

TEST_P(FarmReadBack, EditedRow) {
    const SectionCase& c = GetParam();
    FarmGrid g = show(c.section);
    const std::vector<CL_0*> before = records(c.section);
    rowObjectForEdit(g, c.firstRow);
    g.set(c.editCol, c.firstRow, c.editText);
    CL_0* edited = g.object(c.firstRow);
    DeGrille(g, farm, context());
    EXPECT_EQ(records(c.section), before);
    c.expectEdited(*edited);
    EXPECT_EQ(statusOf(c.section, *edited), 'O');
}

TEST_P(FarmReadBack, DeletedRowsAndANewRowDeletedBeforeTheStore) {
    const SectionCase& c = GetParam();
    FarmGrid g = show(c.section);
    std::vector<CL_0*> before = records(c.section);
    const int fresh = c.firstRow + c.step * static_cast<int>(before.size());
    c.typeNew(*this, g, fresh);
    deleteRow(g, fresh);  // freed with its row, never inserted
    CL_0* gone = g.object(c.firstRow);
    deleteRow(g, c.firstRow);
    DeGrille(g, farm, context());
    before.erase(std::find(before.begin(), before.end(), gone));
    EXPECT_EQ(records(c.section), before);
}

TEST_P(FarmReadBack, ClearedRowIsSkipped) {
    const SectionCase& c = GetParam();
    FarmGrid g = show(c.section);
    const std::vector<CL_0*> before = records(c.section);
    CL_0* kept = g.object(c.firstRow);
    rowObjectForEdit(g, c.firstRow);
    for (int col = 1; col < g.colCount; ++col) g.set(col, c.firstRow, "");
    if (c.step == 2)
        for (int col = 1; col < g.colCount; ++col) g.set(col, c.firstRow + 1, "");
    DeGrille(g, farm, context());
    EXPECT_EQ(records(c.section), before);
    // Shown again, the record still gives its old texts.
    FarmGrid again = show(c.section);
    EXPECT_EQ(again.object(c.firstRow), kept);
    EXPECT_EQ(again.rows[c.firstRow].cells, show(c.section).rows[c.firstRow].cells);
    EXPECT_FALSE(again.rowEmpty(c.firstRow));
}

TEST_P(FarmReadBack, ReorderedRows) {
    const SectionCase& c = GetParam();
    FarmGrid g = show(c.section);
    if (records(c.section).size() < 2) {
        c.typeNew(*this, g, c.firstRow + c.step * static_cast<int>(records(c.section).size()));
        DeGrille(g, farm, context());
        g = show(c.section);
    }
    const int count = static_cast<int>(records(c.section).size());
    ASSERT_GE(count, 2);
    std::vector<CL_0*> shown;
    for (int k = 0; k < count; ++k) shown.push_back(g.object(c.firstRow + c.step * k));
    // The last row moves to the top.
    for (int k = count - 1; k > 0; --k) ASSERT_TRUE(moveRow(g, c.firstRow + c.step * k, -1));
    DeGrille(g, farm, context());
    if (c.section == section::Pluriannuals) {
        // A section without a stored order keeps the list's order.
        const std::vector<CL_0*> before = records(c.section);
        EXPECT_FALSE(StockerOrdre(g, farm, context()));
        EXPECT_EQ(records(c.section), before);
        return;
    }
    ASSERT_TRUE(StockerOrdre(g, farm, context()));
    std::rotate(shown.rbegin(), shown.rbegin() + 1, shown.rend());
    EXPECT_EQ(records(c.section), shown);
}

// A planting whose activity is gone has no row: the stored order keeps it, once,
// after the rows.
TEST_F(FarmFilling, StoredOrderKeepsElementsWithoutARow) {
    auto* orphan = add(farm.LesPerennes, new CL_Verger());
    auto* second = add(farm.LesPerennes, new CL_Verger());
    second->Atelier = apples;
    second->AnPlant = 2019;
    second->AnArr = 2050;
    second->Surface = 1;
    CL_Verger* first = farm.LesPerennes[0];
    FarmGrid g = show(section::Perennials);
    EXPECT_TRUE(g.rowEmpty(2));  // the orphan's row
    ASSERT_TRUE(moveRow(g, 3, -1));
    ASSERT_TRUE(moveRow(g, 2, -1));
    DeGrille(g, farm, context());
    ASSERT_TRUE(StockerOrdre(g, farm, context()));
    ASSERT_EQ(farm.LesPerennes.Nbelt, 3);
    EXPECT_EQ(farm.LesPerennes[0], second);
    EXPECT_EQ(farm.LesPerennes[1], first);
    EXPECT_EQ(farm.LesPerennes[2], orphan);
}

// In section 29 an item's two rows move together.
TEST_F(FarmFilling, StockRowsMoveByPairs) {
    FarmGrid g = show(section::InitialStocks);
    const std::string hayCost = g.text(3, 4);
    ASSERT_TRUE(moveRow(g, 4, -1));  // the cost-price row of the second item moves its item
    EXPECT_EQ(g.text(2, 1), "Foin");
    EXPECT_EQ(g.text(3, 2), hayCost);
    EXPECT_EQ(g.text(2, 3), "Blé grain");
    EXPECT_FALSE(moveRow(g, 1, -1));
    EXPECT_FALSE(moveRow(g, 3, 1));
    DeGrille(g, farm, context());
    ASSERT_TRUE(StockerOrdre(g, farm, context()));
    EXPECT_EQ(farm.LesStocks[0]->Item, hay);
    EXPECT_EQ(farm.LesStocks[1]->Item, wheatGrain);
}

TEST_F(FarmFilling, PoliciesAreRebuiltFromTheRows) {
    FarmGrid g = show(section::StockPolicies);
    CL_PolStock* kept = farm.LesPolitiquesStockage[1];
    g.set(5, 2, "300");
    deleteRow(g, 1);  // the row only: the list is rebuilt from the rows
    auto* fresh = pickIntoRow(g, 2, new CL_PolStock());
    fresh->Item = hay;
    g.set(4, 2, "25");
    DeGrille(g, farm, context());
    ASSERT_EQ(farm.LesPolitiquesStockage.Nbelt, 2);
    EXPECT_EQ(farm.LesPolitiquesStockage[0], kept);
    EXPECT_FLOAT_EQ(kept->MaxiStockable, 300);
    EXPECT_FLOAT_EQ(kept->PcentStock, 50);
    EXPECT_EQ(farm.LesPolitiquesStockage[1], fresh);
    EXPECT_FLOAT_EQ(fresh->PcentStock, 25);

    CL_PolStock policy;
    policy.Item = straw;
    FarmGrid row = IniGrille(section::StockPolicies, kAn0, test::keyTexts());
    stockPolicyToGrid(policy, row, 1);
    std::string line;
    for (const char* text : {"100", "", "99.5"}) {
        row.set(4, 1, text);
        EXPECT_TRUE(checkStockPolicy(policy, row, 1, &line)) << text;
    }
    row.set(4, 1, "100.5");
    EXPECT_FALSE(checkStockPolicy(policy, row, 1, &line));
    EXPECT_EQ(line, "Paille % Stocké > 100");
    policy.PcentStock = 5;
    policy.Raz();
    EXPECT_EQ(policy.NoItem, -1);
    EXPECT_EQ(policy.Item, nullptr);
}

TEST_F(FarmFilling, SectionsWithoutFillingOrReadBackSaySo) {
    std::string message;
    FarmGrid notes;
    notes.section = section::Notes;
    VersGrille(notes, farm, context(), &message);
    EXPECT_EQ(message, kNoNotesFilling);
    FarmGrid results;
    results.section = section::Results;
    VersGrille(results, farm, context(), &message);
    EXPECT_EQ(message, kNoFilling);
    std::vector<std::string> messages;
    DeGrille(results, farm, context(), &messages);
    EXPECT_EQ(messages, std::vector<std::string>{kNoReadBack});
    FarmGrid misc = show(section::MiscReceipts);
    EXPECT_FALSE(StockerOrdre(misc, farm, context()));
}

INSTANTIATE_TEST_SUITE_P(Sections, FarmReadBack, ::testing::ValuesIn(sectionCases()),
                         [](const auto& info) { return "section" + std::to_string(info.param.section); });

}  // namespace
}  // namespace tarvel::farm

namespace tarvel::farm {
namespace {

TEST_F(FarmFilling, PastValues) {
    std::string message;
    FarmGrid none = IniGrille(section::PastValues, kAn0, test::keyTexts());
    VersGrille(none, farm, context(), &message);
    EXPECT_EQ(message, kNoPastValues);

    auto* without = new CL_Elt();
    data.V_Elt.insNouveau(without);
    auto* with = new CL_Elt();
    with->Nom = "Blé";
    with->NomCat = "Céréales";
    with->NomPoste = "Produits";
    with->Passe = with->OwnPasse;
    for (int k = 0; k < 5; ++k) with->OwnPasse[k] = 1000.4f + k;
    data.V_Elt.insNouveau(with);
    FarmGrid g = IniGrille(section::PastValues, kAn0, test::keyTexts());
    message.clear();
    VersGrille(g, farm, context(), &message);
    EXPECT_TRUE(message.empty());
    ASSERT_EQ(g.rowCount(), 2);  // no empty rows
    EXPECT_EQ(g.text(3, 0), "2015");
    EXPECT_EQ(g.text(7, 0), "2019");
    EXPECT_EQ(g.text(0, 1), "Produits");
    EXPECT_EQ(g.text(2, 1), "Blé");
    EXPECT_EQ(g.text(3, 1), "1 000");
    g.set(7, 1, "7");
    DeGrille(g, farm, context());
    EXPECT_FLOAT_EQ(with->OwnPasse[4], 7);
    EXPECT_FLOAT_EQ(with->OwnPasse[0], 1000.4f);  // untouched: the full value stays
}

TEST_F(FarmFilling, OneFinancialRowReadForItsSchedule) {
    FarmGrid g = show(section::Subsidies);
    g.set(5, 1, "8");
    ASSERT_TRUE(LireLigne(g, 1));
    EXPECT_EQ(farm.LesSubventions[0]->Duree, 8);
    EXPECT_FALSE(LireLigne(g, 2));
    FarmGrid crops = show(section::Crops);
    EXPECT_FALSE(LireLigne(crops, 1));
}

TEST_F(FarmFilling, StoringASection) {
    bool orderChanged = false;
    auto draft = std::make_unique<FarmDraft>(farm, data);
    FarmGrid g = show(section::LongLoans, draft->farm());
    // Nothing typed, moved or deleted: nothing checked or stored.
    g.set(4, 1, "0");
    EXPECT_EQ(storeSection(g, *draft, farm, context(), false, orderChanged).kind, StoreOutcome::NothingToStore);
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Duree, 10);

    // A row in error: refused, nothing read back, the grid as typed.
    g.set(4, 1, "0");
    StoreOutcome out = storeSection(g, *draft, farm, context(), true, orderChanged);
    EXPECT_EQ(out.kind, StoreOutcome::Refused);
    ASSERT_EQ(out.check.messages.size(), 1u);
    EXPECT_EQ(out.check.messages[0].key, "L_ErrEcheancier");
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Duree, 10);
    EXPECT_EQ(g.text(4, 1), "0");

    // Mended, and the third loan moved to the top: the farm's loans, found by identity.
    g.set(4, 1, "12");
    ASSERT_TRUE(moveRow(g, 3, -1));
    ASSERT_TRUE(moveRow(g, 2, -1));
    orderChanged = true;
    const model::RecordId first = farm.LesEmpruntsLT[0]->Id, third = farm.LesEmpruntsLT[2]->Id;
    out = storeSection(g, *draft, farm, context(), true, orderChanged);
    EXPECT_EQ(out.kind, StoreOutcome::Stored);
    EXPECT_FALSE(orderChanged);
    EXPECT_EQ(farm.LesEmpruntsLT[0]->Id.value(), third);
    EXPECT_EQ(farm.LesEmpruntsLT[1]->Id.value(), first);
    EXPECT_EQ(farm.LesEmpruntsLT[1]->Duree, 12);

    // A section without a stored order keeps its order and the mark.
    draft = std::make_unique<FarmDraft>(farm, data);
    FarmGrid misc = show(section::MiscReceipts, draft->farm());
    orderChanged = true;
    out = storeSection(misc, *draft, farm, context(), true, orderChanged);
    EXPECT_EQ(out.kind, StoreOutcome::Stored);
    EXPECT_TRUE(orderChanged);
    EXPECT_EQ(out.messages, std::vector<std::string>{kNoOrder});

    FarmGrid results;
    results.section = section::Results;
    EXPECT_EQ(storeSection(results, *draft, farm, context(), true, orderChanged).kind, StoreOutcome::NothingToStore);
}

}  // namespace
}  // namespace tarvel::farm

namespace tarvel::farm {
namespace {

// New rows of every section, stored and written: the data file read back holds them.
class FarmReadBackFile : public ::testing::Test, public FarmFixture {
public:
    FarmReadBackFile() : FarmFixture(true) {}
    ~FarmReadBackFile() override { programDataSet().reset(); }
};

TEST_F(FarmReadBackFile, NewRowsOfEverySectionAreInTheDataFileReadBack) {
    const std::vector<SectionCase> cases = sectionCases();
    std::map<int, std::size_t> counts;
    for (const SectionCase& c : cases) {
        if (c.section == section::Products) continue;  // its line keeps a number of its own
        FarmGrid g = show(c.section);
        c.typeNew(*this, g, c.firstRow + c.step * static_cast<int>(records(c.section).size()));
        DeGrille(g, farm, context());
        counts[c.section] = records(c.section).size();
    }
    const auto folder = std::filesystem::temp_directory_path() / ("tarvel-farm-entry-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ES->creerPostes();
    ES->dataFilePath = (folder / "farm.tvl").string();
    ASSERT_TRUE(ES->ecrireFichier());
    programDataSet().purgeData();
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    CL_Agriculteur& read = *V_Agriculteur[0];
    for (const SectionCase& c : cases) {
        if (c.section == section::Products) continue;
        std::vector<CL_0*> got;
        withSectionList(read, c.section, [&](auto& list) {
            for (auto* e : list) got.push_back(e);
        });
        ASSERT_EQ(got.size(), counts[c.section]) << c.section;
        SCOPED_TRACE(c.section);
        c.expectNew(*got.back());
    }
}

}  // namespace
}  // namespace tarvel::farm

namespace tarvel::farm {
namespace {

TEST_F(FarmFilling, RowsTheDeleteButtonRefuses) {
    farm.LesProduits[1]->Origine = 'C';
    FarmGrid products = show(section::Products);
    EXPECT_EQ(rowDeletion(products, 1), RowDeletion::Allowed);  // products may lose computed lines
    auto* computed = new CL_Formule();
    computed->Origine = 'C';
    auto* charges = new CL_Categorie();
    data.V_CatCharge.insNouveau(charges);
    auto* fuel = new CL_Item();
    fuel->Categorie = charges;
    data.V_Charge.insNouveau(fuel);
    computed->Item = fuel;
    farm.LesCharges.ins(computed);
    FarmGrid g = show(section::Charges);
    EXPECT_EQ(rowDeletion(g, 1), RowDeletion::ComputedLine);
    EXPECT_EQ(rowDeletion(g, 2), RowDeletion::NoObject);
    EXPECT_EQ(rowDeletion(show(section::Overdrafts), 1), RowDeletion::NotHere);
    EXPECT_EQ(rowDeletion(show(section::FinanceSummary), 1), RowDeletion::NotHere);
    EXPECT_EQ(rowDeletion(show(section::InitialStocks), 2), RowDeletion::Allowed);
}

}  // namespace
}  // namespace tarvel::farm

namespace tarvel::farm {
namespace {

// Typing errors with huge years stay within what the records hold.
TEST_F(FarmFilling, HugeYearsAreHeldAtTheLimit) {
    FarmGrid g = show(section::Pluriannuals);
    rowObjectForEdit(g, 1);
    g.set(5, 1, "2000000000");
    g.set(6, 1, "2000000000");
    DeGrille(g, farm, context());
    EXPECT_EQ(farm.LesVivriers[0]->AnArr, INT_MAX);
    farm.LesVivriers[0]->AnPlant = INT_MIN;
    g = show(section::Pluriannuals);
    EXPECT_FALSE(g.text(6, 1).empty());
    FarmGrid p = show(section::Perennials);
    p.set(5, 1, "2147483647");
    p.set(6, 1, "");
    const SectionCheck check = VerifGrille(p);
    EXPECT_TRUE(check.ok);
}

}  // namespace
}  // namespace tarvel::farm

namespace tarvel::farm {
namespace {

// A stock policy's cells show 0 decimals: an untouched cell keeps the policy's full
// value when another cell of its row is edited, and the check reads that value too.
TEST_F(FarmFilling, UntouchedPolicyCellsKeepTheirFullValue) {
    CL_PolStock* policy = farm.LesPolitiquesStockage[0];
    policy->PcentStock = 12.4f;
    policy->Prix = 99.6f;
    FarmGrid g = show(section::StockPolicies);
    EXPECT_EQ(g.text(4, 1), "12");
    EXPECT_EQ(g.text(6, 1), "100");
    g.set(5, 1, "300");
    ASSERT_TRUE(VerifGrille(g).ok);
    DeGrille(g, farm, context());
    EXPECT_FLOAT_EQ(policy->PcentStock, 12.4f);
    EXPECT_FLOAT_EQ(policy->Prix, 99.6f);
    EXPECT_FLOAT_EQ(policy->MaxiStockable, 300);
    // 100.4 % shows "100" and is still refused.
    policy->PcentStock = 100.4f;
    FarmGrid over = show(section::StockPolicies);
    EXPECT_EQ(over.text(4, 1), "100");
    over.set(5, 1, "200");
    EXPECT_FALSE(VerifGrille(over).ok);
}

// A loan at 0 %: typed, checked, stored and shown again as a rate of 0.
TEST_F(FarmFilling, ALoanAtZeroPercentIsStored) {
    FarmGrid g = show(section::LongLoans);
    g.set(5, 1, "0");
    ASSERT_TRUE(ControleCell(g, 5, 1, false).accepted);
    g.set(6, 1, "5");
    g.set(7, 1, "0");
    ASSERT_TRUE(ControleCell(g, 7, 1, false).accepted);
    const SectionCheck check = VerifGrille(g);
    EXPECT_TRUE(check.ok) << (check.messages.empty() ? "" : check.messages[0].key);
    DeGrille(g, farm, context());
    CL_EmpLT& loan = *farm.LesEmpruntsLT[0];
    EXPECT_EQ(loan.Taux, 0);
    EXPECT_EQ(loan.Duree2, 5);
    EXPECT_EQ(loan.Taux2, 0);
    FarmGrid again = show(section::LongLoans);
    EXPECT_EQ(again.text(5, 1), "0");
    EXPECT_EQ(again.text(7, 1), "0");
    EXPECT_TRUE(VerifGrille(again).ok);
    // An emptied rate cell is still no rate.
    again.set(5, 1, "");
    const SectionCheck none = VerifGrille(again);
    ASSERT_FALSE(none.ok);
    EXPECT_EQ(none.messages[0].key, "L_ErrPasTaux");
}

// What the checks refuse never reaches a record, even read back without them (the
// schedule of one row, a cell pasted past its check): numbers and dates that cannot
// be read keep the record's value, an emptied date is no date.
TEST_F(FarmFilling, RefusedCellsAreNeverStored) {
    const std::string nines(39, '9');
    FarmGrid loans = show(section::LongLoans);
    loans.set(3, 1, nines);
    loans.set(4, 1, "12.345");
    loans.set(5, 1, "abc");
    loans.set(9, 1, "12.345");
    ASSERT_TRUE(LireLigne(loans, 1));
    const CL_EmpLT& loan = *farm.LesEmpruntsLT[0];
    EXPECT_FLOAT_EQ(loan.Montant, 10000.4f);
    EXPECT_EQ(loan.Duree, 10);
    EXPECT_FLOAT_EQ(loan.Taux, 4.125f);
    EXPECT_EQ(loan.AReal, 2019);
    EXPECT_EQ(loan.MReal, 3);

    FarmGrid assets = show(section::Assets);
    assets.set(4, 1, "12.345");
    assets.set(8, 1, "300");
    assets.set(9, 1, "5 2021");
    ASSERT_TRUE(LireLigne(assets, 1));
    EXPECT_EQ(farm.LesMateriels[0]->AAchat, 2018);
    EXPECT_EQ(farm.LesMateriels[0]->MAchat, 4);
    EXPECT_EQ(farm.LesMateriels[0]->AVente, 2021);
    assets.set(9, 1, "");
    ASSERT_TRUE(LireLigne(assets, 1));
    EXPECT_EQ(farm.LesMateriels[0]->AVente, 0);
    EXPECT_EQ(farm.LesMateriels[0]->MVente, 0);

    FarmGrid plantings = show(section::Perennials);
    plantings.set(4, 1, nines);
    DeGrille(plantings, farm, context());
    EXPECT_FLOAT_EQ(farm.LesPerennes[0]->Surface, 2.5f);
    FarmGrid policies = show(section::StockPolicies);
    policies.set(4, 1, nines);
    DeGrille(policies, farm, context());
    EXPECT_FLOAT_EQ(farm.LesPolitiquesStockage[0]->PcentStock, 50);
}

}  // namespace
}  // namespace tarvel::farm

namespace tarvel::farm {
namespace {

// The farm as the data file writes it: the records of every section, their numbers,
// names and links.
std::string farmBytes(FarmFixture& f) {
    f.data.V_Agriculteur.ins(&f.farm);
    io::BinaryWriter w;
    datafile::writeFarms(w, f.data);
    f.data.V_Agriculteur.vide();
    return std::string(w.bytes());
}

std::vector<model::RecordId> identities(CL_Agriculteur& farm, int s) {
    std::vector<model::RecordId> ids;
    withSectionList(farm, s, [&](auto& list) {
        for (auto* e : list) ids.push_back(e->Id.value());
    });
    return ids;
}

// Every section put back from the copy as it was made leaves the farm as the data file
// writes it, each record with its identity (the lines the first display of a section
// adds stored once before).
TEST(FarmDraftStore, EverySectionPutBackUnchangedLeavesTheFarmAsItWas) {
    FarmFixture f;
    for (int s = 0; s <= section::PastValues; ++s) {
        if (!withSectionList(f.farm, s, [](auto&) {})) continue;
        SCOPED_TRACE(s);
        {
            FarmDraft shown(f.farm, f.data);
            f.show(s, shown.farm());
            ASSERT_TRUE(shown.putSection(f.farm, s));
        }
        const std::string before = farmBytes(f);
        const std::vector<model::RecordId> ids = identities(f.farm, s);
        FarmDraft draft(f.farm, f.data);
        ASSERT_TRUE(draft.putSection(f.farm, s));
        EXPECT_EQ(farmBytes(f), before);
        EXPECT_EQ(identities(f.farm, s), ids);
    }
}

// The same edits (a record's cell typed over, a record deleted, a new one made) stored
// through the form's copy of the farm and straight into the farm write the same farm.
// The farm does not change while its copy is edited; once the copy's section is put
// back, the farm is the same farm and each record the edits kept keeps its identity.
TEST(FarmDraftStore, ASectionStoredThroughTheCopyWritesWhatAStoreInPlaceWrites) {
    for (const SectionCase& c : sectionCases()) {
        SCOPED_TRACE(c.section);
        FarmFixture inPlace, through;  // alike, each over a data set of its own
        // The number of the record deleted (its row is the second: rows need not follow
        // the list's order), or -1.
        auto edit = [&c](FarmFixture& f, FarmGrid& g, int records) {
            rowObjectForEdit(g, c.firstRow);
            g.set(c.editCol, c.firstRow, c.editText);
            c.typeNew(f, g, c.firstRow + c.step * records);
            if (records < 2) return -1;
            const int deleted = g.object(c.firstRow + c.step)->No;
            deleteRow(g, c.firstRow + c.step);
            return deleted;
        };
        FarmGrid direct = inPlace.show(c.section);
        edit(inPlace, direct, static_cast<int>(inPlace.records(c.section).size()));
        DeGrille(direct, inPlace.farm, inPlace.context());

        const std::string before = farmBytes(through);
        const std::vector<model::RecordId> idsBefore = identities(through.farm, c.section);
        const model::RecordId farmId = through.farm.Id;
        const unsigned long storesBefore = through.farm.Stores;
        FarmDraft draft(through.farm, through.data);
        FarmGrid copied = through.show(c.section, draft.farm());
        const int deleted = edit(through, copied, static_cast<int>(idsBefore.size()));
        DeGrille(copied, draft.farm(), through.context());
        EXPECT_EQ(farmBytes(through), before);
        EXPECT_EQ(through.farm.Stores, storesBefore);
        std::vector<model::RecordId> kept;
        withSectionList(through.farm, c.section, [&](auto& list) {
            for (auto* e : list)
                if (e->No != deleted) kept.push_back(e->Id.value());
        });

        ASSERT_TRUE(draft.putSection(through.farm, c.section));
        EXPECT_EQ(farmBytes(through), farmBytes(inPlace));
        EXPECT_EQ(through.farm.Id.value(), farmId);
        const std::vector<model::RecordId> idsAfter = identities(through.farm, c.section);
        ASSERT_EQ(idsAfter.size(), kept.size() + 1);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), idsAfter.begin()));
        EXPECT_EQ(std::count(idsBefore.begin(), idsBefore.end(), idsAfter.back()), 0);
        // What a calculation keeps of the farm's formulas and stocks goes with the store.
        EXPECT_EQ(through.farm.Stores > storesBefore, storeKindOfSection(c.section).has_value());
    }
}

}  // namespace
}  // namespace tarvel::farm
