#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/TForme0Frm.h"
#include "forms/editor_services.h"
#include "output/chart.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tarvel::platform {
class GridModel;
}
namespace tarvel::qt {
class GridView;
}

// The window both Monte Carlo tables share over their editor: the farm's line and a
// bold title above the grid, which takes the window's height, a row of buttons at
// the bottom (print, spreadsheet, chart, then the table's own), the farm's caption
// in the current language.
class McarloTableWindow : public TForme0Frm {
    Q_OBJECT
public:
    QLabel *LabAgriculteur = nullptr, *LabAgriLabel = nullptr;
    tarvel::qt::GridView* Grille0View = nullptr;
    QPushButton *BtBnImp = nullptr, *BtBnExcel = nullptr, *BtBnGraphe = nullptr;

    // Shows a chart of series (first year, whether they are draws the chart may count).
    std::function<void(const std::vector<tarvel::output::ChartSeries>& series, int firstYear, bool draws)> showChart;

    // The table's printout, under its title.
    void BtBnImpClick();
    // The table into the spreadsheet.
    void BtBnExcelClick();
    void IniCaption() override;
    // The labels show the editor's again.
    virtual void refresh() {}
    void FormActivate() override { refresh(); }
    // Shows the table as it stands, in front.
    void display();

protected:
    // Named, titled and sized; both tables share the results' help.
    McarloTableWindow(QWidget* parent, const char* name, const char* captions, int height);

    // Lays the table out over the editor's grid, the title label named titleName.
    void layOutTable(tarvel::platform::GridModel& grid, const char* titleName);
    // A named button appended to the row of buttons.
    QPushButton* addButton(const char* name, const char* caption);
    // The view watches the editor's grid: the window drops it before the editor goes.
    void dropView();

    // The printout's title and column kinds.
    virtual std::string printTitle() const = 0;
    virtual const char* printColumns() const = 0;

    QLabel* title_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;  // where the table's own buttons go

private:
    tarvel::platform::GridModel* grid_ = nullptr;
};

// A Monte Carlo table window over its editor, which the program's services serve.
template <class Editor>
class McarloTableWindowOf : public McarloTableWindow, public Editor {
public:
    McarloTableWindowOf(QWidget* parent, const char* name, const char* captions, int height, const char* titleName)
        : McarloTableWindow(parent, name, captions, height), Editor(tarvel::ui::programEditorServices()) {
        layOutTable(this->Grille0, titleName);
        this->forgotten = [this] { refresh(); };
    }
    ~McarloTableWindowOf() override {
        this->forgotten = nullptr;
        dropView();
    }
};
