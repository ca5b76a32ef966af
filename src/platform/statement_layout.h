#pragma once

#include <string>

#include "banded_page.h"
#include "drawing.h"
#include "output/statement.h"

namespace tarvel {
class Dialogs;
}

namespace tarvel::platform {

class PrintService;

// How a statement is laid out.
struct StatementLayoutOptions {
    int decimals = 0;        // the decimals in force, 0 or 2
    // The quantity printouts: a shorter title band without "Valeur en", a unit column,
    // ten year columns and each row's own decimals; eleven-value rows are not printed.
    bool quantities = false;
    std::string dateTime;    // printed at the top left of the title band
    std::string unitHeader;  // the title of the unit column of the quantity printouts
};

// Report geometry, in report pixels (96 to the inch) from the left margin.
struct StatementGeometry {
    static constexpr int kYearLeft[11] = {208, 286, 365, 443, 521, 600, 678, 756, 834, 913, 991};
    static constexpr int kValueWidth = 56;  // values are right-aligned in it
    static constexpr int kUnitLeft = 192;
    static constexpr int kTitleBand = 107, kQuantityTitleBand = 80;
    static constexpr int kHeaderBand = 20, kDetailBand = 16, kFooterBand = 20;
    static constexpr double kPoints = BandedPage::kPoints;  // page points per report pixel
    static constexpr double kMargin = BandedPage::kMargin;  // 10 mm, in points
};

// A statement as a banded A4 landscape document: on the first page a title band (date
// and time, farm name, title, "Valeur en : " and the currency unit), on every page the
// column header (lime, ruled above and below, the year titles) and the page number at
// the bottom, then one detail band per row in the info-tip colour, as many pages as the
// rows take. Rows of a kind the layout does not know are passed over with the message
// "Oubli Complete Donnees" when dialogs are given.
PrintDocument statementDocument(const output::Statement& statement, const StatementLayoutOptions& options,
                                Dialogs* dialogs = nullptr);

// Builds the statement of the output number, lays it out and shows it in the print
// preview; false when there is nothing to print (the builder said why).
bool printStatement(int outputNumber, const output::StatementRequest& request, const StatementLayoutOptions& options,
                    Dialogs& dialogs, PrintService& printer);

}  // namespace tarvel::platform
