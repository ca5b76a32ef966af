#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "grid_entry_form.h"

namespace tarvel::ui {

// The editor of a window made of one grid of model elements, without any
// widget: it declares the grid, and stores it in the order every dictionary
// window follows (the cell being left, nothing to do unless changed, the rows
// checked, written back, put in the grid's order, the data file written).
class SingleGridEditor : public virtual tarvel::platform::GridEntryForm {
public:
    explicit SingleGridEditor(tarvel::platform::GridModel& grid) : grid_(grid) {}

    void DefinirLesGrilles() override;
    bool Stocker() override;
    // Puts the model's elements in the order of the rows (when they moved).
    virtual void OrdreDepuisGrille() {}

    // A message text loaded by key (the key until the tables are read).
    std::string texte(const std::string& key) const;

protected:
    // Two fixed columns and a title row; the widths of the first columns, and
    // the number of columns unless `cols` is 0.
    static void shapeGrid(tarvel::platform::GridModel& g, int cols, std::initializer_list<int> widths);
    // The lines of the problems found into the error log, shown; true when none.
    static bool logProblems(const std::vector<std::string>& lines);
    // The cleaning of unused elements: on Yes to the question, `drop()` empties
    // the rows of what goes (false when no row held an element) and the rows are
    // loaded again, modified.
    template <class Drop>
    void cleanAfterQuestion(const std::string& question, const std::string& title, Drop drop) {
        if (!askYesNo(question, title) || !drop()) return;
        VideGrille(grid_);
        VersGrille(grid_);
        showModified(true);
    }
    static bool askYesNo(const std::string& question, const std::string& title);

    // First step of a store, before the cell being left is checked: the lines
    // of the last checks go.
    virtual void beforeStore();
    // The checks of the rows with their messages; false refuses the store.
    virtual bool checkRows() = 0;
    // After the store was written.
    virtual void stored() {}

    tarvel::platform::GridModel& grid_;
    std::map<std::string, std::string> texts_;
};

}  // namespace tarvel::ui
