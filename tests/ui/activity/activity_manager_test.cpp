#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "forms/TQuelExcelCSVFrm.h"

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>

#include "activity/TCopierDansFrm.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "activity/TGereAtelierFrm.h"
#include "activity_test_support.h"
#include "common/error_log.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "shell/DashboardWindow.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;

namespace {

// A new data file and the manager opened on crops.
class ActivityManager : public NewDataFile {
protected:
    std::unique_ptr<TGereAtelierFrm> m;
    std::vector<CL_Atelier*> opened;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        V_CatCulture.purge();  // start from no crop category
        m = std::make_unique<TGereAtelierFrm>();
        m->openActivityEditor = [this](CL_Atelier* a, CL_Categorie*, int) { opened.push_back(a); };
        open(15);
    }
    void TearDown() override {
        m.reset();
        NewDataFile::TearDown();
    }
    void open(int nature) {
        tarvel::ui::ManagerRequest r;
        r.nature = nature;
        r.clearInitialised = true;
        r.title = "Cultures";
        m->openFrom(r);
    }
    std::vector<std::string> lines() const { return treeLines(m->Tree); }
    TreeNode* node(const std::string& text) const { return nodeNamed(m->Tree, text); }
    TreeNode* createChild(const std::string& category) const { return createEntryUnder(m->Tree, category); }
    // Categories "Cereales" (Ble, Orge) and "Legumes" (empty), made through the window.
    void fill() {
        ScriptedDialogs d;
        d.type("Cereales").type("Legumes").type("Ble").type("Orge");
        m->click(m->Tree.Top(m->Tree.TopCount() - 1));
        m->click(m->Tree.Top(m->Tree.TopCount() - 1));
        m->click(createChild("Cereales"));
        m->click(createChild("Cereales"));
    }
};

TEST_F(ActivityManager, CreatesCategoriesAndActivitiesAndStoresThem) {
    EXPECT_EQ(lines(), (std::vector<std::string>{"[...]"}));
    fill();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Cereales", "  Ble", "  Orge", "  [...]", "Legumes", "  [...]",
                                                 "[...]"}));
    ASSERT_EQ(V_Culture.Nbelt, 2);
    EXPECT_EQ(V_Culture[0]->NbPhase, 3);
    EXPECT_EQ(V_Culture[0]->Nature, 15);
    EXPECT_EQ(V_Culture[1]->Categorie, V_CatCulture[0]);
    // Each new activity opened in the editor.
    EXPECT_EQ(opened, (std::vector<CL_Atelier*>{V_Culture[0], V_Culture[1]}));
    reread();
    ASSERT_EQ(V_Culture.Nbelt, 2);
    EXPECT_EQ(V_Culture[1]->Nom, "Orge");
    EXPECT_EQ(V_CatCulture[1]->Nom, "Legumes");
}

TEST_F(ActivityManager, NamesAreCheckedAndSameNameRenameDoesNothing) {
    fill();
    ScriptedDialogs d;
    d.okToEveryMessage();
    d.type("  Ble ");  // exists in another category of the nature
    m->click(createChild("Legumes"));
    EXPECT_EQ(V_Culture.Nbelt, 2);
    ASSERT_FALSE(d.shown.empty());
    EXPECT_EQ(d.shown.back().text, TGereAtelierFrm::text("GereCatItemFrm", "L_Existe"));

    m->click(node("Orge"));
    const size_t before = d.shown.size();
    d.type(" Orge ");
    m->BtAtelierModifClick();
    EXPECT_EQ(d.shown.size(), before);  // no refusal: nothing to do
    d.type("Orge hiver");
    m->BtAtelierModifClick();
    EXPECT_EQ(V_Culture[1]->Nom, "Orge hiver");
    EXPECT_NE(node("Orge hiver"), nullptr);

    d.type("Cereales");
    m->click(node("Legumes"));
    m->BtCatModifNomClick();
    EXPECT_EQ(V_CatCulture[1]->Nom, "Legumes");
    // Nothing chosen: the final "[...]" holds no category.
    m->Tree.setSelected(m->Tree.Top(m->Tree.TopCount() - 1));
    m->BtCatModifNomClick();
    EXPECT_EQ(d.shown.back().text, TGereAtelierFrm::text("GereCatItemFrm", "L_PasSel"));
}

