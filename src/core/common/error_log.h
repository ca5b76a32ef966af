#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvel {

// The shared error and message log: checks that find several problems write one
// line per problem here. The window that shows it only displays these lines.
class ErrorLog {
public:
    void clear() { lines_.clear(); }
    void add(const std::string& line) { lines_.push_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

    // Asks the user interface to show the log (it may not exist yet: then nothing shows).
    void show() {
        if (onShow_) onShow_();
    }
    void setOnShow(std::function<void()> f) { onShow_ = std::move(f); }

private:
    std::vector<std::string> lines_;
    std::function<void()> onShow_;
};

// The one shared log of the program.
ErrorLog& errorLog();

}  // namespace tarvel
