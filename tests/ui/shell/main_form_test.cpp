#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <stdexcept>

#include "qt/qt_text.h"
#include "shell/TarvelApplication.h"
#include "support/scripted_dialogs.h"

// The program's own application object, so that what escapes an event handler
// is caught as in the program.
QApplication* makeTestApplication(int& argc, char** argv) { return new TarvelApplication(argc, argv); }

namespace {

TEST(QtText, TextsCrossTheBoundaryInTheCodePage) {
    EXPECT_EQ(tarvel::qt::toQString("Bl\xE9 \x80"), QString::fromUtf8(u8"Blé €"));
    auto back = tarvel::qt::fromQString(QString::fromUtf8(u8"Prés €"));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.text, "Pr\xE9s \x80");
    EXPECT_FALSE(tarvel::qt::fromQString(QString::fromUtf8(u8"ﬁ")).ok);
}

class Thrower : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("boom");
        return QObject::event(e);
    }
};

TEST(TarvelApplication, AnExceptionEscapingAnEventHandlerIsShown) {
    Thrower thrower;
    ScriptedDialogs dialogs;
    dialogs.then(tarvel::Dialogs::Answer::Ok);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "boom");
    EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Error);
    // The program ends here: the exit it asked for would end every later event loop of
    // this test program (a dialog's too) until the application's own loop has run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

}  // namespace