TEST_F(ActivityManager, DeletionIsRefusedWhileUsed) {
    fill();
    auto* farm = new CL_Agriculteur;
    V_Agriculteur.insNouveau(farm);
    farm->Assolement.insNouveau(new CL_Valeur(V_Culture[0]));  // Ble is grown
    ScriptedDialogs d;
    d.okToEveryMessage();

    m->click(node("Ble"));
    m->BtAtelierSupprimerClick();
    EXPECT_EQ(V_Culture.Nbelt, 2);
    EXPECT_EQ(d.shown.back().text, TGereAtelierFrm::text("GereAtelierFrm", "L_AtUtil"));

    m->click(node("Cereales"));
    m->BtCatSupprimerClick();
    EXPECT_EQ(V_CatCulture.Nbelt, 2);

    // Cleaning removes Orge only; the windows' follow step says so, the editor finds it gone.
    int followed = 0;
    tarvel::model::DataFollower follower(programDataSet(), "test", [&](const tarvel::model::DataMoved& moved) {
        followed += moved.lost({tarvel::model::RecordKind::Activity}) ? 1 : 0;
    });
    m->click(node("Orge"));
    ASSERT_EQ(m->editedActivity(), V_Culture[1]);
    m->click(node("Cereales"));
    m->BtCatNettoyerClick();
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(m->editedActivity(), nullptr);
    ASSERT_EQ(V_Culture.Nbelt, 1);
    EXPECT_EQ(lines()[1], "  Ble");

    // The empty category may go, after the question.
    d.then(Dialogs::Answer::Yes);
    m->click(node("Legumes"));
    m->BtCatSupprimerClick();
    EXPECT_EQ(V_CatCulture.Nbelt, 1);
    EXPECT_EQ(node("Legumes"), nullptr);
}

TEST_F(ActivityManager, CopyOfACategoryCopiesItsActivitiesUnderTheirNames) {
    fill();
    ScriptedDialogs d;
    d.type("Cereales bio");
    m->click(node("Cereales"));
    m->BtCatCopierClick();
    ASSERT_EQ(V_CatCulture.Nbelt, 3);
    ASSERT_EQ(V_Culture.Nbelt, 4);
    EXPECT_EQ(V_Culture[2]->Nom, "Ble");
    EXPECT_EQ(V_Culture[2]->Categorie, V_CatCulture[2]);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Cereales", "  Ble", "  Orge", "  [...]", "Legumes", "  [...]",
                                                 "Cereales bio", "  Ble", "  Orge", "  [...]", "[...]"}));
}

// The copy-into dialog as the manager's copy command, driven by a script of its own.
class ActivityCopyInto : public ActivityManager {
protected:
    TCopierDansFrm dialog;
    std::function<void(TCopierDansFrm&)> script;
    void SetUp() override {
        ActivityManager::SetUp();
        dialog.ScriptedRun = [this](TCopierDansFrm& f) {
            if (script) script(f);
        };
        m->CopierDans = [this](CL_Atelier* a) { return dialog.Initialiser(a, m->Vecteurs, m->manager().data()); };
        fill();
        m->click(node("Ble"));
    }
};

