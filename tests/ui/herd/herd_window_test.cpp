#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTabWidget>
#include <sstream>
#include <string>
#include <vector>

#include "clipboard.h"
#include "datafile/CL_ES.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/farm_windows.h"
#include "farm/herd_movement_editor.h"
#include "herd/TLBChoixBestiauxFrm.h"
#include "herd/TMvtAnneeFrm.h"
#include "herd/TTVChoixAniProChaFrm.h"
#include "model/dictionary_removals.h"
#include "herd/TTroupeauFrm.h"
#include "herd/herd_windows.h"
#include "output/TForme01Frm.h"
#include "output/output_windows.h"
#include "qt/grid_view.h"
#include "shell/window_registry.h"
#include "ui/herd/herd_window_fixture.h"

using Answer = tarvel::Dialogs::Answer;
using Editor = tarvel::ui::HerdWindowEditor;

namespace {

// The herd window and its pickers as the program registers them, with the output
// table and the farm data-entry window.
class HerdWindows : public HerdData {
protected:
    tarvel::ui::WindowRegistry windows;
    ScriptedDialogs dialogs;
    TTroupeauFrm* w = nullptr;
    TLBChoixBestiauxFrm* categories = nullptr;
    TTVChoixAniProChaFrm* activities = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HerdData::SetUp());
        tarvel::setDialogs(&dialogs);
        tarvel::ui::registerOutputWindows(windows);
        tarvel::ui::registerFarmWindows(windows);
        tarvel::ui::registerHerdWindows(windows);
        w = windows.find<TTroupeauFrm>();
        categories = windows.find<TLBChoixBestiauxFrm>();
        activities = windows.find<TTVChoixAniProChaFrm>();
        ASSERT_TRUE(w && categories && activities);
    }
    void TearDown() override {
        windows.clear();
        HerdData::TearDown();
    }

    GridModel& grid(int tag) { return w->editor().grid(tag); }
    // The user clicks the tab of a page.
    void page(Editor::Page p) { w->PC->setCurrentIndex(p); }
    // The user clicks a cell and types its text.
    void typeInto(int tag, int col, int row, const std::string& text) {
        GridModel& g = grid(tag);
        g.userMoveTo(col, row);
        g.userEdit(col, row, text);
    }
    // What the data file keeps of the farm's herds, line by line, then the movements.
    static std::string herdsOf(const CL_Agriculteur& f) {
        std::ostringstream out;
        for (const CL_Troupeau* h : f.LesTroupeaux) {
            out << h->CatBestiaux->Nom << "\n";
            for (const CL_InvAni* l : h->LesInvAni) {
                out << l->NoAnimal << " " << l->Reproducteur << " |";
                for (int y = 0; y < 10; ++y)
                    out << " " << l->effMax[y] << "/" << l->prixVenteUnitaire[y] << "/" << l->NoAtelier[y] << "/"
                        << l->effectif[y] << "/" << l->effVendu[y] << "/" << l->valAchat[y];
                for (float v : l->valInvUnitaire) out << " " << v;
                out << "\n";
            }
            for (const CL_MvtAni* m : h->LesMvt)
                out << m->Ligne << " " << m->Type << " " << m->DateMvt << " " << m->Effectif << " " << m->Info << "\n";
        }
        return out.str();
    }
};

TEST_F(HerdWindows, TheFarmWindowsHerdItemOpensTheWindowOnItsFarm) {
    auto* entry = windows.find<TAgriSaisieFrm>();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->companions.herd);
    addHerd(sheep);
    w->editor().Initialise = true;
    entry->companions.herd(*farm);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->editor().farm(), farm);
    EXPECT_EQ(w->PC->currentIndex(), Editor::kMouvement);
    EXPECT_EQ(w->editor().LabNomTroupeau, "Ovins");
}

