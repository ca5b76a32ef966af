#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLayout>
#include <QMargins>
#include <QPushButton>
#include <QRadioButton>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tarvel::qt {

// The room a window manager's title bar and borders take, allowed for a window
// not framed yet, whose frame is not known.
constexpr int kTitleBarRoom = 32;

// The frame margins the window system gave a window, as it knows them now: the
// widget's own record of them lags (a window shown again keeps none until moved).
inline QMargins knownFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && window.isWindow() ? handle->frameMargins() : QMargins();
}

// Whether the window manager has framed a window: before, its frame is its inside.
inline bool framed(const QWidget& window) { return !knownFrameMargins(window).isNull(); }

// A window's frame margins; before the window manager has framed it, those of another
// window of the program it has framed (it frames them alike), else room for a title bar.
inline QMargins frameMargins(const QWidget& window) {
    const QMargins known = knownFrameMargins(window);
    if (!known.isNull()) return known;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &window || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        const QMargins other = knownFrameMargins(*w);
        if (!other.isNull()) return other;
    }
    return {0, kTitleBarRoom, 0, 0};
}

// A window's frame on the screen, title bar and borders included (as frameMargins has them).
inline QRect frameRect(const QWidget& window) { return window.geometry().marginsAdded(frameMargins(window)); }

// Moves a top-level window so that its frame's top-left corner is at `at`: its inside
// goes where the frame's margins put it, whatever Qt's own record of them says.
inline void moveFrame(QWidget* window, const QPoint& at) {
    if (!window) return;
    if (!window->windowHandle()) {
        // Not made yet: Qt asks the window manager for the frame's place.
        if (window->pos() != at) window->move(at);
        return;
    }
    const QMargins m = frameMargins(*window);
    const QPoint inside = at + QPoint(m.left(), m.top());
    if (window->geometry().topLeft() == inside) return;
    // move() takes the frame's corner by the margins Qt has recorded.
    window->move(inside - (window->geometry().topLeft() - window->pos()));
}

