#include "forms/grid_teardown.h"

#include "grid_model.h"
#include "qt/grid_view.h"

namespace tarvel::ui {

void dropGridView(tarvel::platform::GridModel& grid, tarvel::qt::GridView*& view) {
    // Its going can still move the grid's cursor and write an edit left open;
    // no key or click reaches the grid once it is gone.
    grid.OnSelectCell = nullptr;
    grid.OnClick = nullptr;
    grid.OnCellChanged = nullptr;
    delete view;
    view = nullptr;
}

}  // namespace tarvel::ui
