#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "ui/farm/demo_session.h"
#include "variation/TAlVariableFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"
#include "variation/trend_grid.h"

using tarvel::platform::TreeNode;
namespace var = tarvel::variation;

namespace {

constexpr const char* kRain = "Pluviom\xe9trie";  // 600, 620, ... on the Ferme du Moulin
constexpr const char* kFrost = "Jours de gel";      // no farm gives it

void press(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The node of the variables manager's tree with this text under its trends.
TreeNode* trendNode(TGereAleaVariableFrm& manager, const std::string& text) {
    TreeNode* trends = manager.editor().TV.Top(0)->Item(0);
    if (!trends || trends->Text() != "Tendance") return nullptr;
    for (int i = 0; i < trends->Count(); ++i)
        if (trends->Item(i)->Text() == text) return trends->Item(i);
    return nullptr;
}

void openNode(TGereAleaVariableFrm& manager, TreeNode* node) {
    ASSERT_NE(node, nullptr);
    manager.editor().TV.userSelect(node);
    manager.editor().TV.userDoubleClick();
}

// The picker's double click on a variable, the cursor in the variable column of a row.
void pickInto(TAlVariableFrm& editor, TTVPrixChoixFrm& picker, int row, const std::string& name) {
    editor.Grille0.userMoveTo(var::kColItem, row);
    for (TreeNode* n : picker.TV.nodesInOrder())
        if (n->Level() > 0 && n->Text() == name) {
            picker.TV.setSelected(n);
            picker.TVDblClick();
            return;
        }
    FAIL() << name;
}

void typeInto(TAlVariableFrm& editor, int col, int row, const std::string& text) {
    editor.Grille0.userMoveTo(col, row);
    editor.Grille0.userEdit(col, row, text);
    editor.Grille0.userMoveTo(var::kColItem, row);
}

// From the dashboard's "Aleas": a new variable trend, the rainfall picked, values
// typed against the current farm's rainfall, stored; the file read again shows
// them and writes the same bytes. A variable the farm gives no value for is then
// refused at the store, which keeps the window open and the file as it was.
TEST_F(DemoFileSession, VariableTrendTypedAgainstTheCurrentFarmAndAVariableWithoutValuesRefused) {
    ScriptedDialogs d;
    ASSERT_NE(AgriEnCours, nullptr);
    const int firstYear = AgriEnCours->DefSim->An_0;
    MainForm->LBAleaClick(2);
    auto* manager = window<TGereAleaVariableFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    d.type("Humide");
    ASSERT_NO_FATAL_FAILURE(openNode(*manager, trendNode(*manager, "[...]")));
    CL_Tendance* trend = V_TendVar.trouveNom("Humide");
    ASSERT_NE(trend, nullptr);
    auto* editor = window<TAlVariableFrm>();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Tendance(), trend);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Tendance des variables"));
    EXPECT_EQ(editor->LabTitreLabel->text(), QString::fromUtf8("Humide"));
    EXPECT_EQ(editor->Grille0.Cells(5, 0), "  " + std::to_string(firstYear));
    EXPECT_EQ(editor->Grille0.Cells(2, 0), "Variable");

    press(editor->BtDonnees);
    auto* picker = window<TTVPrixChoixFrm>();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QString::fromUtf8("Les Variables"));
    ASSERT_NO_FATAL_FAILURE(pickInto(*editor, *picker, 1, kRain));
    EXPECT_EQ(editor->Grille0.Cells(3, 1), "Climat");
    EXPECT_EQ(editor->Grille0.Cells(4, 1), "600");
    EXPECT_TRUE(editor->LabelModifie->isVisible());

    // Value mode: the farm's rainfall; 660 of 600 is 110 %, 651 of 620 is 105 %.
    press(editor->RGPcentVal1);
    EXPECT_EQ(editor->Grille0.Cells(6, 1), "620");
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    typeInto(*editor, 5, 1, "660");
    typeInto(*editor, 6, 1, "651");
    press(editor->BtBnStocker);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(picker->isVisible());
    ASSERT_EQ(trend->Lines->Nbelt, 1);
    EXPECT_FLOAT_EQ(trend->Lines->Elements[0]->Pcent[0], 110.0f);

