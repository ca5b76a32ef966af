/*
 * Loads the two translation tables into one CL_Trad object and packs the outcome into a
 * TranslationLoad. The texts are read and given to the participants before the captions, and a
 * missing table ends the run early through missingTable. installTranslation first hands the object
 * to the owner kept here and points the global Trad at it.
 */
#include "shell/translation_loading.h"

namespace tarvel::shell {

namespace {

TranslationLoad missingTable(CL_Trad& trad, const char* message) {
    TranslationLoad result;
    result.tablesFound = false;
    result.messages = std::move(trad.Messages);
    // A moved-from vector has no guaranteed content, so it is cleared before the object is used
    // again.
    trad.Messages.clear();
    result.messages.push_back(message);
    trad.FichErreur.close();
    result.misses = trad.FichErreur.content();
    return result;
}

// The object in use; windows hold only what they copied from it.
std::unique_ptr<CL_Trad> current;

}  // namespace

TranslationLoad loadTranslationTables(CL_Trad& trad, char letter, const TranslationParticipants& participants) {
    trad.EnErreur = 0;
    if (!trad.LireFichier("Texte", letter)) return missingTable(trad, kMissingTextTable);
    trad.TraduireTextes(participants);
    if (!trad.LireFichier("Caption", letter)) return missingTable(trad, kMissingCaptionTable);
    trad.TraduireCaptions(participants);
    trad.FichErreur.close();

    TranslationLoad result;
    result.messages = std::move(trad.Messages);
    trad.Messages.clear();
    if (trad.EnErreur == 1) result.messages.push_back(kSeeErrorLog);
    result.misses = trad.FichErreur.content();
    return result;
}

TranslationLoad installTranslation(std::unique_ptr<CL_Trad> trad, char letter,
                                   const TranslationParticipants& participants) {
    current = std::move(trad);
    Trad = current.get();
    return loadTranslationTables(*Trad, letter, participants);
}

}  // namespace tarvel::shell
