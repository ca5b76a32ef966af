#pragma once

// Makes every window of the shell once, the main window first, and releases
// them at the end of the run (the order of creation reversed).
namespace tarvel::ui {

void createApplicationWindows();
void destroyApplicationWindows();

}  // namespace tarvel::ui
