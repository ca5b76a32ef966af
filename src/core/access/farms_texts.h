#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/safe_format.h"

// What the import of the farm tables reports of rows it leaves out or changes, from
// section "LireAccessFrm" of the tables in the language in use, or in French.
namespace tarvel::access {

struct FarmText {
    std::string_view key;
    std::string_view french;
};

namespace farm_text {
inline constexpr FarmText kNoFarm{"L_AgriAbsent", "%s : ligne ignorée, aucun agriculteur n° %d"};
inline constexpr FarmText kNoParent{"L_AgriSansPere", "Agri : variante n° %d, agriculteur d'origine n° %d introuvable"};
inline constexpr FarmText kNoSeriesSlot{"L_AgriSansSerie",
                                        "Agri : élément n° %d, rang %d absent de la série de l'agriculteur n° %d"};
inline constexpr FarmText kChainCut{"L_AgriChaine", "Agri_DefSim : chaîne de l'agriculteur n° %d coupée à 10 lettres"};
inline constexpr FarmText kUnknownChoice{"L_AgriChoix",
                                         "Agri_DefSim : agriculteur n° %d, choix de variation %d inconnu, aucun retenu"};
inline constexpr FarmText kNoClassValue{"L_AgriCritere",
                                        "Agri_Critere : agriculteur n° %d, valeur de classification n° %d introuvable"};
inline constexpr FarmText kNoActivity{"L_AgriAtelier", "%s : agriculteur n° %d, atelier n° %d introuvable"};
inline constexpr FarmText kNetworkWithoutNodes{
    "L_AgriReseau", "Agri_FormuleReseau : agriculteur n° %d, élément n° %d, année %d sans arbre, réseau ignoré"};
}  // namespace farm_text

inline constexpr std::string_view kFarmTextSection = "LireAccessFrm";

// The text in the language in use, its placeholders filled with args.
std::string farmText(const FarmText& text, std::initializer_list<shell::FormatArg> args = {});

// Every text above with its key.
std::span<const FarmText> farmTexts();

}  // namespace tarvel::access
