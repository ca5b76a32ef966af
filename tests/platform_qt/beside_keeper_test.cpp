#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "qt/beside_keeper.h"
#include "qt/screen_keeper.h"

namespace beside_keeper_tests {

QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// A window whose list and buttons fill it, narrowable to `least` pixels.
struct Served : QWidget {
    QListWidget* list;
    QPushButton* store;
    explicit Served(int least) {
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        store = new QPushButton("Stocker", this);
        layout->addWidget(list, 1);
        layout->addWidget(store);
        setMinimumWidth(least);
    }
};

// A picker kept on top: a list.
struct Picker : QWidget {
    Picker() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QListWidget(this));
        resize(180, 300);
    }
};

bool coversAControlOf(const QWidget& picker, const QWidget& window) {
    for (const QRect& c : tarvel::qt::enabledControls(window))
        if (picker.frameGeometry().intersects(c)) return true;
    return false;
}

// Shown over its window, the picker goes beside it, and follows it when it moves.
TEST(BesideKeeper, APickerStandsBesideItsWindowAndFollowsIt) {
    const QRect free = freeArea();
    Served window(200);
    window.setGeometry(free.left() + 40, free.top() + 40, 300, 300);
    window.show();
    Picker picker;
    picker.move(window.pos() + QPoint(50, 50));
    picker.show();
    tarvel::qt::keepBeside(&picker, &window);
    settle();
    EXPECT_FALSE(coversAControlOf(picker, window));
    EXPECT_EQ(picker.frameGeometry().left(), window.frameGeometry().right() + 1);
    window.move(window.x() + 60, window.y() + 20);
    settle();
    EXPECT_EQ(picker.frameGeometry().left(), window.frameGeometry().right() + 1);
    EXPECT_EQ(picker.frameGeometry().top(), window.frameGeometry().top());
    // Shown beside another window, it serves that one (the first one closed: its
    // controls would be left in sight too).
    window.hide();
    Served other(200);
    other.setGeometry(free.right() - 340, free.top() + 40, 300, 300);
    other.show();
    tarvel::qt::keepBeside(&picker, &other);
    settle();
    EXPECT_FALSE(coversAControlOf(picker, other));
    EXPECT_EQ(picker.frameGeometry().right() + 1, other.frameGeometry().left());
}

// A window as wide as the screen whose layout allows narrower: it is narrowed and
// moved for the picker, and given its place back when the picker hides; one the
// user changed in between keeps what the user did.
TEST(BesideKeeper, AWindowNarrowedForThePickerGetsItsPlaceBack) {
    const QRect free = freeArea();
    Served window(free.width() / 2);
    window.setGeometry(free.left(), free.top(), free.width(), free.height() - 60);
    window.show();
    settle();
    const QRect before = window.geometry();
    Picker picker;
    picker.show();
    tarvel::qt::keepBeside(&picker, &window);
    settle();
    EXPECT_LT(window.width(), before.width());
    EXPECT_GE(window.width(), free.width() / 2);
    EXPECT_FALSE(coversAControlOf(picker, window));
    EXPECT_TRUE(free.contains(picker.frameGeometry()));
    picker.hide();
    settle();
    EXPECT_EQ(window.geometry(), before);

    picker.show();
    settle();
    EXPECT_LT(window.width(), before.width());
    window.resize(window.width() - 10, window.height());
    settle();
    const QRect user = window.geometry();
    picker.hide();
    settle();
    EXPECT_EQ(window.geometry(), user);
}

// The editor over the manager that opened it: the picker leaves the controls of
// both in reach.
TEST(BesideKeeper, APickerLeavesTheOpenersControlsInReachToo) {
    const QRect free = freeArea();
    Served manager(free.width() / 3);
    manager.setGeometry(free.left(), free.top(), free.width() / 2, free.height() - 60);
    manager.show();
    Served editor(free.width() / 4);
    editor.setGeometry(free.left() + free.width() / 4, free.top() + 40, free.width() / 3, free.height() / 2);
    editor.show();
    Picker picker;
    picker.show();
    tarvel::qt::keepBeside(&picker, &editor, &manager);
    settle();
    EXPECT_FALSE(coversAControlOf(picker, editor));
    EXPECT_FALSE(coversAControlOf(picker, manager));
}

// What a user must reach: enabled controls shown, not those of a hidden panel nor
// disabled ones; a control's own parts (a list's scroll bars) are not counted again.
TEST(BesideKeeper, TheControlsOfAWindowAreThoseShownAndEnabled) {
    Served window(100);
    auto* hidden = new QPushButton("Cache", &window);
    window.layout()->addWidget(hidden);
    hidden->hide();
    auto* disabled = new QPushButton("Grise", &window);
    window.layout()->addWidget(disabled);
    disabled->setEnabled(false);
    window.resize(300, 300);
    window.show();
    settle();
    const std::vector<QRect> controls = tarvel::qt::enabledControls(window);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0], QRect(window.list->mapToGlobal(QPoint()), window.list->size()));
    EXPECT_EQ(controls[1], QRect(window.store->mapToGlobal(QPoint()), window.store->size()));
}

}  // namespace beside_keeper_tests
