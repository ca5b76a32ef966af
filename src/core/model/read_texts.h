#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/safe_format.h"

// What the data-file readers say of a file they refuse or of a record they leave out,
// from section "CL_ES" of the tables in the language in use, or in French when the
// tables lack the text.
namespace tarvel::io {

struct ReadText {
    std::string_view key;
    std::string_view french;
};

namespace read_text {
// Failures of the reader, which refuse the file.
inline constexpr ReadText kEndOfFile{"L_LuFinFichier", "fin de fichier inattendue (%s, octet %d)"};
inline constexpr ReadText kTextLength{"L_LuLongTexte", "longueur de texte impossible (%d, octet %d)"};
inline constexpr ReadText kTitleLength{"L_LuLongTitre", "longueur de titre impossible (%d, octet %d)"};
inline constexpr ReadText kCount{"L_LuNombre", "nombre impossible de %s (%d, octet %d)"};
inline constexpr ReadText kNextNumber{"L_LuNumero", "numéro suivant impossible (%s, octet %d)"};
inline constexpr ReadText kVersion{"L_LuVersion", "version de fichier non lue par ce lecteur (%d)"};
inline constexpr ReadText kSpeciesPhases{"L_LuPhasesEspece", "nombre de phases impossible (%d, espèce %s, octet %d)"};
inline constexpr ReadText kActivityPhases{"L_LuPhasesAtelier",
                                          "nombre de phases impossible (%d, atelier %s, octet %d)"};
inline constexpr ReadText kAvailableShare{"L_LuPartDispo", "part disponible impossible (%d %%, période %s, octet %d)"};
inline constexpr ReadText kGlobalData{"L_LuGlobales", "données globales illisibles"};
inline constexpr ReadText kSimulatedYears{"L_LuAnnees", "nombre impossible d'années simulées (%d, octet %d)"};
inline constexpr ReadText kFirstYear{"L_LuAnDebut",
                                     "première année simulée impossible (%d, agriculteur %s) : entre %d et %d"};
inline constexpr ReadText kNeedsMatrix{"L_LuMatrice", "matrice de besoins impossible (%d x %d, octet %d)"};
inline constexpr ReadText kNeedsPhases{"L_LuPhasesBesoins", "nombre de phases impossible pour des besoins en travail (%d)"};
// What the store says when it refuses to write data the reader would refuse: the
// refusal, then the reader's own message.
inline constexpr ReadText kStoreRefused{"L_EcritureRefusee",
                                        "Fichier non enregistré : %s. Le fichier sur le disque n'a pas changé."};
// A formula's program a file gives damaged: the formula named, then what is wrong.
inline constexpr ReadText kProgramTooLarge{"L_LuFormuleTaille", "formule de %s : plus de %d %s"};
inline constexpr ReadText kProgramTerms{"L_LuFormuleTermes", "formule de %s : son texte écrirait plus de %d termes"};
inline constexpr ReadText kProgramCount{"L_LuFormuleCompte", "formule de %s : %d %s annoncés, %d donnés"};
inline constexpr ReadText kProgramNumbers{"L_LuFormuleNumeros",
                                          "formule de %s : %s mal numérotés, de 0 et sans trou (numéro %d)"};
inline constexpr ReadText kProgramOperand{"L_LuFormuleOperande",
                                          "formule de %s : le noeud %d lit le noeud %d, qui ne le précède pas"};
inline constexpr ReadText kProgramLink{"L_LuFormuleLien", "formule de %s : la maille %d mène hors de la formule"};
inline constexpr ReadText kProgramCellNode{"L_LuFormuleMailleNoeud",
                                           "formule de %s : la maille %d lit le noeud %d, absent de la formule"};
inline constexpr ReadText kProgramLoop{"L_LuFormuleBoucle",
                                       "formule de %s : la maille %d renvoie en arrière à la maille %d (boucle)"};
inline constexpr ReadText kProgramElement{
    "L_LuFormuleElement", "formule de %s : le noeud %d nomme un élément absent des données (%s, n° %d)"};
// How such a message names an indicator's formula.
inline constexpr ReadText kIndicatorFormula{"L_LuFormuleIndic", "l'indicateur %s"};
// Lines of the error log about records left out or to be checked.
inline constexpr ReadText kScenariosIgnored{
    "L_LuScenIgnores", "Scénarios de population de l'ensemble %s (n° %d) ignorés : ensemble introuvable"};
inline constexpr ReadText kScenarioTypesDropped{
    "L_LuTypesEnTrop", "Scénario %s de l'ensemble %s : %d type(s) sans ligne et %d transition(s) ignorés"};
inline constexpr ReadText kKeyMonthIgnored{"L_LuMoisHors", "Clé de répartition %s : mois %d hors des 36 mois, ignoré"};
inline constexpr ReadText kHerdWithoutCategory{"L_LuTroupeauSansCat",
                                               "Lecture  %s  troupeau sans catégorie d'animaux, ignoré"};
inline constexpr ReadText kLargeSubsidy{"L_LuSubvention", "Lecture  %s  Subvention !?"};
// A figure of the file that is no number, read as 0: where it stood, then the line's
// parts that say it (the record's rank, the value's rank, the byte where nothing else
// does).
inline constexpr ReadText kNonFinite{"L_LuNonNombre",
                                     "Lecture  %s : nombre qui n'est pas un nombre (infini ou NaN), lu comme 0"};
inline constexpr ReadText kLineNumber{"L_LuLigne", "ligne %d"};
inline constexpr ReadText kValueNumber{"L_LuValeurNo", "valeur %d"};
inline constexpr ReadText kByteNumber{"L_LuOctetNo", "octet %d"};
inline constexpr ReadText kActivityLine{"L_LuAtelierProbleme", "Atelier %s %s Probleme de lecture "};
inline constexpr ReadText kToCheck{"L_LuAVerifier", " A VERIFIER"};
// The question after a read that found two farms of the same number, and its title.
inline constexpr ReadText kRenumberFarms{"L_LuNumAgri", "numerotation agriculteurs A Corriger"};
inline constexpr ReadText kFileProblem{"L_LuProbFichier", "PROBLEME SUR FICHIER"};
}  // namespace read_text

// The text in the language in use, its placeholders filled with args.
std::string readText(const ReadText& text, std::initializer_list<shell::FormatArg> args = {});

// The name of what a reader was reading ("ensembles"...), which the readers give in
// French, in the language in use.
std::string readPartName(std::string_view french);

// Every text above, and every name of what is read, with their keys.
std::span<const ReadText> readTexts();
std::span<const ReadText> readPartNames();

}  // namespace tarvel::io
