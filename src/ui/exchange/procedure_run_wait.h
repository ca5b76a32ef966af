#pragma once

#include <vector>

class QWidget;
struct CL_Agriculteur;
struct CL_Procedure;

namespace tarvel::ui {

// Runs a procedure on the farms while a modal dialog says that its program is
// running; the dialog's button ends the program. What went wrong is told by the
// run; a run read back whole ends with "Procédure terminée".
void runWithWaitDialog(QWidget& parent, CL_Procedure& procedure, const std::vector<CL_Agriculteur*>& farms);

}  // namespace tarvel::ui