TEST_F(HerdWindows, AHerdPlannedInTheWindowIsFoundAgainInTheDataFile) {
    w->openOn(*farm);
    EXPECT_EQ(w->PC->currentIndex(), Editor::kNature);
    // "[...]" opens the category picker; the cattle make a new herd.
    Editor& e = w->editor();
    e.LBTroupeau.userSelect(e.LBTroupeau.Count() - 1);
    ASSERT_TRUE(categories->isVisible());
    ASSERT_EQ(categories->LB.Count(), 3);
    dialogs.then(Answer::Yes);
    categories->LB.userSelect(0);
    EXPECT_FALSE(categories->isVisible());
    ASSERT_EQ(farm->LesTroupeaux.Count(), 1);
    EXPECT_EQ(w->PC->currentIndex(), Editor::kMouvement);

    // Ten cows at the start.
    typeInto(Editor::gMvt, 2, 1, "10");
    page(Editor::kMaxi);
    typeInto(Editor::gMaxi, 4, 1, "12");
    w->BtReportDroit->click();
    page(Editor::kPrix);
    ASSERT_FALSE(w->BtBnSansBorne->isVisibleTo(w));
    typeInto(Editor::gPrix, 2, 2, "350");
    page(Editor::kValInv);
    typeInto(Editor::gValInv, 3, 1, "1300");
    typeInto(Editor::gValInv, 2, 2, "O");
    page(Editor::kAchat);
    typeInto(Editor::gAchat, 5, 3, "2");
    page(Editor::kPrixAchat);
    typeInto(Editor::gPrixAchat, 5, 3, "950");
    page(Editor::kProCha);
    grid(Editor::gProCha).userMoveTo(3, 1);
    w->BtBnProcha->click();
    ASSERT_TRUE(activities->isVisible());
    const tarvel::platform::TreeNode* dairyNode = nullptr;
    for (tarvel::platform::TreeNode* n : activities->TV.nodesInOrder())
        if (n->Objects<CL_Atelier>() == dairy) dairyNode = n;
    ASSERT_TRUE(dairyNode);
    activities->TV.userSelect(const_cast<tarvel::platform::TreeNode*>(dairyNode));
    activities->TV.userDoubleClick();
    EXPECT_EQ(grid(Editor::gProCha).Cells(3, 1), "Laitier");
    w->BtReportDroit->click();

    // One year's movements: a click in a year cell of the movement grid shows the
    // movement editor on it; one cow dies, OK simulates the herd again.
    page(Editor::kMouvement);
    auto* movements = windows.find<TMvtAnneeFrm>();
    ASSERT_NE(movements, nullptr);
    EXPECT_FALSE(movements->isVisible());
    grid(Editor::gMvt).userMoveTo(4, 1);
    ASSERT_TRUE(movements->isVisible());
    GridModel& year = movements->editor().GrMvt;
    year.setCursor(1, tarvel::ui::MovementWindowEditor::Deaths);
    year.userType(std::string(year.Cells(1, tarvel::ui::MovementWindowEditor::Deaths).size(), '\b') + "1");
    EXPECT_FALSE(w->LabelModifie->isVisible());
    movements->BtBnOK->click();
    EXPECT_TRUE(w->LabelModifie->isVisible());
    EXPECT_EQ(w->editor().sim.cell(1, 1)->Mort, 1);
    CL_Troupeau* h = farm->LesTroupeaux[0];
    EXPECT_EQ(lineOf(h, 1)->effectif[2], 9);
    EXPECT_EQ(lineOf(h, 3)->effectif[4], 2);

    // Closing writes the file, and takes the activity picker with it.
    ASSERT_TRUE(activities->isVisible());
    std::filesystem::remove(file);
    w->close();
    EXPECT_FALSE(activities->isVisible());
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string before = herdsOf(*farm);
    EXPECT_NE(before.find("1 44 1 1 0"), std::string::npos) << before;  // the death
    EXPECT_NE(before.find("3 47 3 2 950"), std::string::npos) << before;  // the planned purchase
    reread();
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    farm = V_Agriculteur[0];
    EXPECT_EQ(herdsOf(*farm), before);

    // Reopened: the same plan and movements.
    w->openOn(*farm);
    EXPECT_EQ(w->PC->currentIndex(), Editor::kMouvement);
    h = farm->LesTroupeaux[0];
    EXPECT_EQ(lineOf(h, 3)->EffAAcheter[3], 2);
    EXPECT_EQ(lineOf(h, 3)->PrixAAcheter[3], 950);
    EXPECT_EQ(w->editor().sim.cell(1, 1)->Mort, 1);
    EXPECT_EQ(grid(Editor::gMvt).Cells(2, 1), "10");
    EXPECT_EQ(grid(Editor::gMvt).Cells(4, 1), "9");
    page(Editor::kProCha);
    EXPECT_EQ(grid(Editor::gProCha).Cells(11, 1), "Laitier");
    w->close();
}

// A block of cells chosen with Shift and the arrows is copied, and pasted from
// another cell, with the keys on the grid itself.
// The activity picker stays open: an activity deleted in its manager since the tree
// was filled is chosen no more.
TEST_F(HerdWindows, AnActivityDeletedWhileThePickerShowsItIsChosenNoMore) {
    auto* fattening = add(V_Animaux, new CL_Atelier());
    fattening->Nom = "Engraissement";
    fattening->Categorie = dairy->Categorie;
    farm->LesTroupeaux.add(new CL_Troupeau(cattle, V_Bestiaux));
    w->openOn(*farm);
    page(Editor::kProCha);
    grid(Editor::gProCha).userMoveTo(3, 1);
    w->BtBnProcha->click();
    ASSERT_TRUE(activities->isVisible());
    tarvel::platform::TreeNode* node = nullptr;
    for (tarvel::platform::TreeNode* n : activities->TV.nodesInOrder())
        if (n->Text() == "Engraissement") node = n;
    ASSERT_TRUE(node);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Animaux, fattening));
    activities->TV.userSelect(node);
    activities->TV.userDoubleClick();
    EXPECT_EQ(grid(Editor::gProCha).Cells(3, 1), "");
    EXPECT_EQ(grid(Editor::gProCha).Objects<CL_Atelier>(3, 1), nullptr);
}

