#pragma once

#include <concepts>
#include <functional>
#include <utility>

namespace tarvel::ui {

// How a window reaches another one: the program's wiring gives it a link that
// finds the other window when it is needed (null while there is none); a test
// gives it the window it made, or nothing.
template <class W>
class WindowLink {
public:
    WindowLink() = default;
    WindowLink(W* fixed) : find_([fixed] { return fixed; }) {}
    template <class F>
        requires(std::is_invocable_r_v<W*, F> && !std::convertible_to<F, W*>)
    WindowLink(F find) : find_(std::move(find)) {}

    W* get() const { return find_ ? find_() : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::function<W*()> find_;
};

}  // namespace tarvel::ui
