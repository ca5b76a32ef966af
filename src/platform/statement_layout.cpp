#include "statement_layout.h"

#include "banded_page.h"
#include "common/dialogs.h"
#include "print_service.h"

namespace tarvel::platform {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace statement_pages {
namespace {

using Geometry = StatementGeometry;

constexpr Color kDetailBandColour{255, 255, 225};

double reportPoints(double pixels) { return BandedPage::points(pixels); }

class StatementPages : BandedReport<StatementPages> {
public:
    StatementPages(const output::Statement& s, const StatementLayoutOptions& o, Dialogs* dialogs)
        : BandedReport(s.TitreEtat), s_(s), o_(o), dialogs_(dialogs) {}

    PrintDocument run() { return print(s_.rows); }

private:
    friend BandedReport;
    const output::Statement& s_;
    const StatementLayoutOptions& o_;
    Dialogs* dialogs_;

    double columnRight(int c) const { return left() + reportPoints(Geometry::kYearLeft[c] + Geometry::kValueWidth); }
    int firstColumn() const { return o_.quantities ? 1 : 0; }

    void titleBand() {
        const double h = reportPoints(o_.quantities ? Geometry::kQuantityTitleBand : Geometry::kTitleBand);
        const double y = pages_.titleBand(h, o_.dateTime, s_.NomAgri, s_.TitreEtat);
        Drawing& page = pages_.page();
        if (!o_.quantities) {
            page.font = Font{"Arial", 10, false, false, colors::Black};
            page.text(left() + reportPoints(Geometry::kYearLeft[7]), y + reportPoints(24), s_.ValeurEn + " : " + s_.UniteMonnaie);
        }
    }

    void columnHeader() {
        const double h = reportPoints(Geometry::kHeaderBand);
        const double y = pages_.fixedBand(h);
        Drawing& page = pages_.page();
        page.brush = Brush{colors::Lime, BrushStyle::Solid};
        page.fillRect(left(), y, right(), y + h);
        page.pen = Pen{colors::Black, 1, PenStyle::Solid};
        page.line(left(), y, right(), y);
        page.line(left(), y + h, right(), y + h);
        page.font = Font{"Arial", 9, true, false, colors::Black};
        if (o_.quantities && !o_.unitHeader.empty())
            page.text(left() + reportPoints(Geometry::kUnitLeft), y + 3, o_.unitHeader);
        for (int c = firstColumn(); c < 11; ++c) {
            const std::string& year = s_.LabAn[static_cast<size_t>(c)];
            if (!year.empty()) page.textRight(columnRight(c), y + 3, year);
        }
    }

    bool printable(int genre) const {
        switch (genre) {
            case output::kValueRow:
            case output::kTitleRow:
            case output::kSubtitleRow:
            case output::kBlankRow:
            case output::kRuleRow: return true;
            case output::kElevenValueRow: return !o_.quantities;
            default: return false;
        }
    }

    void detail(const output::CL_QrDon& row) {
        if (!printable(row.Genre)) {
            if (dialogs_) dialogs_->message("Oubli Complete Donnees", "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return;
        }
        const double h = reportPoints(Geometry::kDetailBand);
        const double y = pages_.band(h);
        Drawing& page = pages_.page();
        page.brush = Brush{kDetailBandColour, BrushStyle::Solid};
        page.fillRect(left(), y, right(), y + h);
        if (row.Genre == output::kRuleRow) {
            page.pen = Pen{colors::Black, 1, PenStyle::Solid};
            page.line(left(), y, right(), y);
        }
        const Color colour = Color::fromBgr(row.Couleur);
        page.font = Font{"Arial", 8, false, false, colour};
        if (!row.Intitule.empty()) page.text(left() + reportPoints(row.Retrait), y + 2, row.Intitule);
        if (o_.quantities && !row.LibUnite.empty()) page.text(left() + reportPoints(Geometry::kUnitLeft), y + 2, row.LibUnite);
        const auto cells = output::valueCells(row, o_.decimals, o_.quantities);
        for (int c = firstColumn(); c < 11; ++c) {
            const std::string& cell = cells[static_cast<size_t>(c)];
            if (!cell.empty()) page.textRight(columnRight(c), y + 2, cell);
        }
    }
};

}  // namespace
}  // namespace statement_pages
PrintDocument statementDocument(const output::Statement& statement, const StatementLayoutOptions& options,
                                Dialogs* dialogs) {
    return statement_pages::StatementPages(statement, options, dialogs).run();
}

bool printStatement(int outputNumber, const output::StatementRequest& request, const StatementLayoutOptions& options,
                    Dialogs& dialogs, PrintService& printer) {
    auto statement = output::buildStatement(outputNumber, request, dialogs);
    if (!statement) return false;
    return printer.preview(statementDocument(*statement, options, &dialogs));
}

}  // namespace tarvel::platform
