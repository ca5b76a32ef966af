#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The help of the program: one book of HTML pages per language, in a folder
// beside the program, with a map from the windows' context numbers to pages.
namespace tarvel::shell {

// The books: English, and French. A language without a book of its own reads the English one.
inline constexpr const char* kEnglishHelpBook = "tarvelHelp";
inline constexpr const char* kOtherHelpBook = "tarvelAide";
// The map of a book: one "context page" pair a line; '#' begins a comment.
inline constexpr const char* kHelpContextsFile = "contexts.txt";
inline constexpr const char* kHelpIndexPage = "index.html";
// The main window's context, which context 0 stands for.
inline constexpr int kMainHelpContext = 140;
// Contexts of windows that have a page of their own beyond the numbers the windows always had.
inline constexpr int kMarginsHelpContext = 560;        // the margins of an activity and of a farm
inline constexpr int kItemUseHelpContext = 565;        // which activities use an item
inline constexpr int kSalesPlanHelpContext = 905;      // the sales plan of stored products
inline constexpr int kSummaryChecksHelpContext = 906;  // the checks of the summary finance and asset sections
inline constexpr int kIndicatorsHelpContext = 1790;
// The procedures: their manager, definition window, element trees and the rule editor.
inline constexpr int kProceduresHelpContext = 575;
inline constexpr int kPrintedResultsHelpContext = 1385;  // printed statements, cash synthesis, output-state picker

inline constexpr const char* kNoHelpFile = "Pas de Fichier d'aide\n";

// The book of a language letter: English for English, and for Spanish, Dutch and
// Portuguese, which have no book of their own; French for French and any other letter.
std::string_view helpBookName(char letter);
// True for a language whose readers read the book of another (Spanish, Dutch,
// Portuguese): every page they open tells them so, in their language, with the
// text of this key of the message table.
bool helpInAnotherLanguage(char letter);
inline constexpr std::string_view kHelpNoticeSection = "AideFrm";
inline constexpr std::string_view kHelpNoticeKey = "L_AideEnAnglais";

struct HelpBook {
    std::filesystem::path folder;
    std::map<int, std::string> pages;

    // The page of a context (0 meaning the main window's); the index for a context without one.
    std::filesystem::path pageFor(int context) const;
};

// Reads the map of the book in folder; nothing when the book has no map.
std::optional<HelpBook> loadHelpBook(const std::filesystem::path& folder);
// The map's text as pairs; malformed lines are passed over.
std::map<int, std::string> parseHelpContexts(std::string_view text);

}  // namespace tarvel::shell
