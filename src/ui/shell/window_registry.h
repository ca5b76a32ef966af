#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <QObject>

#include "common/translation_participants.h"
#include "shell/DashboardWindow.h"
#include "shell/program_participants.h"
#include "shell/window_link.h"

namespace tarvel::ui {

// Every window of the program, one instance each, known by its name
// ("AtelierFrm") and by its class. A window is registered with the steps that
// connect it (add) and made when it is first asked for: found by class or by
// name, or through a link. The windows are released in the reverse order of
// their registration, with the steps registered between them.
class WindowRegistry {
public:
    // Whether the registry enters the window into the translation under its name
    // or the window does so itself (or has no texts).
    enum class Texts { Joined, Own };
    template <class W>
    using Wiring = std::function<void(W&)>;

    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry();

    // Registers the one window of class W, made when it is first asked for; then
    // `wire` connects it, and the steps of whenMade for W run.
    template <class W>
    void add(const char* name, Texts texts = Texts::Joined, Wiring<W> wire = {});
    template <class W>
    void add(const char* name, Wiring<W> wire) {
        add<W>(name, Texts::Joined, std::move(wire));
    }
    // The same, offered to the dashboard as a manager (see setDashboard), which
    // makes it when it opens it.
    template <class W>
    void addManager(const char* name, Manager which, Wiring<W> wire = {});
    // Makes the one window of class W at once and keeps it until clear().
    template <class W>
    W* make(const char* name, Texts texts = Texts::Joined);
    // The same, entered as a manager of the dashboard.
    template <class W>
    W* makeManager(const char* name, Manager which);
    // A window owned elsewhere (by its parent, or by a test): found, never deleted.
    template <class W>
    void adopt(const char* name, W* window);
    // Forgets an adopted window (its owner is about to delete it).
    void forget(const void* window);

    // A step for the window of class W, registered here or elsewhere: run when it
    // is made, at once when it is made already.
    template <class W>
    void whenMade(Wiring<W> step);

    // The window of exactly class W, made if it is registered and not made yet;
    // null when none is registered (or while the registry is being cleared).
    template <class W>
    W* find() const;
    // The window registered under a name, made as find<W>() makes it; null when none is.
    QObject* find(std::string_view name) const;
    // The window of class W only if it is made: for what concerns a window that
    // may not exist yet (hiding it, letting it forget something).
    template <class W>
    W* existing() const;
    QObject* existing(std::string_view name) const;
    bool isMade(std::string_view name) const;
    // A link (see WindowLink) that finds the window of class W when it is followed.
    template <class W>
    WindowLink<W> link() const {
        return WindowLink<W>([this] { return find<W>(); }, [this] { return existing<W>(); },
                             [this] { return registered(typeid(W)); });
    }
    // The names of the windows, in the order they were registered.
    std::vector<std::string> names() const;
    // Makes every registered window (what walks them all: checks of every window).
    void makeAll();

    // Where the managers are entered; none: they are only registered.
    void setDashboard(Dashboard* dashboard) { dashboard_ = dashboard; }
    // Gives a participant of the translation that joins after the tables were
    // loaded (a window made late) its texts; unset, windows made late wait for
    // the next loading.
    void setLateTranslation(std::function<void(std::string_view name)> translate) {
        lateTranslation_ = std::move(translate);
    }

    // A step run by clear(), in reverse order with the deletions.
    void onClear(std::function<void()> step);
    // A step run by clear() on each window of the classes Ws that is made, in
    // that order: what lets go of the hooks its wiring gave it. Registered after
    // the windows, it runs before their deletion.
    template <class... Ws, class Reset>
    void whenCleared(Reset reset);
    // Releases every window and runs the steps, last registered first.
    void clear();

private:
    struct Entry {
        Entry(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
        std::string name;
        std::type_index type;
        void* window = nullptr;
        QObject* object = nullptr;
        std::function<void(Entry&)> make;  // for a window made when first asked for
        std::function<void()> release;     // deletes the window made
        bool adopted = false;
        bool making = false;               // between its making and the end of its steps
    };
    struct Step {
        std::type_index type;
        std::function<void(void*)> run;
    };
    Entry& enter(const char* name, std::type_index type, void* window, QObject* object);
    Entry* entryOf(std::type_index type) const;
    Entry* entryNamed(std::string_view name) const;
    bool registered(std::type_index type) const { return entryOf(type) != nullptr; }
    // Makes a registered window that is not made yet.
    void materialise(Entry& e) const;
    // The steps of whenMade for a window just made, then the late translation of
    // the participants it brought.
    void made(Entry& e, const std::vector<std::string>& participants) const;
    template <class W>
    void construct(Entry& e, Texts texts, const Wiring<W>& wire) const;

