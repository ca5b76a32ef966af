#pragma once

#include <functional>
#include <string>

#include "drawing.h"

namespace tarvel::platform {

// The pages of a banded report: A4 landscape, bands stacked from the top margin
// down, a new page when a band would run into the page footer, the footer band
// repeated on the new page's top (the column header) and the page number at
// the foot of every page. The caller draws each band on page() from the top
// the band was given.
class BandedPage {
public:
    static constexpr double kPoints = 0.75;     // page points per report pixel (96 to the inch)
    static constexpr double kMargin = 28.35;    // 10 mm, in points
    static constexpr double points(double pixels) { return pixels * kPoints; }

    struct Options {
        double footerBand = points(20);  // kept free at the bottom of every page, in points
        TextAlign pageNumberAlign = TextAlign::TopCenter;  // centred, or at the right edge
    };

    explicit BandedPage(std::string title) : BandedPage(std::move(title), Options{}) {}
    BandedPage(std::string title, Options options);

    // The band printed at the top of every page after the first (the column header).
    void repeatOnEveryPage(std::function<void()> header) { header_ = std::move(header); }

    Drawing& page() { return *page_; }
    double left() const { return left_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    double top() const { return y_; }  // where the next band starts

    // A band of height h at the current place, without a page break (title and
    // header bands); its top.
    double fixedBand(double h);
    // The title band of the first page (aqua): the date and time at the top left, the
    // farm below it, the title below that; its top.
    double titleBand(double h, const std::string& dateTime, const std::string& farm, const std::string& title);
    // A detail band of height h: on a new page, under its repeated header, when it
    // would run into the footer; its top.
    double band(double h);

    // The last page's number printed; the pages.
    PrintDocument finish();

private:
    void newPage();
    void footer();

    PrintDocument doc_;
    Options options_;
    std::function<void()> header_;
    Drawing* page_ = nullptr;
    double left_ = 0, right_ = 0, bottom_ = 0, y_ = 0;
    int pageNumber_ = 0;
};

// A report on banded pages: a title band, a column header repeated at the top of
// every page, then a detail band per row. The report (Report, which befriends this
// base) draws them in its titleBand(), columnHeader() and detail(row).
template <class Report>
class BandedReport {
public:
    BandedReport(const BandedReport&) = delete;
    BandedReport& operator=(const BandedReport&) = delete;

protected:
    explicit BandedReport(std::string title, BandedPage::Options options = {})
        : pages_(std::move(title), options) {
        pages_.repeatOnEveryPage([this] { report().columnHeader(); });
    }

    template <class Rows>
    PrintDocument print(const Rows& rows) {
        report().titleBand();
        report().columnHeader();
        for (const auto& row : rows) report().detail(row);
        return pages_.finish();
    }

    double left() const { return pages_.left(); }
    double right() const { return pages_.right(); }

    BandedPage pages_;

private:
    Report& report() { return static_cast<Report&>(*this); }
};

}  // namespace tarvel::platform
