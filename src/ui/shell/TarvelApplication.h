#pragma once

#include <QApplication>
#include <string>

// The application object. An exception that escapes an event handler is shown
// and then ends the program: Qt gives no defined behaviour to an exception
// leaving an event handler, so it is caught here, at the one place all events pass.
// Each delivery to a widget is marked there too, for the follow step of the data.
class TarvelApplication : public QApplication {
    Q_OBJECT
public:
    TarvelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of an escaped exception and ends the event loop with a failure status.
    void reportFatal(const std::string& what);
};
