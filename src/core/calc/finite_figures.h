#pragma once

namespace tarvel::calc {

struct CalculationContext;

// After a farm's calculation: every figure that is no number (a float overflowed to
// infinity, or what followed from one) is taken as 0, and the lines holding one are told
// in the context's log with the farm, the line and its first year, which is then shown:
// a result never shows or carries infinity in silence. The lines told are the farm's
// item formulas, the item and category lines of its results and the indicators; the
// accounts of the results record, which follow from them, only when none of those was
// (then the first one). Gives how many lines were told.
int keepFiguresFinite(const CalculationContext& context);

}  // namespace tarvel::calc
