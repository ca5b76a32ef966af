#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "classing/classification_sort_editor.h"
#include "classing/value_picker_editor.h"
#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/farm_tree.h"
#include "support/scripted_dialogs.h"

using tarvel::ui::ClassificationSortEditor;
using tarvel::ui::ValuePickerEditor;

namespace {

// Kinds Size, Region, Soil; values small, large of Size; north, south of Region;
// clay of Soil. Farms A (large, south), B (small, north), C (small, south), D (no value).
struct Sorting : ::testing::Test {
    DataSet data;
    FarmMaker make{data};
    std::vector<CL_Categorie*> kinds;
    std::map<std::string, CL_Item*> value;
    ClassificationSortEditor editor{data};
    std::vector<bool> labelShown;
    int sortedForSelection = 0;

    void SetUp() override {
        for (const char* name : {"Size", "Region", "Soil"}) {
            auto* k = new CL_Categorie;
            k->Nom = name;
            data.V_CatTypeZone.insNouveau(k);
            kinds.push_back(k);
        }
        add("small", 0);
        add("north", 1);
        add("large", 0);
        add("south", 1);
        add("clay", 2);
        farm("A", {"large", "south"});
        farm("B", {"small", "north"});
        farm("C", {"small", "south"});
        farm("D", {});
        editor.modifiedChanged = [this](bool shown) { labelShown.push_back(shown); };
        editor.sortedForSelection = [this] { ++sortedForSelection; };
    }
    void add(const char* name, int kind) {
        auto* v = new CL_Item;
        v->Nom = name;
        v->Categorie = kinds[static_cast<std::size_t>(kind)];
        v->NoCategorie = v->Categorie->No;
        data.V_TypeZone.insNouveau(v);
        value[name] = v;
    }
    void farm(const char* name, const std::vector<std::string>& values) {
        CL_Agriculteur* f = make.farm(name);
        for (const std::string& v : values) f->LstCritere.push_back(value.at(v));
    }
    std::string farmOrder() const {
        std::string out;
        for (const CL_Agriculteur* f : data.V_Agriculteur) out += f->Nom;
        return out;
    }
    std::string valueOrder() const {
        std::string out;
        for (const CL_Item* v : data.V_TypeZone) out += (out.empty() ? "" : " ") + v->Nom;
        return out;
    }
    std::string column(int c) const {
        std::string out;
        for (int r = 0; r < editor.LaGrille.RowCount(); ++r)
            if (!editor.LaGrille.Cells(c, r).empty()) out += (out.empty() ? "" : " ") + editor.LaGrille.Cells(c, r);
        return out;
    }
    int keyIndex(const char* name) const { return editor.ChLBCatTypeZone.IndexOf(name); }
    void tick(const char* name, bool on = true) { editor.ChLBCatTypeZone.userSetChecked(keyIndex(name), on); }
};

TEST_F(Sorting, FirstShowingListsEveryKindUntickedAndAnEmptyGrid) {
    editor.AffOrdreTri();
    ASSERT_EQ(editor.ChLBCatTypeZone.Count(), 3);
    EXPECT_EQ(editor.ChLBCatTypeZone.CheckedCount(), 0);
    EXPECT_EQ(editor.ChLBCatTypeZone.text(0), "Size");
    EXPECT_EQ(editor.LaGrille.RowCount(), 2);
    EXPECT_EQ(column(0), "");
    EXPECT_FALSE(editor.modified());
    // Without a change OK sorts nothing.
    editor.BtOKClick();
    EXPECT_EQ(farmOrder(), "ABCD");
}

// Ticks in the window are the program's chosen kinds at once, in list order.
TEST_F(Sorting, TicksAndKeyMovesKeepTheChosenKindsInListOrder) {
    editor.AffOrdreTri();
    tick("Size");
    tick("Region");
    EXPECT_EQ(data.Document.ChosenClassificationKinds, (std::vector<int>{kinds[0]->No, kinds[1]->No}));
    EXPECT_EQ(column(0), "Size small large");
    EXPECT_EQ(column(1), "Region north south");
    EXPECT_TRUE(editor.modified());

    editor.ChLBCatTypeZone.setItemIndex(keyIndex("Region"));
    editor.BtClLBClick(-1);
    EXPECT_EQ(editor.ChLBCatTypeZone.text(0), "Region");
    EXPECT_EQ(editor.ChLBCatTypeZone.ItemIndex(), 0);
    EXPECT_TRUE(editor.ChLBCatTypeZone.Checked(0));
    EXPECT_EQ(data.Document.ChosenClassificationKinds, (std::vector<int>{kinds[1]->No, kinds[0]->No}));
    EXPECT_EQ(column(0), "Region north south");
    // The first key cannot go up, the last cannot go down.
    editor.BtClLBClick(-1);
    EXPECT_EQ(editor.ChLBCatTypeZone.text(0), "Region");
    editor.ChLBCatTypeZone.setItemIndex(2);
    editor.BtClLBClick(+1);
    EXPECT_EQ(editor.ChLBCatTypeZone.text(2), "Soil");
    // No key selected: nothing moves.
    editor.ChLBCatTypeZone.setItemIndex(-1);
    editor.BtClLBClick(+1);
    EXPECT_EQ(editor.ChLBCatTypeZone.text(0), "Region");

    tick("Region", false);
    EXPECT_EQ(data.Document.ChosenClassificationKinds, (std::vector<int>{kinds[0]->No}));
    EXPECT_EQ(column(0), "Size small large");
}

TEST_F(Sorting, OkSortsByTheKeysAndTheValuesAsArranged) {
    editor.VientDe = ClassificationSortEditor::kFromFarmList;
    editor.AffOrdreTri();
    // The keys count in list order, whatever the order of the ticks.
    tick("Region");
    tick("Size");
    // south above north.
    editor.LaGrille.setCursor(1, 2);
    editor.BtBnClLaGrilleClick(-1);
    EXPECT_EQ(column(0), "Size small large");
    EXPECT_EQ(column(1), "Region south north");
    EXPECT_EQ(editor.LaGrille.Row(), 1);
    editor.BtOKClick();
    // Size first (small: B north, C south; large: A), then region; D has no value and comes last.
    EXPECT_EQ(farmOrder(), "CBAD");
    EXPECT_EQ(valueOrder(), "small large south north clay");
    EXPECT_FALSE(editor.modified());
    EXPECT_TRUE(editor.takeFarmsReordered());
    EXPECT_FALSE(editor.takeFarmsReordered());
    EXPECT_EQ(sortedForSelection, 0);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 4);
}

