#include "activity/ActivityGridRows.h"

#include <memory>
#include <string>

#include "model/CL_Atelier.h"
#include "payload.h"

namespace tarvel::ui {

CL_ItemParAtelier* ligneModifiee(tarvel::platform::GridModel& g, int row) {
    if (CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, row)) {
        if (line->Flag != 'N') line->Flag = 'M';
        return line;
    }
    auto fresh = std::make_unique<CL_ItemParAtelier>();
    fresh->Flag = 'N';
    CL_ItemParAtelier* line = fresh.get();
    g.setPayload(0, row, tarvel::platform::Payload::adopt(std::move(fresh)));
    g.setCell(0, row, std::to_string(row));
    return line;
}

}  // namespace tarvel::ui
