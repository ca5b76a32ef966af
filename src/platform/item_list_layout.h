#pragma once

#include <string>

#include "drawing.h"
#include "output/item_list_printout.h"

namespace tarvel {
class Dialogs;
}

namespace tarvel::platform {

class PrintService;

// Report geometry of the item lists, in report pixels (96 to the inch) from the
// left margin.
struct ItemListGeometry {
    static constexpr int kTitleBand = 88, kHeaderLine = 18, kDetailBand = 20, kMemoLine = 16;
    static constexpr int kSupLeft = 8;
    static constexpr int kVatLeft = 152;                        // names and VAT
    static constexpr int kUnitsTitleLeft = 224;                 // "Unités", first header line
    static constexpr int kUnitTitleLeft[3] = {172, 249, 324};  // "Expl.", "Atelier", "Région"
    static constexpr int kUnitLeft[3] = {168, 248, 320};       // UUt, UTrans, UGlobal
    static constexpr int kPriceTitleLeft = 416, kAllVatTitleLeft = 544;
    static constexpr int kPriceLeft = 432, kPriceUnitLeft = 496, kAllVatLeft = 568;
    static constexpr int kValueWidth = 56;  // the price and the VAT rate are right-aligned in it
};

// A list as a banded A4 landscape document: on the first page the title band
// (date and time, farm, title), on every page the column header of the form, one
// band per line, the page number at the right of the foot. A line the form does
// not print leaves its band empty with the message "Oubli QRProCharge Complete
// Donnees" when dialogs are given.
PrintDocument itemListDocument(const output::ItemListPrintout& printout, const output::ItemListTexts& texts,
                               const CL_SystemeUnite* currency, const std::string& dateTime,
                               Dialogs* dialogs = nullptr);

// The memo: the title band, then its lines on the info-tip colour, over as many
// pages as they take.
PrintDocument memoDocument(const output::MemoPrintout& memo, const output::ItemListTexts& texts,
                           const std::string& dateTime);

// Lays the list out and shows it in the print preview; false when nothing was shown.
bool printItemList(const output::ItemListPrintout& printout, const CL_SystemeUnite* currency, Dialogs& dialogs,
                   PrintService& printer);
bool printMemo(const output::MemoPrintout& memo, PrintService& printer);

}  // namespace tarvel::platform
