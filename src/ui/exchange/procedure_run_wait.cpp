#include "exchange/procedure_run_wait.h"

#include "common/dialogs.h"
#include "exchange/procedure_definition_editor.h"
#include "exchange/procedure_run.h"
#include "forms/editor_services.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "process_runner.h"
#include "qt/qt_text.h"
#include "shell/work_progress.h"

namespace tarvel::ui {

void runWithWaitDialog(QWidget& parent, CL_Procedure& procedure, const std::vector<CL_Agriculteur*>& farms) {
    const EditorServices services = programEditorServices();
    exchange::ProcedureRunResult result;
    {
        // Shown by the run's first poll, after any notice the run gives before its program starts.
        WorkProgress wait(&parent,
                          services.textOr(ProcedureDefinitionEditor::kTexts, "L_EnCours",
                                          "Le programme de la proc\xe9" "dure tourne..."),
                          0, true);
        wait.setObjectName("ProcedureWait");
        wait.setWindowTitle(
            qt::toQString(services.textOr(ProcedureDefinitionEditor::kTexts, "L_Procedure", "Proc\xe9" "dure")));
        platform::RunOptions options;
        options.poll = [&wait] { return wait.poll(50); };
        result = exchange::Executer(procedure, services.data, farms, platform::procedureStarter(options),
                                    services.dialogs);
    }
    if (result.stage == exchange::ProcedureRunResult::Stage::Read && result.problems.empty())
        services.tell(services.textOr(ProcedureDefinitionEditor::kTexts, "L_Fini", "Proc\xe9" "dure termin\xe9" "e"), "",
                      Dialogs::Icon::Information);
}

}  // namespace tarvel::ui
