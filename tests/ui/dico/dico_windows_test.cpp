#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <memory>

#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"

namespace {


using Answer = tarvel::Dialogs::Answer;

// A text with a caret, standing for a memo or a rich text of an editor.
struct Editor {
    std::string text;
    int caret = 0;
    int modified = 0;
    tarvel::ui::FormulaText target() {
        return {[this] { return text; }, [this] { return caret; },
                [this](const std::string& t) {
                    text = t;
                    ++modified;
                }};
    }
};

// ---- keyword lists

class KeywordList : public ::testing::Test {
protected:
    void SetUp() override {
        list.AgriSaisie.memo = memo.target();
        list.AgriSaisie.showModified = [this] { ++shownModified; };
        list.Indicateur = indicator.target();
    }
    Editor memo, indicator;
    int shownModified = 0;
    TLBChoixMCFrm list;
};

TEST_F(KeywordList, TheLanguageLetterReplacesTheWords) {
    list.applyLanguage('E');
    EXPECT_EQ(list.LB.Count(), 25);
    EXPECT_EQ(list.LB.text(12), "YEAR");
    EXPECT_EQ(list.LB.text(19), "ELSEIF( )");
    EXPECT_EQ(list.LB.text(23), "OR");
    list.applyLanguage('S');
    EXPECT_EQ(list.LB.text(12), " AN");
    EXPECT_EQ(list.LB.text(18), " SI ( )");
}

TEST_F(KeywordList, AClickInsertsIntoTheOpenersFormula) {
    list.Appelant = "AgriSaisie";
    memo.text = "Qte";
    memo.caret = 0;  // at the start: appended
    list.LB.userSelect(0);
    EXPECT_EQ(memo.text, "Qte +   ");
    EXPECT_EQ(shownModified, 1);

    memo.caret = 1;
    list.LB.userSelect(10);  // an empty entry: two blanks
    EXPECT_EQ(memo.text, "Q  te +   ");

    list.Appelant = "Indicateur";
    indicator.text = "A B";
    indicator.caret = 1;
    list.LB.userSelect(2);
    EXPECT_EQ(indicator.text, "A  *  B");

    ScriptedDialogs dialogs;
    dialogs.then(Answer::Ok);
    list.Appelant = "Autre";
    list.LB.userSelect(0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Probl\xE8me dans LBChoixMC");
}

TEST(IndicatorKeywordList, WritesOnlyWhenTheEditorsSwitchAllowsIt) {
    Editor rule;
    bool locked = true;
    TLBChoixMCIndFrm list;
    list.Cible = {rule.target(), [&] { return locked; }};
    EXPECT_EQ(list.LB.Count(), 19);
    EXPECT_EQ(list.LB.FontName(), "Courier");
    list.FormActivate();
    list.LB.userSelect(13);
    EXPECT_EQ(rule.text, "");
    locked = false;
    list.LB.userSelect(13);
    EXPECT_EQ(rule.text, " OU  ");
}

// ---- list picker of the data-entry window

// The picker hands the clicked entry to the data-entry window's choice and acts
// on the answer: the managers of "[...]", the grid's focus.
class ListPicker : public ::testing::Test {
protected:
    using Kind = tarvel::farm::ChoiceResult::Kind;
    void SetUp() override {
        auto& d = picker.AgriSaisie;
        d.notModifiable = [this] { return locked; };
        d.openManager = [this](int nature) { openedManager = nature; };
        d.openVatManager = [this] { ++openedVat; };
        d.focusGrid = [this] { ++focused; };
        d.choose = [this](const tarvel::farm::ListEntry& e) {
            chosen.push_back(e);
            return answer;
        };
        co2.Nom = "CO2";
        rate.Nom = "5,5";
        picker.LB.Add("CO2", tarvel::platform::Payload::of(&co2));
        picker.LB.Add("5,5", tarvel::platform::Payload::of(&rate));
        picker.LB.Add("[...]");
        picker.show();
    }

    bool locked = false;
    int openedManager = -1, openedVat = 0, focused = 0;
    tarvel::farm::ChoiceResult answer;
    std::vector<tarvel::farm::ListEntry> chosen;
    CL_Item co2;
    CL_Tva rate;
    TLBChoixFrm picker;
};

TEST_F(ListPicker, TheClickedEntryGoesToTheDataEntrysChoice) {
    answer.kind = Kind::Chosen;
    picker.LB.userSelect(0);
    picker.LB.userSelect(1);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].text, "CO2");
    EXPECT_EQ(chosen[0].item, &co2);
    EXPECT_EQ(chosen[0].rate, nullptr);
    EXPECT_EQ(chosen[1].item, nullptr);
    EXPECT_EQ(chosen[1].rate, &rate);
    EXPECT_EQ(focused, 2);
    // While the window is not modifiable nothing is chosen.
    locked = true;
    picker.LB.userSelect(0);
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(ListPicker, NewEntryOpensTheExternalityOrTheVatRateManager) {
    answer.kind = Kind::OpenManager;
    answer.nature = 3;
    picker.LB.userSelect(2);
    EXPECT_EQ(chosen.at(0).text, "[...]");
    EXPECT_EQ(openedManager, 3);
    EXPECT_FALSE(picker.isVisible());  // the list makes way for the manager

    picker.show();
    answer.vatManager = true;
    answer.nature = -1;
    openedManager = -1;
    picker.LB.userSelect(2);
    EXPECT_EQ(openedVat, 1);
    EXPECT_EQ(openedManager, -1);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(focused, 0);
}

// ---- element dictionary window

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override {
        cat.Nom = "Céréales";
        ble.Nature = 0;
        ble.Categorie = &cat;
        ble.NomPoste = "Produits";
        ble.NomCat = "Céréales";
        ble.Nom = "Blé";
        auto* family = dico.TV.AddChild(nullptr, "Produits");
        auto* category = dico.TV.AddChild(family, "Céréales");
        bleNode = dico.TV.AddChild(category, "Blé", tarvel::platform::Payload::of(&ble));
        categoryNode = category;
    }

