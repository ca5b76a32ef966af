#include "qt/beside_keeper.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "beside_placement.h"
#include "qt/widget_helpers.h"
#include "qt/window_manager_answers.h"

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

// The width a window needs to show every entry of its menu bars, none behind "»".
int menusWidth(const QWidget& w) {
    int least = 0;
    for (const QMenuBar* bar : w.findChildren<QMenuBar*>())
        if (bar->window() == &w && bar->isVisibleTo(&w))
            least = std::max(least, bar->sizeHint().width() + w.width() - bar->width());
    return least;
}

// The widths a picker needs for its entries, with the room the list's frame, scroll bar
// and panels take around them.
struct EntriesWidth {
    int whole = 0;  // every entry whole, at its depth in a tree (folded ones too:
                    // unfolding a branch must not cut it), with its check box
    int apart = 0;  // each entry up to where it differs from every other, then "…"
};

EntriesWidth entriesWidth(const QWidget& picker) {
    constexpr size_t kMostEntries = 5000;
    constexpr int kItemPadding = 8;
    EntriesWidth least;
    for (const QAbstractItemView* v : picker.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = v->model();
        if (v->window() != &picker || !v->isVisibleTo(&picker) || !model) continue;
        const auto* tree = qobject_cast<const QTreeView*>(v);
        struct Entry {
            QString text;
            int room;  // its indentation and check box
        };
        const int indent = tree ? tree->indentation() : 0;
        const int checkBox = v->style()->pixelMetric(QStyle::PM_IndicatorWidth) + kItemPadding;
        std::vector<Entry> entries;
        std::vector<std::pair<QModelIndex, int>> open{{QModelIndex(), 0}};
        while (!open.empty() && entries.size() < kMostEntries) {
            const auto [parent, depth] = open.back();
            open.pop_back();
            for (int r = 0; r < model->rowCount(parent) && entries.size() < kMostEntries; ++r) {
                const QModelIndex i = model->index(r, 0, parent);
                entries.push_back({i.data().toString(),
                                   indent * (depth + 1) + (i.data(Qt::CheckStateRole).isValid() ? checkBox : 0)});
                if (tree && model->hasChildren(i)) open.emplace_back(i, depth + 1);
            }
        }
        if (entries.empty()) continue;
        std::vector<size_t> order(entries.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].text < entries[b].text; });
        const auto common = [&](size_t a, size_t b) {
            const QString &x = entries[a].text, &y = entries[b].text;
            qsizetype n = 0;
            while (n < x.size() && n < y.size() && x[n] == y[n]) ++n;
            return n;
        };
        const QFontMetrics metrics = v->fontMetrics();
        int whole = 0, apart = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            const Entry& e = entries[order[k]];
            qsizetype shared = 0;
            if (k > 0) shared = std::max(shared, common(order[k - 1], order[k]));
            if (k + 1 < order.size()) shared = std::max(shared, common(order[k], order[k + 1]));
            const qsizetype shown = std::min(e.text.size(), shared + 1);
            const QString seen = shown < e.text.size() ? e.text.left(shown) + QStringLiteral("\u2026") : e.text;
            whole = std::max(whole, metrics.horizontalAdvance(e.text) + e.room);
            apart = std::max(apart, metrics.horizontalAdvance(seen) + e.room);
        }
        const QScrollBar* bar = v->verticalScrollBar();
        const int around = kItemPadding + (bar && !bar->isVisible() ? bar->sizeHint().width() : 0) + picker.width() -
                           v->viewport()->width();
        least.whole = std::max(least.whole, whole + around);
        least.apart = std::max(least.apart, apart + around);
    }
    return least;
}

// The rows of its main grid a window shortened for a picker keeps in sight, to work in.
constexpr int kWorkingRows = 8;

// How short a window goes with its tallest grid still showing kWorkingRows rows; 0
// when it has no grid.
int workingHeight(const QWidget& w) {
    const QTableView* grid = nullptr;
    for (const QTableView* v : w.findChildren<QTableView*>())
        if (v->window() == &w && v->isVisibleTo(&w) && (!grid || v->height() > grid->height())) grid = v;
    if (!grid) return 0;
    const QHeaderView* header = grid->horizontalHeader();
    const QScrollBar* bar = grid->horizontalScrollBar();
    const int needed = (header && header->isVisible() ? header->height() : 0) +
                       kWorkingRows * grid->verticalHeader()->defaultSectionSize() +
                       (bar && bar->isVisible() ? bar->height() : 0) + 2 * grid->frameWidth();
    return w.height() - std::max(0, grid->height() - needed);
}

