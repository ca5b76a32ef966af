#include "shell/TarvelApplication.h"

#include <QMessageBox>
#include <exception>

TarvelApplication::TarvelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Tarvel");
    setApplicationDisplayName("Tarvel");
}

bool TarvelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportFatal(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFatal(QStringLiteral("Unknown error"));
    }
    return false;
}

void TarvelApplication::reportFatal(const QString& what) {
    QMessageBox::critical(nullptr, applicationName(), what);
    exit(1);
}