TEST_F(ActivityCopyInto, SameCategoryRefusesTheSameNameThenCopiesUnderANewOne) {
    FrenchTables french;
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Ok);
    script = [&](TCopierDansFrm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Copier Ble");
        EXPECT_EQ(f.EdNom->text().toStdString(), "Ble");
        // The entry says what a name may hold.
        EXPECT_EQ(f.EdNom->placeholderText(), tarvel::qt::toQString(ES->nameRule()));
        EXPECT_FALSE(f.ChLB->isVisibleTo(&f));
        f.BtOkClick();  // same name in the same category
        EXPECT_FALSE(f.Valide);
        f.EdNom->setText("Ble?");
        f.BtOkClick();
        EXPECT_EQ(V_Culture.Nbelt, 2);
        f.EdNom->setText("  Ble  dur ");
        f.BtOkClick();
        EXPECT_TRUE(f.Valide);
    };
    m->BtAtelierCopierClick();
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].caption, "ERREUR");
    EXPECT_EQ(d.shown[0].text, "Il existe d\xE9j\xE0  dans cat\xE9gorie  Cereales");
    EXPECT_EQ(d.shown[1].caption, "  ? Est un Caract\xE8re Invalide");
    // The reason in the body too, before the name refused.
    EXPECT_EQ(d.shown[1].text, "? Est un Caract\xE8re Invalide\n\n\"Ble?\"");
    ASSERT_EQ(V_Culture.Nbelt, 3);
    EXPECT_EQ(V_Culture[2]->Nom, "Ble  dur");
    EXPECT_EQ(V_Culture[2]->Categorie, V_CatCulture[0]);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Cereales", "  Ble", "  Orge", "  Ble  dur", "  [...]", "Legumes",
                                                 "  [...]", "[...]"}));
    reread();  // the copy was written
    EXPECT_EQ(V_Culture.Nbelt, 3);
}

TEST_F(ActivityCopyInto, OtherCategoriesGetOneCopyEachInListOrder) {
    ScriptedDialogs d;
    d.type("Fourrages");
    m->click(m->Tree.Top(m->Tree.TopCount() - 1));
    m->click(node("Ble"));
    script = [&](TCopierDansFrm& f) {
        ASSERT_EQ(f.ChLBItems.Count(), 3);
        f.setRGCatIndex(1);
        EXPECT_TRUE(f.ChLB->isVisibleTo(&f));
        f.ChLBItems.setChecked(0, true);  // Cereales holds Ble: refused
        f.ChLBItems.setChecked(2, true);
        d.then(Dialogs::Answer::Ok);
        f.BtOkClick();
        EXPECT_FALSE(f.Valide);
        f.ChLBItems.setChecked(0, false);
        f.ChLBItems.setChecked(1, true);
        f.BtOkClick();
    };
    m->BtAtelierCopierClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Il existe d\xE9j\xE0  dans cat\xE9gorie  Cereales");
    ASSERT_EQ(V_Culture.Nbelt, 4);
    EXPECT_EQ(V_Culture[2]->Categorie, V_CatCulture[1]);
    EXPECT_EQ(V_Culture[3]->Categorie, V_CatCulture[2]);
    EXPECT_LT(V_Culture[2]->No, V_Culture[3]->No);
    EXPECT_EQ(V_Culture[3]->Nom, "Ble");
}

TEST_F(ActivityCopyInto, CancelCopiesNothing) {
    script = [](TCopierDansFrm& f) {
        f.EdNom->setText("Autre");
        f.BtAnnulerClick();
    };
    m->BtAtelierCopierClick();
    EXPECT_FALSE(dialog.Valide);
    EXPECT_EQ(V_Culture.Nbelt, 2);
}

