#include "activity_layout.h"

#include "banded_page.h"

namespace tarvel::platform {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace activity_pages {
namespace {

using Geometry = ActivityGeometry;

constexpr int kTitleBand = 80, kHeaderBand = 20, kDetailBand = 16;
constexpr Color kDetailBandColour{255, 255, 225};

double points(double pixels) { return BandedPage::points(pixels); }

class ActivityPages : BandedReport<ActivityPages> {
public:
    ActivityPages(const output::ActivityPrintout& p, const output::ActivityPrintoutTexts& t)
        : BandedReport(p.TitreEtat), p_(p), t_(t) {}

    PrintDocument run() { return print(p_.rows); }

private:
    friend BandedReport;
    const output::ActivityPrintout& p_;
    const output::ActivityPrintoutTexts& t_;

    double columnRight(int c) const {
        return left() + points(Geometry::kFirstPhaseLeft + c * Geometry::kPhaseStep + Geometry::kValueWidth);
    }
    double labelLeft(int i) const { return left() + points(Geometry::kLabelLeft[i]); }

    void titleBand() {
        const double y = pages_.fixedBand(points(kTitleBand));
        Drawing& page = pages_.page();
        page.font = Font{"Arial", 14, true, false, colors::Black};
        page.text(left() + 4, y + 4, p_.NomAgri);
        page.font = Font{"Arial", 20, true, false, colors::Black};
        page.text(left() + 4, y + points(32), p_.TitreEtat);
    }

    void columnHeader() {
        const double h = points(kHeaderBand);
        const double y = pages_.fixedBand(h);
        Drawing& page = pages_.page();
        page.brush = Brush{colors::Lime, BrushStyle::Solid};
        page.fillRect(left(), y, right(), y + h);
        page.font = Font{"Arial", 8, true, false, colors::Black};
        const std::string* captions[] = {&t_.name, &t_.category, &t_.unit, &t_.supply, &t_.unit};
        for (int i = 0; i < 5; ++i) page.text(labelLeft(i), y + 3, *captions[i]);
        for (int c = 0; c < output::kActivityColumns; ++c) {
            const std::string& heading = p_.C[static_cast<size_t>(c)];
            if (!heading.empty()) page.textRight(columnRight(c), y + 3, heading);
        }
    }

    void detail(const output::ActivityPrintoutRow& row) {
        const double h = points(kDetailBand);
        const double y = pages_.band(h);
        Drawing& page = pages_.page();
        page.brush = Brush{kDetailBandColour, BrushStyle::Solid};
        page.fillRect(left(), y, right(), y + h);
        page.brush = Brush{colors::White, BrushStyle::Solid};
        page.fillRect(columnRight(Geometry::kWhiteFrom) - points(Geometry::kValueWidth), y, right(), y + h);
        const bool titled = row.Genre == output::ActivityPrintoutRow::Title;
        page.font = Font{"Arial", 8, titled, false, colors::Black};
        if (!row.NomPro.empty()) page.text(left() + points(row.Retrait), y + 2, row.NomPro);
        const std::string* labels[] = {&row.NomCat, &row.NomUnite, &row.NomAppro, &row.NomUniteAppro};
        for (int i = 0; i < 4; ++i)
            if (!labels[i]->empty()) page.text(labelLeft(i + 1), y + 2, *labels[i]);
        for (int c = 0; c < output::kActivityColumns; ++c) {
            const std::string& v = row.V[static_cast<size_t>(c)];
            if (!v.empty()) page.textRight(columnRight(c), y + 2, v);
        }
    }
};

}  // namespace
}  // namespace activity_pages

PrintDocument activityDocument(const output::ActivityPrintout& printout, const output::ActivityPrintoutTexts& texts) {
    return activity_pages::ActivityPages(printout, texts).run();
}

}  // namespace tarvel::platform
