/*
 * Checks the table that opens screens by name: openScreen() packs its arguments into an Args,
 * hands them to the opener registered under that name and tells whether a screen opened. A name
 * without an opener gives false and a log entry.
 */
#include "core/Openers.h"

#include <gtest/gtest.h>

#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {
namespace {

TEST(Openers, OpensByNameWithTheGivenArguments) {
    Runtime runtime;
    Args seen;
    registerOpener("addQulTask", [&](const Args& args) { seen = args; });
    EXPECT_TRUE(openScreen("addQulTask", 1001, 2, "name", "say"));
    // Arguments count from 1, so the fourth one, "say", is text(4).
    EXPECT_EQ(seen.integer(1), 1001);
    EXPECT_EQ(seen.integer(2), 2);
    EXPECT_EQ(seen.text(4), "say");

    // Registering a taken name again replaces its opener.
    registerOpener("addQulTask", [&](const Args&) { seen = Args::of("replaced"); });
    EXPECT_TRUE(openScreen("addQulTask"));
    EXPECT_EQ(seen.text(1), "replaced");
}

TEST(Openers, AnUnregisteredOpenerOnlyLogs) {
    Runtime runtime;
    EXPECT_FALSE(openScreen("ArenaMainLayer", 15));
    EXPECT_FALSE(rt().get<Openers>().has("ArenaMainLayer"));
    EXPECT_TRUE(rt().get<Log>().contains("ArenaMainLayer"));
}

TEST(Openers, ACheckedOpenerSaysWhetherItOpenedAScreen) {
    Runtime runtime;
    bool opens = false;
    int runs = 0;
    // The opener's own result becomes the answer of openScreen(), so the first false below means
    // that it ran and opened nothing.
    registerCheckedOpener("addQulFightResult", [&](const Args&) {
        ++runs;
        return opens;
    });
    EXPECT_TRUE(rt().get<Openers>().has("addQulFightResult"));
    EXPECT_FALSE(openScreen("addQulFightResult"));
    opens = true;
    EXPECT_TRUE(openScreen("addQulFightResult"));
    EXPECT_EQ(runs, 2);

    registerOpener("addQulFightResult", nullptr);  // an empty opener is no opener
    EXPECT_FALSE(rt().get<Openers>().has("addQulFightResult"));
    EXPECT_FALSE(openScreen("addQulFightResult"));
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace vek
