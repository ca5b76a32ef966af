// Starts as the program does on a data file and ends once its main window has
// been painted with the file open: the start-up to a shown window.
//
//   tarvel_bench_start_window <folder> <file.tvl>
//
// The folder (a scratch one) takes the start-up file and the logs. "shown" is
// printed at the first paint with the file open; the program then ends.

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <filesystem>

#include "common/dialogs.h"
#include "clipboard.h"
#include "print_service.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_print_service.h"
#include "ApplicationWindows.h"
#include "shell/TMainForm.h"
#include "shell/TarvelApplication.h"
#include "shell/program_state.h"

namespace {

// Ends the run at the first paint of the main window once the file is open.
class ShownWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && FicOuvert == 1 && !done_) {
            done_ = true;
            std::printf("shown\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvel_bench_start_window <folder> <file.tvl>\n");
        return 2;
    }
    TarvelApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    tarvel::qt::QtDialogs dialogs;
    tarvel::setDialogs(&dialogs);
    tarvel::qt::QtClipboard clipboard;
    tarvel::platform::setClipboard(&clipboard);
    tarvel::qt::QtPrintService printing;
    tarvel::platform::setPrintService(&printing);

    tarvel::ui::createApplicationWindows();
    const std::filesystem::path folder = argv[1];
    MainForm->setFolders(TARVEL_PROGRAM_DIR, TARVEL_PROGRAM_DIR, folder / "tarvel.fic");
    MainForm->setFileToOpen(std::filesystem::absolute(argv[2]).string());
    ShownWatch watch;
    MainForm->installEventFilter(&watch);
    MainForm->show();
    MainForm->scheduleActivation();
    const int status = app.exec();
    MainForm->removeEventFilter(&watch);
    tarvel::ui::destroyApplicationWindows();
    tarvel::platform::setPrintService(nullptr);
    tarvel::platform::setClipboard(nullptr);
    tarvel::setDialogs(nullptr);
    return FicOuvert == 1 ? status : 1;
}
