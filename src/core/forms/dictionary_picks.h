#pragma once

#include <string>
#include <vector>

struct CL_Elt;

// What the element dictionary and the keyword lists write into the editors: the
// place of an insertion, the keywords in each language, the reference to an element.
namespace tarvel::forms {

// Where a pick goes in a text whose caret is at `caret` (0-based): at the caret,
// or at the end when the caret is at the start (or beyond the text).
size_t insertionPlace(const std::string& text, int caret);
std::string insertAtCaret(const std::string& text, int caret, const std::string& what);
// A reference to an element put at the same place, set apart by a blank from a name,
// a number or a parenthesis it would otherwise follow with nothing between: the two
// never read as one name, and the compiler says that the operator is missing there.
std::string insertReference(const std::string& text, int caret, const std::string& reference);

// The 25 entries of the formula keyword list as designed (French, with their blanks).
std::vector<std::string> keywordEntries();
// The entries in the language of the letter: "F" and "E" replace the words of
// entries 12, 18, 19, 20, 22 and 23; any other letter keeps the design.
std::vector<std::string> keywordEntries(char langue);
// The 19 fixed entries of the keyword list of the indicator and rule editors.
std::vector<std::string> indicatorKeywordEntries();

// The name of a herd figure (160 to 165); "" for any other code.
std::string NomDonneeTroupeau(int code);

// The reference a formula uses for an element: family ":" category ":" name followed
// by two blanks (no category: family ":" name); a herd figure, unless herdForm is
// false, family ":" herd ":" figure ":" name with no blanks after.
std::string referenceText(const CL_Elt& e, bool herdForm = true);

// The fixed messages of the pickers (Windows-1252).
extern const char* const kToReplaceQuestion;
extern const char* const kAttentionTitle;
extern const char* const kAtMostTenElements;  // "Pas plus de 10 Eléments"
extern const char* const kProblemTitle;       // "Problème"
extern const char* const kMultiChoiceProblem;

}  // namespace tarvel::forms
