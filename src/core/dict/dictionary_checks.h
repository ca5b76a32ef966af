#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/cell_texts.h"

// Store checks of the unit-system and VAT-rate dictionaries, on the texts of
// their grid rows. Each problem gives one line for the shared error log.
namespace tarvel::dict {

// Looks up a message text of the translation tables by its key.
using TextLookup = std::function<std::string(const std::string& key)>;

// The cells of one unit-system row as typed, and its row number in the grid.
struct UnitSystemRow {
    int row = 0;
    std::string activityUnit, farmUnit, regionUnit;  // columns 2, 3, 4
    std::string ratio21, ratio32;                    // columns 5, 6
    std::string currency;                            // column 7
};

// The ratios between the units of a system: 0 or more (0 refused by its own line).
inline constexpr forms::NumberField kUnitRatioField = forms::decimalField(0);

// True when the currency cell reads as a yes ("O" or "o" once trimmed).
bool marksCurrency(const std::string& cell);

// The lines of the problems of the rows (empty when they may be stored). The
// texts come from section "SysUniteFrm" (keys L_PasUniteAtelier ... L_PlusMonnaie);
// a ratio that is no number of kUnitRatioField gives its row, its text and the
// refusal of the number.
std::vector<std::string> checkUnitSystems(const std::vector<UnitSystemRow>& rows, const TextLookup& text);

// A VAT rate, in percent.
inline constexpr forms::NumberField kVatRateField = forms::decimalField(0, 100);

struct VatRow {
    int row = 0;
    std::string name, rate;  // columns 2, 3
};

// The lines of the problems of the VAT rows and of the two program-wide rates.
// Texts of section "Tva": LC_PasNom, LC_PasTaux, LC_PasTvaDefaut, LC_PasTvaImmo; a
// rate that is no number of kVatRateField gives its row, its text and the refusal.
std::vector<std::string> checkVatRates(const std::vector<VatRow>& rows, bool hasDefault, bool hasFixedAsset,
                                       const TextLookup& text);

// The three columns of the unit-system picker: their headings, and widths
// that hold both the heading and a unit name cut to 6 characters.
struct UnitPickerColumns {
    std::vector<std::string> headings;
    std::vector<size_t> widths;
};
// The columns under a heading caption: its words, one per column (a caption
// whose words do not make three headings stands whole, over columns 6 wide).
UnitPickerColumns unitPickerColumns(const std::string& caption);
// The heading line, each heading starting where its column does.
std::string unitPickerHeading(const UnitPickerColumns& columns);

// The picker line of a unit system: each name cut to 6 characters and padded
// to its column (6 wide without headings), one blank between columns.
std::string unitSystemPickerLine(const std::string& activityUnit, const std::string& farmUnit,
                                 const std::string& regionUnit, const UnitPickerColumns& columns = {});

}  // namespace tarvel::dict
