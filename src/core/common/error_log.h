#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tarvel {

// The shared error and message log: checks that find several problems write one
// line per problem here. The window that shows it only displays these lines.
class ErrorLog {
public:
    // Beyond this many lines a log keeps only their count: long runs of calculations
    // (sets of farms, Monte Carlo draws) cannot make it grow without end, and nobody
    // reads further.
    static constexpr std::size_t kMaxLines = 5000;

    void clear() {
        lines_.clear();
        dropped_ = 0;
    }
    void add(const std::string& line) {
        if (lines_.size() < kMaxLines)
            lines_.push_back(line);
        else
            ++dropped_;
    }
    // Adds the line make() gives; a full log only counts it, without making it (a run
    // of calculations tells the same lines again and again).
    template <class Make>
    void addMade(Make make) {
        if (lines_.size() < kMaxLines)
            lines_.push_back(make());
        else
            ++dropped_;
    }
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    // The lines added past kMaxLines since the log was last emptied.
    std::size_t dropped() const { return dropped_; }
    // Every line added since the log was last emptied, those dropped too.
    std::size_t added() const { return lines_.size() + dropped_; }

    // Asks the user interface to show the log (it may not exist yet: then nothing shows).
    void show() {
        if (onShow_) onShow_();
    }
    void setOnShow(std::function<void()> f) { onShow_ = std::move(f); }

private:
    std::vector<std::string> lines_;
    std::size_t dropped_ = 0;
    std::function<void()> onShow_;
};

// The one shared log of the program.
ErrorLog& errorLog();

// The line a window showing the log puts after its lines when some were dropped
// ("%d lignes de plus non gardées"); empty when none was.
std::string droppedLinesNote(const ErrorLog& log);

}  // namespace tarvel
