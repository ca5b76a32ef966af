#pragma once

#include <concepts>
#include <functional>
#include <utility>

namespace tarvel::ui {

// How a window reaches another one: the program's wiring gives it a link that
// finds the other window when it is needed (making it if it is not made yet;
// null while there is none); a test gives it the window it made, or nothing.
template <class W>
class WindowLink {
public:
    WindowLink() = default;
    WindowLink(W* fixed) : find_([fixed] { return fixed; }), existing_(find_), available_([fixed] { return fixed != nullptr; }) {}
    template <class F>
        requires(std::is_invocable_r_v<W*, F> && !std::convertible_to<F, W*>)
    WindowLink(F find) : find_(std::move(find)), existing_(find_), available_([] { return true; }) {}
    // A link to a window made when first asked for: `find` makes it, `existing`
    // gives it only once made, `available` says whether there is one to make.
    WindowLink(std::function<W*()> find, std::function<W*()> existing, std::function<bool()> available)
        : find_(std::move(find)), existing_(std::move(existing)), available_(std::move(available)) {}
    // A link to a window of a derived class, followed as a link to its base.
    template <class U>
        requires(!std::same_as<U, W> && std::convertible_to<U*, W*>)
    WindowLink(WindowLink<U> other)
        : find_([other] { return static_cast<W*>(other.get()); }),
          existing_([other] { return static_cast<W*>(other.ifMade()); }),
          available_([other] { return other.available(); }) {}

    W* get() const { return find_ ? find_() : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // The window if it is made already: what concerns a window not made yet
    // (hiding it, giving it a setting it will read when made) needs no making.
    W* ifMade() const { return existing_ ? existing_() : nullptr; }
    // Whether the link leads to a window, made or to be made.
    bool available() const { return available_ && available_(); }

private:
    std::function<W*()> find_;
    std::function<W*()> existing_;
    std::function<bool()> available_;
};

}  // namespace tarvel::ui
