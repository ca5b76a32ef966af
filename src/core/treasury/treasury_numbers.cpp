#include "treasury/treasury_numbers.h"

#include <charconv>
#include <cmath>

#include "common/numbers.h"
#include "common/text.h"

namespace tarvel::treasury {

float LireNombre(std::string_view text) {
    const std::string t = tarvel::text::trimmed(text);
    if (t.empty() || t == "." || t == "-") return 0.0f;
    std::string kept;
    bool point = false;
    for (char c : t) {
        if (tarvel::text::isAsciiDigit(c)) {
            kept += c;
        } else if ((c == '.' || c == ',') && !point) {
            kept += '.';
            point = true;
        } else if (c == '-' && kept.empty()) {
            kept += '-';
        }
    }
    // from_chars takes no leading '+' and reads no locale: "-.5" and "5." are numbers.
    double value = 0;
    const char* first = kept.data();
    const char* last = first + kept.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return 0.0f;
    // A number beyond a float would become infinite, or "Sans" for the settings.
    if (!std::isfinite(value) || std::fabs(value) >= static_cast<double>(kSans)) return 0.0f;
    return static_cast<float>(value);
}

std::string TexteVal(float value, int decimals) {
    if (value == 0.0f) return " ";
    if (value == kSans) return "  Sans";
    return tarvel::numbers::formatNumber(value, decimals);
}

}  // namespace tarvel::treasury
