#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "drawing.h"

class CL_Trad;

namespace tarvel::treasury {
class TreasuryTable;
}

namespace tarvel::ui {

// The texts of the two printouts of the treasury table, each starting with its
// French text (Windows-1252).
struct TreasuryPrintoutTexts {
    static constexpr std::string_view kValueSection = "QrTresoVal";
    static constexpr std::string_view kQuantitySection = "QrTresoQuant";

    // LC_LabM0 .. LC_LabM11
    std::array<std::string, 12> monthNames = {"Janv", "Fev", "Mars", "Avril", "Mai", "Juin",
                                              "Juil", "Aout", "Sept", "Oct", "Nov", "D\xE9""c"};
    std::string valueTitle = "Tr\xE9sorerie Valeurs";       // LC_QRTresoValFrm
    std::string quantityTitle = "Tr\xE9sorerie Quantit\xE9s";  // LC_QRTresoQuantFrm
    std::string unitHeader = "Unite";                        // LC_LabUnite
    std::string valueIn = "Valeur en";                       // shared LC_ValeurEn
    // The report title reads "<from> Avril  2021 <to> Mars  2022".
    std::string from = "Tr\xE9sorerie de";  // L_TresoDe
    std::string to = "\xE0";               // L_TresoA

    void TexteCaption(CL_Trad& trad);
    void TexteChaine(CL_Trad& trad);
};

// Twelve months of the treasury table as it stands on screen, from its leftmost
// visible month: the title, the month labels, and one printed row per table row
// with the texts of its cells.
struct TreasuryPrintout {
    struct Row {
        std::string title;
        std::string unit;  // quantities only: the unit of an item row, else " "
        std::vector<std::string> values;  // one per printed month
    };

    bool quantities = false;
    std::string NomAgri;       // the farm
    std::string TitreEtat;     // "Trésorerie de Avril  2021 à Mars  2022"
    std::string valueIn;       // "Valeur en : EUR" (values only)
    std::string unitHeader;    // the unit column's heading (quantities only)
    std::string documentTitle;
    int firstMonth = 0;        // month 0..119 of the first printed column
    std::vector<std::string> monthLabels;  // twelve, fewer when the 120 months end first
    std::vector<Row> rows;
};

// The printout of the table's grid from month `leftmostMonth` (0..119; outside is
// brought back in): value or quantity form as the table was built.
TreasuryPrintout prepareTreasuryPrintout(const treasury::TreasuryTable& table, int leftmostMonth,
                                         const std::string& farmName, const std::string& currencyUnit,
                                         const TreasuryPrintoutTexts& texts);

// The pages: A4 landscape, 10 mm margins; the title band on the first page, the
// month headings on every page, one band per row, the page number at the foot.
platform::PrintDocument treasuryPrintoutDocument(const TreasuryPrintout& printout, const std::string& dateTime);

}  // namespace tarvel::ui
