#include "qt/screen_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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
    // system and is left alone; the program's own are not.
    if (event->spontaneous()) return QObject::eventFilter(watched, event);
    if (type == QEvent::Show) {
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
