#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <string>

#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/TSituDepartFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "farm/farm_windows.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/farmlist_windows.h"
#include "forms/TTVChoixFrm.h"
#include "forms/forms_windows.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "qt/beside_keeper.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"
#include "support/farm_tree.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;
namespace section = tarvel::farm::section;

namespace {

std::string entryText(const QString& s) { return tarvel::qt::fromQString(s).text; }

// A data file with a crop and a product, a farm without data, and the program's
// windows of the forms, the farm data entry and the farm list.
class FarmEntryWindow : public NewDataFile {
protected:
    tarvel::ui::WindowRegistry windows;
    CL_Agriculteur* farm = nullptr;
    TAgriSaisieFrm* entry = nullptr;
    TGereAgriFrm* list = nullptr;
    TTVChoixFrm* picker = nullptr;

    template <class T>
    static T* add(CL_Vecteur<T>& v, const std::string& name) {
        auto* e = new T();
        e->Nom = name;
        v.insNouveau(e);
        return e;
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        DataSet& d = programDataSet();
        auto* crops = add(d.V_CatCulture, "Céréales");
        auto* wheat = add(d.V_Culture, "Blé");
        wheat->Categorie = crops;
        wheat->NoCategorie = crops->No;
        wheat->NbPhase = 1;
        auto* products = add(d.V_CatProduit, "Grains");
        auto* grain = add(d.V_Produit, "Grain");
        grain->Categorie = products;
        grain->NoCategorie = products->No;
        farm = FarmMaker{d}.farm("Ferme");
        farm->DefSim->An_0 = 2020;
        ASSERT_TRUE(ES->ecrireFichier());
        tarvel::ui::registerFormsWindows(windows);
        tarvel::ui::registerFarmWindows(windows);
        tarvel::ui::registerFarmListWindows(windows);
        entry = windows.find<TAgriSaisieFrm>();
        list = windows.find<TGereAgriFrm>();
        picker = windows.find<TTVChoixFrm>();
        ASSERT_TRUE(entry && list && picker);
        tarvel::ui::ManagerRequest r;
        r.clearInitialised = true;
        list->openFrom(r);
    }
    void TearDown() override {
        windows.clear();
        NewDataFile::TearDown();
    }

