/*
 * Tests the rules that turn preparation state into outgoing requests: which fight command a flag
 * selects, when the medicine tab appears, what is sent on leaving the preparation or confirming a
 * contest, and how the replies are read. Each test passes plain values to a rule and compares the
 * whole result, so an extra member, a missing request or a changed order fails. Nothing is sent
 * here; the requests are only inspected as values.
 */
#include "fight/FightPrepRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

TEST(FightKind, FlagsTitlesAndStartCommands) {
    struct Case {
        int flag;
        const char* title;
        int command;
        const char* request;
    };
    // Each kind takes only its own members from the shared target: flag 1 uses the id and the
    // strong value, flag 5 puts the name under "enemy", flag 6 under "enemyName", and flag 3 uses
    // none.
    const Case cases[] = {
        {1, "副本", 381, R"({"cmd": 381, "fid": 10230, "strong": 1})"},
        {3, "十八铜人", 487, R"({"cmd": 487})"},
        {5, "拜山门", 231, R"({"cmd": 231, "enemy": "rival.s2"})"},
        {6, "切磋", 320, R"({"cmd": 320, "enemyName": "rival.s2"})"},
    };
    const FightTarget target{10230, 1, "rival.s2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const std::optional<FightKind> kind = fightKindOf(c.flag);
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->title, c.title);
        EXPECT_EQ(kind->command, c.command);
        EXPECT_EQ(fightRequest(*kind, target), json(c.request));
    }
    // An unknown flag gives an empty optional, both in a gap between known flags (2) and past the
    // last one (7).
    EXPECT_FALSE(fightKindOf(2));
    EXPECT_FALSE(fightKindOf(7));
}

