#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <QObject>

#include "common/translation_participants.h"
#include "shell/DashboardWindow.h"
#include "shell/program_participants.h"

namespace tarvel::ui {

// Every window of the program, made once, known by its name ("AtelierFrm") and
// by its class; the windows are released in the reverse order of their making,
// with the steps registered between them.
class WindowRegistry {
public:
    // Whether the registry enters the window into the translation under its name
    // or the window does so itself (or has no texts).
    enum class Texts { Joined, Own };

    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry();

    // Makes the one window of class W and keeps it until clear().
    template <class W>
    W* make(const char* name, Texts texts = Texts::Joined);
    // The same, entered as a manager of the dashboard (see setDashboard).
    template <class W>
    W* makeManager(const char* name, Manager which);
    // A window owned elsewhere (by its parent, or by a test): found, never deleted.
    template <class W>
    void adopt(const char* name, W* window);
    // Forgets an adopted window (its owner is about to delete it).
    void forget(const void* window);

    // The window of exactly class W; null when none is registered.
    template <class W>
    W* find() const;
    // The window registered under a name; null when none is.
    QObject* find(std::string_view name) const;
    // A link (see WindowLink) that finds the window of class W when it is followed.
    template <class W>
    auto link() const {
        return [this]() -> W* { return find<W>(); };
    }
    // The names of the windows, in the order they were made.
    std::vector<std::string> names() const;

    // Where makeManager enters the managers; none: they are only made.
    void setDashboard(Dashboard* dashboard) { dashboard_ = dashboard; }

    // A step run by clear(), in reverse order with the deletions.
    void onClear(std::function<void()> step);
    // Releases every window and runs the steps, last made first.
    void clear();

private:
    struct Entry {
        std::string name;
        std::type_index type;
        void* window;
        QObject* object;
    };
    void enter(const char* name, std::type_index type, void* window, QObject* object);
    void* lookUp(std::type_index type) const;

    std::vector<Entry> entries_;
    std::vector<std::function<void()>> steps_;
    Dashboard* dashboard_ = nullptr;
};

// The program's windows.
WindowRegistry& windowRegistry();

template <class W>
W* WindowRegistry::make(const char* name, Texts texts) {
    auto* w = new W;
    enter(name, typeid(W), w, w);
    const bool joined = texts == Texts::Joined;
    if constexpr (std::is_convertible_v<W*, tarvel::shell::TranslationParticipant*>) {
        if (joined) tarvel::shell::programParticipants().add(name, w);
    }
    steps_.push_back([this, w, joined] {
        forget(w);
        if constexpr (std::is_convertible_v<W*, tarvel::shell::TranslationParticipant*>) {
            if (joined) tarvel::shell::programParticipants().remove(w);
        }
        delete w;
    });
    return w;
}

template <class W>
W* WindowRegistry::makeManager(const char* name, Manager which) {
    W* w = make<W>(name);
    if (Dashboard* board = dashboard_) {
        board->setManager(which, w);
        onClear([board, which] { board->setManager(which, nullptr); });
    }
    return w;
}

template <class W>
void WindowRegistry::adopt(const char* name, W* window) {
    enter(name, typeid(W), window, window);
}

template <class W>
W* WindowRegistry::find() const {
    return static_cast<W*>(lookUp(typeid(W)));
}

}  // namespace tarvel::ui
