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

// Watches the floating-point exception flags over a calculation. Figures that are
// numbers give numbers unless an operation overflows, divides by zero or has no
// result (infinity minus infinity, zero times infinity...), which raises its flag:
// when none was raised, every figure the calculation wrote is a number and the
// sweep of keepFiguresFinite has nothing to do. The flags raised before the watch
// are raised again when it ends, so a watch inside another hides nothing from it.
class FigureWatch {
public:
    FigureWatch();
    ~FigureWatch();
    FigureWatch(const FigureWatch&) = delete;
    FigureWatch& operator=(const FigureWatch&) = delete;

    // True when a figure may have become no number since the watch began.
    bool mayHaveOverflowed() const;

private:
    int before_;
};

}  // namespace tarvel::calc