    mutable std::vector<std::unique_ptr<Entry>> entries_;
    mutable std::vector<Step> whenMade_;
    std::vector<std::function<void()>> steps_;
    Dashboard* dashboard_ = nullptr;
    std::function<void(std::string_view)> lateTranslation_;
    bool clearing_ = false;
};

// The program's windows.
WindowRegistry& windowRegistry();

template <class W>
void WindowRegistry::construct(Entry& e, Texts texts, const Wiring<W>& wire) const {
    auto& participants = tarvel::shell::programParticipants();
    const size_t before = participants.size();
    auto* w = new W;
    e.window = w;
    e.object = w;
    const bool joined = texts == Texts::Joined;
    if constexpr (std::is_convertible_v<W*, tarvel::shell::TranslationParticipant*>) {
        if (joined) participants.add(e.name, w);
    }
    // Those of this window only: the windows its wiring makes translate their own.
    const std::vector<std::string> joining = participants.namesFrom(before);
    e.release = [w, joined] {
        if constexpr (std::is_convertible_v<W*, tarvel::shell::TranslationParticipant*>) {
            if (joined) tarvel::shell::programParticipants().remove(w);
        }
        delete w;
    };
    if (wire) wire(*w);
    made(e, joining);
}

template <class W>
void WindowRegistry::add(const char* name, Texts texts, Wiring<W> wire) {
    Entry& e = enter(name, typeid(W), nullptr, nullptr);
    e.make = [this, texts, wire = std::move(wire)](Entry& entry) { construct<W>(entry, texts, wire); };
    Entry* entry = &e;
    steps_.push_back([entry] {
        entry->make = nullptr;
        if (auto release = std::move(entry->release)) release();
        entry->window = nullptr;
        entry->object = nullptr;
    });
}

template <class W>
void WindowRegistry::addManager(const char* name, Manager which, Wiring<W> wire) {
    add<W>(name, Texts::Joined, std::move(wire));
    if (Dashboard* board = dashboard_) {
        board->offerManager(which, [this]() -> DashboardWindow* { return find<W>(); });
        onClear([board, which] { board->setManager(which, nullptr); });
    }
}

template <class W>
W* WindowRegistry::make(const char* name, Texts texts) {
    add<W>(name, texts);
    return find<W>();
}

template <class W>
W* WindowRegistry::makeManager(const char* name, Manager which) {
    addManager<W>(name, which);
    return find<W>();
}

template <class W>
void WindowRegistry::adopt(const char* name, W* window) {
    Entry& e = enter(name, typeid(W), window, window);
    e.adopted = true;
    made(e, {});
}

template <class W>
void WindowRegistry::whenMade(Wiring<W> step) {
    auto run = [step = std::move(step)](void* w) { step(*static_cast<W*>(w)); };
    if (Entry* e = entryOf(typeid(W)); e && e->window && !e->making) {
        run(e->window);
        return;
    }
    whenMade_.push_back({typeid(W), std::move(run)});
}

template <class... Ws, class Reset>
void WindowRegistry::whenCleared(Reset reset) {
    onClear([this, reset = std::move(reset)] {
        auto clearOne = [&reset](auto* window) {
            if (window) reset(*window);
        };
        (clearOne(existing<Ws>()), ...);
    });
}

template <class W>
W* WindowRegistry::find() const {
    Entry* e = entryOf(typeid(W));
    if (!e) return nullptr;
    materialise(*e);
    return static_cast<W*>(e->window);
}

template <class W>
W* WindowRegistry::existing() const {
    Entry* e = entryOf(typeid(W));
    return e ? static_cast<W*>(e->window) : nullptr;
}

}  // namespace tarvel::ui
