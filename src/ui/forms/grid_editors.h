#pragma once

#include <map>
#include <string>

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
