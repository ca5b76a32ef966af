#include "model/read_texts.h"

#include <algorithm>
#include <array>

#include "common/CL_Trad.h"

namespace tarvel::io {

namespace {

constexpr std::string_view kSection = "CL_ES";

using namespace read_text;

constexpr std::array kTexts = {
    kEndOfFile,   kTextLength,       kTitleLength,  kCount,           kNextNumber,          kVersion,
    kSpeciesPhases, kActivityPhases, kAvailableShare, kGlobalData,    kSimulatedYears,      kFirstYear,   kNeedsMatrix,
    kNeedsPhases, kScenariosIgnored, kScenarioTypesDropped, kKeyMonthIgnored, kHerdWithoutCategory, kLargeSubsidy, kActivityLine,
    kToCheck,     kRenumberFarms,    kFileProblem,      kStoreRefused,
    kProgramTooLarge, kProgramTerms, kProgramCount, kProgramNumbers, kProgramOperand, kProgramLink, kProgramCellNode, kProgramLoop, kProgramElement,
    kIndicatorFormula, kNonFinite, kLineNumber, kValueNumber, kByteNumber,
};

// The names the readers give to what they read, and the keys of their translations.
constexpr std::array<ReadText, 68> kPartNames = {{
    {"L_LuNoeuds", "noeuds de formule"},
    {"L_LuMailles", "mailles de formule"},
    {"L_LuScenarios", "scénarios"},
    {"L_LuLignesScenario", "lignes de scénario"},
    {"L_LuEnsembles", "ensembles"},
    {"L_LuExploitEnsemble", "exploitations d'un ensemble"},
    {"L_LuVariantesEnsemble", "variantes d'un ensemble"},
    {"L_LuTypesExploit", "types d'exploitation"},
    {"L_LuTransitions", "transitions"},
    {"L_LuScenariosPop", "scénarios de population"},
    {"L_LuEnsemblesScen", "ensembles à scénarios"},
    {"L_LuEltsSimules", "éléments simulés"},
    {"L_LuFrequences", "tables de fréquences"},
    {"L_LuDefSim", "définitions de simulation"},
    {"L_LuSysUnites", "systèmes d'unités"},
    {"L_LuTva", "taux de TVA"},
    {"L_LuCategories", "catégories"},
    {"L_LuItems", "éléments du dictionnaire"},
    {"L_LuAnimaux", "animaux"},
    {"L_LuEspeces", "espèces"},
    {"L_LuLignesAtelier", "lignes d'atelier"},
    {"L_LuAvances", "avances"},
    {"L_LuBesoins", "besoins en travail"},
    {"L_LuBesoinsAnciens", "besoins en travail anciens"},
    {"L_LuAteliers", "ateliers"},
    {"L_LuClassif", "classifications choisies"},
    {"L_LuEtats", "états de sortie"},
    {"L_LuLignesEtat", "lignes d'état"},
    {"L_LuIndicateurs", "indicateurs"},
    {"L_LuCalendriers", "calendriers"},
    {"L_LuPeriodes", "périodes"},
    {"L_LuConversions", "conversions"},
    {"L_LuRepart", "clés de répartition"},
    {"L_LuAteliersAnimaux", "ateliers animaux"},
    {"L_LuMouvements", "mouvements"},
    {"L_LuSurfaces", "surfaces"},
    {"L_LuEffectifs", "effectifs"},
    {"L_LuPerennes", "pérennes"},
    {"L_LuVivriers", "vivriers"},
    {"L_LuVariables", "variables"},
    {"L_LuEmpLT", "emprunts LT"},
    {"L_LuEmpCT", "emprunts CT"},
    {"L_LuPlacements", "placements"},
    {"L_LuImmos", "immobilisations"},
    {"L_LuLignesFin", "lignes de financement"},
    {"L_LuLignesImmo", "lignes d'immobilisations"},
    {"L_LuCreances", "créances"},
    {"L_LuDettes", "dettes"},
    {"L_LuStocks", "stocks initiaux"},
    {"L_LuStocksAnciens", "stocks initiaux anciens"},
    {"L_LuCriteres", "critères"},
    {"L_LuTroupeaux", "troupeaux"},
    {"L_LuInventaire", "lignes d'inventaire"},
    {"L_LuFormules", "formules"},
    {"L_LuSubventions", "subventions"},
    {"L_LuOccc", "lignes d'ouverture de crédit"},
    {"L_LuPetit", "petit matériel"},
    {"L_LuVentes", "ventes"},
    {"L_LuRepartitions", "répartitions"},
    {"L_LuVariantes", "variantes"},
    {"L_LuAgriculteurs", "agriculteurs"},
    {"L_LuTendances", "tendances"},
    {"L_LuLignesTendance", "lignes de tendance"},
    {"L_LuMoisRepart", "mois de clé de répartition"},
    {"L_LuEntier", "entier"},
    {"L_LuReel", "réel"},
    {"L_LuOctet", "octet"},
    {"L_LuBloc", "bloc"},
}};

}  // namespace

std::string readText(const ReadText& text, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kSection, text.key, text.french), args);
}

std::string readPartName(std::string_view french) {
    const auto* name = std::find_if(kPartNames.begin(), kPartNames.end(),
                                    [french](const ReadText& t) { return t.french == french; });
    if (name == kPartNames.end()) return std::string(french);
    return messageOr(kSection, name->key, name->french);
}

std::span<const ReadText> readTexts() { return kTexts; }
std::span<const ReadText> readPartNames() { return kPartNames; }

}  // namespace tarvel::io
