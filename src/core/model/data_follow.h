#pragma once

#include <bitset>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/DataSet.h"
#include "model/record_identity.h"

namespace tarvel::model {

// What moved in a data set since a follower looked last: nothing, records of some
// kinds removed, or the data replaced wholesale (nothing taken from them is left).
struct DataMoved {
    bool replaced = false;
    std::bitset<kRecordKinds> removed;

    bool nothing() const { return !replaced && removed.none(); }
    // Records of one of those kinds may have gone: the data replaced, or removals of one.
    bool lost(std::initializer_list<RecordKind> kinds) const {
        if (replaced) return true;
        for (RecordKind k : kinds)
            if (removed[static_cast<size_t>(k)]) return true;
        return false;
    }
    // Records of the dictionary may have gone.
    bool lostDictionary() const;
};

// The one step by which a window (its editor) follows the data: run by the form
// framework before every command of every window, it says what moved since it ran
// last and, when something did, gives it to the window's one answer (keep, find
// again, or let go). Each follower stands in its data set's list while it lives:
// the framework runs them all from there, and checks of every window find each
// window's holdings there (held), so a window that holds records cannot be missed.
class DataFollower {
public:
    using Answer = std::function<void(const DataMoved&)>;
    using Held = std::function<std::vector<RecordId>()>;

    // `name` says whose step it is (in a test's message); `held` gives the identities
    // of the records the window holds, none for those it does not.
    DataFollower(DataSet& data, std::string name, Answer answer, Held held = {});
    ~DataFollower();
    DataFollower(const DataFollower&) = delete;
    DataFollower& operator=(const DataFollower&) = delete;

    // The step: what moved since the last step (or the last see), given to the answer
    // when something did.
    void follow();
    // The data taken as they are now (the window just filled itself from them).
    void see();
    // What moved since the last step, without taking it.
    DataMoved moved() const;

    const std::string& name() const { return name_; }
    std::vector<RecordId> held() const { return held_ ? held_() : std::vector<RecordId>{}; }
    DataSet& data() const { return data_; }

private:
    DataSet& data_;
    std::string name_;
    Answer answer_;
    Held held_;
    unsigned long generation_ = 0;
    unsigned long removals_ = 0;
    unsigned long byKind_[kRecordKinds] = {};
};

// A command under way that lets other work run before it ends: its question or box
// open, its nested loop, its long work yielding to the event loop at each step. A
// follower's answer never runs in its middle (the command still holds what it took):
// while one is open, followAll runs no step, and the data set tells who waits once the
// last one ends (DataSet::observeCommandsOver).
class CommandUnderWay {
public:
    explicit CommandUnderWay(DataSet& data) : data_(data) { data_.beginCommand(); }
    ~CommandUnderWay() { data_.endCommand(); }
    CommandUnderWay(const CommandUnderWay&) = delete;
    CommandUnderWay& operator=(const CommandUnderWay&) = delete;

private:
    DataSet& data_;
};

// Runs the step of every follower of the data set, in the order they came (the step of
// a follower made or gone meanwhile is taken as the list stands). Nothing runs while a
// command is under way: false then, the step left for later.
bool followAll(DataSet& data);

}  // namespace tarvel::model
