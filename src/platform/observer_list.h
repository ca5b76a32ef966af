#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tarvel::platform {

// The views watching a model, each known by the id add() gave it.
template <class Change>
class ObserverList {
public:
    using Observer = std::function<void(const Change&)>;

    int add(Observer o) {
        observers_.emplace_back(nextId_, std::move(o));
        return nextId_++;
    }

    void remove(int id) {
        std::erase_if(observers_, [id](const auto& e) { return e.first == id; });
    }

    bool empty() const { return observers_.empty(); }

    void notify(const Change& change) const {
        if (observers_.empty()) return;
        auto observers = observers_;  // an observer may go away while told
        for (auto& [id, o] : observers) o(change);
    }

private:
    std::vector<std::pair<int, Observer>> observers_;
    int nextId_ = 1;
};

}  // namespace tarvel::platform
