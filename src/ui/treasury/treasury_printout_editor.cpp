#include "treasury/treasury_printout_editor.h"

#include <algorithm>

#include "banded_page.h"
#include "common/CL_Trad.h"
#include "model/CL_Item.h"
#include "model/CL_AgriRes.h"
#include "model/CL_SystemeUnite.h"
#include "treasury/treasury_table.h"

namespace tarvel::ui {

using platform::Font;
using platform::TextAlign;
namespace colors = platform::colors;

void TreasuryPrintoutTexts::TexteCaption(CL_Trad& trad) {
    for (size_t m = 0; m < monthNames.size(); ++m)
        monthNames[m] = trad.TrouveCaption(kValueSection, "LC_LabM" + std::to_string(m));
    valueTitle = trad.TrouveCaption(kValueSection, "LC_QRTresoValFrm");
    quantityTitle = trad.TrouveCaption(kQuantitySection, "LC_QRTresoQuantFrm");
    unitHeader = trad.TrouveCaption(kQuantitySection, "LC_LabUnite");
    valueIn = trad.TrouveCaption("CL_Trad", "LC_ValeurEn");
    // The report is not among the objects the message driver reaches: the title's
    // words come from the message table kept at its reading.
    if (std::string m = trad.Message(kValueSection, "L_TresoDe"); !m.empty()) from = m;
    if (std::string m = trad.Message(kValueSection, "L_TresoA"); !m.empty()) to = m;
}

void TreasuryPrintoutTexts::TexteChaine(CL_Trad& trad) {
    from = trad.TrouveTexte(kValueSection, "L_TresoDe");
    to = trad.TrouveTexte(kValueSection, "L_TresoA");
}

namespace {

// The unit of an item row's item; " " for any other row.
std::string rowUnit(const CL_TresoMens* line) {
    if (!line || line->TypeLigne != CL_TresoMens::ItemRow || !line->QuanVal || !line->QuanVal->Item ||
        !line->QuanVal->Item->Systeme)
        return " ";
    return line->QuanVal->Item->Systeme->UTrans;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

TreasuryPrintout prepareTreasuryPrintout(const treasury::TreasuryTable& table, int leftmostMonth,
                                         const std::string& farmName, const std::string& currencyUnit,
                                         const TreasuryPrintoutTexts& texts) {
    using namespace treasury;
    TreasuryPrintout p;
    p.quantities = table.ValQuant == kQuantities;
    p.NomAgri = farmName;
    p.documentTitle = p.quantities ? texts.quantityTitle : texts.valueTitle;
    if (!p.quantities) p.valueIn = texts.valueIn + " : " + currencyUnit;
    if (p.quantities) p.unitHeader = texts.unitHeader;

    // Months past the 120th hold nothing: the printout stops at the last one.
    const int first = std::clamp(leftmostMonth, 0, kMonths - 1);
    const int count = std::min(12, kMonths - first);
    const int last = first + count - 1;
    p.firstMonth = first;
    auto monthAndYear = [&](int m) {
        return texts.monthNames[static_cast<size_t>(m % 12)] + "  " + std::to_string(table.An0 + m / 12);
    };
    p.TitreEtat = texts.from + " " + monthAndYear(first) + " " + texts.to + " " + monthAndYear(last);
    for (int k = 0; k < count; ++k) p.monthLabels.push_back(texts.monthNames[static_cast<size_t>((first + k) % 12)]);

    const int firstColumn = (p.quantities ? kFirstQuantityMonthColumn : kFirstValueMonthColumn) + first;
    const CellTable& grid = table.Grille;
    for (int r = 1; r < grid.RowCount; ++r) {
        const CL_TresoMens* line =
            r < static_cast<int>(table.rowLines.size()) ? table.rowLines[static_cast<size_t>(r)] : nullptr;
        TreasuryPrintout::Row row;
        row.title = grid.cell(0, r);
        if (p.quantities) row.unit = rowUnit(line);
        bool empty = blank(row.title);
        for (int k = 0; k < count; ++k) {
            row.values.push_back(grid.cell(firstColumn + k, r));
            empty = empty && blank(row.values.back());
        }
        // The grid's last row is kept empty for the user: nothing to print.
        if (!line && empty) continue;
        p.rows.push_back(std::move(row));
    }
    return p;
}

namespace {

constexpr double kTitleBand = 78;
constexpr double kHeaderBand = 16;
constexpr double kDetailBand = 13;
constexpr double kFooter = 16;
constexpr double kTitleColumn = 190;
constexpr double kUnitColumn = 42;

}  // namespace

platform::PrintDocument treasuryPrintoutDocument(const TreasuryPrintout& p, const std::string& dateTime) {
    platform::BandedPage::Options options;
    options.footerBand = kFooter;
    platform::BandedPage pages(p.documentTitle, options);
    const double left = pages.left();
    const double right = pages.right();
    const double unitLeft = left + kTitleColumn;
    const double monthsLeft = unitLeft + (p.quantities ? kUnitColumn : 0);
    const double monthWidth = (right - monthsLeft) / 12;
    // Value k and its month label share one right edge.
    auto monthRight = [&](size_t k) { return monthsLeft + monthWidth * static_cast<double>(k + 1) - 3; };

    auto headings = [&] {
        const double y = pages.fixedBand(kHeaderBand);
        platform::Drawing& page = pages.page();
        page.pen = platform::Pen{colors::Black, 1, platform::PenStyle::Solid};
        page.line(left, y, right, y);
        page.line(left, y + kHeaderBand, right, y + kHeaderBand);
        page.font = Font{"Arial", 8, true, false, colors::Black};
        if (p.quantities) page.text(unitLeft + 2, y + 3, p.unitHeader);
        for (size_t k = 0; k < p.monthLabels.size(); ++k) page.textRight(monthRight(k), y + 3, p.monthLabels[k]);
    };
    pages.repeatOnEveryPage(headings);

    {
        const double y = pages.fixedBand(kTitleBand);
        platform::Drawing& page = pages.page();
        page.font = Font{"Arial", 8, false, true, colors::Black};
        page.text(left, y, dateTime);
        page.font = Font{"Arial", 12, true, false, colors::Black};
        page.text(left, y + 14, p.NomAgri);
        page.font = Font{"Arial", 16, true, false, colors::Black};
        page.text(left, y + 32, p.TitreEtat);
        page.font = Font{"Arial", 9, false, false, colors::Black};
        if (!p.valueIn.empty()) page.text(left, y + 58, p.valueIn);
    }
    headings();

    for (const TreasuryPrintout::Row& row : p.rows) {
        const double y = pages.band(kDetailBand);
        platform::Drawing& page = pages.page();
        page.font = Font{"Arial", 8, false, false, colors::Black};
        page.text(left, y + 2, row.title);
        if (p.quantities) page.text(unitLeft + 2, y + 2, row.unit);
        for (size_t k = 0; k < row.values.size(); ++k)
            if (!blank(row.values[k])) page.textRight(monthRight(k), y + 2, row.values[k]);
    }
    return pages.finish();
}

}  // namespace tarvel::ui
