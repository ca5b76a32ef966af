#pragma once

#include <functional>
#include <string>
#include <string_view>

class QObject;
class QPushButton;
class QWidget;

namespace tarvel::ui {

// A narrow button showing a glyph, its hint as tool tip; its clicks run `click` as a
// connection of `receiver`.
QPushButton* glyphButton(QWidget* parent, const char* name, const char* glyph, const char* hint, QObject* receiver,
                         std::function<void()> click);

// The texts of the treasury's windows from the program's tables (empty when none).
std::string treasuryTableText(std::string_view section, std::string_view key);

// A button of a window that mirrors a treasury grid model: the model's command run
// on the grid's current cell, then the model shown again; nothing without a model.
template <class Window, class Model, class Grid, class Result>
void forwardAtCell(Window& window, Model* model, const Grid& grid, Result (Model::*command)()) {
    if (!model) return;
    model->Col = grid.Col();
    model->Row = grid.Row();
    (model->*command)();
    window.refresh();
}

}  // namespace tarvel::ui
