#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/cell_table.h"

class CL_Trad;
struct CL_Agriculteur;
struct CL_Verger;

namespace tarvel::output {

// The yearly areas of a planting over the ten years from firstYear: its planted area
// from its planting year up to the year before its uprooting, 0 elsewhere. Its yearly
// phase marks are cleared to -1.
void CalculAssol(CL_Verger& planting, int firstYear);

// The row labels of the crop allocation table: its own texts (section "AssolFrm") and
// the shared one of section "CL_Trad"; French until translated.
struct CropAllocationTexts {
    static constexpr std::string_view kSection = "AssolFrm";

    std::string cropsTotal = "Total cultures";                    // L_TotCulture
    std::string catchCrops = "D\xe9rob\xe9" "es";                 // L_Derobee
    std::string catchCropsTotal = "Total d\xe9rob\xe9" "es";      // L_TotDerobee
    std::string perennials = "P\xe9rennes";                       // L_Perenne
    std::string perennialsTotal = "Total p\xe9rennes";            // L_TotPerenne
    std::string pluriannuals = "Pluriannuelles";                  // L_Pluri
    std::string pluriannualsTotal = "Total pluriannuelles";       // L_TotPluri
    std::string title = "Assolement";                             // L_Assol, the window's caption
    std::string crops = "Cultures";                               // CL_Trad L_Culture
    std::string grandTotal = "Surface totale";                    // L_TotSurface

    void TexteChaine(CL_Trad& trad);

    static std::span<const std::string_view> messageKeys();

    bool operator==(const CropAllocationTexts&) const = default;
};

// The farm's areas over its ten simulated years: row 0 the years, then a block for
// the crops, one for the perennial plantings and one for the pluriannual plantings,
// each split into its main rows with their total and its catch crops with theirs; last
// the grand total of everything but catch crops, then two empty rows. Plantings show
// the yearly areas they hold (see CalculAssol). An area of 0 shows as a single blank.
CellTable cropAllocationTable(const CL_Agriculteur& farm, int decimals, const CropAllocationTexts& texts);

}  // namespace tarvel::output
