#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "herd/TLBChoixBestiauxFrm.h"
#include "herd/TMvtAnneeFrm.h"
#include "herd/TTVChoixAniProChaFrm.h"
#include "herd/TTroupeauFrm.h"
#include "model/CL_Troupeau.h"
#include "model/CL_QuantPrix.h"
#include "model/data_follow.h"
#include "sales/TCommercialisationFrm.h"
#include "qt/grid_view.h"
#include "ui/farm/demo_session.h"

namespace {

using HerdEditor = tarvel::ui::HerdWindowEditor;

// The program on a copy of the demonstration file, the GAEC's herd at hand.
struct HerdSession : DemoFileSession {
    TTroupeauFrm* herdWindow = nullptr;
    TMvtAnneeFrm* movements = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoFileSession::SetUp());
        herdWindow = window<TTroupeauFrm>();
        movements = window<TMvtAnneeFrm>();
        ASSERT_TRUE(herdWindow && movements);
    }

    void openHerds() {
        QAction* a = entry->menuItem("InventaireAnimaux");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        ASSERT_TRUE(herdWindow->isVisible());
    }
    void openSalesPlan() {
        QAction* a = entry->menuItem("Commercialisation1");
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
        ASSERT_TRUE(window<TCommercialisationFrm>()->isVisible());
    }
    // "Produits" opens the product picker; the product's node there.
    void offerProduct(const std::string& name, tarvel::platform::TreeNode*& node) {
        window<TCommercialisationFrm>()->BtBnProduit->click();
        auto* picker = window<TTVChoixProduitFrm>();
        ASSERT_TRUE(picker->isVisible());
        for (tarvel::platform::TreeNode* n : picker->TV.nodesInOrder())
            if (n->Level() == 1 && n->Text() == name) node = n;
        ASSERT_NE(node, nullptr) << name;
    }
    // Another copy of the demonstration file opened through the menu, every window left as it is.
    void openAnotherCopy(const std::string& other) {
        std::filesystem::copy_file(TARVEL_DEMO_FILE, other);
        ScriptedDialogs d;
        d.okToEveryMessage();
        d.chooseFile(other);
        MainForm->OuvrirClick(0);
        ASSERT_EQ(FicOuvert, 1);
    }
    tarvel::platform::GridModel& herdGrid(int tag) { return herdWindow->editor().grid(tag); }
};

std::string cp1252(const char* utf8) { return tarvel::qt::fromQString(QString::fromUtf8(utf8)).text; }

// The movement editor never stays on a herd the herd window no longer shows:
// another file read (the herd window dropping what it showed at its next
// activation), or the herd deleted.
TEST_F(HerdSession, TheMovementEditorGoesWithTheHerdShown) {
    ASSERT_NO_FATAL_FAILURE(openFarm(cp1252("GAEC des Prés")));
    ASSERT_NO_FATAL_FAILURE(openHerds());
    herdGrid(HerdEditor::gMvt).userMoveTo(4, 1);
    ASSERT_TRUE(movements->isVisible());
    const std::string other = path("Other.tvl");
    ASSERT_NO_FATAL_FAILURE(openAnotherCopy(other));
    // OK on the year of the file gone writes nothing into the file read.
    CL_Agriculteur* gaec = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->LesTroupeaux.Count() > 0) gaec = f;
    ASSERT_TRUE(gaec);
    const float deathsBefore = gaec->LesTroupeaux[0]->LesInvAni[0]->effectif[2];
    auto& year = movements->editor().GrMvt;
    year.setCursor(1, tarvel::ui::MovementWindowEditor::Deaths);
    year.userType(std::string(year.Cells(1, tarvel::ui::MovementWindowEditor::Deaths).size(), '\b') + "7");
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        movements->BtBnOK->click();
    }
    EXPECT_EQ(gaec->LesTroupeaux[0]->LesInvAni[0]->effectif[2], deathsBefore);
    // The step before the activation, as the framework runs it.
    tarvel::model::followAll(programDataSet());
    herdWindow->FormActivate();
    EXPECT_FALSE(movements->isVisible());

    // The herd of the file read, then deleted while the editor shows one of its
    // years.
    herdWindow->openOn(*gaec);
    ASSERT_EQ(herdWindow->PC->currentIndex(), HerdEditor::kMouvement);
    herdGrid(HerdEditor::gMvt).userMoveTo(5, 1);
    ASSERT_TRUE(movements->isVisible());
    herdWindow->editor().LBTroupeau.userSelect(0);
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        herdWindow->BtBnSup->click();
    }
    EXPECT_EQ(gaec->LesTroupeaux.Count(), 0);
    EXPECT_FALSE(movements->isVisible());
    ScriptedDialogs d;
    d.okToEveryMessage();
    herdWindow->close();
}

