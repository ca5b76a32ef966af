/*
 * Defines the fixed texts the header declares and turns a month number into its French name. The
 * header must stay included here: a const pointer at namespace scope has internal linkage unless
 * an extern declaration comes first, and the sources using these names would then fail to link.
 * The texts are string literals, so no caller frees them.
 */
#include "forms/form_messages.h"

namespace tarvel::forms::messages {

const char* const kNoDefinirLesGrilles = "Méthode DefinirLesGrilles   NON définie";
const char* const kNoPersonnaliser = "Méthode Personnaliser NON définie";
const char* const kNoIniGrille = "Méthode IniGrille  NON définie";
const char* const kNoVersGrille = "Méthode VersGrille NON définie";
const char* const kNoDeGrille = "Méthode DeGrille   NON définie";
const char* const kNoStocker = "Méthode Stocker  NON définie";
const char* const kTagBeyondTables = "Forme00 g>ColMax";
const char* const kNoCurrentGrid = "DerniereCell";
const char* const kModifie = "Modifié !";
const char* const kClipboardNoText = "Clipboard ne contient pas de Texte";
const char* const kCellLocked = "Cette cellule ne se modifie pas ici";
const char* const kNoPaste = "Rien ne se colle dans ce tableau";
const char* const kCorrection = "CORRECTION";
const char* const kErreur = "ERREUR";

const char* const kCsvCaption = "Envoi sur Tableur CSV";
const char* const kCsvNoChoice = "Pas de choix";
const char* const kCsvCannotOpen = "Impossible d'ouvrir le fichier Excel doit être ouvert!";
const char* const kCsvProblem = "PROBLEME";
// Ends in a colon and a blank so that the file name can be put straight after it.
const char* const kCsvWriteFailed = "Le fichier n'a pas pu être écrit en entier : ";
const char* const kCsvGroup = "A Ecrire";
const char* const kCsvAppend = "A la suite";
const char* const kCsvReset = "Mettre à zero";
const char* const kCsvOther = "Autre Fichier";
const char* const kCsvBrowse = "Parcourir";

const char* monthName(int month) {
    static const char* const names[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                          "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    // The range is tested before indexing: month 3 gives names[2], "mars", while 0 and 13 give an
    // empty text rather than a null pointer.
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

}  // namespace tarvel::forms::messages
