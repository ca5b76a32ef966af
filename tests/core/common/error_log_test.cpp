#include <gtest/gtest.h>

#include <string>

#include "common/error_log.h"

namespace {

using tarvel::ErrorLog;

// However many calculations write to it, the log keeps its first lines and counts the
// rest, which the window tells in one line; emptying it starts afresh.
TEST(ErrorLog, KeepsItsFirstLinesAndCountsTheRest) {
    ErrorLog log;
    EXPECT_EQ(tarvel::droppedLinesNote(log), "");
    const size_t total = ErrorLog::kMaxLines + 1234;
    for (size_t i = 0; i < total; ++i) log.add("ligne " + std::to_string(i));
    ASSERT_EQ(log.lines().size(), ErrorLog::kMaxLines);
    EXPECT_EQ(log.lines().front(), "ligne 0");
    EXPECT_EQ(log.lines().back(), "ligne " + std::to_string(ErrorLog::kMaxLines - 1));
    EXPECT_EQ(log.dropped(), 1234u);
    EXPECT_EQ(log.added(), total);
    EXPECT_EQ(tarvel::droppedLinesNote(log), "1234 lignes de plus non gard\xE9" "es");

    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.dropped(), 0u);
    EXPECT_EQ(log.added(), 0u);
    log.add("encore");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(tarvel::droppedLinesNote(log), "");
}

// A line made only to be kept: a full log counts it as dropped without making it.
TEST(ErrorLog, ALineMadeOnlyWhenThereIsRoomForIt) {
    ErrorLog log;
    int made = 0;
    auto line = [&made] { return "ligne " + std::to_string(made++); };
    const size_t total = ErrorLog::kMaxLines + 10;
    for (size_t i = 0; i < total; ++i) log.addMade(line);
    EXPECT_EQ(made, static_cast<int>(ErrorLog::kMaxLines));
    EXPECT_EQ(log.lines().back(), "ligne " + std::to_string(ErrorLog::kMaxLines - 1));
    EXPECT_EQ(log.dropped(), 10u);
    EXPECT_EQ(log.added(), total);
}

}  // namespace
