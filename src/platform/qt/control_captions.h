#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/window_captions.h"

class CL_Trad;
class QObject;

namespace tarvel::qt {

// The captions of a window's controls, from its caption tables
// (tarvel::shell::captionTables): looked up together while the caption table is
// loaded, then set on the controls found by their object names.
class ControlCaptions {
public:
    // Adds a table; its entries are set after those added before.
    void add(std::string_view table);
    // Drops a table added before (a derived window that shows other captions).
    void remove(std::string_view table);
    const std::vector<std::string_view>& tables() const { return tables_; }

    // Looks up the caption of every entry.
    void load(CL_Trad& trad);
    // Sets the captions loaded on the controls of the window; an empty caption
    // leaves the control as it is.
    void apply(QObject& window) const;
    // The caption loaded last for a key, empty before loading.
    std::string operator[](std::string_view key) const;

private:
    std::vector<std::string_view> tables_;
    std::vector<std::pair<const tarvel::shell::CaptionEntry*, std::string>> loaded_;
};

// The control an entry names in the window, or nullptr.
QObject* captionTarget(QObject& window, const tarvel::shell::CaptionEntry& entry);

}  // namespace tarvel::qt
