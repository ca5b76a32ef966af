#pragma once

#include <functional>
#include <vector>

#include "forms/TForme0Frm.h"
#include "forms/precision_switch.h"
#include "grid_model.h"
#include "treasury/treasury_table_editor.h"

class QLabel;
class QPushButton;

namespace tarvel::qt {
class GridView;
}

namespace tarvel::treasury {
class TreasuryTable;
}

// "Trésorerie Mensuelle": the 120 months of a treasury table, one row a line, with
// the chart marks, "+12" / "- 12", the precision, the chart, the spreadsheet output
// and the printout. The table is not the window's: attach gives it, and a requester
// sets its request (TreasuryTable::request) before showing the window; activation
// builds it through the build hook.
//
// Hooks, wired by whoever owns the table:
// - build: builds the requested table with the farm's calculation context (the table's
//   build); false when it could not.
// - openChart: opens the chart window on the table's marked lines, its period starting at
//   the given month (0..119).
// - print: previews the printout of twelve months of the table from the given month.
class TTresoResFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TTresoResFrm(QWidget* parent = nullptr);
    ~TTresoResFrm() override;

    QPushButton* BtBnPlus12 = nullptr;
    QPushButton* BtBnMoin12 = nullptr;
    QPushButton* BtBnGraphique = nullptr;
    QPushButton* BtBnExcel = nullptr;
    QPushButton* BtBnImp = nullptr;
    QPushButton* BtBnEffSelection = nullptr;
    // Above the grid: the items whose amounts have no key and so no month; hidden when none.
    QLabel* LabSansCle = nullptr;
    tarvel::ui::PrecisionSwitch RGPrecision;
    tarvel::platform::GridModel SG;
    tarvel::qt::GridView* SGView = nullptr;

    void attach(tarvel::treasury::TreasuryTable& table);
    tarvel::treasury::TreasuryTable* table() const { return editor_.table(); }
    tarvel::ui::TreasuryTableEditor& editor() { return editor_; }

    std::function<bool(tarvel::treasury::TreasuryTable&)> build;
    std::function<void(int leftmostMonth)> openChart;
    std::function<void(int leftmostMonth)> print;

    // The leftmost visible month column and its month (0..119); the marked rows.
    int leftmostColumn() const { return editor_.leftColumn(); }
    int leftmostMonth() const { return editor_.leftmostMonth(); }
    std::vector<int> markedRows() const { return editor_.markedRows(); }

    void FormActivate() override;
    bool FormCloseQuery() override { return true; }
    void BtBnPlus12Click();
    void BtBnMoin12Click();
    void RGPrecisionClick();
    // A click on a row (its title or mark, or a month of the current row).
    void SGClick(int row);
    void BtBnEffSelectionClick();
    void BtBnGraphiqueClick();
    void BtBnExcelClick();
    void BtBnImpClick();
    // The window's title is the request's caption once built.
    void IniCaption() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table's grid into SG, its fixed columns, widths and row lines.
    void fillGrid();
    void showLeftOut();
    // The marks column of the table's grid into SG.
    void refreshMarks();
    // SG scrolled so that the leftmost month column is the first shown after the fixed ones.
    void showLeftColumn();
    void viewScrolled();

    tarvel::ui::TreasuryTableEditor editor_;
    QWidget* titleClicks_ = nullptr;  // the viewport of the fixed columns
    bool scrolling_ = false;
};
