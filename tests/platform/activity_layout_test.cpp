#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity_layout.h"

using namespace tarvel::platform;
using tarvel::output::ActivityPrintout;
using tarvel::output::ActivityPrintoutRow;
using tarvel::output::ActivityPrintoutTexts;

namespace activity_layout_tests {

std::vector<TextCommand> textsOf(const Drawing& page) {
    std::vector<TextCommand> out;
    for (const DrawCommand& c : page.commands())
        if (auto t = std::get_if<TextCommand>(&c)) out.push_back(*t);
    return out;
}

const TextCommand* find(const std::vector<TextCommand>& texts, const std::string& s) {
    for (const TextCommand& t : texts)
        if (t.text == s) return &t;
    return nullptr;
}

// A long activity runs over pages: the header and its phase headings come back on
// each, a value stands right-aligned under its phase heading, pages are numbered.
TEST(ActivityLayout, RowsRunOverPagesUnderTheirHeadings) {
    ActivityPrintout p;
    p.NomAgri = "Ferme du Bois";
    p.TitreEtat = "Ble tendre";
    p.C = {"Avant 1", "1", "2"};
    ActivityPrintoutRow title;
    title.Genre = ActivityPrintoutRow::Title;
    title.NomPro = "Produits";
    p.rows.push_back(title);
    for (int i = 0; i < 60; ++i) {
        ActivityPrintoutRow r;
        r.Genre = ActivityPrintoutRow::Item;
        r.Retrait = 10;
        r.NomPro = "Item " + std::to_string(i);
        r.NomCat = "Cereales";
        r.V[2] = "1 235";
        p.rows.push_back(r);
    }
    const PrintDocument doc = activityDocument(p, ActivityPrintoutTexts{});
    EXPECT_EQ(doc.orientation, Orientation::Landscape);
    ASSERT_EQ(doc.pages.size(), 2u);

    const auto first = textsOf(doc.pages[0]);
    ASSERT_TRUE(find(first, "Ferme du Bois"));
    ASSERT_TRUE(find(first, "Ble tendre"));
    const TextCommand* heading = find(first, "2");
    const TextCommand* value = find(first, "1 235");
    ASSERT_TRUE(heading && value);
    EXPECT_EQ(value->align, TextAlign::TopRight);
    EXPECT_DOUBLE_EQ(value->x, heading->x);
    EXPECT_LT(find(first, "Produits")->x, find(first, "Item 0")->x);  // items are indented

    const auto second = textsOf(doc.pages[1]);
    EXPECT_FALSE(find(second, "Ferme du Bois"));
    EXPECT_TRUE(find(second, "Avant 1") && find(second, "Nom") && find(second, "Item 59"));
    EXPECT_TRUE(find(second, "2"));
    int items = 0;
    for (const auto* page : {&first, &second})
        for (const TextCommand& t : *page) items += t.text.rfind("Item ", 0) == 0;
    EXPECT_EQ(items, 60);
}

}  // namespace activity_layout_tests
