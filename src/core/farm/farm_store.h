#pragma once

#include <string>
#include <vector>

#include "farm/farm_checks.h"
#include "farm/farm_draft.h"
#include "farm/farm_entry.h"

// Leaving or storing a section of the farm grid, up to the farm's records: the
// row checks, the read-back into the form's copy of the farm and the stored row
// order, then the copy's section put into the farm. The caller then computes the
// farm, rewrites the data file and lays the grid out and fills it again from a new
// copy.
namespace tarvel::farm {

struct StoreOutcome {
    enum Kind {
        NothingToStore,  // no section, or nothing typed, moved or deleted
        Refused,         // the rows hold errors: nothing was read back
        Stored,          // read back into the farm
    };
    Kind kind = NothingToStore;
    SectionCheck check;                 // the lines for the error log, or the summary figures
    std::vector<std::string> messages;  // corrections of the read-back, kNoOrder
};

// The grid's rows stand in `draft`, the copy of `farm` the form edits. `modified`:
// "Modifié !" is shown. `orderChanged`: rows were moved; cleared once the order is
// stored (a section without a stored order leaves it set). Once stored, the draft is
// spent (FarmDraft::putSection), and the store announced to the draft's data set.
StoreOutcome storeSection(FarmGrid& grid, FarmDraft& draft, CL_Agriculteur& farm, const FarmEntryContext& ctx,
                          bool modified, bool& orderChanged);

}  // namespace tarvel::farm
