#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CL_Trad;
class QObject;

namespace tarvel::qt {

// The captions of a window's own controls, found by the controls' names: key
// "LC_<name>" is the text of the control named <name> (button, check box, label,
// group box, action, menu), or the window's title when <name> is the window's
// own name; "LC_<name>_Hint" is its tooltip. The keys of a section are listed
// with the other keys of the tables (controlCaptionKeys).
class ControlCaptions {
public:
    explicit ControlCaptions(std::string section) : section_(std::move(section)) {}

    // Looks up every key of the section in the caption table.
    void load(CL_Trad& trad);
    // Sets the captions loaded on the controls of the window.
    void apply(QObject& window) const;
    // The caption loaded for a key, empty before loading.
    std::string operator[](std::string_view key) const;

private:
    std::string section_;
    std::vector<std::pair<std::string, std::string>> captions_;
};

}  // namespace tarvel::qt
