#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/CL_AgriRes.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Vecteur.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "common/CL_Trad.h"
#include "support/address_reuse.h"
#include "support/scripted_dialogs.h"
#include "support/translated_tables.h"
#include "treasury/key_definition.h"
#include "treasury/treasury_keys_grid.h"

using namespace tarvel::treasury;
using Answer = tarvel::Dialogs::Answer;

namespace {

// Two key categories, keys in both, the keys grid of one product line, and the three
// key windows over them.
struct KeyWindowsTest : ::testing::Test {
    ScriptedDialogs dialogs;
    DataSet data;
    CL_Vecteur<CL_Categorie>& categories = data.V_CatRepart;
    CL_Vecteur<CL_Repart>& keys = data.V_Repart;
    CL_Categorie *standard = nullptr, *cereales = nullptr;
    CL_Repart *mensuel = nullptr, *moisson = nullptr, *autre = nullptr;
    CL_Item ble;
    CL_QuanVal line;
    CL_ItemRepart record{1, 0};
    TreasuryKeysGrid keysGrid{dialogs};
    KeyDefinition definition{dialogs, data};
    ItemKeyWindow itemKey{keysGrid, data};
    int treeRefills = 0, treasuryChanges = 0, keysModified = 0;

    KeyWindowsTest() {
        standard = add(categories, "Standard");
        cereales = add(categories, "Cereales");
        mensuel = key("Mensuel", standard, {{13, 50.0f}, {14, 50.0f}});
        moisson = key("Moisson", cereales, {{19, 100.0f}});
        autre = key("Autre", cereales, {{13, 100.0f}});
        ble.Nom = "Ble";
        ble.Categorie = standard;
        line.Item = &ble;
        line.Repart = &record;
        keysGrid.chooseList(list::Produits, {{&line}, {}, {standard}});
        keysGrid.FormActivate(2019);
        keysGrid.treasuryChanged = [this] { ++treasuryChanges; };
    }
    ~KeyWindowsTest() override {
        keys.purge();
        categories.purge();
    }
    static CL_Categorie* add(CL_Vecteur<CL_Categorie>& v, const char* name) {
        auto* c = new CL_Categorie();
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    CL_Repart* key(const char* name, CL_Categorie* cat, std::vector<CL_IntFloat> pairs) {
        auto* k = new CL_Repart();
        k->Nom = name;
        k->Categorie = cat;
        k->NoCategorie = cat->No;
        k->Detail = std::move(pairs);
        keys.insNouveau(k);
        return k;
    }
    void select(int col, int row) { definition.LaGrilleSelectCell(col, row); }
    std::vector<std::string> column(const CellTable& g, int col) const {
        std::vector<std::string> out;
        for (int r = 1; r <= 12; ++r) out.push_back(g.cell(col, r));
        return out;
    }
    using Cells = std::vector<std::string>;
};

// ---- fills

TEST_F(KeyWindowsTest, HundredOverTwelveRunsDownAndOnIntoTheNextColumn) {
    const std::string a = "8.34", b = "8.33", _;
    struct Case {
        int col, row;
        Cells c1, c2, c3;
        std::string total;
    } cases[] = {
        {2, 1, Cells(12, _), {a, a, a, a, b, b, b, b, b, b, b, b}, Cells(12, _), "100"},
        {1, 7, {_, _, _, _, _, _, a, a, a, a, b, b}, {b, b, b, b, b, b, _, _, _, _, _, _}, Cells(12, _), "100"},
        // The last column ends the fill after six cells.
        {3, 7, Cells(12, _), Cells(12, _), {_, _, _, _, _, _, a, a, a, a, b, b}, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from column " << c.col << " row " << c.row);
        ASSERT_TRUE(definition.AffRepart(standard, nullptr));
        select(c.col, c.row);
        EXPECT_TRUE(definition.BtBnEgalClick());
        EXPECT_EQ(column(definition.Grid, 1), c.c1);
        EXPECT_EQ(column(definition.Grid, 2), c.c2);
        EXPECT_EQ(column(definition.Grid, 3), c.c3);
        EXPECT_EQ(definition.totalText(), c.total);
        EXPECT_TRUE(definition.modifiedShown());
    }
}

TEST_F(KeyWindowsTest, TheRestBringsTheTotalToAHundred) {
    struct Case {
        std::vector<std::pair<int, const char*>> rows;  // column 2
        int current;
        std::string written, total;
    } cases[] = {
        {{{1, "50"}, {2, "40"}}, 3, "10", "100"},               // 90 and an empty current cell
        {{{1, "50"}, {2, "40"}, {3, "10"}}, 3, "10", "100"},    // the current 10 within 100
        {{{1, "60"}, {2, "60"}}, 3, "-20", "100"},
        {{{1, "33.33"}}, 2, "66.67", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        definition.AffRepart(standard, nullptr);
        for (auto [row, text] : c.rows) definition.LaGrilleSetEditText(2, row, text);
        select(2, c.current);
        EXPECT_TRUE(definition.BtBnResteClick());
        EXPECT_EQ(definition.Grid.cell(2, c.current), c.written);
        EXPECT_EQ(definition.totalText(), c.total);
    }
}

// A month's share is a number within a tenfold of the key either way: anything else
// is refused with its message and the cell keeps what it held.
TEST_F(KeyWindowsTest, HostileSharesAreRefusedWithTheirMessage) {
    definition.AffRepart(standard, mensuel);
    const std::string before = definition.Grid.cell(2, 1);
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"nan", "Ce n'est pas un nombre"},
        {"1e300", "Ce n'est pas un nombre"},
        {"12abc", "Ce n'est pas un nombre"},
        {std::string(39, '9'), "Nombre hors limites : de -1 000 \xe0 1 000"},
        {"-1000.5", "Nombre hors limites : de -1 000 \xe0 1 000"},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        dialogs.then(Answer::Ok);
        EXPECT_FALSE(definition.LaGrilleSetEditText(2, 1, c.text)) << c.text;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.text;
        EXPECT_EQ(dialogs.shown[0].text, c.message) << c.text;
        EXPECT_EQ(definition.Grid.cell(2, 1), before) << c.text;
    }
    EXPECT_FALSE(definition.modifiedShown());
    EXPECT_TRUE(definition.LaGrilleSetEditText(2, 1, "-20"));
}

TEST_F(KeyWindowsTest, ButtonsActOnlyInTheYearColumns) {
    definition.AffRepart(nullptr, mensuel);
    select(0, 3);
    EXPECT_FALSE(definition.BtBn100Click());
    EXPECT_FALSE(definition.BtBnEgalClick());
    EXPECT_FALSE(definition.BtBnMazClick());
    EXPECT_FALSE(definition.BtBnResteClick());
    EXPECT_FALSE(definition.modifiedShown());
    EXPECT_EQ(definition.Grid.cell(2, 1), "50");

    select(1, 3);
    EXPECT_TRUE(definition.BtBn100Click());
    EXPECT_EQ(definition.Grid.cell(1, 3), "100");
    EXPECT_EQ(definition.totalText(), "200");
    EXPECT_TRUE(definition.BtBn0Click());
    EXPECT_EQ(definition.Grid.cell(1, 3), "");
    EXPECT_EQ(definition.totalText(), "100");
}

TEST_F(KeyWindowsTest, ClearingEverythingShowsTheMarkAndIsStored) {
    definition.AffRepart(nullptr, mensuel);
    select(2, 5);
    EXPECT_TRUE(definition.BtBnMazClick());
    EXPECT_TRUE(definition.modifiedShown());
    EXPECT_EQ(definition.totalText(), "0");
    EXPECT_EQ(column(definition.Grid, 2), Cells(12, ""));
    // Store, then go on past the total question: a key without pairs.
    dialogs.then(Answer::Yes).then(Answer::No);
    EXPECT_TRUE(definition.FormCloseQuery());
    EXPECT_TRUE(mensuel->Detail.empty());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption, "Total  =0");
}

TEST_F(KeyWindowsTest, CopyBufferPastesAndMarks) {
    definition.AffRepart(nullptr, mensuel);
    select(2, 1);
    EXPECT_TRUE(definition.BtBnACopierClick());
    EXPECT_EQ(definition.copyBuffer(), "50");
    EXPECT_FALSE(definition.modifiedShown());
    select(3, 4);
    EXPECT_TRUE(definition.BtBnCopierClick());
    EXPECT_EQ(definition.Grid.cell(3, 4), "50");
    EXPECT_TRUE(definition.modifiedShown());
    EXPECT_EQ(definition.totalText(), "150");
}

TEST_F(KeyWindowsTest, KeysTypedInTheGrid) {
    struct Case {
        char key;
        bool accepted;
    } cases[] = {{'0', true}, {'9', true}, {'-', true}, {'.', true}, {'\b', true},
                 {',', false}, {'a', false}, {' ', false}, {'+', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        definition.AffRepart(nullptr, mensuel);
        EXPECT_EQ(definition.LaGrilleKeyPress(c.key), c.accepted);
        EXPECT_EQ(definition.modifiedShown(), c.accepted);
    }
    definition.AffRepart(nullptr, mensuel);
    definition.EdCodeChanged("Mensuel2");
    EXPECT_TRUE(definition.modifiedShown());
}

// ---- opening and closing

TEST_F(KeyWindowsTest, OpeningShowsAWorkingCopy) {
    ASSERT_TRUE(definition.AffRepart(standard, mensuel));
    EXPECT_EQ(definition.mode(), KeyDefinition::kModification);
    EXPECT_EQ(definition.code, "Mensuel");
    EXPECT_EQ(definition.Grid.cell(2, 1), "50");
    EXPECT_EQ(definition.Grid.cell(2, 2), "50");
    EXPECT_EQ(definition.Grid.cell(1, 0), "Avant");
    EXPECT_EQ(definition.Grid.cell(0, 1), "Janv");
    EXPECT_EQ(definition.totalText(), "100");
    EXPECT_NE(definition.workingCopy(), mensuel);
    // Edits reach the key only when stored.
    definition.LaGrilleSetEditText(2, 1, "70");
    EXPECT_EQ(mensuel->Detail[0].Valeur, 50.0f);

    ASSERT_TRUE(definition.AffRepart(cereales, nullptr));
    EXPECT_EQ(definition.mode(), KeyDefinition::kNew);
    EXPECT_EQ(definition.code, "");
    EXPECT_EQ(column(definition.Grid, 2), Cells(12, ""));
    EXPECT_FALSE(definition.AffRepart(nullptr, nullptr));  // a new key needs a category
}

TEST_F(KeyWindowsTest, UnchangedKeyClosesWithoutAQuestion) {
    definition.AffRepart(standard, mensuel);
    EXPECT_TRUE(definition.FormCloseQuery());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(KeyWindowsTest, StoreQuestionAnswers) {
    struct Case {
        Answer answer;
        bool closes;
        float stored;  // the first share of the key afterwards
    } cases[] = {
        {Answer::Yes, true, 60.0f},
        {Answer::No, true, 50.0f},
        {Answer::Cancel, false, 50.0f},  // back to the grid, nothing stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        mensuel->Detail = {{13, 50.0f}, {14, 50.0f}};
        definition.AffRepart(standard, mensuel);
        definition.LaGrilleSetEditText(2, 1, "60");
        definition.LaGrilleSetEditText(2, 2, "40");
        dialogs.shown.clear();
        dialogs.then(c.answer);
        EXPECT_EQ(definition.FormCloseQuery(), c.closes);
        EXPECT_EQ(mensuel->Detail[0].Valeur, c.stored);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].caption, "MODIFICATION");
        EXPECT_EQ(dialogs.shown[0].buttons, tarvel::Dialogs::Buttons::YesNoCancel);
        if (!c.closes) {
            EXPECT_TRUE(definition.modifiedShown());
        }
    }
}

// The key edited, or the category of a new one, goes while the store question stands
// open (another window removed it, maybe a key made at its address since): the store
// writes nothing, says so, and the window closes.
TEST_F(KeyWindowsTest, AKeyOrCategoryGoneDuringTheQuestionTakesNoStore) {
    CL_Categorie* vide = add(categories, "Vide");
    struct Case {
        const char* what;
        bool newKey;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"the key removed", false, [&] { tarvel::model::removeDictionaryRecord(data, keys, mensuel); }},
        {"the key removed, another made at its address", false,
         [&] {
             CL_Repart* made = remadeInPlace(data, keys, mensuel, tarvel::model::RecordKind::DistributionKey);
             made->Nom = "Refaite";
             made->Categorie = standard;
             made->NoCategorie = standard->No;
             keys.insNouveau(made);
         }},
        {"the category of a new key removed", true,
         [&] { tarvel::model::removeDictionaryRecord(data, categories, vide); }},
    };
    dialogs.okToEveryMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mensuel = keys.trouveNom("Mensuel");
        if (!mensuel) mensuel = key("Mensuel", standard, {{13, 50.0f}, {14, 50.0f}});
        if (c.newKey) {
            ASSERT_TRUE(definition.AffRepart(vide, nullptr));
            definition.code = "Neuve";
        } else {
            ASSERT_TRUE(definition.AffRepart(standard, mensuel));
        }
        definition.LaGrilleSetEditText(2, 1, "60");
        definition.LaGrilleSetEditText(2, 2, "40");
        const int before = keys.Nbelt;
        dialogs.shown.clear();
        dialogs.then(Answer::Yes, c.meanwhile);
        EXPECT_TRUE(definition.FormCloseQuery());
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].text, definition.texts.partiEntreTemps);
        EXPECT_EQ(keys.Nbelt, before - (c.newKey ? 0 : 1) + (std::string(c.what).find("another") != std::string::npos));
        for (const CL_Repart* k : keys) EXPECT_NE(k->Nom, "Neuve");
        if (const CL_Repart* made = keys.trouveNom("Refaite")) {
            EXPECT_TRUE(made->Detail.empty());
        }
    }
}

