/*
 * Drives the school choice window from opening to reply against a simulated scene and network. A
 * button sends request 24 with the school in "z" and closes the window at once; the reply then
 * refreshes the task tracker and shows its text. So the reply must not depend on the window still
 * existing, and the tests check the state before and after it separately.
 */
#include <gtest/gtest.h>

#include "wuxue/CanWuWorld.h"
#include "wuxue/ZhiYeLayer.h"

namespace vek {
namespace {

using wuxuetest::CanWuWorld;

// Null once the window has left the scene, which is how the tests see that it closed.
Ref<ZhiYeLayer> schoolWindow(CanWuWorld& w) { return testkit::EngineKit::findFirst<ZhiYeLayer>(w.kit().scene()); }

TEST(SchoolChoice, OpensWhereTheNpcDialogueStood) {
    for (const bool withArguments : {false, true}) {
        SCOPED_TRACE(withArguments);
        CanWuWorld w;
        // Opening without arguments must give the same z-order and tag as passing 11 and 2000.
        ASSERT_TRUE(withArguments ? openScreen("ZhiYeLayer", 11, 2000) : openScreen("ZhiYeLayer"));
        const Ref<ZhiYeLayer> window = schoolWindow(w);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getZOrder(), 11);
        EXPECT_EQ(window->getTag(), 2000);
        EXPECT_TRUE(w.kit().isConnected(*window, "onJian"));
        EXPECT_TRUE(w.kit().isConnected(*window, "onDao"));
    }
}

TEST(SchoolChoice, EachButtonSendsItsSchoolAndTheWindowGoesBeforeTheReply) {
    const std::pair<const char*, int> choices[] = {{"onJian", 1}, {"onDao", 2}};
    for (const auto& [button, school] : choices) {
        SCOPED_TRACE(button);
        CanWuWorld w;
        openScreen("ZhiYeLayer");
        Ref<ZhiYeLayer> window = schoolWindow(w);
        ASSERT_TRUE(w.kit().press(*window, button));
        const Value request = w.net().lastRequest(24);
        EXPECT_EQ(request["z"].asInt(), school);
        EXPECT_FALSE(window->getParent());
        EXPECT_FALSE(schoolWindow(w));
        // Nothing more comes from the same window.
        window->onJian();
        window->onDao();
        EXPECT_EQ(w.sent(24), 1);
        EXPECT_EQ(w.trackerRefreshes(), 0);
    }
}

TEST(SchoolChoice, TheReplyRefreshesTheTrackerAndShowsItsTextWhateverTheResult) {
    struct Case {
        const char* name;
        int result;
        const char* desp;
    };
    for (const Case& c : {Case{"chosen", 0, "你已选择剑系武学"}, Case{"refused", 1, "你已经选择过兵器了"}}) {
        SCOPED_TRACE(c.name);
        CanWuWorld w;
        openScreen("ZhiYeLayer");
        {
            // The inner scope drops the test's reference, so nothing here keeps the window alive
            // when the reply arrives.
            Ref<ZhiYeLayer> window = schoolWindow(w);
            w.kit().press(*window, "onJian");
        }
        // The window object itself is gone by now; the reply still has its handler.
        EXPECT_FALSE(schoolWindow(w));
        Value reply = Value::object();
        reply.set("result", c.result);
        // Server text travels as GB2312, while the toast is compared in UTF-8, so the handler has
        // to convert it back.
        reply.set("desp", UTF8ToGB2312(c.desp));
        ASSERT_TRUE(w.net().replyToLast(24, reply));
        EXPECT_EQ(w.trackerRefreshes(), 1);
        EXPECT_EQ(w.kit().lastToast(), c.desp);
    }
}

TEST(SchoolChoice, WithoutTheTrackerTheRefreshOnlyLogs) {
    CanWuWorld w;
    // Clears the registrations made by the world, the tracker's included. The wuxue openers are
    // then added again, or openScreen could not find the window.
    rt().get<Openers>() = Openers();
    registerWuxueOpeners();
    openScreen("ZhiYeLayer");
    w.kit().press(*schoolWindow(w), "onDao");
    ASSERT_TRUE(w.net().replyToLast(24, testkit::json(R"({"result": 0})")));
    EXPECT_TRUE(w.kit().logContains("TaskLayer.updateData"));
    // The reply has no "desp", so no toast may appear, not even an empty one.
    EXPECT_TRUE(w.kit().toasts().empty());
}

}  // namespace
}  // namespace vek
