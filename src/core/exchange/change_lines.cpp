/*
 * Cuts a text into lines and fields and turns fields into numbers, keeping nothing between calls.
 * ChangeRun takes a line with readTextLine, cuts it with splitNames and hands what textAfterNames
 * leaves to readValueList, which reads each piece through readChangeValue. Fields and remaining
 * text are views into the caller's line, so they are used before that line is read again.
 */
#include "exchange/change_lines.h"

#include <istream>
#include <string>

#include "common/text.h"

namespace tarvel::exchange {

namespace {

bool isNameSeparator(char c) { return c == ';' || c == ','; }

}  // namespace

bool readTextLine(std::istream& in, std::string& line) {
    line.clear();
    // With true the sentry skips no leading blanks or line ends, so empty lines, which end a
    // section in ChangeRun, are still seen.
    std::istream::sentry sentry(in, true);
    if (!sentry) return false;
    std::streambuf* buffer = in.rdbuf();
    constexpr auto eof = std::char_traits<char>::eof();
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == eof) {
            // The last line needs no end; an empty rest is no line.
            if (line.empty()) in.setstate(std::ios::eofbit | std::ios::failbit);
            else in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        if (c == '\r') {
            // CR LF must count as one end: an LF left behind would read as an extra empty line.
            if (buffer->sgetc() == '\n') buffer->sbumpc();
            return true;
        }
        line += static_cast<char>(c);
    }
}

std::vector<std::string_view> splitNames(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!isNameSeparator(line[i])) continue;
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    // What follows the last separator is a field too, so "a;;b" gives "a", "" and "b", and
    // fields[0] exists even for an empty line.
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

std::string shownValue(std::string_view value) {
    std::size_t b = 0, e = value.size();
    while (b < e && value[b] == ' ') ++b;
    while (e > b && value[e - 1] == ' ') --e;
    std::string shown;
    for (char c : value.substr(b, e - b)) {
        if (text::refusedControlIn(std::string_view(&c, 1), text::TextShape::Line))
            shown += text::codePointText(text::byteOf(c));
        else
            shown += c;
    }
    return shown;
}

forms::CellNumber readChangeValue(std::string_view value, char decimalSeparator, const forms::NumberField& field) {
    forms::CellNumber refused;
    refused.error = field.whole ? forms::NumberError::NotAnInteger : forms::NumberError::NotANumber;
    // A control character is refused, not trimmed as a blank.
    if (text::refusedControlIn(value, text::TextShape::Line)) return refused;
    std::string kept = text::trimmed(value);
    if (!kept.empty() && kept.front() == '+') kept.erase(0, 1);
    // The chosen separator is tested first, so a chosen point passes: with ',' chosen, "1,5"
    // becomes "1.5" while "1.5" is refused.
    for (char& c : kept) {
        if (c == decimalSeparator) c = '.';
        else if (c == '.' || c == ',') return refused;
    }
    return forms::readCellNumber(kept, field);
}

int readValueList(float* values, std::string_view text, int count, char csvSeparator, char decimalSeparator,
                  const forms::NumberField& field, std::vector<RefusedValue>& refused) {
    int read = 0;
    std::size_t at = 0;
    // Only csvSeparator cuts here, so with ';' and a decimal ',' "10,5;3" is two values. "1;;3"
    // gives three, the second empty, and "1;2;" gives two.
    while (read < count && at < text.size()) {
        std::size_t end = text.find(csvSeparator, at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view value = text.substr(at, end - at);
        const forms::CellNumber n = readChangeValue(value, decimalSeparator, field);
        if (n.ok()) values[read] = static_cast<float>(n.value);
        else refused.push_back({shownValue(value), n});
        // A refused value counts as well, so later ones keep their own slots.
        ++read;
        at = end + 1;
    }
    return read;
}

}  // namespace tarvel::exchange
