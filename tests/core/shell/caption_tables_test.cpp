#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/window_captions.h"

namespace tarvel::shell {
namespace {

// The tables whose common runs of rows are written once and joined.
constexpr std::string_view kJoinedTables[] = {"GereAleaPrix", "GereAleaRdt", "GereAleaVariable", "AleaPrix",
                                              "AleaRdt",      "AlVariable",  "NoteAgri",         "NoteEnsemble",
                                              "MCarloRes",    "MCarloRes1"};

// A table's rows as text, in order: rows are set in order, so the order counts too.
std::string describe(std::string_view name) {
    std::string out(name);
    out += ":\n";
    for (const CaptionEntry& e : captionTable(name)) {
        out.append("  ").append(e.section).append("|").append(e.key).append("|").append(e.control);
        out.append("|").append(std::to_string(static_cast<int>(e.slot)));
        out.append("|").append(std::to_string(e.index)).append("\n");
    }
    return out;
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The joined tables give their windows the very rows they had when each was written out
// whole. A change to one of these tables on purpose changes the figures.
TEST(CaptionTables, JoinedTablesKeepTheirRows) {
    constexpr std::size_t kRows[] = {7, 7, 7, 14, 14, 20, 8, 8, 15, 6};
    std::string text;
    for (std::size_t k = 0; k < std::size(kJoinedTables); ++k) {
        EXPECT_EQ(captionTable(kJoinedTables[k]).size(), kRows[k]) << kJoinedTables[k];
        text += describe(kJoinedTables[k]);
    }
    EXPECT_EQ(fnv1a(text), 3430445711556149575ull);
    // The shared runs stand in each table at their place.
    const auto prix = captionTable("AleaPrix"), rdt = captionTable("AleaRdt"), variable = captionTable("AlVariable");
    for (std::size_t k = 2; k < prix.size(); ++k) {
        EXPECT_EQ(rdt[k].key, prix[k].key);
        EXPECT_EQ(variable[k - 1].control, prix[k].control);
    }
}

}  // namespace
}  // namespace tarvel::shell
