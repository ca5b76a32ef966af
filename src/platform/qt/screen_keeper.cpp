#include "qt/screen_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <chrono>

#include "qt/widget_helpers.h"
#include "qt/window_manager_answers.h"

namespace tarvel::qt {

bool ScreenKeeper::keeps(const QWidget* widget) {
    if (!widget || !widget->isWindow()) return false;
    switch (widget->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
        case Qt::SubWindow:
            return false;
        default:
            return true;
    }
}

namespace {

// Fits the window once the events being handled are done (its own placement
// among them); one pass waits at a time.
void fitLater(QWidget* window) {
    static const char* const kQueued = "tarvelFitQueued";
    if (window->property(kQueued).toBool()) return;
    window->setProperty(kQueued, true);
    QPointer<QWidget> later(window);
    QTimer::singleShot(0, window, [later] {
        if (!later) return;
        later->setProperty(kQueued, false);
        if (!later->isVisible()) return;
        widenForTitle(*later);
        fitToScreen(later);
    });
}

// When a window was last shown, in milliseconds of a steady clock: where the window
// manager cannot be asked, the window system's moves and resizes of a window this soon
// after its showing are taken for its framing and placing, not for the user's.
constexpr const char* kShownAt = "tarvelShownAt";
constexpr qint64 kSettlingMs = 5000;
// The window is fitted once those have stopped for this long.
constexpr int kStillMs = 100;

qint64 now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Fits a window once the window system has stopped moving and resizing it a while.
void fitWhenStill(QWidget* window) {
    static const char* const kName = "tarvelFitWhenStill";
    auto* timer = window->findChild<QTimer*>(kName, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(window);
        timer->setObjectName(kName);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, window, [window] {
            if (window->isVisible()) fitLater(window);
        });
    }
    timer->start(kStillMs);
}

// How many questions put to the window manager after the program showed, moved or
// resized a window are not answered yet: until they are, what the window system reports
// of the window is the window manager's framing, placing or late answer, fitted again at
// the answer; after, the user's.
constexpr const char* kUnanswered = "tarvelUnanswered";

void askAbout(QWidget* window) {
    if (!windowManagerAnswers()) return;
    window->setProperty(kUnanswered, window->property(kUnanswered).toInt() + 1);
    // Asked once the showing or the move is done: behind the requests it made of the window system.
    QPointer<QWidget> asked(window);
    QTimer::singleShot(0, window, [asked] {
        askWindowManager(asked, [asked] {
            asked->setProperty(kUnanswered, asked->property(kUnanswered).toInt() - 1);
            if (asked->isVisible()) fitLater(asked);
        });
    });
}

bool largerThanScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return false;
    const QSize free = screen->availableGeometry().size(), whole = window.frameGeometry().size();
    return whole.width() > free.width() || whole.height() > free.height();
}

// Watches one window from its showing to its first painting, which comes once the
// window system has mapped it in its frame: fitted again then, with the frame it has.
// It watches that window alone and goes at that painting: no other painting of any
// widget passes through the keeper.
class FrameWatch : public QObject {
public:
    static constexpr const char* kName = "tarvelFrameWatch";

    static void watch(QWidget* window) {
        if (window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
        window->installEventFilter(new FrameWatch(window));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || watched != parent()) return false;
        auto* window = static_cast<QWidget*>(watched);
        window->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
        fitLater(window);
        return false;
    }

private:
    explicit FrameWatch(QWidget* window) : QObject(window) { setObjectName(kName); }
};

}  // namespace

bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here: the kinds that move a window are looked at,
    // the others let through at once.
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowTitleChange) ||
        !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (!keeps(window)) return QObject::eventFilter(watched, event);
    // A move or resize the user makes (dragging the frame) comes from the window
    // system and is left alone; the program's own are not. But those that come
    // soon after a showing are the window manager's framing and placing, which may
    // come after the window's first painting, and late answers to the program's own
    // moves and resizes, older than its last (seen under load): the window is fitted
    // again once they stop. Else a window as wide as the screen kept a border past
    // its edge, and a question its title bar above it. A size larger than the screen
    // is never the user's either.
    if (event->spontaneous()) {
        if ((type == QEvent::Move || type == QEvent::Resize) && window->isVisible()) {
            if (window->property(kUnanswered).toInt() > 0) return QObject::eventFilter(watched, event);
            if (!windowManagerAnswers() && now() - window->property(kShownAt).toLongLong() < kSettlingMs)
                fitWhenStill(window);
            else if (type == QEvent::Resize && largerThanScreen(*window))
                fitLater(window);
        }
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::Show) {
        window->setProperty(kShownAt, now());
        // Before the window maps, so that it maps at its place and size; then
        // again after the placement it makes of itself on showing.
        widenForTitle(*window);
        fitToScreen(window);
        fitLater(window);
        FrameWatch::watch(window);
        askAbout(window);
    } else if (window->isVisible()) {
        // Placed beside another window, or under a button, when activated; a new title.
        fitLater(window);
        if (type != QEvent::WindowTitleChange) askAbout(window);
    }
    return QObject::eventFilter(watched, event);
}

void keepWindowsOnScreen() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    static QPointer<ScreenKeeper> keeper;
    if (keeper && keeper->parent() == app) return;
    keeper = new ScreenKeeper(app);
    app->installEventFilter(keeper);
}

}  // namespace tarvel::qt