// A named push button added to a layout, as the windows build their button panels.
inline QPushButton* addButton(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// A widget made with these arguments and named: the caption tables find it by its name.
template <class Widget, class... Args>
Widget* makeNamed(const char* name, Args&&... args) {
    auto* w = new Widget(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// The "Modifiable" switch of an editor, "Non" then "Oui", added to a layout on "Non".
inline QGroupBox* addModifiableSwitch(QWidget* parent, QLayout* layout, QRadioButton*& no, QRadioButton*& yes) {
    auto* box = makeNamed<QGroupBox>("RGModifiable", QString::fromUtf8("Modifiable"), parent);
    auto* row = new QHBoxLayout(box);
    no = makeNamed<QRadioButton>("RGModifiableNon", QString::fromUtf8("Non"), box);
    yes = makeNamed<QRadioButton>("RGModifiableOui", QString::fromUtf8("Oui"), box);
    row->addWidget(no);
    row->addWidget(yes);
    no->setChecked(true);
    layout->addWidget(box);
    return box;
}

// A radio group of two items, the first or the second checked, named name + "0" and
// name + "1"; a click gives whether the first is now checked.
inline QGroupBox* twoChoices(QWidget* parent, const char* name, const QString& title, const QString& first,
                             const QString& second, bool firstChecked, QRadioButton*& b0, QRadioButton*& b1,
                             std::function<void(bool)> clicked) {
    auto* group = makeNamed<QGroupBox>(name, title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 2);
    b0 = makeNamed<QRadioButton>((std::string(name) + "0").c_str(), first, group);
    b1 = makeNamed<QRadioButton>((std::string(name) + "1").c_str(), second, group);
    layout->addWidget(b0);
    layout->addWidget(b1);
    (firstChecked ? b0 : b1)->setChecked(true);
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(b0, 0);
    buttons->addButton(b1, 1);
    QObject::connect(buttons, &QButtonGroup::idClicked, group, [clicked](int id) { clicked(id == 0); });
    return group;
}

// The least width a picker is narrowed to, to stand beside the window it serves.
constexpr int kNarrowestPicker = 120;

// The width a window needs to show its whole title in a window manager's title bar:
// the title as the window system shows it (the application's name after it), in
// bold, with room for the bar's icon and buttons; never more than 9/10 of its screen.
inline int titleBarWidth(const QWidget& window) {
    QString title = window.windowTitle();
    const QString application = QGuiApplication::applicationDisplayName();
    if (title.isEmpty()) title = application;
    else if (!application.isEmpty() && title != application) title += QStringLiteral(" \u2014 ") + application;
    QFont bold = window.font();
    bold.setBold(true);
    constexpr int kTitleBarButtons = 110;
    int wanted = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons;
    if (const QScreen* s = window.screen()) wanted = std::min(wanted, s->availableGeometry().width() * 9 / 10);
    return wanted;
}

// Set on a picker narrowed below its title's width to stand beside the window it
// serves: its title is cut rather than a control covered.
constexpr const char* kNarrowedBeside = "tarvelNarrowedBeside";

// Widens a window narrower than its title needs (one of a fixed width too), so
// that the title bar does not cut the title.
inline void widenForTitle(QWidget& window) {
    if (window.property(kNarrowedBeside).toBool()) return;
    const int wanted = titleBarWidth(window);
    if (window.width() >= wanted) return;
    if (window.minimumWidth() == window.maximumWidth()) {
        window.setFixedWidth(wanted);
        return;
    }
    if (window.maximumWidth() < wanted) window.setMaximumWidth(wanted);
    window.resize(wanted, window.height());
}

// Moves a window (a question) off the other shown windows kept on top that it
// overlaps, which could hide it or be hidden by it: below them, else above, right
// or left of them, within its screen. Without such a place it stays where it is.
inline void keepClearOfWindowsOnTop(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    std::vector<QRect> onTop;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint) &&
            w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
            onTop.push_back(frameRect(*w));
        }
    const QRect mine = frameRect(window);
    const auto clear = [&](const QRect& r) {
        if (!free.contains(r)) return false;
        for (const QRect& o : onTop)
            if (o.intersects(r)) return false;
        return true;
    };
    if (clear(mine)) return;
    const auto within = [](int at, int low, int length, int high) { return std::max(low, std::min(at, high - length)); };
    for (const QRect& o : onTop) {
        if (!o.intersects(mine)) continue;
        const int x = within(mine.x(), free.left(), mine.width(), free.right() + 1);
        const int y = within(mine.y(), free.top(), mine.height(), free.bottom() + 1);
        for (const QPoint at : {QPoint(x, o.bottom() + 1), QPoint(x, o.top() - mine.height()), QPoint(o.right() + 1, y),
                                QPoint(o.left() - mine.width(), y)}) {
            if (!clear(QRect(at, mine.size()))) continue;
            moveFrame(&window, at);
            return;
        }
    }
}

// Shrinks a top-level window to the free area of a screen, its title bar
// included, and moves it inside: its bottom buttons stay in reach. A window
// whose layout needs more than the area keeps its minimum size, at the area's
// top left.
inline void fitInto(QWidget* window, const QRect& area) {
    if (!window || area.isEmpty()) return;
    // The layout sets the window's minimum size.
    if (window->layout()) window->layout()->activate();
    const QMargins frame = frameMargins(*window);
    const QSize room = area.marginsRemoved(frame).size();
    const QSize wanted = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (wanted != window->size()) window->resize(wanted);
    const QSize whole = wanted.grownBy(frame);
    const QPoint at = window->windowHandle() ? frameRect(*window).topLeft() : window->pos();
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - whole.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - whole.height()));
    // A window in place is not moved: one never placed is left to the window manager.
    if (QPoint(x, y) != at) moveFrame(window, QPoint(x, y));
}

// The same on the screen the window is on.
inline void fitToScreen(QWidget* window) {
    if (!window) return;
    if (const QScreen* screen = window->screen()) fitInto(window, screen->availableGeometry());
}

}  // namespace tarvel::qt
