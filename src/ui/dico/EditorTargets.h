#pragma once

#include <functional>
#include <string>

// What the windows that edit formulas let the pickers reach: the text being typed,
// and the switch that allows changes. An opener fills these when it is built.
namespace tarvel::ui {

// A formula text (a memo or a rich text). Texts are Windows-1252.
struct FormulaText {
    std::function<std::string()> text;
    std::function<int()> caret;                        // 0-based position
    std::function<void(const std::string&)> replace;   // replaces the text, marks it modified

    bool bound() const { return text && replace; }
    // Puts `what` at the caret, or at the end when the caret is at the start.
    void insert(const std::string& what) const;
    void append(const std::string& what) const;
};

// The "Modifiable" switch of an editor: true while it is on its first item ("Non").
using SwitchOff = std::function<bool()>;

}  // namespace tarvel::ui
