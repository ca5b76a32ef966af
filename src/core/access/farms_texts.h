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
inline constexpr FarmText kNoFarm{"L_AgriAbsent", "%s : ligne ignor\xE9" "e, aucun agriculteur n\xB0 %d"};
inline constexpr FarmText kNoParent{"L_AgriSansPere", "Agri : variante n\xB0 %d, agriculteur d'origine n\xB0 %d introuvable"};
inline constexpr FarmText kNoSeriesSlot{"L_AgriSansSerie",
                                        "Agri : \xE9l\xE9ment n\xB0 %d, rang %d absent de la s\xE9rie de l'agriculteur n\xB0 %d"};
inline constexpr FarmText kChainCut{"L_AgriChaine", "Agri_DefSim : cha\xEEne de l'agriculteur n\xB0 %d coup\xE9" "e \xE0 10 lettres"};
inline constexpr FarmText kUnknownChoice{"L_AgriChoix",
                                         "Agri_DefSim : agriculteur n\xB0 %d, choix de variation %d inconnu, aucun retenu"};
inline constexpr FarmText kNoClassValue{"L_AgriCritere",
                                        "Agri_Critere : agriculteur n\xB0 %d, valeur de classification n\xB0 %d introuvable"};
inline constexpr FarmText kNoActivity{"L_AgriAtelier", "%s : agriculteur n\xB0 %d, atelier n\xB0 %d introuvable"};
inline constexpr FarmText kNetworkWithoutNodes{
    "L_AgriReseau", "Agri_FormuleReseau : agriculteur n\xB0 %d, \xE9l\xE9ment n\xB0 %d, ann\xE9" "e %d sans arbre, r\xE9seau ignor\xE9"};
}  // namespace farm_text

inline constexpr std::string_view kFarmTextSection = "LireAccessFrm";

// The text in the language in use, its placeholders filled with args.
std::string farmText(const FarmText& text, std::initializer_list<shell::FormatArg> args = {});

// Every text above with its key.
std::span<const FarmText> farmTexts();

}  // namespace tarvel::access
