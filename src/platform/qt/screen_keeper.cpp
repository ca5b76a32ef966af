#include "qt/screen_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "qt/widget_helpers.h"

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

// Set once a shown window has been fitted with the frame the window manager gave it.
constexpr const char* kFittedFramed = "tarvelFittedFramed";

void fitOnceFramed(QWidget* window) {
    if (!window->isVisible() || !framed(*window) || window->property(kFittedFramed).toBool()) return;
    window->setProperty(kFittedFramed, true);
    fitLater(window);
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
        if (framed(*window)) window->setProperty(kFittedFramed, true);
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
    // system and is left alone; the program's own are not. But the first one that
    // shows a shown window framed is the window manager's framing, which may come
    // after its first painting: the window is fitted once more with its frame (else a
    // window as wide as the screen kept a border past the screen's edge). And a size
    // the window system gives back larger than the screen is never the user's: it is
    // a resize of before, told after the program's last one (seen under load).
    if (event->spontaneous()) {
        if (type == QEvent::Move || type == QEvent::Resize) {
            fitOnceFramed(window);
            if (type == QEvent::Resize && window->isVisible() && largerThanScreen(*window)) fitLater(window);
        }
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::Show) {
        window->setProperty(kFittedFramed, false);
        // Before the window maps, so that it maps at its place and size; then
        // again after the placement it makes of itself on showing.
        widenForTitle(*window);
        fitToScreen(window);
        fitLater(window);
        FrameWatch::watch(window);
    } else if (window->isVisible()) {
        // Placed beside another window, or under a button, when activated; a new title.
        fitLater(window);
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
