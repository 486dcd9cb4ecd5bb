/*
 * Checks what the log keeps of a line: control characters escaped, a cap on length, one note for a
 * run of equal lines, and two generations of lines. Each test creates a Runtime first, because
 * rt() reaches the Log through it.
 */
#include "host/base/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "host/base/Runtime.h"

namespace vek {
namespace {

TEST(Log, ControlCharactersAreEscapedSoOutsideTextCannotForgeLines) {
    Runtime runtime;
    struct Case {
        std::string text;
        std::string kept;
    };
    // The backslash is doubled too, so a typed \n and an escaped newline stay apart. The length 22
    // keeps the text behind the NUL byte.
    const Case cases[] = {
        {"notice g.x\n[error] forged", "notice g.x\\n[error] forged"},
        {"name \x1b[2J\x1b[31mred", "name \\x1b[2J\\x1b[31mred"},
        {std::string("nul \0 del \x7f cr \r tab \t", 22), "nul \\x00 del \\x7f cr \\r tab \\t"},
        {"back\\slash", "back\\\\slash"},
        {"\xe6\xad\xa6 stays", "\xe6\xad\xa6 stays"},
    };
    for (const Case& c : cases) {
        logWarn(c.text);
        EXPECT_EQ(rt().get<Log>().lines().back().text, c.kept);
    }
}

TEST(Log, ALongLineIsCutAndSaysHowLongItWas) {
    Runtime runtime;
    logWarn("name " + std::string(3 * 1024 * 1024, 'n'));
    const std::string& kept = rt().get<Log>().lines().back().text;
    // The spare 32 bytes leave room for the note with the full size, 5 + 3 x 1048576.
    EXPECT_LE(kept.size(), Log::kMaxLineBytes + 32);
    EXPECT_NE(kept.find("(3145733 bytes)"), std::string::npos);
    // An escape is never split by the cut.
    const std::string escapes(2000, '\n');
    // Each newline becomes 2 bytes; the third starts at 4, below the limit of 5, and is kept
    // whole.
    EXPECT_EQ(Log::sanitize(escapes, 5), "\\n\\n\\n... (2000 bytes)");
}

TEST(Log, RepeatedLinesAreCountedNotEachWritten) {
    Runtime runtime;
    Log& log = rt().get<Log>();
    for (int k = 0; k < 1000; ++k) logWarn("queue full, a record was dropped");
    logInfo("queue full, a record was dropped");  // another level is another line
    logWarn("next");
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[1].text, "(the line before repeated 999 more times)");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warn);
    EXPECT_EQ(log.lines()[2].level, LogLevel::Info);
    // Repeats are counted, the note about them is not: 1000 + 1.
    EXPECT_EQ(log.count(LogLevel::Warn), 1001u);
    EXPECT_EQ(log.count(LogLevel::Info), 1u);
}

TEST(Log, AFullGenerationIsKeptAsThePreviousOne) {
    Runtime runtime;
    Log& log = rt().get<Log>();
    for (size_t k = 0; k < Log::kMaxKept + 5; ++k) logInfo("line " + std::to_string(k));
    // The line after a full set opens a new one, so 5 remain here; count() runs across both.
    EXPECT_EQ(log.lines().size(), 5u);
    ASSERT_EQ(log.previous().size(), Log::kMaxKept);
    EXPECT_EQ(log.previous().front().text, "line 0");
    EXPECT_EQ(log.lines().front().text, "line " + std::to_string(Log::kMaxKept));
    EXPECT_EQ(log.count(LogLevel::Info), Log::kMaxKept + 5);
}

}  // namespace
}  // namespace vek
