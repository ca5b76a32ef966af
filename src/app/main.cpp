#include <QFileInfo>
#include <QStringList>

#include "common/dialogs.h"
#include "qt/qt_dialogs.h"
#include "shell/ApplicationWindows.h"
#include "shell/TMainForm.h"
#include "shell/TarvelApplication.h"

// tarvel [data file]: a data file named here is opened at start-up in place of
// the question about the last one.
int main(int argc, char** argv) {
    TarvelApplication app(argc, argv);
    tarvel::qt::QtDialogs dialogs;
    tarvel::setDialogs(&dialogs);

    tarvel::ui::createApplicationWindows();
    const QStringList args = app.arguments();
    // Absolute, so that the start-up file names it from anywhere.
    if (args.size() > 1) MainForm->setFileToOpen(tarvel::qt::pathFromQString(QFileInfo(args.at(1)).absoluteFilePath()));
    MainForm->show();
    // Started here too, for desktops that do not activate a new window.
    MainForm->scheduleActivation();
    int status = app.exec();
    tarvel::ui::destroyApplicationWindows();
    tarvel::setDialogs(nullptr);
    return status;
}
