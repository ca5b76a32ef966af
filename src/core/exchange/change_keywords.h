#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The keyword table of the change files: each word a change file uses is looked
// up by a fixed key for the language chosen, so a change file is written in the
// words of its language.
namespace tarvel::exchange {

// The keys, in the order the keyword table's reader asks for them.
enum class ChangeKey : int {
    L_Agriculteur,
    L_Assolement,
    L_Animaux,
    L_Perenne,
    L_Variable,
    L_ChStruct,
    L_DepDiv,
    L_RecDiv,
    L_DepPriv,
    L_RecPriv,
    L_Immo,
    L_ValResid,
    L_Amor,
    L_Achat,
    L_Finance,
    L_Dette,
    L_Remb,
    L_Interet,
    L_Materiel,
    L_PetitMateriel,
    L_Nom,
    L_Delta,
    L_Prix,
    L_Quantite,
    L_Produit,
    L_Charge,
    L_Tendance,
    L_Scenario,
    L_Resultat,
    L_Standard,
    L_Comparaison,
    L_Synthese,
    L_RecDepense,
    L_RecDepGP,
    L_CEG,
    L_Bilan,
};
inline constexpr int kChangeKeyCount = 36;

// The key's name as the table spells it ("L_Agriculteur").
std::string_view changeKeyName(ChangeKey key);
std::span<const ChangeKey> allChangeKeys();

// The table's file, in the program's folder.
inline constexpr std::string_view kKeywordTableFileName = "AgriDataIdent.csv";
// The keyword of a key the table lacks; a change file can still use it literally.
inline constexpr std::string_view kAbsentKeyword = "Absent";
// French, English, Spanish, Dutch, Portuguese and the spare column ("xxx").
inline constexpr int kKeywordLanguageCount = 6;

// The pairs read from the table for one language: keys[i] goes with keywords[i].
struct KeywordTable {
    std::vector<std::string> keys;
    std::vector<std::string> keywords;
};

// Reads the table's text for a language index (0 French .. 5 the spare column).
// Lines of any length; a trailing CR is dropped; comment lines ("/" or a blank
// first), lines without a field and lines lacking the language's column enter nothing.
KeywordTable readKeywordTable(std::istream& in, int languageIndex);
// The same from a file; a file that cannot be opened reads as an empty table.
KeywordTable readKeywordTableFile(const std::filesystem::path& file, int languageIndex);

// The keyword paired with the key (keys compared without regard to case), or
// "Absent" with the key appended to `missing`.
std::string TrouveIdent(std::string_view key, const KeywordTable& table, std::vector<std::string>& missing);

// The 36 keywords of a run.
struct ChangeKeywords {
    std::array<std::string, kChangeKeyCount> words;
    // The keys the table lacked, in the reader's order.
    std::vector<std::string> missingKeys;

    ChangeKeywords();  // every keyword "Absent", nothing missing
    const std::string& operator[](ChangeKey key) const { return words[static_cast<int>(key)]; }
    std::string& operator[](ChangeKey key) { return words[static_cast<int>(key)]; }
    // One message listing each "Manque <key>" on its own line; empty when none is missing.
    std::string missingMessage() const;
};

// Sets the 36 keywords from the table (each through TrouveIdent).
ChangeKeywords keywordsFrom(const KeywordTable& table);

}  // namespace tarvel::exchange
