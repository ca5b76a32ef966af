/*
 * Exercises the shell's secondary windows: help, error log, about box, memory figures and purge.
 * The tests open them through the main window's click handlers or the error log, then read back
 * what their widgets show. Apart from the memory test, each begins with startFresh, which loads
 * the French tables; CBLangueChange then changes the texts of windows that already exist. The
 * windows are found by class in the registry, and they share the program's error log and data set,
 * which the fixture resets before each test.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include "common/CL_Trad.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "shell/TAProposFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMemoireFrm.h"
#include "shell_fixture.h"

namespace {

TEST_F(Shell, HelpOpensTheBookOfTheLanguageAtTheContextsPage) {
    startFresh();
    MainForm->Aide1Click();
    // This is an ASSERT because the lines below go through the pointer, and the viewer is null
    // when no book could be opened.
    ASSERT_NE(window<TAideFrm>()->viewer(), nullptr);
    EXPECT_EQ(window<TAideFrm>()->viewer()->currentPage().filename(), "fenetre-principale.html");
    EXPECT_TRUE(window<TAideFrm>()->viewer()->isVisible());
    EXPECT_EQ(std::filesystem::path(window<TAideFrm>()->FichierAide).filename(), "tarvelAide");

    // Spanish has no book of its own: the English one is bound at the change, and stays for English.
    MainForm->CBLangueChange(2);
    EXPECT_EQ(std::filesystem::path(window<TAideFrm>()->FichierAide).filename(), "tarvelHelp");
    MainForm->CBLangueChange(1);
    EXPECT_EQ(std::filesystem::path(window<TAideFrm>()->FichierAide).filename(), "tarvelHelp");
    // Each window asks for its own page: the purge window's request turns the same viewer to
    // another page of the book bound now.
    window<TEffacerFrm>()->FormHelp();
    EXPECT_EQ(window<TAideFrm>()->viewer()->currentPage().filename(), "clean-up.html");
}

TEST_F(Shell, AMissingHelpBookIsToldAtEveryRequest) {
    startFresh();
    // The test's own folder replaces the real one set by the fixture, and it holds no help book.
    window<TAideFrm>()->setBooksFolder(dir.path());
    ScriptedDialogs d;
    // Two answers are needed for two requests: a failure is not remembered, so the second request
    // looks for the book and complains again.
    d.then(Answer::Ok).then(Answer::Ok);
    MainForm->Aide1Click();
    MainForm->FormHelp();
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, "Pas de Fichier d'aide\n" + (dir.path() / "tarvelAide").string());
    EXPECT_EQ(window<TAideFrm>()->AideInitialisee, 0);
    EXPECT_EQ(window<TAideFrm>()->viewer(), nullptr);
}

TEST_F(Shell, TheErrorLogShowsItsLinesAndTakesTheErrorTitleOnceClosed) {
    startFresh();
    MainForm->CBLangueChange(1);
    EXPECT_EQ(window<TErreurFrm>()->windowTitle(), QString("Errors"));
    EXPECT_EQ(window<TErreurFrm>()->BtImprimer->text(), QString("Print"));
    // The log takes text with one byte per accented letter, here \xE9 for é. The window must
    // convert it, which is why the expected text below is written in UTF-8.
    tarvel::errorLog().add("Ligne 1 : bl\xE9");
    tarvel::errorLog().add("Ligne 2");
    tarvel::errorLog().show();
    EXPECT_TRUE(window<TErreurFrm>()->isVisible());
    EXPECT_TRUE(window<TErreurFrm>()->windowFlags() & Qt::WindowStaysOnTopHint);
    // Every line ends with a newline, the last one included.
    EXPECT_EQ(window<TErreurFrm>()->Edit->toPlainText(), QString::fromUtf8("Ligne 1 : blé\nLigne 2\n"));
    window<TErreurFrm>()->BtBnFermerClick();
    EXPECT_FALSE(window<TErreurFrm>()->isVisible());
    // The title was the plural "Errors" when the language was loaded; closing the window replaces
    // it with the singular.
    EXPECT_EQ(window<TErreurFrm>()->windowTitle(), QString("Error"));
}

// The longest messages (a division by zero, a number with an exponent, with their
// formula) are read whole in the window's width: wrapped, not cut, no scroll bar.
TEST_F(Shell, LongLinesOfTheErrorLogWrapToTheWindow) {
    startFresh();
    // The literals are cut after some \xE9 because a hex escape takes in every hex digit that
    // follows: "\xE9e" would be read as one value too large for a char. No cut is needed before a
    // letter such as s or r. The last entry has 177 characters without a blank, so it fits only if
    // wrapping may break inside a word.
    const std::string lines[] = {
        "Marge brute par hectare : Produit total / Surface cultiv\xE9" "e, 2026 : r\xE9sultat qui n'est pas un nombre "
        "(division par z\xE9ro ou d\xE9passement), compt\xE9 0",
        "Rendement corrig\xE9 : 1.5e3 * Surface : un nombre s'\xE9" "crit sans exposant : ses chiffres, sans e",
        "Ligne_sans_blanc_" + std::string(160, 'x'),
    };
    // The expected text is built beside the log, one newline after each line, so wrapping must not
    // add line breaks to the text itself.
    QString whole;
    for (const std::string& line : lines) {
        tarvel::errorLog().add(line);
        whole += tarvel::qt::toQString(line) + '\n';
    }
    tarvel::errorLog().show();
    TErreurFrm* errors = window<TErreurFrm>();
    ASSERT_TRUE(errors->isVisible());
    // The width is checked first because the wrapping measured below depends on it.
    EXPECT_EQ(errors->width(), 601);
    // Pending layout and resize events are handled before anything is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(errors->Edit->toPlainText(), whole);
    // A scroll bar whose maximum is 0 has nothing to scroll to, so no line runs past the right
    // edge.
    EXPECT_EQ(errors->Edit->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(errors->Edit->document()->size().width(), errors->Edit->viewport()->width());
    // Each line takes more than one line of the window.
    EXPECT_GT(errors->Edit->document()->documentLayout()->documentSize().height(),
              4 * QFontMetricsF(errors->Edit->font()).lineSpacing());
    errors->BtBnFermerClick();
}

// The about box says what its version and its date are, in each language: the day
// the program was built, and no other date.
TEST_F(Shell, TheAboutBoxIsModalAndSaysWhatItsVersionAndDayAre) {
    startFresh();
    MainForm->AProposClick();
    TAProposFrm* about = window<TAProposFrm>();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(about->windowTitle(), QString("A Propos"));
    EXPECT_EQ(about->LabNom1->text(), QString("TARVEL INTER"));
    // The $ ties the date to the end of the label, so nothing may follow the day.
    const QRegularExpression day("\\d{4}-\\d{2}-\\d{2}$");
    // Each row gives an index in the language box and the texts expected for it. The accented ones
    // are UTF-8, hence fromUtf8 below.
    const struct {
        int language;
        const char *version, *built;
    } cases[] = {{0, "Version 1.0", "Programme construit le "}, {1, "Version 1.0", "Program built on "},
                 {2, "Versión 1.0", "Programa compilado el "}, {3, "Versie 1.0", "Programma gebouwd op "},
                 {4, "Versão 1.0", "Programa compilado em "}};
    for (const auto& c : cases) {
        // The box stays open during the loop, so its labels must change in place.
        MainForm->CBLangueChange(c.language);
        EXPECT_EQ(about->LabVersion->text(), QString::fromUtf8(c.version)) << c.language;
        EXPECT_TRUE(about->LabDate->text().startsWith(QString::fromUtf8(c.built))) << c.language;
        EXPECT_TRUE(day.match(about->LabDate->text()).hasMatch()) << about->LabDate->text().toStdString();
        // __DATE__ is the day this test was compiled, in the compiler's "Mmm dd yyyy" form.
        EXPECT_FALSE(about->LabComp->text().contains(QString::fromLatin1(__DATE__)));
    }
    about->hide();
}

TEST_F(Shell, TheMemoryWindowShowsTheFiguresReadWhenItIsAskedFor) {
    // startFresh is not called, so the expected words are looked up with the same kind of fallback
    // instead of being fixed to one language.
    MainForm->BitBtn1Click();
    EXPECT_TRUE(window<TMemoireFrm>()->isVisible());
    // In the program's language ("% libre" in French, "% free" without tables), with
    // its units ("Mo" in French and without tables, "MB" in English).
    const QString free = tarvel::qt::toQString(messageOr("MemoireFrm", "L_PcLibre", "% free"));
    const QString mega = tarvel::qt::toQString(messageOr("MemoireFrm", "L_Mo", "Mo"));
    const QString kilo = tarvel::qt::toQString(messageOr("MemoireFrm", "L_Ko", "Ko"));
    // Only the ending is checked, as the real figure depends on the machine.
    EXPECT_TRUE(window<TMemoireFrm>()->LabelFree->text().endsWith(free));
    tarvel::shell::MemoryStatus s;
    // The load of 80 disagrees with the sizes on purpose: the free share must come from them, 1024
    // / 4096 = 25 %, and not from 100 - 80 = 20.
    s.load = 80;
    // The ull suffix makes the product 64 bits wide; 4096 x 1024 x 1024 is 2^32, one more than 32
    // bits can hold.
    s.totalPhys = 4096ull * 1024 * 1024;
    s.availPhys = 1024ull * 1024 * 1024;
    s.totalPageFile = 9999ull * 1024;
    window<TMemoireFrm>()->showStatus(s);
    // Physical memory is shown in megabytes with a blank between thousands and two decimals, while
    // the page file below is in whole kilobytes without grouping.
    EXPECT_EQ(window<TMemoireFrm>()->LabelPTotal->text(), "4 096.00 " + mega);
    EXPECT_EQ(window<TMemoireFrm>()->LabelPFree->text(), "1 024.00 " + mega);
    EXPECT_EQ(window<TMemoireFrm>()->LabelPgTotal->text(), "9999 " + kilo);
    EXPECT_EQ(window<TMemoireFrm>()->LabelFree->text(), QString("25 ") + free);
}

TEST_F(Shell, ThePurgeWindowAsksThenPurgesTheTickedFamiliesAndCloses) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    MainForm->BtBnNettoyerClick();
    ASSERT_TRUE(window<TEffacerFrm>()->isVisible());
    EXPECT_EQ(window<TEffacerFrm>()->windowTitle(), QString::fromUtf8("Effacer les données inutilisées"));
    EXPECT_EQ(window<TEffacerFrm>()->ChLBDef->count(), 14);
    window<TEffacerFrm>()->BtDefTous->click();
    for (int i = 0; i < 14; ++i) {
        // Lines without text are gaps between groups and have no box, so they are passed over.
        if (!window<TEffacerFrm>()->ChLBDef->item(i)->text().isEmpty()) {
            EXPECT_EQ(window<TEffacerFrm>()->ChLBDef->item(i)->checkState(), Qt::Checked);
        }
    }
    // All ticks are removed so that the set is the only family purged.
    window<TEffacerFrm>()->BtDefAucun->click();
    window<TEffacerFrm>()->ChBEnsemble->setChecked(true);
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        window<TEffacerFrm>()->BtBnOKClick();
        EXPECT_EQ(d.shown[0].caption, "Nettoyer");
        EXPECT_EQ(d.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
    }
    // No must leave both the window and the data as they were.
    EXPECT_TRUE(window<TEffacerFrm>()->isVisible());
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    ScriptedDialogs d;
    d.then(Answer::Yes);
    window<TEffacerFrm>()->BtBnOKClick();
    EXPECT_FALSE(window<TEffacerFrm>()->isVisible());
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
    // The choices stay for the next opening; the file is untouched until the next store.
    MainForm->BtBnNettoyerClick();
    EXPECT_TRUE(window<TEffacerFrm>()->ChBEnsemble->isChecked());
    // Opening the file again replaces the data in memory, so the set comes back from disk.
    openThroughMenu(file);
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
}

}  // namespace
