#pragma once

class QLabel;
class QWidget;

namespace tarvel::platform {
class GridModel;
}

namespace tarvel::ui {

// The red "Modifié !" of the data windows, made in parent and hidden until the
// window holds changes.
QLabel* makeModifiedMark(QWidget* parent);

// The options of a grid the user types into: cells edited in place with the
// editor always shown, columns sized by the user, Tab going from cell to cell.
void setTypingOptions(tarvel::platform::GridModel& grid);

}  // namespace tarvel::ui
