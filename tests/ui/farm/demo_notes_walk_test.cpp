#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "activity/TAtelierFrm.h"
#include "activity/TDefCalendrierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "activity/TGereCalendrierFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/DataSet.h"
#include "notes/TNoteAgriFrm.h"
#include "qt/qt_text.h"
#include "tree_model.h"
#include "ui/farm/demo_session.h"

namespace {

template <class T>
T* byName(CL_Vecteur<T>& v, const std::string& name) {
    for (T* e : v)
        if (e->Nom == name) return e;
    return nullptr;
}

struct DemoNotes : DemoFileSession {
    TNoteAgriFrm* notes() { return window<TNoteAgriFrm>(); }
    // Types the notes in the editor the button opened and closes it.
    void typeNotes(QPushButton* button, const QString& text) {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        button->click();
        ASSERT_TRUE(notes()->isVisible());
        notes()->Memo->selectAll();
        notes()->Memo->insertPlainText(text);
        notes()->BtBnFermer->click();
        ASSERT_FALSE(notes()->isVisible());
    }
};

// A user writes the notes of an activity, a calendar, a products category, the
// main window and a farm, each from its own window; the file opened again holds them.
TEST_F(DemoNotes, NotesWrittenFromTheirWindowsAreInTheFileOpenedAgain) {
    // An activity of the crops' manager.
    MainForm->LBProductionClick(0);
    auto* activities = window<TGereAtelierFrm>();
    ASSERT_TRUE(activities->isVisible());
    tarvel::platform::TreeNode* node = nullptr;
    for (tarvel::platform::TreeNode* n : activities->Tree.nodesInOrder())
        if (!node && n->Objects<CL_Atelier>()) node = n;
    ASSERT_TRUE(node);
    const CL_Atelier* before = node->Objects<CL_Atelier>();
    const std::string activityName = before->Nom;
    activities->Tree.userSelect(node);
    auto* activity = window<TAtelierFrm>();
    ASSERT_TRUE(activity->isVisible());
    ASSERT_NO_FATAL_FAILURE(typeNotes(activity->findChild<QPushButton*>("BtBnNotes"), QString::fromUtf8("Semis précoces\nà surveiller")));
    EXPECT_EQ(notes()->editor().VientDe, "Atelier");

    // A work calendar.
    MainForm->LBItemAtelierClick(4);
    auto* calendars = window<TGereCalendrierFrm>();
    ASSERT_TRUE(calendars->isVisible());
    calendars->click(0);
    auto* calendar = window<TDefCalendrierFrm>();
    ASSERT_TRUE(calendar->isVisible());
    ASSERT_TRUE(calendar->Calendrier());
    const std::string calendarName = calendar->Calendrier()->Nom;
    ASSERT_NO_FATAL_FAILURE(typeNotes(calendar->BtBnNote, QString::fromUtf8("Calendrier de l'année sèche")));
    EXPECT_EQ(notes()->windowTitle(), tarvel::qt::toQString(calendarName));
    calendar->close();

    // A products category.
    MainForm->LBItemAtelierClick(0);
    auto* products = window<TGereCatProduitFrm>();
    ASSERT_TRUE(products->isVisible());
    products->click(0);
    auto* grid = window<TDefProduitFrm>();
    ASSERT_TRUE(grid->isVisible());
    const std::string categoryName = grid->Categorie()->Nom;
    ASSERT_NO_FATAL_FAILURE(typeNotes(grid->BtBnNote, QString::fromUtf8("Prix de l'année")));
    grid->close();

    // The main window's general notes, and a farm's from its data-entry window.
    ASSERT_NO_FATAL_FAILURE(typeNotes(MainForm->BtBnNotes, QString::fromUtf8("Démonstration")));
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ASSERT_NO_FATAL_FAILURE(typeNotes(entry->BtBnNotes, QString::fromUtf8("Reprise en 2026")));
    EXPECT_EQ(entry->farm()->Notes, "Reprise en 2026");

    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        entry->close();
        activity->close();
    }
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    ASSERT_TRUE(byName(V_Culture, activityName));
    EXPECT_NE(byName(V_Culture, activityName), before) << "the file was not read again";
    EXPECT_EQ(byName(V_Culture, activityName)->Notes, "Semis pr\xe9" "coces\r\n\xe0 surveiller");
    ASSERT_TRUE(byName(V_Calendrier, calendarName));
    EXPECT_EQ(byName(V_Calendrier, calendarName)->Notes, "Calendrier de l'ann\xe9" "e s\xe8" "che");
    ASSERT_TRUE(byName(V_CatProduit, categoryName));
    EXPECT_EQ(byName(V_CatProduit, categoryName)->Notes, "Prix de l'ann\xe9" "e");
    EXPECT_EQ(programDataSet().Document.Notes, "D\xe9monstration");
    ASSERT_TRUE(byName(V_Agriculteur, std::string("Ferme du Moulin")));
    EXPECT_EQ(byName(V_Agriculteur, std::string("Ferme du Moulin"))->Notes, "Reprise en 2026");
}

}  // namespace
