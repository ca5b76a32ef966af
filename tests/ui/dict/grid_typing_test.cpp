#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <functional>
#include <memory>
#include <ostream>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/error_log.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TSysUniteFrm.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "support/grid_input.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::platform::GridModel;

namespace {

// The dictionary grids on a new data file, typed into with real keys and clicks.
using GridTyping = NewDataFile;

// A window open on its grid, and the first row nothing has been typed in yet.
struct OpenGrid {
    std::unique_ptr<TForme00Frm> window;
    std::unique_ptr<QWidget> manager;
    int firstEmptyRow = 0;
};

struct TypingCase {
    const char* name;
    std::function<OpenGrid()> open;
    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

OpenGrid unitSystems() {
    auto w = std::make_unique<TSysUniteFrm>();
    w->show();
    w->FormActivate();
    OpenGrid o;
    o.firstEmptyRow = V_SystemeUnite.Nbelt + 1;
    o.window = std::move(w);
    return o;
}

OpenGrid animalKinds() {
    OpenGrid o;
    auto kinds = std::make_unique<TDefBestiauxFrm>();
    auto m = std::make_unique<TGereCatBestiauxFrm>();
    m->itemGrid = kinds.get();
    tarvel::ui::ManagerRequest r;
    r.nature = 45;
    r.clearInitialised = true;
    m->openFrom(r);
    ScriptedDialogs d;
    d.type("Bovins");
    m->click(V_CatBestiaux.Nbelt);
    o.firstEmptyRow = 1;
    o.window = std::move(kinds);
    o.manager = std::move(m);
    return o;
}

// The items of a product category, "Céréales", made through its manager.
OpenGrid productItems() {
    OpenGrid o;
    auto items = std::make_unique<TDefProduitFrm>();
    auto m = std::make_unique<TGereCatProduitFrm>();
    m->itemGrid = items.get();
    tarvel::ui::ManagerRequest r;
    r.nature = 0;
    r.clearInitialised = true;
    m->openFrom(r);
    ScriptedDialogs d;
    d.type("C\xE9r\xE9" "ales");
    m->click(V_CatProduit.Nbelt);
    o.firstEmptyRow = 1;
    o.window = std::move(items);
    o.manager = std::move(m);
    return o;
}

const TypingCase kWindows[] = {{"UnitSystems", unitSystems}, {"AnimalKinds", animalKinds}};

class GridTypingInWindows : public GridTyping, public ::testing::WithParamInterface<TypingCase> {};

}  // namespace

// The cell that makes a new row is left by Tab or by a click, and the keys
// typed next land in the cell reached, whatever the rows made meanwhile.
TEST_P(GridTypingInWindows, KeysAfterANewRowReachTheirCell) {
    OpenGrid o = GetParam().open();
    ASSERT_TRUE(o.window->isVisible());
    GridModel& g = o.window->Grille0;
    tarvel::qt::GridView& view = *o.window->Grille0View;
    const int r = o.firstEmptyRow;
    const int rows = g.RowCount();
    grid_input::focus(view);
    grid_input::click(view, 2, r);
    grid_input::keys(view, "zz");
    grid_input::key(view, Qt::Key_Tab);
    EXPECT_GT(g.RowCount(), rows);
    ASSERT_EQ(g.Col(), 3);
    ASSERT_EQ(g.Row(), r);
    grid_input::keys(view, "77");
    EXPECT_EQ(g.Cells(2, r), "zz");
    EXPECT_EQ(g.Cells(3, r), "77");

    // The next row, left by a click on a cell of its own.
    const int rows2 = g.RowCount();
    grid_input::click(view, 2, r + 1);
    grid_input::keys(view, "yy");
    grid_input::click(view, 3, r + 1);
    EXPECT_GT(g.RowCount(), rows2);
    ASSERT_EQ(g.Col(), 3);
    ASSERT_EQ(g.Row(), r + 1);
    grid_input::keys(view, "700");
    EXPECT_EQ(g.Cells(2, r + 1), "yy");
    EXPECT_EQ(g.Cells(3, r + 1), "700");
}

INSTANTIATE_TEST_SUITE_P(Windows, GridTypingInWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Text typed into a cell of a grid nothing changed in, and taken back by Escape,
// leaves no "Modifié !" and no question at the closing: the items of a category among
// others.
TEST_F(GridTyping, EscapeLeavesNoModifiedMarkAndNoQuestion) {
    for (const TypingCase& c : {TypingCase{"UnitSystems", unitSystems}, TypingCase{"AnimalKinds", animalKinds},
                                TypingCase{"ProductItems", productItems}}) {
        SCOPED_TRACE(c.name);
        OpenGrid o = c.open();
        ASSERT_TRUE(o.window->isVisible());
        ASSERT_FALSE(o.window->LabelModifieVisible());
        GridModel& g = o.window->Grille0;
        tarvel::qt::GridView& view = *o.window->Grille0View;
        grid_input::focus(view);
        grid_input::click(view, 2, o.firstEmptyRow);
        grid_input::keys(view, "Limon");
        EXPECT_TRUE(o.window->LabelModifieVisible());
        grid_input::key(view, Qt::Key_Escape);
        EXPECT_EQ(g.Cells(2, o.firstEmptyRow), "");
        EXPECT_FALSE(o.window->LabelModifieVisible());
        ScriptedDialogs none;  // no question: nothing changed
        EXPECT_TRUE(o.window->close());
    }
}


namespace {

// The classification category "Sols" in its manager, open, over the grid of its values.
struct SoilValues {
    TDefZoneFrm values;
    TGereCatZoneFrm manager;
    CL_Categorie* soils = new CL_Categorie;
    SoilValues() {
        soils->Nom = "Sols";
        V_CatTypeZone.insNouveau(soils);
        manager.itemGrid = &values;
        tarvel::ui::ManagerRequest request;
        request.nature = 8;
        request.clearInitialised = true;
        manager.openFrom(request);
    }
    // A value of the category, "Argile", then its grid opened from the manager.
    void openWithClay() {
        auto* clay = new CL_Item;
        clay->Nom = "Argile";
        clay->Categorie = soils;
        clay->NoCategorie = soils->No;
        V_TypeZone.insNouveau(clay);
        manager.click(0);
    }
};

}  // namespace

// A name another row has, typed and left with Tab: refused, and the store
// button leaves the dictionary as it was.
TEST_F(GridTyping, ARefusedNameIsNotStored) {
    SoilValues soil;
    soil.openWithClay();
    TDefZoneFrm& values = soil.values;
    ASSERT_TRUE(values.isVisible());
    GridModel& g = values.Grille0;
    tarvel::qt::GridView& view = *values.Grille0View;

    ScriptedDialogs d;
    d.okToEveryMessage();
    grid_input::focus(view);
    grid_input::click(view, 2, 2);
    grid_input::keys(view, "Argile");
    grid_input::key(view, Qt::Key_Tab);
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(2, 2));
    ASSERT_EQ(d.shown.size(), 1u);
    QTest::mouseClick(values.BtBnStocker, Qt::LeftButton);
    EXPECT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(V_TypeZone.Nbelt, 1);
    EXPECT_TRUE(values.LabelModifieVisible());
    values.hide();
}

// Opened by a double click on its category, the item grid takes the keys at once:
// typing writes into the selected name cell, and a blank typed there closes nothing.
TEST_F(GridTyping, TheItemGridOfACategoryTakesTheKeysAtOnce) {
    SoilValues soil;
    TDefZoneFrm& values = soil.values;
    TGereCatZoneFrm& m = soil.manager;
    m.show();
    QApplication::setActiveWindow(&m);
    m.LB->setFocus();
    QApplication::processEvents();
    const QRect entry = m.LB->visualItemRect(m.LB->item(0));
    QTest::mouseClick(m.LB->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(m.LB->viewport(), Qt::LeftButton, {}, entry.center());
    QApplication::processEvents();
    ASSERT_TRUE(values.isVisible());
    GridModel& g = values.Grille0;
    ASSERT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(2, 1));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == values.Grille0View || values.Grille0View->isAncestorOf(focus)) << focus->objectName().toStdString();

