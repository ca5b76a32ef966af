/*
 * Drives the notes editors from the windows that open them and checks where the typed text ends
 * up. On the usual path a caller window comes from the registry, its notes button opens the shared
 * TNoteAgriFrm, the test types into Memo, and closing the editor stores the text. VientDe tells
 * which caller the editor is serving, so one window can edit the notes of a category, the VAT
 * window, the farm list or a farm in turn. Sets have an editor of their own, which holds the set
 * itself. The fixture works on a copy of the demonstration file, so a test may delete or rewrite
 * it.
 */
#include <gtest/gtest.h>

#include "farm/set_list.h"
#include "support/qt_test_app.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "dict/TDefItemFrm.h"
#include "dict/TEspeceFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TTvaFrm.h"
#include "dict/dict_windows.h"
#include "farm/set_list.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/farmlist_windows.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include <QRadioButton>
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "notes/TNoteAgriFrm.h"
#include "notes/TNoteEnsembleFrm.h"
#include "notes/notes_windows.h"
#include "print_service.h"
#include "qt/qt_text.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::ui::WindowRegistry;

namespace {

// The demonstration file, the dictionary windows and the notes editors wired as
// the program wires them.
class NotesWindows : public NewDataFile {
protected:
    std::unique_ptr<WindowRegistry> windows;
    // Its address is handed to setPrintService, so TearDown has to withdraw it before this member
    // is destroyed.
    tarvel::platform::RecordingPrintService printer;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        // copy_file without options fails when the target exists, so the former file has to go
        // first.
        std::filesystem::remove(file);
        std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
        ASSERT_NO_FATAL_FAILURE(reread());
        tarvel::shell::makeProgramObjects();
        windows = std::make_unique<WindowRegistry>();
        tarvel::ui::registerDictWindows(*windows);
        tarvel::ui::registerFarmListWindows(*windows);
        tarvel::ui::registerNotesWindows(*windows);
        tarvel::platform::setPrintService(&printer);
    }
    void TearDown() override {
        tarvel::platform::setPrintService(nullptr);
        // The windows are destroyed here so that none of them is alive during the base class's
        // clean-up.
        windows.reset();
        NewDataFile::TearDown();
    }
    // Goes through existing, not find, so the result may be null until a window has opened the
    // editor; the first test checks it before use.
    TNoteAgriFrm* notes() const { return windows->existing<TNoteAgriFrm>(); }
    // The products grid opened by its manager on the first category.
    TDefProduitFrm* productsGrid() {
        auto* manager = windows->find<TGereCatProduitFrm>();
        tarvel::ui::ManagerRequest r;
        r.nature = 0;
        manager->openFrom(r);
        manager->click(0);
        return windows->find<TDefProduitFrm>();
    }
};

TEST_F(NotesWindows, TheItemGridsNotesButtonEditsItsCategorysNotes) {
    TDefProduitFrm* grid = productsGrid();
    ASSERT_TRUE(grid->isVisible());
    CL_Categorie* category = grid->Categorie();
    ASSERT_TRUE(category);
    // Set after the grid has opened, so the editor must read the category at the click and not
    // rely on a copy taken earlier.
    category->Notes = "old";
    ASSERT_TRUE(grid->BtBnNote->isEnabled());
    grid->BtBnNote->click();
    ASSERT_TRUE(notes() && notes()->isVisible());
    EXPECT_EQ(notes()->editor().VientDe, "DefProduit");
    EXPECT_EQ(notes()->windowTitle(), tarvel::qt::toQString(category->Nom));
    EXPECT_EQ(notes()->Memo->toPlainText(), "old");

    // Cancelled, then closed: nothing is stored nor written.
    notes()->Memo->setPlainText("first try");
    notes()->BtBnAnnule->click();
    // Removed between cancel and close, so that its absence afterwards proves that closing wrote
    // nothing. The second round starts from the same absence to show that a real change does write
    // the file.
    std::filesystem::remove(file);
    notes()->BtBnFermer->click();
    EXPECT_FALSE(notes()->isVisible());
    EXPECT_EQ(category->Notes, "old");
    EXPECT_FALSE(std::filesystem::exists(file));

    grid->BtBnNote->click();
    notes()->Memo->setPlainText("two\nlines");
    // The focus goes elsewhere and comes back: the change stays.
    grid->activateWindow();
    // The category still exists, so followAll must leave the pending text alone; otherwise the
    // close below would not store it.
    tarvel::model::followAll(programDataSet());
    notes()->BtBnFermer->click();
    // The memo parts lines with \n, the stored notes with \r\n: the 9 characters typed become 10.
    EXPECT_EQ(category->Notes, "two\r\nlines");
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Both windows use the same editor in turn. The VAT text is kept in that window's own Notes
// member, the species text in Document.NotesEspece, and neither may receive the other's.
TEST_F(NotesWindows, TheVatAndSpeciesWindowsKeepTheirOwnNotes) {
    auto* vat = windows->find<TTvaFrm>();
    vat->openFrom({});
    ASSERT_TRUE(vat->BtBnNotes->isEnabled());
    vat->BtBnNotes->click();
    EXPECT_EQ(notes()->editor().VientDe, "Tva");
    EXPECT_EQ(notes()->windowTitle(), vat->windowTitle());
    notes()->Memo->setPlainText("rates");
    notes()->close();
    EXPECT_EQ(vat->Notes, "rates");

    auto* species = windows->find<TEspeceFrm>();
    species->openFrom({});
    ASSERT_TRUE(species->BtBnNotes->isEnabled());
    species->BtBnNotes->click();
    EXPECT_EQ(notes()->editor().VientDe, "Espece");
    // Empty shows that "rates", typed for the VAT window, did not stay in the memo.
    EXPECT_EQ(notes()->Memo->toPlainText(), "");
    notes()->Memo->setPlainText("species");
    notes()->close();
    EXPECT_EQ(programDataSet().Document.NotesEspece, "species");
    EXPECT_EQ(vat->Notes, "rates");
}

TEST_F(NotesWindows, EmptyPrintAndARefusedCharacter) {
    programDataSet().Document.Notes = "line one\r\nline two";
    auto* editor = windows->find<TNoteAgriFrm>();
    tarvel::ui::ManagerRequest r;
    r.callerTag = "Main";
    r.title = "Notes";
    editor->openFrom(r);
    EXPECT_EQ(editor->Memo->toPlainText(), "line one\nline two");

    editor->BtBnImp->click();
    // Asserted before previewed[0] is read, which needs an element; the two lines then fit a
    // single page.
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_EQ(printer.previewed[0].pages.size(), 1u);

    {
        ScriptedDialogs d;
        // The answer is queued before the text is set, because setPlainText itself brings up the
        // dialog.
        d.then(Dialogs::Answer::Ok);
        editor->Memo->setPlainText(QString::fromUtf8("a \u2192 b"));
        ASSERT_EQ(d.shown.size(), 1u);
    }
    // The refusal puts back the whole former text, not the new text without its arrow, and it does
    // not count as a change.
    EXPECT_EQ(editor->Memo->toPlainText(), "line one\nline two");
    EXPECT_FALSE(editor->editor().Modifie);

    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        editor->BtBnVideTout->click();
    }
    EXPECT_EQ(editor->Memo->toPlainText(), "");
    editor->close();
    EXPECT_EQ(programDataSet().Document.Notes, "");
}

