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
    // The panel of switches and buttons (TrendCommands::makeCommands): a switch
    // clicked goes to the editor, then the widgets show its state again.
    QWidget* makeEditorCommands(QWidget* parent, const char* dataCaption, QWidget* copiesEnd = nullptr) {
        return makeCommands(
            parent, dataCaption,
            [this](bool value) {
                this->RGPcentValClick(value);
                refresh();
            },
            [this](bool two) {
                this->RGPrecisionClick(two);
                refresh();
            },
            copiesEnd);
    }

    // Over the form's own grid.
    explicit TrendWindowOf(QWidget* parent) : Form(parent), Editor(Form::Grille0, programEditorServices()) {}
    // Over a grid the window holds.
    TrendWindowOf(QWidget* parent, tarvel::platform::GridModel& grid)
        : Form(parent), Editor(grid, programEditorServices()) {}
};

}  // namespace tarvel::ui
