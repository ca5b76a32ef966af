#include "treasury/treasury_numbers.h"

#include "common/numbers.h"

namespace tarvel::treasury {

std::string TexteVal(float value, int decimals) {
    if (value == 0.0f) return " ";
    if (value == kSans) return "  Sans";
    return tarvel::numbers::formatNumber(value, decimals);
}

}  // namespace tarvel::treasury
