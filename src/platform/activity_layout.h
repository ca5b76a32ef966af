#pragma once

#include "drawing.h"
#include "output/activity_printout.h"

namespace tarvel::platform {

// Report geometry of the activity printout, in report pixels (96 to the inch) from
// the left margin.
struct ActivityGeometry {
    static constexpr int kLabelLeft[5] = {0, 100, 160, 240, 300};  // name, category, unit, supply, its unit
    static constexpr int kFirstPhaseLeft = 368;
    static constexpr int kPhaseStep = 49;
    static constexpr int kValueWidth = 45;  // values and headings are right-aligned in it
    static constexpr int kWhiteFrom = 9;    // the last five value columns stand on white
};

// An activity printout as an A4 landscape document: the farm and the activity's name
// on the first page, the column header (lime) on every page, one info-tip band per row,
// the page number at the bottom.
PrintDocument activityDocument(const output::ActivityPrintout& printout, const output::ActivityPrintoutTexts& texts);

}  // namespace tarvel::platform
