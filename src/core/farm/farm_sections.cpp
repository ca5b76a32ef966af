#include "farm/farm_sections.h"

#include <array>
#include <numeric>

#include "common/text.h"
#include "forms/cell_texts.h"

namespace tarvel::farm {

namespace {

std::vector<int> yearWidths(std::vector<int> first, int count, int width) {
    first.insert(first.end(), static_cast<std::size_t>(count), width);
    return first;
}

const std::vector<SectionLayout>& layouts() {
    static const std::vector<SectionLayout> all = [] {
        std::vector<SectionLayout> v;
        const auto yearly = yearWidths({20, 10, 128, 128}, 10, 64);
        for (int s : {0, 2, 3})
            v.push_back({s, 14, 2, 0, yearly, "0000NNNNNNNNNNNNNNN", TitleRow::Years, {}});
        for (int s : {4, 5, 6, 7, 8, 9, 10, 25, 26})
            v.push_back({s, 14, 2, 0, yearly, "0000000000000000000", TitleRow::Years, {}});
        v.push_back({1, 7, 2, 0, {20, 10, 128, 128, 64, 64, 64}, "0000NNNNNNNNNNNNNNN", TitleRow::CommaList,
                     "L_TitrePer"});
        v.push_back({27, 7, 2, 0, {20, 10, 128, 128, 64, 64, 64}, "0000NNN", TitleRow::CommaList, "L_TitreViv"});
        v.push_back({11, 12, 2, 0, {20, 10, 128, 108, 48, 48, 48, 48, 48, 72, 72, 24}, "00TNNNNNTNNT",
                     TitleRow::LoanColumns, {}});
        v.push_back({12, 9, 2, 0, {20, 10, 128, 108, 48, 48, 72, 72, 24}, "00TNNTNNT", TitleRow::CommaList,
                     "L_TitreEmp"});
        v.push_back({13, 6, 2, 0, {20, 10, 128, 108, 72, 48}, "00TNNN", TitleRow::CommaList, "L_TitreSub"});
        v.push_back({14, 9, 2, 0, {20, 10, 128, 108, 48, 24, 72, 72, 24}, "00TNNTNNT", TitleRow::CommaList,
                     "L_TitrePlact"});
        v.push_back({15, 5, 1, 11, {36, 128, 128, 72, 72}, "0NNNNN", TitleRow::CommaList, "L_TitreOccc"});
        const auto summary = yearWidths({20, 10, 128}, 11, 72);
        v.push_back({16, 14, 2, 9, summary, "000NNNNNNNNNNNNNNN", TitleRow::NameYears, {}});
        v.push_back({17, 10, 2, 0, {20, 10, 128, 108, 72, 24, 48, 64, 108, 72}, "00TNNTNTNN", TitleRow::CommaList,
                     "L_TitreImmo"});
        v.push_back({18, 5, 2, 11, {20, 10, 48, 128, 72}, "000N0", TitleRow::CommaList, "L_TitrePetit"});
        v.push_back({19, 14, 2, 8, summary, "000NNNNNNNNNNNNNNN", TitleRow::NameYears, {}});
        for (int s : {20, 21})
            v.push_back({s, 5, 2, 0, {20, 10, 128, 64, 64}, "00TTNN", TitleRow::CommaList, "L_TitreCrDette"});
        v.push_back({29, 13, 2, 5, yearWidths({20, 10, 128}, 10, 64), "000NNNNNNNNNNNNN", TitleRow::StockYears, {}});
        v.push_back({30, 8, 1, 0, yearWidths({20}, 7, 64), "0000NNNN", TitleRow::CommaList, "L_TitrePolStock", 31 + 25});
        v.push_back({31, 8, 0, 0, {128, 128, 128, 64, 64, 64, 64, 64}, "000NNNNNNNNNNNNN", TitleRow::CommaList,
                     "L_TitrePasse", 31 + 40});
        return v;
    }();
    return all;
}

// Row titles of the two summary sections, top down.
constexpr std::array<std::string_view, 8> kFinanceRows = {"L_DetteLT", "L_RembCapLT", "L_IntLT",     "L_NouvLT",
                                                          "L_DetteCT", "L_RembCapCT", "L_IntCT",     "L_NouvCT"};
constexpr std::array<std::string_view, 7> kAssetRows = {"L_V_Resid", "L_Amor",     "L_Achat",   "L_Revente",
                                                        "L_PlusVal", "L_MoinsVal", "L_ProdImmo"};
constexpr std::array<std::string_view, 10> kLoanTitles = {"L_EMP",  "L_Montant", "L_Dur1", "L_Taux1", "L_Dur2",
                                                          "L_Taux2", "L_Type",   "L_Real", "L_Remb",  "L_EouP"};

std::string upperText(std::string s) {
    for (char& c : s) c = forms::upperCp1252(c);
    return s;
}

void commaTitles(FarmGrid& grid, const std::string& list) {
    const std::vector<std::string> titles = text::splitList(list, ',');
    for (int c = 0; c < grid.colCount && c < static_cast<int>(titles.size()); ++c) grid.set(c, 0, titles[c]);
}

}  // namespace

int SectionLayout::gridWidth() const { return std::accumulate(widths.begin(), widths.end(), 0) + extraWidth; }

const SectionLayout* sectionLayout(int s) {
    for (const SectionLayout& l : layouts())
        if (l.section == s) return &l;
    return nullptr;
}

std::vector<int> laidOutSections() {
    std::vector<int> out;
    for (int s = 0; s <= 31; ++s)
        if (sectionLayout(s)) out.push_back(s);
    return out;
}

std::string yearTitle(int year) { return "  " + std::to_string(year); }

void TitresAnnees(FarmGrid& grid, int firstCol, int An0, const TextLookup& texts) {
    grid.set(0, 0, "");
    grid.set(1, 0, "");
    grid.set(2, 0, texts(kWindowTexts, "L_Nom"));
    if (firstCol == 4) grid.set(3, 0, texts(kSharedTexts, "L_Cat"));
    for (int i = 0; i < 10; ++i) grid.set(firstCol + i, 0, yearTitle(An0 + i));
}

void TitresNomAnnees(FarmGrid& grid, int An0, const TextLookup& texts) {
    grid.set(0, 0, "");
    grid.set(1, 0, "");
    grid.set(2, 0, upperText(texts(kWindowTexts, "L_Nom")));
    grid.set(3, 0, yearTitle(An0 - 1));
    for (int i = 0; i < 10; ++i) grid.set(4 + i, 0, yearTitle(An0 + i));
}

FarmGrid IniGrille(int s, int An0, const TextLookup& texts, std::string* message) {
    FarmGrid grid;
    grid.section = s;
    const SectionLayout* layout = sectionLayout(s);
    if (!layout) {
        if (message) *message = kNoLayout;
        return grid;
    }
    grid.colCount = layout->colCount;
    grid.setRowCount(layout->rowCount > 0 ? layout->rowCount : 3);
    for (FarmRow& row : grid.rows) row.cells.assign(static_cast<std::size_t>(grid.colCount), std::string());

    switch (layout->titles) {
    case TitleRow::Years: TitresAnnees(grid, 4, An0, texts); break;
    case TitleRow::CommaList: commaTitles(grid, texts(kWindowTexts, layout->titleKey)); break;
    case TitleRow::LoanColumns:
        for (int i = 0; i < static_cast<int>(kLoanTitles.size()); ++i)
            grid.set(2 + i, 0, texts(kWindowTexts, kLoanTitles[i]));
        break;
    case TitleRow::NameYears: TitresNomAnnees(grid, An0, texts); break;
    case TitleRow::StockYears:
        grid.set(2, 0, "PRODUIT");
        grid.set(2, 0, upperText(texts(kSharedTexts, "L_Produit")));
        for (int i = 0; i < 10; ++i) grid.set(3 + i, 0, yearTitle(An0 - 10 + i));
        break;
    }

    // Fixed rows.
    if (s == section::Overdrafts) {
        for (int r = 1; r <= 10; ++r) grid.set(0, r, forms::AffEntier(An0 + r - 1));
    } else if (s == section::FinanceSummary || s == section::AssetSummary) {
        const bool finance = s == section::FinanceSummary;
        const int n = finance ? 8 : 7;
        for (int r = 1; r <= n; ++r) {
            grid.set(2, r, texts(kWindowTexts, finance ? kFinanceRows[r - 1] : kAssetRows[r - 1]));
            const bool opening = r == 1 || (finance && r == 5);
            if (!opening) grid.set(3, r, kSummaryDash);
        }
    } else if (s == section::SmallEquipment) {
        for (int r = 1; r <= 10; ++r) {
            grid.set(0, r, forms::AffEntier(r));
            grid.set(2, r, forms::AffEntier(r));
        }
    }
    return grid;
}

namespace {

ScreenSettings formulaScreen(int s, std::string_view dataKey, bool dataShared, std::string_view title,
                             bool titleShared) {
    ScreenSettings x;
    x.section = s;
    x.memo = true;
    x.dataButtonKey = dataKey;
    x.dataButtonShared = dataShared;
    x.dicoCaption = "Dico";
    x.keywordButton = true;
    x.deleteButton = x.orderButton = x.copyRight = x.rowsAdded = true;
    x.titleKey = title;
    x.titleShared = titleShared;
    return x;
}

// Sections without memo: data button, dico caption, then the switches in the order of the fields.
ScreenSettings plainScreen(int s, std::string_view dataKey, bool dataShared, std::string_view dico, bool del,
                           bool view, bool order, bool right, bool down, bool row, bool added,
                           std::string_view title) {
    ScreenSettings x;
    x.section = s;
    x.dataButtonKey = dataKey;
    x.dataButtonShared = dataShared;
    x.dicoCaption = dico;
    x.deleteButton = del;
    x.viewButton = view;
    x.orderButton = order;
    x.copyRight = right;
    x.copyDown = down;
    x.copyRow = row;
    x.rowsAdded = added;
    x.titleKey = title;
    return x;
}

const std::vector<ScreenSettings>& screens() {
    static const std::vector<ScreenSettings> all = [] {
        std::vector<ScreenSettings> v;
        auto crop = plainScreen(0, "L_Culture", true, "L_Surface", true, false, true, true, true, true, true, "L_Assol");
        v.push_back(crop);
        v.push_back(plainScreen(1, "L_Perenne", false, "L_Surface", true, false, true, false, true, true, true,
                                "L_Perenne"));
        v.push_back(plainScreen(2, "L_Animaux", false, {}, true, false, true, true, true, true, true, "L_Animaux"));
        v.push_back(plainScreen(3, "L_Variable", false, {}, true, false, true, true, false, false, true, "L_Variable"));
        v.push_back(formulaScreen(4, "L_Produit", true, "L_Produit", true));
        v.push_back(formulaScreen(5, "L_Charge", true, "L_ChOpe", false));
        v.push_back(formulaScreen(6, "L_ChStruct", false, "L_ChStruct", false));
        v.push_back(formulaScreen(7, "L_RecPriv", false, "L_RecPriv", false));
        v.push_back(formulaScreen(8, "L_DepPriv", false, "L_DepPriv", false));
        v.push_back(formulaScreen(9, "L_ExtNeg", false, "L_ExtNeg", false));
        v.push_back(formulaScreen(10, "L_ExtPos", false, "L_ExtPos", false));
        v.push_back(plainScreen(11, {}, false, {}, true, true, true, true, true, true, true, "L_EmpLT"));
        v.push_back(plainScreen(12, {}, false, {}, true, true, true, false, true, true, true, "L_EmpCT"));
        v.push_back(plainScreen(13, {}, false, {}, true, true, true, false, true, true, true, "L_Sub"));
        v.push_back(plainScreen(14, {}, false, {}, true, true, true, false, true, true, true, "L_Plact"));
        v.push_back(plainScreen(15, {}, false, {}, false, false, false, false, true, true, false, "L_Occc"));
        v.push_back(plainScreen(16, {}, false, {}, false, true, false, true, false, false, false, "L_EmpSom"));
        v.push_back(plainScreen(17, "L_Tva", false, {}, true, true, true, false, true, true, true, "L_Immo"));
        v.push_back(plainScreen(18, "L_Tva", false, {}, true, false, false, false, true, true, false, "L_Petit"));
        v.push_back(plainScreen(19, {}, false, {}, false, true, false, true, false, false, false, "L_ImmoRap"));
        v.push_back(plainScreen(20, "L_Charge", true, {}, true, false, true, false, true, true, true, "L_Dettes"));
        v.push_back(plainScreen(21, "L_Produit", true, {}, true, false, false, false, true, true, true, "L_Creance"));
        auto results = plainScreen(23, {}, false, {}, true, false, true, false, false, false, true, {});
        results.gridVisible = false;
        v.push_back(results);
        v.push_back(plainScreen(24, {}, false, {}, true, false, true, false, false, false, true, {}));
        v.push_back(formulaScreen(25, "L_RecDiv", false, "L_RecDiv", false));
        v.push_back(formulaScreen(26, "L_DepDiv", false, "L_DepDiv", false));
        v.push_back(plainScreen(27, "L_Pluri", false, "L_Surface", true, false, true, false, true, true, true,
                                "L_Pluri"));
        v.push_back(plainScreen(29, "L_Produit", true, {}, true, true, true, true, true, false, true, "L_Stocks"));
        v.push_back(plainScreen(30, "L_Produit", true, {}, true, false, false, false, true, true, true, "L_PolStock"));
        v.push_back(plainScreen(31, {}, false, {}, true, false, true, true, true, true, false, "L_Passe"));
        return v;
    }();
    return all;
}

}  // namespace

const ScreenSettings* screenSettings(int s) {
    for (const ScreenSettings& x : screens())
        if (x.section == s) return &x;
    return nullptr;
}

}  // namespace tarvel::farm