TEST_F(Sorting, ValueMovesStopAtTheEndsAndStillShowTheChange) {
    editor.AffOrdreTri();
    tick("Size");
    editor.BtOKClick();  // the tick is sorted: nothing pending
    ASSERT_FALSE(editor.modified());
    struct Case {
        int row, step;
        const char* column;
    };
    for (const Case& c : {Case{1, -1, "Size small large"}, Case{2, +1, "Size small large"},
                          Case{0, +1, "Size small large"}, Case{2, -1, "Size large small"}}) {
        editor.LaGrille.setCursor(0, c.row);
        editor.BtBnClLaGrilleClick(c.step);
        EXPECT_EQ(column(0), c.column) << c.row << " " << c.step;
        EXPECT_TRUE(editor.modified());
    }
}

// Leaving by Ignore keeps the changes, and a later OK with no further change sorts them.
TEST_F(Sorting, IgnoredChangesStayAndSortAtTheNextOk) {
    editor.VientDe = ClassificationSortEditor::kFromSelection;
    editor.AffOrdreTri();
    tick("Size");
    editor.LaGrille.setCursor(0, 2);
    editor.BtBnClLaGrilleClick(-1);
    // Shown again (the farm list's activation shows the sort order too).
    editor.AffOrdreTri();
    EXPECT_EQ(column(0), "Size large small");
    EXPECT_TRUE(editor.modified());
    editor.BtOKClick();
    EXPECT_EQ(farmOrder(), "ABCD");
    EXPECT_EQ(valueOrder(), "large small north south clay");
    EXPECT_EQ(sortedForSelection, 1);
    EXPECT_EQ(labelShown.back(), false);
}

