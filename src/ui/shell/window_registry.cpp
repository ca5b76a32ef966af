/*
 * Holds the program's windows as entries found by name or type, and makes an offered one when it
 * is first asked for. find() goes through materialise(), which runs the entry's make function,
 * while existing() and isMade() look without making anything. made() runs the steps waiting for a
 * window's type, then the late translation of its participants.
 */
#include "shell/window_registry.h"

#include <algorithm>

namespace tarvel::ui {

WindowRegistry::~WindowRegistry() { clear(); }

WindowRegistry::Entry& WindowRegistry::enter(const char* name, std::type_index type, void* window, QObject* object) {
    auto e = std::make_unique<Entry>(name ? name : "", type);
    e->window = window;
    e->object = object;
    entries_.push_back(std::move(e));
    return *entries_.back();
}

// An entry not marked adopted stays, even if its window matches.
void WindowRegistry::forget(const void* window) {
    std::erase_if(entries_, [window](const std::unique_ptr<Entry>& e) { return e->adopted && e->window == window; });
}

WindowRegistry::Entry* WindowRegistry::entryOf(std::type_index type) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [type](const auto& e) { return e->type == type; });
    return it == entries_.end() ? nullptr : it->get();
}

WindowRegistry::Entry* WindowRegistry::entryNamed(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [name](const auto& e) { return e->name == name; });
    return it == entries_.end() ? nullptr : it->get();
}

void WindowRegistry::materialise(Entry& e) const {
    // Nothing is made while the windows are being released.
    if (e.window || !e.make || clearing_) return;
    e.making = true;
    // The copy keeps the function alive should e.make be reset while it runs.
    auto make = e.make;
    make(e);
    e.making = false;
}

void WindowRegistry::made(Entry& e, const std::vector<std::string>& participants) const {
    e.making = true;
    // The steps for this window, in the order given; others may be added meanwhile.
    std::vector<std::function<void(void*)>> steps;
    // Matching steps are moved out before the first one runs, because a step that adds another
    // would invalidate the iterator. Each runs once; one added meanwhile stays in whenMade_ and is
    // not part of this pass.
    for (auto it = whenMade_.begin(); it != whenMade_.end();) {
        if (it->type == e.type) {
            steps.push_back(std::move(it->run));
            it = whenMade_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& step : steps) step(e.window);
    e.making = false;
    if (lateTranslation_)
        for (const std::string& name : participants) lateTranslation_(name);
}

QObject* WindowRegistry::find(std::string_view name) const {
    Entry* e = entryNamed(name);
    if (!e) return nullptr;
    materialise(*e);
    return e->object;
}

QObject* WindowRegistry::existing(std::string_view name) const {
    Entry* e = entryNamed(name);
    return e ? e->object : nullptr;
}

bool WindowRegistry::isMade(std::string_view name) const {
    Entry* e = entryNamed(name);
    return e && e->window;
}

std::vector<std::string> WindowRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e->name);
    return out;
}

void WindowRegistry::makeAll() {
    // Making a window may register more and grow the vector, so the loop uses an index and rereads
    // the size. The Entry itself does not move, being held by pointer.
    for (size_t i = 0; i < entries_.size(); ++i) materialise(*entries_[i]);
}

void WindowRegistry::onClear(std::function<void()> step) { steps_.push_back(std::move(step)); }

void WindowRegistry::clear() {
    clearing_ = true;
    // Steps run newest first, while the entries still exist. Each is taken off the list before it
    // runs, so a step may add another and the loop will reach it.
    while (!steps_.empty()) {
        auto step = std::move(steps_.back());
        steps_.pop_back();
        step();
    }
    entries_.clear();
    whenMade_.clear();
    dashboard_ = nullptr;
    lateTranslation_ = nullptr;
    clearing_ = false;
}

// Made at the first call; its destructor clears whatever is still registered at program exit.
WindowRegistry& windowRegistry() {
    static WindowRegistry registry;
    return registry;
}

}  // namespace tarvel::ui