// Another file read while the sales plan shows a product with a sale typed:
// closing the plan then stores nothing into the farm gone, nor the file read.
TEST_F(HerdSession, TheSalesPlanLeftOpenOverAnotherFileStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ASSERT_NO_FATAL_FAILURE(openSalesPlan());
    auto* plan = window<TCommercialisationFrm>();
    auto* picker = window<TTVChoixProduitFrm>();
    tarvel::platform::TreeNode* colza = nullptr;
    ASSERT_NO_FATAL_FAILURE(offerProduct("Colza", colza));
    picker->TV.userSelect(colza);
    ASSERT_NE(plan->editor().current(), nullptr);
    auto& g = plan->editor().GrilleComm;
    // The harvest of the first year sold for 35 instead of 40 the next year.
    g.userMoveTo(2, 1);
    ASSERT_EQ(g.Cells(2, 1), "40");
    g.userType("\b\b35");
    ASSERT_TRUE(plan->editor().modifiedShown());

    const std::string other = path("Other.tvl");
    ASSERT_NO_FATAL_FAILURE(openAnotherCopy(other));
    const auto sizeBefore = std::filesystem::file_size(other);
    ScriptedDialogs d;
    plan->close();
    for (const auto& m : d.shown) ADD_FAILURE() << "asked: " << m.text;
    EXPECT_FALSE(plan->isVisible());
    EXPECT_EQ(std::filesystem::file_size(other), sizeBefore);
}

// The herd window's two pickers left open over another file: a category or an
// activity chosen there makes nothing of the farm or activities gone.
TEST_F(HerdSession, ThePickersLeftOpenOverAnotherFileChooseNothing) {
    ASSERT_NO_FATAL_FAILURE(openFarm(cp1252("GAEC des Prés")));
    ASSERT_NO_FATAL_FAILURE(openHerds());
    auto* categories = window<TLBChoixBestiauxFrm>();
    auto* activities = window<TTVChoixAniProChaFrm>();
    HerdEditor& e = herdWindow->editor();
    e.LBTroupeau.userSelect(e.LBTroupeau.Count() - 1);
    ASSERT_TRUE(categories->isVisible());
    herdWindow->PC->setCurrentIndex(HerdEditor::kProCha);
    herdGrid(HerdEditor::gProCha).userMoveTo(3, 1);
    herdWindow->BtBnProcha->click();
    ASSERT_TRUE(activities->isVisible());

    const std::string other = path("Other.tvl");
    ASSERT_NO_FATAL_FAILURE(openAnotherCopy(other));
    const auto sizeBefore = std::filesystem::file_size(other);
    ScriptedDialogs d;
    d.okToEveryMessage();
    // The user clicks the category picker (the step first, as the framework runs it):
    // it is filled again, then a category taken.
    tarvel::model::followAll(programDataSet());
    categories->FormActivate();
    categories->LB.userSelect(0);
    EXPECT_FALSE(categories->isVisible());
    tarvel::platform::TreeNode* leaf = nullptr;
    for (tarvel::platform::TreeNode* n : activities->TV.nodesInOrder())
        if (!n->HasChildren() && n->Objects<CL_Atelier>()) leaf = n;
    ASSERT_NE(leaf, nullptr);
    activities->TV.userSelect(leaf);
    activities->TV.userDoubleClick();
    for (CL_Agriculteur* f : V_Agriculteur) EXPECT_LE(f->LesTroupeaux.Count(), 1) << f->Nom;
    EXPECT_EQ(std::filesystem::file_size(other), sizeBefore);
}

