#include "grid_printout.h"

#include <cstdio>
#include <ctime>

#include "common/date_text.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "print_service.h"

namespace tarvel::platform {

TQRGrille00Frm QRGrille00Frm;

namespace {

// Report pixels (a 96 dpi screen) to page points.
constexpr double kPt = 0.75;
constexpr double kMargin = 28.35;  // 10 mm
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
    PosCol.assign(static_cast<size_t>(NbCol) + 1, 0);
    for (int c = 0; c < NbCol; ++c) {
        int width = LaGrille->colHidden(c) ? 0 : LaGrille->ColWidths(c);
        PosCol[static_cast<size_t>(c) + 1] = PosCol[static_cast<size_t>(c)] + static_cast<int>(1.2 * width);
    }
}

PrintDocument TQRGrille00Frm::document() const {
    PrintDocument doc;
    doc.title = TitreEtat;
    doc.orientation = Orientation::Landscape;
    const double right = doc.pageWidth() - kMargin;
    const double bottom = doc.pageHeight() - kMargin - kFooter;

    Drawing* page = &doc.newPage();
    double y = kMargin;
    auto footer = [&](Drawing& p, int number) {
        p.font = Font{"Arial", 8, false, false, colors::Black};
        p.text((kMargin + right) / 2, doc.pageHeight() - kMargin - kFooter + 4, std::to_string(number),
               TextAlign::TopCenter);
    };

    // Title band, first page only.
    page->brush = Brush{colors::Aqua, BrushStyle::Solid};
    page->fillRect(kMargin, y, right, y + kTitleBand);
    page->font = Font{"Arial", 8, false, true, colors::Black};
    page->text(kMargin + 4, y + 4, dateTime ? dateTime() : std::string());
    page->font = Font{"Arial", 14, true, false, colors::Black};
    page->text(kMargin + 4, y + 20 * kPt, NomAgri);
    page->font = Font{"Arial", 20, true, false, colors::Black};
    page->text(kMargin + 4, y + 48 * kPt, TitreEtat);
    y += kTitleBand;

    int rows = LaGrille ? LaGrille->RowCount() : 0;
    int pageNumber = 1;
    for (int r = 0; r < rows; ++r) {
        if (y + kDetailBand > bottom) {
            footer(*page, pageNumber++);
            page = &doc.newPage();
            y = kMargin;
        }
        bool header = r == 0;
        page->brush = Brush{header ? colors::Lime : kInfoTip, BrushStyle::Solid};
        page->fillRect(kMargin, y, right, y + kDetailBand);
        if (header) {
            page->pen = Pen{colors::Black, 1, PenStyle::Solid};
            page->line(kMargin, y, right, y);
            page->line(kMargin, y + kDetailBand, right, y + kDetailBand);
        }
        page->font = Font{"Arial", 9, false, false, colors::Black};
        for (int c = 0; c < NbCol; ++c) {
            const std::string& cell = LaGrille->Cells(c, r);
            if (cell.empty()) continue;
            double left = kMargin + PosCol[static_cast<size_t>(c)] * kPt;
            double width = (PosCol[static_cast<size_t>(c) + 1] - PosCol[static_cast<size_t>(c)]) * kPt;
            bool centred = static_cast<size_t>(c) < TypeCol.size() && TypeCol[static_cast<size_t>(c)] == 'T';
            if (centred) page->text(left + width / 2, y + 2, cell, TextAlign::TopCenter);
            else page->text(left + width - 2, y + 2, cell, TextAlign::TopRight);
        }
        y += kDetailBand;
    }
    footer(*page, pageNumber);
    return doc;
}

bool TQRGrille00Frm::Preview() const { return printService().preview(document()); }

}  // namespace tarvel::platform
