#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct DataSet;

namespace tarvel::ui {

// The list grid of a manager over records (farms, sets): named for its captions,
// chosen by whole rows, its columns sized by the user.
void setUpManagerList(tarvel::platform::GridModel& grid, const char* name);

// The data file written as a manager stores; true when none is open.
bool writeOpenDataFile(DataSet& data);

// The records a manager's list shows, one a row from row 1, each in the object slot
// of column 0 and held by its identity, so that the rows can be found again after
// records went elsewhere.
template <class T>
class ListedRows {
public:
    // The rows are of `data`; `name` says whose list it is (in a test's message).
    ListedRows(DataSet& data, std::string name)
        : follower_(data, std::move(name), [this](const model::DataMoved&) { stale_ = true; }) {}

    ListedRows(const ListedRows&) = delete;
    ListedRows& operator=(const ListedRows&) = delete;

    // Filling: emptied, then each record in row order, then the data as they are.
    void clear() { rows_.clear(); }
    void add(T& record, const DataSet& data) { rows_.emplace_back(&record, data); }
    void filled() {
        stale_ = false;
        follower_.see();
    }
    // Records went, or the data were replaced, since the rows were filled: they may
    // hold records gone. Asked where no command ran before (another window's call),
    // the rows' follow step runs here.
    bool stale(const DataSet&) const {
        follower_.follow();
        return stale_;
    }

    // Before a command: when the rows are stale, `refill` fills them again and the
    // cursor goes back to the record it was on; a cursor whose record went (or is no
    // longer listed) stands on the title row, on no record, until the user picks one.
    // The record of the cursor row; null on a row without one, or when its record went.
    template <class Refill>
    T* atCursor(platform::GridModel& grid, const DataSet& data, Refill refill) {
        const int row = grid.Row();
        const bool listed = row >= 1 && row < grid.RowCount() && row <= static_cast<int>(rows_.size());
        if (!stale(data)) return listed ? grid.Objects<T>(0, row) : nullptr;
        T* was = listed ? rows_[static_cast<size_t>(row - 1)].find(data) : nullptr;
        refill();
        if (was)
            for (int r = 1; r < grid.RowCount(); ++r)
                if (grid.Objects<T>(0, r) == was) {
                    grid.setRow(r);
                    return was;
                }
        if (listed) grid.setRow(0);
        return nullptr;
    }

private:
    // The rows' answer to what moved since they were filled: they are stale. Its step
    // runs when asked, whatever asks.
    mutable model::DataFollower follower_;
    std::vector<model::HeldRecord<T>>& rows_ = follower_.records<T>();
    bool stale_ = false;
};

}  // namespace tarvel::ui
