#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QItemSelectionModel>
#include <memory>
#include <string>

#include "farm/farm_creation.h"
#include "farmlist/TNouvAgriFrm.h"
#include "farmlist/TTVVarianteAgriFrm.h"
#include "model/CL_Agriculteur.h"
#include "qt/tree_view.h"
#include "support/farm_tree.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;
using tarvel::ui::FarmCreationEditor;

namespace {

// The farm dialog and its variant tree wired to each other, over a new data file.
class FarmCreationWindow : public NewDataFile {
protected:
    std::unique_ptr<TTVVarianteAgriFrm> tree;
    std::unique_ptr<TNouvAgriFrm> dialog;
    FarmMaker make{programDataSet()};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        tree = std::make_unique<TTVVarianteAgriFrm>();
        dialog = std::make_unique<TNouvAgriFrm>();
        dialog->tree = &tree->TV;
        tree->onNode = [this] { dialog->TVClick(); };
        dialog->hooks.treeFilled = [this] { tree->showFilled(); };
        dialog->hooks.closeCompanions = [this] { tree->hide(); };
    }
    void TearDown() override {
        dialog.reset();
        tree.reset();
        NewDataFile::TearDown();
    }
};

TEST_F(FarmCreationWindow, CaptionsFollowTheModeAndNotesWaitForTheirEditor) {
    CL_Agriculteur* nord = make.farm("Nord");
    ScriptedDialogs d;
    d.cancel();
    dialog->openFor(FarmCreationEditor::kCopy, nord);
    // The name refused: the dialog closes at once.
    EXPECT_FALSE(dialog->isVisible());
    const std::string copyTitle = dialog->windowTitle().toStdString();
    EXPECT_TRUE(copyTitle.ends_with("Nord")) << copyTitle;

    dialog->openFor(FarmCreationEditor::kRename, nord);
    EXPECT_TRUE(dialog->isVisible());
    const std::string renameTitle = dialog->windowTitle().toStdString();
    EXPECT_TRUE(renameTitle.ends_with("Nord")) << renameTitle;
    EXPECT_NE(renameTitle, copyTitle);
    EXPECT_FALSE(dialog->BtBnNotes->isEnabled());
    dialog->BtBnPasOk->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(nord->Nom, "Nord");
}

// The tree answers a click in its view: "[...]" makes a variant while the view
// is being told of the selection, the tree is filled again under it.
TEST_F(FarmCreationWindow, AClickOnTheTreeViewMakesAVariantAndClosingAsks) {
    CL_Agriculteur& root = tarvel::farm::createFarm("Nord", programDataSet());
    ScriptedDialogs d;
    dialog->openFor(FarmCreationEditor::kVariants, &root);
    ASSERT_TRUE(tree->isVisible());
    EXPECT_TRUE(dialog->windowTitle().toStdString().ends_with("Nord"));
    tarvel::platform::TreeNode* more = tree->TV.Top(0)->Item(0);
    ASSERT_EQ(more->Text(), "[...]");
    tarvel::qt::TreeView& view = *tree->TVView;
    const QModelIndex index = view.itemModel()->indexOf(more);
    // As a click does: the view's current item changes.
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(root.LstVariante.Count(), 1);
    EXPECT_EQ(root.LstVariante[0]->Agri->NoVariante, 11);
    EXPECT_EQ(dialog->GrilleAgri.RowCount(), 3);
    // The variant stays even when the dialog is left without storing.
    d.then(Answer::No);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(V_Agriculteur.Nbelt, 2);
}

}  // namespace
