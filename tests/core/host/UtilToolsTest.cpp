/*
 * Checks the helper functions for random numbers, time texts, text encoding, value copies, the
 * clock and layout loading. Where a helper relies on engine state, the test creates a Runtime
 * first, and the random seed and the clock start afresh with it. Bad input is expected to give a
 * plain result, 0 or null, and not an exception.
 */
#include "core/host/UtilTools.h"

#include <gtest/gtest.h>

#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Node.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/LayoutCache.h"
#include "host/ui/VekUiWithAnimationLayer.h"
#include "testkit/TestKit.h"

namespace vek {
namespace {

TEST(UtilTools, RandomNumbersStayInRangeAndRepeatForASeed) {
    Runtime runtime;
    std::vector<int> first;
    UtilTools::seedRandom(42);
    for (int k = 0; k < 50; ++k) {
        const int n = UtilTools::getRandom(5);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 5);
        first.push_back(n);
    }
    UtilTools::seedRandom(42);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(UtilTools::getRandom(5), first[static_cast<size_t>(k)]);

    // The upper bound is excluded, so 1 leaves just 0. A bound of zero or less gives 0, and an
    // empty range such as 4 to 4 gives its lower bound.
    EXPECT_EQ(UtilTools::getRandom(0), 0);
    EXPECT_EQ(UtilTools::getRandom(-3), 0);
    EXPECT_EQ(UtilTools::getRandom(1), 0);
    EXPECT_EQ(UtilTools::getRandom(4, 4), 4);
    for (int k = 0; k < 20; ++k) {
        const int n = UtilTools::getRandom(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6);
    }
}

TEST(UtilTools, EveryRuntimeStartsFromTheSameSeed) {
    int a = 0, b = 0;
    {
        Runtime runtime;
        // The range is wide so that two differently seeded runs would hardly agree by chance.
        a = UtilTools::getRandom(1000000);
    }
    {
        Runtime runtime;
        b = UtilTools::getRandom(1000000);
    }
    EXPECT_EQ(a, b);
}

TEST(UtilTools, ServerTimeTexts) {
    // Texts are read as UTC. Text that is not a complete, valid date and time gives 0, which a
    // caller cannot tell from the first case, the epoch itself.
    const struct {
        const char* text;
        long long seconds;
    } cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2024-02-29 12:30:05", 1709209805},
        {"2000-03-01 00:00:00", 951868800},
        {"", 0},
        {"2024-13-01 00:00:00", 0},
        {"2024-01-01", 0},
        {"2024-01-01 00:00:00x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilTools::getTimeFromString(c.text), c.seconds) << c.text;
}

TEST(UtilTools, TextConversionValueCopyAndClock) {
    Runtime runtime;
    EXPECT_EQ(UtilTools::GB2312ToUTF8("\xd5\xc5"), "张");
    EXPECT_EQ(UtilTools::UTF8ToGB2312("张"), "\xd5\xc5");
    Value original = Value::object().set("result", 1);
    Value copy = UtilTools::ValueConvert(original);
    // Changing the original after the conversion shows that the copy shares no data with it.
    original.set("result", 0);
    EXPECT_EQ(copy["result"].asInt(), 1);
    rt().get<Director>().step(3.5);
    EXPECT_DOUBLE_EQ(UtilTools::getNow(), 3.5);
}

TEST(UtilTools, LoadsLayoutsAndFindsTheirTimelines) {
    Runtime runtime;
    rt().get<LayoutCache>().addSearchPath(testkit::dataPath("core/layouts"));
    const Ref<Node> root = UtilTools::loadCCBIFromFile("road/blink.ccbi");
    ASSERT_NE(root, nullptr);
    const Ref<AnimationManager> manager = UtilTools::getAnimationManager(*root);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->hasSequence("blink"));

    // A layer that holds the layout root as its child, and an animated layer given a manager.
    const Ref<Node> holder = Node::create();
    holder->addChild(root);
    // The lookup also finds the manager through a parent, so a caller may pass the holder instead
    // of the layout root.
    EXPECT_EQ(UtilTools::getAnimationManager(*holder), manager);
    const auto layer = VekUiWithAnimationLayer::create();
    layer->setAnimationManager(manager);
    EXPECT_EQ(UtilTools::getAnimationManager(*layer), manager);

    EXPECT_EQ(UtilTools::loadCCBIFromFile("road/missing.ccbi"), nullptr);
    EXPECT_EQ(UtilTools::getAnimationManager(*Node::create()), nullptr);
}

}  // namespace
}  // namespace vek
