// Turns a UTF-8 master translation table into the Windows-1252 table the
// program reads, and refuses a master the reader would misread: a line without
// exactly the section, the key and six texts (a ';' inside a text shifts every
// column after it), a line or field longer than the reader's limits, a
// character Windows-1252 cannot hold, a key given twice, or a section written
// in two cases (the keys of the second spelling could never be found).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"

namespace {

constexpr size_t kColumns = 8;
constexpr size_t kMaxLine = 998;
constexpr size_t kMaxField = 99;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: table_to_cp1252 MASTER.utf8.csv OUTPUT.csv\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::string out;
    std::map<std::string, std::string> sectionSpelling;  // upper case -> first spelling
    std::set<std::string> keys;                           // upper "SECTION;KEY"
    std::string line;
    int number = 0, errors = 0;
    auto fail = [&](const std::string& why) {
        std::cerr << argv[1] << ":" << number << ": " << why << "\n";
        ++errors;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        auto converted = tarvel::text::utf8ToCp1252(line);
        if (!converted.ok) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(converted.refused));
            fail(converted.refused != 0 ? std::string("character ") + code + " has no Windows-1252 byte"
                                        : std::string("not UTF-8"));
            continue;
        }
        const std::string& bytes = converted.text;
        out += bytes;
        out += '\n';
        if (bytes.empty() || bytes[0] == '/') continue;
        if (bytes.size() > kMaxLine) fail("line longer than 998 bytes");
        std::vector<std::string> fields = tarvel::text::splitList(bytes, ';');
        if (fields.size() != kColumns) {
            fail("expected section;key and six texts, found " + std::to_string(fields.size()) + " fields");
            continue;
        }
        for (const std::string& f : fields)
            if (f.size() > kMaxField) fail("field longer than 99 bytes: " + f.substr(0, 20) + "...");
        std::string upperSection = tarvel::text::asciiUpper(fields[0]);
        auto [spelling, added] = sectionSpelling.emplace(upperSection, fields[0]);
        if (!added && spelling->second != fields[0])
            fail("section \"" + fields[0] + "\" also written \"" + spelling->second + "\"");
        if (!keys.insert(upperSection + ";" + tarvel::text::asciiUpper(fields[1])).second)
            fail("key " + fields[0] + " " + fields[1] + " given twice");
    }
    if (errors > 0) return 1;
    std::ofstream result(argv[2], std::ios::binary | std::ios::trunc);
    result.write(out.data(), static_cast<std::streamsize>(out.size()));
    result.close();
    if (!result) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
