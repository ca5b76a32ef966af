#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "activity/TAtelierFrm.h"
#include "activity_editor_fixture.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "support/grid_input.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;

namespace {

std::string cp(const QString& s) { return tarvel::qt::fromQString(s).text; }

// The window over the editor, made offscreen: what it shows and forwards.
class ActivityWindow : public ActivityFixture<TAtelierFrm> {
protected:
    Editor& editor() override { return f->editor(); }

    CL_Atelier* open(CL_Vecteur<CL_Atelier>& v) {
        CL_Atelier* a = v[0];
        f->Ouvrir(a, "Groupe", a->Nature, a->Espece);
        return a;
    }
    template <class W>
    W* child(const char* name) {
        W* w = f->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(ActivityWindow, TabsFollowTheNature) {
    struct Case {
        CL_Vecteur<CL_Atelier>* v;
        bool valInv, avance, prodImmo, prodImmoEnabled, parPied;
    } cases[] = {
        {&V_Animaux, true, false, false, false, false},
        {&V_Culture, false, true, true, true, true},
        {&V_Vivrier, false, true, true, false, true},
        {&V_Perenne, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        CL_Atelier* a = open(*c.v);
        SCOPED_TRACE(a->Nom);
        EXPECT_EQ(f->PC->isTabVisible(Editor::kValInv), c.valInv);
        EXPECT_EQ(f->PC->isTabVisible(Editor::kAvance), c.avance);
        EXPECT_EQ(f->PC->isTabVisible(Editor::kProdImmo), c.prodImmo);
        EXPECT_EQ(f->PC->isTabEnabled(Editor::kProdImmo), c.prodImmoEnabled);
        for (int t : {Editor::kPiedHa, Editor::kProdPied, Editor::kChPied})
            EXPECT_EQ(f->PC->isTabVisible(t), c.parPied);
        EXPECT_EQ(f->PC->currentIndex(), Editor::kProduits);
        EXPECT_EQ(cp(child<QLabel>("LabAtelier")->text()), a->Nom + "        ");
        ASSERT_TRUE(f->Fermer());
    }
}

// The picker button shows the list the editor says it opens.
TEST_F(ActivityWindow, VolumePickerButtonSaysWhatItOpens) {
    open(V_Culture);
    ASSERT_TRUE(f->chooseTab(Editor::kVolume));
    GridModel& v = grid(Editor::kVolume);
    ASSERT_EQ(v.Col(), 2);
    const std::string produit = f->BtBnProduit->text().toStdString();
    v.userMoveTo(4, 1);
    const std::string charge = f->BtBnProduit->text().toStdString();
    EXPECT_NE(produit, charge);
    v.userMoveTo(2, 1);
    EXPECT_EQ(f->BtBnProduit->text().toStdString(), produit);
    ASSERT_TRUE(f->chooseTab(Editor::kCharges));
    EXPECT_EQ(f->BtBnProduit->text().toStdString(), charge);
    ASSERT_TRUE(f->chooseTab(Editor::kAvance));
    EXPECT_FALSE(f->BtBnProduit->isEnabled());
    EXPECT_FALSE(child<QPushButton>("BtBnVideTout")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("BtBnReportDroit")->isEnabled());
}

// A quantity typed and left shows as the stored ones beside it do.
TEST_F(ActivityWindow, ATypedQuantityIsShownLikeTheStoredOnes) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {78, 0, 0});
    open(V_Culture);
    f->show();
    GridModel& g = grid(Editor::kProduits);
    auto* view = f->findChild<tarvel::qt::GridView*>("GrilleProduits");
    ASSERT_NE(view, nullptr);
    grid_input::focus(*view);
    grid_input::click(*view, 6, 1);
    grid_input::keys(*view, "50");
    grid_input::key(*view, Qt::Key_Tab);
    EXPECT_EQ(g.Cells(5, 1), "78.00");
    EXPECT_EQ(g.Cells(6, 1), "50.00");
    grid_input::keys(*view, "1234.5");
    grid_input::key(*view, Qt::Key_Return);
    EXPECT_EQ(g.Cells(7, 1), "1 234.50");
    f->hide();
}

// A tab whose grid does not pass is shown again; the error log names it by the tab's caption.
TEST_F(ActivityWindow, ARefusedTabIsShownAgain) {
    CL_Atelier* a = V_Culture[0];
    CL_ItemParAtelier* product = addLine(a->V_Produit, ble, {0, 1, 0});
    open(V_Culture);
    ASSERT_TRUE(f->chooseTab(Editor::kVolume));
    ScriptedDialogs d;
    d.okToEveryMessage();
    FrenchTables french;
    chooseVolume(grid(Editor::kVolume), 1, product, nullptr);
    EXPECT_FALSE(f->chooseTab(Editor::kExter));
    EXPECT_EQ(f->PC->currentIndex(), Editor::kVolume);
    EXPECT_EQ(tarvel::errorLog().lines(),
              (std::vector<std::string>{cp(f->PC->tabText(Editor::kVolume)) + " ligne 1 : pas de quantit\xe9"}));
}

// The messages follow the tabs' captions of the language chosen, not the built-in titles.
TEST_F(ActivityWindow, MessagesNameTheTabByItsTranslatedCaption) {
    CL_Atelier* a = V_Culture[0];
    CL_ItemParAtelier* product = addLine(a->V_Produit, ble, {0, 1, 0});
    TempFolder log;
    struct Untranslate {
        ~Untranslate() { Trad = nullptr; }
    } untranslate;
    tarvel::shell::TranslationParticipants none;
    tarvel::shell::installTranslation(std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, log.path() / "log.txt"), 'E', none);
    f->TexteCaption(*Trad);
    f->IniCaption();
    const std::string volume = cp(f->PC->tabText(Editor::kVolume));
    EXPECT_EQ(volume, "Charges f(quantity)");
    open(V_Culture);
    ASSERT_TRUE(f->chooseTab(Editor::kVolume));
    ScriptedDialogs d;
    d.okToEveryMessage();
    chooseVolume(grid(Editor::kVolume), 1, product, nullptr);
    EXPECT_FALSE(f->chooseTab(Editor::kExter));
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0].rfind(volume + " ", 0), 0u) << tarvel::errorLog().lines()[0];
}

