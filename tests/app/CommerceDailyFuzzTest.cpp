// Fuzz of the daily helper and the sign-in window: seeded random replies of any shape to their
// commands (350, 351, 290, 292, 293, 462, 463, 464) with both windows open, random pushes of the
// counts they read, claims and taps in between, and either window closing before its reply.

#include <gtest/gtest.h>

#include "app/FuzzInput.h"
#include "app/Modules.h"
#include "core/EntryPoints.h"
#include "core/GlobalCache.h"
#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/DailyActivity.h"
#include "huodong/EatCell.h"
#include "huodong/MeiriCell.h"
#include "huodong/MeiriLayer.h"
#include "huodong/RichangLayer.h"
#include "peers/common/TimeText.h"
#include "sign/SignLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using fuzz::FuzzInput;

// One case is one seed. The closing check scales with this count: with 3000, more than 1000
// replies must have been delivered.
constexpr uint64_t kCases = 3000;

// Three draws in four give a small integer from -2 to 11, so negative, zero and ordinary counts
// all come up. The rest give arbitrary JSON, so a reader must not assume the member is a number.
Value anyNumber(FuzzInput& in) { return in.chance(75) ? Value(in.below(14) - 2) : in.json(1); }

// Picks one of four sources evenly: raw bytes, a run of up to 2999 'x' that strains label layout,
// generated text, or JSON that need not be a string at all.
Value anyText(FuzzInput& in) {
    switch (in.below(4)) {
        case 0: return Value(in.bytes(40));
        case 1: return Value(std::string(static_cast<size_t>(in.below(3000)), 'x'));
        case 2: return Value(in.text());
        default: return in.json(1);
    }
}

// Builds a list whose rows carry the given text and number keys, each left out about one time in
// five so that readers meet missing members. A list drawn as something other than an array is
// returned untouched.
Value rows(FuzzInput& in, std::initializer_list<const char*> texts, std::initializer_list<const char*> numbers) {
    Value list = in.chance(85) ? Value::array() : in.json(1);
    // Gives 0 to 11 rows. The isArray test in the condition keeps the loop from appending to a
    // list that came out as another type.
    for (int i = in.below(12); i > 0 && list.isArray(); --i) {
        Value row = in.chance(90) ? Value::object() : in.json(1);
        if (row.isObject()) {
            for (const char* key : texts) {
                if (in.chance(80)) row.set(key, anyText(in));
            }
            for (const char* key : numbers) {
                if (in.chance(80)) row.set(key, anyNumber(in));
            }
            // The bound 14 equals the number of entries in the literal, so index 13 reaches 99.
            // Change the two together, or the index runs past the end or an entry is never drawn.
            if (in.chance(70)) row.set("type", Value(std::vector<int>{11, 12, 13, 14, 16, 17, 18, 22, 23, 24, 25, 26, 27, 99}[static_cast<size_t>(in.below(14))]));
        }
        // Rows that are not objects are appended as well, so a window can meet a malformed row
        // between good ones.
        list.append(row);
    }
    return list;
}

// Serves all five helper commands. Members are drawn independently of the command, so a reply can
// carry lists its window did not ask for, or none.
Value dailyReply(FuzzInput& in) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    if (in.chance(60)) reply.set("result", anyNumber(in));
    if (in.chance(50)) reply.set("desp", anyText(in));
    if (in.chance(80)) reply.set("daily1", rows(in, {"icon", "name", "desp", "present"}, {"exp", "money", "energy"}));
    if (in.chance(80)) reply.set("daily2", rows(in, {"icon", "name", "desp"}, {"got", "need", "exp", "money", "yue"}));
    if (in.chance(40)) reply.set("timeLimits", rows(in, {"icon", "name"}, {"exp"}));
    for (const char* row : {"getEnergy", "drawSaoDangJue"}) {
        // The two special rows are objects outside the lists. Either may be absent, and one that
        // is not an object is still stored under its key.
        if (!in.chance(70)) continue;
        Value special = in.chance(85) ? Value::object() : in.json(1);
        if (special.isObject()) {
            for (const char* key : {"name", "msg"}) special.set(key, anyText(in));
            for (const char* key : {"energy", "num", "state"}) special.set(key, anyNumber(in));
        }
        reply.set(row, special);
    }
    if (in.chance(60)) reply.set("monthCard", in.chance(70) ? Value(in.chance(50)) : in.json(1));
    return reply;
}

// The caller passes now in so that the online time can be placed close to the server's clock; the
// other members follow the same pattern of missing or mistyped values.
Value signReply(FuzzInput& in, long long now) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    if (in.chance(80)) reply.set("result", in.chance(60) ? Value(0) : anyNumber(in));
    if (in.chance(50)) reply.set("desp", anyText(in));
    if (in.chance(80)) reply.set("isReceive", anyNumber(in));
    if (in.chance(80)) {
        // The offset runs from -50 to +149 seconds around now, so both a moment already past and
        // one still to come are covered, besides text that is no time at all.
        reply.set("onLineTime", in.chance(60) ? Value(utcTimeText(now + in.below(200) - 50)) : anyText(in));
    }
    if (in.chance(70)) reply.set("goods", rows(in, {}, {"i", "c"}));
    return reply;
}

