#pragma once

#include <cstdint>

namespace tarvel::model {

// What tells one record from every other of the run: a number given when the
// record is made, never given again, kept in no file. A freed address is given out
// again at once and record numbers repeat (across kinds, and for every set's total
// farm), so neither tells whether a record held is still the one taken.
using RecordId = std::uint64_t;

// A new identity. Safe from any thread: a set or a Monte Carlo run makes farms
// side by side.
RecordId newRecordId();

// The identity of a record, as a member: each record made or copied gets a new one;
// an assignment changes the contents of a record, never which record it is.
class Identity {
public:
    Identity() : id_(newRecordId()) {}
    Identity(const Identity&) : id_(newRecordId()) {}
    Identity& operator=(const Identity&) { return *this; }
    ~Identity() = default;

    RecordId value() const { return id_; }
    operator RecordId() const { return id_; }
    // A record rebuilt in place of another takes the identity of the one built:
    // whoever held the record before holds a record gone.
    void exchange(Identity& other) noexcept {
        const RecordId id = id_;
        id_ = other.id_;
        other.id_ = id;
    }

private:
    RecordId id_;
};

}  // namespace tarvel::model
