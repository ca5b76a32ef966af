/*
 * Drives the main window through its start, the reopening of the last data file, a change of
 * language and the quit question. Each test prepares the start-up file and data files on disk,
 * queues answers in a ScriptedDialogs, then calls the window's handlers directly. It then reads
 * the globals FicOuvert, V_Agriculteur and ES, the boxes recorded in shown, and the files left in
 * the test's folder. The start-up file must be in place before the first activation, and the
 * answers queued before the call that uses them. dataFile empties the data set after storing it,
 * so a farm counted later was read back from disk.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include "shell/translation_loading.h"
#include "shell_fixture.h"

namespace {

TEST_F(Shell, StartsInFrenchWithNothingOpenWithoutAStartupFile) {
    // No answer is queued, because this start must ask nothing.
    ScriptedDialogs d;
    MainForm->FormActivate();
    EXPECT_TRUE(d.shown.empty());
    EXPECT_EQ(MainForm->Langue, 'F');
    EXPECT_EQ(MainForm->CBLangue->currentIndex(), 0);
    EXPECT_EQ(FicOuvert, 0);
    EXPECT_EQ(MainForm->L_PasFicOuv, "Aucun fichier ouvert");
    EXPECT_EQ(MainForm->BoutFermer->text(), QString("Quitter"));
    EXPECT_EQ(MainForm->LBAlea->item(2)->text(), QString("Variables"));
    EXPECT_TRUE(MainForm->windowTitle().isEmpty());
    // Starting alone does not create the start-up file; in these tests one appears when a data
    // file is stored under a name.
    EXPECT_FALSE(std::filesystem::exists(startupFile()));
    // The nature codes are named in the language loaded.
    EXPECT_GT(V_Poste.Nbelt, 0);
}

TEST_F(Shell, ReopensTheLastFileInTheLanguageOfTheStartupFile) {
    std::string file = dataFile("ferme.tvl");
    startupNames(file, 'E');
    ScriptedDialogs d;
    d.then(Answer::Yes);
    MainForm->FormActivate();
    // This is an ASSERT because the next lines index shown[0], which would be undefined on an
    // empty vector.
    ASSERT_EQ(d.shown.size(), 1u);
    // The whole path in the body, where no title bar cuts it.
    EXPECT_EQ(d.shown[0].text, "Open this file?\n\n" + file);
    EXPECT_EQ(d.shown[0].caption, "ferme.tvl");
    EXPECT_EQ(d.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
    EXPECT_EQ(MainForm->CBLangue->currentText(), QString("English"));
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(title(), "TarvelInter  file: " + file);  // in the language of the start-up file
    // The start-up file holds two lines, the path and then "Langue " with the letter, and no
    // newline at the end.
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue E");
    // The spreadsheet name is derived from the data file: same folder and stem, with ferme.tvl
    // giving ferme.CSV.
    EXPECT_EQ(ES->spreadsheetFileName, path("ferme.CSV"));
    // Once a file is open, activation does nothing.
    MainForm->FormActivate();
    EXPECT_EQ(d.shown.size(), 1u);
}

TEST_F(Shell, ALetterOutsideTheBoxLoadsItsColumnAndLeavesTheBox) {
    // The folder "a b" is never created. Answering No ends the matter before the program looks for
    // the file, so the question about creating it does not come.
    startupNames(path("a b/ferme.tvl"), 'X');
    ScriptedDialogs d;
    d.then(Answer::No);
    MainForm->FormActivate();
    EXPECT_EQ(MainForm->Langue, 'X');
    // In Qt an index of -1 means that the combo box has no current entry.
    EXPECT_EQ(MainForm->CBLangue->currentIndex(), -1);
    ASSERT_EQ(d.shown.size(), 1u);
    // A path with blanks is read whole.
    EXPECT_EQ(d.shown[0].text, "Ouvrir ce fichier ?\n\n" + path("a b/ferme.tvl"));
}

TEST_F(Shell, NoToTheReopenQuestionOpensNothingAndItIsNotAskedAgain) {
    std::string file = dataFile("ferme.tvl");
    startupNames(file, 'F');
    ScriptedDialogs d;
    d.then(Answer::No);
    MainForm->FormActivate();
    EXPECT_EQ(FicOuvert, 0);
    // The file on disk holds one farm, so a count of 0 shows that it was not read.
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    MainForm->FormActivate();
    // FicOuvert is still 0 here, so an open file cannot be what holds the question back: the
    // window has to remember that it already asked.
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue F");
}

TEST_F(Shell, TheReopenQuestionDoesNotComeBackWhenItsOwnBoxCloses) {
    startupNames(dataFile("ferme.tvl"), 'F');
    // This script sends activationChanged(false) and then (true) around each answer, so the main
    // window is activated again while its own question is still being handled.
    FocusTakingDialogs d;
    d.then(Answer::No);
    MainForm->activationChanged(true);
    // Work that the activation left in the event queue runs here; counting the boxes before this
    // could miss a second question.
    QCoreApplication::processEvents();
    ASSERT_EQ(d.shown.size(), 1u);
    // A late activation from the closed box starts nothing either.
    MainForm->activationChanged(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.shown.size(), 1u);

    // The user goes elsewhere and comes back: it was asked once, that is all.
    MainForm->activationChanged(false);
    MainForm->activationChanged(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.shown.size(), 1u);
}

TEST_F(Shell, AMissingLastFileIsCreatedWhenTheUserAgrees) {
    startupNames(path("nouveau.tvl"), 'F');
    ScriptedDialogs d;
    // The first Yes agrees to open the file, the second to create it once it is found missing.
    d.then(Answer::Yes).then(Answer::Yes);
    MainForm->FormActivate();
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_TRUE(std::filesystem::exists(path("nouveau.tvl")));
    // A new file is not wholly empty: it begins with six unit systems.
    EXPECT_EQ(V_SystemeUnite.Nbelt, 6);
    EXPECT_EQ(title(), "TarvelInter  fichier : " + path("nouveau.tvl"));
}

TEST_F(Shell, AMissingLastFileThatTheUserDoesNotCreateLeavesNothingOpen) {
    startupNames(path("nouveau.tvl"), 'F');
    ScriptedDialogs d;
    d.then(Answer::Yes).then(Answer::No);
    MainForm->FormActivate();
    EXPECT_EQ(FicOuvert, 0);
    EXPECT_FALSE(std::filesystem::exists(path("nouveau.tvl")));
}

TEST_F(Shell, AnUnreadableLastFileLeavesNothingOpen) {
    // The length 5 is passed because the text contains zero bytes; without it the string would
    // stop at the first one and hold a single byte.
    dir.write("abime.tvl", std::string("\x88\x00\x00\x00\x05", 5));
    startupNames(path("abime.tvl"), 'F');
    ScriptedDialogs d;
    // Only the reopen question has a chosen answer; the number of messages about the bad file is
    // left open.
    d.then(Answer::Yes).okToEveryMessage();
    MainForm->FormActivate();
    EXPECT_EQ(FicOuvert, 0);
    // The path is cleared as well as FicOuvert, so no later store can aim at the damaged file,
    // whose bytes must stay as they were.
    EXPECT_TRUE(ES->dataFilePath.empty());
    EXPECT_EQ(title(), "TarvelInter  Aucun fichier ouvert");
    EXPECT_EQ(dir.read("abime.tvl"), std::string("\x88\x00\x00\x00\x05", 5));
    // And nothing may be stored.
    ScriptedDialogs guard;
    // A second script starts with an empty record, so shown[0] below is the box raised by the
    // store and not the reopen question.
    guard.then(Answer::Ok);
    MainForm->EnregistrerClick();
    EXPECT_EQ(guard.shown[0].icon, tarvel::Dialogs::Icon::Stop);
}

TEST_F(Shell, ASmallScreenIsToldAfterAFileIsReopened) {
    startupNames(dataFile("ferme.tvl"), 'F');
    // This replaces the 1280 x 800 set by the fixture, a size at which the other tests get no such
    // message. It must be done before the activation that reads it.
    MainForm->screenSize = [] { return QSize(800, 600); };
    ScriptedDialogs d;
    d.then(Answer::Yes).then(Answer::Ok);
    MainForm->FormActivate();
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_NE(d.shown[1].text.find("800 x 600"), std::string::npos);
    EXPECT_EQ(d.shown[1].caption, "Affichage");
}

TEST_F(Shell, ChangingTheLanguageReloadsEveryTextButKeepsTheStartupFile) {
    std::string file = dataFile("ferme.tvl");
    startupNames(file, 'F');
    {
        // The block ends this script before the later one in the test is made.
        ScriptedDialogs d;
        d.then(Answer::Yes);
        MainForm->FormActivate();
    }
    // The address of the text table is kept to detect a reload: choosing the language already in
    // use must leave the same object in place.
    CL_Trad* french = Trad;
    MainForm->CBLangueChange(0);
    EXPECT_EQ(Trad, french);
    MainForm->CBLangueChange(1);
    EXPECT_EQ(MainForm->Langue, 'E');
    EXPECT_EQ(MainForm->BoutFermer->text(), QString("Quit"));
    EXPECT_EQ(MainForm->L_PasFicOuv, "No data file open");
    EXPECT_EQ(MainForm->LBAlea->item(2)->text(), QString("Variables"));
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue F");
    // Text typed in the box selects nothing: nothing changes.
    MainForm->CBLangueChange(-1);
    EXPECT_EQ(MainForm->Langue, 'E');
    // The next record of the file takes the new letter.
    ScriptedDialogs d;
    d.chooseFile(path("autre.tvl"));
    MainForm->EnregistrersousClick();
    EXPECT_EQ(dir.read("tarvel.fic"), path("autre.tvl") + "\nLangue E");
}

TEST_F(Shell, AMissingTableIsToldAndEndsTheProgramWithAFailure) {
    // Only the tables folder changes; it names a folder that does not exist.
    MainForm->setFolders(dir.path(), dir.path() / "no-tables", startupFile());
    ScriptedDialogs d;
    d.okToEveryMessage();
    MainForm->FormActivate();
    // The fixture replaces endProgram with a function that records the status, so the test carries
    // on after the program "ends". The value stays -1 if it is never called.
    EXPECT_EQ(endedWith, tarvel::shell::kMissingTableExitStatus);
    bool told = false;
    // The message is looked for among all the boxes, since its position is not part of what is
    // checked.
    for (const auto& s : d.shown) told = told || s.text == tarvel::shell::kMissingTextTable;
    EXPECT_TRUE(told);
    EXPECT_EQ(d.shown.back().buttons, tarvel::Dialogs::Buttons::YesNo);
    // Nothing starts again.
    MainForm->FormActivate();
    EXPECT_EQ(d.shown.back().buttons, tarvel::Dialogs::Buttons::YesNo);
}

TEST_F(Shell, QuittingAsksAndStoresTheOpenFileOnYes) {
    startFresh();
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        // QWidget::close returns false when the window refuses to close, which is what No must
        // cause.
        EXPECT_FALSE(MainForm->close());
        EXPECT_EQ(d.shown[0].text, "Voulez-vous quitter Tarvel ?");
    }
    {
        // With no file open, Yes writes nothing but the log of the tables read.
        ScriptedDialogs d;
        d.then(Answer::Yes);
        // The query is called directly, so its answer is checked without closing the window that
        // the rest of the test uses.
        EXPECT_TRUE(MainForm->FormCloseQuery());
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename(), "TarvelTxtErreur.txt");
    }
    std::string file = dataFile("ferme.tvl");
    openThroughMenu(file);
    // The file is removed while it is open in the program, so finding it again after Yes proves
    // that quitting wrote it.
    std::filesystem::remove(file);
    ScriptedDialogs d;
    d.then(Answer::Yes);
    EXPECT_TRUE(MainForm->FormCloseQuery());
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
