/*
 * Lays out printouts of item lists and memos and checks the drawing commands that come back,
 * without a real printer. A fixture fills one list with a category and sixty items; a test picks
 * the form, asks itemListDocument for the pages, then looks texts up by exact content or counts
 * them by prefix to judge presence, position and font. Warnings go to scripted dialogs and
 * previews to a recording print service. The form has to be set on the list before the document is
 * made, since it decides the columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banded_page.h"
#include "item_list_layout.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "print_service.h"
#include "support/scripted_dialogs.h"

using namespace tarvel::platform;
using tarvel::output::ItemListForm;
using tarvel::output::ItemListPrintout;
using tarvel::output::ItemListTexts;
using tarvel::output::MemoPrintout;

namespace item_list_layout_tests {

// The pointer leads into the page's own commands, so the page must outlive it. The whole text has
// to match: "1" finds a page number but neither "Item 1" nor "1 234.50".
const TextCommand* find(const Drawing& page, const std::string& text) {
    for (const DrawCommand& c : page.commands())
        if (auto t = std::get_if<TextCommand>(&c); t && t->text == text) return t;
    return nullptr;
}

// Searching backwards from position 0 can only match at the start, so each text adds 1 if it
// begins with the prefix and 0 if not.
int count(const Drawing& page, const std::string& prefix) {
    int n = 0;
    for (const DrawCommand& c : page.commands())
        if (auto t = std::get_if<TextCommand>(&c)) n += t->text.rfind(prefix, 0) == 0;
    return n;
}

class ItemListLayout : public ::testing::Test {
protected:
    void SetUp() override {
        vat.Nom = "19.6";
        // Room for all sixty up front keeps the vector from growing, which would copy the items
        // and lose the 0 that the loop gives the first one.
        items.reserve(60);  // an item copied is a new one, deletable
        for (int i = 0; i < 60; ++i) {
            items.emplace_back();
            items.back().Nom = "Item " + std::to_string(i);
            items.back().Systeme = &kilos;
            items.back().Tva = &vat;
            items.back().Prix = 1234.5f;
            // Item 0 alone gets 0, so it alone is expected to carry the "*" mark.
            items.back().Supprimable = i == 0 ? 0 : 1;
        }
        list.NomAgri = "Ferme du Bois";
        list.TitreEtat = "Produits";
        list.AjoutCategorie("Cereales");
        for (const CL_Item& item : items) list.AjoutItem(item);
    }

    // The units and the rate stand before the items because members are destroyed in reverse
    // order: the items hold pointers to kilos and vat.
    CL_SystemeUnite kilos{"kg/ha", "kg", "t", 1, 1000};
    CL_SystemeUnite euros{"EUR", "EUR", "kEUR", 1, 1000};
    CL_Tva vat;
    std::vector<CL_Item> items;
    ItemListPrintout list;
};

TEST_F(ItemListLayout, TitleOnFirstPageHeaderAndNumberAtTheRightOnEvery) {
    list.form = ItemListForm::All;
    const PrintDocument doc = itemListDocument(list, ItemListTexts{}, &euros, "15/12/2026 10:00");
    EXPECT_EQ(doc.orientation, Orientation::Landscape);
    EXPECT_EQ(doc.title, ItemListTexts{}.allCaption);
    // With a single page the checks on later pages would prove nothing.
    ASSERT_GE(doc.pages.size(), 2u);
    int printed = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const Drawing& page = doc.pages[p];
        EXPECT_EQ(find(page, "Ferme du Bois") != nullptr, p == 0);
        EXPECT_EQ(find(page, "Produits") != nullptr, p == 0);
        EXPECT_EQ(find(page, "15/12/2026 10:00") != nullptr, p == 0);
        for (const char* heading : {"Nom", "Unit\xE9s", "Expl.", "Atelier", "R\xE9gion", "Prix", "Tva"})
            EXPECT_NE(find(page, heading), nullptr) << heading;
        const TextCommand* number = find(page, std::to_string(p + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->align, TextAlign::TopRight);
        // 842 is the width of the landscape page, so the number is anchored at the right margin
        // however many digits it has.
        EXPECT_DOUBLE_EQ(number->x, 842 - BandedPage::kMargin);
        printed += count(page, "Item ");
    }
    EXPECT_EQ(printed, 60);
    const Drawing& first = doc.pages[0];
    // The category in bold at the margin, its items indented with their mark in front.
    const TextCommand* category = find(first, "Cereales");
    const TextCommand* item = find(first, "Item 0");
    ASSERT_TRUE(category && item);
    EXPECT_TRUE(category->font.bold);
    EXPECT_FALSE(item->font.bold);
    EXPECT_LT(category->x, item->x);
    const TextCommand* mark = find(first, "*");
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(mark->x, item->x);
    EXPECT_DOUBLE_EQ(mark->y, item->y);
    EXPECT_EQ(count(first, "*"), 1);  // only the item in use
    // 1234.5 comes out with a blank between the thousands and two decimals.
    const TextCommand* price = find(first, "1 234.50");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->align, TextAlign::TopRight);
    // The price unit joins the currency's name, EUR, to the second name of the item's unit, kg;
    // its first name, kg/ha, is printed on its own.
    EXPECT_NE(find(first, "EUR / kg"), nullptr);
    EXPECT_NE(find(first, "kg/ha"), nullptr);
    EXPECT_NE(find(first, "19.6"), nullptr);
}

// Each form prints its own columns and no other.
TEST_F(ItemListLayout, ColumnsOfEachForm) {
    // What each form should show. A column is judged by its heading and by a value under it, so a
    // heading without its values fails too.
    struct Case {
        ItemListForm form;
        bool vat, units, price;
    } cases[] = {{ItemListForm::Names, false, false, false},
                 {ItemListForm::NamesVat, true, false, false},
                 {ItemListForm::NamesUnits, false, true, false},
                 {ItemListForm::All, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        list.form = c.form;
        // Copied, not referenced: the document is a temporary that ends with this statement, and
        // find returns pointers into the page.
        const Drawing page = itemListDocument(list, ItemListTexts{}, &euros, "").pages[0];
        EXPECT_NE(find(page, "Nom"), nullptr);
        EXPECT_EQ(find(page, "Tva") != nullptr, c.vat);
        EXPECT_EQ(find(page, "19.6") != nullptr, c.vat);
        EXPECT_EQ(find(page, "Expl.") != nullptr, c.units);
        EXPECT_EQ(find(page, "kg/ha") != nullptr, c.units);
        EXPECT_EQ(find(page, "Prix") != nullptr, c.price);
        EXPECT_EQ(find(page, "1 234.50") != nullptr, c.price);
    }
}

TEST_F(ItemListLayout, AnActivityOnAFormThatDoesNotPrintItIsSaidAndLeftOut) {
    CL_Atelier crop;
    crop.Nom = "Mais";
    // A separate list, with an activity between the category and the item. The order of these
    // calls is the order of the bands.
    ItemListPrintout p;
    p.form = ItemListForm::NamesVat;
    p.AjoutCategorie("Cereales");
    p.AjoutAtelier(crop);
    p.AjoutItem(items[1]);
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    const PrintDocument doc = itemListDocument(p, ItemListTexts{}, &euros, "", &dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Oubli QRProCharge Complete Donnees");
    EXPECT_EQ(find(doc.pages[0], "Mais"), nullptr);
    // The printout goes on, the band left blank: the item comes one band lower.
    const TextCommand* title = find(doc.pages[0], "Cereales");
    const TextCommand* item = find(doc.pages[0], "Item 1");
    ASSERT_TRUE(title && item);
    // The category's band and the blank one make two; had the item closed up, the distance would
    // be one.
    EXPECT_DOUBLE_EQ(item->y - title->y, 2 * BandedPage::points(ItemListGeometry::kDetailBand));
}

TEST_F(ItemListLayout, PrintShowsThePreview) {
    ScriptedDialogs dialogs;
    RecordingPrintService printer;
    list.form = ItemListForm::Names;
    EXPECT_TRUE(printItemList(list, &euros, dialogs, printer));
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_NE(find(printer.previewed[0].pages[0], "Item 0"), nullptr);
}

TEST(MemoLayout, TitleOnceAndTheLinesOverAsManyPagesAsTheyTake) {
    MemoPrintout memo{"Ferme", "Indicateur: Marge", {}};
    for (int i = 0; i < 50; ++i) memo.lines.push_back("ligne " + std::to_string(i));
    // A blank line inside the memo must not end it: "fin" comes after and is looked for on the
    // last page.
    memo.lines.push_back("");
    memo.lines.push_back("fin");
    RecordingPrintService printer;
    ASSERT_TRUE(printMemo(memo, printer));
    const PrintDocument& doc = printer.previewed.at(0);
    EXPECT_EQ(doc.title, ItemListTexts{}.memoCaption);
    ASSERT_GE(doc.pages.size(), 2u);
    int lines = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        EXPECT_EQ(find(doc.pages[p], "Indicateur: Marge") != nullptr, p == 0);
        EXPECT_EQ(find(doc.pages[p], "Ferme") != nullptr, p == 0);
        EXPECT_NE(find(doc.pages[p], std::to_string(p + 1)), nullptr);
        lines += count(doc.pages[p], "ligne ");
    }
    EXPECT_EQ(lines, 50);
    EXPECT_NE(find(doc.pages.back(), "fin"), nullptr);
}

}  // namespace item_list_layout_tests
