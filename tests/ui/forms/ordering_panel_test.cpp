#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "forms/ordering_panel.h"
#include "support/qt_test_app.h"

namespace {

using tarvel::ui::OrderingPanel;

// The panel makes the buttons a window names, hands them back, and runs the
// window's commands; a button the window does not name is not there.
TEST(OrderingPanel, MakesTheNamedButtonsOnlyAndRunsTheirCommands) {
    QWidget window;
    std::string ran;
    QPushButton *up = nullptr, *down = nullptr, *end = nullptr;
    auto* panel = new OrderingPanel(&window, {.up = {"BtClHaut", "▲", [&] { ran += "up "; }, &up},
                                              .down = {"BtClBas", "▼", [&] { ran += "down "; }, &down},
                                              .end = {"BtBnFermClasst", "OK", [&] { ran += "end "; }, &end}});
    EXPECT_EQ(panel->objectName(), "PClasst");
    EXPECT_TRUE(panel->isHidden());
    ASSERT_TRUE(up && down && end);
    EXPECT_EQ(window.findChild<QPushButton*>("BtClHaut"), up);
    EXPECT_EQ(up->text(), QString::fromUtf8("▲"));
    EXPECT_EQ(up->toolTip(), "Report vers le haut");
    EXPECT_EQ(down->toolTip(), "Report vers le Bas");
    EXPECT_EQ(end->toolTip(), "Arreter les Reports");
    EXPECT_EQ(panel->findChildren<QPushButton*>().size(), 3);
    for (QPushButton* b : {down, up, end}) b->click();
    EXPECT_EQ(ran, "down up end ");
}

}  // namespace