TEST(MedicineTabGate, ShownFromQuest1019AndAtTheDungeonStepOfQuest1018) {
    struct Case {
        int quest, state;
        std::optional<int> stage;
        bool shown;
    };
    // The stage counts only for quest 1018 in state 1: 10140 shows the tab and no stage hides it.
    // Quest 1019 shows it even in state 0 without a stage.
    const Case cases[] = {
        {1017, 2, 10140, false}, {1018, 0, 10140, false}, {1018, 1, 10140, true}, {1018, 2, 10130, false},
        {1018, 1, std::nullopt, false}, {1019, 0, std::nullopt, true}, {1040, 0, 10010, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(medicineTabShown(c.quest, c.state, c.stage), c.shown) << c.quest << " " << c.state;
    }
}

// The commands of a sequence, each with the members that matter.
std::vector<Value> bodies(const std::vector<PrepRequest>& requests) {
    // Keeps the order and drops the reply kind, which callers compare separately.
    std::vector<Value> out;
    for (const PrepRequest& r : requests) out.push_back(r.body);
    return out;
}

TEST(SaveAndGo, RequestsInTheOrderTheyGoOut) {
    const Value fight = json(R"({"cmd": 381, "fid": 10230, "strong": 0})");
    struct Case {
        const char* what;
        SaveAndGoState state;
        std::vector<const char*> requests;
        // Runs parallel to requests: entry i says how the answer to request i is handled.
        std::vector<PrepRequest::Reply> replies;
        std::optional<int> newMark;
    };
    // An empty optional means unchanged, which differs from a scheme of five zeros: that one is
    // still saved, as "0,0,0,0,0".
    auto state = [&](int flag, std::optional<SlotIds> kf, std::optional<SlotIds> belt, std::optional<int> autoStatus,
                     bool closing, int mark) {
        SaveAndGoState s;
        s.flag = flag;
        s.skillScheme = kf;
        s.medicineScheme = belt;
        s.autoStatus = autoStatus;
        s.closing = closing;
        s.guideMark = mark;
        // Every case carries the fight request, so a case that doesn't list it proves that it was
        // held back.
        s.fight = fight;
        return s;
    };
    using R = PrepRequest::Reply;
    // A changed scheme or belt yields one save (260) with the flag as text in "p", and the fight
    // is then left out of the plan. Closing drops the fight but not the save. Zeros keep their
    // place, so slots 101, 0, 102, 0, 0 become "101,0,102,0,0". The auto flag always follows the
    // save or the fight.
    const Case cases[] = {
        {"nothing changed: the fight alone", state(1, {}, {}, {}, false, 0),
         {R"({"cmd": 381, "fid": 10230, "strong": 0})"}, {R::Fight}, std::nullopt},
        {"nothing changed and closing: nothing", state(1, {}, {}, {}, true, 0), {}, {}, std::nullopt},
        {"the belt only", state(3, {}, SlotIds{501, 0, 0, 0, 0}, {}, false, 0),
         {R"({"cmd": 260, "p": "3", "belt": "501,0,0,0,0"})"}, {R::Save}, std::nullopt},
        {"scheme and belt, then the auto-refill flag",
         state(6, SlotIds{101, 0, 102, 0, 0}, SlotIds{0, 0, 0, 0, 0}, 1, false, 0),
         {R"({"cmd": 260, "p": "6", "kf": "101,0,102,0,0", "belt": "0,0,0,0,0"})", R"({"cmd": 38, "isAutoAdd": 1})"},
         {R::Save, R::None}, std::nullopt},
        {"closing after a scheme change saves", state(5, SlotIds{101, 0, 0, 0, 0}, {}, {}, true, 0),
         {R"({"cmd": 260, "p": "5", "kf": "101,0,0,0,0"})"}, {R::Save}, std::nullopt},
        {"the auto flag alone goes with the fight", state(1, {}, {}, 0, false, 0),
         {R"({"cmd": 381, "fid": 10230, "strong": 0})", R"({"cmd": 38, "isAutoAdd": 0})"}, {R::Fight, R::None},
         std::nullopt},
        {"guide mark 10001 in a dungeon moves on, even when closing", state(1, {}, {}, {}, true, 10001),
         {R"({"cmd": 488, "sign": 10009})"}, {R::None}, 10009},
        {"guide mark 10001 elsewhere stays", state(3, {}, {}, {}, true, 10001), {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveAndGo plan = saveAndGo(c.state);
        std::vector<Value> expected;
        for (const char* r : c.requests) expected.push_back(json(r));
        EXPECT_EQ(bodies(plan.requests), expected);
        std::vector<R> replies;
        for (const PrepRequest& r : plan.requests) replies.push_back(r.reply);
        EXPECT_EQ(replies, c.replies);
        EXPECT_EQ(plan.newGuideMark, c.newMark);
    }
}

TEST(ContestConfirm, SavesSchemeSevenAndTheBeltAsSet) {
    const ContestConfirm nothing = contestConfirm({}, {}, {});
    EXPECT_TRUE(nothing.closesNow);
    EXPECT_TRUE(nothing.requests.empty());

    // With a save in the list the window does not close at once.
    const ContestConfirm beltOnly = contestConfirm({}, SlotIds{502, 0, 0, 0, 0}, 1);
    EXPECT_FALSE(beltOnly.closesNow);
    // The extra parentheses are needed: braces don't shield commas from the macro, which would
    // otherwise split the two-element list into separate arguments.
    EXPECT_EQ(bodies(beltOnly.requests), (std::vector<Value>{json(R"({"cmd": 260, "p": "7", "belt": "502,0,0,0,0"})"),
                                                            json(R"({"cmd": 38, "isAutoAdd": 1})")}));

    const ContestConfirm both = contestConfirm(SlotIds{1, 2, 3, 4, 5}, SlotIds{0, 0, 0, 0, 0}, {});
    EXPECT_EQ(bodies(both.requests),
              std::vector<Value>{json(R"({"cmd": 260, "p": "7", "kf": "1,2,3,4,5", "belt": "0,0,0,0,0"})")});

    // Only the auto flag: nothing to save, the window closes and the flag still goes out.
    const ContestConfirm autoOnly = contestConfirm({}, {}, 0);
    EXPECT_TRUE(autoOnly.closesNow);
    EXPECT_EQ(bodies(autoOnly.requests), std::vector<Value>{json(R"({"cmd": 38, "isAutoAdd": 0})")});
}

TEST(PrepReplies, SaveAcceptedOnlyWithResultZero) {
    EXPECT_TRUE(saveAccepted(json(R"({"result": 0})")));
    // A missing result must not pass as a default zero, nor may the text "0" or a reply that is
    // not an object.
    for (const char* reply : {R"({"result": 1})", R"({"result": 2})", R"({})", R"({"result": "0"})", R"([])"}) {
        EXPECT_FALSE(saveAccepted(json(reply))) << reply;
    }
}

TEST(PrepReplies, AFightRefusedForEnergyLeadsToTheEnergyRoad) {
    Runtime runtime;
    // The reply text is GB2312 while the constant is UTF-8, so the test converts it to build the
    // reply.
    const std::string noEnergy = UtilTools::UTF8ToGB2312(kNoEnergyDesp);
    Value refused = Value::object();
    refused.set("result", 1);
    refused.set("desp", noEnergy);
    EXPECT_TRUE(prepFightReply(refused).buyEnergy);

    // Same result code as above, so only the text decides about energy. The toast comes back as
    // UTF-8, and is empty on success.
    Value other = Value::object();
    other.set("result", 1);
    other.set("desp", UtilTools::UTF8ToGB2312("等级不足"));
    EXPECT_FALSE(prepFightReply(other).buyEnergy);
    EXPECT_EQ(prepFightReply(other).toast, "等级不足");
    EXPECT_EQ(prepFightReply(json(R"({"result": 0})")).toast, "");
}

}  // namespace
}  // namespace vek
