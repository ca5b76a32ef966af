#pragma once

#include "forms/manager_frame.h"
#include "sets/set_manager_editor.h"
#include "tree_model.h"

class QProgressBar;
class QPushButton;

namespace tarvel::qt {
class GridView;
class TreeView;
}  // namespace tarvel::qt

// The sets manager: the sets of farms of the data file, with their variants or
// not; from it a set is created, copied, renamed, deleted, its head-counts edited,
// its results computed, a synthetic farm built, its variants made from its tree.
// The editor under it holds the list and the commands.
class TGereEnsembleFrm : public TManagerFrm, public tarvel::ui::SetManagerEditor {
    Q_OBJECT
public:
    explicit TGereEnsembleFrm(QWidget* parent = nullptr);
    ~TGereEnsembleFrm() override;

    QFrame* PanEnsemble = nullptr;
    tarvel::qt::GridView* GrilleEnsView = nullptr;
    QPushButton *BtResultat = nullptr, *BtUneExp = nullptr, *BtUneMoy = nullptr, *BtEffectif = nullptr,
                *BtNouveau = nullptr, *BtCopier = nullptr, *BtSupprimer = nullptr, *BtRenomme = nullptr,
                *BtBnEffectifs = nullptr, *BtVariantes = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // The variant tree of a set, in a window of its own over this one.
    tarvel::platform::TreeModel TVVariantes;
    QWidget* VariantTreeWindow = nullptr;
    tarvel::qt::TreeView* TVVariantesView = nullptr;
    QPushButton* BtCreerVariante = nullptr;
    // "Variantes": the tree of the row's set; nothing without a set.
    void BtVariantesClick();
    // The chosen node of the tree, as a double click on it.
    void variantNodeChosen();

    // The dashboard's sets buttons: the caller tag taken, the window shown.
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    void FormActivate() override;
    void IniCaption() override;
    bool FormCloseQuery() override;
    void refreshControls() override;
    // The progress bar follows the editor's figure.
    void showProgress(int percent);
};