    // "Données" on the farm's row of the list.
    void openFromList() {
        for (int r = 1; r < list->GrilleAgri.RowCount(); ++r)
            if (list->GrilleAgri.Cells(0, r) == "Ferme") list->GrilleAgri.userMoveTo(0, r);
        ASSERT_EQ(list->rowFarm(), farm);
        ASSERT_TRUE(list->BtDonnees->isEnabled());
        list->BtDonnees->click();
    }
    void menu(const char* name) {
        QAction* a = entry->menuItem(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // "Données" at column 2 of a row, then a double click on the element in the picker.
    void pick(int row, const std::string& name) {
        entry->Grille0.userMoveTo(2, row);
        ASSERT_EQ(entry->Grille0.Col(), 2);
        ASSERT_TRUE(entry->BtDonnees->isEnabled());
        entry->BtDonnees->click();
        ASSERT_TRUE(picker->isVisible());
        tarvel::platform::TreeNode* node = nullptr;
        for (tarvel::platform::TreeNode* n : picker->TV.nodesInOrder())
            if (n->Text() == name) node = n;
        ASSERT_NE(node, nullptr) << name;
        picker->TV.userSelect(node);
        picker->TV.userDoubleClick();
    }
    void doubleClickMemo() {
        QWidget* target = entry->Memo->viewport();
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
};

// The farm list opens the window on its farm; a crop chosen in the picker and given
// an area is stored into the data file, which reads back with it.
TEST_F(FarmEntryWindow, AFarmOpenedFromTheListTakesACropAreaIntoTheFile) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->farm(), farm);
    EXPECT_EQ(programDataSet().AgriEnCours, farm);
    EXPECT_EQ(entry->section(), section::None);
    EXPECT_TRUE(entryText(entry->windowTitle()).starts_with("Ferme"));
    EXPECT_FALSE(entry->Grille0View->isVisible());
    EXPECT_FALSE(entry->BtBnSup->isEnabled());

    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_EQ(entry->section(), section::Crops);
    EXPECT_EQ(entryText(entry->LabSais->text()), "Assolement");
    EXPECT_TRUE(entry->Grille0View->isVisible());
    EXPECT_TRUE(entry->BtBnSup->isEnabled());
    ASSERT_NO_FATAL_FAILURE(pick(1, "Blé"));
    EXPECT_EQ(entry->Grille0.Cells(2, 1), "Blé");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    // The button toggles the picker, and a new section closes it.
    entry->Grille0.userMoveTo(2, 1);
    entry->BtDonnees->click();
    EXPECT_FALSE(picker->isVisible());

    type(entry->Grille0, 4, 1, "12", 5, 1);
    entry->BtBnStocker->click();
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    EXPECT_EQ(entry->section(), section::Crops);
    ASSERT_EQ(farm->Assolement.Nbelt, 1);
    EXPECT_FLOAT_EQ(farm->Assolement[0]->Valeur[0], 12);

    entry->hide();
    reread();
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    CL_Agriculteur* back = V_Agriculteur[0];
    ASSERT_EQ(back->Assolement.Nbelt, 1);
    EXPECT_EQ(back->Assolement[0]->Atelier->Nom, "Blé");
    EXPECT_FLOAT_EQ(back->Assolement[0]->Valeur[0], 12);
}

// The memo is there in the formula sections only; typed, it marks the section
// changed, and its double click puts the formula's value into the current cell.
TEST_F(FarmEntryWindow, TheMemoServesTheFormulaSections) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    EXPECT_FALSE(entry->Memo->isVisible());
    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    EXPECT_EQ(entry->section(), section::Products);
    EXPECT_TRUE(entry->Memo->isVisible());
    ASSERT_NO_FATAL_FAILURE(pick(1, "Grain"));
    EXPECT_EQ(entry->Grille0.Cells(2, 1), "Grain");
    entry->Grille0.userMoveTo(4, 1);
    entry->Memo->setPlainText("5*2");
    EXPECT_EQ(entry->memoText(), "5*2");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    doubleClickMemo();
    EXPECT_EQ(entry->Grille0.Cells(4, 1), "10");

    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_EQ(entry->section(), section::Crops);
    EXPECT_FALSE(entry->Memo->isVisible());
    ASSERT_EQ(farm->LesProduits.Nbelt, 1);
    EXPECT_FLOAT_EQ(farm->LesProduits[0]->Valeur[0], 10);
}

// A row its check refuses keeps the window on its section, its grid and its mark;
// the quit question closes the window only on yes.
TEST_F(FarmEntryWindow, ARefusedRowKeepsTheSectionAndQuittingAsks) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    type(entry->Grille0, 4, 1, "7", 5, 1);  // an area without a crop
    ASSERT_TRUE(entry->LabelModifie->isVisible());
    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    EXPECT_EQ(entry->section(), section::Crops);
    EXPECT_EQ(entry->Grille0.Cells(4, 1), "7.00");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    EXPECT_FALSE(tarvel::errorLog().empty());
    // Closing runs the same check: the window stays without a question.
    EXPECT_FALSE(entry->close());
    EXPECT_TRUE(entry->isVisible());

    entry->Grille0.userMoveTo(4, 1);
    entry->Grille0.userEdit(4, 1, "");
    entry->Grille0.userMoveTo(5, 1);
    dialogs.then(Answer::No);
    EXPECT_FALSE(entry->close());
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->section(), section::Crops);
    dialogs.then(Answer::Yes);
    EXPECT_TRUE(entry->close());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(entry->section(), section::None);
    EXPECT_EQ(entry->farm(), farm);
}

