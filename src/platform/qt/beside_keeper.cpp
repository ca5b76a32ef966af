#include "qt/beside_keeper.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "beside_placement.h"
#include "qt/widget_helpers.h"

namespace tarvel::qt {

namespace {

bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w);
}

// A part of another control (a box's editor, a view's scroll bars or cells' widgets).
bool insideControl(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (isControl(p)) return true;
    return false;
}

platform::Box box(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QRect rect(const platform::Box& b) { return {b.x, b.y, b.w, b.h}; }

// A window's frame, title bar and borders included: before the window manager has
// framed it, with room for a title bar (as moveFrame puts it).
QMargins frameMargins(const QWidget& w) {
    if (!framed(w)) return {0, kTitleBarRoom, 0, 0};
    const QRect outer = w.frameGeometry(), inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect frameOf(const QWidget& w) { return w.geometry().marginsAdded(frameMargins(w)); }

platform::PlacedWindow placed(const QWidget& w) {
    platform::PlacedWindow p;
    p.frame = box(frameOf(w));
    for (const QRect& c : enabledControls(w)) p.controls.push_back(box(c));
    const QMargins m = frameMargins(w);
    // A window of a fixed width, or one whose layout needs all of it, is not narrowed.
    const int least = std::max(w.minimumSizeHint().width(), w.minimumWidth());
    p.leastWidth = (w.minimumWidth() == w.maximumWidth() ? w.width() : std::min(std::max(least, 1), w.width())) +
                   m.left() + m.right();
    return p;
}

// Whether another shown window is a picker or list kept on top, to be left in sight.
bool otherPicker(const QWidget* w) {
    if (!w->isVisible() || w->isModal()) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
    return type == Qt::Tool || (w->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The least height that still shows a few lines of a picker's list.
constexpr int kLeastPickerHeight = 200;
// A move of the picker the window system tells this soon after one of its own
// placements is the window manager's (or the late answer to that move), not the user's.
constexpr int kOwnMoveMs = 3000;

class BesideKeeper : public QObject {
public:
    static constexpr const char* kName = "tarvelBesideKeeper";

    static BesideKeeper& of(QWidget& picker) {
        if (auto* k = picker.findChild<BesideKeeper*>(kName, Qt::FindDirectChildrenOnly)) return *k;
        return *new BesideKeeper(picker);
    }

    void serve(QWidget* served, QWidget* opener) {
        if (opener == served) opener = nullptr;
        if (served != served_ || opener != opener_) {
            giveBack();
            for (QWidget* w : {served_.data(), opener_.data()})
                if (w) w->removeEventFilter(this);
            served_ = served;
            opener_ = opener;
            for (QWidget* w : {served_.data(), opener_.data()})
                if (w) w->installEventFilter(this);
            userMoved_ = false;
        }
        // Asked again for the same windows (at an activation), a place the user chose stays.
        placeLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == picker_) {
            switch (type) {
                case QEvent::Show:
                    userMoved_ = false;
                    painted_ = false;
                    placedFramed_ = false;
                    placeLater();
                    whileFrameComes(picker_, [this] { placeLater(); });
                    break;
                case QEvent::Hide: giveBack(); break;
                case QEvent::Paint:
                    // The first painting comes once the window is mapped, often framed.
                    if (!painted_) placeLater();
                    painted_ = true;
                    break;
                case QEvent::Move:
                case QEvent::Resize:
                    if (placing_) break;
                    // Once placed framed, a move told by the window system well after is the user's.
                    if (event->spontaneous() && type == QEvent::Move && placedFramed_ &&
                        sinceOwn_.elapsed() > kOwnMoveMs) {
                        userMoved_ = true;
                        break;
                    }
                    // The program's own (its activation moving it), or the window manager's.
                    if (!event->spontaneous() && type == QEvent::Resize) wanted_.reset();
                    placeLater();
                    break;
                default: break;
            }
        } else if (watched == served_ || watched == opener_) {
            if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) {
                // The picker follows its windows, even after the user moved it.
                if (!placing_ && picker_->isVisible()) {
                    userMoved_ = false;
                    placeLater();
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> picker_, served_, opener_;
    // The served window's place before it made room, and the place it was given.
    QPointer<QWidget> lent_;
    QRect before_, given_;
    std::optional<QSize> wanted_;  // the picker's own size, before any narrowing
    QElapsedTimer sinceOwn_;
    bool queued_ = false, placing_ = false, userMoved_ = false, painted_ = false, placedFramed_ = false;

    explicit BesideKeeper(QWidget& picker) : QObject(&picker), picker_(&picker) {
        setObjectName(kName);
        picker.installEventFilter(this);
    }

    void placeLater() {
        if (queued_) return;
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            place();
        });
    }

    void giveBack() {
        if (lent_ && lent_->geometry() == given_) {
            placing_ = true;
            lent_->setGeometry(before_);
            placing_ = false;
        }
        lent_ = nullptr;
    }

    void place() {
        if (!picker_ || !picker_->isVisible() || !served_ || !served_->isVisible() || userMoved_) return;
        const QScreen* screen = served_->screen();
        if (!screen) return;
        if (!wanted_) wanted_ = picker_->size();
        platform::BesideRoom room;
        room.screen = box(screen->availableGeometry());
        room.served = placed(*served_);
        if (opener_ && opener_->isVisible()) room.opener = placed(*opener_);
        if (lent_ == served_) room.servedBefore = box(before_.marginsAdded(frameMargins(*served_)));
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != picker_ && w != served_ && w != opener_ && otherPicker(w)) room.others.push_back(box(frameOf(*w)));
        const QMargins m = frameMargins(*picker_);
        room.width = wanted_->width() + m.left() + m.right();
        room.height = wanted_->height() + m.top() + m.bottom();
        room.leastWidth =
            std::max({picker_->minimumSizeHint().width(), picker_->minimumWidth(), kNarrowestPicker}) + m.left() + m.right();
        room.leastHeight = std::max(std::min(kLeastPickerHeight, wanted_->height()), picker_->minimumHeight()) +
                           m.top() + m.bottom();
        const platform::BesidePlace where = platform::placeBeside(room);

        placing_ = true;
        if (where.served) {
            const QMargins sm = frameMargins(*served_);
            const QRect frame = rect(*where.served);
            if (lent_ != served_) {
                giveBack();
                lent_ = served_;
                before_ = served_->geometry();
            }
            served_->resize(frame.marginsRemoved(sm).size());
            moveFrame(served_, frame.topLeft());
            given_ = served_->geometry();
        }
        const QRect frame = rect(where.picker);
        const QSize inside = frame.marginsRemoved(m).size();
        // Narrower than its title: the screen keeper leaves it so.
        picker_->setProperty(kNarrowedBeside, inside.width() < titleBarWidth(*picker_));
        if (picker_->size() != inside) picker_->resize(inside);
        if (frameOf(*picker_).topLeft() != frame.topLeft()) moveFrame(picker_, frame.topLeft());
        placing_ = false;
        sinceOwn_.restart();
        placedFramed_ = framed(*picker_);
    }
};

}  // namespace

std::vector<QRect> enabledControls(const QWidget& window) {
    std::vector<QRect> out;
    const QRect inside(window.mapToGlobal(QPoint()), window.size());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isEnabled() || !w->isVisibleTo(&window) || w->window() != &window) continue;
        if (insideControl(w, window)) continue;
        QRect r(w->mapToGlobal(QPoint()), w->size());
        // As much of it as its panels (a scrolled area) show.
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            r &= QRect(p->mapToGlobal(QPoint()), p->size());
        r &= inside;
        if (!r.isEmpty()) out.push_back(r);
    }
    return out;
}

void keepBeside(QWidget* picker, QWidget* served, QWidget* opener) {
    if (!picker || !served) return;
    BesideKeeper::of(*picker).serve(served, opener);
}

}  // namespace tarvel::qt
