#include <QFileInfo>
#include <QStringList>
#include <clocale>

#include "common/dialogs.h"
#include "clipboard.h"
#include "print_service.h"
#include "process_service.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_print_service.h"
#include "qt/qt_process_service.h"
#include "ApplicationWindows.h"
#include "shell/TMainForm.h"
#include "shell/TarvelApplication.h"

// tarvel [data file]: a data file named here is opened at start-up in place of
// the question about the last one.
int main(int argc, char** argv) {
    TarvelApplication app(argc, argv);
    // Qt takes the numeric locale from the desktop; numbers here are read and
    // written by our own rules, and no C library call may see a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    tarvel::qt::QtDialogs dialogs;
    tarvel::setDialogs(&dialogs);
    tarvel::qt::QtClipboard clipboard;
    tarvel::platform::setClipboard(&clipboard);
    tarvel::qt::QtPrintService printing;
    tarvel::platform::setPrintService(&printing);
    tarvel::qt::QtProcessService processes;
    tarvel::platform::setProcessService(&processes);

    tarvel::ui::createApplicationWindows();
    const QStringList args = app.arguments();
    // Absolute, so that the start-up file names it from anywhere.
    if (args.size() > 1) MainForm->setFileToOpen(tarvel::qt::pathFromQString(QFileInfo(args.at(1)).absoluteFilePath()));
    MainForm->show();
    // Started here too, for desktops that do not activate a new window.
    MainForm->scheduleActivation();
    int status = app.exec();
    tarvel::ui::destroyApplicationWindows();
    tarvel::platform::setProcessService(nullptr);
    tarvel::platform::setPrintService(nullptr);
    tarvel::platform::setClipboard(nullptr);
    tarvel::setDialogs(nullptr);
    return status;
}
