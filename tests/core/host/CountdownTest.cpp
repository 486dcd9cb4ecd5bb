/*
 * Runs the two countdown labels, ClockNum and LeftNum, on the kit's clock, which moves only when a
 * test steps it. A label is put on the running scene, started with a number of seconds, and then
 * checked for its text, its count and its callback. Checks sit slightly before or after a whole
 * second, so they do not depend on the exact frame of a tick.
 */
#include "core/host/ClockNum.h"

#include <gtest/gtest.h>

#include "testkit/EngineKit.h"

namespace vek {
namespace {

// The kit is declared first so that it exists before the clock is created and outlives it. The
// callback captures this, so a copied ClockWorld would still report into the original.
struct ClockWorld {
    testkit::EngineKit kit;
    Ref<ClockNum> clock = ClockNum::create("0", "common/txt_num4.png", 18, 24, 33);
    std::vector<double> zeros;  // clock times of the zero callbacks

    ClockWorld() {
        kit.scene()->addChild(clock);
        clock->setCallBackHandle(Callback([this](const Args&) { zeros.push_back(kit.now()); }));
    }
};

TEST(ClockNum, KeepsItsStartTextAndDigitImage) {
    ClockWorld w;
    const Ref<LabelAtlas>& label = w.clock->label();
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getCharMapFile(), "common/txt_num4.png");
    EXPECT_EQ(label->getItemWidth(), 18);
    EXPECT_EQ(label->getItemHeight(), 24);
    EXPECT_EQ(label->getStartCharMap(), 33);
    EXPECT_EQ(w.clock->getNum(), 0);
}

TEST(ClockNum, ReportsZeroOnceWhenTheCountReachesIt) {
    struct Case {
        int start;
        double zeroAt;
    };
    // A start of 0 still waits one full second before it reports; a start of 3 reports after
    // three.
    for (const Case c : {Case{0, 1.0}, Case{3, 3.0}}) {
        SCOPED_TRACE(c.start);
        ClockWorld w;
        const double t0 = w.kit.now();
        w.clock->startAutoSubOne(c.start);
        EXPECT_TRUE(w.zeros.empty()) << "reported from inside its start";
        // For a start of 3 this stops at 2.95 s, and the next step runs to 3.05 s, so the report
        // must fall between them.
        w.kit.stepFor(c.zeroAt - 0.05);
        EXPECT_TRUE(w.zeros.empty());
        w.kit.stepFor(0.1);
        ASSERT_EQ(w.zeros.size(), 1u);
        // The callback runs on a frame, so it may be off by one frame of 1/60 s.
        EXPECT_NEAR(w.zeros[0] - t0, c.zeroAt, 1.0 / 60 + 1e-9);
        EXPECT_EQ(w.clock->label()->getString(), "00:00");
        EXPECT_FALSE(w.clock->isCounting());
        w.kit.stepFor(3);
        EXPECT_EQ(w.zeros.size(), 1u);
    }
}

TEST(ClockNum, CountsDownOneASecondInClockForm) {
    ClockWorld w;
    w.clock->startAutoSubOne(3601);
    EXPECT_EQ(w.clock->label()->getString(), "1:00:01");
    // The extra 0.01 s puts the checks just past a tick: 3601 becomes 3600, then 3599, which drops
    // the hour and shows "59:59".
    w.kit.stepFor(1.01);
    EXPECT_EQ(w.clock->getNum(), 3600);
    w.kit.stepFor(1);
    EXPECT_EQ(w.clock->label()->getString(), "59:59");
    EXPECT_TRUE(w.clock->isCounting());
}

TEST(ClockNum, RestartedAtZeroFromItsOwnCallbackWaitsASecondEachTime) {
    ClockWorld w;
    int restarts = 0;
    w.clock->setCallBackHandle(Callback([&](const Args&) {
        ++restarts;
        w.clock->startAutoSubOne(0);
    }));
    w.clock->startAutoSubOne(0);
    w.kit.step(0.5);
    EXPECT_EQ(restarts, 0);
    // The clock now stands at 3.5 s, so restarts at about 1, 2 and 3 s make three.
    w.kit.stepFor(3.0);
    EXPECT_EQ(restarts, 3);
}

TEST(ClockNum, ARemovedClockCallsNothing) {
    ClockWorld w;
    w.clock->startAutoSubOne(1);
    // The test's own reference keeps the clock alive, so it is the removal that stops it.
    w.clock->removeFromParent();
    w.kit.stepFor(2);
    EXPECT_TRUE(w.zeros.empty());
}

TEST(ClockNum, ClockTextOfSeconds) {
    // Negative seconds read as zero, and hours are not padded: 36061 is 10 * 3600 + 61, giving
    // "10:01:01".
    const std::pair<int, const char*> rows[] = {
        {0, "00:00"}, {-5, "00:00"}, {59, "00:59"}, {61, "01:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"},
    };
    for (const auto& [seconds, text] : rows) EXPECT_EQ(ClockNum::clockText(seconds), text) << seconds;
}

TEST(LeftNum, CountsDownToZeroAndStops) {
    testkit::EngineKit kit;
    Ref<LeftNum> count = LeftNum::create("5", "common/txt_num8.png", 47, 68, 48);
    kit.scene()->addChild(count);
    EXPECT_EQ(count->getNum(), 5);
    count->startAutoSubOne(2);
    EXPECT_EQ(count->label()->getString(), "2");
    EXPECT_DOUBLE_EQ(count->getContentSize().width, 47);
    kit.stepFor(2.05);
    EXPECT_EQ(count->label()->getString(), "0");
    EXPECT_FALSE(count->isCounting());
    // The width is 47 per digit, so "12" takes 94. show sets the number without starting a count,
    // so it is still 12 two seconds later.
    count->show(12);
    EXPECT_DOUBLE_EQ(count->getContentSize().width, 94);
    kit.stepFor(2);
    EXPECT_EQ(count->getNum(), 12);
}

}  // namespace
}  // namespace vek
