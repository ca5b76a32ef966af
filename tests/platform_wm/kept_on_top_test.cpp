#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "qt/beside_keeper.h"
#include "qt/window_manager_answers.h"
#include "qt/widget_helpers.h"

// Pickers under a real window manager (openbox), which frames, stacks and activates
// the windows: a picker kept beside a window is on top of that window only.
namespace kept_on_top_tests {

// Tells the runner under the window manager each step taken (it stops a program that
// takes none for a while).
void step(const std::string& what) {
    static const std::string trace = qEnvironmentVariable("TARVEL_WALK_TRACE").toStdString();
    if (!trace.empty()) std::ofstream(trace, std::ios::app) << what << std::endl;
}

// Waits for the window system to answer: the condition, once the events that bring it
// have come. The bound only ends a wait for an answer that never comes.
bool answered(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 20000); }

QWindow* topAt(const QPoint& p) { return QGuiApplication::topLevelAt(p); }

QRect frameOf(const QWidget& w) { return tarvel::qt::frameRect(w); }

// A window of buttons: every part of it holds a control.
struct Buttons : QWidget {
    explicit Buttons(const QString& name) {
        setObjectName(name);
        setWindowTitle(name);
        auto* grid = new QGridLayout(this);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c) grid->addWidget(new QPushButton(name + QString::number(r * 3 + c), this), r, c);
    }
};

// A picker built kept on top of every window, as the program's pickers were.
struct Picker : QWidget {
    Picker() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
        setObjectName("picker");
        setWindowTitle("picker");
        auto* layout = new QVBoxLayout(this);
        auto* list = new QListWidget(this);
        list->addItems({"Blé", "Orge", "Colza"});
        layout->addWidget(list);
        resize(180, 280);
    }
};

struct KeptOnTop : ::testing::Test {
    QRect free = QGuiApplication::primaryScreen()->availableGeometry();

    void SetUp() override {
        ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen")) << "runs under a window manager";
        step(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Brought forward by a click on its title bar, as a user brings it: the window
    // manager may refuse a program's own request to come forward.
    static void forward(QWidget& w) {
        // The click lands where the window manager framed the window: on a loaded machine
        // it may not have mapped a window just shown yet.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 20000));
        tarvel::qt::waitForWindowManager();
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty()) {
            w.raise();
            w.activateWindow();
            return;
        }
        const QRect frame = frameOf(w);
        const QPoint at(frame.left() + 60, (frame.top() + w.geometry().top()) / 2);
        QProcess::execute(xdotool, {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    // Where the insides of the picker and another window meet (their frames' borders
    // are the window manager's, no window of the program's).
    static QRect overlap(const QWidget& picker, const QWidget& other) { return picker.geometry() & other.geometry(); }

    // No control of the window lies under another window at its middle.
    static void expectInSight(const QWidget& window) {
        for (const QRect& c : tarvel::qt::enabledControls(window))
            EXPECT_EQ(topAt(c.center()), window.windowHandle()) << "a control at " << c.x() << "," << c.y() << " under "
                                                                << (topAt(c.center()) ? topAt(c.center())->title().toStdString() : "nothing");
    }

    // Shows the served window, then the picker beside it, placed.
    void showBeside(Picker& picker, QWidget& served) {
        served.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&served, 20000));
        tarvel::qt::keepBeside(&picker, &served);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker, 20000));
        ASSERT_TRUE(answered([&] { return !frameOf(picker).intersects(frameOf(served)) && topAt(frameOf(picker).center()) == picker.windowHandle(); }))
            << "never placed beside its window";
    }
};

