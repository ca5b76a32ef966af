#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_entry_form.h"
#include "grid_model.h"

using tarvel::platform::GridEntryForm;
using tarvel::platform::GridModel;

namespace {

struct Element {
    std::string name;
};

// "Classer", then the arrows: the cursor row changes place with its neighbour,
// texts and element together, and the rows keep their numbers; the title row
// and the last row are ends the arrows do not pass.
TEST(GridEntryFormOrdering, TheCursorRowMovesWithItsElementBetweenTheEnds) {
    Element a{"a"}, b{"b"}, c{"c"};
    GridModel g(3, 4, 1, 1);
    g.setCell(1, 0, "Nom");
    int row = 1;
    for (Element* e : {&a, &b, &c}) {
        g.setCell(0, row, std::to_string(row));
        g.setCell(1, row, e->name);
        g.setObject(0, row, e);
        ++row;
    }
    GridEntryForm form;
    form.GrilleCourante = &g;
    g.setCursor(1, 1);
    form.Classer();
    ASSERT_TRUE(form.orderingVisible());
    EXPECT_TRUE(g.Options().rowSelect);
    EXPECT_FALSE(g.Options().editing);
    auto names = [&g] { return std::vector<std::string>{g.Cells(1, 1), g.Cells(1, 2), g.Cells(1, 3)}; };

    form.BtClHautClick();  // the first row stays under the titles
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(g.Cells(1, 0), "Nom");
    form.BtClBasClick();
    form.BtClBasClick();
    form.BtClBasClick();  // the last row stays last
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Objects<Element>(0, 3), &a);
    EXPECT_EQ(g.Objects<Element>(0, 1), &b);
    form.BtClHautClick();
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(g.Objects<Element>(0, 2), &a);
    EXPECT_EQ((std::vector<std::string>{g.Cells(0, 1), g.Cells(0, 2), g.Cells(0, 3)}),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(form.OrdreModifie);
    EXPECT_TRUE(form.LabelModifieVisible());

    // The end of the ordering gives the cells back to editing.
    form.BtBnFermClasstClick();
    EXPECT_FALSE(form.orderingVisible());
    EXPECT_TRUE(g.Options().editing);
    EXPECT_FALSE(g.Options().rowSelect);
    EXPECT_EQ(g.Col(), 2);
}

}  // namespace
