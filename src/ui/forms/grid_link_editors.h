#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid_model.h"
#include "model/DataSet.h"
#include "model/data_follow.h"

namespace tarvel::ui {

// The records of one kind of the dictionary (VAT rates, unit systems, activities...)
// that a grid's cells link to before a store hands them to the data, known by their
// identities: once records of the kind were removed elsewhere, the cells that link to
// one gone lose their link, even where a record made since took its address.
template <class T>
class GridLinks {
public:
    // The links are a holder of the window's follower.
    GridLinks(model::DataFollower& follower, model::RecordKind kind)
        : links_(follower.rowLinks<T, const T*>(kind)) {}

    // Before a command reads the links, and after one sets them: the cells linking to
    // a record removed since the last call (or set since and not seen) are emptied,
    // object and text, and given back (column, row); the others are noted again.
    std::vector<std::pair<int, int>> refresh(platform::GridModel& g, const DataSet& data) {
        std::vector<std::pair<int, int>> dropped;
        if (links_.due(data)) {
            for (int r = 0; r < g.RowCount(); ++r)
                for (int c = 0; c < g.ColCount(); ++c) {
                    const T* record = g.template Objects<T>(c, r);
                    if (!record || links_.there(record, record, data)) continue;
                    g.clearObject(c, r);
                    g.setCell(c, r, std::string());
                    dropped.emplace_back(c, r);
                }
        }
        take(g, data);
        return dropped;
    }
    // The links as they are, all there: after the grid was filled from the data.
    void take(const platform::GridModel& g, const DataSet& data) {
        links_.restart(data);
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                if (const T* record = g.template Objects<T>(c, r)) links_.link(record, record);
    }

private:
    // Keyed by the record itself: a cell may move with its row.
    model::RowLinks<T, const T*>& links_;
};

}  // namespace tarvel::ui
