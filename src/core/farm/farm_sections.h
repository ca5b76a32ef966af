#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "farm/farm_grid.h"

// The sections of the farm grid as data: each section's layout (columns, widths,
// column types, titles, fixed rows) and the window settings that go with it
// (memo, buttons, captions, title).
namespace tarvel::farm {

// Looks a text up by table section and key: kWindowTexts for the data-entry
// window's own texts, kSharedTexts for the texts every window shares.
using TextLookup = std::function<std::string(std::string_view section, std::string_view key)>;
inline constexpr std::string_view kWindowTexts = "AgriSaisieFrm";
inline constexpr std::string_view kSharedTexts = "CL_Trad";

// Fixed texts of the farm grid (not translated).
inline constexpr const char* kNoLayout = "Méthode IniGrille NON définie";
inline constexpr const char* kNoFilling = "Méthode VersGrille NON définie";
inline constexpr const char* kNoNotesFilling = "stocker Memo NON définie";
inline constexpr const char* kNoScreenTitle = "Oubli Agrisaisie PrepEcran Titre";
inline constexpr const char* kNoCheck = "VerifGrille Oubli";
inline constexpr const char* kNoReadBack = "AgriSaisie DesGrilles Oubli";
inline constexpr const char* kNoOrder = "Stocker ordre A Faire";
inline constexpr const char* kSummaryDash = "          -";

// How a section's title row is made.
enum class TitleRow {
    Years,        // name, category, then the ten simulated years from column 4
    CommaList,    // one window text holding the titles of every column, comma-separated
    LoanColumns,  // one window text per column from column 2
    NameYears,    // "NOM", the year before the simulation, then the ten years
    StockYears,   // the shared product caption in capitals, then the ten years before
};

struct SectionLayout {
    int section = 0;
    int colCount = 0;
    int fixedCols = 0;
    int rowCount = 0;           // rows the layout sets; 0 when the filling decides
    std::vector<int> widths;    // pixels, one per column
    std::string_view types;     // '0' read-only, 'N' numeric, other: text; first colCount letters used
    TitleRow titles = TitleRow::CommaList;
    std::string_view titleKey;  // the comma-separated window text
    int extraWidth = 31;        // grid width = sum of the widths + this

    // The column types, one letter per column.
    std::string columnTypes() const { return std::string(types.substr(0, colCount)); }
    int gridWidth() const;
};

// The layout of a section; null for a section without one (22, 23, 24, 28).
const SectionLayout* sectionLayout(int section);

// The layout step of a section: an empty grid of the section's columns with its
// title row and fixed rows. A section without a layout gives a grid without
// columns and `message` kNoLayout.
FarmGrid IniGrille(int section, int An0, const TextLookup& texts, std::string* message = nullptr);

// Title cells of the year sections from firstCol: columns 0, 1 empty, the name in 2,
// the category in 3 when firstCol is 4, then two blanks and each simulated year.
void TitresAnnees(FarmGrid& grid, int firstCol, int An0, const TextLookup& texts);
// The name's title in capitals ("NOM"), the year before the simulation in column 3,
// the ten years in columns 4 to 13.
void TitresNomAnnees(FarmGrid& grid, int An0, const TextLookup& texts);
// Two blanks and the year: the title of a year column.
std::string yearTitle(int year);

// What the window shows with a section (the screen preparation of each section).
struct ScreenSettings {
    int section = 0;
    bool memo = false;
    std::string_view dataButtonKey;  // empty: the "Données" button is hidden
    bool dataButtonShared = false;   // its text is a shared one
    std::string_view dicoCaption;    // empty: hidden; "Dico" is fixed, anything else a window text
    bool keywordButton = false;      // "L_MotCle"
    bool deleteButton = false;
    bool viewButton = false;         // "Voir"
    bool orderButton = false;
    bool copyRight = false;          // copy right and copy all right
    bool copyDown = false;
    bool copyRow = false;
    bool rowsAdded = false;
    std::string_view titleKey;  // empty for 23 and 24: the title label is emptied
    bool titleShared = false;
    bool gridVisible = true;
};

// The settings of a section; null for a section without a title (the window then
// shows kNoScreenTitle).
const ScreenSettings* screenSettings(int section);

// Every section that has a layout, in number order.
std::vector<int> laidOutSections();

}  // namespace tarvel::farm