platform::PlacedWindow placed(const QWidget& w) {
    platform::PlacedWindow p;
    p.frame = box(frameRect(w));
    for (const QRect& c : enabledControls(w)) p.controls.push_back(box(c));
    const QMargins m = frameMargins(w);
    // A window of a fixed width, or one whose layout needs all of it, is not narrowed;
    // nor narrowed past its menus.
    const int least = std::max({w.minimumSizeHint().width(), w.minimumWidth(), menusWidth(w)});
    p.leastWidth = (w.minimumWidth() == w.maximumWidth() ? w.width() : std::min(std::max(least, 1), w.width())) +
                   m.left() + m.right();
    const int lowest = std::max({w.minimumSizeHint().height(), w.minimumHeight(), workingHeight(w)});
    p.leastHeight = (w.minimumHeight() == w.maximumHeight() ? w.height() : std::min(std::max(lowest, 1), w.height())) +
                    m.top() + m.bottom();
    return p;
}

// Tells the window manager of an X display that a mapped window is another one's own
// (ICCCM's WM_TRANSIENT_FOR): it reads the property again when it changes, so the window
// need not be hidden and shown again, which raced the manager's withdrawing of it. On
// another window system nothing: the window takes its window at its next showing.
void tellTransientFor(const QWindow& window, const QWindow& owner) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    const xcb_window_t ownerId = static_cast<xcb_window_t>(owner.winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(x11->connection());
}

// Keeps a picker on top of one window only: the window system keeps a window above the
// one it is transient for, and no higher, so another window brought forward comes over
// both. The window manager takes a window as another one's only once it manages that
// one: a picker mapped before its window is told again once its window has mapped. A
// picker hides when the program hides its window.
class Belonging : public QObject {
public:
    static constexpr const char* kName = "tarvelBelonging";

