#include "statement_layout.h"

#include "common/dialogs.h"
#include "print_service.h"

namespace tarvel::platform {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace statement_pages {
namespace {

using Geometry = StatementGeometry;

constexpr Color kDetailBandColour{255, 255, 225};

double reportPoints(double pixels) { return pixels * Geometry::kPoints; }

class StatementPages {
public:
    StatementPages(const output::Statement& s, const StatementLayoutOptions& o, Dialogs* dialogs)
        : s_(s), o_(o), dialogs_(dialogs) {
        doc_.title = s.TitreEtat;
        doc_.orientation = Orientation::Landscape;
        left_ = Geometry::kMargin;
        right_ = doc_.pageWidth() - Geometry::kMargin;
        bottom_ = doc_.pageHeight() - Geometry::kMargin - reportPoints(Geometry::kFooterBand);
    }

    PrintDocument run() {
        newPage();
        titleBand();
        columnHeader();
        for (const output::CL_QrDon& row : s_.rows) detail(row);
        footer();
        return std::move(doc_);
    }

private:
    const output::Statement& s_;
    const StatementLayoutOptions& o_;
    Dialogs* dialogs_;
    PrintDocument doc_;
    Drawing* page_ = nullptr;
    double left_ = 0, right_ = 0, bottom_ = 0, y_ = 0;
    int pageNumber_ = 0;

    void newPage() {
        page_ = &doc_.newPage();
        ++pageNumber_;
        y_ = Geometry::kMargin;
    }

    void footer() {
        page_->font = Font{"Arial", 8, false, false, colors::Black};
        page_->text((left_ + right_) / 2, bottom_ + 4, std::to_string(pageNumber_), TextAlign::TopCenter);
    }

    double columnRight(int c) const { return left_ + reportPoints(Geometry::kYearLeft[c] + Geometry::kValueWidth); }
    int firstColumn() const { return o_.quantities ? 1 : 0; }

    void titleBand() {
        const double h = reportPoints(o_.quantities ? Geometry::kQuantityTitleBand : Geometry::kTitleBand);
        page_->brush = Brush{colors::Aqua, BrushStyle::Solid};
        page_->fillRect(left_, y_, right_, y_ + h);
        page_->font = Font{"Arial", 8, false, true, colors::Black};
        page_->text(left_ + 4, y_ + 4, o_.dateTime);
        page_->font = Font{"Arial", 14, true, false, colors::Black};
        page_->text(left_ + 4, y_ + reportPoints(20), s_.NomAgri);
        page_->font = Font{"Arial", 20, true, false, colors::Black};
        page_->text(left_ + 4, y_ + reportPoints(48), s_.TitreEtat);
        if (!o_.quantities) {
            page_->font = Font{"Arial", 10, false, false, colors::Black};
            page_->text(left_ + reportPoints(Geometry::kYearLeft[7]), y_ + reportPoints(24), s_.ValeurEn + " : " + s_.UniteMonnaie);
        }
        y_ += h;
    }

    void columnHeader() {
        const double h = reportPoints(Geometry::kHeaderBand);
        page_->brush = Brush{colors::Lime, BrushStyle::Solid};
        page_->fillRect(left_, y_, right_, y_ + h);
        page_->pen = Pen{colors::Black, 1, PenStyle::Solid};
        page_->line(left_, y_, right_, y_);
        page_->line(left_, y_ + h, right_, y_ + h);
        page_->font = Font{"Arial", 9, true, false, colors::Black};
        if (o_.quantities && !o_.unitHeader.empty())
            page_->text(left_ + reportPoints(Geometry::kUnitLeft), y_ + 3, o_.unitHeader);
        for (int c = firstColumn(); c < 11; ++c) {
            const std::string& year = s_.LabAn[static_cast<size_t>(c)];
            if (!year.empty()) page_->textRight(columnRight(c), y_ + 3, year);
        }
        y_ += h;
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
        if (y_ + h > bottom_) {
            footer();
            newPage();
            columnHeader();
        }
        page_->brush = Brush{kDetailBandColour, BrushStyle::Solid};
        page_->fillRect(left_, y_, right_, y_ + h);
        if (row.Genre == output::kRuleRow) {
            page_->pen = Pen{colors::Black, 1, PenStyle::Solid};
            page_->line(left_, y_, right_, y_);
        }
        const Color colour = Color::fromBgr(row.Couleur);
        page_->font = Font{"Arial", 8, false, false, colour};
        if (!row.Intitule.empty()) page_->text(left_ + reportPoints(row.Retrait), y_ + 2, row.Intitule);
        if (o_.quantities && !row.LibUnite.empty()) page_->text(left_ + reportPoints(Geometry::kUnitLeft), y_ + 2, row.LibUnite);
        const auto cells = output::valueCells(row, o_.decimals, o_.quantities);
        for (int c = firstColumn(); c < 11; ++c) {
            const std::string& cell = cells[static_cast<size_t>(c)];
            if (!cell.empty()) page_->textRight(columnRight(c), y_ + 2, cell);
        }
        y_ += h;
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