// The calendar list shows the editor's list; a click chooses, a key move only marks.
TEST_F(ActivityWindow, CalendarListForwardsClicks) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(f->chooseTab(Editor::kTravail));
    auto* list = child<QListWidget>("LBCalendrier");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text().toStdString(), "[...]");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(cp(child<QLabel>("LabCalEnCours")->text()), "Mois");
    GridModel& g = grid(Editor::kTravail);
    type(g, 1, 1, "10");
    leave(g, 2, 1);
    EXPECT_EQ(child<QLineEdit>("EdTotalBesoins")->text().toStdString(), "10.00");

    list->setCurrentRow(1);
    EXPECT_EQ(f->calendarChosen(), semaines);
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);  // not chosen yet
    emit list->itemClicked(list->item(1));
    ASSERT_EQ(a->V_BesTrav.Nbelt, 1);
    EXPECT_EQ(list->item(0)->text().toStdString(), "* Mois");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(cp(child<QLabel>("LabCalEnCours")->text()), "Semaines");
    EXPECT_EQ(child<QLineEdit>("EdTotalBesoins")->text().toStdString(), "");

    // The need of the calendar shown is deleted by its button.
    list->setCurrentRow(0);
    emit list->itemClicked(list->item(0));
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    child<QPushButton>("BtBnSupBesTrav")->click();
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);
    EXPECT_EQ(list->item(0)->text().toStdString(), "  Mois");
}

// The amortization typed in its fields reaches the check and the activity.
TEST_F(ActivityWindow, TypedAmortizationIsStored) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(f->chooseTab(Editor::kProdImmo));
    auto* duration = child<QLineEdit>("EdDurAmor");
    auto* start = child<QLineEdit>("EdDebAmor");
    EXPECT_EQ(duration->text().toStdString(), " ");
    EXPECT_FALSE(duration->isReadOnly());
    type(grid(Editor::kProdImmo), 1, 1, "100");
    leave(grid(Editor::kProdImmo), 2, 1);
    duration->clear();
    start->clear();
    QTest::keyClicks(duration, "7");
    QTest::keyClicks(start, "3");
    ASSERT_TRUE(f->chooseTab(Editor::kProduits));
    EXPECT_EQ(a->DurAmor, 7);
    EXPECT_EQ(a->DebAmor, 3);
}

TEST_F(ActivityWindow, RefusedCloseKeepsTheWindowAndCatchCropShowsInTheTitle) {
    CL_Atelier* a = open(V_Culture);
    GridModel& g = grid(Editor::kProduits);
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        typeUnnamedRow(g, ble);
        EXPECT_FALSE(f->Fermer());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(a->V_Produit.Nbelt, 0);
    }
    g.setCell(2, 1, "Ble");
    ASSERT_TRUE(f->Fermer());
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(a->V_Produit.Nbelt, 1);

    open(V_Culture);
    QRadioButton* vrai = nullptr;
    for (QRadioButton* b : f->findChildren<QRadioButton*>())
        if (b->text() == "Vrai") vrai = b;
    ASSERT_NE(vrai, nullptr);
    vrai->click();
    EXPECT_EQ(a->Derobe, 1);
    EXPECT_EQ(cp(child<QLabel>("LabAtelier")->text()), "Mais  L_Derobe");
    EXPECT_TRUE(f->LabelModifieVisible());
}

}  // namespace
