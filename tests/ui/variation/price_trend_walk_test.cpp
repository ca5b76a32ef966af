#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "ui/farm/demo_session.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"
#include "variation/trend_grid.h"

namespace {

namespace var = tarvel::variation;

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The node of an item in the picker's tree.
tarvel::platform::TreeNode* nodeOf(TTVPrixChoixFrm& picker, const std::string& name) {
    for (tarvel::platform::TreeNode* n : picker.TV.nodesInOrder())
        if (n->Level() > 0 && n->Text() == name) return n;
    return nullptr;
}

// The demonstration's product trend opened in the editor; two items picked, values
// typed in value mode, stored; the file read again shows the same lines, and
// writing it again gives the same bytes.
TEST_F(DemoFileSession, PriceTrendItemsPickedValuesTypedStoredAndReopenedIdentical) {
    ScriptedDialogs d;
    CL_Tendance* trend = V_TendPrixProd.trouveNom("Hausse des c\xe9r\xe9" "ales");
    ASSERT_NE(trend, nullptr);
    auto* editor = window<TAleaPrixFrm>();
    editor->openOn(*trend, var::kFamilyProducts, var::kKindTrend, "Produits");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->LabTitreLabel->text(), QString::fromUtf8("Hausse des céréales"));
    EXPECT_EQ(editor->Grille0.Cells(2, 1), "Bl\xe9 tendre");
    EXPECT_EQ(editor->Grille0.Cells(5, 1), "100");
    EXPECT_FALSE(editor->LabelModifie->isVisible());

    // The picker: the products by category; Orge and Colza into the two empty rows.
    click(editor->BtDonnees);
    auto* picker = window<TTVPrixChoixFrm>();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Les Produits");
    for (auto [row, name] : {std::pair{2, "Orge"}, std::pair{3, "Colza"}}) {
        editor->Grille0.userMoveTo(var::kColItem, row);
        tarvel::platform::TreeNode* node = nodeOf(*picker, name);
        ASSERT_NE(node, nullptr) << name;
        picker->TV.setSelected(node);
        picker->TVDblClick();
        EXPECT_EQ(editor->Grille0.Cells(var::kColItem, row), name);
    }
    EXPECT_EQ(editor->Grille0.RowCount(), 6);
    EXPECT_TRUE(editor->LabelModifie->isVisible());

    // Value mode: the prices times the percentages; Orge (190) typed 209 in year 1, 228 in year 2.
    click(editor->RGPcentVal1);
    EXPECT_TRUE(editor->valueMode);
    EXPECT_EQ(editor->Grille0.Cells(6, 1), "214");  // 210 x 102 %
    EXPECT_TRUE(editor->LabelModifie->isVisible());  // the picks wait for the file
    editor->Grille0.userMoveTo(5, 2);
    editor->Grille0.userEdit(5, 2, "209");
    editor->Grille0.userMoveTo(6, 2);
    editor->Grille0.userEdit(6, 2, "228");
    editor->Grille0.userMoveTo(var::kColItem, 2);
    click(editor->BtBnStocker);
    EXPECT_FALSE(editor->LabelModifie->isVisible());
    editor->close();
    EXPECT_FALSE(picker->isVisible());

    const std::string written = bytesOf(file);
    openThroughMenu(file);
    trend = V_TendPrixProd.trouveNom("Hausse des c\xe9r\xe9" "ales");
    ASSERT_NE(trend, nullptr);
    ASSERT_EQ(trend->Lines->Nbelt, 3);
    const CL_Delta& orge = *trend->Lines->Elements[1];
    EXPECT_EQ(orge.Item->Nom, "Orge");
    EXPECT_FLOAT_EQ(orge.Pcent[0], 110.0f);
    EXPECT_FLOAT_EQ(orge.Pcent[1], 120.0f);
    EXPECT_FLOAT_EQ(orge.Pcent[2], 100.0f);
    EXPECT_EQ(trend->Lines->Elements[2]->Item->Nom, "Colza");
    EXPECT_FLOAT_EQ(trend->Lines->Elements[0]->Pcent[9], 118.0f);
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_EQ(bytesOf(file), written);

    // Opened again, the editor shows what was stored; closing asks nothing.
    editor->openOn(*trend, var::kFamilyProducts, var::kKindTrend, "Produits");
    EXPECT_EQ(editor->Grille0.Cells(var::kColItem, 3), "Colza");
    EXPECT_TRUE(editor->close());
}

// The switch leaves "Modifié !" until the file is written, so that closing asks;
// the notes button opens the notes of the set.
TEST_F(DemoFileSession, PriceTrendSwitchAsksAtClosingAndNotesOpen) {
    ScriptedDialogs d;
    CL_Tendance* trend = V_TendPrixProd.trouveNom("Hausse des c\xe9r\xe9" "ales");
    ASSERT_NE(trend, nullptr);
    auto* editor = window<TAleaPrixFrm>();
    editor->openOn(*trend, var::kFamilyProducts, var::kKindScenario, "Produits");
    EXPECT_EQ(editor->Grille0.Cells(5, 0), "    A ");
    editor->Grille0.userMoveTo(7, 1);
    editor->Grille0.userEdit(7, 1, "150");
    editor->Grille0.userMoveTo(var::kColItem, 1);
    click(editor->RGPcentVal1);
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    d.then(tarvel::Dialogs::Answer::Cancel);
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    d.then(tarvel::Dialogs::Answer::Yes);
    EXPECT_TRUE(editor->close());
    EXPECT_FLOAT_EQ(trend->Lines->Elements[0]->Pcent[2], 150.0f);
    editor->openOn(*trend, var::kFamilyProducts, var::kKindScenario, "Produits");
    EXPECT_TRUE(editor->BtBnNotes->isEnabled());
    click(editor->BtBnNotes);
    EXPECT_TRUE(editor->close());
}

}  // namespace