TEST_F(NotesWindows, TheSetNotesWindowStoresIntoItsSetUntilItForgetsIt) {
    auto* setNotes = windows->find<TNoteEnsembleFrm>();
    auto* kept = new CL_Ensemble;
    kept->Notes = "set notes";
    // The set joins the data set before the window gets it, so followAll below meets a set that
    // still exists and must keep the typed text.
    programDataSet().V_Ensemble.insNouveau(kept);
    CL_Ensemble& set = *kept;
    setNotes->setSet(&set);
    setNotes->display();
    EXPECT_EQ(setNotes->Memo->toPlainText(), "set notes");
    setNotes->Memo->setPlainText("changed");
    tarvel::model::followAll(programDataSet());
    setNotes->close();
    EXPECT_EQ(set.Notes, "changed");

    // A set deleted elsewhere: at its next activation the window no longer holds it,
    // and its change is not stored.
    auto* deleted = new CL_Ensemble;
    deleted->Nom = "Supprim\xe9";
    programDataSet().V_Ensemble.insNouveau(deleted);
    setNotes->setSet(deleted);
    setNotes->Memo->setPlainText("for a set deleted");
    // The deleted pointer must not be dereferenced after this call. followAll then makes the
    // window drop it, so close has no set to store the text into.
    tarvel::farm::removeSet(programDataSet(), *deleted);
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(setNotes->set(), nullptr);
    EXPECT_EQ(setNotes->Memo->toPlainText(), "");
    setNotes->close();
    EXPECT_EQ(set.Notes, "changed");
}

// The farm list: its notes button edits the list's own notes; with "Visible" ticked,
// a click on a farm shows that farm's notes, and a change goes into that farm.
TEST_F(NotesWindows, TheFarmListShowsTheNotesOfTheFarmClickedAndItsOwnNotes) {
    auto* list = windows->find<TGereAgriFrm>();
    list->openFrom({});
    ASSERT_TRUE(list->BtBnNotes->isEnabled());
    programDataSet().Document.NotesAgri = "list notes";
    list->BtBnNotes->click();
    EXPECT_EQ(notes()->editor().VientDe, "GereAgri");
    EXPECT_EQ(notes()->Memo->toPlainText(), "list notes");
    notes()->close();

    // Row 0 is left out, and a row for which farmOfRow gives null is passed over. The ASSERT_TRUE
    // below stops the test before a null farm would be dereferenced.
    int row = 1;
    while (row < list->GrilleAgri.RowCount() && !list->farmOfRow(row)) ++row;
    CL_Agriculteur* farm = list->farmOfRow(row);
    ASSERT_TRUE(farm);
    farm->Notes = "farm notes";
    // The farm is made current first, so that ticking the button has a farm whose notes it can
    // show.
    list->GrilleAgri.userMoveTo(0, row);
    list->RGNote0->click();
    ASSERT_TRUE(notes()->isVisible());
    EXPECT_EQ(notes()->editor().VientDe, "AgriDefSim");
    EXPECT_EQ(notes()->Memo->toPlainText(), "farm notes");
    notes()->Memo->setPlainText("farm notes changed");
    // "Non Visible" closes the notes, which stores the change.
    list->RGNote1->click();
    EXPECT_FALSE(notes()->isVisible());
    EXPECT_EQ(farm->Notes, "farm notes changed");
    // The same editor held the list's notes earlier, so this checks that the farm's change did not
    // go there.
    EXPECT_EQ(programDataSet().Document.NotesAgri, "list notes");
}

}  // namespace
