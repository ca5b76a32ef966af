#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/shared_text_keys.h"
#include "common/translation_log.h"

namespace tarvel::shell {
class TranslationParticipants;

// Names of the tables are compared with ASCII case folding, so that lookups
// do not depend on the machine's locale.
struct IgnoringAsciiCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Given by a lookup that finds nothing, and by the reader for a line without
// the language's column.
inline constexpr const char* kUnknownLookup = "INCONNU";
inline constexpr const char* kUnknownColumn = "inconnu";

inline constexpr const char* kTextTableFile = "TarvelTxt.csv";
inline constexpr const char* kCaptionTableFile = "TarvelCaption.csv";
inline constexpr const char* kErrorLogFile = "TarvelTxtErreur.txt";

// Text column (1 French .. 6 spare) of a language letter; any other letter is French.
int languageColumn(char letter);
}  // namespace tarvel::shell

// The translation object: the table read last, as sections of keys and texts,
// and the texts and captions that many windows share. Texts are Windows-1252
// bytes, taken unchanged from the table.
class CL_Trad {
public:
    using KeyTable = std::map<std::string, std::string, tarvel::shell::IgnoringAsciiCaseLess>;
    using SectionTable = std::map<std::string, KeyTable, tarvel::shell::IgnoringAsciiCaseLess>;

    // tablesFolder: where "TarvelTxt.csv" and "TarvelCaption.csv" lie (the
    // program's folder); errorLog: the log of misses, a relative name by default
    // so that it lies in the current working folder.
    explicit CL_Trad(std::filesystem::path tablesFolder = {},
                     std::filesystem::path errorLog = tarvel::shell::kErrorLogFile);

    char EnErreur = 0;
    tarvel::shell::TranslationErrorLog FichErreur;
    SectionTable LesProg;
    KeyTable* LesVar = nullptr;
    // The kind of the table read last ("Texte" or "Caption"), empty before any.
    std::string LoadedKind;

#define TARVEL_DECLARE_FIELD(key) std::string key;
    TARVEL_SHARED_TEXTS(TARVEL_DECLARE_FIELD)
    TARVEL_SHARED_CAPTIONS(TARVEL_DECLARE_FIELD)
#undef TARVEL_DECLARE_FIELD

    // Messages for the user that the object could not show itself (it has no
    // windows), in the order they arose: " Pas De Fichier TarvelTxt.csv"...
    std::vector<std::string> Messages;

    // Observer of every lookup (section, key), for the checks of the tables.
    std::function<void(std::string_view, std::string_view)> OnLookup;

    // kind "Texte" (messages, also makes or empties the error log) or "Caption".
    // False, with its message in Messages, when the table cannot be opened.
    bool LireFichier(std::string_view kind, char letter);
    // Position of the section, names compared byte for byte, or -1.
    int TrouveNomProg(std::string_view section) const;

    std::string TrouveTexte(std::string_view section, std::string_view key);
    std::string TrouveCaption(std::string_view section, std::string_view key);
    // The same as TrouveCaption; the text is a copy the caller owns.
    std::string TrouveChaine(std::string_view section, std::string_view key);

    // A message text looked up while the program runs, after the caption table has
    // replaced the message table: from a copy of the message table kept at its
    // reading. Empty when the section or key is missing (nothing is logged).
    std::string Message(std::string_view section, std::string_view key) const;
    SectionTable MessageTexts;

    // The shared texts (message table) and captions (caption table).
    void TexteChaine();
    void TexteCaption();
    // Every participant's texts, then every participant's captions, in their fixed orders.
    void TraduireTextes(const tarvel::shell::TranslationParticipants& participants);
    void TraduireCaptions(const tarvel::shell::TranslationParticipants& participants);
    // A participant that joins once both tables are loaded (a window made when it
    // is first needed): its texts from the message table kept at its reading,
    // then its captions, each where the drivers would have reached it. Nothing
    // before both tables are loaded.
    void translateLate(const tarvel::shell::TranslationParticipants& participants, std::string_view name);

    const std::filesystem::path& tablesFolder() const { return tablesFolder_; }

private:
    std::string lookup(std::string_view section, std::string_view key, const char* missingSectionFormat);
    void log(std::string text);
    KeyTable* startSection(const std::string& section);

    std::filesystem::path tablesFolder_;
    std::filesystem::path errorLogPath_;
    // Key tables of sections the section table refused (the same name in
    // another case): their keys are read but can never be found.
    std::deque<KeyTable> refused_;
};

// The translation object in use, replaced at every loading of the tables.
extern CL_Trad* Trad;

// The message text of a key while the program runs, or the key itself when
// there is no table or no such text (so a missing entry still says what it is).
std::string messageOrKey(std::string_view section, std::string_view key);
// The message text of a key, or the fallback when there is no table or no such text.
std::string messageOr(std::string_view section, std::string_view key, std::string_view fallback);
// The message refusing a control character in a typed or pasted text, naming its code.
std::string controlRefusalMessage(char32_t c);
// The message refusing a character the code page of the data cannot hold, naming its code.
std::string characterRefusalMessage(char32_t c);
// A shared text of the translation object, or the fallback when there is no table or the text is empty.
std::string sharedOr(std::string CL_Trad::*field, std::string_view fallback);
