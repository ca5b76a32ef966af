/*
 * Runs the New, Open, Store and Store as commands of the main window with scripted file choices
 * and answers. After each, the tests check that the things describing the open file agree:
 * FicOuvert, the data in memory, the path in ES, the window title and the tarvel.fic file that
 * names it for the next start. A command that is cancelled or fails must leave all of them as they
 * were.
 */
#include "shell_fixture.h"

namespace {

TEST_F(Shell, NewOnAnExistingFileAsksAgainAndNoShowsTheDialogAgain) {
    startFresh();
    dir.write("pris.tvl", "x");
    ScriptedDialogs d;
    // Answers are used in this order: the existing file is chosen, overwriting is refused, and the
    // dialog comes back for a second choice. That one does not exist yet, so no further question
    // is asked.
    d.chooseFile(path("pris.tvl")).then(Answer::No).chooseFile(path("neuf.tvl"));
    MainForm->NouveauClick();
    ASSERT_EQ(d.fileDialogs.size(), 2u);
    EXPECT_TRUE(d.fileDialogs[0].save);
    EXPECT_EQ(d.fileDialogs[0].choice.caption, "Nouveau fichier");
    EXPECT_EQ(d.fileDialogs[0].choice.filter, "Fichiers Tarvel|*.tvl");
    EXPECT_TRUE(d.fileDialogs[0].choice.confirmOverwrite);
    ASSERT_EQ(d.shown.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the path.
    EXPECT_EQ(d.shown[0].text.rfind(path("pris.tvl"), 0), 0u);
    EXPECT_EQ(d.shown[0].caption, "Ecraser le fichier");
    EXPECT_EQ(dir.read("pris.tvl"), "x");
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_TRUE(std::filesystem::exists(path("neuf.tvl")));
    EXPECT_EQ(title(), "TarvelInter  fichier : " + path("neuf.tvl"));
    EXPECT_EQ(dir.read("tarvel.fic"), path("neuf.tvl") + "\nLangue F");
}

TEST_F(Shell, CancelledDialogsChangeNothing) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    ScriptedDialogs d;
    // One cancellation for each of the three commands.
    d.cancelFileChoice().cancelFileChoice().cancelFileChoice();
    MainForm->NouveauClick();
    MainForm->OuvrirClick(0);
    MainForm->EnregistrersousClick();
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(ES->dataFilePath, file);
    // Store as offers the current path.
    EXPECT_EQ(d.fileDialogs[2].offered, file);
}

TEST_F(Shell, OpeningAnUnreadableFileKeepsTheOpenFileItsDataAndTheTitle) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    // Kept to compare addresses later: the same object must still be there, not an equal one read
    // again from the file.
    CL_Agriculteur* farm = V_Agriculteur[0];
    // The length is given because the content includes null characters, at which the literal would
    // otherwise end.
    dir.write("abime.tvl", std::string("\x7f\x00\x00\x00", 4));
    ScriptedDialogs d;
    d.chooseFile(path("abime.tvl")).then(Answer::Ok);
    MainForm->OuvrirClick(0);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].icon, tarvel::Dialogs::Icon::Stop);
    EXPECT_EQ(FicOuvert, 1);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(V_Agriculteur[0], farm);
    EXPECT_EQ(ES->dataFilePath, file);
    EXPECT_EQ(title(), "TarvelInter  fichier : " + file);
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue F");
}

TEST_F(Shell, OpeningAMissingFileCreatesItOnYes) {
    startFresh();
    ScriptedDialogs d;
    // Yes answers the question about creating the file; the dialog itself is still one for
    // opening, not for saving.
    d.chooseFile(path("tape.tvl")).then(Answer::Yes);
    MainForm->OuvrirClick(0);
    EXPECT_EQ(d.fileDialogs[0].choice.caption, "Ouvrir un fichier");
    EXPECT_EQ(d.fileDialogs[0].choice.filter, "Fichiers Tarvel|*.tvl");
    EXPECT_FALSE(d.fileDialogs[0].save);
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_TRUE(std::filesystem::exists(path("tape.tvl")));
}

TEST_F(Shell, StoreAsThatFailsKeepsThePathTheTitleAndTheStartupFile) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    ScriptedDialogs d;
    // The folder "absent" does not exist, so the file cannot be written there and the one answer
    // goes to the error message.
    d.chooseFile(path("absent/autre.tvl")).then(Answer::Ok);
    MainForm->EnregistrersousClick();
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(ES->dataFilePath, file);
    EXPECT_EQ(title(), "TarvelInter  fichier : " + file);
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue F");
    EXPECT_EQ(FicOuvert, 1);
}

TEST_F(Shell, StoreAndStoreAsNeedAnOpenFile) {
    startFresh();
    ScriptedDialogs d;
    d.then(Answer::Ok).then(Answer::Ok);
    MainForm->EnregistrerClick();
    MainForm->EnregistrersousClick();
    ASSERT_EQ(d.shown.size(), 2u);
    for (const auto& s : d.shown) {
        EXPECT_EQ(s.text, "Aucun fichier ouvert");
        EXPECT_EQ(s.caption, "Impossible");
        EXPECT_EQ(s.icon, tarvel::Dialogs::Icon::Stop);
    }
    // The refusal comes before any choice of file, for Store as too.
    EXPECT_TRUE(d.fileDialogs.empty());
}

TEST_F(Shell, AFileReadForItsGlobalDataCannotBeStoredOver) {
    std::string file = dataFile("ferme.tvl");
    // The content before the commands, to compare with at the end.
    std::string before = dir.read("ferme.tvl");
    startFresh();
    {
        ScriptedDialogs d;
        // Passing 1 reads the global data only: the file counts as open, yet no farm is loaded.
        // Storing now would replace the file's farms with nothing.
        d.chooseFile(file);
        MainForm->OuvrirClick(1);
    }
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue F");
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        MainForm->EnregistrerClick();
        EXPECT_EQ(d.shown.size(), 1u);
    }
    {
        ScriptedDialogs d;
        // Answering Yes to the closing question lets the window close, but must still leave the
        // file as it was.
        d.then(Answer::Yes);
        EXPECT_TRUE(MainForm->FormCloseQuery());
    }
    EXPECT_EQ(dir.read("ferme.tvl"), before);
}

}  // namespace
