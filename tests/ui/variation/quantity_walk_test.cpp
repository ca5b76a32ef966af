#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "notes/TNoteAgriFrm.h"
#include "ui/farm/demo_session.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TAleaRdtFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "qt/grid_view.h"
#include "variation/TTVPrixChoixFrm.h"
#include "variation/TTVRdtChoixFrm.h"
#include "variation/trend_grid.h"

using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;

namespace quantity_walk_test {

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Types a cell and leaves it for the next one, as a user does.
void typeCell(tarvel::platform::GridModel& g, int col, int row, const std::string& text) {
    g.userMoveTo(col, row);
    g.userEdit(col, row, text);
    g.userMoveTo(col + 1, row);
}

// A line as the file keeps it: item, activity and its first ten values.
struct Kept {
    std::string item, activity;
    std::vector<float> values;
    bool operator==(const Kept&) const = default;
};
std::vector<Kept> kept(const CL_Tendance& set) {
    std::vector<Kept> out;
    for (const CL_Delta* l : *set.Lines)
        out.push_back({l->Item ? l->Item->Nom : "", l->Atelier ? l->Atelier->Nom : "",
                       std::vector<float>(l->Pcent, l->Pcent + 10)});
    return out;
}

TGereAleaRdtFrm* openQuantities() {
    MainForm->LBAleaClick(1);
    auto* manager = window<TGereAleaRdtFrm>();
    EXPECT_TRUE(manager && manager->isVisible());
    return manager;
}

// The node under the charges' scenarios with this text.
TreeNode* chargeScenario(TGereAleaRdtFrm& manager, const std::string& text) {
    TreeNode* scenarios = manager.editor().TV.Top(1)->Item(1);
    for (int i = 0; scenarios && i < scenarios->Count(); ++i)
        if (scenarios->Item(i)->Text() == text) return scenarios->Item(i);
    return nullptr;
}

void doubleClick(TreeModel& tree, TreeNode* node) {
    ASSERT_TRUE(node);
    tree.userSelect(node);
    tree.userDoubleClick();
}

// From the dashboard's "Aleas": a charge quantity scenario made, the nitrogen picked
// (one line per crop using it), values typed in value mode and stored; the file
// opened again holds the same lines. The precision switch keeps "Modifié !" so
// that closing asks; once a farm uses the scenario it cannot be deleted.
TEST_F(DemoFileSession, QuantityScenarioMadePickedTypedStoredAndAUsedOneRefused) {
    ScriptedDialogs d;
    TGereAleaRdtFrm* manager = openQuantities();
    ASSERT_TRUE(manager);
    d.type("Gel");
    doubleClick(manager->editor().TV, chargeScenario(*manager, "[...]"));
    ASSERT_EQ(V_ScenQCharge.Nbelt, 1);

    auto* editor = window<TAleaRdtFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_EQ(editor->Tendance(), V_ScenQCharge[0]);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Scénario des quantités de charges"));
    EXPECT_EQ(editor->Grille0.Cells(3, 0), "Atelier");
    EXPECT_EQ(editor->Grille0.Cells(5, 0), "    A ");
    // The extension and the precision are offered from the first opening.
    EXPECT_TRUE(editor->BtBnPcent->isVisible());
    EXPECT_TRUE(editor->RGPrecision.box->isVisible());

    // The item button shows the quantity picker over the charges.
    click(editor->BtDonnees);
    auto* picker = window<TTVRdtChoixFrm>();
    ASSERT_TRUE(picker && picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QString::fromUtf8("Les Charges"));
    // Kept on top, it leaves the item and activity columns it fills in sight.
    auto* view = editor->findChild<tarvel::qt::GridView*>();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    for (int col : {2, 3}) {
        const QRect cell = view->visualRect(view->model()->index(1, col));
        const QRect onScreen(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
        EXPECT_FALSE(picker->frameGeometry().intersects(onScreen)) << "over column " << col;
    }
    TreeNode* nitrogen = nullptr;
    for (TreeNode* n : picker->TV.nodesInOrder())
        if (n->Text() == "Ammonitrate") nitrogen = n;
    // The editor opened on the item column, where the picker writes; the picker,
    // activated by the user's click, stays where it was shown.
    EXPECT_EQ(editor->Grille0.Col(), 2);
    EXPECT_EQ(editor->Grille0.Row(), 1);
    const QPoint placed = picker->pos();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(picker, &activate);
    EXPECT_EQ(picker->pos(), placed);
    doubleClick(picker->TV, nitrogen);
    EXPECT_EQ(kept(*V_ScenQCharge[0]),
              (std::vector<Kept>{{"Ammonitrate", "Bl\xe9 tendre", std::vector<float>(10, 100.0f)},
                                 {"Ammonitrate", "Orge d'hiver", std::vector<float>(10, 100.0f)},
                                 {"Ammonitrate", "Colza d'hiver", std::vector<float>(10, 100.0f)}}));
    EXPECT_EQ(editor->Grille0.Cells(4, 2), "400");
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    click(editor->BtDonnees);
    EXPECT_FALSE(picker->isVisible());

    // The set's notes.
    click(editor->BtBnNotes);
    auto* notes = window<TNoteAgriFrm>();
    ASSERT_TRUE(notes && notes->isVisible());
    EXPECT_EQ(notes->editor().target(), &V_ScenQCharge[0]->Notes);
    EXPECT_EQ(notes->editor().caption, "Gel");
    notes->close();

    // Value mode: quantities of nitrogen typed, then stored.
    click(editor->RGPcentVal1);
    EXPECT_EQ(editor->Grille0.Cells(5, 1), "500");
    typeCell(editor->Grille0, 5, 1, "550");  // 110 % of 500
    typeCell(editor->Grille0, 6, 2, "360");  // 90 % of 400
    click(editor->BtBnStocker);
    EXPECT_FALSE(editor->LabelModifie->isVisible());
    const std::vector<Kept> stored = kept(*V_ScenQCharge[0]);
    EXPECT_FLOAT_EQ(stored[0].values[0], 110.0f);
    EXPECT_FLOAT_EQ(stored[1].values[1], 90.0f);

    // The precision switch stores a typed value into the line, not into the file:
    // "Modifié !" stays, and closing asks (Yes: the file is written).
    typeCell(editor->Grille0, 7, 3, "900");
    click(editor->RGPrecision.two);
    EXPECT_EQ(editor->Grille0.Cells(7, 3), "900.00");
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    d.then(Answer::Cancel).then(Answer::Yes);
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->close());
    EXPECT_FALSE(editor->isVisible());

    // The farm's definition takes the scenario; the file is opened again.
    CL_Agriculteur* farm = V_Agriculteur[0];
    farm->DefSim->ScenQCharge = V_ScenQCharge[0];
    farm->DefSim->NoSQCharge = 1;
    ASSERT_TRUE(ES->ecrireFichier());
    manager->close();
    openThroughMenu(file);
    tarvel::setDialogs(&d);
    ASSERT_EQ(V_ScenQCharge.Nbelt, 1);
    std::vector<Kept> reread = kept(*V_ScenQCharge[0]);
    std::vector<Kept> expected = stored;
    expected[2].values[2] = 200.0f;  // 900 of 450
    EXPECT_EQ(reread, expected);

    manager = openQuantities();
    doubleClick(manager->editor().TV, chargeScenario(*manager, "Gel"));
    ASSERT_EQ(manager->editor().currentSet(), V_ScenQCharge[0]);
    d.then(Answer::Ok);
    click(manager->Btsupprimer);
    EXPECT_EQ(d.shown.back().text, "Une exploitation l'utilise : suppression impossible");
    EXPECT_EQ(V_ScenQCharge.Nbelt, 1);
}

// A product quantity trend: the apples picked give the orchard's line, its base
// the largest of its phases; renaming the trend stores what was typed first, and
// deleting it closes the editor without a question.
TEST_F(DemoFileSession, QuantityTrendStoredByARenameAndDroppedByADeletion) {
    ScriptedDialogs d;
    TGereAleaRdtFrm* manager = openQuantities();
    ASSERT_TRUE(manager);
    TreeModel& tree = manager->editor().TV;
    d.type("Pluie");
    doubleClick(tree, tree.Top(0)->Item(0)->Item(0));
    ASSERT_EQ(V_TendQProd.Nbelt, 1);
    CL_Tendance* trend = V_TendQProd[0];
    auto* editor = window<TAleaRdtFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Tendance des quantités produites"));

    click(editor->BtDonnees);
    auto* picker = window<TTVRdtChoixFrm>();
    ASSERT_TRUE(picker && picker->isVisible());
    TreeNode* apples = nullptr;
    for (TreeNode* n : picker->TV.nodesInOrder())
        if (n->Text() == "Pommes") apples = n;
    editor->Grille0.userMoveTo(2, 1);
    doubleClick(picker->TV, apples);
    ASSERT_EQ(trend->Lines->Nbelt, 1);
    EXPECT_EQ(editor->Grille0.Cells(3, 1), "Pommes de table");
    EXPECT_EQ(editor->Grille0.Cells(4, 1), "45 000");

    typeCell(editor->Grille0, 5, 1, "120");
    ASSERT_TRUE(editor->LabelModifie->isVisible());
    d.type("Averse");
    click(manager->BtModifier);
    EXPECT_EQ(trend->Nom, "Averse");
    EXPECT_FLOAT_EQ(trend->Lines->Elements[0]->Pcent[0], 120.0f);
    EXPECT_FALSE(editor->LabelModifie->isVisible());

    // In English the title still names the set's kind; back to French.
    MainForm->CBLangueChange(1);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Product quantity trend"));
    EXPECT_EQ(editor->Grille0.Cells(3, 0), "Activity");
    MainForm->CBLangueChange(0);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Tendance des quantités produites"));

    d.then(Answer::Yes);
    click(manager->Btsupprimer);
    QCoreApplication::processEvents();  // the follow step, once the deletion is over
    EXPECT_EQ(V_TendQProd.Nbelt, 0);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(editor->Tendance(), nullptr);
}

// The price and quantity pickers left up while the language changes take their
// family's title in the new language, as the windows around them do.
TEST_F(DemoFileSession, TheScenarioPickersTakeANewLanguageWhileUp) {
    ScriptedDialogs d;
    CL_Tendance* trend = V_TendPrixProd.trouveNom("Hausse des c\xe9r\xe9" "ales");
    ASSERT_NE(trend, nullptr);
    auto* prices = window<TAleaPrixFrm>();
    prices->openOn(*trend, tarvel::variation::kFamilyProducts, tarvel::variation::kKindTrend, "Produits");
    click(prices->BtDonnees);
    auto* pricePicker = window<TTVPrixChoixFrm>();
    ASSERT_TRUE(pricePicker && pricePicker->isVisible());

    TGereAleaRdtFrm* manager = openQuantities();
    ASSERT_TRUE(manager);
    d.type("Gel");
    doubleClick(manager->editor().TV, chargeScenario(*manager, "[...]"));
    auto* quantities = window<TAleaRdtFrm>();
    ASSERT_TRUE(quantities && quantities->isVisible());
    click(quantities->BtDonnees);
    auto* quantityPicker = window<TTVRdtChoixFrm>();
    ASSERT_TRUE(quantityPicker && quantityPicker->isVisible());
    ASSERT_TRUE(pricePicker->isVisible());

    const struct {
        int language;
        const char *prices, *quantities;
    } cases[] = {{1, "Products", "Charges"}, {2, "Productos", "Las Cargas"}, {0, "Les Produits", "Les Charges"}};
    for (const auto& c : cases) {
        MainForm->CBLangue->setCurrentIndex(c.language);
        MainForm->CBLangueChange(c.language);
        QApplication::processEvents();
        EXPECT_EQ(pricePicker->windowTitle().toStdString(), c.prices) << c.language;
        EXPECT_EQ(quantityPicker->windowTitle().toStdString(), c.quantities) << c.language;
    }
}

}  // namespace quantity_walk_test
