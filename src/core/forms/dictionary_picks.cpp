/*
 * Builds the strings that a pick puts into a formula text: the keyword lists, the reference to an
 * element, and the text with the pick inserted. The functions keep no state and return new
 * strings, leaving the caller's text as it was. Both inserting functions take their place from
 * insertionPlace, so a caret outside the text never reaches std::string::insert, which throws past
 * the end.
 */
#include "forms/dictionary_picks.h"

#include <cstring>

#include "model/CL_Elt.h"

namespace tarvel::forms {

const char* const kToReplaceQuestion = "A Remplacer ?";
const char* const kAttentionTitle = " ATTENTION";
const char* const kAtMostTenElements = "Pas plus de 10 Eléments";
const char* const kProblemTitle = "Problème";
const char* const kMultiChoiceProblem = "Problème dans LBChoixMC";

// With "abc", caret 2 gives 2, while 0, -1 and 4 give 3.
size_t insertionPlace(const std::string& text, int caret) {
    if (caret <= 0 || static_cast<size_t>(caret) > text.size()) return text.size();
    return static_cast<size_t>(caret);
}

std::string insertAtCaret(const std::string& text, int caret, const std::string& what) {
    std::string out = text;
    out.insert(insertionPlace(text, caret), what);
    return out;
}

std::string insertReference(const std::string& text, int caret, const std::string& reference) {
    const size_t at = insertionPlace(text, caret);
    // Read as unsigned, so that the no-break space of Windows-1252 compares equal to 160 where
    // plain char is signed. Place 0 counts as following a blank.
    const auto before = at > 0 ? static_cast<unsigned char>(text[at - 1]) : ' ';
    // The closing parenthesis is not in the set: after "(a)" the reference gets a blank, after
    // "(a+" it gets none.
    const bool apart = before <= ' ' || before == 160 || std::strchr("(+-*/<>=#", before) != nullptr;
    std::string out = text;
    out.insert(at, apart ? reference : " " + reference);
    return out;
}

std::vector<std::string> keywordEntries() {
    return {" + ", " - ", " *", " /", " <", " <=", " >", " >=", " %", " #", "", " N", " AN",
            "", " LOG", " EXP", "", " ", " SI ( )", " SINONSI ( )", " SINON", "", "ET", " OU", " (  )"};
}

std::vector<std::string> keywordEntries(char langue) {
    std::vector<std::string> entries = keywordEntries();
    if (langue != 'F' && langue != 'E') return entries;
    const bool english = langue == 'E';
    // These places index the list of keywordEntries(), its empty entries counted, so adding or
    // moving an entry there means changing them here. French is replaced too: " SI ( )" becomes
    // "SI( )".
    entries[12] = english ? "YEAR" : "AN";
    entries[18] = english ? "IF( )" : "SI( )";
    entries[19] = english ? "ELSEIF( )" : "SINONSI( )";
    entries[20] = english ? "ELSE" : "SINON";
    entries[22] = english ? "AND" : "ET";
    entries[23] = english ? "OR" : "OU";
    return entries;
}

std::vector<std::string> indicatorKeywordEntries() {
    return {" + ", " - ", " *", " /", " <", " <=", " >", " >=", " %", " #", " LOG", " EXP", " ET",
            " OU", " (  )", " SI( )", " SINONSI ( )", " SINON", " "};
}

std::string NomDonneeTroupeau(int code) {
    switch (code) {
        case 160: return "Effectifs";
        case 161: return "Eff Vendus";
        case 162: return "Eff Achetés";
        case 163: return "Val Ventes";
        case 164: return "Val Achats";
        case 165: return "Val Inv";
        default: return "";
    }
}

std::string referenceText(const CL_Elt& e, bool herdForm) {
    // With herdForm false, an element of Nature 40 falls through to the two general forms below.
    if (herdForm && e.Nature == 40)
        return e.NomPoste + ":" + e.NomCat + ":" + NomDonneeTroupeau(e.Code2) + ":" + e.Nom;
    // A perennial's species stands for its category.
    const bool hasCategory = e.Categorie != nullptr || (e.Nature == 16 && !e.NomCat.empty());
    if (hasCategory) return e.NomPoste + ":" + e.NomCat + ":" + e.Nom + "  ";
    return e.NomPoste + ":" + e.Nom + "  ";
}

}  // namespace tarvel::forms
