#pragma once

#include <functional>

#include "forms/TForme0Frm.h"
#include "montecarlo/long_table_editor.h"

class QPushButton;
struct CL_Agriculteur;

namespace tarvel::qt {
class GridView;
}

// The long-duration table: one statement of a farm over every decade of its series,
// its heading and total rows coloured, moves of ten columns and the workbook. The
// results window gives it the farm and the output; it lays out the widgets over the
// editor and forwards.
class TSortieLDFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TSortieLDFrm(QWidget* parent = nullptr);
    TSortieLDFrm(tarvel::ui::EditorServices services, QWidget* parent);
    ~TSortieLDFrm() override;

    // The results window's help topic.
    static constexpr int kHelpContext = 1380;

    tarvel::qt::GridView* SGView = nullptr;
    QPushButton *BtMoins10 = nullptr, *BtPlus10 = nullptr, *BtBnExcel = nullptr;

    // The grid to a workbook (the program's sender); the button is disabled without it.
    std::function<void()> VersExcel;

    // IniGrille and Remplir of the output for the farm, then shown; false (nothing
    // shown) when the farm has no series.
    bool openOn(CL_Agriculteur& farm, int output);
    void BtMoins10Click();
    void BtPlus10Click();
    void BtBnExcelClick();
    // The data replaced since the filling: the grid empties.
    void FormActivate() override;

    tarvel::ui::LongTableEditor& editor() { return editor_; }

    void TexteChaine(CL_Trad& trad) override;
    void TexteCaption(CL_Trad& trad) override;
    void IniCaption() override;

private:
    void build();

    tarvel::ui::LongTableEditor editor_;
};
