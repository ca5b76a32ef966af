#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/DataSet.h"
#include "model/held_records.h"
#include "model/record_identity.h"
#include "model/row_links.h"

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

// What a holder holds and how it lets go, for the holders a follower makes: a held
// record, a farm's row, row links, or a vector, array or map of them; any other holder
// says it by members of the same names.
template <class H>
void addHeld(const H& holder, std::vector<RecordId>& out) {
    holder.addHeld(out);
}
template <class H>
void letGoOf(H& holder) {
    holder.letGo();
}
template <class H>
void addHeld(const std::vector<H>& holders, std::vector<RecordId>& out) {
    for (const H& h : holders) addHeld(h, out);
}
template <class H>
void letGoOf(std::vector<H>& holders) {
    holders.clear();
}
template <class H, size_t N>
void addHeld(const std::array<H, N>& holders, std::vector<RecordId>& out) {
    for (const H& h : holders) addHeld(h, out);
}
template <class H, size_t N>
void letGoOf(std::array<H, N>& holders) {
    for (H& h : holders) letGoOf(h);
}
template <class K, class H>
void addHeld(const std::map<K, H>& holders, std::vector<RecordId>& out) {
    for (const auto& [key, h] : holders) addHeld(h, out);
}
template <class K, class H>
void letGoOf(std::map<K, H>& holders) {
    holders.clear();
}

// The one step by which a window (its editor) follows the data: run by the form
// framework before every command of every window, it says what moved since it ran
// last and, when something did, gives it to the window's one answer (keep, find
// again, or let go). Each follower stands in its data set's list while it lives:
// the framework runs them all from there.
//
// A window takes what it keeps between commands from its follower (record, records,
// rowLinks, make): the follower makes and owns each holder, so what the window holds
// is read from there (held) and no holder stands outside the list.
class DataFollower {
public:
    using Answer = std::function<void(const DataMoved&)>;

    // `name` says whose step it is (in a test's message).
    DataFollower(DataSet& data, std::string name, Answer answer = {});
    ~DataFollower();
    DataFollower(const DataFollower&) = delete;
    DataFollower& operator=(const DataFollower&) = delete;

    // The window's answer, given once what it reads is made.
    void answer(Answer answer) { answer_ = std::move(answer); }

    // The step: what moved since the last step (or the last see), given to the answer
    // when something did.
    void follow();
    // The data taken as they are now (the window just filled itself from them).
    void see();
    // What moved since the last step, without taking it.
    DataMoved moved() const;
    // Follows another data set from now on (an editor given its own before it holds
    // anything): its holders let go of what they held in the first.
    void watch(DataSet& data);

    // A holder made and kept here for the window, alive as long as the follower.
    template <class Holder, class... Args>
    Holder& make(Args&&... args) {
        auto kept = std::make_unique<Kept<Holder>>(std::forward<Args>(args)...);
        Holder& holder = kept->holder;
        holders_.push_back(std::move(kept));
        data_->holdersMade(1);
        return holder;
    }
    template <class T>
    HeldRecord<T>& record() {
        return make<HeldRecord<T>>();
    }
    // Records kept in an order (a list's entries, a tree's nodes).
    template <class T>
    std::vector<HeldRecord<T>>& records() {
        return make<std::vector<HeldRecord<T>>>();
    }
    template <class T, class Row>
    RowLinks<T, Row>& rowLinks(RecordKind kind) {
        return make<RowLinks<T, Row>>(kind);
    }
    template <class Row>
    HeldFarmRow<Row>& farmRow() {
        return make<HeldFarmRow<Row>>();
    }

    const std::string& name() const { return name_; }
    // The identities of the records its holders hold (gone ones too, until let go).
    std::vector<RecordId> held() const;
    // How many holders it made.
    size_t holders() const { return holders_.size(); }
    DataSet& data() const { return *data_; }

private:
    struct Holding {
        virtual ~Holding() = default;
        virtual void addHeld(std::vector<RecordId>& out) const = 0;
        virtual void letGo() = 0;
    };
    template <class H>
    struct Kept final : Holding {
        template <class... Args>
        explicit Kept(Args&&... args) : holder(std::forward<Args>(args)...) {}
        void addHeld(std::vector<RecordId>& out) const override { model::addHeld(holder, out); }
        void letGo() override { letGoOf(holder); }
        H holder;
    };

    DataSet* data_;
    std::string name_;
    Answer answer_;
    std::vector<std::unique_ptr<Holding>> holders_;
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
