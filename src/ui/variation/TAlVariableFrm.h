#pragma once

#include <string>

#include "forms/TForme0Frm.h"
#include "grid_model.h"
#include "variation/trend_window.h"
#include "variation/variable_trend_editor.h"

class QCheckBox;
class QLabel;
struct CL_Tendance;

namespace tarvel::qt {
class GridView;
}

// The variable trend and scenario editor: one set's variables and their ten
// values in a grid, with the percent/value and precision switches, the copies
// and the variable picker. A plain data window with the price editor's look; it
// lays out the widgets over the editor and forwards; the variables manager opens
// it (openOn).
class TAlVariableFrm : public tarvel::ui::TrendWindowOf<TForme0Frm, tarvel::ui::VariableTrendEditor> {
    Q_OBJECT
public:
    explicit TAlVariableFrm(QWidget* parent = nullptr);
    ~TAlVariableFrm() override;

    tarvel::platform::GridModel Grille0{5, 5, 1, 1};
    tarvel::qt::GridView* Grille0View = nullptr;
    QLabel* LabelModifie = nullptr;
    QPushButton *BtBnStocker = nullptr, *BtBnImp = nullptr, *BtBnExcel = nullptr, *BtClasser = nullptr;
    QCheckBox* ChBRepTout = nullptr;

    // Opens the editor on a set under the manager's caption ("Tendance " for a
    // trend), the grid's kind code 9 for a trend, 8 for a scenario.
    void openOn(CL_Tendance& set, const std::string& caption, int tag);
    void refresh() override;

    bool hasUnsavedChanges() const override { return LabelModifieVisible(); }
    void IniCaption() override;

protected:
    void modifiedShownChanged(bool shown) override;

private:
    void run(void (tarvel::ui::VariableTrendEditor::*handler)());
    // The window's title by the kind shown: trend or scenario of variables.
    void titleByKind();
};
