#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/element_dictionary.h"

class CL_Trad;

// The language-dependent texts of the data-file object, section "CL_ES" of the
// message table: names of the defaults of a new file, refusals of the name
// entry, questions of the reader, and the titles of result groups (the dictionary's). Empty until
// the first loading of the tables; each loading replaces them all.
struct DataFileTexts : tarvel::model::DictionaryTitles {

#define TARVEL_DATA_FILE_NAMES(X) \
    X(L_Sans) X(L_Reduit) X(L_Normal) X(L_Cereale) X(L_Oleagineux) X(L_Proteagineux) \
    X(L_ChGlob) X(L_Engrais) X(L_Semence) X(L_Phyto) X(L_NomVide) X(L_NomAlpha) X(L_CarInvalide)
#define TARVEL_DATA_FILE_QUESTIONS(X) \
    X(L_ExistePas) X(L_ProbSurFichier) X(L_VerActuelle) X(L_JmetAJour) X(L_VerInco)
// Refusals of the writer.
#define TARVEL_DATA_FILE_REFUSALS(X) \
    X(L_Impossible) X(L_EcritureImpossible) X(L_FichierEndommage) X(L_GlobalSeulement)
// What the name entry says a name may hold.
#define TARVEL_DATA_FILE_HINTS(X) X(L_NomRegle)
// What a store that succeeded warns of.
#define TARVEL_DATA_FILE_WARNINGS(X) X(L_ReglagesPerdus)
// The nature code of the calendars, a word of the formulas too.
#define TARVEL_DATA_FILE_CODES(X) X(L_PosteCalendrier)
#define TARVEL_DECLARE_FIELD(key) std::string key;
    TARVEL_DATA_FILE_NAMES(TARVEL_DECLARE_FIELD)
    TARVEL_DATA_FILE_QUESTIONS(TARVEL_DECLARE_FIELD)
    TARVEL_DATA_FILE_REFUSALS(TARVEL_DECLARE_FIELD)
    TARVEL_DATA_FILE_HINTS(TARVEL_DECLARE_FIELD)
    TARVEL_DATA_FILE_WARNINGS(TARVEL_DECLARE_FIELD)
    TARVEL_DATA_FILE_CODES(TARVEL_DECLARE_FIELD)
#undef TARVEL_DECLARE_FIELD

    static constexpr std::string_view kSection = "CL_ES";

    // Loads every text from the message table, in a fixed order: the 13 names,
    // the titles array by array, the 5 questions, the 4 refusals, the hints, the warnings,
    // then the codes' names.
    void TexteChaine(CL_Trad& trad);

    // Every key looked up, in that order ("LesTitresEmp[7]"...).
    static std::span<const std::string> keys();
};
