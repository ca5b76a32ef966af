#pragma once

#include "forms/editor_services.h"
#include "grid_model.h"
#include "variation/trend_commands.h"

class QWidget;

namespace tarvel::ui {

// A trend window: a data window `Form` over its trend editor `Editor` and the
// shared controls. After the editor's activation and its close question the
// widgets show the editor's state again.
template <class Form, class Editor>
class TrendWindowOf : public Form, public Editor, public TrendCommands {
public:
    // The widgets show the editor's state again.
    virtual void refresh() {}

    void FormActivate() override {
        Editor::FormActivate();
        refresh();
    }
    bool FormCloseQuery() override {
        const bool close = Editor::FormCloseQuery();
        refresh();
        return close;
    }

protected:
    // Over the form's own grid.
    explicit TrendWindowOf(QWidget* parent) : Form(parent), Editor(Form::Grille0, programEditorServices()) {}
    // Over a grid the window holds.
    TrendWindowOf(QWidget* parent, tarvel::platform::GridModel& grid)
        : Form(parent), Editor(grid, programEditorServices()) {}
};

}  // namespace tarvel::ui
