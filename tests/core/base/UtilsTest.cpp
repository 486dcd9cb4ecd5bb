/*
 * Checks the free helpers for names, sorting and tracing against fixed inputs. The name and trace
 * tests hold an EngineKit because they read the log it collects, while sorting needs no kit.
 */
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(Utils, ShortNameAndSuffixSplitAtTheFirstDot) {
    struct Case {
        const char* name;
        const char* shortName;
        const char* suffix;
    };
    // A name without a dot comes back whole from both helpers, so "hero" has the suffix "hero" and
    // not an empty one.
    const Case cases[] = {
        {"hero", "hero", "hero"},
        {"hero.s1.x", "hero", ".s1.x"},
        {"hero.", "hero", "."},
        {".s1", "", ".s1"},
        {"", "", ""},
    };
    testkit::EngineKit kit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getShortName(c.name), c.shortName);
        EXPECT_EQ(getNameSuffix(c.name), c.suffix);
    }
    EXPECT_TRUE(kit.logContains("[GAME TRACE] : hero.s1.x"));
}

TEST(Utils, MySortListsValuesInAscendingKeyOrder) {
    EXPECT_TRUE(mySort(std::map<int, std::string>{}).empty());
    EXPECT_EQ(mySort(std::map<int, std::string>{{3, "c"}, {1, "a"}, {7, "g"}}), (std::vector<std::string>{"a", "c", "g"}));
    EXPECT_EQ(mySort(std::map<int, std::string>{{5, "only"}}), (std::vector<std::string>{"only"}));
    // The pair {0, -1} is left out, and keys 2 and 9 give 20, 90.
    EXPECT_EQ(mySort(std::vector<std::pair<int, int>>{{9, 90}, {0, -1}, {2, 20}}), (std::vector<int>{20, 90}));
}

TEST(Utils, TraceWritesThePrefixedLine) {
    testkit::EngineKit kit;
    g_trace("opened");
    ASSERT_FALSE(kit.logLines().empty());
    EXPECT_EQ(kit.logLines().back(), "[GAME TRACE] : opened");
}

}  // namespace
}  // namespace vek
