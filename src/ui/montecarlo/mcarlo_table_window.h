#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class TForme0Frm;

namespace tarvel::platform {
class GridModel;
}
namespace tarvel::qt {
class GridView;
}

// The shape both Monte Carlo tables share: the farm's line and a bold title above
// the grid, which takes the window's height, and a row of buttons at the bottom.
struct McarloTableLayout {
    QLabel* farmCaption = nullptr;
    QLabel* farmName = nullptr;
    QLabel* title = nullptr;
    tarvel::qt::GridView* grid = nullptr;
    QHBoxLayout* buttons = nullptr;
};
McarloTableLayout layOutMcarloTable(TForme0Frm& window, tarvel::platform::GridModel& grid, const char* titleName);

// A named button appended to the row.
QPushButton* addMcarloButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption);