TEST(CommerceDailyFuzz, TheDailyHelperAndTheSignInTakeAnyReply) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    loadAllModules();
    shareVekMgr().setPlayerData(PlayerData(testkit::json(R"({
        "gBase": {"task": 1040, "taskState": 1, "money": 1000, "gold": 500, "energy": 60},
        "gRole": {"lev": 20, "exp": 0, "head": 92, "player": "p1",
                  "mai": [0,0,0,0,0,0,0,0,0], "jingjie": [0,0,0,0,0,0,0,0,0]},
        "nowFightFubenId": 10230, "nowJYFubenId": 20230})")));
    dispatcherEvent("g.role");
    openScreen("getMainUI");
    kit.step(1.0 / 60);
    const long long now = shareVekMgr().getServerTime();

    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        // The trace names the seed in a failure message. The seed fixes this case's draws, but the
        // scene and its windows carry over from earlier cases, so running one seed alone may not
        // reproduce a failure.
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        if (in.chance(20)) net.push("g.drawCanReceiveNum", anyNumber(in));
        if (in.chance(20)) net.push("g.samedaySignInNum", anyNumber(in));
        if (in.chance(20)) net.push("g.base2", Value::object().set("siginNum", anyNumber(in)).set("vip", anyNumber(in)));

        Ref<DailyActivity> helper = testkit::EngineKit::findFirst<DailyActivity>(kit.scene());
        Ref<SignLayer> sign = testkit::EngineKit::findFirst<SignLayer>(kit.scene());
        const int commands[] = {350, 351, 290, 292, 293, 462, 463, 464};
        const int cmd = commands[in.below(static_cast<int>(std::size(commands)))];
        // cmd selects the user action, not the reply. The four values without a case of their own
        // share the default branch, which so gets half of the draws.
        switch (cmd) {
            case 350:
                // Half of the time the old window closes first; otherwise openScreen is called
                // while one is still up.
                if (helper && in.chance(50)) helper->onExit();
                ASSERT_TRUE(openScreen("DailyActivity", 11, kNoTag));
                break;
            case 463:
                if (sign && in.chance(50)) sign->onExit();
                ASSERT_TRUE(openScreen("SignLayer", 11, kNoTag));
                break;
            case 464:
                if (sign) sign->onLing();
                break;
            case 462:
                if (sign) sign->onTouch(1 + in.below(35));
                break;
            default:
                if (helper && helper->mrLayer()) {
                    // Row numbers go up to 12 while a generated list has at most 11 rows. Each
                    // cast yields null for a missing row or one of the other kind, so at most the
                    // fitting handler runs.
                    const Ref<Node> row = helper->mrLayer()->row(1 + in.below(12));
                    if (auto task = std::dynamic_pointer_cast<MeiriCell>(row)) task->onMeiri();
                    if (auto special = std::dynamic_pointer_cast<EatCell>(row)) special->onEat();
                } else if (helper && helper->rcLayer() && in.chance(30)) {
                    helper->rcLayer()->updataRight(1 + in.below(6));
                    helper->rcLayer()->onCanjia();
                } else if (helper) {
                    in.chance(50) ? helper->onMeiri() : helper->onRichang();
                }
                break;
        }
        // Either window closes before its reply, at times.
        if (in.chance(8)) {
            // Looks the window up again because the switch may have closed or replaced the one
            // held in helper.
            if (auto open = testkit::EngineKit::findFirst<DailyActivity>(kit.scene())) open->onExit();
        }
        if (in.chance(8)) {
            if (auto open = testkit::EngineKit::findFirst<SignLayer>(kit.scene())) open->onExit();
        }
        // Answers whichever requests are outstanding, not just cmd, after the closings above, so a
        // reply can arrive when its window is gone. The sign-in commands have their own loop
        // because their replies have another shape.
        for (int sent : {350, 351, 290, 292, 293}) {
            if (net.lastId(sent) > 0) answered += net.replyToLast(sent, dailyReply(in)) ? 1 : 0;
        }
        for (int sent : {462, 463, 464}) {
            if (net.lastId(sent) > 0) answered += net.replyToLast(sent, signReply(in, now)) ? 1 : 0;
        }
        // Forgets this case's requests so that the next seed answers only its own.
        net.clearRequests();
        kit.step(in.chance(50) ? 0.35 : 1.0 / 60);
        if (in.chance(10)) kit.stepFrames(3, 1.0);
        // Screens the joins and go-tos opened go again.
        const std::vector<Ref<Node>> children = kit.scene()->getChildren();
        // Walks a copy of the child list, since removing a child changes the scene's own list
        // during the loop.
        for (const Ref<Node>& child : children) {
            const std::string kind = child->kind();
            // The two windows under test stay for the next seed; other children from z-order 11 up
            // go, or they would pile up over the cases.
            if (child->getZOrder() >= 11 && kind != "DailyActivity" && kind != "SignLayer") child->removeFromParentAndCleanup(true);
        }
        // An ASSERT inside a called function ends only that function, so the loop has to check for
        // fatal failures itself.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Guards against an empty pass: if the actions stopped sending requests, no reply would be
    // tested and the loop would still succeed.
    EXPECT_GT(answered, static_cast<int>(kCases / 3));
}

}  // namespace
}  // namespace vek
