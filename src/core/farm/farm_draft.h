#pragma once

#include <memory>
#include <unordered_map>

#include "model/record_identity.h"

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::farm {

// The copy of a farm the farm form edits until the user stores a section: typed
// formulas, copies, emptied tables and the rows read for a view change the copy alone,
// so no other window or calculation sees a farm half changed. The copy is another farm
// (its own identity, no results until it is computed); each record of its sections
// keeps the number, name and marks of the farm's record it was copied from, so that a
// section put back writes the data file as the farm would. While it lives, the data
// set counts what the copy names as in use (DataSet::farmCopies).
class FarmDraft {
public:
    // A copy of a farm of the data set.
    FarmDraft(const CL_Agriculteur& farm, DataSet& data);
    ~FarmDraft();
    FarmDraft(const FarmDraft&) = delete;
    FarmDraft& operator=(const FarmDraft&) = delete;

    CL_Agriculteur& farm() const { return *copy_; }
    // The copy is shown by another window, which holds it as it holds any farm: its end
    // is announced as the removal of a farm, so that the window lets go of it.
    void lend() { lent_ = true; }

    // The copy's list of the section takes the place of the farm's, the store of a
    // section: each record copied from one of the farm's still there takes that
    // record's identity, so whoever holds it holds it still; the farm's records of the
    // list leave with the copy. The farm keeps its identity and every other list. Said
    // to the data set as a store of the farm's formulas (formula sections, past values)
    // or stocks (initial stocks, stock policies). Afterwards the copy holds the farm's
    // former records of that list: a new copy serves what follows. False for a section
    // without a list (nothing changes).
    bool putSection(CL_Agriculteur& farm, int section);

private:
    DataSet& data_;
    std::unique_ptr<CL_Agriculteur> copy_;
    bool lent_ = false;
    // The identity of each record of the copy's sections, to that of the farm's record
    // it was copied from.
    std::unordered_map<model::RecordId, model::RecordId> originOf_;
};

}  // namespace tarvel::farm
