#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "qt/help_viewer.h"
#include "shell/TAProposFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMemoireFrm.h"
#include "shell_fixture.h"

namespace {

TEST_F(Shell, HelpOpensTheBookOfTheLanguageAtTheContextsPage) {
    startFresh();
    MainForm->Aide1Click();
    ASSERT_NE(AideFrm->viewer(), nullptr);
    EXPECT_EQ(AideFrm->viewer()->currentPage().filename(), "fenetre-principale.html");
    EXPECT_TRUE(AideFrm->viewer()->isVisible());
    EXPECT_EQ(std::filesystem::path(AideFrm->FichierAide).filename(), "tarvelAide");

    // Spanish uses the same book; English its own, bound at the change.
    MainForm->CBLangueChange(2);
    EXPECT_EQ(std::filesystem::path(AideFrm->FichierAide).filename(), "tarvelAide");
    MainForm->CBLangueChange(1);
    EXPECT_EQ(std::filesystem::path(AideFrm->FichierAide).filename(), "tarvelHelp");
    EffacerFrm->FormHelp();
    EXPECT_EQ(AideFrm->viewer()->currentPage().filename(), "clean-up.html");
}

TEST_F(Shell, AMissingHelpBookIsToldAtEveryRequest) {
    startFresh();
    AideFrm->setBooksFolder(dir.path());
    ScriptedDialogs d;
    d.then(Answer::Ok).then(Answer::Ok);
    MainForm->Aide1Click();
    MainForm->FormHelp();
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, "Pas de Fichier d'aide\n" + (dir.path() / "tarvelAide").string());
    EXPECT_EQ(AideFrm->AideInitialisee, 0);
    EXPECT_EQ(AideFrm->viewer(), nullptr);
}

TEST_F(Shell, TheErrorLogShowsItsLinesAndTakesTheErrorTitleOnceClosed) {
    startFresh();
    MainForm->CBLangueChange(1);
    EXPECT_EQ(ErreurFrm->windowTitle(), QString("Errors"));
    EXPECT_EQ(ErreurFrm->BtImprimer->text(), QString("Print"));
    tarvel::errorLog().add("Ligne 1 : bl\xE9");
    tarvel::errorLog().add("Ligne 2");
    tarvel::errorLog().show();
    EXPECT_TRUE(ErreurFrm->isVisible());
    EXPECT_TRUE(ErreurFrm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ErreurFrm->Edit->toPlainText(), QString::fromUtf8("Ligne 1 : blé\nLigne 2\n"));
    ErreurFrm->BtBnFermerClick();
    EXPECT_FALSE(ErreurFrm->isVisible());
    EXPECT_EQ(ErreurFrm->windowTitle(), QString("Error"));
}

TEST_F(Shell, TheAboutBoxIsModal) {
    startFresh();
    MainForm->AProposClick();
    EXPECT_TRUE(AProposFrm->isVisible());
    EXPECT_EQ(AProposFrm->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(AProposFrm->windowTitle(), QString("A Propos"));
    EXPECT_EQ(AProposFrm->LabNom1->text(), QString("TARVEL INTER"));
    AProposFrm->hide();
}

TEST_F(Shell, TheMemoryWindowShowsTheFiguresReadWhenItIsAskedFor) {
    MainForm->BitBtn1Click();
    EXPECT_TRUE(MemoireFrm->isVisible());
    EXPECT_TRUE(MemoireFrm->LabelFree->text().endsWith(QString("% free")));
    tarvel::shell::MemoryStatus s;
    s.load = 80;
    s.totalPhys = 4096ull * 1024 * 1024;
    s.availPhys = 1024ull * 1024 * 1024;
    s.totalPageFile = 9999ull * 1024;
    MemoireFrm->afficher(s);
    EXPECT_EQ(MemoireFrm->LabelPTotal->text(), QString("4 096.00 MB"));
    EXPECT_EQ(MemoireFrm->LabelPFree->text(), QString("1 024.00 MB"));
    EXPECT_EQ(MemoireFrm->LabelPgTotal->text(), QString("9999 KB"));
    EXPECT_EQ(MemoireFrm->LabelFree->text(), QString("25 % free"));
}

TEST_F(Shell, ThePurgeWindowAsksThenPurgesTheTickedFamiliesAndCloses) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    MainForm->BtBnNettoyerClick();
    ASSERT_TRUE(EffacerFrm->isVisible());
    EXPECT_EQ(EffacerFrm->windowTitle(), QString::fromUtf8("Effacer les données inutilisées"));
    EXPECT_EQ(EffacerFrm->ChLBDef->count(), 14);
    EffacerFrm->BtDefTous->click();
    for (int i = 0; i < 14; ++i) {
        if (!EffacerFrm->ChLBDef->item(i)->text().isEmpty()) {
            EXPECT_EQ(EffacerFrm->ChLBDef->item(i)->checkState(), Qt::Checked);
        }
    }
    EffacerFrm->BtDefAucun->click();
    EffacerFrm->ChBEnsemble->setChecked(true);
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        EffacerFrm->BtBnOKClick();
        EXPECT_EQ(d.shown[0].caption, "Nettoyer");
        EXPECT_EQ(d.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
    }
    EXPECT_TRUE(EffacerFrm->isVisible());
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    ScriptedDialogs d;
    d.then(Answer::Yes);
    EffacerFrm->BtBnOKClick();
    EXPECT_FALSE(EffacerFrm->isVisible());
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
    // The choices stay for the next opening; the file is untouched until the next store.
    MainForm->BtBnNettoyerClick();
    EXPECT_TRUE(EffacerFrm->ChBEnsemble->isChecked());
    openThroughMenu(file);
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
}

}  // namespace