// Deleting the farm from the list: the window holds it no more, and when it comes
// back it shows no section and names no farm.
TEST_F(FarmEntryWindow, DeletingTheFarmLetsTheWindowGoOfIt) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    list->FormActivate();
    dialogs.then(Answer::Yes);
    list->BtSupprimer->click();
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(entry->farm(), nullptr);
    EXPECT_EQ(programDataSet().AgriEnCours, nullptr);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(entry, &activate);
    EXPECT_EQ(entry->section(), section::None);
    EXPECT_TRUE(entry->LabSais->text().isEmpty());
}

}  // namespace

namespace {

// The sections lay out the buttons and palettes; the companions whose windows are
// not there keep their items and buttons disabled.
TEST_F(FarmEntryWindow, SectionsLayOutTheirButtonsAndPalettes) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    for (const char* later : {"Definition", "InventaireAnimaux", "Commercialisation1", "RESULTATS",
                              "Comparaison", "Tresorerie"})
        EXPECT_FALSE(entry->menuItem(later)->isEnabled()) << later;
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    EXPECT_EQ(entry->section(), section::LongLoans);
    EXPECT_TRUE(windows.find<TTypeEmpLTFrm>()->isVisible());
    EXPECT_TRUE(entry->BtBnVoir->isVisible());
    EXPECT_TRUE(entry->BtBnVoir->isEnabled());
    EXPECT_FALSE(entry->Memo->isVisible());
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_FALSE(windows.find<TTypeEmpLTFrm>()->isVisible());
    EXPECT_FALSE(entry->BtBnVoir->isVisible());
    EXPECT_FALSE(entry->BtDonnees->isHidden());
    // The dashboard's current-farm button reopens the window where it was left.
    entry->hide();
    entry->openFrom({});
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->section(), section::Crops);
}

// The window's width does not follow "Modifié !" nor the length of the section's texts:
// however many times it shows, the window keeps the width it was given.
TEST_F(FarmEntryWindow, TheWidthDoesNotFollowModifieNorTheSectionTexts) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    entry->resize(900, 600);
    QApplication::processEvents();
    const int width = entry->width();
    for (const char* item : {"Assolement", "ChargesOpe1", "LongTerme", "Inventaire", "Produits1", "StockInitial",
                             "Creances1", "PRODUITS"}) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(menu(item));
        for (bool shown : {true, false, true}) {
            entry->showModified(shown);
            QApplication::processEvents();
            EXPECT_EQ(entry->width(), width);
            EXPECT_LE(entry->minimumSizeHint().width(), width);
        }
        entry->showModified(false);
    }
}

// The type palettes stand above their farm window only, beside it on the screen, over
// none of its controls (over the grid they hid the rows they write into); OK hides them
// and the cursor entering a cell they write brings them back.
TEST_F(FarmEntryWindow, TypePalettesStayAboveTheirWindowOnTheScreen) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    const QRect free = entry->QWidget::screen()->availableGeometry();
    // The window high and wider than the screen: no room beside it as it stands.
    entry->setGeometry(free.left() + 100, free.top(), free.width(), 500);
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    QApplication::processEvents();
    auto* lt = windows.find<TTypeEmpLTFrm>();
    ASSERT_TRUE(lt->isVisible());
    EXPECT_FALSE(lt->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(lt->windowHandle(), nullptr);
    EXPECT_EQ(lt->windowHandle()->transientParent(), entry->windowHandle());
    EXPECT_EQ(tarvel::qt::keptBeside(*lt).served, entry);
    const QRect palette = lt->frameGeometry();
    EXPECT_TRUE(free.contains(palette)) << palette.x() << "," << palette.y();
    for (const QRect& control : tarvel::qt::enabledControls(*entry))
        EXPECT_FALSE(control.intersects(palette)) << control.x() << "," << control.y() << " under the palette at "
                                                  << palette.x() << "," << palette.y();

    entry->Grille0.userMoveTo(2, 1);
    entry->Grille0.setCell(2, 1, "Banque");
    lt->BtBnOk->click();
    EXPECT_EQ(entry->Grille0.Cells(8, 1), "CA");
    EXPECT_FALSE(lt->isVisible());
    entry->Grille0.userMoveTo(3, 1);
    EXPECT_FALSE(lt->isVisible());  // a cell it does not write
    entry->Grille0.userMoveTo(8, 1);
    EXPECT_TRUE(lt->isVisible());
}

}  // namespace

