#pragma once

#include <functional>
#include <string>

#include "forms/TForme00Frm.h"
#include "herd/herd_window_editor.h"
#include "shell/window_link.h"
#include "tree_model.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TForme01Frm;
struct CL_Agriculteur;

namespace tarvel::qt {
class ListBoxView;
class TreeView;
}  // namespace tarvel::qt

// The herd window: the herds of the farm open in the data-entry window, the
// plan of the herd shown page by page and its movements, and the herd outputs.
// It builds the widgets and shows the editor's state; the editor does the rest.
class TTroupeauFrm : public TForme00Frm {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::HerdWindowEditor editor_;

public:
    using Editor = tarvel::ui::HerdWindowEditor;

    explicit TTroupeauFrm(QWidget* parent = nullptr);
    ~TTroupeauFrm() override;

    Editor& editor() { return editor_; }

    // The menu item "Troupeaux" of the data-entry window: the farm read again, the window shown.
    void openOn(CL_Agriculteur& farm);

    // The movement editor of one kind and year, shown by a click in a year column of
    // the movement grid (set by whoever makes that window).
    std::function<void(HerdSimulation& sim, int row, int yearIndex)>& showMovementEditor;
    // The movement editor confirmed a year: the movement grid shows the simulation again.
    void movementConfirmed();
    // The movement editor refused a negative number.
    void negativeRefused() { editor_.negativeRefused(); }

    // The category picker and the activity picker (set at registration).
    std::function<void()>& showCategoryPicker;
    std::function<void()>& closeCategoryPicker;
    std::function<void()> showActivityPicker;
    tarvel::ui::WindowLink<TForme01Frm> outputTable;

    // ----- steps of the grid window, run by the editor
    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override;
    bool hasUnwrittenChanges() const override { return editor_.unwritten(); }
    void Personnaliser() override {}
    void DefinirLesGrilles() override { editor_.DefinirLesGrilles(); }
    void IniGrille(tarvel::platform::GridModel& grid) override { editor_.IniGrille(grid); }
    void VersGrille(tarvel::platform::GridModel& grid) override { editor_.VersGrille(grid); }
    void DeGrille(tarvel::platform::GridModel& grid) override { editor_.DeGrille(grid); }
    bool Stocker() override { return editor_.Stocker(); }
    bool ControleCell(int col, int row) override { return editor_.ControleCell(col, row); }

    // A page chosen as a click on its tab does.
    void choosePage(Editor::Page page);
    // A node of a result tree clicked (its position over the tree "Résultats").
    void TVResultatClick(int position, bool movementPage) { editor_.TVResultatClick(position, movementPage); }

    void TexteCaption(CL_Trad& trad) override;
    void IniCaption() override;
    void titleGrids() override;
    void showGridTitles();
    void FormHelp();

    // Controls
    QTabWidget* PC = nullptr;
    QLabel* LabNom = nullptr;
    QRadioButton *RGCouSAvec = nullptr, *RGCouSConstant = nullptr;
    QPushButton *BtBnSimuler = nullptr, *BtBnMazVenteAchat = nullptr, *BtBnMazMvt = nullptr,
                *BtBnSansBorne = nullptr, *BtBnRien = nullptr, *BtBnProcha = nullptr, *BtReportDroit = nullptr,
                *BtReportBas = nullptr, *BtBnSup = nullptr, *BtBnAide = nullptr;
    QRadioButton *RBEcran = nullptr, *RBImp = nullptr, *RBExcel = nullptr;
    tarvel::platform::TreeModel TVResultat, TVEffectif, TVValeur;

private:
    void refresh();
    void IniArbresResultat();
    void resultClicked(tarvel::platform::TreeModel& tree, int offset, bool movementPage);

    tarvel::qt::ListBoxView *LBTroupeauView = nullptr, *ChLBView = nullptr;
    tarvel::qt::TreeView *TVResultatView = nullptr, *TVEffectifView = nullptr, *TVValeurView = nullptr;
    QWidget* pages_[Editor::kPageCount] = {};
    QLabel* titles_[Editor::kGridCount] = {};
    bool refreshing_ = false;
};
