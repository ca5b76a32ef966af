#include "farm/farm_store.h"

namespace tarvel::farm {

StoreOutcome storeSection(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx, bool modified,
                          bool& orderChanged) {
    StoreOutcome out;
    const int s = grid.section;
    if (s == section::Results || s == section::None || !modified) return out;
    out.check = VerifGrille(grid);
    if (!out.check.ok) {
        out.kind = StoreOutcome::Refused;
        return out;
    }
    if (!out.check.notice.empty()) out.messages.push_back(out.check.notice);
    DeGrille(grid, farm, ctx, &out.messages);
    if (orderChanged) {
        if (StockerOrdre(grid, farm))
            orderChanged = false;
        else
            out.messages.push_back(kNoOrder);
    }
    out.kind = StoreOutcome::Stored;
    return out;
}

}  // namespace tarvel::farm
