#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/result_mode.h"

class CL_Trad;
struct CL_Agriculteur;
struct CL_Elt;
struct CL_EtatSortie;
struct DataSet;

// The printouts whose rows carry a unit: a farm's quantities of products and charges
// (output 122), its externalities (output 21), an output state and a comparison. Each
// is built here as data: its heading, its column headers and its rows, which own
// their texts and values; the page layout prints them.
namespace tarvel::output {

inline constexpr std::uint32_t kRowBlack = 0x000000;
inline constexpr std::uint32_t kRowNavy = 0x000080;

// The kinds of row a printout holds (the printed statements use the same numbers).
enum class RowKind { Values = 1, ElevenValues = 2, Title = 3, SubTitle = 4, Blank = 5, Rule = 7 };

// The left position of a row's title, in pixels, by kind.
int rowIndent(RowKind kind);

struct QuantityRow {
    RowKind kind = RowKind::Values;
    std::uint32_t colour = kRowBlack;
    std::string title;
    std::string unit;
    std::array<float, 10> values{};
    int indent = 0;
    int digits = -1;  // -1: the decimals chosen in the results window

    bool operator==(const QuantityRow&) const = default;
};

struct QuantityPrintout {
    std::string farmName;    // what heads the page as the farm's name
    std::string title;       // the printout's title
    std::string unitHeader;  // the title of the unit column
    std::array<int, 10> years{};  // the ten year columns
    int decimals = 0;             // the results window's decimals, 0 or 2
    std::vector<QuantityRow> rows;

    // A value cell: empty for exactly 0, else grouped by thousands, 7 significant
    // digits and the row's decimals (the window's when the row has none of its own).
    // Titles, blank rows and rules have no values to show.
    std::string cell(const QuantityRow& row, int year) const;
};

// The texts of the quantity printouts: their message texts (section "QRSortieQuantFrm")
// and the shared caption of the unit column; French until translated.
struct QuantityPrintoutTexts {
    static constexpr std::string_view kSection = "QRSortieQuantFrm";

    std::string quantities = "Quantit\xe9s";                        // L_1, title of output 122
    std::string externalities = "Externalit\xe9s";                  // L_2, title of output 21
    std::string products = "Produits";                           // L_3
    std::string charges = "Charges";                             // L_4
    std::string headsSold = "Animaux vendus";                    // L_5
    std::string heads = "t\xeates";                                 // L_6, the unit of head counts
    std::string headsBought = "Animaux achet\xe9s";                 // L_7
    std::string negativeExternalities = "Externalit\xe9s n\xe9gatives";  // L_8
    std::string positiveExternalities = "Externalit\xe9s positives";  // L_9
    std::string comparison = "Comparaison";                      // L_Comp, the name heading a comparison
    std::string unitHeader = "Unit\xe9";                            // shared caption LC_Unite

    void TexteChaine(CL_Trad& trad);
    void TexteCaption(CL_Trad& trad);

    static std::span<const std::string_view> messageKeys();

    bool operator==(const QuantityPrintoutTexts&) const = default;
};

// The farm a printout is made for, and what decides its units and heading.
struct PrintoutFarm {
    const DataSet& data;         // the category vectors of the dictionary
    const CL_Agriculteur& farm;  // with the results of its last calculation
    model::ResultMode mode;      // farm-level units for a single or an average farm, regional ones otherwise
    std::string farmName;        // the data-entry window's caption, or the set's in the results of a set
    int decimals = 0;            // the results window's decimals, 0 or 2
};

// ImpQuantites: output 122 the quantities of products, herds and charges, output 21
// the externalities; nothing for another number.
std::optional<QuantityPrintout> ImpQuantites(int output, const PrintoutFarm& source,
                                             const QuantityPrintoutTexts& texts);

// Binds an element of the dictionary to the farm's current ten-year values.
using ElementBinder = std::function<void(CL_Elt&)>;

// ImpEtat: the state's layout lines and elements, each element first bound to the farm.
QuantityPrintout ImpEtat(const CL_EtatSortie& state, const PrintoutFarm& source, const ElementBinder& bind,
                         const QuantityPrintoutTexts& texts);

// ImpComparaison: the elements the caller prepared for the series, in order; an
// element with more than 2 decimals is set to none, in the element itself. The farm
// gives the years; the heading names the comparison instead of a farm.
QuantityPrintout ImpComparaison(const CL_EtatSortie& series, std::span<CL_Elt* const> elements,
                                const PrintoutFarm& source, const QuantityPrintoutTexts& texts);

}  // namespace tarvel::output
