/*
 * Drives the distribution-keys window as a user would: cursor moves, radio buttons, button clicks
 * and double clicks, with scripted answers to the message boxes. The fixture builds lines and key
 * records in memory, hands them to the grid model with chooseList, and the next activation of the
 * window turns them into cells. Each test then compares the cell texts with the pointers held in
 * the records, because edits must reach both. Callbacks to the rest of the program are replaced by
 * counters, so a test can tell whether results, a write or another window was asked for.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <deque>
#include <string>
#include <vector>

#include "model/CL_AgriRes.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "support/scripted_dialogs.h"
#include "support/translated_tables.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/treasury_keys_grid.h"
#include "treasury/treasury_keys_window_editor.h"

namespace {

using namespace tarvel::treasury;
using Answer = tarvel::Dialogs::Answer;
using Names = std::vector<std::string>;
using tarvel::ui::KeyCellAction;

// Three products in two categories of a farm starting in 2019, the first with a value key
// in its first year and a quantity key in its last, and the keys window over them.
struct KeysWindow : ::testing::Test {
    // Members are initialised in the order declared and destroyed in reverse: the dialogs must
    // exist before the model that takes them, and the window goes away before the model attached
    // to it.
    ScriptedDialogs dialogs;
    TreasuryKeysGrid model{dialogs};
    TTresoRepartFrm window;
    CL_Categorie cereals{"Cereales", 1}, fodder{"Fourrages", 2};
    // Deques rather than vectors, because line() keeps pointers to elements while more are added:
    // emplace_back on a deque leaves existing elements where they are, and a vector could move
    // them.
    std::deque<CL_Item> items;
    std::deque<CL_QuanVal> lines;
    std::deque<CL_ItemRepart> records;
    CL_Repart monthly, quarterly;
    CL_QuanVal *wheat = nullptr, *barley = nullptr, *hay = nullptr;
    int results = 0, changes = 0, writes = 0, itemKeys = 0, choices = 0, back = 0;

    // Adds an item, its results line and its key record, linked by pointers into the three deques.
    // The record's number is read after the item is added, so it starts at 1: Foin gets 1, Ble 2
    // and Orge 3.
    CL_QuanVal* line(const char* name, CL_Categorie* cat) {
        CL_Item& item = items.emplace_back();
        item.Nom = name;
        item.Categorie = cat;
        CL_QuanVal& l = lines.emplace_back();
        l.Item = &item;
        l.Repart = &records.emplace_back(static_cast<int>(items.size()), 0);
        return &l;
    }

    // The callbacks, the model and the first year are in place before the list is chosen, because
    // show() builds the grid from them. The tests can therefore read cells without activating the
    // window themselves.
    void SetUp() override {
        monthly.Nom = "Mensuel";
        monthly.No = 3;
        quarterly.Nom = "Trimestre";
        quarterly.No = 5;
        hay = line("Foin", &fodder);
        wheat = line("Ble", &cereals);
        barley = line("Orge", &cereals);
        // Index 0 is the first year and index 9 the tenth, so these land in columns 1 (2019) and
        // 10 (2028). The number beside each pointer repeats the key's No, and the two are kept in
        // step.
        wheat->Repart->RepartV[0] = &monthly;
        wheat->Repart->NoRepartV[0] = 3;
        wheat->Repart->RepartQ[9] = &quarterly;
        wheat->Repart->NoRepartQ[9] = 5;
        model.showResults = [this] { ++results; };
        model.treasuryChanged = [this] { ++changes; };
        model.writeDataFile = [this] {
            ++writes;
            return true;
        };
        window.attach(model);
        window.firstYear = [] { return 2019; };
        window.showItemKey = [this] { ++itemKeys; };
        window.chooseKey = [this] { ++choices; };
        window.backToTreasury = [this] { ++back; };
        // The lines are deliberately given out of category order: hay comes first here but its
        // category second, so the grid has to regroup them as Ble, Orge, Foin.
        model.chooseList(list::Produits, {{hay, wheat, barley}, {}, {&cereals, &fodder}});
        window.show();
    }
    // Hidden here because TearDown runs before the fixture's members are destroyed, while the
    // model and the counters used by the callbacks still exist.
    void TearDown() override { window.hide(); }

    std::string shown(int col, int row) const { return window.SG.Cells(col, row); }
    // Starts at row 1 because row 0 holds the years, so element 0 of the result is the first line
    // of the list. The size of the result also checks the number of rows.
    Names column(int col) const {
        Names out;
        for (int r = 1; r < window.SG.RowCount(); ++r) out.push_back(shown(col, r));
        return out;
    }
    void at(int col, int row) { window.SG.setCursor(col, row); }
    // Qt reports a child widget as visible only while its window is shown, so this answers false
    // for a hidden window whatever the label's own state.
    bool markShown() const { return window.LabelModifie->isVisible(); }
};

TEST_F(KeysWindow, ShowsTheListByCategoryAndSwitchesValueAndQuantity) {
    EXPECT_EQ(window.windowTitle(), "Produits");
    EXPECT_EQ(shown(1, 0), "  2019");
    EXPECT_EQ(shown(10, 0), "  2028");
    EXPECT_EQ(column(0), (Names{"Ble", "Orge", "Foin"}));
    EXPECT_EQ(column(1), (Names{"Mensuel", "", ""}));
    // Ble does have a key in 2028, but a quantity one, so the column stays blank until the switch
    // below moves from value to quantity.
    EXPECT_EQ(column(10), (Names{"", "", ""}));
    EXPECT_EQ(window.SG.Col(), 1);
    EXPECT_EQ(window.SG.Row(), 1);
    EXPECT_FALSE(markShown());
    // A click must reach the model's ValQuant and refill the cells at once, since no activation
    // follows it here.
    window.RGRepartQuantite->click();
    EXPECT_EQ(model.ValQuant, kQuantite);
    EXPECT_EQ(column(1), (Names{"", "", ""}));
    EXPECT_EQ(column(10), (Names{"Trimestre", "", ""}));
    window.RGRepartValeur->click();
    EXPECT_EQ(column(1), (Names{"Mensuel", "", ""}));
    // The shared radio group is shown or hidden by the treasury window.
    window.setRepartitionShown(false);
    EXPECT_FALSE(window.RGRepart->isVisible());
    window.setRepartitionShown(true);
    EXPECT_TRUE(window.RGRepart->isVisible());
}

// Coming back from the key windows keeps the grid and the cell, and shows the keys given there.
TEST_F(KeysWindow, ActivationAfterTheKeyWindowsShowsTheirKeysWithoutRebuilding) {
    // Column 4 is 2022, index 3 in the record, and row 2 is Orge. The key is given through the
    // model, as another window would do, and the activation that follows must bring it into the
    // cell.
    at(4, 2);
    ASSERT_TRUE(model.setKey(4, 2, &quarterly));
    window.FormActivate();
    EXPECT_EQ(shown(4, 2), "Trimestre");
    EXPECT_EQ(barley->Repart->RepartV[3], &quarterly);
    EXPECT_TRUE(markShown());
    // A list chosen again is built at the next activation, the mark hidden.
    model.chooseList(list::Produits, {{hay, wheat, barley}, {}, {&cereals, &fodder}});
    window.FormActivate();
    EXPECT_FALSE(markShown());
    // The key outlives the rebuild because it is kept in the record of the line and not in the
    // grid. Only the mark is reset.
    EXPECT_EQ(shown(4, 2), "Trimestre");
}

TEST_F(KeysWindow, CopiesDownAndRightFollowReportTout) {
    // Written straight into the record, behind the grid's back, which is why the list is chosen
    // again and activated before anything is copied.
    barley->Repart->RepartV[0] = &quarterly;
    barley->Repart->NoRepartV[0] = 5;
    model.chooseList(list::Produits, {{hay, wheat, barley}, {}, {&cereals, &fodder}});
    window.FormActivate();
    // Down without "Report Tout": only the cells without a key.
    window.ChBRepTout->setChecked(false);
    at(1, 1);
    window.BtRepBas->click();
    // Ble's Mensuel goes down column 1: Orge already has Trimestre and keeps it, Foin had nothing
    // and takes the copy. The next check makes sure that the key's number 3 travelled with the
    // pointer.
    EXPECT_EQ(column(1), (Names{"Mensuel", "Trimestre", "Mensuel"}));
    EXPECT_EQ(hay->Repart->NoRepartV[0], 3);
    EXPECT_TRUE(markShown());
    // Right with it: every year of the row.
    window.ChBRepTout->setChecked(true);
    at(1, 2);
    window.BtReportDroit->click();
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(barley->Repart->RepartV[c - 1], &quarterly) << c;
    // Right on every row from the current one down, from the current year on.
    at(8, 2);
    window.BtRepToutDroit->click();
    // Foin had no key in 2026, so Trimestre can only come from the current cell on Orge's row. The
    // next two checks fix the limits of the copy: the year before (column 7) and the row above
    // (Ble) stay blank.
    EXPECT_EQ(shown(8, 3), "Trimestre");
    EXPECT_EQ(shown(7, 3), "");
    EXPECT_EQ(shown(8, 1), "");
    EXPECT_GT(changes, 0);
    // Nothing to copy from an empty cell: said, nothing changes.
    dialogs.then(Answer::Ok);
    at(5, 1);
    window.BtRepBas->click();
    // The count covers the whole test, so it also proves that the earlier copies raised no
    // message.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, " Pas de R\xe9partition");
    // Orge's Trimestre comes from the copy to the right made above. Ble and Foin stay blank, so
    // the refused copy neither wrote nor erased a key.
    EXPECT_EQ(column(5), (Names{"", "Trimestre", ""}));
}

TEST_F(KeysWindow, RemovalsAskAndTakeBothKeysOfTheYear) {
    // Gives 2019 a quantity key as well as its value key, so that one removal can be seen to take
    // both although the grid shows only the values.
    wheat->Repart->RepartQ[0] = &quarterly;
    wheat->Repart->NoRepartQ[0] = 5;
    at(1, 1);
    dialogs.then(Answer::No);
    window.BtBnSup->click();
    EXPECT_EQ(shown(1, 1), "Mensuel");
    EXPECT_FALSE(markShown());
    dialogs.then(Answer::Yes);
    window.BtBnSup->click();
    EXPECT_EQ(shown(1, 1), "");
    EXPECT_EQ(wheat->Repart->RepartV[0], nullptr);
    EXPECT_EQ(wheat->Repart->RepartQ[0], nullptr);
    // An absent key is a null pointer together with the number -1. Leaving the old number 5 beside
    // a null pointer would break the pair.
    EXPECT_EQ(wheat->Repart->NoRepartQ[0], -1);
    EXPECT_EQ(wheat->Repart->RepartQ[9], &quarterly);  // another year keeps its key
    EXPECT_TRUE(markShown());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Supprimer Produits ?");
    dialogs.then(Answer::Yes);
    window.BtBnVideTout->click();
    // Clearing everything also takes the 2028 quantity key, although the window still shows value
    // keys.
    EXPECT_EQ(wheat->Repart->RepartQ[9], nullptr);
}

TEST_F(KeysWindow, DoubleClickOpensTheKeyWindowOrTheTree) {
    struct Case {
        int col, row;
        KeyCellAction action;
    } cases[] = {
        {1, 1, KeyCellAction::ShowItemKey},  // Ble, 2019: Mensuel
        {2, 1, KeyCellAction::ChooseKey},
        {10, 3, KeyCellAction::ChooseKey},
        {0, 1, KeyCellAction::None},  // the items' column
        {1, 0, KeyCellAction::None},  // the years
    };
    for (const Case& c : cases) {
        // Both counters restart for each case, so a callback left over from the previous cell
        // cannot satisfy the checks.
        itemKeys = choices = 0;
        at(c.col, c.row);
        window.SG.userDoubleClick();
        // The decision is checked twice, once through the free function and once through the
        // callback that the double click really reached. For the headings both counters have to
        // stay at 0.
        EXPECT_EQ(tarvel::ui::keyCellAction(model, c.col, c.row), c.action) << c.col << "," << c.row;
        EXPECT_EQ(itemKeys, c.action == KeyCellAction::ShowItemKey ? 1 : 0) << c.col << "," << c.row;
        EXPECT_EQ(choices, c.action == KeyCellAction::ChooseKey ? 1 : 0) << c.col << "," << c.row;
    }
    at(1, 1);
    EXPECT_EQ(window.keyOfCurrentCell(), &monthly);
    EXPECT_EQ(window.currentYearHeading(), "  2019");
    // The quantity keys decide under "Quantité".
    window.RGRepartQuantite->click();
    // Same two cells, opposite answers: Ble has only a value key in 2019 and only a quantity key
    // in 2028.
    EXPECT_EQ(tarvel::ui::keyCellAction(model, 1, 1), KeyCellAction::ChooseKey);
    EXPECT_EQ(tarvel::ui::keyCellAction(model, 10, 1), KeyCellAction::ShowItemKey);
    // A row the list left empty opens nothing.
    TreasuryKeysGrid other{dialogs};
    // Only the cereals category is passed, so Foin has no group to appear in and Ble is the single
    // line; row 2 is then a row without a line. The model is activated directly with the year,
    // without a window.
    other.chooseList(list::Produits, {{hay, wheat}, {}, {&cereals}});
    other.FormActivate(2019);
    EXPECT_EQ(tarvel::ui::keyCellAction(other, 1, 2), KeyCellAction::None);
}

TEST_F(KeysWindow, ResultsClosingAndTheCloseButton) {
    window.RGRepartQuantite->click();
    window.BtBnCalculVal->click();
    EXPECT_EQ(results, 1);
    EXPECT_EQ(model.ValQuant, kQuantite);
    // Nothing changed: no write.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(writes, 0);
    window.show();
    at(3, 2);
    ASSERT_TRUE(model.setKey(3, 2, &monthly));
    window.BoutFermer->click();
    EXPECT_EQ(writes, 1);
    // The count runs over both closings, the plain close() and the button, so returning to the
    // treasury was asked for just once.
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(window.isVisible());
}

// The externalities are quantity keys and the small equipment value keys, whatever the
// switch showed: the radio group follows, so that "Résultats" asks the table the list needs.
TEST_F(KeysWindow, ListsThatSetTheSwitchThemselves) {
    CL_Categorie negative{"Negatives", 1}, positive{"Positives", 2};
    CL_QuanVal* nitrogen = line("Azote", &negative);
    CL_QuanVal* carbon = line("Carbone", &positive);
    carbon->Repart->RepartQ[2] = &monthly;
    // The second list in the braces holds the positive externalities, which the product lists
    // leave empty. Its line follows the one from the first list in the grid.
    model.chooseList(list::Externalites, {{nitrogen}, {carbon}, {&negative, &positive}});
    window.FormActivate();
    EXPECT_TRUE(window.RGRepartQuantite->isChecked());
    EXPECT_EQ(column(0), (Names{"Azote", "Carbone"}));
    // Only the pointer was set for Carbone, not its number, so the name in the cell comes from the
    // key itself. Index 2 in the record is column 3.
    EXPECT_EQ(column(3), (Names{"", "Mensuel"}));
    window.BtBnCalculVal->click();
    EXPECT_EQ(model.ValQuant, kQuantite);
    CL_QuanVal* small = line("Petit", &cereals);
    small->Repart->RepartV[0] = &quarterly;
    KeysGridLines smallLines;
    // Small equipment is one line passed in a field of its own with a flag, not in the lists of
    // lines. Its row shows a fixed caption, not the item's name, which is "Petit" here.
    smallLines.smallEquipment = small;
    smallLines.hasSmallEquipment = true;
    model.chooseList(list::PetitMateriel, smallLines);
    window.FormActivate();
    EXPECT_TRUE(window.RGRepartValeur->isChecked());
    // Window titles are Qt strings compared from UTF-8, whereas the cells hold single-byte text,
    // hence the \xe9 in the next check for the same letter.
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Petit Matériel"));
    EXPECT_EQ(column(0), (Names{"Petit mat\xe9riel"}));
    EXPECT_EQ(column(1), (Names{"Trimestre"}));
    window.BtBnCalculVal->click();
    EXPECT_EQ(model.ValQuant, kValeur);
    EXPECT_EQ(results, 2);
}

TEST_F(KeysWindow, EachBuildStandsBelowTheTreasuryWindowWithTheTreeToChoose) {
    int treeModes = 0;
    // Set after the fixture's own build, so treeModes counts only the builds made from here on. A
    // build places the window 50 pixels under the given corner: 30 + 50 = 80.
    window.treasuryTopLeft = [] { return QPoint(40, 30); };
    window.keyTreeToChoose = [&treeModes] { ++treeModes; };
    model.chooseList(list::Produits, {{hay, wheat, barley}, {}, {&cereals, &fodder}});
    window.FormActivate();
    EXPECT_EQ(window.pos(), QPoint(40, 80));
    EXPECT_EQ(treeModes, 1);
    // Coming back without a new list leaves it where the user put it.
    window.move(200, 200);
    window.FormActivate();
    EXPECT_EQ(window.pos(), QPoint(200, 200));
    EXPECT_EQ(treeModes, 1);
}

// An empty list says so and leaves an empty grid.
TEST_F(KeysWindow, EmptyListSaysSo) {
    model.chooseList(list::Charges, {{}, {}, {&cereals}});
    // The answer has to be queued before the activation, because the message appears while the
    // grid is being built.
    dialogs.then(Answer::Ok);
    window.FormActivate();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Aucun \xe9l\xe9ment");
    EXPECT_EQ(window.windowTitle(), "Charges");
    // The heading row plus one blank row: the grid keeps a row under the years even when there is
    // nothing to list.
    EXPECT_EQ(window.SG.RowCount(), 2);
    EXPECT_EQ(shown(0, 1), "");
}

TEST_F(KeysWindow, CaptionsInTheFiveLanguages) {
    struct Case {
        char letter;
        const char *group, *value, *quantity, *results, *title;
    } cases[] = {
        {'F', "Repartition", "Valeur", "Quantité", "Résultat", "Produits"},
        {'E', "Distribution", "Value", "Quantity", "Result", "Products"},
        {'S', "Reparto", "Valor", "Cantidad", "Resultado", "Productos"},
        {'N', "Verdeling", "Waarde", "Hoeveelheid", "Resultaat", "Producten"},
        {'P', "Repartição", "Valor", "Quantidade", "Resultado", "Produtos"},
    };
    for (const Case& c : cases) {
        // A new model and window for each language, so that no caption of the previous one can
        // make a check pass.
        TreasuryKeysGrid freshModel{dialogs};
        TTresoRepartFrm fresh;
        fresh.attach(freshModel);
        fresh.firstYear = [] { return 2019; };
        // Lives until the end of the loop body, so the tables are still in place when the list's
        // title is taken at the activation below.
        TranslatedTables tables(c.letter, {{"TresoRepartFrm", &fresh}});
        EXPECT_EQ(fresh.RGRepart->title(), QString::fromUtf8(c.group)) << c.letter;
        EXPECT_EQ(fresh.RGRepartValeur->text(), QString::fromUtf8(c.value)) << c.letter;
        EXPECT_EQ(fresh.RGRepartQuantite->text(), QString::fromUtf8(c.quantity)) << c.letter;
        EXPECT_EQ(fresh.BtBnCalculVal->text(), QString::fromUtf8(c.results)) << c.letter;
        EXPECT_FALSE(fresh.BtRepBas->toolTip().isEmpty()) << c.letter;
        // The list's title in the language of the tables.
        freshModel.chooseList(list::Produits, {{hay, wheat, barley}, {}, {&cereals, &fodder}});
        fresh.FormActivate();
        EXPECT_EQ(fresh.windowTitle(), QString::fromUtf8(c.title)) << c.letter;
    }
}

}  // namespace
