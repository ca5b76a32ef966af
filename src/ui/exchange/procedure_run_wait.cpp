#include "exchange/procedure_run_wait.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "common/dialogs.h"
#include "exchange/procedure_definition_editor.h"
#include "exchange/procedure_run.h"
#include "forms/editor_services.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "process_runner.h"
#include "qt/qt_text.h"

namespace tarvel::ui {

void runWithWaitDialog(QWidget& parent, CL_Procedure& procedure, const std::vector<CL_Agriculteur*>& farms) {
    const EditorServices services = programEditorServices();
    QProgressDialog wait(&parent);
    wait.setObjectName("ProcedureWait");
    wait.setWindowTitle(qt::toQString(services.textOr(ProcedureDefinitionEditor::kTexts, "L_Procedure", "Proc\xe9" "dure")));
    wait.setLabelText(qt::toQString(
        services.textOr(ProcedureDefinitionEditor::kTexts, "L_EnCours", "Le programme de la proc\xe9" "dure tourne...")));
    wait.setRange(0, 0);
    wait.setMinimumDuration(0);
    wait.setWindowModality(Qt::ApplicationModal);
    bool shown = false;
    platform::RunOptions options;
    options.poll = [&wait, &shown] {
        if (!shown) {
            wait.show();
            shown = true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !wait.wasCanceled();
    };
    const exchange::ProcedureRunResult result =
        exchange::Executer(procedure, services.data, farms, platform::procedureStarter(options), services.dialogs);
    wait.hide();
    if (result.stage == exchange::ProcedureRunResult::Stage::Read && result.problems.empty())
        services.tell(services.textOr(ProcedureDefinitionEditor::kTexts, "L_Fini", "Proc\xe9" "dure termin\xe9" "e"), "",
                      Dialogs::Icon::Information);
}

}  // namespace tarvel::ui
