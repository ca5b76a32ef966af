#pragma once

#include <span>
#include <string_view>

// The caption tables of the windows: which caption of the caption table goes on
// which control, one table per window class. A window names its table once and
// its base class looks every caption up and sets it; the keys of every table
// are part of translationKeys(), so the check of the tables covers them.
namespace tarvel::shell {

// Where a caption goes on its control.
enum class CaptionSlot : unsigned char {
    Text,     // the text of a button, label, check box, menu or action; a group box's title
    ToolTip,  // its tooltip
    Tab,      // the tab of a tab widget whose page is the control
    Entry,    // the entry `index` of a list
    Kept,     // looked up only: the window reads it (messages, grid titles), or nothing shows it
};

// The section that holds the captions many windows share (CL_Trad's fields).
inline constexpr std::string_view kSharedCaptions = "CL_Trad";

struct CaptionEntry {
    std::string_view section;
    std::string_view key;
    // The object name of the control; empty: the window itself (its title).
    std::string_view control;
    CaptionSlot slot = CaptionSlot::Text;
    int index = 0;
};

// "LC_<control>" on the control's text and "LC_<control>_Hint" on its tooltip.
// A control named as the window (its object name) takes the text as its title.
constexpr CaptionEntry named(std::string_view section, std::string_view key) {
    constexpr std::string_view prefix = "LC_", hint = "_Hint";
    std::string_view control = key.substr(key.starts_with(prefix) ? prefix.size() : 0);
    const bool isHint = control.size() > hint.size() && control.ends_with(hint);
    if (isHint) control.remove_suffix(hint.size());
    return {section, key, control, isHint ? CaptionSlot::ToolTip : CaptionSlot::Text};
}

struct CaptionTable {
    std::string_view name;
    std::span<const CaptionEntry> entries;
};

// Every window's table.
std::span<const CaptionTable> captionTables();
// The table of that name; empty when there is none.
std::span<const CaptionEntry> captionTable(std::string_view name);

}  // namespace tarvel::shell
