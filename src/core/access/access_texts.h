#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarvel::access {

// The texts of the database exchange, in the translation tables' sections of its
// two windows; each with its French as the fallback.
inline constexpr std::string_view kExportSection = "EcrireAccessFrm";
inline constexpr std::string_view kImportSection = "LireAccessFrm";

struct AccessText {
    std::string_view section;
    std::string_view key;
    std::string_view french;
};

namespace texts {
// Export.
inline constexpr AccessText kReplaceCaption{kExportSection, "L_Remplace", "Remplacer le fichier"};
inline constexpr AccessText kReplaceQuestion{kExportSection, "L_RemplaceAll",
                                             " existe d\xE9j\xE0. Voulez-vous le remplacer ?"};
inline constexpr AccessText kCannotReplace{
    kExportSection, "L_RemplacementImpossible",
    "remplacement impossible veuillez v\xE9rifiez que le fichier Access n'est pas ouvert"};
inline constexpr AccessText kWritten{kExportSection, "L_BaseEcrite", "Base de donn\xE9" "es \xE9" "crite : %s"};
inline constexpr AccessText kRefusedRows{
    kExportSection, "L_LignesRefusees",
    "%d ligne(s) refus\xE9" "e(s) par les cl\xE9s de la base, chacune nomm\xE9" "e dans %s"};
inline constexpr AccessText kNotWritten{kExportSection, "L_BaseNonEcrite",
                                        "La base de donn\xE9" "es n'a pas pu \xEAtre \xE9" "crite : %s"};
inline constexpr AccessText kExportCancelled{kExportSection, "L_EcritureAnnulee",
                                             "\xC9" "criture annul\xE9" "e : aucun fichier n'a \xE9t\xE9 \xE9" "crit."};
inline constexpr AccessText kFolderNotWritable{kExportSection, "L_DossierNonInscriptible",
                                               "impossible de cr\xE9" "er un fichier dans le dossier %s"};
// The file at the chosen name, before it is replaced: another program holds it,
// or left beside it what the engine would put into the new file.
inline constexpr AccessText kTargetHeld{kExportSection, "L_CibleOuverte",
                                        "un autre programme tient ouvert le fichier %s"};
inline constexpr AccessText kCloseItThere{kExportSection, "L_FermezLa",
                                          "fermez-la dans le programme qui la tient ouverte, puis recommencez"};
inline constexpr AccessText kTargetWalLeft{
    kExportSection, "L_CibleWalLaisse",
    "%s, \xE0 c\xF4t\xE9 d'elle, garde des changements qu'un programme arr\xEAt\xE9 n'y a pas report\xE9s"};
inline constexpr AccessText kTargetNotRegular{
    kExportSection, "L_CiblePasUnFichier",
    "%s n'est pas un fichier ordinaire (un tube, un dossier ou un p\xE9riph\xE9rique)"};
inline constexpr AccessText kTargetPathTooLong{
    kExportSection, "L_CheminTropLong",
    "chemin trop long : %s a %s octets avec le fichier temporaire, le moteur en accepte %s"};
inline constexpr AccessText kTooLarge{
    kExportSection, "L_FichierTropGrand",
    "le fichier a d\xE9pass\xE9 la taille permise par la session : l'ancien fichier reste tel quel"};
inline constexpr AccessText kNotReadBack{
    kExportSection, "L_NonRelue",
    "le fichier %s ne se relit pas comme il a \xE9t\xE9 \xE9" "crit (%s)"};
inline constexpr AccessText kOldFileBack{kExportSection, "L_AncienRemis",
                                         "l'ancien fichier a \xE9t\xE9 remis en place"};
// What a database cannot carry, told at the end of every export and import: a
// heading, then its lines (notCarriedLines).
inline constexpr AccessText kNotCarried{kExportSection, "L_NonPorte", "Une base de donn\xE9" "es ne porte pas :"};
inline constexpr AccessText kNotCarried1{
    kExportSection, "L_NonPorte1",
    "- les notes du fichier de donn\xE9" "es, de ses syst\xE8mes d'unit\xE9s, esp\xE8" "ces et liste d'exploitations,"};
inline constexpr AccessText kNotCarried2{
    kExportSection, "L_NonPorte2",
    "- les notes des cat\xE9gories d'activit\xE9s et des \xE9tats de sortie, les textes des indicateurs,"};
inline constexpr AccessText kNotCarried3{
    kExportSection, "L_NonPorte3", "- la tr\xE9sorerie et la TVA d'ouverture des exploitations, leurs plans de vente,"};
inline constexpr AccessText kNotCarried4{
    kExportSection, "L_NonPorte4", "- leurs troupeaux sans aucune ligne, les valeurs d'inventaire des cultures,"};
inline constexpr AccessText kNotCarried5{
    kExportSection, "L_NonPorte5",
    "- les probabilit\xE9s des lignes de sc\xE9narios, les tendances et sc\xE9narios des variables,"};
inline constexpr AccessText kNotCarried6{kExportSection, "L_NonPorte6",
                                         "- les sc\xE9narios de population, les r\xE9sultats des ensembles,"};
inline constexpr AccessText kNotCarried7{kExportSection, "L_NonPorte7",
                                         "- les raccourcis du dictionnaire (\xE9" "crits, non relus),"};
inline constexpr AccessText kNotCarried9{
    kExportSection, "L_NonPorte9", "- l'ann\xE9" "e des lignes de petit mat\xE9riel, la marque \xAB en stock \xBB des cr\xE9" "ances,"};
inline constexpr AccessText kNotCarried8{
    kExportSection, "L_NonPorte8",
    "- les pourcentages et frais des d\xE9" "couverts, les stocks maximums : arrondis \xE0 l'entier."};
// Import.
inline constexpr AccessText kNameDataFileFirst{kImportSection, "L_DefinirFichier",
                                               "D\xE9" "finir d'abord le nom du fichier o\xF9 stocker les donn\xE9" "es"};
inline constexpr AccessText kNotSqlite{kImportSection, "L_PasUneBase",
                                       "%s n'est pas une base de donn\xE9" "es \xE9" "crite par le programme."};
inline constexpr AccessText kAccessFile{
    kImportSection, "L_BaseAccess",
    "%s est une base Access (.mdb) : seules les bases SQLite \xE9" "crites par le programme sont lues."};
inline constexpr AccessText kRefusedBase{kImportSection, "L_BaseRefusee",
                                         "La base %s est refus\xE9" "e : %s. Les donn\xE9" "es n'ont pas chang\xE9."};
inline constexpr AccessText kNoTables{
    kImportSection, "L_AucuneTable",
    "elle ne contient aucune des tables d'une base \xE9" "crite par le programme"};
inline constexpr AccessText kMissingTable{
    kImportSection, "L_TableAbsente",
    "la base n'a pas la table %s, que toute base \xE9" "crite par le programme contient"};
inline constexpr AccessText kFixedRows{kImportSection, "L_LignesFixes",
                                       "la table %s n'a pas ses lignes fixes (cl\xE9 %s)"};
inline constexpr AccessText kEmptyLink{
    kImportSection, "L_LienVide",
    "table %s, cl\xE9 %s : la colonne %s est vide, or elle doit nommer une ligne de la table %s"};
inline constexpr AccessText kNegativeNumber{
    kImportSection, "L_NumeroNegatif",
    "table %s, cl\xE9 %s : la colonne %s vaut %s, or un num\xE9ro d'enregistrement va de 0 \xE0 2147483646"};
inline constexpr AccessText kForeignIndex{
    kImportSection, "L_IndexEtranger",
    "la base contient l'index %s de la table %s, que le programme ne cr\xE9" "e pas"};
inline constexpr AccessText kWrongSize{
    kImportSection, "L_TailleFichier",
    "le fichier a %s octets, or son en-t\xEAte annonce %s pages de %s octets : il a \xE9t\xE9 coup\xE9 ou allong\xE9"};
inline constexpr AccessText kLocked{
    kImportSection, "L_BaseVerrouillee",
    "un autre programme la tient verrouill\xE9" "e : attendez qu'il ait fini ou fermez-le, puis recommencez"};
inline constexpr AccessText kWalReadOnlyFolder{
    kImportSection, "L_DossierWal",
    "elle est en mode WAL et son dossier %s est en lecture seule : copiez-la dans un dossier modifiable"};
inline constexpr AccessText kWalFiles{
    kImportSection, "L_FichiersWal",
    "elle est en mode WAL et ses fichiers -wal et -shm ne s'ouvrent pas dans le dossier %s (%s)"};
// Beside the file, a journal the engine would play back first: a writer stopped
// before it finished. Nothing of the file is changed by the import.
inline constexpr AccessText kUnfinishedWrite{
    kImportSection, "L_EcritureInachevee",
    "%s, \xE0 c\xF4t\xE9 d'elle, est l'\xE9" "criture inachev\xE9" "e d'un autre programme"};
inline constexpr AccessText kFileBeside{
    kImportSection, "L_FichierACote",
    "%s, \xE0 c\xF4t\xE9 d'elle, ne lui va pas (%s) : \xE9" "criture inachev\xE9" "e ou fichier laiss\xE9 l\xE0"};
// What follows either: the file is left as it is, and what to do.
inline constexpr AccessText kLeftAsIs{kImportSection, "L_LaisseeTelle", "La base est laiss\xE9" "e telle quelle : %s"};
inline constexpr AccessText kFinishTheWrite{
    kImportSection, "L_AchevezEcriture",
    "ouvrez-la avec ce programme pour qu'il ach\xE8ve son \xE9" "criture, puis recommencez"};
inline constexpr AccessText kRemoveTheFile{
    kImportSection, "L_OtezFichier",
    "ouvrez-la avec le programme qui l'\xE9" "crivait, ou \xF4tez ce fichier s'il n'est pas le sien"};
inline constexpr AccessText kChangedWhileRead{
    kImportSection, "L_BaseChangee",
    "un autre programme l'a chang\xE9" "e pendant chaque lecture : attendez qu'il ait fini, puis recommencez"};
inline constexpr AccessText kNotARegularFile{
    kImportSection, "L_PasUnFichier", "ce n'est pas un fichier ordinaire (un tube, un dossier ou un p\xE9riph\xE9rique)"};
inline constexpr AccessText kPathTooLong{
    kImportSection, "L_CheminTropLong",
    "son chemin a %s octets, plus que les %s que le moteur de base de donn\xE9" "es accepte"};
// A column of that name hides the row numbers the reading places rows by.
inline constexpr AccessText kRowNumberColumn{
    kImportSection, "L_ColonneRowid",
    "la table %s a une colonne %s, nom que la base r\xE9serve au num\xE9ro de ligne"};
inline constexpr AccessText kValueNotAllowed{kImportSection, "L_ValeurHorsBornes",
                                             "table %s, cl\xE9 %s : la colonne %s vaut %s, or %s"};
inline constexpr AccessText kCountTooLarge{kImportSection, "L_CompteTropGrand",
                                           "une formule a au plus %s n\x9C" "uds ou mailles"};
inline constexpr AccessText kCountBelowNumber{
    kImportSection, "L_CompteSousNumero",
    "la colonne %s de la m\xEAme ligne vaut %s (les lignes annonc\xE9" "es sont num\xE9rot\xE9" "es \xE0 partir de 0)"};
inline constexpr AccessText kAYearIndex{kImportSection, "L_UnIndiceAnnee",
                                        "une ann\xE9" "e de formule va de 0 \xE0 9"};
inline constexpr AccessText kANodeCode{kImportSection, "L_UnCodeNoeud",
                                       "aucune compilation de formule ne donne ce code de n\x9C" "ud"};
inline constexpr AccessText kNotAValueAt{kImportSection, "L_ValeurInvalideCle",
                                         "table %s, cl\xE9 %s, colonne %s : \xAB %s \xBB n'est pas %s"};
inline constexpr AccessText kMissingColumn{kImportSection, "L_ColonneAbsente", "la table %s n'a pas la colonne %s"};
inline constexpr AccessText kWrongType{kImportSection, "L_MauvaisType",
                                       "la colonne %s de la table %s est de type %s au lieu de %s"};
inline constexpr AccessText kDamaged{kImportSection, "L_BaseEndommagee", "la base est endommag\xE9" "e (%s)"};
inline constexpr AccessText kDanglingRow{kImportSection, "L_LigneOrpheline",
                                         "une ligne de la table %s nomme une ligne absente de la table %s"};
inline constexpr AccessText kNullKey{kImportSection, "L_CleVide",
                                     "la table %s a une ligne sans valeur dans sa cl\xE9 (%s)"};
inline constexpr AccessText kParentCycle{kImportSection, "L_CleCycle",
                                         "table %s, cl\xE9 %s : la cha\xEEne %s revient sur elle-m\xEAme (colonne %s)"};
inline constexpr AccessText kHeadIsElement{
    kImportSection, "L_TeteEstElement",
    "table %s, cl\xE9 %s %d : sa t\xEAte de s\xE9rie %d est elle-m\xEAme un \xE9l\xE9ment de s\xE9rie (colonne %s)"};
inline constexpr AccessText kNotATable{kImportSection, "L_PasUneTable", "%s n'est pas une table ordinaire (%s)"};
inline constexpr AccessText kWrongKey{kImportSection, "L_MauvaiseCle", "la table %s n'a pas pour cl\xE9 primaire (%s)"};
inline constexpr AccessText kRepeatedKey{kImportSection, "L_CleRepetee",
                                         "la table %s a deux lignes de m\xEAme cl\xE9 (%s)"};
inline constexpr AccessText kFirstYear{
    kImportSection, "L_AnDebut",
    "table %s : premi\xE8re ann\xE9" "e simul\xE9" "e impossible (%d, agriculteur %s) : entre %d et %d"};
inline constexpr AccessText kFirstMonth{
    kImportSection, "L_MoisDebut",
    "table %s : mois d'ouverture impossible (%d, agriculteur %s) : entre %d et %d"};
inline constexpr AccessText kYearsSimulated{
    kImportSection, "L_AnneesSimulees",
    "table %s : nombre d'ann\xE9" "es simul\xE9" "es impossible (%d, agriculteur %s) : entre %d et %d"};
inline constexpr AccessText kReadFailed{kImportSection, "L_LectureEchouee",
                                        "La lecture de la base a \xE9" "chou\xE9 : %s. Les donn\xE9" "es n'ont pas chang\xE9."};
inline constexpr AccessText kImportCancelled{kImportSection, "L_LectureAnnulee",
                                             "Lecture annul\xE9" "e : les donn\xE9" "es n'ont pas chang\xE9."};
inline constexpr AccessText kImported{kImportSection, "L_BaseLue", "Base de donn\xE9" "es lue : %s"};
inline constexpr AccessText kProblems{kImportSection, "L_Problemes",
                                      "%d ligne(s) ou valeur(s) ignor\xE9" "e(s), chacune nomm\xE9" "e dans %s"};
inline constexpr AccessText kNotAValue{kImportSection, "L_ValeurInvalide",
                                       "table %s, colonne %s : \xAB %s \xBB n'est pas %s"};
inline constexpr AccessText kAWhole{kImportSection, "L_UnEntier", "un nombre entier"};
inline constexpr AccessText kANumber{kImportSection, "L_UnNombre", "un nombre"};
inline constexpr AccessText kAWholeInRange{kImportSection, "L_UnEntierBorne",
                                           "un nombre entier de -2147483648 \xE0 2147483647"};
// A key numbers a record: the next record takes the number after it.
inline constexpr AccessText kAKeyInRange{kImportSection, "L_UneCleBorne",
                                         "un nombre entier de -2147483648 \xE0 2147483646"};
inline constexpr AccessText kANumberInRange{kImportSection, "L_UnNombreBorne",
                                            "un nombre d'au plus 3,4e38 en valeur absolue"};
inline constexpr AccessText kAYesNo{kImportSection, "L_UnOuiNon", "un oui/non"};
inline constexpr AccessText kAText{kImportSection, "L_UnTexte", "un texte du jeu de caract\xE8res du programme"};
inline constexpr AccessText kColumnNotRead{kImportSection, "L_ColonneNonLue",
                                           "table %s : la colonne %s n'est pas lue"};
}  // namespace texts

// The text in the language loaded, or its French.
std::string accessText(const AccessText& text);
// A text of the database engine (UTF-8) in the program's code page; readable
// escaped when it has characters the code page lacks.
std::string fromEngine(const std::string& utf8);
// "The database was left as it is: " and what to do.
std::string leftAsIs(const AccessText& whatToDo);
// "The database is damaged (why)", why coming from the engine.
std::string damagedText(const std::string& why);
// The heading and the lines of what a database cannot carry, one line each.
std::string notCarriedLines();
// Every text above, for the translation tables' checks.
std::span<const AccessText> accessTexts();

}  // namespace tarvel::access