// The product picker left open over another file: a product chosen there
// shows nothing of the farm gone.
TEST_F(HerdSession, TheProductPickerLeftOpenOverAnotherFileChoosesNothing) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ASSERT_NO_FATAL_FAILURE(openSalesPlan());
    auto* plan = window<TCommercialisationFrm>();
    auto* picker = window<TTVChoixProduitFrm>();
    tarvel::platform::TreeNode* colza = nullptr;
    ASSERT_NO_FATAL_FAILURE(offerProduct("Colza", colza));

    const std::string other = path("Other.tvl");
    ASSERT_NO_FATAL_FAILURE(openAnotherCopy(other));
    ScriptedDialogs d;
    d.okToEveryMessage();
    picker->TV.userSelect(colza);
    EXPECT_EQ(plan->editor().current(), nullptr);
    EXPECT_EQ(plan->editor().farm(), nullptr);
}

// The product picker closed by the window manager (title-bar X, Alt+F4) is only
// hidden: "Produits" shows it again, filled, and a product chosen there is shown.
TEST_F(HerdSession, TheProductPickerClosedByTheWindowManagerComesBack) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ASSERT_NO_FATAL_FAILURE(openSalesPlan());
    auto* plan = window<TCommercialisationFrm>();
    QPointer<TTVChoixProduitFrm> picker = window<TTVChoixProduitFrm>();
    tarvel::platform::TreeNode* colza = nullptr;
    ASSERT_NO_FATAL_FAILURE(offerProduct("Colza", colza));
    picker->TV.userSelect(colza);
    ASSERT_NE(plan->editor().current(), nullptr);

    // As the window manager asks: a spontaneous close through the native window.
    ASSERT_NE(picker->windowHandle(), nullptr);
    picker->windowHandle()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(window<TTVChoixProduitFrm>(), picker.data());

    colza = nullptr;
    ASSERT_NO_FATAL_FAILURE(offerProduct("Colza", colza));
    EXPECT_TRUE(picker->isVisible());
    picker->TV.userSelect(colza);
    ASSERT_NE(plan->editor().current(), nullptr);
    EXPECT_EQ(plan->editor().GrilleComm.Cells(2, 1), "40");
    ScriptedDialogs d;
    d.okToEveryMessage();
    plan->close();
}

// Every window of the program closed by the window manager, as a user's title-bar X
// or Alt+F4 does: it is hidden (or stays, when it refuses to close), never destroyed.
TEST_F(HerdSession, EveryWindowClosedByTheWindowManagerIsOnlyHidden) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ScriptedDialogs d;
    d.okToEveryMessage();
    tarvel::ui::WindowRegistry& windows = tarvel::ui::windowRegistry();
    for (const std::string& name : windows.names()) {
        auto* w = qobject_cast<QWidget*>(windows.find(name));
        // Modal dialogs end their own loop; they are not left about.
        if (!w || !w->isWindow() || qobject_cast<QDialog*>(w)) continue;
        SCOPED_TRACE(name);
        QPointer<QWidget> alive(w);
        const bool wasVisible = w->isVisible();
        w->show();
        ASSERT_NE(w->windowHandle(), nullptr);
        w->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(alive);
        EXPECT_EQ(windows.find(name), alive.data());
        if (!wasVisible) w->hide();
    }
}

