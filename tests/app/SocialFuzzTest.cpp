// Fuzz of the members tab, the join-request dialog and the friends window: seeded random
// replies of any shape to their commands, with the window, both pages and the dialog open,
// taps in between, and the dialog and window closing at times before their replies.

#include <gtest/gtest.h>

#include "app/FuzzInput.h"
#include "app/Modules.h"
#include "core/GlobalCache.h"
#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "faction/FactionApply.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionInfo.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionMember.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/PopupLog.h"
#include "host/ui/StockDialog.h"
#include "letter/FriendLetterLayer.h"
#include "letter/FriendVerifyLayer.h"
#include "letter/LetterLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using fuzz::FuzzInput;

// Seeds run from 1 up to this count, one case each. The screens carry over from seed to seed, so a
// failure can depend on the cases before it, not on its own seed alone.
constexpr uint64_t kSocialCases = 1500;

// A reply with the members the pages read, each of any type at times.
Value socialReply(FuzzInput& in) {
    // A reply that comes out as something other than an object goes back as it is, since there are
    // no members to set on it.
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    // Strings may be arbitrary bytes, a run of up to 1999 letters, or one of "p0" to "p3"; the
    // last can match the player "p1" set up in the test, so a random row is at times the player's
    // own. The remaining draw can be any JSON type.
    const auto text = [&]() -> Value {
        switch (in.below(4)) {
            case 0: return Value(in.bytes(40));
            case 1: return Value(std::string(static_cast<size_t>(in.below(2000)), 'x'));
            case 2: return Value("p" + std::to_string(in.below(4)));
            default: return in.json(1);
        }
    };
    // The usual draw is -1 to 10, which takes in a negative and zero; otherwise the value may have
    // any type.
    const auto number = [&]() -> Value { return in.chance(70) ? Value(in.below(12) - 1) : in.json(1); };
    // About half of the object replies carry result 0 (0.8 × 0.6 = 0.48, plus the few times
    // number() draws it); a fifth carry no result at all.
    if (in.chance(80)) reply.set("result", in.chance(60) ? Value(0) : number());
    if (in.chance(50)) reply.set("desp", text());
    if (in.chance(50)) reply.set("maxCount", number());
    if (in.chance(40)) {
        Value group = in.chance(80) ? Value::object() : in.json(1);
        if (group.isObject()) {
            group.set("groupname", text());
            group.set("myp", in.chance(70) ? Value(std::vector<int>{1, 5, 7, 9}[static_cast<size_t>(in.below(4))]) : number());
            group.set("level", number());
            group.set("members", number());
        }
        reply.set("group", group);
    }
    // The lists are drawn whatever command is being answered, so a page may also get lists it did
    // not ask for, or miss its own.
    for (const char* list : {"members", "applys", "list"}) {
        if (!in.chance(50)) continue;
        Value rows = in.chance(85) ? Value::array() : in.json(1);
        // Up to 24 rows. The isArray() test in the condition leaves a list of another type
        // untouched, while an array drawn from json() gets rows added behind what it already
        // holds.
        for (int i = in.below(25); i > 0 && rows.isArray(); --i) {
            Value row = in.chance(90) ? Value::object() : in.json(1);
            if (row.isObject()) {
                for (const char* key : {"player", "name"}) {
                    if (in.chance(80)) row.set(key, text());
                }
                for (const char* key : {"position", "level", "exploit", "head", "lev", "vipLev", "energy"}) {
                    if (in.chance(60)) row.set(key, number());
                }
                for (const char* key : {"online", "gift"}) {
                    if (in.chance(50)) row.set(key, in.chance(80) ? Value(in.chance(50)) : in.json(1));
                }
            }
            rows.append(row);
        }
        reply.set(list, rows);
    }
    if (in.chance(30)) reply.set("info", in.chance(70) ? Value::object().set("name", text()) : in.json(2));
    return reply;
}

// The first direct child of type T; deeper nodes are not searched. A null parent gives null, so
// callers may pass a page that is not there.
template <class T>
Ref<T> childOf(const Ref<Node>& parent) {
    if (!parent) return nullptr;
    for (const Ref<Node>& child : parent->getChildren()) {
        if (auto typed = std::dynamic_pointer_cast<T>(child)) return typed;
    }
    return nullptr;
}