    static void to(QWidget& picker, QWidget& window) {
        auto* b = picker.findChild<Belonging*>(kName, Qt::FindDirectChildrenOnly);
        if (!b) b = new Belonging(picker);
        if (b->window_ != &window) {
            if (b->window_) b->window_->removeEventFilter(b);
            b->window_ = &window;
            window.installEventFilter(b);
        }
        b->apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The picker before it maps; its window once that one has asked to be mapped.
            if (watched == picker_) prepare();
            else if (watched == window_) QTimer::singleShot(0, this, [this] { apply(); });
        } else if (event->type() == QEvent::Hide && watched == window_) {
            // Left up after its window closed, it would belong to no window shown and
            // stand over every other. Once the hiding is done: a window hidden and shown
            // again at once keeps its picker, and a minimized one stays visible.
            QTimer::singleShot(0, this, [this] {
                if (picker_ && window_ && !window_->isVisible() && picker_->isVisible()) picker_->hide();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> picker_, window_;
    QPointer<QWindow> toldOwner_;  // the window it was told to be the own of, mapped before

    explicit Belonging(QWidget& picker) : QObject(&picker), picker_(&picker) {
        setObjectName(kName);
        picker.installEventFilter(this);
    }

    QWindow* owner() const { return window_ ? window_->windowHandle() : nullptr; }

    // The picker about to map: it maps as its window's own, which counts if that one
    // mapped first.
    void prepare() {
        QWindow* handle = picker_->windowHandle();
        QWindow* own = owner();
        if (handle && own && handle->transientParent() != own) handle->setTransientParent(own);
        toldOwner_ = own && own->isVisible() ? own : nullptr;
    }

    void apply() {
        if (!picker_ || !window_) return;
        QWidget& picker = *picker_;
        if (!picker.isVisible()) {
            // Kept over every window, it would stay over the others: not from its next
            // showing on (changing the flags of a shown window would hide it).
            if (picker.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                picker.setWindowFlag(Qt::WindowStaysOnTopHint, false);
            return;
        }
        QWindow* handle = picker.windowHandle();
        if (!handle || !handle->isVisible()) {
            prepare();  // being shown
            return;
        }
        QWindow* own = owner();
        if (!own || !own->isVisible() || toldOwner_ == own) return;
        // Mapped as another window's, or before its window: told whose it is now.
        handle->setTransientParent(own);
        tellTransientFor(*handle, *own);
        toldOwner_ = own;
    }
};

// The least height that still shows a few lines of a picker's list.
constexpr int kLeastPickerHeight = 200;
// A picker the window manager keeps elsewhere than asked this many times stays there.
constexpr int kMostReasked = 5;

class BesideKeeper : public QObject {
public:
    static constexpr const char* kName = "tarvelBesideKeeper";

    static BesideKeeper& of(QWidget& picker) {
        if (auto* k = keeperOf(picker)) return *k;
        return *new BesideKeeper(picker);
    }

    static BesideKeeper* keeperOf(const QWidget& picker) {
        return picker.findChild<BesideKeeper*>(kName, Qt::FindDirectChildrenOnly);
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
            if (served_) qt::belongTo(picker_, served_);
        }
        // Asked again for the same windows (at an activation), a place the user chose stays.
        placeLater();
    }

    KeptBeside windows() const { return {served_.data(), opener_.data()}; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == picker_) {
            switch (type) {
                case QEvent::Show:
                    userMoved_ = false;
                    painted_ = false;
                    confirmed_ = false;
                    asked_.reset();
                    // A showing of its own: the window manager's moves of an earlier one,
                    // many under load, do not count against it.
                    reasked_ = 0;
                    unanswered_ = 0;
                    placeLater();
                    followersPlaceLater();
                    leadersPlaceLater();
                    break;
                case QEvent::Hide:
                    giveBack();
                    followersPlaceLater();
                    leadersPlaceLater();
                    break;
                case QEvent::Paint:
                    // The first painting comes once the window is mapped in its frame,
                    // whose margins the window system knows from then on.
                    if (!painted_) placeLater();
                    painted_ = true;
                    break;
                case QEvent::Move:
                case QEvent::Resize:
                    // The pickers of the window placed after this one stay clear of it.
                    followersPlaceLater();
                    if (placing_) break;
                    if (event->spontaneous()) {
                        // An answer to one of the program's placements, or the window
                        // manager's own placing before it: judged once every answer is in
                        // (however late they come on a busy machine), never counted here.
                        if (unanswered_ > 0) break;
                        // The window system tells where the picker is. Where it was asked
                        // to be is the answer to the program's own placement. Elsewhere,
                        // before any answer came, the window manager's placing of it or
                        // an answer to an older placement (seen after the first painting
                        // under load): asked again. After, the user's move.
                        if (asked_ && frameRect(*picker_) == *asked_) {
                            confirmed_ = true;
                            userMoved_ = false;
                        } else if (confirmed_ || ++reasked_ > kMostReasked) {
                            userMoved_ = true;
                            break;
                        }
                        placeLater();
                        break;
                    }
                    // The program's own (its activation moving it, a new size of its list).
                    if (type == QEvent::Resize) {
                        wanted_.reset();
                        leadersPlaceLater();
                    }
                    placeLater();
                    break;
                default: break;
            }
        } else if (watched == served_ || watched == opener_) {
            // Laid out again, its frame the same: controls shown, hidden or resized (a
            // new language's texts) may now lie under the picker. One the user put
            // somewhere stays there.
            if (type == QEvent::LayoutRequest && !placing_ && picker_->isVisible()) placeLater();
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
    std::optional<QRect> asked_;   // the frame the picker was last placed at
    bool queued_ = false, placing_ = false, userMoved_ = false, painted_ = false;
    // Whether the window system told the picker where it was asked to be, since;
    // how many times it was asked again before that.
    bool confirmed_ = false;
    int reasked_ = 0;
    // The questions put to the window manager behind this picker's placements, not yet
    // answered.
    int unanswered_ = 0;

    explicit BesideKeeper(QWidget& picker) : QObject(&picker), picker_(&picker) {
        setObjectName(kName);
        picker.installEventFilter(this);
    }

    QSize ownSize() const { return wanted_ ? *wanted_ : picker_->size(); }

    // Whether this picker takes its place before another kept beside the same window,
    // whatever order they showed in: the larger first (it needs a side of the window to
    // itself), then by name.
    bool placedBefore(const BesideKeeper& other) const {
        const QSize a = ownSize(), b = other.ownSize();
        const long long areaA = 1LL * a.width() * a.height(), areaB = 1LL * b.width() * b.height();
        if (areaA != areaB) return areaA > areaB;
        if (a.height() != b.height()) return a.height() > b.height();
        const int byClass =
            qstrcmp(picker_->metaObject()->className(), other.picker_->metaObject()->className());
        if (byClass != 0) return byClass < 0;
        if (picker_->objectName() != other.picker_->objectName())
            return picker_->objectName() < other.picker_->objectName();
        return picker_.data() < other.picker_.data();
    }

    // The other pickers shown beside the same window.
    std::vector<BesideKeeper*> siblings() const {
        std::vector<BesideKeeper*> out;
        if (!served_) return out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == picker_ || !w->isVisible()) continue;
            BesideKeeper* k = keeperOf(*w);
            if (k && k->served_ == served_) out.push_back(k);
        }
        return out;
    }

    void followersPlaceLater() const {
        for (BesideKeeper* k : siblings())
            if (placedBefore(*k)) k->placeLater();
    }

    // The first pickers leave room for the ones after them: they place again when one
    // shows, hides or takes another size.
    void leadersPlaceLater() const {
        for (BesideKeeper* k : siblings())
            if (k->placedBefore(*this)) k->placeLater();
    }

    // Its frame as it would be beside its window, and the least that shows its list
    // (its entries whole, else `tight`: told apart), on a screen `screenWidth` wide.
    struct Sizes {
        platform::BesideRoom::Follower frame;
        int tightWidth = 0;
    };
    Sizes sizes(int screenWidth) const {
        const QSize own = ownSize();
        const QMargins m = frameMargins(*picker_);
        const EntriesWidth entries = entriesWidth(*picker_);
        const int least = std::max({picker_->minimumSizeHint().width(), picker_->minimumWidth(), kNarrowestPicker});
        Sizes s;
        s.frame.leastWidth = std::max(least, entries.whole) + m.left() + m.right();
        s.tightWidth = std::max(least, entries.apart) + m.left() + m.right();
        // Widened to show its entries whole, up to half the screen.
        s.frame.width = std::max(own.width() + m.left() + m.right(), std::min(s.frame.leastWidth, screenWidth / 2));
        s.frame.height = own.height() + m.top() + m.bottom();
        s.frame.leastHeight =
            std::max(std::min(kLeastPickerHeight, own.height()), picker_->minimumHeight()) + m.top() + m.bottom();
        return s;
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
        // The window's pickers placed before this one, and the sizes of those after it;
        // the program's other windows and their pickers play no part: this one stays
        // behind them.
        for (const BesideKeeper* k : siblings()) {
            if (k->placedBefore(*this)) room.others.push_back(box(frameRect(*k->picker_)));
            else room.after.push_back(k->sizes(room.screen.w).frame);
        }
        // Only the first picker of a window moves it: one that came first and no longer
        // is gives the window its place back, whichever order they showed in.
        if (!room.others.empty()) giveBack();
        room.served = placed(*served_);
        if (opener_ && opener_->isVisible()) room.opener = placed(*opener_);
        if (lent_ == served_) room.servedBefore = box(before_.marginsAdded(frameMargins(*served_)));
        const QMargins m = frameMargins(*picker_);
        const Sizes own = sizes(room.screen.w);
        room.width = own.frame.width;
        room.height = own.frame.height;
        room.leastWidth = own.frame.leastWidth;
        room.leastHeight = own.frame.leastHeight;
        room.tightWidth = own.tightWidth;
        const platform::BesidePlace where = platform::placeBeside(room);

        placing_ = true;
        if (where.served) {
            const QMargins sm = frameMargins(*served_);
            const QRect frame = rect(*where.served);
            if (lent_ != served_) {
                giveBack();
                lent_ = served_;
                before_ = served_->geometry();
                // A picker placed after this one may hold the window as it moved it:
                // the place to give back is the one the window had before that.
                for (BesideKeeper* k : siblings())
                    if (k->lent_ == served_ && served_->geometry() == k->given_) {
                        before_ = k->before_;
                        k->lent_ = nullptr;
                    }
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
        moveFrame(picker_, frame.topLeft());
        placing_ = false;
        if (asked_ != frame) {
            confirmed_ = false;
            reasked_ = 0;
        }
        asked_ = frame;
        if (askWindowManager(this, [this] { answered(); })) ++unanswered_;
    }

    // The window manager has answered every placement asked before a question: once all
    // are answered, the picker stands where it was last asked to, or the window manager
    // put it elsewhere (its own placing of a window it maps, or a refusal) and it is
    // asked again, a few times at most.
    void answered() {
        if (--unanswered_ > 0 || !picker_ || !picker_->isVisible() || userMoved_ || !asked_) return;
        // After the geometry the window system reported with the answer is delivered.
        QTimer::singleShot(0, this, [this] {
            if (unanswered_ > 0 || !picker_ || !picker_->isVisible() || userMoved_ || !asked_) return;
            if (frameRect(*picker_) == *asked_) {
                confirmed_ = true;
            } else if (++reasked_ > kMostReasked) {
                userMoved_ = true;
            } else {
                confirmed_ = false;
                placeLater();
            }
        });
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

KeptBeside keptBeside(const QWidget& picker) {
    const BesideKeeper* k = BesideKeeper::keeperOf(picker);
    return k ? k->windows() : KeptBeside{};
}

void belongTo(QWidget* picker, QWidget* window) {
    if (picker && window && picker != window && picker->isWindow()) Belonging::to(*picker, *window->window());
}

void keepBeside(QWidget* picker, QWidget* served, QWidget* opener) {
    if (!picker || !served) return;
    BesideKeeper::of(*picker).serve(served, opener);
}

}  // namespace tarvel::qt