TEST_F(KeyWindowsTest, TotalCheckBounds) {
    struct Case {
        const char* share;
        bool asked;
        Answer answer;  // when asked
        bool closes;
    } cases[] = {
        {"95", false, Answer::Yes, true},
        {"105", false, Answer::Yes, true},
        {"94.99", true, Answer::No, true},
        {"105.01", true, Answer::No, true},
        {"94.99", true, Answer::Yes, false},     // correct it
        {"94.99", true, Answer::Cancel, false},  // Cancel keeps it open too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " " << static_cast<int>(c.answer));
        definition.AffRepart(standard, mensuel);
        definition.LaGrilleSetEditText(2, 1, c.share);
        definition.LaGrilleSetEditText(2, 2, "");
        dialogs.shown.clear();
        dialogs.then(Answer::Yes);
        if (c.asked) dialogs.then(c.answer);
        EXPECT_EQ(definition.FormCloseQuery(), c.closes);
        ASSERT_EQ(dialogs.shown.size(), c.asked ? 2u : 1u);
        if (c.asked) {
            EXPECT_EQ(dialogs.shown[1].text, "Vous corrigez ?");
            EXPECT_EQ(dialogs.shown[1].caption, std::string("Total  =") + c.share);
        }
        ASSERT_EQ(mensuel->Detail.size(), c.closes ? 1u : 2u);
        EXPECT_EQ(mensuel->Detail[0].Valeur, c.closes ? CL_Repart::LireCellule(c.share) : 50.0f);
        mensuel->Detail = {{13, 50.0f}, {14, 50.0f}};
    }
}