TEST_F(HerdWindows, ABlockOfCellsIsCopiedAndPastedWithTheKeys) {
    CL_Troupeau* h = addHerd(cattle);
    lineOf(h, 1)->effectif[0] = 10;
    w->openOn(*farm);
    page(Editor::kMaxi);
    auto* view = w->findChild<tarvel::qt::GridView*>("GrilleMaxi");
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(w);
    view->setFocus();
    GridModel& g = grid(Editor::gMaxi);
    ASSERT_GE(g.RowCount(), 3);
    g.setCursor(2, 1);
    auto keys = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    keys("12");
    key(Qt::Key_Right);
    keys("13");
    key(Qt::Key_Down);
    keys("23");
    key(Qt::Key_Left);
    keys("22");
    key(Qt::Key_Up);
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(2, 1));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g.Selection(), (tarvel::platform::GridRect{2, 1, 3, 2}));
    key(Qt::Key_C, Qt::ControlModifier);
    std::string copied, error;
    ASSERT_TRUE(tarvel::platform::clipboard().text(copied, error));
    EXPECT_EQ(copied, "12\t13\r\n22\t23\r\n");

    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(5, 1));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ((std::vector<std::string>{g.Cells(5, 1), g.Cells(6, 1), g.Cells(5, 2), g.Cells(6, 2)}),
              (std::vector<std::string>{"12", "13", "22", "23"}));
    EXPECT_TRUE(w->LabelModifie->isVisible());
    w->close();
}

TEST_F(HerdWindows, TheResultsPageSendsHerdTablesToTheOutputTable) {
    CL_Troupeau* h = addHerd(cattle);
    lineOf(h, 1)->effectif[0] = 10;
    w->openOn(*farm);
    page(Editor::kResultats);
    // "Valeur" / "Inventaire" is the sixth node.
    std::vector<tarvel::platform::TreeNode*> nodes = w->TVResultat.nodesInOrder();
    ASSERT_EQ(nodes.size(), 10u);
    auto* table = windows.find<TForme01Frm>();
    ASSERT_TRUE(table);
    table->Origine = "Graph";  // the chart wrote the table last
    w->TVResultat.userSelect(nodes[6]);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->Origine, "");  // its precision switch redraws the herd table, not the chart's
    EXPECT_EQ(table->table().cell(0, 1), "Vaches");
    EXPECT_EQ(table->table().cell(0, 6), "Total Autres");
    w->close();
}

// Shortened as far as it goes (for a picker below it), the window keeps the group of
// its effectives' switch whole: both choices in reach.
TEST_F(HerdWindows, ShortenedAsFarAsItGoesTheWindowKeepsItsSwitchesWhole) {
    auto* effectives = w->findChild<QGroupBox*>("RGCouS");
    ASSERT_TRUE(effectives);
    w->show();
    w->resize(w->width(), w->minimumSizeHint().height());
    QApplication::processEvents();
    EXPECT_GE(effectives->height(), effectives->minimumSizeHint().height());
    for (QRadioButton* b : {w->RGCouSAvec, w->RGCouSConstant})
        EXPECT_GE(b->visibleRegion().boundingRect().height(), b->minimumSizeHint().height()) << b->objectName().toStdString();
    w->hide();
}

TEST_F(HerdWindows, TheDemonstrationFarmHasAPlannedHerd) {
    ES->dataFilePath = TARVEL_DEMO_FILE;
    reread();
    CL_Agriculteur* gaec = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->LesTroupeaux.Count() > 0) gaec = f;
    ASSERT_TRUE(gaec);
    CL_Troupeau* h = gaec->LesTroupeaux[0];
    ASSERT_EQ(h->LesInvAni.Nbelt, 3);
    w->openOn(*gaec);
    EXPECT_EQ(w->PC->currentIndex(), Editor::kMouvement);
    CL_InvAni* cows = lineOf(h, 1);
    EXPECT_EQ(cows->effectif[0], 55);
    for (int y = 0; y < 10; ++y) {
        EXPECT_LE(cows->effectif[y + 1], 60);
        EXPECT_NE(cows->Atelier[y], nullptr);
    }
    EXPECT_GT(cows->effVendu[3], 0);
    EXPECT_EQ(lineOf(h, 3)->EffAAcheter[0], 5);
    EXPECT_EQ(lineOf(h, 3)->PrixAAcheter[0], 1200);
    EXPECT_EQ(cows->valInvUnitaire[10], 1600);
    // Nothing changed: closing writes nothing over the demonstration file.
    ES->dataFilePath.clear();
    w->close();
}

}  // namespace
