#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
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
        times_.clear();
        told_.clear();
        dropped_ = 0;
    }
    void add(const std::string& line) {
        if (lines_.size() < kMaxLines)
            keep(line);
        else
            ++dropped_;
    }
    // Adds the line make() gives; a full log only counts it, without making it (a run
    // of calculations tells the same lines again and again).
    template <class Make>
    void addMade(Make make) {
        if (lines_.size() < kMaxLines)
            keep(make());
        else
            ++dropped_;
    }

    // A line a calculation tells. Within a run of the log (Run, below) a line told
    // before in the run is counted, not kept again; outside a run it is added. True
    // when the log kept a new line: whoever shows the log shows it then.
    bool tell(const std::string& line) { return tellCounted(line, true); }
    // A line kept for whoever reads the log (a calculation's trace), counted in a run as
    // tell's are, which never asks for the log to be shown: nothing in it is an error.
    bool note(const std::string& line) { return tellCounted(line, false); }
    // The same with the line make() gives, made only when a full log would not just
    // count it.
    template <class Make>
    bool tellMade(Make make) {
        if (runs_ == 0 && lines_.size() >= kMaxLines) {
            ++dropped_;
            return false;
        }
        return tell(make());
    }

    const std::vector<std::string>& lines() const { return lines_; }
    // How many times line i was told: 1 for a line added, more for one told again in
    // its run.
    std::size_t timesTold(std::size_t i) const { return i < times_.size() ? times_[i] : 0; }
    bool empty() const { return lines_.empty(); }
    // The lines added past kMaxLines since the log was last emptied.
    std::size_t dropped() const { return dropped_; }
    // Every line added since the log was last emptied, those dropped too.
    std::size_t added() const { return lines_.size() + dropped_; }

    // A run of the log: the calculations of one command (a Monte Carlo run, the
    // members of a set, a session of the farm window) tell each of their lines once,
    // with the number of times they told it. Runs within a run join it. At the end of
    // each the log is shown again when lines it holds were told again, so that it
    // shows their counts.
    class Run {
    public:
        explicit Run(ErrorLog& log) : log_(log) { log_.beginRun(); }
        ~Run() { log_.endRun(); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        ErrorLog& log_;
    };
    void beginRun() { ++runs_; }
    void endRun();

    // Asks the user interface to show the log (it may not exist yet: then nothing shows).
    void show() {
        recounted_ = false;
        if (onShow_) onShow_();
    }
    void setOnShow(std::function<void()> f) { onShow_ = std::move(f); }

private:
    bool tellCounted(const std::string& line, bool showsCount);
    void keep(std::string line) {
        lines_.push_back(std::move(line));
        times_.push_back(1);
    }

    std::vector<std::string> lines_;
    std::vector<std::size_t> times_;  // beside lines_
    // The lines told in the run under way, by their place in lines_.
    std::unordered_map<std::string, std::size_t> told_;
    int runs_ = 0;
    bool recounted_ = false;  // a line was told again since the log was last shown
    std::size_t dropped_ = 0;
    std::function<void()> onShow_;
};

// The one shared log of the program.
ErrorLog& errorLog();

// The line a window showing the log puts after its lines when some were dropped
// ("%d lignes de plus non gardées"); empty when none was.
std::string droppedLinesNote(const ErrorLog& log);

// Line i of the log as a window shows it: with the number of times it was told when
// that is more than once ("... (101 fois)").
std::string shownLine(const ErrorLog& log, std::size_t i);

}  // namespace tarvel
