#include "treasury/TQRTresoValFrm.h"

#include "common/date_text.h"
#include "print_service.h"
#include "treasury/treasury_table.h"

TQRTresoValFrm::TQRTresoValFrm() : dateTime([] { return tarvel::nowText(false); }) {}

void TQRTresoValFrm::Preparer(const tarvel::treasury::TreasuryTable& table, int leftmostMonth,
                              const std::string& farmName, const std::string& currencyUnit) {
    report_ = tarvel::ui::prepareTreasuryPrintout(table, leftmostMonth, farmName, currencyUnit, texts);
}

tarvel::platform::PrintDocument TQRTresoValFrm::document() const {
    return tarvel::ui::treasuryPrintoutDocument(report_, dateTime ? dateTime() : std::string());
}

bool TQRTresoValFrm::Preview() const { return tarvel::platform::printService().preview(document()); }

bool TQRTresoValFrm::writePdf(const std::string& path, std::string& error) const {
    return tarvel::platform::printService().writePdf(document(), path, error);
}

bool TQRTresoValFrm::print(const tarvel::treasury::TreasuryTable& table, int leftmostMonth,
                           const std::string& farmName, const std::string& currencyUnit, const std::string& pdfPath,
                           std::string& error) {
    Preparer(table, leftmostMonth, farmName, currencyUnit);
    return pdfPath.empty() ? Preview() : writePdf(pdfPath, error);
}

TQRTresoValFrm& treasuryPrintoutFor(const tarvel::treasury::TreasuryTable& table, TQRTresoValFrm& values,
                                    TQRTresoQuantFrm& quantities) {
    if (table.ValQuant == tarvel::treasury::kQuantities) return quantities;
    return values;
}
