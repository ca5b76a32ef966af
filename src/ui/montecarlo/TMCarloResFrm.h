#pragma once

#include <functional>
#include <string>
#include <vector>

#include "montecarlo/mcarlo_draws_editor.h"
#include "montecarlo/mcarlo_table_window.h"
#include "shell/window_link.h"

class QLineEdit;
class TForme01Frm;

class TMCarloRes1Frm;

// The Monte Carlo draws table: one row per draw of the last run, with the buttons
// that chart them, count them against a threshold, show their statistics and put
// one draw's chain back into the farm. It lays out the widgets over the editor and
// forwards.
class TMCarloResFrm : public McarloTableWindowOf<tarvel::ui::MonteCarloDrawsEditor> {
    Q_OBJECT
public:
    explicit TMCarloResFrm(QWidget* parent = nullptr);

    QLabel* LabTitreLabel = nullptr;
    QPushButton *BtBnGrapheSel = nullptr, *BtBnMinMax = nullptr, *BtBnCalculSel = nullptr, *BtBnSupA = nullptr,
                *BtBnInfA = nullptr;
    QLineEdit* EdVal = nullptr;

    // What the table reaches besides the chart: the output table, the statistics
    // table and the farm window on the farm whose chain was set.
    tarvel::ui::WindowLink<TForme01Frm> outputTable;
    tarvel::ui::WindowLink<TMCarloRes1Frm> statisticsTable;
    std::function<void(CL_Agriculteur& farm)> openFarm;
    // The farm window's edits checked and stored before it changes farm; false keeps
    // everything as it is.
    std::function<bool()> leaveFarmWindow;

    // After a run: the table filled with its draws and shown.
    void showRun(const tarvel::variation::MonteCarloRun& run, const CL_Elt& element, const std::string& tableName,
                 CL_Agriculteur& farm);
    // The labels show the editor's again.
    void refresh() override;

    void BtBnGrapheClick(bool markedOnly);
    void BtBnMinMaxClick();
    void BtBnCalculSelClick();
    void BtBnSupAClick(bool above);

protected:
    std::string printTitle() const override { return LabAgri + "  " + LabTitre; }
    const char* printColumns() const override { return "TTT"; }
};