    const std::string written = fileBytes(file);
    manager->close();
    openThroughMenu(file);
    tarvel::setDialogs(&d);  // the menu's own boxes were put away
    trend = V_TendVar.trouveNom("Humide");
    ASSERT_NE(trend, nullptr);
    ASSERT_EQ(trend->Lines->Nbelt, 1);
    const CL_Delta& rain = *trend->Lines->Elements[0];
    EXPECT_EQ(rain.Item->Nom, kRain);
    EXPECT_FLOAT_EQ(rain.Pcent[0], 110.0f);
    EXPECT_FLOAT_EQ(rain.Pcent[1], 105.0f);
    EXPECT_FLOAT_EQ(rain.Pcent[2], 100.0f);
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_EQ(fileBytes(file), written);

    // Opened again from its manager, still in value mode: the frost days are picked
    // and typed; the store is refused whole, the window stays with "Modifié !".
    MainForm->LBAleaClick(2);
    manager = window<TGereAleaVariableFrm>();
    ASSERT_NO_FATAL_FAILURE(openNode(*manager, trendNode(*manager, "Humide")));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Grille0.Cells(5, 1), "660");
    press(editor->BtDonnees);
    ASSERT_NO_FATAL_FAILURE(pickInto(*editor, *picker, 2, kFrost));
    typeInto(*editor, 5, 1, "690");
    typeInto(*editor, 5, 2, "3");
    d.then(Answer::Ok);
    press(editor->BtBnStocker);
    EXPECT_EQ(d.shown.back().text, "Aucune valeur");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    EXPECT_EQ(trend->Lines->Nbelt, 1);
    EXPECT_FLOAT_EQ(trend->Lines->Elements[0]->Pcent[0], 110.0f);
    EXPECT_EQ(fileBytes(file), written);

    // Closing asks; No leaves the set as it was.
    d.then(Answer::No);
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(trend->Lines->Nbelt, 1);
    EXPECT_FALSE(picker->isVisible());
}

// The manager stores the editor before it opens another set, and closes it when
// the set it shows is deleted.
TEST_F(DemoFileSession, VariablesManagerStoresTheEditorBeforeAnotherSetAndDropsItOnADeletion) {
    ScriptedDialogs d;
    MainForm->LBAleaClick(2);
    auto* manager = window<TGereAleaVariableFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    d.type("Sec");
    ASSERT_NO_FATAL_FAILURE(openNode(*manager, trendNode(*manager, "[...]")));
    auto* editor = window<TAlVariableFrm>();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->close());
    d.type("Humide");
    ASSERT_NO_FATAL_FAILURE(openNode(*manager, trendNode(*manager, "[...]")));
    ASSERT_EQ(editor->Tendance(), V_TendVar.trouveNom("Humide"));
    press(editor->BtDonnees);
    ASSERT_NO_FATAL_FAILURE(pickInto(*editor, *window<TTVPrixChoixFrm>(), 1, kRain));
    ASSERT_TRUE(editor->LabelModifie->isVisible());

    ASSERT_NO_FATAL_FAILURE(openNode(*manager, trendNode(*manager, "Sec")));
    EXPECT_EQ(V_TendVar.trouveNom("Humide")->Lines->Nbelt, 1);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Tendance(), V_TendVar.trouveNom("Sec"));
    EXPECT_FALSE(editor->LabelModifie->isVisible());

    d.then(Answer::Yes);
    press(manager->Btsupprimer);
    QCoreApplication::processEvents();  // the follow step, once the deletion is over
    EXPECT_EQ(V_TendVar.trouveNom("Sec"), nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->Tendance(), nullptr);
}

}  // namespace
