#include <QCoreApplication>
#include <QPushButton>
#include <unistd.h>

#include "calc/CL_Compil.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "forms/TForme0Frm.h"
#include "model/CL_SystemeUnite.h"
#include "shell_fixture.h"

namespace {

// Opens through the menu, in English, a file the program cannot read: the
// language stays, the file open before stays open under its title, and the
// reopen question never comes back.
void failedOpenInEnglish(Shell& t, const std::string& bytes) {
    std::string file = t.dataFile("ferme.tvl");
    t.startupNames(file, 'F');
    t.dir.write("mauvais.tvl", bytes);
    FocusTakingDialogs d;
    d.then(Answer::Yes);
    MainForm->activationChanged(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(FicOuvert, 1);
    MainForm->CBLangueChange(1);
    ASSERT_EQ(MainForm->Langue, 'E');
    EXPECT_EQ(t.title(), "TarvelInter  file: " + file);

    const CL_Agriculteur* farm = V_Agriculteur[0];
    d.chooseFile(t.path("mauvais.tvl")).okToEveryMessage();
    MainForm->OuvrirClick(0);
    QCoreApplication::processEvents();
    const size_t told = d.shown.size();
    EXPECT_GT(told, 1u);
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_EQ(V_Agriculteur[0], farm);
    EXPECT_EQ(MainForm->Langue, 'E');
    EXPECT_EQ(t.title(), "TarvelInter  file: " + file);
    // The user away and back: no reopen question.
    MainForm->activationChanged(false);
    MainForm->activationChanged(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.shown.size(), told);
    EXPECT_EQ(MainForm->Langue, 'E');
    // The start-up file still names the last file read.
    EXPECT_EQ(t.dir.read("tarvel.fic"), file + "\nLangue F");
}

TEST_F(Shell, AFailedOpenOfANonDataFileKeepsTheLanguageAndAsksNothingAgain) {
    failedOpenInEnglish(*this, "Ceci n'est pas un fichier Tarvel.\n");
}

TEST_F(Shell, AFailedOpenOfAnEmptyFileKeepsTheLanguageAndAsksNothingAgain) { failedOpenInEnglish(*this, ""); }

TEST_F(Shell, TheErrorLogsLieBesideTheStartupFileNotInTheStartingFolder) {
    TempFolder elsewhere;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    startFresh();
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "TarvelTxtErreur.txt"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "TarvelTxtErreur.txt"));
    EXPECT_EQ(Compil->DiagnosticPath, (dir.path() / "compil.txt").string());
}

TEST_F(Shell, TheQuitButtonSaysThatUnstoredChangesWillBeLost) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    MainForm->BtUniteClick();
    MainForm->BtTVAClick();
    ASSERT_TRUE(window<TSysUniteFrm>()->isVisible());
    ASSERT_TRUE(window<TTvaFrm>()->isVisible());
    int quits = 0;
    const auto realQuit = TForme0Frm::QuitNow;
    TForme0Frm::QuitNow = [&quits] { ++quits; };
    struct Case {
        const char* what;
        TForme0Frm* askedFrom;
        bool edited;  // the unit systems hold a row not stored
    };
    const Case cases[] = {
        {"nothing changed", window<TSysUniteFrm>(), false},
        {"a change in the window", window<TSysUniteFrm>(), true},
        {"a change in another window", window<TTvaFrm>(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.edited) {
            const int row = V_SystemeUnite.Nbelt + 1;
            window<TSysUniteFrm>()->Grille0.userMoveTo(2, row);
            window<TSysUniteFrm>()->Grille0.userEdit(2, row, "zz");
            window<TSysUniteFrm>()->Grille0.userMoveTo(3, row);
        }
        ScriptedDialogs d;
        d.then(Answer::No);
        c.askedFrom->BtBnQuitter->click();
        ASSERT_EQ(d.shown.size(), 1u);
        const std::string& question = d.shown[0].text;
        EXPECT_NE(question.find("Voulez-vous quitter Tarvel ?"), std::string::npos);
        EXPECT_EQ(question.find("perdues") != std::string::npos, c.edited) << question;
        EXPECT_EQ(d.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
    }
    EXPECT_EQ(quits, 0);
    ScriptedDialogs d;
    d.then(Answer::Yes);
    window<TTvaFrm>()->BtBnQuitter->click();
    EXPECT_EQ(quits, 1);
    TForme0Frm::QuitNow = realQuit;
}

// The quit question names only what this way out loses. Closing the main window
// stores the file: only edits not yet in the data go. A window's quit button stores
// nothing: what was put into the data since the file was last written goes too.
TEST_F(Shell, TheQuitQuestionNamesOnlyWhatTheQuitLoses) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    auto* categories = tarvel::ui::windowRegistry().find<TGereCatProduitFrm>();
    ASSERT_TRUE(categories);
    tarvel::ui::ManagerRequest request;
    request.nature = 0;
    categories->openFrom(request);
    ASSERT_TRUE(categories->isVisible());
    const auto realQuit = TForme0Frm::QuitNow;
    TForme0Frm::QuitNow = [] { ADD_FAILURE() << "the program ended"; };
    // Whether each question says that changes will be lost.
    auto warns = [categories] {
        bool closing = false, quitting = false;
        for (bool mainWindow : {true, false}) {
            ScriptedDialogs d;
            d.then(Answer::No);
            if (mainWindow) {
                EXPECT_FALSE(MainForm->FormCloseQuery());
            } else {
                categories->BtBnQuitter->click();
            }
            if (d.shown.size() != 1u) {
                ADD_FAILURE() << d.shown.size() << " boxes";
                continue;
            }
            EXPECT_NE(d.shown[0].text.find("Voulez-vous quitter Tarvel ?"), std::string::npos);
            (mainWindow ? closing : quitting) = d.shown[0].text.find("perdues") != std::string::npos;
        }
        return std::pair{closing, quitting};
    };
    EXPECT_EQ(warns(), std::pair(false, false));
    // A category made is in the data at once, not yet in the file.
    {
        ScriptedDialogs d;
        d.type("Fruits");
        categories->BtBnCreerClick();
    }
    ASSERT_TRUE(categories->modifiedShown());
    EXPECT_EQ(warns(), std::pair(false, true));
    {
        ScriptedDialogs d;
        d.type("Grains");
        categories->BtBnCreerClick();
    }
    // Ctrl+S: the file holds them, "Modifié !" still shown.
    MainForm->Enregistrer->trigger();
    ASSERT_TRUE(categories->modifiedShown());
    EXPECT_EQ(warns(), std::pair(false, false));
    // An order moved in the list goes into the data when the window closes.
    categories->BtClasserClick();
    categories->click(1);
    categories->BtClHautClick();
    ASSERT_TRUE(categories->OrdreModifie);
    EXPECT_EQ(warns(), std::pair(true, true));
    // Closed without storing, the window holds nothing: the order went with it.
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_TRUE(categories->close());
    }
    EXPECT_EQ(warns(), std::pair(false, false));
    TForme0Frm::QuitNow = realQuit;
}

}  // namespace
