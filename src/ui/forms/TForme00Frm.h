#pragma once

#include <memory>
#include <vector>

#include "forms/TForme0Frm.h"
#include "grid_entry_form.h"
#include "qt/grid_view.h"

class QCheckBox;
class QLabel;

// Base of every window in which the user edits data in string grids. The life
// of the window (template steps, change tracking, close question, key filter,
// cell readers, editing commands) is GridEntryForm's; this class lays out the
// controls and shows that state. A derived window overrides the template steps
// (Personnaliser, DefinirLesGrilles, IniGrille, VersGrille, DeGrille,
// EntreeCell, ControleCell, CellDebut, Stocker) and declares its grids with
// declareGrid; Grille0 is there for it, shown in the window's middle.
class TForme00Frm : public TForme0Frm, public virtual tarvel::platform::GridEntryForm {
    Q_OBJECT
public:
    explicit TForme00Frm(QWidget* parent = nullptr);
    ~TForme00Frm() override;

    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override { return LabelModifieVisible(); }

    // Controls
    QFrame* PanHaut = nullptr;
    QLabel* LabelModifie = nullptr;
    tarvel::platform::GridModel Grille0;
    tarvel::qt::GridView* Grille0View = nullptr;
    QPushButton* BtBnStocker = nullptr;
    QPushButton* BtBnImp = nullptr;
    QPushButton* BtBnExcel = nullptr;
    QPushButton* BtClasser = nullptr;
    QFrame* PClasst = nullptr;
    QPushButton* BtClHaut = nullptr;
    QPushButton* BtClBas = nullptr;
    QPushButton* BtBnFermClasst = nullptr;
    QCheckBox* ChBRepTout = nullptr;

    // A further grid of the window, shown by the returned view (placed by the
    // caller); the window owns both, and the grid outlives its view.
    tarvel::qt::GridView* newGrid(const std::string& name, QWidget* parent);

    // Translation: the shared message texts of the grid windows; the grids are
    // titled again, then the captions of the caption tables are set.
    void TexteChaine(CL_Trad& trad) override;
    void IniCaption() override;
    // The titles of the grids' fixed rows, in the current language; run again
    // by IniCaption once the grids are made, so that a change of language
    // reaches a grid already shown.
    virtual void titleGrids() {}

protected:
    // For the windows that show one table: Grille0 their only grid (DefinirLesGrilles),
    // shown read only, its focused cell drawn as selected (Personnaliser).
    void declareGrille0Only();
    void makeGrille0ReadOnly();
    void modifiedShownChanged(bool shown) override;
    void orderingPanelChanged(bool shown) override;
    bool chooseSpreadsheetFile() override;
    // Where derived windows put their own controls above the bottom panel.
    QWidget* Centre = nullptr;

private:
    std::vector<std::unique_ptr<tarvel::platform::GridModel>> grids_;
    std::vector<tarvel::qt::GridView*> views_;
};
