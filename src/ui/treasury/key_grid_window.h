#pragma once

#include <functional>

#include "forms/TForme0Frm.h"
#include "grid_model.h"

class QGridLayout;
struct CellTable;

namespace tarvel::qt {
class GridView;
}
namespace tarvel::treasury {
struct KeyWindowTexts;
}

// Base of the windows of one distribution key (its definition, its use on a line's
// amount): the grid of the twelve months, its view, the texts of the key windows
// taken from the tables and the grid titled again when the language changes.
class KeyGridWindow : public TForme0Frm {
    Q_OBJECT
public:
    // Named, captioned and titled; its top panel PanelHaut made, empty.
    KeyGridWindow(int cols, const char* name, const char* captions, const char* title, QWidget* parent);
    ~KeyGridWindow() override;

    tarvel::platform::GridModel LaGrille;
    tarvel::qt::GridView* LaGrilleView = nullptr;

    // Shown (again), raised, and the key shown.
    void display();
    void IniCaption() override;
    // The window shows its model again.
    virtual void refresh() = 0;

protected:
    QWidget* top_ = nullptr;
    QGridLayout* topLayout_ = nullptr;
    // LaGrille's view in `parent` (placed by the caller): typed into, numbers to the right.
    void makeLaGrilleView(QWidget* parent);
    // The model shown from now on: its texts taken from the tables, its grid titled
    // again at each change of language.
    template <class Model>
    void bindKeyModel(Model& model) {
        texts_ = &model.texts;
        retitle_ = [&model] { model.titles(); };
        takeTexts();
        refresh();
    }
    virtual void showKey() = 0;
    // The model's cells into LaGrille, the cells that differ only.
    void copyCells(const CellTable& cells);
    // At the first activation: wide enough for "100.00" in the percent columns and for
    // amounts of 7 digits in the value columns, in the fonts of the day.
    void layOutColumns();

private:
    void takeTexts();

    tarvel::treasury::KeyWindowTexts* texts_ = nullptr;
    std::function<void()> retitle_;
    bool laidOut_ = false;
};
