#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "classing/TAgriClasstFrm.h"
#include "classing/TLBTypeZoneFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "model/CL_Ensemble.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "sets/TEnsembleFrm.h"
#include "ui/farm/demo_session.h"

namespace {

using Answer = tarvel::Dialogs::Answer;

struct ClassingWalk : DemoFileSession {
    TGereAgriFrm* list = nullptr;

    void showList() {
        MainForm->BtAutreAgriClick();
        list = window<TGereAgriFrm>();
        ASSERT_TRUE(list->isVisible());
    }
    static void clickCell(tarvel::qt::GridView& view, int col, int row) {
        QModelIndex index = view.tableModel()->index(row, col);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    }
    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (int r = 1; r < list->GrilleAgri.RowCount(); ++r)
            if (!list->GrilleAgri.Cells(0, r).empty()) names.push_back(list->GrilleAgri.Cells(0, r));
        return names;
    }
    static std::vector<std::string> farmNames() {
        std::vector<std::string> names;
        for (const CL_Agriculteur* f : V_Agriculteur) names.push_back(f->Nom);
        return names;
    }
};

// Farms sorted by their zone, "Montagne" moved above "Plaine": the list shows the new
// order at once; stored and read again, the order and the ticked key are kept.
TEST_F(ClassingWalk, FarmsSortedByZoneKeepTheirOrderAndTheTickedKeyAfterReopening) {
    ScriptedDialogs d;
    ASSERT_NO_FATAL_FAILURE(showList());
    const std::vector<std::string> before = listedNames();
    ASSERT_EQ(before, (std::vector<std::string>{"Ferme du Moulin", "GAEC des Pr\xE9s", "Ferme des Saules"}));

    // "A la demande", as designed: "Classer" opens the sorting window.
    list->RGClasserCritere1->click();
    list->BtBnClasser->click();
    auto* sorting = window<TAgriClasstFrm>();
    ASSERT_TRUE(sorting->isVisible());
    EXPECT_EQ(sorting->VientDe, "GereAgri");
    ASSERT_EQ(sorting->ChLBCatTypeZone.Count(), 1);
    EXPECT_EQ(sorting->ChLBCatTypeZone.text(0), "Zone");
    EXPECT_FALSE(sorting->LabelModifie->isVisibleTo(sorting));

    sorting->ChLBCatTypeZone.userSetChecked(0, true);
    EXPECT_TRUE(sorting->LabelModifie->isVisibleTo(sorting));
    ASSERT_EQ(sorting->LaGrille.Cells(0, 0), "Zone");
    ASSERT_EQ(sorting->LaGrille.Cells(0, 2), "Montagne");
    clickCell(*sorting->LaGrilleView, 0, 2);
    sorting->BtBnClHautLaGrille->click();
    EXPECT_EQ(sorting->LaGrille.Cells(0, 1), "Montagne");
    sorting->BtOK->click();
    EXPECT_FALSE(sorting->isVisible());
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"GAEC des Pr\xE9s", "Ferme du Moulin", "Ferme des Saules"}));
    EXPECT_EQ(V_TypeZone[0]->Nom, "Montagne");

    // The set editor shows a column for the ticked key at its next opening.
    auto* setEditor = window<TEnsembleFrm>();
    setEditor->openOn(V_Ensemble[0], tarvel::ui::kSetHeadCounts);
    EXPECT_EQ(setEditor->Grille0.Cells(2, 0), "Zone");
    setEditor->close();

    // Stored, then read again.
    MainForm->EnregistrerClick();
    list->close();
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    EXPECT_EQ(farmNames(), (std::vector<std::string>{"GAEC des Pr\xE9s", "Ferme du Moulin", "Ferme des Saules"}));
    ASSERT_EQ(programDataSet().Document.ChosenClassificationKinds.size(), 1u);
    EXPECT_EQ(V_CatTypeZone.trouve(programDataSet().Document.ChosenClassificationKinds[0])->Nom, "Zone");
    sorting->openFrom("GereAgri");
    EXPECT_TRUE(sorting->ChLBCatTypeZone.Checked(0));
    EXPECT_FALSE(sorting->LabelModifie->isVisibleTo(sorting));
    EXPECT_EQ(sorting->LaGrille.Cells(0, 1), "Montagne");
    sorting->BtIgnore->click();
    EXPECT_FALSE(sorting->isVisible());

    // "Alphabétique": the names in order, whatever their case.
    ASSERT_NO_FATAL_FAILURE(showList());
    list->RGClasserCritere0->click();
    list->BtBnClasser->click();
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Ferme des Saules", "Ferme du Moulin", "GAEC des Pr\xE9s"}));
}

// A farm made in the farm dialog takes its zone from the value picker.
TEST_F(ClassingWalk, AFarmCreatedTakesTheZonePicked) {
    ScriptedDialogs d;
    ASSERT_NO_FATAL_FAILURE(showList());
    d.type("Ferme des Cimes");
    list->BtNouveau->click();
    auto* dialog = window<TNouvAgriFrm>();
    ASSERT_TRUE(dialog->isVisible());
    const int zoneColumn = tarvel::ui::FarmCreationEditor::kFirstKindColumn;
    ASSERT_EQ(dialog->GrilleAgri.Cells(zoneColumn, 0), "Zone");

    clickCell(*dialog->GrilleAgriView, zoneColumn, 1);
    auto* picker = window<TLBTypeZoneFrm>();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->VientDe, "NouvAgri");
    EXPECT_EQ(tarvel::qt::fromQString(picker->windowTitle()).text, "Zone");
    ASSERT_EQ(picker->LBTypeZone.Count(), 2);
    ASSERT_EQ(picker->LBTypeZone.text(1), "Montagne");
    QModelIndex mountain = picker->LBTypeZoneView->model()->index(1, 0);
    QTest::mouseClick(picker->LBTypeZoneView->viewport(), Qt::LeftButton, {},
                      picker->LBTypeZoneView->visualRect(mountain).center());
    EXPECT_EQ(dialog->GrilleAgri.Cells(zoneColumn, 1), "Montagne");
    EXPECT_TRUE(dialog->modified);
    EXPECT_TRUE(picker->isVisible());

    dialog->BtBnOk->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(picker->isVisible());
    CL_Agriculteur* made = V_Agriculteur.trouveNom("Ferme des Cimes");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->LstCritere.size(), 1u);
    EXPECT_EQ(made->LstCritere[0]->Nom, "Montagne");
}

}  // namespace
