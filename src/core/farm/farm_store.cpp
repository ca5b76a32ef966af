#include "farm/farm_store.h"

namespace tarvel::farm {

StoreOutcome storeSection(FarmGrid& grid, FarmDraft& draft, CL_Agriculteur& farm, const FarmEntryContext& ctx,
                          bool modified, bool& orderChanged) {
    StoreOutcome out;
    const int s = grid.section;
    if (s == section::Results || s == section::None || !modified) return out;
    out.check = VerifGrille(grid);
    if (!out.check.ok) {
        out.kind = StoreOutcome::Refused;
        return out;
    }
    if (!out.check.notice.empty()) out.messages.push_back(out.check.notice);
    CL_Agriculteur& copy = draft.farm();
    DeGrille(grid, copy, ctx, &out.messages);
    if (orderChanged) {
        if (StockerOrdre(grid, copy, ctx))
            orderChanged = false;
        else
            out.messages.push_back(kNoOrder);
    }
    draft.putSection(farm, s);
    out.kind = StoreOutcome::Stored;
    return out;
}

}  // namespace tarvel::farm
