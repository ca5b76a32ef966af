#include "shell/TarvelApplication.h"

#include <exception>

#include "common/dialogs.h"
#include "qt/qt_dialogs.h"
#include "shell/data_following.h"

TarvelApplication::TarvelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Tarvel");
    setApplicationDisplayName("Tarvel");
}

bool TarvelApplication::notify(QObject* receiver, QEvent* event) {
    // Marked so that the follow step knows an event delivered inside another's command.
    const tarvel::ui::EventDelivery delivery(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportFatal(e.what());
    } catch (...) {
        reportFatal("Unknown error");
    }
    return false;
}

void TarvelApplication::reportFatal(const std::string& what) {
    tarvel::dialogs().message(tarvel::qt::pathForMessage(what), "Tarvel", tarvel::Dialogs::Buttons::Ok,
                              tarvel::Dialogs::Icon::Error);
    exit(1);
}
