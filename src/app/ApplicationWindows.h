#pragma once

// Makes the main window and registers every other window of the program, each
// made when it is first asked for; releases them at the end of the run (the
// order of registration reversed).
namespace tarvel::ui {

void createApplicationWindows();
void destroyApplicationWindows();

}  // namespace tarvel::ui
