#include "access/farms_texts.h"

#include <array>

#include "common/CL_Trad.h"

namespace tarvel::access {

namespace {

using namespace farm_text;

constexpr std::array kFarmTexts = {kNoFarm,       kNoParent,     kNoSeriesSlot, kChainCut,
                                   kUnknownChoice, kNoClassValue, kNoActivity,   kNetworkWithoutNodes};

}  // namespace

std::string farmText(const FarmText& text, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kFarmTextSection, text.key, text.french), args);
}

std::span<const FarmText> farmTexts() { return kFarmTexts; }

}  // namespace tarvel::access
