#include "qt/window_manager_answers.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

#include <xcb/xcb.h>

namespace tarvel::qt {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
}

// A property of 32-bit values (atoms, windows).
std::vector<uint32_t> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> out;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1u << 16), nullptr);
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        out.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

// The questions are requests for the frame extents of a window of its own that is never
// shown: the window manager answers by setting its _NET_FRAME_EXTENTS, which the X server
// reports to the program after everything the window manager did before.
class Answers : public QObject, public QAbstractNativeEventFilter {
public:
    // The one of the application; null where the window manager cannot be asked.
    static Answers* get() {
        static QPointer<Answers> made;
        static bool tried = false;
        if (made || tried) return made;
        tried = true;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c) return nullptr;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        bool supported = false;
        for (uint32_t a : values(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM)) supported = supported || a == request;
        if (!supported || values(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty()) return nullptr;
        made = new Answers(c, root, request);
        return made;
    }

    // The number the question gets: the answers come in that order.
    quint64 ask(QObject* context, std::function<void()> answered) {
        if (answered) pending_.push_back({++asked_, context, std::move(answered)});
        else ++asked_;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = probe_;
        message.type = request_;
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c_);
        return asked_;
    }

    quint64 answered() const { return answered_; }

    std::vector<QWidget*> stacked() const {
        std::vector<QWidget*> out;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (uint32_t id : values(c_, root_, stacking_, XCB_ATOM_WINDOW))
            for (QWidget* w : windows)
                if (w->isVisible() && w->internalWinId() == id) out.push_back(w);
        return out;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window != probe_ || change->atom != extents_ || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        ++answered_;
        // Each answer is to the oldest question: its step runs after the events before it.
        while (!pending_.empty() && pending_.front().number <= answered_) {
            Pending p = std::move(pending_.front());
            pending_.pop_front();
            QMetaObject::invokeMethod(
                this, [context = std::move(p.context), step = std::move(p.step)] {
                    if (context) step();
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    struct Pending {
        quint64 number;
        QPointer<QObject> context;
        std::function<void()> step;
    };
    xcb_connection_t* c_;
    xcb_window_t root_, probe_;
    xcb_atom_t request_, extents_, stacking_;
    quint64 asked_ = 0, answered_ = 0;
    std::deque<Pending> pending_;

    Answers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request)
        : QObject(QCoreApplication::instance()),
          c_(c),
          root_(root),
          probe_(xcb_generate_id(c)),
          request_(request),
          extents_(atom(c, "_NET_FRAME_EXTENTS")),
          stacking_(atom(c, "_NET_CLIENT_LIST_STACKING")) {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, probe_, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
        // Gone with the application, after its connection: the window goes with that.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
};

// A context that is never gone, for a question without one.
QObject* always() {
    static QPointer<QObject> o;
    if (!o) o = new QObject(QCoreApplication::instance());
    return o;
}

}  // namespace

bool windowManagerAnswers() { return Answers::get() != nullptr; }

bool askWindowManager(const QObject* context, std::function<void()> answered) {
    Answers* a = Answers::get();
    if (!a) return false;
    a->ask(context ? const_cast<QObject*>(context) : always(), std::move(answered));
    return true;
}

bool waitForWindowManager() {
    Answers* a = Answers::get();
    if (!a) return false;
    const quint64 number = a->ask(nullptr, {});
    while (a->answered() < number) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

std::vector<QWidget*> stackedWindows() {
    const Answers* a = Answers::get();
    return a ? a->stacked() : std::vector<QWidget*>{};
}

}  // namespace tarvel::qt
