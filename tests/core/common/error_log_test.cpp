#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Within a run of the log (the calculations of one command) a line told again is
// counted, not kept again; outside one, every line told is kept. A run within a run
// joins it, and the next run tells its lines afresh.
TEST(ErrorLog, ARunTellsEachLineOnceWithItsCount) {
    ErrorLog log;
    int shown = 0;
    log.setOnShow([&shown] { ++shown; });
    EXPECT_TRUE(log.tell("a"));
    EXPECT_TRUE(log.tell("a"));
    EXPECT_EQ(log.lines().size(), 2u);
    log.clear();
    {
        ErrorLog::Run run(log);
        EXPECT_TRUE(log.tell("a"));
        EXPECT_TRUE(log.tell("b"));
        {
            ErrorLog::Run inner(log);
            EXPECT_FALSE(log.tell("a"));
        }
        EXPECT_EQ(shown, 1);  // the inner run's end shows the count it changed
        log.add("b");         // added lines are not counted
        EXPECT_FALSE(log.tell("a"));
        EXPECT_FALSE(log.tell("b"));
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(log.timesTold(0), 3u);
    EXPECT_EQ(log.timesTold(1), 2u);
    EXPECT_EQ(log.timesTold(2), 1u);
    EXPECT_EQ(tarvel::shownLine(log, 0), "a   (3 fois)");
    EXPECT_EQ(tarvel::shownLine(log, 2), "b");
    {
        ErrorLog::Run next(log);
        EXPECT_TRUE(log.tell("a"));
        // Emptied within the run, the log tells its lines afresh.
        log.clear();
        EXPECT_TRUE(log.tell("a"));
        EXPECT_EQ(log.timesTold(0), 1u);
    }
    EXPECT_EQ(shown, 2);  // nothing was counted again: the log is not shown for the run
    {
        // A note (a calculation's trace) is counted as a told line, but is no error:
        // counting it does not bring the log up at the run's end.
        ErrorLog::Run quiet(log);
        EXPECT_TRUE(log.note("trace"));
        EXPECT_FALSE(log.note("trace"));
        EXPECT_EQ(log.timesTold(log.lines().size() - 1), 2u);
    }
    EXPECT_EQ(shown, 2);
}

// A full log keeps counting the lines of a run it holds; a new line it only counts as
// dropped, made only when it could be kept.
TEST(ErrorLog, AFullLogCountsWhatItHoldsAndDropsTheRest) {
    ErrorLog log;
    ErrorLog::Run run(log);
    for (size_t i = 0; i < ErrorLog::kMaxLines; ++i) log.tell("ligne " + std::to_string(i));
    EXPECT_FALSE(log.tell("ligne 7"));
    EXPECT_EQ(log.timesTold(7), 2u);
    EXPECT_FALSE(log.tell("encore"));
    EXPECT_EQ(log.dropped(), 1u);
    int made = 0;
    EXPECT_FALSE(log.tellMade([&made] {
        ++made;
        return std::string("ligne 8");
    }));
    EXPECT_EQ(made, 1);  // in a run, the line is looked for among those held
    EXPECT_EQ(log.timesTold(8), 2u);
}

}  // namespace
