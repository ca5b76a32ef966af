#pragma once

#include <functional>
#include <string>

#include "common/translation_participants.h"
#include "drawing.h"
#include "treasury/treasury_printout_editor.h"

namespace tarvel::treasury {
class TreasuryTable;
}

// The printout of the value table of the monthly treasury: twelve months from the
// leftmost month the table shows, every row with the texts of its cells, shown in
// the print preview or written as a PDF file. One instance serves the program; the
// table's print button gives it the built table and asks for the preview.
class TQRTresoValFrm : public tarvel::shell::TranslationParticipant {
public:
    TQRTresoValFrm();

    tarvel::ui::TreasuryPrintoutTexts texts;
    // The date and time printed in the title band; tests fix it.
    std::function<std::string()> dateTime;

    // Reads the table's grid from month leftmostMonth (0..119): farmName is the
    // current farm's, currencyUnit the unit of the currency system.
    void Preparer(const tarvel::treasury::TreasuryTable& table, int leftmostMonth, const std::string& farmName,
                  const std::string& currencyUnit);
    const tarvel::ui::TreasuryPrintout& report() const { return report_; }
    tarvel::platform::PrintDocument document() const;
    // The print preview, from which the user prints; false when nothing could be shown.
    bool Preview() const;
    // The pages as a PDF file; false with the reason when it could not be written.
    bool writePdf(const std::string& path, std::string& error) const;

    // Both at once, for the table's print button: prepared, then previewed (an
    // empty path) or written to pdfPath.
    bool print(const tarvel::treasury::TreasuryTable& table, int leftmostMonth, const std::string& farmName,
               const std::string& currencyUnit, const std::string& pdfPath, std::string& error);

    void TexteCaption(CL_Trad& trad) override { texts.TexteCaption(trad); }
    void TexteChaine(CL_Trad& trad) override { texts.TexteChaine(trad); }

private:
    tarvel::ui::TreasuryPrintout report_;
};

// The same printout of the quantity table, with the unit of each row.
class TQRTresoQuantFrm : public TQRTresoValFrm {};

// The report that prints a table: the quantity one for a quantity table.
TQRTresoValFrm& treasuryPrintoutFor(const tarvel::treasury::TreasuryTable& table, TQRTresoValFrm& values,
                                    TQRTresoQuantFrm& quantities);