// English chosen before the herd window and the sales plan are first opened:
// their grid titles, hints and buttons speak English.
TEST_F(HerdSession, TheHerdWindowAndSalesPlanSpeakTheLanguageChosenBefore) {
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        MainForm->CBLangue->setCurrentIndex(1);
        MainForm->CBLangueChange(1);
    }
    ASSERT_NO_FATAL_FAILURE(openFarm(cp1252("GAEC des Prés")));
    ASSERT_NO_FATAL_FAILURE(openHerds());
    ASSERT_EQ(herdWindow->PC->currentIndex(), HerdEditor::kMouvement);
    auto* title = herdWindow->findChild<QLabel*>("LabFinAnnee");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), "Head-counts at the end of the year");
    const std::pair<const char*, const char*> hints[] = {{"BtBnRien", "Empties the cell"},
                                                         {"BtBnSansBorne", "No maximum"},
                                                         {"BtBnProcha", "Animal activities"},
                                                         {"BtReportDroit", "Copy to the right"},
                                                         {"BtReportBas", "Copy down"}};
    for (auto [name, hint] : hints) {
        auto* b = herdWindow->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->toolTip().toStdString(), hint) << name;
    }
    ScriptedDialogs d;
    d.okToEveryMessage();
    herdWindow->close();
    ASSERT_NO_FATAL_FAILURE(openSalesPlan());
    auto* plan = window<TCommercialisationFrm>();
    EXPECT_EQ(plan->BtBnReportDroit->text().toStdString(), "Copy to the right");
    const tarvel::platform::GridModel& production = plan->editor().GrilleProd;
    EXPECT_EQ(production.Cells(0, 1), "Production");
    EXPECT_EQ(production.Cells(0, 2), "Inventory value");
    EXPECT_EQ(production.Cells(0, 3), "Remaining");
}

// A farm without herds: the herd window opens on the list; a click in the
// movement grid shows no movement editor.
TEST_F(HerdSession, ClicksInTheMovementGridWithoutAHerdDoNothing) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ASSERT_NO_FATAL_FAILURE(openHerds());
    herdWindow->PC->setCurrentIndex(HerdEditor::kMouvement);
    for (int col : {0, 1, 2, 4, 11})
        for (int row : {0, 1, 2}) herdGrid(HerdEditor::gMvt).userMoveTo(col, row);
    EXPECT_FALSE(movements->isVisible());
    ScriptedDialogs d;
    d.okToEveryMessage();
    herdWindow->close();
}

// The quit question names the herd window's edits while it holds them; once its
// close put them into the data and wrote the file, a quit loses nothing of them.
TEST_F(HerdSession, TheQuitQuestionNamesTheHerdsEditsOnlyWhileItHoldsThem) {
    ASSERT_NO_FATAL_FAILURE(openFarm(cp1252("GAEC des Prés")));
    ASSERT_NO_FATAL_FAILURE(openHerds());
    auto quitWarns = [] {
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_FALSE(MainForm->FormCloseQuery());
        return d.shown.size() == 1u && d.shown[0].text.find("perdues") != std::string::npos;
    };
    EXPECT_FALSE(quitWarns());
    herdWindow->PC->setCurrentIndex(HerdEditor::kMaxi);
    tarvel::platform::GridModel& maxi = herdGrid(HerdEditor::gMaxi);
    maxi.userMoveTo(2, 1);
    maxi.userType("7");
    ASSERT_TRUE(herdWindow->LabelModifieVisible());
    EXPECT_TRUE(quitWarns());
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        herdWindow->close();
    }
    ASSERT_FALSE(herdWindow->isVisible());
    EXPECT_FALSE(quitWarns());
}

// Ctrl+V on a grid of the herd window that takes no paste says so.
TEST_F(HerdSession, APasteOnTheMovementsIsToldItIsNotTaken) {
    ASSERT_NO_FATAL_FAILURE(openFarm(cp1252("GAEC des Prés")));
    ASSERT_NO_FATAL_FAILURE(openHerds());
    ASSERT_EQ(herdWindow->PC->currentIndex(), HerdEditor::kMouvement);
    tarvel::platform::GridModel& moves = herdGrid(HerdEditor::gMvt);
    const std::string before = moves.Cells(3, 1);
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        tarvel::platform::GridKey ctrlV;
        ctrlV.ctrl = true;
        ctrlV.letter = 'V';
        EXPECT_TRUE(moves.userKeyDown(ctrlV));
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "Rien ne se colle dans ce tableau");
    }
    EXPECT_EQ(moves.Cells(3, 1), before);
    ScriptedDialogs d;
    d.okToEveryMessage();
    herdWindow->close();
}

}  // namespace
