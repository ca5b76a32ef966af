#include "shell/shell_windows.h"

#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "qt/help_viewer.h"
#include "shell/TAProposFrm.h"
#include "shell/TAideFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMainForm.h"
#include "shell/TMemoireFrm.h"
#include "shell/window_registry.h"
#include "shell/program_participants.h"
#include "shell/window_services.h"

namespace tarvel::ui {

namespace {

// The services as the main window gives them.
class ShellServices final : public WindowServices {
public:
    explicit ShellServices(WindowRegistry& windows) : windows_(windows) {}

    char language() const override { return MainForm ? MainForm->Langue : 'F'; }
    void showHelp(int context) override {
        if (auto* help = windows_.find<TAideFrm>()) help->AfficheAide(language(), context);
    }
    void openManagerOfNature(int nature) override {
        if (MainForm) MainForm->OuvrirGestion(nature);
    }
    void openManager(Manager which, const ManagerRequest& request) override {
        if (!MainForm) return;
        if (DashboardWindow* manager = MainForm->manager(which)) manager->openFrom(request);
    }

private:
    WindowRegistry& windows_;
};

ShellServices* shellServices = nullptr;

}  // namespace

void createMainWindow(WindowRegistry& windows) {
    MainForm = new TMainForm;
    windows.adopt("MainForm", MainForm);
    windows.setDashboard(MainForm);
    // A window made once the tables are loaded comes up in their language.
    windows.setLateTranslation([](std::string_view name) {
        if (MainForm && MainForm->tablesLoaded() && Trad) Trad->translateLate(tarvel::shell::programParticipants(), name);
    });
    shellServices = new ShellServices(windows);
    installServices(shellServices);
}

void destroyMainWindow() {
    installServices(nullptr);
    delete shellServices;
    shellServices = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

void registerShellWindows(WindowRegistry& windows) {
    // These windows enter the translation themselves.
    windows.add<TAideFrm>("AideFrm", WindowRegistry::Texts::Own);
    // Every window's F1 and "?" reach the help through here, in the program's language.
    tarvel::qt::setHelpHandler([](int context) { services().showHelp(context); });
    windows.onClear([] { tarvel::qt::setHelpHandler(nullptr); });
    windows.add<TErreurFrm>("ErreurFrm", WindowRegistry::Texts::Own);
    // The error log shows its window, made then if it is not yet.
    tarvel::errorLog().setOnShow([&windows] {
        if (auto* log = windows.find<TErreurFrm>()) log->showLog();
    });
    windows.onClear([] { tarvel::errorLog().setOnShow({}); });
    windows.adopt("AProposFrm", new TAProposFrm(MainForm));  // owned by the main window
    windows.add<TEffacerFrm>("EffacerFrm", WindowRegistry::Texts::Own, [](TEffacerFrm& purge) {
        purge.purgeData = [&commands = MainForm->commands()](const tarvel::shell::PurgeChoices& choices) {
            return commands.purge(choices);
        };
    });
    windows.add<TMemoireFrm>("MemoireFrm", WindowRegistry::Texts::Own);
    TEffacerFrm::firstActivation = true;
    MainForm->helpWindow = windows.link<TAideFrm>();
    MainForm->aboutBox = windows.link<TAProposFrm>();
    MainForm->purgeWindow = windows.link<TEffacerFrm>();
    MainForm->memoryWindow = windows.link<TMemoireFrm>();
}

}  // namespace tarvel::ui
