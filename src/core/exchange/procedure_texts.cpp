/*
 * Holds the user messages of the procedure runs as pairs of a key and a French text, and turns a
 * pair into the string to show. The one-argument procedureText passes section, key and French text
 * to messageOr, which picks the text of the loaded tables or the French. The other overload takes
 * that result as its pattern and fills it through formatTableText, so a translated text is filled
 * just like the French one. The same constants are gathered in one array, which procedureTexts
 * exposes for the check of the tables.
 */
#include "exchange/procedure_texts.h"

#include <array>

#include "common/CL_Trad.h"

namespace tarvel::exchange {


namespace procedure_text {
// These constants have external linkage only because the included header declares them extern: a
// namespace-scope const is otherwise local to its file.
const ProcedureText kCreatingFile{"L_CreeFichier", "Je cree le fichier :  "};
const ProcedureText kWrongRoot{"L_PasFichierProcedure", "ce n'est pas un fichier TarvelProcedure "};
const ProcedureText kUnreadable{"L_CatalogueIllisible", "Le fichier des procédures est illisible : "};
// Takes the element first, then the attribute.
const ProcedureText kMissingAttribute{"L_AttributManquant", "l'élément %s n'a pas d'attribut %s"};
const ProcedureText kNotConvertible{"L_TexteNonConvertible", "un texte a un caractère que le programme ne sait pas garder"};
const ProcedureText kNotWritten{"L_CatalogueNonEcrit", "Le fichier des procédures n'a pas été écrit : "};
const ProcedureText kNoCatalogue{"L_PasDeCatalogue", "Aucun fichier des procédures n'a été lu : rien n'est écrit."};
const ProcedureText kUnknownFamily{"L_AFinir", "CL_Procedure::CompleteElt A finir"};
const ProcedureText kNoData{"L_AucuneDonnee", "Aucune Donnée !  "};
const ProcedureText kExchangeNotWritten{"L_EchangeNonEcrit", "Le fichier d'échange n'a pas été écrit, le programme n'est pas lancé : "};
const ProcedureText kExchangeIsLink{"L_EchangeLien", "Le fichier d'échange est un lien symbolique : rien n'est écrit ni lancé : "};
const ProcedureText kExchangeBecameLink{"L_EchangeDevenuLien", "Le fichier d'échange a été remplacé par un lien symbolique : rien n'est relu : "};
const ProcedureText kCannotOpen{"L_ImpossibleOuvrir", "Impossible d'ouvrir  "};
const ProcedureText kAlreadyOpen{"L_DejaOuvert", " il doit déjà être ouvert !"};
const ProcedureText kExitStatus{"L_CodeSortie", "Le programme s'est terminé avec le code %d : rien n'est relu."};
const ProcedureText kSignal{"L_Signal", "Le programme a été arrêté par le signal %d : rien n'est relu."};
const ProcedureText kTimeLimit{"L_TropLong", "Le programme a dépassé le temps permis (%d s) et a été arrêté : rien n'est relu."};
const ProcedureText kCancelled{"L_Interrompu", "Le programme a été interrompu : rien n'est relu."};
const ProcedureText kReadIncomplete{"L_RelectureIncomplete", "Relecture incomplète : ce qui n'a pas été relu garde sa valeur."};
const ProcedureText kLineMissing{"L_LigneManquante", "Ligne %d absente : %s"};
// Two arguments only, the line and the number of values found: the 10 belongs to the text itself,
// so a change of the expected count means changing this text and its translations.
const ProcedureText kFieldsMissing{"L_ValeursManquantes", "Ligne %d : %d valeurs sur 10"};
const ProcedureText kNotNumber{"L_PasUnNombre", "Ligne %d, année %d : %s n'est pas un nombre"};
const ProcedureText kValueRefused{"L_ValeurRefusee", "Ligne %d, année %d : %s : %s"};
const ProcedureText kFarmGone{"L_AgriDisparu", "Agriculteur qui n'est plus dans les données, laissé de côté"};
}  // namespace procedure_text

namespace {


// Holds copies of the pairs. A text added above must be added here too, otherwise procedureTexts
// does not return it and the check of the tables misses it.
const std::array kProcedureTextList = {
    procedure_text::kCreatingFile, procedure_text::kWrongRoot, procedure_text::kUnreadable,
    procedure_text::kMissingAttribute, procedure_text::kNotConvertible, procedure_text::kNotWritten,
    procedure_text::kNoCatalogue, procedure_text::kUnknownFamily, procedure_text::kNoData,
    procedure_text::kExchangeNotWritten, procedure_text::kExchangeIsLink,
    procedure_text::kExchangeBecameLink, procedure_text::kCannotOpen, procedure_text::kAlreadyOpen,
    procedure_text::kExitStatus, procedure_text::kSignal, procedure_text::kTimeLimit,
    procedure_text::kCancelled, procedure_text::kReadIncomplete, procedure_text::kLineMissing,
    procedure_text::kFieldsMissing, procedure_text::kNotNumber, procedure_text::kValueRefused, procedure_text::kFarmGone,
};

}  // namespace

// The span points into the static array, so it stays valid for the whole run and the caller frees
// nothing.
std::span<const ProcedureText> procedureTexts() { return kProcedureTextList; }

std::string procedureText(const ProcedureText& t) { return messageOr(kProcedureSection, t.key, t.french); }

// The arguments must follow the order and kinds of the placeholders: kNotNumber takes line, year,
// then the faulty text.
std::string procedureText(const ProcedureText& t, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(procedureText(t), args);
}

}  // namespace tarvel::exchange
