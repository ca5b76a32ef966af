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

// A model that views watch: they come and go by the id addObserver gave them.
template <class Change>
class Observed {
public:
    using Observer = typename ObserverList<Change>::Observer;
    int addObserver(Observer o) { return observers_.add(std::move(o)); }
    void removeObserver(int id) { observers_.remove(id); }

protected:
    void tellObservers(const Change& change) const { observers_.notify(change); }

private:
    ObserverList<Change> observers_;
};

}  // namespace tarvel::platform
