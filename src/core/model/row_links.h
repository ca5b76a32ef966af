#pragma once

#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/DataSet.h"
#include "model/held_records.h"
#include "model/record_identity.h"

namespace tarvel::model {

// What a window's rows or cells name before a store hands them to the data (a line's
// item, a cell's VAT rate): each record with its identity, keyed by its row, and
// compared against the removals of its kind only (a set computed again removes a
// farm, never an item). A row naming a record gone is told apart from one naming a
// record made since at its address.
template <class T, class Row>
class RowLinks {
public:
    explicit RowLinks(RecordKind kind) : kind_(kind) {}

    // Records of the kind were removed since the links were noted: the rows need checking.
    bool due(const DataSet& data) const { return noted_ && seen_ != data.removalsOf(kind_); }
    // The row still names that record: none, or the very record noted for it, still in the data.
    bool there(const Row& row, const T* record, const DataSet& data) const {
        if (!record) return true;
        const auto it = links_.find(row);
        return it != links_.end() && it->second.first == record &&
               findRecord<std::remove_const_t<T>>(data, it->second.second) == record;
    }
    // The links noted again, as the rows stand now: restart, then link each row.
    void restart(const DataSet& data) {
        links_.clear();
        seen_ = data.removalsOf(kind_);
        noted_ = true;
    }
    void link(const Row& row, const T* record) {
        if (record) links_[row] = {record, identityOf(record)};
    }
    // The record noted for the row, there or gone; null when none was.
    const T* linked(const Row& row) const {
        const auto it = links_.find(row);
        return it == links_.end() ? nullptr : it->second.first;
    }
    // No row links anything until noted again.
    void letGo() {
        links_.clear();
        noted_ = false;
    }
    // What the rows name, for their follower's list.
    void addHeld(std::vector<RecordId>& out) const {
        for (const auto& [row, link] : links_) out.push_back(link.second);
    }

private:
    RecordKind kind_;
    unsigned long seen_ = 0;
    bool noted_ = false;
    std::map<Row, std::pair<const T*, RecordId>> links_;
};

}  // namespace tarvel::model
