#include "shell/window_registry.h"

#include <algorithm>

namespace tarvel::ui {

WindowRegistry::~WindowRegistry() { clear(); }

void WindowRegistry::enter(const char* name, std::type_index type, void* window, QObject* object) {
    entries_.push_back({name ? name : "", type, window, object});
}

void WindowRegistry::forget(const void* window) {
    std::erase_if(entries_, [window](const Entry& e) { return e.window == window; });
}

void* WindowRegistry::lookUp(std::type_index type) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; });
    return it == entries_.end() ? nullptr : it->window;
}

QObject* WindowRegistry::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [name](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : it->object;
}

std::vector<std::string> WindowRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

void WindowRegistry::onClear(std::function<void()> step) { steps_.push_back(std::move(step)); }

void WindowRegistry::clear() {
    while (!steps_.empty()) {
        auto step = std::move(steps_.back());
        steps_.pop_back();
        step();
    }
    entries_.clear();
    dashboard_ = nullptr;
}

WindowRegistry& windowRegistry() {
    static WindowRegistry registry;
    return registry;
}

}  // namespace tarvel::ui