TEST_F(KeyWindowsTest, NameChecks) {
    struct Case {
        const char* what;
        CL_Categorie** category;
        CL_Repart** edited;
        const char* name;
        const char* message;  // null: stored
    } cases[] = {
        {"new, no name", &cereales, nullptr, "", "Pas de Code"},
        {"new, name of the category", &cereales, nullptr, "Moisson", "Code d\xe9j\xe0 donn\xe9"},
        {"new, name of another category", &cereales, nullptr, "Mensuel", nullptr},
        {"modified, same name", &cereales, &moisson, "Moisson", nullptr},
        {"modified, free name", &cereales, &moisson, "Recolte", nullptr},
        {"modified, name of another key", &cereales, &moisson, "Autre", "Code d\xe9j\xe0 donn\xe9"},
        {"modified, emptied name", &cereales, &moisson, "", "Pas de Code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = keys.Nbelt;
        moisson->Nom = "Moisson";
        definition.AffRepart(*c.category, c.edited ? *c.edited : nullptr);
        definition.LaGrilleSetEditText(3, 1, "100");
        definition.LaGrilleSetEditText(2, 7, "");
        definition.EdCodeChanged(c.name);
        dialogs.shown.clear();
        dialogs.then(Answer::Yes);
        if (c.message) dialogs.then(Answer::Ok);
        EXPECT_EQ(definition.FormCloseQuery(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(dialogs.shown.size(), 2u);
            EXPECT_EQ(dialogs.shown[1].text, c.message);
            EXPECT_EQ(keys.Nbelt, before);
            EXPECT_EQ(moisson->Nom, "Moisson");
            continue;
        }
        CL_Repart* stored = c.edited ? *c.edited : keys[keys.Nbelt - 1];
        EXPECT_EQ(keys.Nbelt, before + (c.edited ? 0 : 1));
        EXPECT_EQ(stored->Nom, c.name);
        EXPECT_EQ(stored->NoCategorie, (*c.category)->No);
        ASSERT_EQ(stored->Detail.size(), 1u);
        EXPECT_EQ(stored->Detail[0].Mois, 25);
        EXPECT_EQ(stored->Detail[0].Valeur, 100.0f);
    }
}

TEST_F(KeyWindowsTest, NewKeyStoredWithNextNumberAndTreeRefilled) {
    KeyTree tree(dialogs, data, definition, itemKey);
    const size_t nodesBefore = tree.nodes.size();
    const int next = keys.NoX;
    definition.AffRepart(cereales, nullptr);
    select(2, 1);
    definition.BtBnEgalClick();
    definition.EdCodeChanged("Egal");
    dialogs.then(Answer::Yes);
    ASSERT_TRUE(definition.FormCloseQuery());
    CL_Repart* k = keys[keys.Nbelt - 1];
    EXPECT_EQ(k->No, next);
    EXPECT_EQ(k->Categorie, cereales);
    EXPECT_EQ(k->Detail.size(), 12u);
    EXPECT_EQ(tree.nodes.size(), nodesBefore + 1);
    // A new key counts as changed even untouched: the question comes.
    definition.AffRepart(cereales, nullptr);
    dialogs.then(Answer::No);
    EXPECT_TRUE(definition.FormCloseQuery());
    EXPECT_EQ(keys[keys.Nbelt - 1], k);
}

// ---- the key of one item and year

TEST_F(KeyWindowsTest, ItemKeyShowsPercentsAndValues) {
    line.Val[3] = 1200.0f;
    line.Qte[3] = 30.0f;
    keysGrid.Col = 4;
    keysGrid.Row = 1;
    itemKey.An0 = 2019;
    EXPECT_FALSE(itemKey.Affiche());  // no key yet
    itemKey.setKey(mensuel);
    ASSERT_TRUE(itemKey.Affiche());
    EXPECT_EQ(itemKey.EdCode, "Mensuel");
    EXPECT_EQ(itemKey.EdProduit, "Ble");
    EXPECT_EQ(itemKey.EdAn, "2022");
    EXPECT_EQ(itemKey.EdValeur, "1 200");
    EXPECT_EQ(itemKey.EdTotPcent, "100");
    EXPECT_EQ(itemKey.EdTotValeur, "1 200");
    EXPECT_EQ(itemKey.Grid.cell(2, 1), "50");
    EXPECT_EQ(itemKey.Grid.cell(5, 1), "600");
    EXPECT_EQ(itemKey.Grid.cell(5, 0), "   1");
    line.Val[3] = 1000.5f;
    itemKey.RGPrecisionClick(1);
    EXPECT_EQ(itemKey.Grid.cell(5, 2), "500.25");
    keysGrid.RGRepartClick(1);  // quantities
    keysGrid.Col = 4;
    itemKey.RGPrecisionClick(0);
    EXPECT_EQ(itemKey.EdValeur, "30");
    EXPECT_EQ(itemKey.Grid.cell(5, 1), "15");
}

TEST_F(KeyWindowsTest, AssignmentToTheYearOrEveryFollowingYear) {
    struct Case {
        bool reportTout;
        std::vector<bool> given;  // years 1 to 10
    } cases[] = {
        {true, {false, false, false, true, true, true, true, true, true, true}},
        {false, {false, false, false, true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 10; ++y) record.RepartV[y] = nullptr, record.NoRepartV[y] = -1;
        keysGrid.chooseList(list::Produits, {{&line}, {}, {standard}});
        keysGrid.FormActivate(2019);
        keysGrid.ReportTout = c.reportTout;
        keysGrid.Col = 4;
        keysGrid.Row = 1;
        itemKey.setKey(moisson);
        EXPECT_TRUE(itemKey.Affecter());
        for (int y = 0; y < 10; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(record.RepartV[y] == moisson, c.given[static_cast<size_t>(y)]);
            EXPECT_EQ(record.NoRepartV[y], c.given[static_cast<size_t>(y)] ? moisson->No : -1);
            EXPECT_EQ(keysGrid.SG.cell(y + 1, 1), c.given[static_cast<size_t>(y)] ? "Moisson" : "");
        }
        EXPECT_TRUE(keysGrid.modifiedShown());
    }
}

// ---- the tree

struct KeyTreeTest : KeyWindowsTest {
    KeyTree tree{dialogs, data, definition, itemKey};
    int shownDefinition = 0, shownItem = 0, hiddenItem = 0;
    KeyTreeTest() {
        tree.keysModified = [this] { ++keysModified; };
        tree.treasuryChanged = [this] { ++treasuryChanges; };
        tree.showDefinition = [this] { ++shownDefinition; };
        tree.showItemKey = [this] { ++shownItem; };
        tree.hideItemKey = [this] { ++hiddenItem; };
    }
    int find(const std::string& text, int parent = -2) const {
        for (size_t i = 0; i < tree.nodes.size(); ++i)
            if (tree.nodes[i].text == text && (parent == -2 || tree.nodes[i].parent == parent)) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(KeyTreeTest, CategoriesWithTheirKeysThenNewEntries) {
    std::vector<std::pair<std::string, int>> got;
    for (const auto& n : tree.nodes) got.emplace_back(n.text, n.parent);
    const std::vector<std::pair<std::string, int>> want = {
        {"Standard", -1}, {"Mensuel", 0}, {"[...]", 0}, {"Cereales", -1}, {"Moisson", 3}, {"Autre", 3},
        {"[...]", 3},     {"[...]", -1}};
    EXPECT_EQ(got, want);
}

TEST_F(KeyTreeTest, DefineModeOpensKeysAndMakesCategories) {
    tree.TVDblClick(find("Cereales"));  // a category: nothing
    tree.TVDblClick(-1);
    EXPECT_EQ(shownDefinition, 0);
    tree.TVDblClick(find("Moisson"));
    EXPECT_EQ(shownDefinition, 1);
    EXPECT_EQ(definition.edited(), moisson);
    EXPECT_EQ(definition.category(), cereales);
    EXPECT_EQ(tree.currentCategory(), cereales);
    tree.TVDblClick(find("[...]", 0));
    EXPECT_EQ(definition.mode(), KeyDefinition::kNew);
    EXPECT_EQ(definition.category(), standard);

    dialogs.type("  Fourrages ").type("   ").cancel();
    for (int i = 0; i < 3; ++i) tree.TVDblClick(static_cast<int>(tree.nodes.size()) - 1);
    ASSERT_EQ(categories.Nbelt, 3);
    EXPECT_EQ(categories[2]->Nom, "Fourrages");
    EXPECT_EQ(dialogs.asked[0].caption, "Nouvelle Cat\xe9gorie");
    EXPECT_EQ(find("Fourrages"), static_cast<int>(tree.nodes.size()) - 3);
    EXPECT_EQ(keysModified, 7);
}

// A key gone since the tree was filled (another key made at its address since): its
// node opens nothing and the tree is filled again; the definition open on it, and the
// item key showing it, let it go and store nothing.
TEST_F(KeyTreeTest, AKeyThatWentIsNeitherOpenedNorStoredInto) {
    const int node = find("Mensuel");
    tree.TVDblClick(node);
    ASSERT_EQ(definition.edited(), mensuel);
    itemKey.setKey(mensuel);
    definition.BtBn100Click();
    CL_Repart* other = remadeInPlace(data, keys, mensuel, tarvel::model::RecordKind::DistributionKey);
    other->Nom = "Autre mois";
    other->NoCategorie = standard->No;
    keys.insNouveau(other);
    mensuel = nullptr;
    EXPECT_EQ(definition.edited(), nullptr);
    EXPECT_EQ(itemKey.key(), nullptr);
    EXPECT_FALSE(itemKey.Affiche());
    EXPECT_TRUE(definition.FormCloseQuery());
    EXPECT_EQ(other->Nom, "Autre mois");
    EXPECT_EQ(other->TotalValeurs(), 0.0f);
    tree.TVDblClick(node);
    EXPECT_EQ(shownDefinition, 1);
    EXPECT_EQ(find("Mensuel"), -1);
    EXPECT_EQ(find("Autre mois"), 1);
}

TEST_F(KeyTreeTest, CopyModeCopiesAKeyIntoTheDefinitionUntilItCloses) {
    tree.TVDblClick(find("Mensuel"));
    definition.BtBnCopieRepartClick();
    EXPECT_EQ(tree.Mode, "Copier");
    tree.TVDblClick(find("Cereales"));  // not a key: nothing
    EXPECT_FALSE(definition.modifiedShown());
    tree.TVDblClick(find("Moisson"));
    EXPECT_EQ(definition.Grid.cell(2, 7), "100");
    EXPECT_EQ(definition.Grid.cell(2, 1), "");
    EXPECT_EQ(definition.totalText(), "100");
    EXPECT_TRUE(definition.modifiedShown());
    EXPECT_EQ(definition.edited(), mensuel);  // still the key being defined
    dialogs.then(Answer::Cancel);
    EXPECT_FALSE(definition.FormCloseQuery());
    EXPECT_EQ(tree.Mode, "Definir");
}

TEST_F(KeyTreeTest, ChooseMode) {
    tree.Mode = "Choisir";
    keysGrid.Col = 2;
    keysGrid.Row = 1;
    line.Val[1] = 500.0f;
    tree.TVDblClick(find("Cereales"));  // a category leaves everything as it was
    EXPECT_EQ(itemKey.key(), nullptr);
    EXPECT_EQ(shownDefinition + shownItem + treasuryChanges, 0);

    // "[...]" before any category was opened: the first one.
    tree.TVDblClick(find("[...]", find("Cereales")));
    EXPECT_EQ(hiddenItem, 1);
    EXPECT_EQ(definition.mode(), KeyDefinition::kNew);
    EXPECT_EQ(definition.category(), standard);
    // Then the current category, whichever "[...]".
    tree.TVExpanded(find("Cereales"));
    tree.TVDblClick(find("[...]", 0));
    EXPECT_EQ(definition.category(), cereales);
    EXPECT_EQ(shownDefinition, 2);

    tree.TVDblClick(find("Mensuel"));
    EXPECT_EQ(itemKey.key(), mensuel);
    EXPECT_EQ(shownItem, 1);
    EXPECT_EQ(treasuryChanges, 1);
    EXPECT_EQ(itemKey.EdValeur, "500");
    EXPECT_EQ(record.RepartV[1], nullptr);  // given only by OK
}

TEST_F(KeyTreeTest, UnknownModeIsReported) {
    tree.Mode = "Autre";
    dialogs.then(Answer::Ok);
    tree.TVDblClick(0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "oubli dans TTVChoixRepartFrm::TVDblClick");
}

// The messages of the tables in use; a key the tables lack keeps its French.
TEST(KeyWindowTextsTest, MessagesFromTheTables) {
    struct Case {
        char letter;
        const char* codeDonne;
        const char* corriger;
        const char* modifQ;
        const char* avant;
        const char *january, *august;
    } cases[] = {
        {'F', "Code déjà donné", "Vous corrigez ?", "Les données ont été modifiées. Voulez-vous les enregistrer ?", "Avant",
         "Janv", "Août"},
        {'E', "Code already given", "Do you want to correct it?", "The data have been changed. Do you want to save them?",
         "Before", "Jan", "Aug"},
        {'S', "Código ya dado", "¿Desea corregirlo?", "Los datos han sido modificados. ¿Desea guardarlos?", "Antes", "Ene",
         "Ago"},
        {'N', "Code al gegeven", "Wilt u het verbeteren?", "De gegevens zijn gewijzigd. Wilt u ze opslaan?", "Voor", "Jan",
         "Aug"},
        {'P', "Código já dado", "Deseja corrigir?", "Os dados foram modificados. Deseja guardá-los?", "Antes", "Jan", "Ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TranslatedTables tables(c.letter, {});
        KeyWindowTexts t = KeyWindowTexts::fromTables([](std::string_view s, std::string_view k) {
            return Trad ? Trad->Message(s, k) : std::string();
        });
        EXPECT_EQ(t.codeDonne, c.codeDonne);
        EXPECT_EQ(t.corriger, c.corriger);
        EXPECT_EQ(t.modifQ, c.modifQ);
        EXPECT_EQ(t.avant, c.avant);
        EXPECT_EQ(t.months[0], c.january);
        EXPECT_EQ(t.months[7], c.august);
    }
    KeyWindowTexts french = KeyWindowTexts::fromTables([](std::string_view, std::string_view) { return std::string(); });
    EXPECT_EQ(french.pasDeCode, "Pas de Code");
    EXPECT_EQ(french.totalT, "Total  =");
    EXPECT_EQ(french.months[1], "Févr");
}

}  // namespace
