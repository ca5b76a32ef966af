#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <vector>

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
    QListWidget* list;
    explicit Picker(QSize size = {180, 300}, const char* name = "picker")
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        layout->addWidget(list);
        resize(size);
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

// Two pickers kept beside one window with no room for the three (the results' dictionary
// and their farm list on a small screen): the larger takes a side, the window moved for
// it; the other gives way, over the first rather than a control of the window. The
// same places whichever of the two showed first.
TEST(BesideKeeper, TwoPickersOfOneWindowTakeTheSamePlacesInEitherOrder) {
    const QRect free = freeArea();
    Served window(free.width() - 200);
    const QRect start(free.left() + 100, free.top() + 40, free.width() - 200, free.height() - 100);
    Picker large({180, 300}, "large"), small({150, 200}, "small");
    struct Places {
        QRect before, window, large, small;
    };
    auto open = [&](Picker& first, Picker& second) {
        window.setGeometry(start);
        window.show();
        settle();
        const QRect before = window.frameGeometry();
        for (Picker* p : {&first, &second}) {
            tarvel::qt::keepBeside(p, &window);
            p->show();
            settle();
        }
        settle();
        Places at{before, window.frameGeometry(), large.frameGeometry(), small.frameGeometry()};
        EXPECT_FALSE(coversAControlOf(large, window));
        EXPECT_FALSE(coversAControlOf(small, window));
        EXPECT_TRUE(free.contains(at.large) && free.contains(at.small));
        large.hide();
        small.hide();
        settle();
        // Given its place back once the pickers are gone.
        EXPECT_EQ(window.geometry(), start);
        window.hide();
        return at;
    };
    const Places largeFirst = open(large, small), smallFirst = open(small, large);
    EXPECT_EQ(largeFirst.window, smallFirst.window);
    EXPECT_EQ(largeFirst.large, smallFirst.large);
    EXPECT_EQ(largeFirst.small, smallFirst.small);
    // The window made room for the larger, beside it.
    EXPECT_NE(largeFirst.window, largeFirst.before);
    EXPECT_FALSE(largeFirst.large.intersects(largeFirst.window));
}

// Counts the moves and resizes of the windows it watches.
struct Moves : QObject {
    int count = 0;
    explicit Moves(std::initializer_list<QWidget*> windows) {
        for (QWidget* w : windows) w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) ++count;
        return false;
    }
};

// Two pickers of one window whose list fills it, the second wider than the room the
// first needs (the farm's asset list and its depreciation palette): the window makes
// a room for both, neither over its controls, the same in either order; once they
// stand, nothing moves again (two keepers never move the window in turn).
TEST(BesideKeeper, TheWindowMakesRoomForBothOfItsPickersAndStandsStill) {
    const QRect free = freeArea();
    Served window(free.width() / 2);
    const QRect start(free.left() + 60, free.top() + 40, free.width() - 80, free.height() - 100);
    Picker list({140, 320}, "list"), palette({260, 150}, "palette");
    // Its groups of choices side by side need its width.
    palette.setMinimumWidth(250);
    std::vector<QRect> places[2];
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order == 0 ? "the list first" : "the palette first");
        window.setGeometry(start);
        window.show();
        settle();
        for (Picker* p : order == 0 ? std::vector<Picker*>{&list, &palette} : std::vector<Picker*>{&palette, &list}) {
            tarvel::qt::keepBeside(p, &window);
            p->show();
            settle();
        }
        settle();
        EXPECT_FALSE(coversAControlOf(list, window));
        EXPECT_FALSE(coversAControlOf(palette, window));
        EXPECT_FALSE(list.frameGeometry().intersects(palette.frameGeometry()));
        EXPECT_TRUE(free.contains(list.frameGeometry()) && free.contains(palette.frameGeometry()));
        places[order] = {window.frameGeometry(), list.frameGeometry(), palette.frameGeometry()};
        Moves moves{&window, &list, &palette};
        settle();
        EXPECT_EQ(moves.count, 0) << "still placing";
        list.hide();
        palette.hide();
        settle();
        EXPECT_EQ(window.geometry(), start);
    }
    EXPECT_EQ(places[0], places[1]);
}

// Where a picker goes depends on its window and that window's pickers only: another
// window shown over that place, with its own picker, changes nothing (the picker stays
// behind a window brought forward).
TEST(BesideKeeper, APickersPlaceDependsOnItsOwnWindowOnly) {
    const QRect free = freeArea();
    Served window(200), other(200);
    window.setGeometry(free.left() + 20, free.top() + 40, 300, 300);
    window.show();
    Picker picker;
    tarvel::qt::keepBeside(&picker, &window);
    picker.show();
    settle();
    const QRect alone = picker.frameGeometry();
    ASSERT_FALSE(coversAControlOf(picker, window));

    picker.hide();
    other.setGeometry(alone.adjusted(-40, -20, 40, 20));
    other.show();
    Picker otherPicker({160, 250}, "other picker");
    tarvel::qt::keepBeside(&otherPicker, &other);
    otherPicker.show();
    settle();
    picker.show();
    settle();
    EXPECT_EQ(picker.frameGeometry(), alone);
    // Moved, the other window and its picker leave it where it is.
    other.move(other.x() + 30, other.y() + 10);
    settle();
    EXPECT_EQ(picker.frameGeometry(), alone);
}