    // A double click of the user: its first click selects the node.
    void click(tarvel::platform::TreeNode* node) {
        dico.TV.userSelect(node);
        dico.TV.userDoubleClick();
    }

    CL_Categorie cat;
    CL_Elt ble;
    TTVDicoFrm dico;
    tarvel::platform::TreeNode* bleNode = nullptr;
    tarvel::platform::TreeNode* categoryNode = nullptr;
};

TEST_F(Dictionary, DataEntryReferencesGoAtTheCaretOrTheEnd) {
    Editor memo;
    int modified = 0, taken = 0;
    tarvel::platform::GridModel grid(6, 6);
    auto& o = dico.openers;
    o.memo = memo.target();
    o.dataEntryGrid = &grid;
    o.dataEntrySection = [] { return 4; };
    o.dataEntryModified = [&] { ++modified; };
    o.takeMemoIntoCell = [&] { ++taken; };
    dico.Mode = 18;
    ASSERT_TRUE(dico.FormActivate());

    memo.text = "2 * ";
    memo.caret = 0;
    click(bleNode);
    EXPECT_EQ(memo.text, "2 * Produits:Céréales:Blé  ");
    // At the caret; a name it would follow is set apart by a blank.
    memo.text = "abcdef";
    memo.caret = 3;
    click(bleNode);
    EXPECT_EQ(memo.text, "abc Produits:Céréales:Blé  def");
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(taken, 2);

    // A category node does nothing.
    click(categoryNode);
    EXPECT_EQ(modified, 2);

    // Section 21, column 2: the name goes into the cell; the memo is left alone.
    o.dataEntrySection = [] { return 21; };
    grid.setCursor(2, 3);
    click(bleNode);
    EXPECT_EQ(grid.Cells(2, 3), "Blé");
    EXPECT_EQ(memo.text, "abc Produits:Céréales:Blé  def");
}

TEST_F(Dictionary, OutputStateRowsGetACopyAndTheGridGrows) {
    tarvel::platform::GridModel grid(5, 4);
    int modified = 0;
    auto& o = dico.openers;
    o.stateGrid = &grid;
    o.stateModified = [&](int) { ++modified; };
    dico.Mode = 20;
    dico.FormActivate();
    grid.setCursor(2, 3);  // the last row
    click(bleNode);
    auto* copy = grid.Objects<CL_Elt>(0, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &ble);
    EXPECT_EQ(grid.Cells(2, 3), "Blé");
    EXPECT_EQ(grid.Cells(3, 3), "Céréales");
    EXPECT_EQ(grid.Cells(4, 3), "Produits");
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_TRUE(grid.rowIsBlank(4));
    EXPECT_EQ(modified, 1);

    // Replacing asks first.
    ScriptedDialogs dialogs;
    dialogs.then(Answer::No);
    grid.setCursor(2, 3);
    click(bleNode);
    EXPECT_EQ(grid.Objects<CL_Elt>(0, 3), copy);
}

