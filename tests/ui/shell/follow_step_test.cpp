#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "model/DataSet.h"
#include "model/data_follow.h"
#include "shell/data_following.h"
#include "shell/work_progress.h"

namespace {

using tarvel::model::DataFollower;
using tarvel::model::DataMoved;
using tarvel::model::RecordKind;

// A click of the user's left button on the widget, through the application object.
void click(QWidget* widget) {
    const QPointF at(widget->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A window with a button whose command is given, a plain button and a field to click
// elsewhere; a follower of the program's data whose answers go in the log with the
// commands, saying whether a command was running.
struct Window {
    QWidget window;
    QPushButton* button = new QPushButton("Go");
    QPushButton* plain = new QPushButton("Plain");
    QLineEdit* elsewhere = new QLineEdit;
    bool inCommand = false;
    std::vector<std::string> log;
    DataFollower follower{programDataSet(), "follow step test",
                          [this](const DataMoved&) { log.push_back(inCommand ? "answer inside" : "answer"); }};

    explicit Window(std::function<void(Window&)> command) {
        tarvel::ui::followDataBeforeCommands(programDataSet());
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(plain);
        layout->addWidget(elsewhere);
        QObject::connect(button, &QPushButton::clicked, [this, command = std::move(command)] {
            inCommand = true;
            command(*this);
            inCommand = false;
        });
        QObject::connect(plain, &QPushButton::clicked, [this] { log.push_back("plain command"); });
        window.show();
    }
};

// A follower's answer never runs inside another command: a command that removes a
// record and then lets other work run (its question's nested loop, in which the step's
// timer fires and the user clicks elsewhere; the steps of its long work) leaves the
// step until it is over, then the answer runs once. Before a command of its own the
// step runs as ever.
TEST(FollowStep, AnAnswerNeverRunsInsideAnotherCommand) {
    struct Case {
        const char* what;
        std::function<void(Window&)> command;
    };
    const Case cases[] = {
        {"a question's loop",
         [](Window& w) {
             programDataSet().announceRemoval(RecordKind::Farm);
             QEventLoop question;
             QTimer::singleShot(0, &question, [&] {
                 click(w.elsewhere);
                 question.quit();
             });
             question.exec();
         }},
        {"long work's steps",
         [](Window& w) {
             tarvel::ui::WorkProgress progress(&w.window, "Travail", 0);
             for (int step = 0; step < 3; ++step) {
                 programDataSet().announceRemoval(RecordKind::Set);
                 progress.step(step, 3);
                 click(w.elsewhere);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w(c.command);
        click(w.button);
        EXPECT_EQ(w.log, std::vector<std::string>{});
        QCoreApplication::processEvents();  // the step queued once the command is over
        EXPECT_EQ(w.log, std::vector<std::string>{"answer"});

        // A removal made outside any command: the step runs before the next command.
        programDataSet().announceRemoval(RecordKind::Farm);
        click(w.plain);
        EXPECT_EQ(w.log, (std::vector<std::string>{"answer", "answer", "plain command"}));
    }
}

}  // namespace
