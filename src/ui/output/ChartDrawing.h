#pragma once

#include <vector>

#include "drawing.h"
#include "output/chart.h"

namespace tarvel::ui {

// The brush of a chart pattern.
platform::BrushStyle brushOf(output::ChartPattern pattern);

// Chart commands (device units, colours 0xRRGGBB) as a drawing of that size,
// which the platform paints on a window or a page.
platform::Drawing chartDrawing(const std::vector<output::ChartCommand>& commands, double width, double height,
                               double unitsPerInch);

}  // namespace tarvel::ui
