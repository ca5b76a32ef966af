#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "farmlist/TTVVarianteAgriFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "ui/farm/demo_session.h"

namespace {

using Answer = tarvel::Dialogs::Answer;

struct FarmCreationWalk : DemoFileSession {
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
    // The list's row of the farm (with its variants shown, the first of that name).
    void pickInList(const std::string& name) {
        int row = -1;
        for (int r = 1; r < list->GrilleAgri.RowCount() && row < 0; ++r)
            if (list->GrilleAgri.Cells(0, r) == name) row = r;
        ASSERT_GT(row, 0) << name;
        clickCell(*list->GrilleAgriView, 0, row);
        ASSERT_EQ(list->GrilleAgri.Row(), row);
    }
    static CL_Agriculteur* named(const std::string& name) { return V_Agriculteur.trouveNom(name); }
    static tarvel::platform::TreeNode* child(tarvel::platform::TreeNode* under, const std::string& text) {
        for (int i = 0; under && i < under->Count(); ++i)
            if (under->Item(i)->Text() == text) return under->Item(i);
        return nullptr;
    }
};

// A user creates a farm, copies one, makes variants from the tree and renames a farm
// with them; the data file written by each store brings everything back.
TEST_F(FarmCreationWalk, FarmsCreatedCopiedVariedAndRenamedSurviveReopening) {
    ScriptedDialogs d;
    ASSERT_NO_FATAL_FAILURE(showList());
    EXPECT_TRUE(list->BtNouveau->isEnabled());
    EXPECT_TRUE(list->BtCopier->isEnabled());
    EXPECT_TRUE(list->BtModifie->isEnabled());
    EXPECT_TRUE(list->BtVariante->isEnabled());
    const int before = V_Agriculteur.Nbelt;

    // "Copier" on the cereal farm: the name offered, another typed, OK.
    ASSERT_NO_FATAL_FAILURE(pickInList("Ferme du Moulin"));
    CL_Agriculteur* moulin = named("Ferme du Moulin");
    d.type("Ferme du Moulin bis");
    list->BtCopier->click();
    auto* dialog = window<TNouvAgriFrm>();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(d.asked.back().offered, "Ferme du Moulin");
    EXPECT_EQ(dialog->GrilleAgri.Cells(0, 1), "Ferme du Moulin bis");
    dialog->BtBnOk->click();
    EXPECT_FALSE(dialog->isVisible());
    CL_Agriculteur* copy = named("Ferme du Moulin bis");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, moulin);
    EXPECT_EQ(programDataSet().AgriEnCours, copy);
    EXPECT_EQ(copy->Assolement.Nbelt, moulin->Assolement.Nbelt);
    EXPECT_EQ(copy->LstCritere, moulin->LstCritere);
    EXPECT_EQ(list->rowFarm(), copy);

    // "Nouveau": an empty farm.
    d.type("Ferme Neuve");
    list->BtNouveau->click();
    ASSERT_TRUE(dialog->isVisible());
    dialog->BtBnOk->click();
    CL_Agriculteur* fresh = named("Ferme Neuve");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->NoVariante, 1);
    EXPECT_EQ(V_Agriculteur.Nbelt, before + 2);

    // "Variantes" on the new farm: the tree makes 11, 12, then 121 under 12, as
    // reading the file numbers them.
    list->RGVariante0->click();
    ASSERT_NO_FATAL_FAILURE(pickInList("Ferme Neuve"));
    list->BtVariante->click();
    auto* tree = window<TTVVarianteAgriFrm>();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(tree->isVisible());
    EXPECT_EQ(tree->windowTitle().toStdString(), "Variantes de Ferme Neuve");
    auto root = [&] { return tree->TV.Top(0); };
    tree->TV.userSelect(child(root(), "[...]"));
    tree->TV.userSelect(child(root(), "[...]"));
    tree->TV.userSelect(child(child(root(), "12"), "[...]"));
    std::vector<int> numbers;
    for (const EntreeVariante* e : fresh->LstVariante) numbers.push_back(e->Agri->NoVariante);
    EXPECT_EQ(numbers, (std::vector<int>{11, 12}));
    ASSERT_EQ(fresh->LstVariante[1]->Agri->LstVariante.Count(), 1);
    EXPECT_EQ(fresh->LstVariante[1]->Agri->LstVariante[0]->Agri->NoVariante, 121);
    EXPECT_EQ(fresh->NbVariante, 3);
    EXPECT_EQ(dialog->GrilleAgri.RowCount(), 5);
    dialog->BtBnOk->click();
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(V_Agriculteur.Nbelt, before + 5);

    // "Modifier" on the new farm: a click on its name asks the new one, and Yes
    // gives it to the variants too.
    ASSERT_NO_FATAL_FAILURE(pickInList("Ferme Neuve"));
    list->BtModifie->click();
    ASSERT_TRUE(dialog->isVisible());
    d.type("Ferme Renommee").then(Answer::Yes);
    clickCell(*dialog->GrilleAgriView, 0, 1);
    EXPECT_EQ(dialog->GrilleAgri.Cells(0, 1), "Ferme Renommee");
    dialog->BtBnOk->click();
    EXPECT_EQ(fresh->Nom, "Ferme Renommee");
    for (const EntreeVariante* e : fresh->LstVariante) EXPECT_EQ(e->Agri->Nom, "Ferme Renommee");
    EXPECT_EQ(named("Ferme Neuve"), nullptr);

    // The file read again: the copy with its data, the renamed farm with its three
    // variants below it in the same tree.
    list->close();
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    ASSERT_EQ(V_Agriculteur.Nbelt, before + 5);
    CL_Agriculteur* copyRead = named("Ferme du Moulin bis");
    CL_Agriculteur* moulinRead = named("Ferme du Moulin");
    ASSERT_TRUE(copyRead && moulinRead);
    EXPECT_EQ(copyRead->Assolement.Nbelt, moulinRead->Assolement.Nbelt);
    EXPECT_EQ(copyRead->LstVariante.Count(), 0);
    CL_Agriculteur* renamed = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->Nom == "Ferme Renommee" && f->EstVariante == 0) renamed = f;
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->LstVariante.Count(), 2);
    EXPECT_EQ(renamed->NbVariante, 3);
    CL_Agriculteur* second = renamed->LstVariante[1]->Agri;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->AgriPere, renamed);
    ASSERT_EQ(second->LstVariante.Count(), 1);
    EXPECT_EQ(second->LstVariante[0]->Agri->Nom, "Ferme Renommee");
    // Reading numbers every tree from 1 at its root: 11, 12 and 121 still.
    EXPECT_EQ(second->NoVariante, 12);
    EXPECT_EQ(second->LstVariante[0]->Agri->NoVariante, 121);
}

}  // namespace
