/*
 * Prints a string grid as a banded report. Prepare turns the column widths into cumulative
 * positions, document lays out the rows with them, and Preview hands the pages to the print
 * service. Cell texts are read only while document runs, but NbCol and PosCol date from the last
 * Prepare, so the grid must stay alive and keep its columns in between.
 */
#include "grid_printout.h"

#include <cstdio>
#include <ctime>

#include "banded_page.h"
#include "common/date_text.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "print_service.h"

namespace tarvel::platform {

TQRGrille00Frm QRGrille00Frm;

namespace {

// Report pixels (a 96 dpi screen) to page points.
constexpr double kPt = BandedPage::kPoints;
constexpr double kTitleBand = 107 * kPt;
constexpr double kDetailBand = 20 * kPt;
constexpr double kFooter = 20 * kPt;
constexpr Color kInfoTip{255, 255, 225};

std::string now() { return tarvel::nowText(false); }

}  // namespace

TQRGrille00Frm::TQRGrille00Frm() : dateTime(now) {}

void TQRGrille00Frm::Prepare() {
    NomAgri = AgriEnCours ? AgriEnCours->Nom : std::string();
    NbCol = LaGrille ? LaGrille->ColCount() : 0;
    if (NbCol > kMaxColumns) NbCol = kMaxColumns;
    // One entry more than there are columns, so that PosCol[c + 1] is the right edge of column c
    // even for the last one.
    PosCol.assign(static_cast<size_t>(NbCol) + 1, 0);
    for (int c = 0; c < NbCol; ++c) {
        int width = LaGrille->colHidden(c) ? 0 : LaGrille->ColWidths(c);
        // Each width is cut before it is added: 64 and 33 become 76 and 39, giving positions 0,
        // 76, 115. A hidden column adds 0.
        PosCol[static_cast<size_t>(c) + 1] = PosCol[static_cast<size_t>(c)] + static_cast<int>(1.2 * width);
    }
}

PrintDocument TQRGrille00Frm::document() const {
    BandedPage pages(TitreEtat, BandedPage::Options{kFooter, TextAlign::TopCenter});
    const double left = pages.left(), right = pages.right();
    pages.titleBand(kTitleBand, dateTime ? dateTime() : std::string(), NomAgri, TitreEtat);
    // The grid's first row is its header, printed once.
    const int rows = LaGrille ? LaGrille->RowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        const double y = pages.band(kDetailBand);
        // Fetched again for each row, after band(), because the rows can run over several pages.
        Drawing& page = pages.page();
        bool header = r == 0;
        page.brush = Brush{header ? colors::Lime : kInfoTip, BrushStyle::Solid};
        page.fillRect(left, y, right, y + kDetailBand);
        if (header) {
            page.pen = Pen{colors::Black, 1, PenStyle::Solid};
            page.line(left, y, right, y);
            page.line(left, y + kDetailBand, right, y + kDetailBand);
        }
        page.font = Font{"Arial", 9, false, false, colors::Black};
        for (int c = 0; c < NbCol; ++c) {
            const std::string& cell = LaGrille->Cells(c, r);
            if (cell.empty()) continue;
            double cellLeft = left + PosCol[static_cast<size_t>(c)] * kPt;
            double width = (PosCol[static_cast<size_t>(c) + 1] - PosCol[static_cast<size_t>(c)]) * kPt;
            // Columns past the end of TypeCol are right-aligned: "T" with three columns centres
            // just the first.
            bool centred = static_cast<size_t>(c) < TypeCol.size() && TypeCol[static_cast<size_t>(c)] == 'T';
            if (centred) page.text(cellLeft + width / 2, y + 2, cell, TextAlign::TopCenter);
            else page.text(cellLeft + width - 2, y + 2, cell, TextAlign::TopRight);
        }
    }
    return pages.finish();
}

bool TQRGrille00Frm::Preview() const { return printService().preview(document()); }

}  // namespace tarvel::platform