TEST(SocialFuzz, TheMembersTabTheJoinRequestsAndTheFriendsWindowTakeAnyReply) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    loadAllModules();
    shareVekMgr().setPlayerData(PlayerData(testkit::json(R"({
        "gBase": {"task": 1040, "taskState": 1, "money": 1000, "gold": 500, "energy": 60},
        "gRole": {"lev": 20, "exp": 0, "head": 92, "player": "p1", "guild": "g1",
                  "mai": [0,0,0,0,0,0,0,0,0], "jingjie": [0,0,0,0,0,0,0,0,0]}})")));
    dispatcherEvent("g.role");
    openScreen("getMainUI");
    kit.step(1.0 / 60);
    const auto onScene = [&](int tag) { return kit.scene()->getChildByTag(tag); };

    int answered = 0;
    for (uint64_t seed = 1; seed <= kSocialCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // The screens are looked up afresh for each seed, because an earlier case may have closed
        // them. A living one is told to exit before its successor opens under the same tag, so
        // that the next lookup finds the new one.
        auto shell = std::dynamic_pointer_cast<FactionMainLayer>(onScene(FactionMainLayer::kRootTag));
        if (!shell || in.chance(4)) {
            if (shell) shell->onExit(Args());
            ASSERT_TRUE(openScreen("FactionMainLayer", 11, FactionMainLayer::kRootTag));
            shell = std::dynamic_pointer_cast<FactionMainLayer>(onScene(FactionMainLayer::kRootTag));
            ASSERT_TRUE(shell);
            shell->onMember();
        }
        auto window = std::dynamic_pointer_cast<LetterLayer>(onScene(LetterLayer::kRootTag));
        if (!window || in.chance(4)) {
            if (window) window->onExit(Args());
            ASSERT_TRUE(openScreen("LetterLayer", 11, LetterLayer::kRootTag, in.chance(50)));
            window = std::dynamic_pointer_cast<LetterLayer>(onScene(LetterLayer::kRootTag));
            ASSERT_TRUE(window);
            // Both pages are loaded whichever one the random flag opened, as the actions below use
            // both in every case.
            window->loadVerifyLayer();
            window->loadFriendLayer();
        }
        const auto members = std::dynamic_pointer_cast<FactionMember>(shell->page(2));
        ASSERT_TRUE(members);
        const Ref<FactionInfo> info = shell->home() ? shell->home()->infoPage() : nullptr;
        Ref<FactionApply> apply = childOf<FactionApply>(info);
        // When the dialog went away in an earlier case, onReply() is asked for it again. It may
        // still be null afterwards, so each use below checks it.
        if (!apply && info) {
            info->onReply();
            apply = childOf<FactionApply>(info);
        }
        const Ref<FriendLetterLayer> friends = window->friendPage();
        const Ref<FriendVerifyLayer> requests = window->verifyPage();
        ASSERT_TRUE(friends && requests);

        // A tap on a row somewhere, then one action and a random answer to what it sent.
        if (members->rowCount() > 0) {
            // Rows count from 1: with 3 rows, below(3) gives 0 to 2 and i is 1 to 3.
            const int i = 1 + in.below(static_cast<int>(members->rowCount()));
            members->onRowTap(Args::of(i, members->row(i)->item));
        }
        if (apply && apply->rowCount() > 0) {
            const int i = 1 + in.below(static_cast<int>(apply->rowCount()));
            if (const FactionApply::Row* r = apply->row(i); r && r->item) apply->onRowTap(Args::of(i, r->item));
        }
        // The friends' selection may go one past the end: with 3 records it is 1 to 4. The
        // requests' selection below stays within its records.
        if (!friends->records().empty()) friends->setSelectData(1 + in.below(static_cast<int>(friends->records().size()) + 1));
        if (!requests->records().empty()) requests->setSelectData(1 + in.below(static_cast<int>(requests->records().size())));
        const int commands[] = {8, 10, 11, 13, 14, 19, 60, 203, 204, 205, 206, 207, 208, 209, 460, 461};
        // The command picks the action and also names the request that gets the random reply after
        // the switch.
        const int cmd = commands[in.below(static_cast<int>(std::size(commands)))];
        switch (cmd) {
            case 8: members->getFactionInfo(); break;
            // The request for 8 is answered on the spot with a reply of its own, and the answer
            // after the switch then goes to 10.
            case 10: members->getFactionInfo(); net.replyToLast(8, socialReply(in)); break;
            case 11: in.chance(50) ? members->onUpPos() : members->onDownPos(); break;
            case 13: if (info) info->onReply(); break;
            case 14: if (apply) in.chance(50) ? apply->onAccept() : apply->onRefuse(); break;
            case 19: if (apply) apply->onAllRefuse(); break;
            case 60: in.chance(50) ? members->onLook() : (in.chance(50) ? friends->onScan() : requests->onScan()); break;
            case 203: in.chance(50) ? members->onFriend() : friends->onAdd(); break;
            case 204: friends->requestFriendList(); break;
            case 205: requests->requestMsg(); break;
            // Cancelling goes through a confirmation, so the case also presses its sure button
            // when one has opened.
            case 206:
                friends->onCancel();
                if (auto confirm = friends->getChildByTag(FriendLetterLayer::kConfirmTag)) {
                    if (auto* screen = dynamic_cast<LayoutScreen*>(confirm.get())) kit.press(*screen, "onSure");
                }
                break;
            case 207: requests->onsure(); break;
            case 208: requests->onRefuse(); break;
            case 209: requests->onCancel(); break;
            case 460: friends->onPresent(); break;
            default: friends->onGet(); break;
        }
        // The dialog closes on a touch outside it before its reply, at times.
        if (apply && in.chance(10)) apply->removeFromParentAndCleanup(true);
        // An unasked push comes in between the request and its reply.
        if (in.chance(20)) net.push("g.friendNames", in.json(1));
        // The reply is built even when no such request is waiting, so the seed's later draws do
        // not depend on whether the action sent anything.
        answered += net.replyToLast(cmd, socialReply(in)) ? 1 : 0;
        // Requests left unanswered are dropped, so the next seed's reply cannot go to one of them.
        net.clearRequests();
        kit.step(in.chance(50) ? 0.35 : 1.0 / 60);
        // Cards and preparation windows opened on the way go again.
        const std::vector<Ref<Node>> children = kit.scene()->getChildren();
        // The loop walks a copy of the child list, since removing a child changes the scene's own.
        for (const Ref<Node>& child : children) {
            if (child->getZOrder() == 15 && child != shell && child != window) child->removeFromParentAndCleanup(true);
        }
        // A fatal failure inside a called helper returns from that helper only, so the test has to
        // stop itself here.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // At least 751 of the 1500 cases must have had their request answered; otherwise the run could
    // pass with actions that send nothing. The extra reply to 8 in case 10 is not counted.
    EXPECT_GT(answered, kSocialCases / 2);
}

}  // namespace
}  // namespace vek
