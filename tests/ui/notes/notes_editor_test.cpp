/*
 * Checks where text typed in the notes editor ends up: in the object it was opened for, in the
 * data file, or nowhere. A typical test opens the editor, feeds it text through MemoChange and
 * asks it to close; FormCloseQuery answers true when a change was stored and false when nothing
 * was. The program's data set is shared by the fixture, the editor and the tests, so whatever is
 * needed after the file is read again has to be looked up anew. Other tests cover records removed
 * while the editor holds them, and the printed pages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "farm/farm_list.h"
#include "farm/set_list.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "notes/notes_editor.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::ui::NotesEditor;

namespace {

// Returns the first element with that name, so duplicates resolve to the earliest one, or null
// when none has it. The openers dereference the result directly, so the name must exist.
template <class T>
T* named(CL_Vecteur<T>& v, const std::string& name) {
    for (T* e : v)
        if (e->Nom == name) return e;
    return nullptr;
}

// Null for an empty list; openers() relies on this to see which kinds of record the file holds.
template <class T>
T* first(CL_Vecteur<T>& v) {
    return v.Nbelt > 0 ? v[0] : nullptr;
}

// The demonstration file, read as the program reads it, and a notes editor on the
// program's data; the file is removed before each step that may write it, so that
// its presence tells a write.
class NotesOnDemo : public NewDataFile {
protected:
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    // Declared after the dialogs and the log it is built with, so that it is destroyed before
    // them.
    std::unique_ptr<NotesEditor> editor;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        // copy_file without options fails when the target exists, so whatever the base set-up left
        // there goes first.
        std::filesystem::remove(file);
        std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
        ASSERT_NO_FATAL_FAILURE(reread());
        tarvel::setDialogs(&dialogs);
        // Built after the reading, so that it starts on the demonstration data.
        editor = std::make_unique<NotesEditor>(editorServices(programDataSet(), dialogs, log));
    }
    void TearDown() override {
        // The editor goes while the data it works on is still in place, before the base class
        // cleans up.
        editor.reset();
        NewDataFile::TearDown();
    }
    // Removing a file that is already absent is not an error, so this can be called at any point.
    void forgetFile() { std::filesystem::remove(file); }
    // Means something only after forgetFile(), since SetUp leaves a copy of the demonstration file
    // in place.
    bool written() const { return std::filesystem::exists(file); }
};

// One opener of the editor: how it opens, and where its text is found (again
// after the file is read back).
struct Opener {
    // Compared with the editor's VientDe, and also put into the test texts so that each opener's
    // text is different.
    const char* tag;
    std::function<void(NotesEditor&)> open;
    // Searches the data on each call; the pointer returned must not be kept across a reread.
    std::function<std::string*()> notes;
};

// Builds nine openers, plus up to three for kinds of record the file may lack. The file must hold
// at least one farm, activity, calendar and product category.
std::vector<Opener> openers() {
    DataSet& d = programDataSet();
    // The objects are found by name, so that they are found again in the file read back.
    auto farmName = first(d.V_Agriculteur)->Nom;
    auto activityName = first(d.V_Culture)->Nom;
    auto calendarName = first(d.V_Calendrier)->Nom;
    auto productsName = first(d.V_CatProduit)->Nom;
    // A zone category is added when there is none, so that "DefZone" is always tested. It joins
    // the program's data and so has to come back from the file with the rest.
    if (!first(d.V_CatTypeZone)) {
        auto* zone = new CL_Categorie;
        zone->Nom = "Region";
        d.V_CatTypeZone.insNouveau(zone);
    }
    auto zoneName = first(d.V_CatTypeZone)->Nom;
    // The lambdas copy the names and call programDataSet() again when run. Both kinds of category
    // share one type, so their openers pass a tag as well, while farms, activities and calendars
    // are told apart by type.
    std::vector<Opener> o = {
        {"AgriDefSim", [=](NotesEditor& e) { e.open(*named(programDataSet().V_Agriculteur, farmName), farmName); },
         [=] { return &named(programDataSet().V_Agriculteur, farmName)->Notes; }},
        {"Atelier", [=](NotesEditor& e) { e.open(*named(programDataSet().V_Culture, activityName), activityName); },
         [=] { return &named(programDataSet().V_Culture, activityName)->Notes; }},
        {"DefCalendrier",
         [=](NotesEditor& e) { e.open(*named(programDataSet().V_Calendrier, calendarName), calendarName); },
         [=] { return &named(programDataSet().V_Calendrier, calendarName)->Notes; }},
        {"DefProduit",
         [=](NotesEditor& e) { e.open("DefProduit", *named(programDataSet().V_CatProduit, productsName), productsName); },
         [=] { return &named(programDataSet().V_CatProduit, productsName)->Notes; }},
        {"DefZone", [=](NotesEditor& e) { e.open("DefZone", *named(programDataSet().V_CatTypeZone, zoneName), zoneName); },
         [=] { return &named(programDataSet().V_CatTypeZone, zoneName)->Notes; }},
        {"Main", [](NotesEditor& e) { e.open(NotesEditor::kMain, "Notes"); },
         [] { return &programDataSet().Document.Notes; }},
        {"SysUnite", [](NotesEditor& e) { e.open(NotesEditor::kUnits, "Unites"); },
         [] { return &programDataSet().Document.NotesSysUnite; }},
        {"Espece", [](NotesEditor& e) { e.open(NotesEditor::kSpecies, "Especes"); },
         [] { return &programDataSet().Document.NotesEspece; }},
        {"GereAgri", [](NotesEditor& e) { e.openFarmList("Agriculteurs"); },
         [] { return &programDataSet().Document.NotesAgri; }},
    };
    // Indicators, output states and sets are tested only if the file has one; otherwise the list
    // is simply shorter.
    if (CL_Indicateur* i = first(d.V_Indicateur)) {
        auto name = i->Nom;
        o.push_back({"Indicateur", [=](NotesEditor& e) { e.open(*named(programDataSet().V_Indicateur, name), name); },
                     [=] { return &named(programDataSet().V_Indicateur, name)->Notes; }});
    }
    if (CL_EtatSortie* s = first(d.V_EtatSortie)) {
        auto name = s->Nom;
        o.push_back({"DefEtatSortie", [=](NotesEditor& e) { e.open(*named(programDataSet().V_EtatSortie, name), name); },
                     [=] { return &named(programDataSet().V_EtatSortie, name)->Notes; }});
    }
    if (CL_Ensemble* s = first(d.V_Ensemble)) {
        auto name = s->Nom;
        o.push_back({"Ensemble", [=](NotesEditor& e) { e.open(*named(programDataSet().V_Ensemble, name), name); },
                     [=] { return &named(programDataSet().V_Ensemble, name)->Notes; }});
    }
    return o;
}

TEST_F(NotesOnDemo, EachOpenerShowsItsObjectsNotesAndAChangeGoesBackIntoItAndIntoTheFile) {
    const std::vector<Opener> all = openers();
    for (const Opener& o : all) {
        SCOPED_TRACE(o.tag);
        *o.notes() = std::string("before ") + o.tag;
        // The notes were just set to a text with this opener's tag, so a text left over from the
        // previous opener would not match.
        o.open(*editor);
        EXPECT_EQ(editor->VientDe, o.tag);
        EXPECT_EQ(editor->Memo, std::string("before ") + o.tag);
        forgetFile();
        // The line break and the accented bytes check that the text is stored unaltered, and later
        // that it survives the file.
        editor->MemoChange(std::string("notes of ") + o.tag + "\r\nsecond line \xe9t\xe9");
        EXPECT_TRUE(editor->FormCloseQuery());
        EXPECT_EQ(*o.notes(), std::string("notes of ") + o.tag + "\r\nsecond line \xe9t\xe9");
        EXPECT_TRUE(written());
    }
    // Checking everything again after the loop also shows that no opener's store overwrote the
    // notes of another.
    ASSERT_NO_FATAL_FAILURE(reread());
    for (const Opener& o : all) EXPECT_EQ(*o.notes(), std::string("notes of ") + o.tag + "\r\nsecond line \xe9t\xe9") << o.tag;
}

TEST_F(NotesOnDemo, NothingIsStoredNorWrittenWithoutAChangeOrAfterCancel) {
    CL_Atelier& activity = *first(V_Culture);
    activity.Notes = "kept";
    editor->open(activity, activity.Nom);
    forgetFile();
    // Opening alone is not a change, even though the notes are not empty.
    EXPECT_FALSE(editor->FormCloseQuery());
    EXPECT_FALSE(written());

    // Cancel forgets the change for storing; the text stays as typed.
    editor->open(activity, activity.Nom);
    editor->MemoChange("typed");
    editor->BtBnAnnuleClick();
    EXPECT_EQ(editor->Memo, "typed");
    EXPECT_FALSE(editor->FormCloseQuery());
    EXPECT_EQ(activity.Notes, "kept");
    EXPECT_FALSE(written());
}

TEST_F(NotesOnDemo, ActivationKeepsATypedChange) {
    CL_Calendrier& calendar = *first(V_Calendrier);
    editor->open(calendar, calendar.Nom);
    editor->MemoChange("typed before the focus went elsewhere");
    // The follow pass runs between typing and closing. The calendar is still in the data, so the
    // pass must not reload its old notes over the typed text.
    tarvel::model::followAll(programDataSet());
    EXPECT_TRUE(editor->FormCloseQuery());
    EXPECT_EQ(calendar.Notes, "typed before the focus went elsewhere");
}

TEST_F(NotesOnDemo, EmptyingAsksAndYesEmptiesTheNotes) {
    CL_Categorie& category = *first(V_CatProduit);
    category.Notes = "old notes";
    editor->open("DefProduit", category, category.Nom);
    // Answers are queued before the click that asks. No must leave both the text and the change
    // flag untouched.
    dialogs.then(Dialogs::Answer::No);
    editor->BtBnVideToutClick();
    EXPECT_EQ(editor->Memo, "old notes");
    EXPECT_FALSE(editor->Modifie);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "j'efface tout ?");
    EXPECT_EQ(dialogs.shown[0].caption, "EFFACER TOUT");
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);

    // After Yes the empty text counts as a change like any other: closing stores it and writes the
    // file.
    dialogs.then(Dialogs::Answer::Yes);
    editor->BtBnVideToutClick();
    forgetFile();
    EXPECT_TRUE(editor->FormCloseQuery());
    EXPECT_EQ(category.Notes, "");
    EXPECT_TRUE(written());
}

// A farm opener after another opener: the text shown and stored is the farm's,
// never the previous object's; a change pending for that object is stored first.
TEST_F(NotesOnDemo, ANewOpenerStoresThePendingChangeAndThenWorksOnItsOwnObject) {
    CL_Categorie& category = *first(V_CatProduit);
    CL_Agriculteur& farm = *first(V_Agriculteur);
    category.Notes = "category";
    farm.Notes = "farm";
    editor->open("DefProduit", category, category.Nom);
    editor->MemoChange("category changed");
    // No close comes between the two openings, so it is the second open that has to store the
    // category's text.
    editor->open(farm, farm.Nom);
    EXPECT_EQ(category.Notes, "category changed");
    EXPECT_EQ(editor->Memo, "farm");
    EXPECT_EQ(editor->caption, farm.Nom);
    editor->MemoChange("farm changed");
    EXPECT_TRUE(editor->FormCloseQuery());
    EXPECT_EQ(farm.Notes, "farm changed");
    EXPECT_EQ(category.Notes, "category changed");
}

TEST_F(NotesOnDemo, AnObjectGoneOrAFileReadAgainLeavesNothingToStoreInto) {
    CL_Agriculteur& farm = *first(V_Agriculteur);
    editor->open(farm, farm.Nom);
    editor->MemoChange("for a farm deleted");
    tarvel::farm::FarmRemoval removal;
    tarvel::farm::removeFarm(farm, programDataSet(), removal);
    ASSERT_EQ(removal.removed, 1);
    // The follow pass makes the editor notice that its farm has gone, and the pending change goes
    // with it.
    tarvel::model::followAll(programDataSet());
    EXPECT_FALSE(editor->Modifie);
    forgetFile();
    EXPECT_FALSE(editor->FormCloseQuery());
    EXPECT_FALSE(written());

    // The file was deleted above, and reread() needs one to read.
    std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
    CL_Atelier& activity = *first(V_Culture);
    editor->open(activity, activity.Nom);
    editor->MemoChange("for the activity of the file before");
    ASSERT_NO_FATAL_FAILURE(reread());
    forgetFile();
    EXPECT_FALSE(editor->FormCloseQuery());
    EXPECT_FALSE(written());
    // The activity is looked up again because the earlier reference belongs to the data replaced
    // by the reading. The text must not have reached its counterpart either.
    EXPECT_NE(first(V_Culture)->Notes, "for the activity of the file before");
}

// Removals of records the editor does not hold, of its own kind or of another, leave
// the change typed pending; the record's own removal lets it go with the change.
TEST_F(NotesOnDemo, OnlyTheRecordHeldGoingDropsTheChangeTyped) {
    struct Case {
        const char* what;
        std::function<void(CL_Agriculteur& held)> remove;
        // Whether the removal must make the editor drop its record and the typed change.
        bool letGo;
    };
    const std::vector<Case> cases = {
        {"another farm",
         [](CL_Agriculteur& held) {
             for (CL_Agriculteur* f : V_Agriculteur)
                 if (f != &held && f->LstVariante.empty() && !f->AgriPere) {
                     tarvel::farm::FarmRemoval done;
                     tarvel::farm::removeFarm(*f, programDataSet(), done);
                     // Leaves at once, because the list being walked has just lost an element.
                     return;
                 }
             // A fatal failure only leaves this lambda; ASSERT_NO_FATAL_FAILURE around the call is
             // what ends the test.
             FAIL() << "no other farm to remove";
         },
         false},
        {"a set", [](CL_Agriculteur&) { tarvel::farm::removeSet(programDataSet(), *first(V_Ensemble)); }, false},
        {"the farm held",
         [](CL_Agriculteur& held) {
             tarvel::farm::FarmRemoval done;
             tarvel::farm::removeFarm(held, programDataSet(), done);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the full file, so an earlier removal does not carry over.
        ASSERT_NO_FATAL_FAILURE(reread());
        tarvel::model::followAll(programDataSet());
        int went = 0;
        // Set after the follow pass above, so that losing the previous case's record is not
        // counted.
        editor->recordWent = [&went] { ++went; };
        CL_Agriculteur& farm = *V_Agriculteur[V_Agriculteur.Nbelt - 1];
        editor->open(farm, farm.Nom);
        editor->MemoChange("typed");
        ASSERT_NO_FATAL_FAILURE(c.remove(farm));
        tarvel::model::followAll(programDataSet());
        // For "another farm" the change stays pending, the farm stays held and the count is 0; for
        // "the farm held" the change is dropped, farm() is null and the count is 1.
        EXPECT_EQ(editor->Modifie, !c.letGo);
        EXPECT_EQ(editor->farm() == nullptr, c.letGo);
        EXPECT_EQ(went, c.letGo ? 1 : 0);
        // The callback refers to this turn's counter, so it is removed before the counter goes out
        // of scope. The cancel then drops a change still pending, which the next open would
        // otherwise store.
        editor->recordWent = nullptr;
        editor->BtBnAnnuleClick();
    }
}

TEST_F(NotesOnDemo, TheVatNotesAndTheTrendsGoWhereTheirOpenersSay) {
    std::string vat = "vat";
    // The VAT text is not in the data set: the editor reads and stores it through this pointer,
    // set before opening.
    editor->vatNotes = &vat;
    editor->open(NotesEditor::kVat, "Tva");
    EXPECT_EQ(editor->Memo, "vat");
    editor->MemoChange("vat changed");
    EXPECT_TRUE(editor->FormCloseQuery());
    EXPECT_EQ(vat, "vat changed");

    // A trend of the data (the notes of a record not in them wait until it is).
    auto* trend = new CL_Tendance;
    trend->Notes = "trend";
    V_TendPrixProd.insNouveau(trend);
    // Each pass stores its own tag as the text, so the second cannot succeed on what the first
    // left in the same trend.
    for (std::string_view tag : {NotesEditor::kPriceTrend, NotesEditor::kQuantityTrend}) {
        editor->open(tag, *trend, "Tendance");
        editor->MemoChange(std::string(tag));
        EXPECT_TRUE(editor->FormCloseQuery());
        EXPECT_EQ(trend->Notes, tag);
    }
}

TEST_F(NotesOnDemo, AnUnknownTagIsSaidAndStoresNothing) {
    const std::string before = programDataSet().Document.Notes;
    editor->open("Ailleurs", "?");
    editor->MemoChange("lost");
    forgetFile();
    // The message is expected on closing, not on opening, so its answer is queued here.
    dialogs.then(Dialogs::Answer::Ok);
    EXPECT_FALSE(editor->FormCloseQuery());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, " Oubli NoteAgriFrm  VientDe ????");
    EXPECT_FALSE(written());
    // An unknown tag must not fall back to the general notes.
    EXPECT_EQ(programDataSet().Document.Notes, before);
}

TEST_F(NotesOnDemo, ALongTextIsPrintedOnAsManyPagesAsItNeeds) {
    std::string text;
    for (int i = 1; i <= 250; ++i) text += "line " + std::to_string(i) + "\r\n";
    editor->open(NotesEditor::kMain, "Notes");
    editor->MemoChange(text);
    // Nothing has been stored yet: the printout takes the text as typed.
    const tarvel::platform::PrintDocument doc = editor->printout();
    EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Portrait);
    ASSERT_GT(doc.pages.size(), 1u);
    std::vector<std::string> printed;
    for (const auto& page : doc.pages)
        for (const auto& c : page.commands())
            if (const auto* t = std::get_if<tarvel::platform::TextCommand>(&c))
                if (t->text.starts_with("line ")) {
                    printed.push_back(t->text);
                    EXPECT_EQ(t->font.family, "Courier");
                    EXPECT_EQ(t->font.pointSize, 10);
                }
    ASSERT_EQ(printed.size(), 250u);
    // The exact match also shows that the line-break characters are not printed.
    EXPECT_EQ(printed.front(), "line 1");
    EXPECT_EQ(printed.back(), "line 250");
}

}  // namespace
