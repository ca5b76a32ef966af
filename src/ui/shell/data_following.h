#pragma once

struct DataSet;

namespace tarvel::ui {

// The form framework's follow step: before every command of every window (a click, a
// key, a window activated) and once the command that removed records is over, the
// step of every follower of the data set runs (model/data_follow.h), so that each
// window answers what moved before it acts. Installed once, by the first window made.
void followDataBeforeCommands(DataSet& data);

}  // namespace tarvel::ui
