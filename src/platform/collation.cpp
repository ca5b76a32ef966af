#include "collation.h"

#include <array>

namespace tarvel::platform {

namespace {

// Primary key of each byte: small base letter for letters, the byte otherwise.
std::array<unsigned char, 256> makeKeys() {
    std::array<unsigned char, 256> k{};
    for (int i = 0; i < 256; ++i) k[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) k[static_cast<size_t>(c)] = static_cast<unsigned char>(c + 32);
    auto map = [&](std::initializer_list<int> codes, char base) {
        for (int c : codes) k[static_cast<size_t>(c)] = static_cast<unsigned char>(base);
    };
    map({0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5}, 'a');
    map({0xC7, 0xE7}, 'c');
    map({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, 'e');
    map({0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, 'i');
    map({0xD1, 0xF1}, 'n');
    map({0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8}, 'o');
    map({0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, 'u');
    map({0xDD, 0xFD, 0xFF, 0x9F}, 'y');
    map({0x8A, 0x9A}, 's');
    map({0x8E, 0x9E}, 'z');
    return k;
}

const std::array<unsigned char, 256> keys = makeKeys();

int byteCompare(std::string_view a, std::string_view b, bool primary) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (primary) {
            x = keys[x];
            y = keys[y];
        }
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

}  // namespace

int compareTexts(std::string_view a, std::string_view b) {
    int primary = byteCompare(a, b, true);
    return primary != 0 ? primary : byteCompare(a, b, false);
}

int compareTextsAlike(std::string_view a, std::string_view b) { return byteCompare(a, b, true); }

}  // namespace tarvel::platform