    QTest::keyClicks(focus, "Limon");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClicks(QApplication::focusWidget(), "fin");
    EXPECT_TRUE(values.isVisible());
    EXPECT_EQ(g.Cells(2, 1), "Limon fin");
    ScriptedDialogs d;
    d.okToEveryMessage();
    values.hide();
}

// Escape gives a cell its text back, and with it the window's state: what was typed
// into an unchanged grid and taken back leaves no "Modifié !" and no question at the
// closing; a change made before stays marked.
TEST_F(GridTyping, EscapeTakesBackTheEntryAndItsModifiedMark) {
    SoilValues soil;
    soil.openWithClay();
    TDefZoneFrm& values = soil.values;
    ASSERT_TRUE(values.isVisible());
    GridModel& g = values.Grille0;
    tarvel::qt::GridView& view = *values.Grille0View;
    grid_input::focus(view);
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);  // a row that holds an item, and the empty one after it
        grid_input::click(view, 2, row);
        const std::string before = g.Cells(2, row);
        grid_input::keys(view, "Limon");
        EXPECT_TRUE(values.LabelModifieVisible());
        grid_input::key(view, Qt::Key_Escape);
        EXPECT_EQ(g.Cells(2, row), before);
        EXPECT_FALSE(values.LabelModifieVisible());
        EXPECT_FALSE(values.LabelModifie->isVisible());
    }
    {
        ScriptedDialogs none;  // no question: nothing changed
        EXPECT_TRUE(values.close());
    }
    EXPECT_EQ(V_TypeZone.Nbelt, 1);
    EXPECT_EQ(V_TypeZone[0]->Nom, "Argile");

    // A change left in one cell stays marked when another's entry is taken back.
    soil.manager.click(0);
    grid_input::focus(view);
    grid_input::click(view, 2, 1);
    grid_input::keys(view, "Craie");
    grid_input::click(view, 2, 2);
    grid_input::keys(view, "Limon");
    grid_input::key(view, Qt::Key_Escape);
    EXPECT_EQ(g.Cells(2, 1), "Craie");
    EXPECT_TRUE(values.LabelModifieVisible());
    ScriptedDialogs d;
    d.then(tarvel::Dialogs::Answer::No);
    EXPECT_TRUE(values.close());
    EXPECT_EQ(d.shown.size(), 1u);  // the question of a window closed with changes
}