// The copy buttons reach the form: "Report Tout" starts checked, so copy right
// overwrites every year of the row; Enter in the memo takes its formula at once.
TEST_F(FarmEntryWindow, CopyButtonsAndTheMemosEnterReachTheForm) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    EXPECT_TRUE(entry->ChBRepTout->isChecked());
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(pick(1, "Blé"));
    type(entry->Grille0, 6, 1, "7", 4, 1);
    type(entry->Grille0, 4, 1, "12", 4, 1);
    ASSERT_TRUE(entry->BtReportDroit->isEnabled());
    entry->BtReportDroit->click();
    for (int c = 4; c <= 13; ++c) EXPECT_EQ(entry->Grille0.Cells(c, 1), "12.00") << c;
    entry->BtBnStocker->click();
    ASSERT_EQ(farm->Assolement.Nbelt, 1);
    for (int y = 0; y < 10; ++y) EXPECT_FLOAT_EQ(farm->Assolement[0]->Valeur[y], 12) << y;

    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    ASSERT_NO_FATAL_FAILURE(pick(1, "Grain"));
    entry->Grille0.userMoveTo(4, 1);
    entry->Memo->setPlainText("3*2");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(entry->Memo, &enter);
    EXPECT_EQ(entry->Grille0.Cells(4, 1), "6");
    EXPECT_EQ(entryText(entry->Memo->toPlainText()), "3*2");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
}

namespace {

// "Treso Tva" opens the initial situation on the window's farm without the leave-section
// check; a cash typed (the minus sign taken, a letter refused) and the window closed
// reach the farm's results and the data file, and the window reopens with it.
TEST_F(FarmEntryWindow, TresoTvaEntersTheInitialSituationIntoTheFile) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFromList());
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(pick(1, "Blé"));  // a section changed and not stored: no check
    ASSERT_NO_FATAL_FAILURE(menu("Tva1"));
    auto* situation = windows.find<TSituDepartFrm>();
    ASSERT_TRUE(situation && situation->isVisible());
    EXPECT_EQ(situation->editor().farm(), farm);
    EXPECT_EQ(situation->LabAcompteFevrier->text(), QString::fromUtf8("Acompte Fév 2020"));
    EXPECT_EQ(situation->LabTvaEncaissee->text(), QString::fromUtf8("Tva Encaissée 2019"));
    EXPECT_FALSE(situation->LabelModifie->isVisible());

    situation->EdTresoIni->clear();
    QTest::keyClicks(situation->EdTresoIni, "-12a500");
    EXPECT_EQ(situation->EdTresoIni->text(), "-12500");
    EXPECT_TRUE(situation->LabelModifie->isVisible());
    emit situation->EdTresoIni->editingFinished();
    EXPECT_EQ(situation->EdTresoIni->text(), QString::fromUtf8("-12 500"));
    EXPECT_EQ(farm->TresoIni, -12500.0f);
    situation->EdAcompteMai->setText("300");
    situation->BtClBas->click();
    EXPECT_EQ(situation->EdAcompteFev->text(), "300");
    situation->close();
    EXPECT_FALSE(situation->isVisible());
    ASSERT_NE(farm->Resultat, nullptr);
    EXPECT_EQ(farm->Resultat->TresoDebut, -12500.0f);

    entry->hide();
    reread();
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    CL_Agriculteur* back = V_Agriculteur[0];
    EXPECT_EQ(back->TresoIni, -12500.0f);
    EXPECT_EQ(back->TvaIni->AcompteMai, 300.0f);
    EXPECT_EQ(back->TvaIni->AcompteFev, 300.0f);
    situation->openOn(*back);
    EXPECT_EQ(situation->EdTresoIni->text(), QString::fromUtf8("-12 500"));
    EXPECT_EQ(situation->EdAcompteNov->text(), "300");
    EXPECT_FALSE(situation->LabelModifie->isVisible());
    situation->close();
}

}  // namespace
