#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "grid_entry_form.h"

namespace tarvel::ui {

// The editor of a window made of one grid of model elements, without any
// widget: it declares the grid, and stores it in the order every dictionary
// window follows (the cell being left, nothing to do unless changed, the rows
// checked, written back, put in the grid's order, the data file written).
class SingleGridEditor : public virtual tarvel::platform::GridEntryForm {
public:
    SingleGridEditor(tarvel::platform::GridModel& grid, EditorServices services);

    void DefinirLesGrilles() override;
    bool Stocker() override;
    // Puts the model's elements in the order of the rows (when they moved).
    virtual void OrdreDepuisGrille() {}

    // A message text loaded by key (the key until the tables are read).
    std::string text(const std::string& key) const;

    DataSet& dataSet() const { return services_->data; }
    const EditorServices& services() const { return *services_; }

protected:
    // For a window whose grid is made after this part (its base is virtual):
    // the window attaches its grid and services from its constructor.
    SingleGridEditor() = default;
    void attach(tarvel::platform::GridModel& grid, EditorServices services);

    // Two fixed columns and a title row; the widths of the first columns, and
    // the number of columns unless `cols` is 0.
    static void shapeGrid(tarvel::platform::GridModel& g, int cols, std::initializer_list<int> widths);
    // The lines of the problems found into the error log, shown; true when none.
    bool logProblems(const std::vector<std::string>& lines) const;
    // The cleaning of unused elements: on Yes to the question, `drop()` empties
    // the rows of what goes (false when no row held an element) and the rows are
    // loaded again, modified.
    template <class Drop>
    void cleanAfterQuestion(const std::string& question, const std::string& title, Drop drop) {
        // The rows' records are read after the answer: none may have gone meanwhile.
        if (!services_->askYesNoOverData(question, title, Dialogs::Icon::Question) || !drop()) return;
        VideGrille(*grid_);
        VersGrille(*grid_);
        showModified(true);
    }
    bool askYesNo(const std::string& question, const std::string& title) const;
    Dialogs& dialogs() const { return services_->dialogs; }
    ErrorLog& log() const { return services_->log; }

    // First step of a store, before the cell being left is checked: the lines
    // of the last checks go.
    virtual void beforeStore();
    // The checks of the rows with their messages; false refuses the store.
    virtual bool checkRows() = 0;
    // After the store was written.
    virtual void stored() {}

    tarvel::platform::GridModel* grid_ = nullptr;
    std::map<std::string, std::string> texts_;

private:
    std::optional<EditorServices> services_;
};

}  // namespace tarvel::ui
