#include "exchange/change_lines.h"

#include <charconv>

#include "common/text.h"

namespace tarvel::exchange {

namespace {

bool isNameSeparator(char c) { return c == ';' || c == ','; }

// The number of a text made of digits, signs and "." only: its longest leading
// part that reads as a number, 0 when none does.
double numberOf(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    (void)end;
    return error == std::errc{} ? value : 0.0;
}

}  // namespace

void dropLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

std::vector<std::string_view> splitNames(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!isNameSeparator(line[i])) continue;
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool hasField(const std::vector<std::string_view>& fields) {
    for (std::string_view f : fields)
        for (char c : f)
            if (!text::isBlankOrControl(c)) return true;
    return false;
}

std::string_view textAfterNames(std::string_view line, int names) {
    std::size_t at = 0;
    for (int n = 0; n < names; ++n) {
        std::size_t next = line.find_first_of(";,", at);
        if (next == std::string_view::npos) return {};
        at = next + 1;
    }
    return line.substr(at);
}

double leadingNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && text::isBlankOrControl(field[i])) ++i;
    std::size_t end = i;
    if (end < field.size() && (field[end] == '-' || field[end] == '+')) ++end;
    while (end < field.size() && (text::isAsciiDigit(field[end]) || field[end] == '.')) ++end;
    return numberOf(field.substr(i, end - i));
}

int leadingInteger(std::string_view field) {
    double v = leadingNumber(field);
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

int readValueList(float* values, std::string_view text, int count, char csvSeparator, char decimalSeparator) {
    int read = 0;
    std::size_t at = 0;
    while (read < count && at < text.size()) {
        std::size_t end = text.find(csvSeparator, at);
        if (end == std::string_view::npos) end = text.size();
        std::string kept;
        for (std::size_t i = at; i < end; ++i) {
            char c = text[i];
            if (c == decimalSeparator)
                kept += '.';
            else if (text::isAsciiDigit(c) || c == '-' || c == '+')
                kept += c;
        }
        values[read++] = static_cast<float>(numberOf(kept));
        at = end + 1;
    }
    return read;
}

}  // namespace tarvel::exchange
