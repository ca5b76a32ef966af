#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing.h"
#include "grid_model.h"

namespace tarvel::platform {

// The printout of a string grid as the screen shows it: a title band (date,
// farm, title), then one band per grid row, the first row as a lime header, the
// columns placed in proportion to their screen widths (1.2 x, cut to whole
// pixels); at most 16 columns. A4 landscape, 10 mm margins, page numbers.
class TQRGrille00Frm {
public:
    static constexpr int kMaxColumns = 16;

    // Set by the caller before Prepare.
    const GridModel* LaGrille = nullptr;
    std::string TitreEtat;  // the title
    std::string TypeCol;    // column types: 'T' columns are centred, the others right-aligned

    // Set by Prepare.
    std::string NomAgri;  // the current farm's name, or empty
    int NbCol = 0;
    std::vector<int> PosCol;  // left position of each printed column, in report pixels, the first 0

    void Prepare();
    // The pages of the report (Prepare first).
    PrintDocument document() const;
    // Shows the report in the print preview, from which the user prints or saves a PDF.
    bool Preview() const;

    // The date and time printed in the title band; tests fix it.
    std::function<std::string()> dateTime;

    TQRGrille00Frm();
};

// The one grid printout of the program.
extern TQRGrille00Frm QRGrille00Frm;

}  // namespace tarvel::platform
