#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Ordered list of elements it owns, for the collections that are plain lists
// rather than numbered vectors (herds of a farm, sales, variant entries, movements...).
// Copying a list copies every element with its own copy constructor.
template <class T>
class OwnedList {
public:
    OwnedList() = default;
    OwnedList(const OwnedList& other) {
        items_.reserve(other.items_.size());
        for (const auto& e : other.items_) items_.push_back(std::make_unique<T>(*e));
    }
    OwnedList& operator=(const OwnedList& other) {
        if (this != &other) {
            OwnedList copy(other);
            items_.swap(copy.items_);
        }
        return *this;
    }
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;

    int Count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    T* operator[](int i) const { return items_[static_cast<size_t>(i)].get(); }

    // Takes ownership of e.
    T* add(T* e) {
        items_.emplace_back(e);
        return e;
    }
    T* insert(int position, T* e) {
        items_.emplace(items_.begin() + position, e);
        return e;
    }
    void removeAt(int position) { items_.erase(items_.begin() + position); }
    // Removes and deletes e when held.
    void remove(const T* e) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == e) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Gives up ownership of the element at position and removes it from the list.
    T* release(int position) {
        T* e = items_[static_cast<size_t>(position)].release();
        items_.erase(items_.begin() + position);
        return e;
    }
    int indexOf(const T* e) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == e) return static_cast<int>(i);
        return -1;
    }
    void clear() { items_.clear(); }

    class iterator {
    public:
        explicit iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it) : it_(it) {}
        T* operator*() const { return it_->get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator it_;
    };
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    std::vector<std::unique_ptr<T>> items_;
};