TEST_F(Dictionary, ChartListsStopAtTenElements) {
    CL_EtatSortie state;
    for (int i = 0; i < 15; ++i) {
        auto* e = new CL_Elt;
        e->Nature = 0;
        e->Nom = "E" + std::to_string(i);
        state.LesElts->insNouveau(e);
    }
    CL_Elt stateElt;
    stateElt.Nature = 20;
    stateElt.EtatSortie = &state;
    auto* stateNode = dico.TV.AddChild(dico.TV.AddChild(nullptr, "Etats"), "Etat", tarvel::platform::Payload::of(&stateElt));
    tarvel::platform::ListModel left, right;
    auto& o = dico.openers;
    o.LBGauche = &left;
    o.LBDroit = &right;
    o.axis = [] { return 0; };
    dico.Mode = 124;
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Ok);
    click(stateNode);
    EXPECT_EQ(left.Count(), 10);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Pas plus de 10 El\xE9ments");
    EXPECT_EQ(dialogs.shown[0].caption, "Probl\xE8me");
    o.axis = [] { return 1; };
    click(bleNode);
    ASSERT_EQ(right.Count(), 1);
    // The lists hold copies: the dictionary's elements go at its next rebuild.
    const CL_Elt* picked = right.Objects<CL_Elt>(0);
    ASSERT_NE(picked, nullptr);
    EXPECT_NE(picked, bleNode->Objects<CL_Elt>());
    EXPECT_EQ(picked->Nom, bleNode->Objects<CL_Elt>()->Nom);
    EXPECT_NE(left.Objects<CL_Elt>(0), (*state.LesElts)[0]);
}

TEST_F(Dictionary, ModesWithoutATargetSayWhichAndRuleEditorGetsTheCategoryForm) {
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Ok).then(Answer::Ok);
    dico.Mode = 29;
    EXPECT_FALSE(dico.FormActivate());
    dico.Mode = 3;
    EXPECT_FALSE(dico.FormActivate());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "TVDico Procedure");
    EXPECT_EQ(dialogs.shown[1].text, "Oubli dans TVDico");

    Editor rule;
    int compared = 0;
    dico.openers.rule = rule.target();
    dico.openers.compare = [&](const CL_Elt& e) { compared = e.Nature + 1; };
    ble.Nature = 40;
    ble.Code2 = 160;
    dico.Mode = 170;
    dico.FormActivate();
    click(bleNode);
    EXPECT_EQ(rule.text, "Produits:Céréales:Blé  ");
    dico.Mode = 125;
    click(bleNode);
    EXPECT_EQ(compared, 41);
}

TEST(DictionaryTree, FillsFromTheDictionaryAndOwnsItsGroupElements) {
    programDataSet().reset();
    ES->creerPostes();
    auto* cat = new CL_Categorie("Céréales", 0);
    V_CatProduit.insNouveau(cat);
    auto* item = new CL_Item;
    item->Nom = "Blé";
    item->Categorie = cat;
    item->NoCategorie = cat->No;
    V_Produit.insNouveau(item);
    ES->IniV_Elt();
    auto* farm = new CL_Agriculteur;
    V_Agriculteur.insNouveau(farm);
    farm->Resultat = new CL_AgriRes;
    {
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        TTVDicoFrm dico;
        dico.Remplir(farm, true);
        EXPECT_EQ(dico.TV.Tag(), 1);
        EXPECT_GT(dico.TV.TopCount(), 5);
        EXPECT_EQ(dico.farm(), farm);
        EXPECT_TRUE(dico.TV.Top(0)->Data().owns());
        dico.Remplir(farm, false);
        EXPECT_TRUE(dico.ToutElt == false);
    }
    programDataSet().reset();
}

}  // namespace
