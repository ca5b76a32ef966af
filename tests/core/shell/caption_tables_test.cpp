#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/window_captions.h"

namespace tarvel::shell {
namespace {

// Every table's rows as text, in order: a table's rows are set in order, so the order counts too.
std::string describeTables() {
    std::string out;
    for (const CaptionTable& t : captionTables()) {
        out.append(t.name).append(":\n");
        for (const CaptionEntry& e : t.entries) {
            out.append("  ").append(e.section).append("|").append(e.key).append("|").append(e.control);
            out.append("|").append(std::to_string(static_cast<int>(e.slot)));
            out.append("|").append(std::to_string(e.index)).append("\n");
        }
    }
    return out;
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The tables share their common runs of rows; the windows must still get the very same rows.
// A caption table changed on purpose changes these figures.
TEST(CaptionTables, RowsOfEveryWindowAreUnchanged) {
    std::size_t rows = 0;
    for (const CaptionTable& t : captionTables()) rows += t.entries.size();
    EXPECT_EQ(captionTables().size(), 104u);
    EXPECT_EQ(rows, 1049u);
    EXPECT_EQ(fnv1a(describeTables()), 15132660647520731936ull);
}

}  // namespace
}  // namespace tarvel::shell
