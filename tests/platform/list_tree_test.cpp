/*
 * Exercises the models behind lists, check lists, combo boxes and trees without any window.
 * Entries and nodes carry a payload that is an object, a code, a word or nothing, and the tests
 * follow it through sorting, moving and deletion. Choices made by the program are silent while
 * those made through the user calls raise the click handlers, and a batch of changes reaches
 * observers as one reset. Text order comes from compareTexts, which the sorted list follows and
 * the tree's comparator calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collation.h"
#include "list_model.h"
#include "tree_model.h"

using namespace tarvel::platform;

namespace {

struct Item {
    std::string name;
};

// Counts its living instances in an int owned by the test, which must outlive them. A copy would
// go uncounted yet still subtract when destroyed, so instances are made in place and held by
// pointer.
struct Counted {
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() { --alive_; }
    int& alive_;
};

TEST(Payload, CarriesAnObjectACodeOrAWord) {
    Item wheat{"Wheat"};
    const Item constItem{"Barley"};
    Payload o = Payload::of(&wheat), c = Payload::ofCode(15), w = Payload::ofWord("Produits"), n;
    EXPECT_EQ(o.object<Item>(), &wheat);
    EXPECT_EQ(o.object<const Item>(), &wheat);
    // The stored type is checked: asking for another one gives null, not a reinterpreted pointer.
    // Adding const, as in the line above, is allowed.
    EXPECT_EQ(o.object<int>(), nullptr);
    EXPECT_EQ(Payload::of(&constItem).object<const Item>(), &constItem);
    EXPECT_TRUE(c.isCode());
    EXPECT_EQ(c.code(), 15);
    EXPECT_EQ(c.object<Item>(), nullptr);
    EXPECT_EQ(w.word(), "Produits");
    // Asking for the wrong kind gives a neutral value, here 0, so code() alone cannot tell a word
    // from a code of 0.
    EXPECT_EQ(w.code(), 0);
    EXPECT_TRUE(n.isNone());
    // A null object counts as no payload at all, so callers need not tell the two apart.
    EXPECT_TRUE(Payload::of<Item>(nullptr).isNone());
    EXPECT_EQ(o, Payload::of(&wheat));
    EXPECT_FALSE(c == Payload::ofCode(14));
}

TEST(Payload, AnAdoptedObjectLivesWithItsEntryUnlessReleased) {
    int alive = 0;
    {
        ListModel list;
        list.Add("made for this fill", Payload::adopt(std::make_unique<Counted>(alive)));
        list.Add("kept", Payload::adopt(std::make_unique<Counted>(alive)));
        EXPECT_EQ(alive, 2);
        // Fetched before the release, because from then on this pointer is the test's only hold on
        // the object.
        Counted* kept = list.Objects<Counted>(1);
        list.data(1).release();  // handed to a new owner
        list.Clear();
        // Clear destroyed the first object with its entry; the released one survives and is now
        // for the test to delete.
        EXPECT_EQ(alive, 1);
        delete kept;
    }
    EXPECT_EQ(alive, 0);
}

TEST(ListModel, EntriesIndexAndOutOfRangeReads) {
    ListModel l;
    Item a{"a"}, b{"b"};
    EXPECT_EQ(l.ItemIndex(), -1);
    l.Add("Bl\xE9", Payload::of(&a));
    l.Add("Orge", Payload::of(&b));
    l.Add("[...]", Payload::ofCode(14));
    EXPECT_EQ(l.Count(), 3);
    // Reads past either end give an empty text or an empty payload instead of failing.
    EXPECT_EQ(l.text(5), "");
    EXPECT_TRUE(l.data(-1).isNone());
    EXPECT_EQ(l.Objects<Item>(1), &b);
    EXPECT_EQ(l.IndexOfObject(&b), 1);
    EXPECT_EQ(l.IndexOf("[...]"), 2);
    l.setItemIndex(1);
    // The choice was at 1, "Orge"; after the swap that entry is at 0, and the index moves with it.
    l.Exchange(0, 1);
    EXPECT_EQ(l.ItemIndex(), 0);  // the chosen entry is followed
    EXPECT_EQ(l.text(0), "Orge");
    // Deleting the chosen entry leaves no choice, rather than passing it to the neighbour that
    // takes its place.
    l.Delete(0);
    EXPECT_EQ(l.ItemIndex(), -1);
    l.setItemIndex(7);
    EXPECT_EQ(l.ItemIndex(), -1);
}

TEST(ListModel, SortingOnSortsNowOffKeepsTheOrder) {
    ListModel l;
    // Mixed case and accents on purpose: by plain byte values the capitals "Bl\xE9" and "Colza"
    // would come before "avoine", and "\xC9peautre" after "orge".
    for (const char* t : {"orge", "Bl\xE9", "avoine", "\xC9peautre", "Colza"}) l.Add(t);
    l.setItemIndex(0);  // "orge"
    l.setSorted(true);
    std::vector<std::string> got;
    for (int i = 0; i < l.Count(); ++i) got.push_back(l.text(i));
    EXPECT_EQ(got, (std::vector<std::string>{"avoine", "Bl\xE9", "Colza", "\xC9peautre", "orge"}));
    // The choice was made at index 0 before sorting and has travelled with its text to the end.
    EXPECT_EQ(l.text(l.ItemIndex()), "orge");
    EXPECT_EQ(l.Add("betterave"), 1);  // inserted in order while sorted
    l.setSorted(false);
    // Five entries and "betterave" make six, so the new one lands at index 6 although it would
    // sort first. Turning sorting off does not restore the old order either.
    EXPECT_EQ(l.Add("aaa"), 6);  // appended once sorting is off
    EXPECT_EQ(l.text(1), "betterave");
}

TEST(ListModel, UserChoiceRaisesClickProgramChoiceDoesNot) {
    ListModel l;
    l.Add("a");
    l.Add("b");
    int clicks = 0;
    l.OnClick = [&] { ++clicks; };
    l.setItemIndex(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(l.userSelect(0));
    // Choosing the entry that is already chosen still counts as a click, hence two in all; the
    // refused index 2 raises none and leaves the choice alone.
    EXPECT_TRUE(l.userSelect(0));
    EXPECT_FALSE(l.userSelect(2));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(l.ItemIndex(), 0);
}

TEST(CheckListModel, TicksAllNoneAndUserTicks) {
    CheckListModel l;
    l.Add("a");
    l.Add("b");
    l.Add("c");
    std::vector<int> ticked;
    l.OnClickCheck = [&](int i) { ticked.push_back(i); };
    l.setAllChecked(true);
    EXPECT_EQ(l.CheckedCount(), 3);
    l.setChecked(1, false);
    EXPECT_FALSE(l.Checked(1));
    EXPECT_FALSE(l.Checked(9));
    l.userSetChecked(1, true);
    // Only the user's tick is reported. The setAllChecked and setChecked calls before it changed
    // ticks without raising the event.
    EXPECT_EQ(ticked, std::vector<int>{1});
    l.Exchange(0, 2);
    l.setChecked(0, false);
    EXPECT_TRUE(l.Checked(2));
    l.setAllChecked(false);
    EXPECT_EQ(l.CheckedCount(), 0);
}

// The ticked entries' objects in list order; a ticked entry without an object adds nothing.
TEST(CheckListModel, CheckedObjectsKeepOrderAndSkipEntriesWithout) {
    Item a, b, c;
    CheckListModel l;
    l.Add("a", Payload::of(&a));
    l.Add("none");
    l.Add("b", Payload::of(&b));
    l.Add("c", Payload::of(&c));
    EXPECT_TRUE(l.checkedObjects<Item>().empty());
    l.setAllChecked(true);
    // Leaves "a", "none" and "c" ticked; "none" has no object, so two pointers come back.
    l.setChecked(2, false);
    EXPECT_EQ(l.checkedObjects<Item>(), (std::vector<Item*>{&a, &c}));
    l.Exchange(0, 3);
    EXPECT_EQ(l.checkedObjects<Item>(), (std::vector<Item*>{&c, &a}));
}

TEST(ComboModel, TextShowsWhileNothingIsChosen) {
    ComboModel c;
    c.setText("???");
    c.Add("2020");
    // With an index, setText renames an entry; without one, it sets the text shown. Neither adding
    // nor renaming an entry disturbs the text shown.
    c.setText(0, "2021");
    EXPECT_EQ(c.Text(), "???");
    EXPECT_EQ(c.text(0), "2021");
}

TEST(Collation, ReadingOrderIgnoresCaseAndAccents) {
    // Case is ignored and \xE9 is read as e, which precedes y. By bytes the capital B would have
    // put "Bly" first.
    EXPECT_LT(compareTexts("bl\xE9", "Bly"), 0);
    EXPECT_LT(compareTexts("e", "\xE9"), 0);  // base letter first, then bytes
    EXPECT_LT(compareTexts("\xE9", "f"), 0);
    EXPECT_EQ(compareTexts("Abc", "Abc"), 0);
    EXPECT_LT(compareTexts("ab", "abc"), 0);
    EXPECT_LT(compareTexts("ABC", "abd"), 0);
}

// A tree as the activity trees are built: categories, their members, and a
// "[...]" entry that carries a nature code instead of an element.
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cereals = tree.AddChild(nullptr, "Cereals", Payload::of(&cat1));
        wheat = tree.AddChild(cereals, "Wheat", Payload::of(&wheatItem));
        barley = tree.AddChild(cereals, "Barley", Payload::of(&barleyItem));
        more = tree.AddChild(cereals, "[...]", Payload::ofCode(15));
        fodder = tree.AddChild(nullptr, "Fodder", Payload::ofWord("Charges"));
        // Add places the node beside the one given, not under it, and at the end: "last" is a
        // third top-level node after "Fodder".
        last = tree.Add(cereals, "[...]", Payload::ofCode(15));
    }
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (TreeNode* n : tree.nodesInOrder()) out.push_back(n->Text());
        return out;
    }
    // The items stand before the tree so that they outlive the nodes whose payloads point at them.
    Item cat1{"c"}, wheatItem{"w"}, barleyItem{"b"};
    TreeModel tree;
    TreeNode *cereals, *wheat, *barley, *more, *fodder, *last;
};

TEST_F(TreeFixture, NodesLevelsNavigationAndPayloads) {
    EXPECT_EQ(tree.Count(), 6);
    EXPECT_EQ(tree.TopCount(), 3);
    EXPECT_EQ(order(), (std::vector<std::string>{"Cereals", "Wheat", "Barley", "[...]", "Fodder", "[...]"}));
    EXPECT_EQ(wheat->Level(), 1);
    EXPECT_EQ(wheat->Parent(), cereals);
    EXPECT_TRUE(cereals->HasChildren());
    EXPECT_EQ(cereals->getFirstChild(), wheat);
    EXPECT_EQ(wheat->getNextSibling(), barley);
    EXPECT_EQ(more->getNextSibling(), nullptr);
    // The last child has no sibling, so the next node in display order is its parent's sibling.
    EXPECT_EQ(more->GetNext(), fodder);
    EXPECT_EQ(cereals->Item(9), nullptr);
    EXPECT_EQ(wheat->Objects<Item>(), &wheatItem);
    EXPECT_EQ(more->Data().code(), 15);
    EXPECT_EQ(more->Objects<Item>(), nullptr);
    EXPECT_EQ(fodder->Data().word(), "Charges");
}

// The display order climbs back from any depth to the next sibling of an ancestor.
TEST_F(TreeFixture, DisplayOrderMatchesNextThroughDeeperLevels) {
    TreeNode* winter = tree.AddChild(wheat, "Winter");
    tree.AddChild(winter, "Early");
    tree.AddChild(wheat, "Spring");
    tree.AddChild(fodder, "Hay");
    EXPECT_EQ(order(), (std::vector<std::string>{"Cereals", "Wheat", "Winter", "Early", "Spring", "Barley", "[...]",
                                                 "Fodder", "Hay", "[...]"}));
    std::vector<TreeNode*> walked;
    // Walks node by node to check that the list built in one go agrees. "Early", three levels
    // down, must lead to "Spring", and that one to "Barley".
    for (TreeNode* n = tree.GetFirstNode(); n; n = n->GetNext()) walked.push_back(n);
    EXPECT_EQ(tree.nodesInOrder(), walked);
    EXPECT_EQ(tree.Count(), 10);
}

TEST_F(TreeFixture, MovingKeepsSubtreeExpansionAndPointers) {
    // Expanded before the move, so that losing the state on the way would show.
    tree.Expand(cereals);
    EXPECT_TRUE(tree.MoveTo(cereals, fodder, TreeModel::Place::After));
    EXPECT_EQ(order(), (std::vector<std::string>{"Fodder", "Cereals", "Wheat", "Barley", "[...]", "[...]"}));
    EXPECT_TRUE(cereals->Expanded());
    EXPECT_EQ(wheat->Parent(), cereals);
    EXPECT_TRUE(tree.MoveTo(barley, wheat, TreeModel::Place::Before));
    EXPECT_EQ(cereals->getFirstChild(), barley);
    // A node cannot go inside its own subtree.
    EXPECT_FALSE(tree.MoveTo(cereals, wheat, TreeModel::Place::After));
}

TEST_F(TreeFixture, SortingWithAComparatorPutsTheEntryLast) {
    // Negative puts a first. Two "[...]" entries fall through to the text comparison and tie,
    // which keeps the order consistent. Each level is sorted among its own siblings, so children
    // stay under their parent.
    tree.CustomSort([](const TreeNode& a, const TreeNode& b) {
        bool ae = a.Text() == "[...]", be = b.Text() == "[...]";
        if (ae != be) return ae ? 1 : -1;
        return compareTexts(a.Text(), b.Text());
    });
    EXPECT_EQ(order(), (std::vector<std::string>{"Cereals", "Barley", "Wheat", "[...]", "Fodder", "[...]"}));
}

TEST_F(TreeFixture, SelectionDeletionAndEvents) {
    int clicks = 0;
    tree.OnClick = [&] { ++clicks; };
    tree.setSelected(barley);
    EXPECT_EQ(clicks, 0);
    tree.userSelect(wheat);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tree.Selected(), wheat);
    tree.Delete(cereals);
    EXPECT_EQ(tree.Selected(), nullptr);
    // "Cereals" took its three children along, four nodes of six, and with them the selected
    // "Wheat". The fixture's pointers to these nodes are not used from here on.
    EXPECT_EQ(tree.Count(), 2);
    tree.Clear();
    EXPECT_EQ(tree.GetFirstNode(), nullptr);
}

TEST_F(TreeFixture, FillingInOneUpdateTellsViewsOnce) {
    int resets = 0;
    // Only resets are counted: ten separate additions between BeginUpdate and EndUpdate must end
    // in one.
    tree.addObserver([&](const ItemChange& c) { resets += c.kind == ItemChange::Reset; });
    tree.BeginUpdate();
    for (int i = 0; i < 10; ++i) tree.AddChild(fodder, "x");
    tree.EndUpdate();
    EXPECT_EQ(resets, 1);
}

}  // namespace