// A 300-character name keeps its column within the window.
TEST_F(GridTyping, AVeryLongNameKeepsItsColumnInsideTheWindow) {
    OpenGrid o = unitSystems();
    tarvel::qt::GridView& view = *o.window->Grille0View;
    grid_input::focus(view);
    grid_input::click(view, 2, o.firstEmptyRow);
    grid_input::keys(view, std::string(300, 'x').c_str());
    QApplication::processEvents();
    EXPECT_EQ(o.window->Grille0.Cells(2, o.firstEmptyRow).size(), 300u);
    EXPECT_LE(view.columnWidth(2), view.viewport()->width() / 2);
    o.window->hide();
}

namespace {

// A number typed into a column of numbers, and how the column shows it.
struct NumberCase {
    const char* name;
    std::function<OpenGrid()> open;
    int col;
    const char* typed;
    const char* shown;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

const NumberCase kNumbers[] = {
    {"UnitRatio", unitSystems, 5, "1000", "1 000.000"},
    {"AnimalInventoryValue", animalKinds, 3, "700", "700.00"},
    {"AnimalPrice", animalKinds, 4, "12.5", "12.50"},
};

class NumbersInWindows : public GridTyping, public ::testing::WithParamInterface<NumberCase> {};

}  // namespace

// Left with Tab, the number takes its column's decimals, as the stored ones show.
TEST_P(NumbersInWindows, ATypedNumberIsShownLikeTheStoredOnes) {
    const NumberCase& n = GetParam();
    OpenGrid o = n.open();
    GridModel& g = o.window->Grille0;
    tarvel::qt::GridView& view = *o.window->Grille0View;
    ScriptedDialogs d;
    d.okToEveryMessage();
    grid_input::focus(view);
    grid_input::click(view, n.col, o.firstEmptyRow);
    grid_input::keys(view, n.typed);
    grid_input::key(view, Qt::Key_Tab);
    EXPECT_EQ(g.Cells(n.col, o.firstEmptyRow), n.shown);
    o.window->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, NumbersInWindows, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// Each heading of the unit-system picker starts where its column of unit names
// does, in the same fixed-pitch font.
TEST_F(GridTyping, UnitPickerHeadingsStandOverTheirColumns) {
    V_SystemeUnite.insNouveau(new CL_SystemeUnite("hectolitre", "L", "kL", 1, 1));
    TLBSysUnitFrm picker;
    picker.openFor("DefProduitFrm");
    ASSERT_TRUE(picker.isVisible());
    auto* label = picker.findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font(), picker.LB->font());
    const QString heading = label->text();
    const QString line = picker.LB->item(V_SystemeUnite.Nbelt - 1)->text();
    ASSERT_TRUE(line.startsWith("hectol"));
    const QStringList words = heading.split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(words.size(), 3);
    // Where each column of names begins, its heading begins.
    int at = 0;
    for (const QString& w : words) {
        at = heading.indexOf(w, at);
        EXPECT_TRUE(at == 0 || (line[at - 1] == ' ' && line[at] != ' ')) << w.toStdString() << " at " << at;
        at += static_cast<int>(w.size());
    }
    picker.hide();
}