TEST_F(ActivityManager, MovesAreStoredOnCloseAndSortingAloneIsNot) {
    fill();
    m->BtClasserClick();
    EXPECT_TRUE(m->orderingShown());
    m->click(node("Orge"));
    EXPECT_EQ(opened.size(), 2u);  // no editor while ordering
    m->BtClHautClick();
    m->BtClHautClick();  // already first among its siblings
    m->click(node("Legumes"));
    m->BtClBasClick();   // never below the final "[...]"
    m->BtClHautClick();
    EXPECT_TRUE(m->modifiedShown());
    EXPECT_EQ(lines(), (std::vector<std::string>{"Legumes", "  [...]", "Cereales", "  Orge", "  Ble", "  [...]",
                                                 "[...]"}));
    EXPECT_TRUE(m->FormCloseQuery());
    EXPECT_EQ(V_CatCulture[0]->Nom, "Legumes");
    EXPECT_EQ(V_Culture[0]->Nom, "Orge");
    reread();
    EXPECT_EQ(V_Culture[0]->Nom, "Orge");
    EXPECT_EQ(V_CatCulture[0]->Nom, "Legumes");

    open(15);
    m->BtClasserClick();
    m->BtBnAlphaClick();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Cereales", "  Ble", "  Orge", "  [...]", "Legumes", "  [...]",
                                                 "[...]"}));
    EXPECT_FALSE(m->OrdreModifie);
    EXPECT_TRUE(m->FormCloseQuery());
    EXPECT_EQ(V_Culture[0]->Nom, "Orge");
}

TEST_F(ActivityManager, AnEditorThatKeepsItsEditsStopsTheCommand) {
    fill();
    bool refuses = true;
    m->closeActivityEditor = [&] { return !refuses; };
    opened.clear();
    m->click(node("Ble"));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(m->FormCloseQuery());
    refuses = false;
    m->click(node("Ble"));
    EXPECT_EQ(opened, std::vector<CL_Atelier*>{V_Culture[0]});
}

TEST_F(ActivityManager, PluriannualCropsHaveFivePeriodsAndTheirOwnTree) {
    fill();
    open(17);
    EXPECT_EQ(lines(), (std::vector<std::string>{"[...]"}));
    ScriptedDialogs d;
    d.type("Manioc").type("Manioc doux");
    m->click(m->Tree.Top(0));
    m->click(createChild("Manioc"));
    ASSERT_EQ(V_Vivrier.Nbelt, 1);
    EXPECT_EQ(V_Vivrier[0]->NbPhase, 5);
    EXPECT_EQ(V_Culture.Nbelt, 2);
}

}  // namespace

namespace {

TEST(ActivityTreeOrder, CreationEntriesLastOthersByTextCaseIgnored) {
    tarvel::platform::TreeModel t;
    TreeNode* a = t.AddChild(nullptr, "pommes");
    TreeNode* b = t.AddChild(nullptr, "Abricots");
    TreeNode* c = t.AddChild(nullptr, "[...]");
    TreeNode* d = t.AddChild(nullptr, "Zeste");
    EXPECT_LT(TGereAtelierFrm::TVCompare(*b, *a), 0);
    EXPECT_GT(TGereAtelierFrm::TVCompare(*c, *d), 0);
    EXPECT_LT(TGereAtelierFrm::TVCompare(*d, *c), 0);
    t.CustomSort(&TGereAtelierFrm::TVCompare);
    EXPECT_EQ(t.Top(0), b);
    EXPECT_EQ(t.Top(1), a);
    EXPECT_EQ(t.Top(2), d);
    EXPECT_EQ(t.Top(3), c);
}

}  // namespace

namespace {

// The CSV the manager's "Envoi vers Excel" writes, the dialog emptying the file.
std::string sentListing(QPushButton* button) {
    const auto dir = std::filesystem::temp_directory_path() / ("tarvel-listing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "liste.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    button->click();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string csv((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove_all(dir);
    return csv;
}

TEST_F(ActivityManager, SpreadsheetListsTheCategoriesOfTheNatureWithTheirActivities) {
    fill();
    ASSERT_FALSE(m->BtBnExcel->isHidden());
    const std::string csv = sentListing(m->BtBnExcel);
    const auto from = csv.find("Nom;Categorie;");
    ASSERT_NE(from, std::string::npos) << csv;
    EXPECT_EQ(csv.substr(from), "Nom;Categorie;\r\nCereales;\r\n   ;Ble;\r\n   ;Orge;\r\nLegumes;\r\n");
}

}  // namespace
