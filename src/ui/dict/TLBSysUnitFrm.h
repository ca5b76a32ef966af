#pragma once

#include <QWidget>
#include <string>

#include "shell/captioned_window.h"
#include "shell/window_link.h"

class QLabel;
class QListWidget;
class TDefProduitFrm;
class TDefVariableFrm;
class TLBConversionFrm;

// The floating list of unit systems: a double click hands the chosen system to
// the grid named in VientDe; the last entry "[...]" opens the unit systems.
class TLBSysUnitFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBSysUnitFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    QLabel* Label1 = nullptr;  // the column headings above the list
    std::string VientDe;
    // The windows that VientDe names.
    tarvel::ui::WindowLink<TDefProduitFrm> productGrid;
    tarvel::ui::WindowLink<TDefVariableFrm> variableGrid;
    tarvel::ui::WindowLink<TLBConversionFrm> conversionList;
    // The caption of the headings (Windows-1252), one word per column.
    std::string ColumnHeadings;

    // Fills the list from V_SystemeUnite, under headings laid out in its columns.
    void FormActivate();
    // Shows the picker for a caller.
    void openFor(const std::string& caller);
    void LBDblClick(int entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The headings start where the list's texts do.
    void alignHeadings();
};
