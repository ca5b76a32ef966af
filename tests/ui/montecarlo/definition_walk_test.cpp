/*
 * Drives the definition window inside the running program on the demo farm: mouse clicks, keys and
 * emitted Qt signals go to real widgets, and the results are read from the window, from the other
 * open windows and from the farm data. openDefinition() is the way in, through the data-entry
 * window, so each test first opens the farm and then asserts that the window came up. Message
 * boxes are answered by a ScriptedDialogs object, whose answers must be queued before the action
 * that asks. Tests that check storage close the window first, and two of them then open the file
 * again and compare what was read.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <string>

#include "farm/farm_list.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"
#include "model/data_follow.h"
#include "classing/TLBTypeZoneFrm.h"
#include "model/CL_Item.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "notes/TNoteAgriFrm.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include <QPushButton>
#include <QGroupBox>
#include "qt/list_views.h"
#include "ui/farm/demo_session.h"

using Answer = tarvel::Dialogs::Answer;

namespace {

constexpr const char* kFarm = "Ferme du Moulin";

CL_Tendance* addScenario(CL_Vecteur<CL_Tendance>& v, const char* name) {
    auto* s = new CL_Tendance;
    s->Nom = name;
    v.insNouveau(s);
    return s;
}

// The data-entry window's "Definition" entry on the farm shown.
TAgriDefSimFrm* openDefinition(TAgriSaisieFrm& entry) {
    // Takes the user's route through the menu, so a missing or disabled entry gives nullptr just
    // as a window that stayed hidden does. Callers assert on the result before they use it.
    QAction* item = entry.menuItem("Definition");
    if (!item || !item->isEnabled()) return nullptr;
    item->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    return definition && definition->isVisible() ? definition : nullptr;
}

// "Avec", a chain typed and two price scenarios chosen from the window, stored by
// closing it; the file opened again holds them and the window shows them again.
TEST_F(DemoFileSession, DefinitionWithVariationChainAndScenariosStoredAndReopened) {
    ASSERT_NO_FATAL_FAILURE(openFarm(kFarm));
    // The scenarios go in before the window opens, so its lists are filled with them already
    // there.
    addScenario(V_ScenPrixProd, "Sec");
    addScenario(V_ScenPrixProd, "Humide");
    addScenario(V_ScenPrixCharge, "Cher");
    ScriptedDialogs d;
    TAgriDefSimFrm* definition = openDefinition(*entry);
    ASSERT_NE(definition, nullptr);
    // kFarm holds UTF-8 bytes, while labels hold QString text, hence the conversion before
    // comparing.
    EXPECT_EQ(definition->LabNomAgri->text(), QString::fromUtf8(kFarm));
    EXPECT_FALSE(definition->LabelModifie->isVisible());
    EXPECT_FALSE(definition->GBEnch->isVisible());

    QTest::mouseClick(definition->RGAleaItems[1], Qt::LeftButton);
    EXPECT_TRUE(definition->GBEnch->isVisible());
    EXPECT_TRUE(definition->LabelModifie->isVisible());
    // Three entries are the "none" entry, Sec and Humide in the order they were added. Entry 2 of
    // list 0 is therefore Humide, and entry 1 of list 1 is Cher.
    ASSERT_EQ(definition->scenarioLists[0].Count(), 3);
    definition->scenarioLists[0].userSelect(2);
    definition->scenarioLists[1].userSelect(1);
    // Year 0 gets B, and with ChBRepTout ticked the copy to the right overwrites every later cell,
    // giving BBBBBBBBBB. In year 9 the lower-case c is ignored and J is taken, giving BBBBBBBBBJ.
    definition->GrilleEnch.userMoveTo(0, 1);
    definition->GrilleEnch.userType("B");
    QTest::mouseClick(definition->ChBRepTout, Qt::LeftButton);
    QTest::mouseClick(definition->BtReportDroit, Qt::LeftButton);
    definition->GrilleEnch.userMoveTo(9, 1);
    definition->GrilleEnch.userType("cJ");
    // Keys on the grid itself: a letter replaces the cell, another key is ignored.
    definition->GrilleEnch.userMoveTo(4, 1);
    // D replaces the B of year 4 and x changes nothing. The B typed afterwards restores the cell,
    // so the chain expected in the file is still BBBBBBBBBJ.
    QTest::keyClicks(definition->GrilleEnchView, "Dx");
    EXPECT_EQ(definition->GrilleEnch.Cells(4, 1), "D");
    QTest::keyClicks(definition->GrilleEnchView, "B");
    EXPECT_EQ(definition->GrilleEnch.Cells(4, 1), "B");
    ASSERT_TRUE(definition->close());
    EXPECT_FALSE(definition->isVisible());

    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    // Reading the file builds new farms, so the farm is looked up by name and no pointer from
    // before the reading is used.
    CL_Agriculteur* farm = V_Agriculteur.trouveNom(kFarm);
    ASSERT_NE(farm, nullptr);
    const CL_AgriDefSim& def = *farm->DefSim;
    EXPECT_EQ(def.TypeAlea, 2);
    // The string is built up to the first zero character, so this also shows that no year of the
    // chain was left empty.
    EXPECT_EQ(std::string(def.Chaine), "BBBBBBBBBJ");
    ASSERT_NE(def.ScenPrixProd, nullptr);
    EXPECT_EQ(def.ScenPrixProd->Nom, "Humide");
    ASSERT_NE(def.ScenPrixCharge, nullptr);
    EXPECT_EQ(def.ScenPrixCharge->Nom, "Cher");

    ASSERT_NO_FATAL_FAILURE(openFarm(kFarm));
    definition = openDefinition(*entry);
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->RGAleaItems[1]->isChecked());
    EXPECT_EQ(definition->scenarioViews[0]->currentText(), QString::fromUtf8("Humide"));
    EXPECT_EQ(definition->GrilleEnch.Cells(9, 1), "J");
    // Showing a stored definition must not count as a change, or closing the window would store it
    // again for nothing.
    EXPECT_FALSE(definition->LabelModifie->isVisible());
    ASSERT_TRUE(definition->close());
}

// 30 years chosen in the window make a series; its third decade, chosen, is made
// from the second, computed and shown in the data-entry window; the file keeps it.
TEST_F(DemoFileSession, ThirtyYearSeriesMadeFromTheDefinitionWindow) {
    ASSERT_NO_FATAL_FAILURE(openFarm(kFarm));
    ScriptedDialogs d;
    TAgriDefSimFrm* definition = openDefinition(*entry);
    ASSERT_NE(definition, nullptr);
    CL_Agriculteur* head = definition->farm();
    // The start year is kept as a number because the farm objects are replaced when the file is
    // read again further down.
    const int first = head->DefSim->An_0;
    EXPECT_FALSE(definition->GBSerie->isVisible());

    // The question appears while the signal is being handled, so its answer has to be waiting.
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the test
    // emits it itself. Index 2 means 10 * 2 + 10 = 30 years.
    d.then(Answer::Yes);
    definition->CBNbAnneeBox->setCurrentIndex(2);
    emit definition->CBNbAnneeBox->activated(2);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(head->DefSim->NbAnSim, 30);
    EXPECT_TRUE(definition->GBSerie->isVisible());
    ASSERT_EQ(definition->LBResultatPour.Count(), 3);
    // Decades count from 0, so entry 2 starts 20 years after the first year and ends 9 years
    // later: a farm starting in 2000 would show "2020 - 2029".
    EXPECT_EQ(definition->LBResultatPour.text(2), std::to_string(first + 20) + " - " + std::to_string(first + 29));

    definition->LBResultatPour.userSelect(2);
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*head, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->DefSim->An_0, first + 20);
    // The data-entry window has to move to the very copy held by the series, so the pointers are
    // compared and not the names.
    EXPECT_EQ(entry->farm(), third);
    EXPECT_TRUE(entry->isVisible());
    ASSERT_TRUE(definition->close());

    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    // The name alone does not settle which farm is meant: EstSerie must also be unset, so that the
    // search ends on the head of the series and not on one of its copies.
    CL_Agriculteur* read = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->Nom == kFarm && !f->EstSerie) read = f;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DefSim->NbAnSim, 30);
    ASSERT_NE(tarvel::farm::seriesFarm(*read, 2), nullptr);
    EXPECT_EQ(tarvel::farm::seriesFarm(*read, 2)->DefSim->An_0, first + 20);
}

// A click on the classification's value opens the value picker beside it; the value
// picked goes into the cell, and closing stores it in the farm.
TEST_F(DemoFileSession, ClassificationValuePickedFromTheDefinitionWindow) {
    ASSERT_NO_FATAL_FAILURE(openFarm(kFarm));
    ScriptedDialogs d;
    TAgriDefSimFrm* definition = openDefinition(*entry);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(definition->GrilleCritere.Cells(0, 0), "Zone");
    ASSERT_EQ(definition->GrilleCritere.Cells(0, 1), "Plaine");

    tarvel::qt::GridView& view = *definition->GrilleCritereView;
    // The model takes row then column, while Cells() takes column then row, so index(1, 0) and
    // Cells(0, 1) are the same cell.
    const QModelIndex cell = view.tableModel()->index(1, 0);
    // Item views receive their mouse events on the viewport, and visualRect() is given in viewport
    // coordinates, so the click goes there and not to the view itself.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    auto* picker = window<TLBTypeZoneFrm>();
    ASSERT_TRUE(picker && picker->isVisible());
    EXPECT_EQ(picker->VientDe, "AgriDefSim");
    const int mountain = picker->LBTypeZone.IndexOf("Montagne");
    ASSERT_GE(mountain, 0);
    // Setting the index only moves the selection; the click handler is then called directly to
    // hand the value to the definition window.
    picker->LBTypeZone.setItemIndex(mountain);
    picker->LBTypeZoneClick();
    EXPECT_EQ(definition->GrilleCritere.Cells(0, 1), "Montagne");
    EXPECT_TRUE(definition->LabelModifie->isVisible());

    ASSERT_TRUE(definition->close());
    // The picker must not outlive the window it works for, so closing the definition hides it too.
    EXPECT_FALSE(picker->isVisible());
    CL_Agriculteur* farm = V_Agriculteur.trouveNom(kFarm);
    // One criterion only: Montagne has taken the place of Plaine and was not added beside it.
    ASSERT_EQ(farm->LstCritere.size(), 1u);
    EXPECT_EQ(farm->LstCritere[0]->Nom, "Montagne");
}

// "Notes" opens the notes editor on the farm; "Aleas" opens the variation managers.
TEST_F(DemoFileSession, DefinitionOpensTheFarmsNotesAndTheVariationManagers) {
    ASSERT_NO_FATAL_FAILURE(openFarm(kFarm));
    ScriptedDialogs d;
    TAgriDefSimFrm* definition = openDefinition(*entry);
    ASSERT_NE(definition, nullptr);
    QTest::mouseClick(definition->BtBnNotes, Qt::LeftButton);
    auto* notes = window<TNoteAgriFrm>();
    ASSERT_TRUE(notes && notes->isVisible());
    EXPECT_EQ(notes->editor().VientDe, "AgriDefSim");
    EXPECT_EQ(notes->editor().farm(), definition->farm());

    QListWidget& kinds = *definition->LBAlea;
    QTest::mouseClick(kinds.viewport(), Qt::LeftButton, {}, kinds.visualItemRect(kinds.item(0)).center());
    auto* prices = window<TGereAleaPrixFrm>();
    ASSERT_NE(prices, nullptr);
    EXPECT_TRUE(prices->isVisible());
    // A trend made there opens in the price editor with its extension and precision.
    tarvel::platform::TreeNode* trends = prices->editor().TV.Top(0)->Item(0);
    tarvel::platform::TreeNode* make = nullptr;
    // The entry that makes a new trend is found by its text, so the test does not depend on how
    // many trends come before it. If the branch is missing the loop does not run, and the
    // assertion below reports it.
    for (int i = 0; trends && i < trends->Count(); ++i)
        if (trends->Item(i)->Text() == "[...]") make = trends->Item(i);
    ASSERT_NE(make, nullptr);
    // The double-click asks for the new trend's name at once, so the name is queued first.
    d.type("Hausse");
    prices->editor().TV.userSelect(make);
    prices->editor().TV.userDoubleClick();
    auto* priceEditor = window<TAleaPrixFrm>();
    ASSERT_TRUE(priceEditor && priceEditor->isVisible());
    EXPECT_TRUE(priceEditor->BtBnPcent->isVisible());
    EXPECT_TRUE(priceEditor->RGPrecision.box->isVisible());
    QTest::mouseClick(kinds.viewport(), Qt::LeftButton, {}, kinds.visualItemRect(kinds.item(1)).center());
    auto* quantities = window<TGereAleaRdtFrm>();
    ASSERT_NE(quantities, nullptr);
    EXPECT_TRUE(quantities->isVisible());
    ASSERT_TRUE(definition->close());
}

// Cutting a 30-year series back to 10 from its last decade: the copies leave the
// data-entry window, the definition falls back on the first farm, and only the
// close buttons stay usable once the farm shown is deleted from the list.
TEST_F(DemoFileSession, CutCopiesAndADeletedFarmLeaveEveryWindow) {
    ASSERT_NO_FATAL_FAILURE(openFarm(kFarm));
    ScriptedDialogs d;
    TAgriDefSimFrm* definition = openDefinition(*entry);
    ASSERT_NE(definition, nullptr);
    CL_Agriculteur* head = definition->farm();
    d.then(Answer::Yes);
    // The handler works from the index the signal carries, so the signal is enough here without
    // moving the combo box.
    emit definition->CBNbAnneeBox->activated(2);
    definition->LBResultatPour.userSelect(2);
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*head, 2);
    ASSERT_EQ(entry->farm(), third);
    // The definition is put on the copy that is about to be cut, which is the case where it must
    // fall back on the head.
    definition->openOn(*third, "AgriSaisie");

    d.then(Answer::Yes);
    emit definition->CBNbAnneeBox->activated(0);
    EXPECT_EQ(definition->farm(), head);
    EXPECT_EQ(head->DefSim->NbAnSim, 10);
    // The copy is gone by now: its old address is only compared and must not be followed.
    EXPECT_NE(entry->farm(), third);
    for (CL_Agriculteur* f : V_Agriculteur) EXPECT_NE(f, third);
    EXPECT_EQ(definition->LBResultatPour.Count(), 1);

    tarvel::farm::FarmRemoval done;
    // The order matters: the farm leaves the data, followAll() lets holders drop their pointers to
    // it, and only then is the window activated and shown without a farm.
    tarvel::farm::removeFarm(*head, programDataSet(), done);
    tarvel::model::followAll(programDataSet());
    definition->FormActivate();
    EXPECT_EQ(definition->farm(), nullptr);
    EXPECT_FALSE(definition->GBTop->isEnabled());
    EXPECT_TRUE(definition->BoutFermer->isEnabled());
    EXPECT_TRUE(definition->close());
}

}  // namespace