// Another data file forgets the arrangement and the pending change.
TEST_F(Sorting, AnotherDataFileForgetsWhatWasArranged) {
    editor.AffOrdreTri();
    tick("Size");
    editor.LaGrille.setCursor(0, 2);
    editor.BtBnClLaGrilleClick(-1);
    ++data.Generation;
    tarvel::model::followAll(data);
    data.Document.setClassificationKeys({{kinds[0]->No, true}});
    editor.AffOrdreTri();
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(column(0), "Size small large");
    EXPECT_EQ(editor.ChLBCatTypeZone.Count(), 3);
    EXPECT_EQ(editor.ChLBCatTypeZone.CheckedCount(), 1);
}

// The keys list follows the kinds: a kind deleted while the window is shown goes
// at its next showing, a new one comes unticked, and the grid holds no value gone.
TEST_F(Sorting, KindsAndValuesGoneLeaveTheListAndTheGrid) {
    editor.AffOrdreTri();
    tick("Size");
    tick("Region");
    editor.LaGrille.setCursor(0, 2);
    editor.BtBnClLaGrilleClick(-1);
    for (CL_Agriculteur* f : data.V_Agriculteur) f->LstCritere.clear();
    data.V_TypeZone.sup(value["small"]);
    data.V_CatTypeZone.sup(kinds[1]);
    auto* k = new CL_Categorie;
    k->Nom = "Water";
    data.V_CatTypeZone.insNouveau(k);
    editor.AffOrdreTri();
    EXPECT_EQ(editor.ChLBCatTypeZone.Count(), 3);
    EXPECT_EQ(editor.ChLBCatTypeZone.text(2), "Water");
    EXPECT_EQ(data.Document.ChosenClassificationKinds, (std::vector<int>{kinds[0]->No}));
    EXPECT_EQ(column(0), "Size large");
    editor.BtOKClick();
    EXPECT_EQ(data.V_TypeZone.Nbelt, 4);
}

struct Picker : ::testing::Test {
    DataSet data;
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    ValuePickerEditor picker{editorServices(data, dialogs, log)};
    CL_Categorie* zone = nullptr;
    CL_Categorie* size = nullptr;
    std::vector<std::string> received;

    void SetUp() override {
        zone = kind("Zone");
        size = kind("Taille");
        item("Plaine", zone);
        item("Petite", size);
        item("Montagne", zone);
    }
    CL_Categorie* kind(const char* name) {
        auto* k = new CL_Categorie;
        k->Nom = name;
        data.V_CatTypeZone.insNouveau(k);
        return k;
    }
    void item(const char* name, CL_Categorie* k) {
        auto* v = new CL_Item;
        v->Nom = name;
        v->Categorie = k;
        data.V_TypeZone.insNouveau(v);
    }
};

TEST_F(Picker, ListsTheKindsValuesAndGivesTheChosenOneToItsCaller) {
    picker.valueTakers[ValuePickerEditor::kFromFarmDialog] = [this](CL_Item& v) { received.push_back(v.Nom); };
    picker.fill(*zone);
    EXPECT_EQ(picker.kindName(), "Zone");
    ASSERT_EQ(picker.LBTypeZone.Count(), 2);
    EXPECT_EQ(picker.LBTypeZone.text(1), "Montagne");
    picker.VientDe = ValuePickerEditor::kFromFarmDialog;
    picker.LBTypeZone.userSelect(1);
    EXPECT_EQ(received, (std::vector<std::string>{"Montagne"}));
    // A click on no entry does nothing.
    picker.LBTypeZone.userSelect(5);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Picker, ACallerWithoutReceiverIsTold) {
    picker.fill(*size);
    for (const char* from : {"AgriDefSim", "Autre"}) {
        dialogs.then(tarvel::Dialogs::Answer::Ok);
        picker.VientDe = from;
        picker.LBTypeZone.userSelect(0);
    }
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Oubli dans LBTypeZone");
}

}  // namespace