// A window whose layout needs the screen's width, shortened for its picker below it,
// keeps eight rows of its grid in sight to work in.
TEST(BesideKeeper, AWindowShortenedForAPickerKeepsRowsToWorkIn) {
    const QRect free = freeArea();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableWidget(40, 6, &window);
    layout->addWidget(grid);
    window.setMinimumWidth(free.width() - 10);
    window.setGeometry(free.left(), free.top() + 32, free.width(), free.height() - 40);
    window.show();
    Picker picker({200, free.height() - 100});
    tarvel::qt::keepBeside(&picker, &window);
    picker.show();
    settle();
    ASSERT_LT(window.height(), free.height() - 40) << "not shortened";
    EXPECT_GE(grid->viewport()->height(), 8 * grid->verticalHeader()->defaultSectionSize());
    EXPECT_GE(picker.frameGeometry().top(), window.frameGeometry().bottom());
    EXPECT_FALSE(coversAControlOf(picker, window));
}

// A window as large as the screen, neither narrowed nor shortened: its picker stands
// over a part of it that holds no control. A control shown there later, the window's
// frame the same (a new language's texts), sends the picker elsewhere.
TEST(BesideKeeper, APickerLeavesAControlShownUnderItInAWindowThatStays) {
    const QRect free = freeArea();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(new QPushButton("Stocker", &window));
    row->addStretch(1);
    auto* later = new QPushButton("Plus tard", &window);
    later->setFixedWidth(free.width() / 2);
    row->addWidget(later);
    later->hide();
    window.setFixedSize(free.width() - 20, free.height() - 60);
    window.move(free.topLeft());
    window.show();
    Picker picker;
    tarvel::qt::keepBeside(&picker, &window);
    picker.show();
    settle();
    ASSERT_FALSE(coversAControlOf(picker, window));
    const QRect before = picker.frameGeometry();
    later->show();
    settle();
    ASSERT_TRUE(QRect(later->mapToGlobal(QPoint()), later->size()).intersects(before)) << "never under the picker";
    EXPECT_FALSE(coversAControlOf(picker, window));
}

// A window as wide as the screen, shortened for a short palette, then more for a taller
// list that takes the palette's place before it (the farm's assets: their depreciation
// palette, then their VAT list): once both are gone, the window has the place it had
// before either, whichever hides first.
TEST(BesideKeeper, AWindowShortenedForTwoPickersInTurnGetsItsFirstPlaceBack) {
    const QRect free = freeArea();
    for (const bool listHidesFirst : {true, false}) {
        SCOPED_TRACE(listHidesFirst ? "the list hides first" : "the palette hides first");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QTableWidget(40, 6, &window));
        window.setMinimumWidth(free.width() - 10);
        window.setGeometry(free.left(), free.top() + 32, free.width(), free.height() - 40);
        window.show();
        settle();
        const QRect start = window.geometry();
        Picker palette({300, 150}, "palette"), list({190, 380}, "list");
        palette.setMinimumWidth(290);
        tarvel::qt::keepBeside(&palette, &window);
        palette.show();
        settle();
        const QRect forPalette = window.geometry();
        ASSERT_LT(forPalette.height(), start.height()) << "not shortened for the palette";
        tarvel::qt::keepBeside(&list, &window);
        list.show();
        settle();
        ASSERT_LT(window.height(), forPalette.height()) << "not shortened for the list";
        EXPECT_FALSE(coversAControlOf(palette, window));
        EXPECT_FALSE(coversAControlOf(list, window));
        (listHidesFirst ? list : palette).hide();
        settle();
        (listHidesFirst ? palette : list).hide();
        settle();
        EXPECT_EQ(window.geometry(), start);
    }
}

// A picker is widened to show its entries whole, never narrowed past them.
TEST(BesideKeeper, APickerShowsItsEntriesWhole) {
    const QRect free = freeArea();
    Served window(free.width() / 2);
    window.setGeometry(free.left(), free.top() + 32, free.width() - 100, free.height() - 60);
    window.show();
    Picker picker({120, 300});
    const QString longest = QStringLiteral("Emprunts long terme du Crédit Agricole");
    picker.list->addItems({QStringLiteral("Blé"), longest});
    tarvel::qt::keepBeside(&picker, &window);
    picker.show();
    settle();
    EXPECT_GE(picker.list->viewport()->width(), picker.list->fontMetrics().horizontalAdvance(longest));
    EXPECT_FALSE(coversAControlOf(picker, window));
}

}  // namespace beside_keeper_tests
