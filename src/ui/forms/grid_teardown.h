#pragma once

namespace tarvel::platform {
class GridModel;
}
namespace tarvel::qt {
class GridView;
}

namespace tarvel::ui {

// What a window whose grid outlives its view (a member of the window or of its
// editor) does as it goes: the view, which watches the grid, goes first and is
// forgotten, the grid's handlers it could still set off let go of before.
void dropGridView(tarvel::platform::GridModel& grid, tarvel::qt::GridView*& view);

}  // namespace tarvel::ui
