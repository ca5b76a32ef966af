#include "banded_page.h"

#include <utility>

namespace tarvel::platform {

BandedPage::BandedPage(std::string title, Options options) : options_(options) {
    doc_.title = std::move(title);
    doc_.orientation = Orientation::Landscape;
    left_ = kMargin;
    right_ = doc_.pageWidth() - kMargin;
    bottom_ = doc_.pageHeight() - kMargin - options_.footerBand;
    newPage();
}

void BandedPage::newPage() {
    page_ = &doc_.newPage();
    ++pageNumber_;
    y_ = kMargin;
}

void BandedPage::footer() {
    page_->font = Font{"Arial", 8, false, false, colors::Black};
    const bool atRight = options_.pageNumberAlign == TextAlign::TopRight;
    page_->text(atRight ? right_ : (left_ + right_) / 2, bottom_ + 4, std::to_string(pageNumber_),
                options_.pageNumberAlign);
}

double BandedPage::fixedBand(double h) {
    const double top = y_;
    y_ += h;
    return top;
}

double BandedPage::titleBand(double h, const std::string& dateTime, const std::string& farm,
                             const std::string& title) {
    const double y = fixedBand(h);
    page_->brush = Brush{colors::Aqua, BrushStyle::Solid};
    page_->fillRect(left_, y, right_, y + h);
    page_->font = Font{"Arial", 8, false, true, colors::Black};
    page_->text(left_ + 4, y + 4, dateTime);
    page_->font = Font{"Arial", 14, true, false, colors::Black};
    page_->text(left_ + 4, y + points(20), farm);
    page_->font = Font{"Arial", 20, true, false, colors::Black};
    page_->text(left_ + 4, y + points(48), title);
    return y;
}

double BandedPage::band(double h) {
    if (y_ + h > bottom_) {
        footer();
        newPage();
        if (header_) header_();
    }
    return fixedBand(h);
}

PrintDocument BandedPage::finish() {
    footer();
    return std::move(doc_);
}

}  // namespace tarvel::platform
