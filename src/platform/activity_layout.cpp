#include "activity_layout.h"

namespace tarvel::platform {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace activity_pages {
namespace {

using Geometry = ActivityGeometry;

constexpr double kPoints = 0.75;     // page points per report pixel
constexpr double kMargin = 28.35;    // 10 mm, in points
constexpr int kTitleBand = 80, kHeaderBand = 20, kDetailBand = 16, kFooterBand = 20;
constexpr Color kDetailBandColour{255, 255, 225};

double points(double pixels) { return pixels * kPoints; }

class ActivityPages {
public:
    ActivityPages(const output::ActivityPrintout& p, const output::ActivityPrintoutTexts& t) : p_(p), t_(t) {
        doc_.title = p.TitreEtat;
        doc_.orientation = Orientation::Landscape;
        left_ = kMargin;
        right_ = doc_.pageWidth() - kMargin;
        bottom_ = doc_.pageHeight() - kMargin - points(kFooterBand);
    }

    PrintDocument run() {
        newPage();
        titleBand();
        columnHeader();
        for (const output::ActivityPrintoutRow& row : p_.rows) detail(row);
        footer();
        return std::move(doc_);
    }

private:
    const output::ActivityPrintout& p_;
    const output::ActivityPrintoutTexts& t_;
    PrintDocument doc_;
    Drawing* page_ = nullptr;
    double left_ = 0, right_ = 0, bottom_ = 0, y_ = 0;
    int pageNumber_ = 0;

    double columnRight(int c) const {
        return left_ + points(Geometry::kFirstPhaseLeft + c * Geometry::kPhaseStep + Geometry::kValueWidth);
    }
    double labelLeft(int i) const { return left_ + points(Geometry::kLabelLeft[i]); }

    void newPage() {
        page_ = &doc_.newPage();
        ++pageNumber_;
        y_ = kMargin;
    }

    void footer() {
        page_->font = Font{"Arial", 8, false, false, colors::Black};
        page_->text((left_ + right_) / 2, bottom_ + 4, std::to_string(pageNumber_), TextAlign::TopCenter);
    }

    void titleBand() {
        page_->font = Font{"Arial", 14, true, false, colors::Black};
        page_->text(left_ + 4, y_ + 4, p_.NomAgri);
        page_->font = Font{"Arial", 20, true, false, colors::Black};
        page_->text(left_ + 4, y_ + points(32), p_.TitreEtat);
        y_ += points(kTitleBand);
    }

    void columnHeader() {
        const double h = points(kHeaderBand);
        page_->brush = Brush{colors::Lime, BrushStyle::Solid};
        page_->fillRect(left_, y_, right_, y_ + h);
        page_->font = Font{"Arial", 8, true, false, colors::Black};
        const std::string* captions[] = {&t_.name, &t_.category, &t_.unit, &t_.supply, &t_.unit};
        for (int i = 0; i < 5; ++i) page_->text(labelLeft(i), y_ + 3, *captions[i]);
        for (int c = 0; c < output::kActivityColumns; ++c) {
            const std::string& heading = p_.C[static_cast<size_t>(c)];
            if (!heading.empty()) page_->textRight(columnRight(c), y_ + 3, heading);
        }
        y_ += h;
    }

    void detail(const output::ActivityPrintoutRow& row) {
        const double h = points(kDetailBand);
        if (y_ + h > bottom_) {
            footer();
            newPage();
            columnHeader();
        }
        page_->brush = Brush{kDetailBandColour, BrushStyle::Solid};
        page_->fillRect(left_, y_, right_, y_ + h);
        page_->brush = Brush{colors::White, BrushStyle::Solid};
        page_->fillRect(columnRight(Geometry::kWhiteFrom) - points(Geometry::kValueWidth), y_, right_, y_ + h);
        const bool titled = row.Genre == output::ActivityPrintoutRow::Title;
        page_->font = Font{"Arial", 8, titled, false, colors::Black};
        if (!row.NomPro.empty()) page_->text(left_ + points(row.Retrait), y_ + 2, row.NomPro);
        const std::string* labels[] = {&row.NomCat, &row.NomUnite, &row.NomAppro, &row.NomUniteAppro};
        for (int i = 0; i < 4; ++i)
            if (!labels[i]->empty()) page_->text(labelLeft(i + 1), y_ + 2, *labels[i]);
        for (int c = 0; c < output::kActivityColumns; ++c) {
            const std::string& v = row.V[static_cast<size_t>(c)];
            if (!v.empty()) page_->textRight(columnRight(c), y_ + 2, v);
        }
        y_ += h;
    }
};

}  // namespace
}  // namespace activity_pages

PrintDocument activityDocument(const output::ActivityPrintout& printout, const output::ActivityPrintoutTexts& texts) {
    return activity_pages::ActivityPages(printout, texts).run();
}

}  // namespace tarvel::platform
