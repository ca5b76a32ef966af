#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/CL_Trad.h"
#include "common/translation_participants.h"

namespace tarvel::shell {

inline constexpr const char* kMissingTextTable = "Manque Fichier TarvelTxt.csv";
inline constexpr const char* kMissingCaptionTable = "Manque Fichier TarvelCaption.csv";
inline constexpr const char* kSeeErrorLog = "Erreur voir TarvelTxtErreur.txt";
// Exit status of the program when a table is missing: a failure, never 0.
inline constexpr int kMissingTableExitStatus = 1;

struct TranslationLoad {
    // False when a table is missing: the program shows the messages and ends
    // with a failure status.
    bool tablesFound = true;
    // Messages to show, in order.
    std::vector<std::string> messages;
    // The lines of the error log, also when its file could not be made.
    std::string misses;
};

// The loading step: the message table, every participant's texts, the caption
// table, every participant's captions, then the error log closed. Stops at the
// first missing table.
TranslationLoad loadTranslationTables(CL_Trad& trad, char letter, const TranslationParticipants& participants);

// Makes `Trad` the given object (the one before is released) and loads the tables into it.
TranslationLoad installTranslation(std::unique_ptr<CL_Trad> trad, char letter,
                                   const TranslationParticipants& participants);

}  // namespace tarvel::shell