// The user opens a picker beside the farm window, then brings the sales window forward
// over it: the picker goes behind the sales window, whose controls are all in sight;
// back at the farm window, the picker comes forward with it.
TEST_F(KeptOnTop, APickerGoesBehindAnotherWindowBroughtForward) {
    Buttons farm("farm"), sales("sales");
    farm.setGeometry(free.left() + 20, free.top() + 40, 420, 360);
    Picker picker;
    ASSERT_NO_FATAL_FAILURE(showBeside(picker, farm));
    EXPECT_FALSE(picker.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const QRect at = frameOf(picker);
    sales.setGeometry(at.left() - 60, at.top() + 20, 460, 360);
    step("the sales window over the picker");
    sales.show();
    ASSERT_NO_FATAL_FAILURE(forward(sales));
    ASSERT_FALSE(overlap(picker, sales).isEmpty());
    ASSERT_TRUE(answered([&] { return topAt(overlap(picker, sales).center()) == sales.windowHandle(); }))
        << "the picker stays over the window brought forward";
    expectInSight(sales);

    step("back at the farm window");
    ASSERT_NO_FATAL_FAILURE(forward(farm));
    ASSERT_TRUE(answered([&] { return topAt(overlap(picker, sales).center()) == picker.windowHandle(); }))
        << "the picker stays behind when its window comes forward";
    expectInSight(farm);
}

// A picker shown beside one window, then kept beside another (the dictionary going from
// the farm window to the results): it is the second one's, and the first one brought
// forward comes over it.
TEST_F(KeptOnTop, APickerTakenToAnotherWindowBecomesThatOnesOwn) {
    Buttons farm("farm"), results("results");
    farm.setGeometry(free.left() + 20, free.top() + 40, 380, 320);
    results.setGeometry(free.left() + 20, free.top() + 380, 380, 300);
    Picker picker;
    ASSERT_NO_FATAL_FAILURE(showBeside(picker, farm));
    results.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&results, 20000));

    step("the picker kept beside the results");
    tarvel::qt::keepBeside(&picker, &results);
    ASSERT_TRUE(answered([&] {
        return picker.isVisible() && frameOf(picker).top() >= frameOf(results).top() - 40 &&
               !frameOf(picker).intersects(frameOf(results)) && topAt(frameOf(picker).center()) == picker.windowHandle();
    })) << "never placed beside the results";
    EXPECT_EQ(tarvel::qt::keptBeside(picker).served, &results);

    step("the farm window brought forward over it");
    farm.move(picker.geometry().left() - 100, picker.geometry().top() - 100);
    ASSERT_NO_FATAL_FAILURE(forward(farm));
    ASSERT_FALSE(overlap(picker, farm).isEmpty());
    ASSERT_TRUE(answered([&] { return topAt(overlap(picker, farm).center()) == farm.windowHandle(); }))
        << "the picker still comes forward with the window it served before";
    expectInSight(farm);
}

// The program closes the window a picker serves (the activity editor closed from its
// manager): the picker goes with it rather than stand, belonging to no window shown, over
// the window brought forward next. A window hidden and shown again at once keeps it.
TEST_F(KeptOnTop, APickerGoesWithItsWindow) {
    Buttons farm("farm"), sales("sales");
    farm.setGeometry(free.left() + 20, free.top() + 40, 420, 360);
    Picker picker;
    ASSERT_NO_FATAL_FAILURE(showBeside(picker, farm));

    step("its window hidden and shown again at once");
    farm.hide();
    farm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&farm, 20000));
    tarvel::qt::waitForWindowManager();
    EXPECT_TRUE(picker.isVisible()) << "the picker went though its window stayed";

    step("its window closed, another brought forward");
    const QRect at = frameOf(picker);
    farm.hide();
    sales.setGeometry(at.left() - 60, at.top() + 20, 460, 360);
    sales.show();
    ASSERT_NO_FATAL_FAILURE(forward(sales));
    ASSERT_TRUE(answered([&] { return !picker.isVisible(); })) << "the picker stays up after its window closed";
    ASSERT_TRUE(answered([&] { return topAt(overlap(picker, sales).center()) == sales.windowHandle(); }));
    expectInSight(sales);
}

// A list shown over a corner of its window's grid, not kept beside it, is that window's
// own all the same: behind any other window brought forward.
TEST_F(KeptOnTop, AListOverItsWindowIsThatWindowsOwn) {
    Buttons item("item"), other("other");
    item.setGeometry(free.left() + 20, free.top() + 40, 420, 360);
    item.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&item, 20000));
    Picker list;
    tarvel::qt::belongTo(&list, &item);
    list.show();
    tarvel::qt::moveFrame(&list, frameOf(item).bottomRight() - QPoint(200, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, 20000));
    ASSERT_TRUE(answered([&] { return topAt(frameOf(list).center()) == list.windowHandle(); }));

    step("another window brought forward");
    other.setGeometry(frameOf(list).left() - 50, frameOf(list).top() - 20, 400, 340);
    other.show();
    ASSERT_NO_FATAL_FAILURE(forward(other));
    ASSERT_TRUE(answered([&] { return topAt(overlap(list, other).center()) == other.windowHandle(); }))
        << "the list stays over the window brought forward";
    expectInSight(other);
}

}  // namespace kept_on_top_tests
