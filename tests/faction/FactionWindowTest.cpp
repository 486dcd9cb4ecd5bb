// The faction window on the real hub: opening and closing, the tabs, the own page by position,
// the notice, the list with its rows, marks and highlight, applying, founding, dismissing and
// leaving, and replies that come late.

#include <gtest/gtest.h>

#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/TaskTrace.h"
#include "faction/FactionConfirm.h"
#include "faction/FactionCreate.h"
#include "faction/FactionLabels.h"
#include "faction/FactionWorld.h"
#include "host/engine/MenuItem.h"
#include "host/ui/Dialog2.h"

namespace vek {
namespace {

using factiontest::FactionWorld;
using factiontest::gb;
using factiontest::infoReply;
using factiontest::listReply;
using factiontest::names;
using testkit::json;

// The hub's buttons are put away by moving them 640 down, not by hiding them, so the tests compare
// positions. The same origin is also where a tab's page stands while it is shown.
constexpr Point kShown{0, 0};
constexpr Point kHidden{0, -640};

// False for a missing node and for one that is not a menu item as well, so a failed lookup cannot
// pass for an enabled button.
bool enabled(const Ref<Node>& button) {
    auto* item = dynamic_cast<MenuItem*>(button.get());
    return item && item->isEnabled();
}

// Looks only among the direct children and gives the first match, or null. The tests use the null
// to check that a dialog has closed.
template <class T>
Ref<T> childOf(const Ref<Node>& parent) {
    for (const Ref<Node>& child : parent->getChildren()) {
        if (auto typed = std::dynamic_pointer_cast<T>(child)) return typed;
    }
    return nullptr;
}

TEST(FactionWindow, WithoutAFactionTheListShowsWithCreateOnlyAndATappedRowShowsApply) {
    FactionWorld w(false);
    const Ref<FactionMainLayer> shell = w.open();
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->getZOrder(), 11);
    EXPECT_EQ(w.hubButtons(), kHidden);
    // The info record and the list are both asked for on opening, even for a player without a
    // faction.
    EXPECT_EQ(w.commands(), (std::vector<int>{8, 9}));
    EXPECT_EQ(shell->currentTab(), 1);
    // The button of the tab being shown is disabled but stays visible, so the current tab cannot
    // be pressed again.
    EXPECT_FALSE(enabled(shell->tabButton(1)));
    EXPECT_TRUE(shell->tabButton(1)->isVisible());
    for (int tab : {2, 3, 4}) EXPECT_FALSE(shell->tabButton(tab)->isVisible()) << tab;
    EXPECT_EQ(w.home()->shownPage(), HomePage::List);
    // The buttons are right before any reply has come: they follow the home flags and not the
    // list's contents.
    const Ref<FactionOther> list = w.list();
    EXPECT_FALSE(list->button("apply")->isVisible());
    EXPECT_FALSE(list->button("back")->isVisible());
    EXPECT_TRUE(list->button("create")->isVisible());

    w.answerInfo(json(R"({"group": null, "jinxiang": 0, "baishanmen": 0})"));
    w.answerList(listReply(names(3)));
    ASSERT_EQ(list->rowCount(), 3u);
    EXPECT_EQ(list->row(1)->cell->getFactionName(), "帮派1");
    EXPECT_EQ(labelText(list->row(3)->cell->getNode("rank")), "3");
    // Row 1 stands at the top of the content.
    EXPECT_GT(list->row(1)->item->getPositionY(), list->row(3)->item->getPositionY());

    w.tapRow(2);
    EXPECT_TRUE(list->button("apply")->isVisible());
    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_TRUE(list->row(2)->cell->highlight().isOn());
    // The highlight bar fills over time and is full after 0.3 s. Losing the highlight, further
    // down, resets it to 0 with no time passing.
    w.kit().stepFor(0.3);
    EXPECT_DOUBLE_EQ(list->row(2)->cell->highlight().bar()->getPercentage(), 100);
    EXPECT_EQ(list->row(2)->cell->getNode("name")->getColor(), kRowLabelOn);
    // The selected row again stays highlighted; another row takes the highlight.
    w.tapRow(2);
    EXPECT_TRUE(list->row(2)->cell->highlight().isOn());
    w.tapRow(3);
    EXPECT_FALSE(list->row(2)->cell->highlight().isOn());
    EXPECT_DOUBLE_EQ(list->row(2)->cell->highlight().bar()->getPercentage(), 0);
    EXPECT_EQ(list->row(2)->cell->getNode("name")->getColor(), kRowLabelOff);
    EXPECT_EQ(list->highlightedRow(), 3);
}

TEST(FactionWindow, TheOwnPageFollowsTheOwnPosition) {
    struct Case {
        int myp;
        const char* post;
        bool dismiss, reply, typing;
    };
    // Position 3 is in no table: its title is empty and it gets the controls of a plain member.
    // The own page has to take such a value without failing.
    for (const Case& c : std::vector<Case>{{9, "帮主", true, true, true},
                                           {7, "副帮主", false, true, true},
                                           {5, "长老", false, true, true},
                                           {1, "普通帮众", false, false, false},
                                           {3, "", false, false, false}}) {
        SCOPED_TRACE(c.myp);
        FactionWorld w(true);
        const Ref<FactionMainLayer> shell = w.open();
        for (int tab : {2, 3, 4}) EXPECT_TRUE(shell->tabButton(tab)->isVisible());
        EXPECT_EQ(w.home()->shownPage(), HomePage::Own);
        w.answerInfo(infoReply(c.myp));
        const Ref<FactionInfo> info = w.info();
        EXPECT_EQ(labelText(info->getNode("name")), "天剑盟");
        EXPECT_EQ(labelText(info->getNode("master")), "逍遥子");
        EXPECT_EQ(labelText(info->getNode("num")), "5");
        EXPECT_EQ(labelText(info->getNode("reputation")), "2600");
        EXPECT_EQ(labelText(info->getNode("level")), "2");
        EXPECT_EQ(labelText(info->getNode("contribute")), "12");
        EXPECT_EQ(labelText(info->getNode("post")), c.post);
        EXPECT_EQ(info->noticeField()->getText(), "同心协力");
        EXPECT_EQ(info->getNode("dismissBtn")->isVisible(), c.dismiss);
        EXPECT_EQ(info->getNode("replyBtn")->isVisible(), c.reply);
        EXPECT_TRUE(info->getNode("quitBtn")->isVisible());
        EXPECT_TRUE(info->getNode("otherBtn")->isVisible());

        // One command 16 per edit, the whole text in GB2312, without a handler; none when
        // typing is blocked. Filling the field sent nothing.
        EXPECT_EQ(w.count(16), 0);
        // typeText acts as a player's edit, unlike the filling of the field from the record, so
        // this is the first moment at which a command 16 may go out.
        info->noticeField()->typeText("新的公告");
        if (c.typing) {
            ASSERT_EQ(w.count(16), 1);
            EXPECT_EQ(w.net().lastRequest(16)["notice"].asString(), gb("新的公告"));
        } else {
            EXPECT_EQ(w.count(16), 0);
            // For a plain member the edit is undone as well as not sent, so the field goes on
            // showing the server's notice.
            EXPECT_EQ(info->noticeField()->getText(), "同心协力");
        }
        // Level first, then the number of members, both from the record just answered.
        EXPECT_EQ(w.home()->getFactionLevAndNum(), (std::pair<std::optional<int>, std::optional<int>>{2, 5}));
    }
}

TEST(FactionWindow, WithAFactionTheListHasBackOnlyAndRowsNeverShowApply) {
    FactionWorld w(true);
    w.open();
    w.answerInfo(infoReply(9));
    w.answerList(listReply(names(2)));
    // The total over all commands, so the two presses below are shown to ask for nothing at all
    // and not merely to skip one command.
    const size_t sent = w.net().requestCount();
    ASSERT_TRUE(w.kit().press(*w.info(), "onOther"));
    EXPECT_EQ(w.home()->shownPage(), HomePage::List);
    EXPECT_EQ(w.net().requestCount(), sent);  // nothing asked again
    const Ref<FactionOther> list = w.list();
    EXPECT_FALSE(list->button("apply")->isVisible());
    EXPECT_TRUE(list->button("back")->isVisible());
    EXPECT_FALSE(list->button("create")->isVisible());
    // The tap is the same one that brings out the apply button for a player without a faction;
    // here it may only select the row.
    w.tapRow(1);
    EXPECT_FALSE(list->button("apply")->isVisible());
    ASSERT_TRUE(w.kit().press(*list, "onBack"));
    EXPECT_EQ(w.home()->shownPage(), HomePage::Own);
    EXPECT_EQ(w.net().requestCount(), sent);
}

TEST(FactionWindow, TheMoreRowsHintHidesForElevenRowsNotTwelve) {
    // The two numbers on either side of the limit; the rows themselves must all be there in both
    // cases.
    for (size_t n : {11u, 12u}) {
        FactionWorld w(false);
        w.open();
        w.answerList(listReply(names(n)));
        EXPECT_EQ(w.list()->moreHint()->isVisible(), n == 12) << n;
        EXPECT_EQ(w.list()->rowCount(), n);
    }
    // "groups" that is not an array hides the hint and leaves the earlier rows.
    FactionWorld w(false);
    w.open();
    w.answerList(listReply(names(12)));
    // Sends a fresh command 9, so the odd reply below answers a second request on a page that
    // already has twelve rows.
    w.list()->getGroupsInfo();
    w.answerList(json(R"({"groups": {"x": 1}})"));
    EXPECT_FALSE(w.list()->moreHint()->isVisible());
    EXPECT_EQ(w.list()->rowCount(), 12u);
}

TEST(FactionWindow, ARebuildDropsTheRowsOfAnEarlierReplyStillPending) {
    FactionWorld w(false);
    w.open();
    // The rows of a reply are not made at once but one after another as time passes, so this reply
    // is still being worked off when the next one comes.
    w.net().replyToLast(9, listReply(names(8)));
    w.kit().stepFor(0.09);  // two rows stand, six wait
    w.list()->getGroupsInfo();
    w.answerList(listReply({gb("新帮")}));
    // Long enough for the six waiting rows to appear if they had not been dropped.
    w.kit().stepFor(1.0);
    ASSERT_EQ(w.list()->rowCount(), 1u);
    EXPECT_EQ(w.list()->row(1)->cell->getFactionName(), "新帮");
    // Counts the cells in the node tree as well as in the row table, so a cell left behind on the
    // list without a row would be found.
    EXPECT_EQ(testkit::EngineKit::findAll<FactionOtherCell>(w.list()).size(), 1u);
}

TEST(FactionWindow, ApplyingSendsTheNameAsReceivedAndMovesTheMark) {
    FactionWorld w(false);
    w.open();
    // Row 2's name holds bytes that do not convert: it must go back as it came.
    const std::string odd = std::string("\xB0\xA1") + "\xFF\xFE";
    w.answerList(listReply({gb("甲帮"), odd, gb("丙帮")}, gb("甲帮")));
    const Ref<FactionOther> list = w.list();
    // The mark comes from the application named in the reply, which is matched against the names
    // of the rows; no tap was needed.
    EXPECT_EQ(list->markedRow(), 1);
    EXPECT_TRUE(list->row(1)->cell->hasApplyIcon());

    // Nothing selected: nothing sent.
    list->onApply();
    EXPECT_EQ(w.count(12), 0);

    w.tapRow(2);
    list->onApply();
    ASSERT_EQ(w.count(12), 1);
    EXPECT_EQ(w.net().lastRequest(12)["groupName"].asString(), odd);
    w.net().replyToLast(12, json(R"({"result": 0})"));
    EXPECT_EQ(w.kit().lastToast(), "申请成功");
    // The mark moves only on the success reply, and there is one at a time: row 1 loses its icon
    // as row 2 gains it.
    EXPECT_EQ(list->markedRow(), 2);
    EXPECT_TRUE(list->row(2)->cell->hasApplyIcon());
    EXPECT_FALSE(list->row(1)->cell->hasApplyIcon());

    // Applying to the marked faction again leaves its mark on; a refusal changes nothing.
    list->onApply();
    w.net().replyToLast(12, json(R"({"result": 0})"));
    EXPECT_TRUE(list->row(2)->cell->hasApplyIcon());
    w.tapRow(3);
    list->onApply();
    Value refusal = json(R"({"result": 1})");
    refusal.set("desp", gb("已申请过其他帮派"));
    w.net().replyToLast(12, refusal);
    EXPECT_EQ(w.kit().lastToast(), "已申请过其他帮派");
    // Selection and mark are separate: row 3 is selected, but the refused application leaves the
    // mark on row 2.
    EXPECT_EQ(list->markedRow(), 2);
    EXPECT_FALSE(list->row(3)->cell->hasApplyIcon());
}

TEST(FactionWindow, FoundingChecksLocallyBeforeSending) {
    struct Case {
        const char* what;
        long long gold;
        const char* name;
        const char* toast;  // nullptr: the gold prompt
    };
    // The first case fails on both gold and name, and the gold prompt has to win. With 300 gold
    // the name checks get their turn.
    for (const Case& c : std::vector<Case>{{"299 gold and an empty name", 299, "", nullptr},
                                           {"300 gold and an empty name", 300, "", "帮派名称不能为空"},
                                           {"a name outside GB2312", 300, "\xF0\x9F\x98\x80", "帮派名称含有无法使用的字符"}}) {
        SCOPED_TRACE(c.what);
        FactionWorld w(false, c.gold);
        w.open();
        ASSERT_TRUE(w.kit().press(*w.list(), "onCreate"));
        const Ref<FactionCreate> dialog = childOf<FactionCreate>(w.list());
        ASSERT_TRUE(dialog);
        dialog->nameField()->typeText(c.name);
        // Kept so that the prompt case can show that no toast came along with the dialog.
        const size_t toasts = w.kit().toasts().size();
        ASSERT_TRUE(w.kit().press(*dialog, "onCreate"));
        // All three cases end on the player's side; the founding command never leaves.
        EXPECT_EQ(w.count(7), 0);
        if (c.toast) {
            EXPECT_EQ(w.kit().lastToast(), c.toast);
            EXPECT_FALSE(w.kit().topDialog());
        } else {
            EXPECT_EQ(w.kit().toasts().size(), toasts);
            ASSERT_TRUE(w.kit().topDialog());
            EXPECT_EQ(w.kit().topDialog()->getText(), "元宝不足，是否前往充值？");
        }
    }
}

TEST(FactionWindow, FoundingShowsTheOwnPageAndAsksForTheListOnEveryVisitUntilBack) {
    FactionWorld w(false);
    const Ref<FactionMainLayer> shell = w.open();
    w.answerInfo(json(R"({"group": null})"));
    w.answerList(listReply(names(2)));
    ASSERT_TRUE(w.kit().press(*w.list(), "onCreate"));
    const Ref<FactionCreate> dialog = childOf<FactionCreate>(w.list());
    // The notice field is left empty on purpose: the default title checked below replaces it.
    dialog->nameField()->typeText("青龙会");
    ASSERT_TRUE(w.kit().press(*dialog, "onCreate"));
    ASSERT_EQ(w.count(7), 1);
    const Value sent = w.net().lastRequest(7);
    EXPECT_EQ(sent["groupName"].asString(), gb("青龙会"));
    EXPECT_EQ(sent["title"].asString(), gb("欢迎加入本帮！"));  // the empty notice

    // The host learns the faction before the reply is handled.
    w.world().player().gRole.set("guild", gb("青龙会"));
    Value ok = json(R"({"result": 0})");
    ok.set("desp", gb("创建成功"));
    w.net().replyToLast(7, ok);
    // The server's own text is shown when there is one.
    EXPECT_EQ(w.kit().lastToast(), "创建成功");
    EXPECT_FALSE(dialog->getParent());
    for (int tab : {2, 3, 4}) EXPECT_TRUE(shell->tabButton(tab)->isVisible());
    EXPECT_EQ(w.home()->shownPage(), HomePage::Own);
    EXPECT_TRUE(w.home()->isHaveFaction());
    EXPECT_TRUE(w.home()->isNewCreate());
    // One from opening the window and one from the founding, which fills the own page with the new
    // faction's record.
    EXPECT_EQ(w.count(8), 2);
    w.answerInfo(infoReply(9, "青龙会"));
    EXPECT_EQ(labelText(w.info()->getNode("name")), "青龙会");
    EXPECT_EQ(labelText(w.info()->getNode("post")), "帮主");

    // After founding the list button asks for the list again, until the list's back button
    // clears the flag.
    ASSERT_TRUE(w.kit().press(*w.info(), "onOther"));
    // The second request for the list: the one from opening was answered before the new faction
    // existed, so its rows are out of date.
    EXPECT_EQ(w.count(9), 2);
    EXPECT_TRUE(w.list()->button("back")->isVisible());
    EXPECT_FALSE(w.list()->button("create")->isVisible());
    ASSERT_TRUE(w.kit().press(*w.list(), "onBack"));
    EXPECT_FALSE(w.home()->isNewCreate());
    ASSERT_TRUE(w.kit().press(*w.info(), "onOther"));
    // Still two, because going back cleared the flag and the list button now only switches the
    // page.
    EXPECT_EQ(w.count(9), 2);
}

// Opening without a faction, founding one and dismissing it: the home flags, the page shown
// and the requests of each step, as the home tab's table gives them.
TEST(FactionWindow, OpenFoundAndDismissMoveTheHomeFlagsAndRequests) {
    FactionWorld w(false);
    const Ref<FactionMainLayer> shell = w.open();
    const Ref<FactionFirstPaperLayer> home = w.home();
    // Checks one stage: both flags, the page, and the exact commands sent since the stage before.
    // The requests are cleared at the end, so each expected list names only what its own step
    // caused.
    const auto step = [&](const char* what, bool have, bool fresh, HomePage page, std::vector<int> requests) {
        SCOPED_TRACE(what);
        EXPECT_EQ(home->isHaveFaction(), have);
        EXPECT_EQ(home->isNewCreate(), fresh);
        EXPECT_EQ(home->shownPage(), page);
        EXPECT_EQ(w.commands(), requests);
        w.net().clearRequests();
    };
    step("opening", false, false, HomePage::List, {8, 9});
    w.answerInfo(json(R"({"group": null})"));
    w.answerList(listReply(names(2)));

    ASSERT_TRUE(w.kit().press(*w.list(), "onCreate"));
    const Ref<FactionCreate> dialog = childOf<FactionCreate>(w.list());
    dialog->nameField()->typeText("青龙会");
    dialog->noticeField()->typeText("行侠仗义");
    ASSERT_TRUE(w.kit().press(*dialog, "onCreate"));
    // Set ahead of the reply, as the host would have it, so that whatever reads the guild while
    // the reply is handled finds the new one.
    w.world().player().gRole.set("guild", gb("青龙会"));
    w.net().replyToLast(7, json(R"({"result": 0})"));
    // The founding command itself and then the new record; the list is not asked for until the
    // player opens it.
    step("founded", true, true, HomePage::Own, {7, 8});
    w.answerInfo(infoReply(9, "青龙会"));

    ASSERT_TRUE(w.kit().press(*w.info(), "onOther"));
    step("own list button after founding", true, true, HomePage::List, {9});
    w.answerList(listReply({gb("青龙会"), gb("铁剑门")}));
    ASSERT_TRUE(w.kit().press(*w.list(), "onBack"));
    // Going back only clears the second flag and changes the page, so the list of commands is
    // empty.
    step("list back", true, false, HomePage::Own, {});

    ASSERT_TRUE(w.kit().press(*w.info(), "onDismiss"));
    // The confirmation is a child of the own page, and the command goes out from its button, not
    // from the press that opened it.
    ASSERT_TRUE(w.kit().press(*childOf<FactionDismiss>(w.info()), "onDismissSure"));
    w.world().player().gRole.set("guild", "");
    w.net().replyToLast(17, json(R"({"result": 0})"));
    // The list is asked for again, since the dismissed faction must disappear from it. No command
    // 8 follows, as there is no own faction left to read.
    step("dismissed", false, false, HomePage::List, {17, 9});
    for (int tab : {2, 3, 4}) EXPECT_FALSE(shell->tabButton(tab)->isVisible());
    EXPECT_TRUE(w.list()->button("create")->isVisible());
}

TEST(FactionWindow, AFoundingRefusalClosesTheDialogAndOnlyTheExactGoldTextPrompts) {
    struct Case {
        const char* desp;
        bool prompt;
    };
    // The first two texts differ in a single space, and only the one with two spaces before 300
    // counts as the gold refusal.
    for (const Case& c : std::vector<Case>{{"创建帮派需要  300 元宝!", true},
                                           {"创建帮派需要 300 元宝!", false},
                                           {"帮派名称已存在", false}}) {
        SCOPED_TRACE(c.desp);
        FactionWorld w(false);
        w.open();
        ASSERT_TRUE(w.kit().press(*w.list(), "onCreate"));
        const Ref<FactionCreate> dialog = childOf<FactionCreate>(w.list());
        dialog->nameField()->typeText("青龙会");
        dialog->noticeField()->typeText("同心");
        ASSERT_TRUE(w.kit().press(*dialog, "onCreate"));
        // A notice the player typed is sent as it is, in GB2312, in place of the default title.
        EXPECT_EQ(w.net().lastRequest(7)["title"].asString(), gb("同心"));
        Value refusal = json(R"({"result": 1})");
        refusal.set("desp", gb(c.desp));
        const size_t toasts = w.kit().toasts().size();
        w.net().replyToLast(7, refusal);
        EXPECT_FALSE(dialog->getParent());
        EXPECT_EQ(static_cast<bool>(w.kit().topDialog()), c.prompt);
        // A refusal shows either the prompt or one toast, never both.
        EXPECT_EQ(w.kit().toasts().size(), toasts + (c.prompt ? 0 : 1));
        EXPECT_FALSE(w.home()->isHaveFaction());
        if (c.prompt) {
            // OK closes the shell (the hub's buttons come back) and opens the recharge window.
            w.world().clearOpened();
            ASSERT_TRUE(w.kit().answerDialog(true));
            EXPECT_FALSE(w.kit().scene()->getChildByTag(FactionMainLayer::kRootTag));
            ASSERT_TRUE(w.world().lastOpened(hubopen::ChongWindow));
        }
    }
}

TEST(FactionWindow, DismissingAndLeavingShowTheListAgain) {
    for (const bool dismissing : {true, false}) {
        SCOPED_TRACE(dismissing ? "dismiss" : "quit");
        FactionWorld w(true);
        const Ref<FactionMainLayer> shell = w.open();
        // Position 9 in both rounds, because only the leader sees the dismiss button and the quit
        // button is there for everyone.
        w.answerInfo(infoReply(9));
        w.answerList(listReply(names(2)));
        const Ref<FactionInfo> info = w.info();
        const int cmd = dismissing ? 17 : 18;

        // Cancel only closes the confirmation.
        ASSERT_TRUE(w.kit().press(*info, dismissing ? "onDismiss" : "onQuit"));
        // The two confirmations are separate types, so both are converted to their common base and
        // the rest of the test can treat them alike.
        Ref<LayoutScreen> confirm = dismissing ? Ref<LayoutScreen>(childOf<FactionDismiss>(info))
                                               : Ref<LayoutScreen>(childOf<FactionQuit>(info));
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(w.kit().press(*confirm, dismissing ? "onDismissCancel" : "onQuitCancel"));
        EXPECT_FALSE(childOf<FactionDismiss>(info));
        EXPECT_FALSE(childOf<FactionQuit>(info));
        EXPECT_EQ(w.count(cmd), 0);

        // A refusal leaves the page as it was.
        ASSERT_TRUE(w.kit().press(*info, dismissing ? "onDismiss" : "onQuit"));
        confirm = dismissing ? Ref<LayoutScreen>(childOf<FactionDismiss>(info))
                             : Ref<LayoutScreen>(childOf<FactionQuit>(info));
        ASSERT_TRUE(w.kit().press(*confirm, dismissing ? "onDismissSure" : "onQuitSure"));
        // The confirmation closes on the press, before the reply, so a refusal finds the own page
        // with nothing over it.
        EXPECT_FALSE(childOf<FactionDismiss>(info));
        ASSERT_EQ(w.count(cmd), 1);
        Value refusal = json(R"({"result": 1})");
        refusal.set("desp", gb("帮主不能退出帮会"));
        w.net().replyToLast(cmd, refusal);
        EXPECT_EQ(w.kit().lastToast(), "帮主不能退出帮会");
        EXPECT_EQ(w.home()->shownPage(), HomePage::Own);

        // The second attempt calls the command directly, without the confirmation, since the
        // dialog's path has been covered above.
        if (dismissing) {
            info->dismiss();
        } else {
            info->quit();
        }
        w.world().player().gRole.set("guild", "");
        w.net().replyToLast(cmd, json(R"({"result": 0})"));
        EXPECT_EQ(w.kit().lastToast(), dismissing ? "解散成功！" : "退出帮会");
        EXPECT_EQ(w.home()->shownPage(), HomePage::List);
        EXPECT_FALSE(w.home()->isHaveFaction());
        // One from opening the window and one from the return to the list, which has to be read
        // again now that the player belongs to no faction.
        EXPECT_EQ(w.count(9), 2);
        for (int tab : {2, 3, 4}) EXPECT_FALSE(shell->tabButton(tab)->isVisible());
        EXPECT_TRUE(w.list()->button("create")->isVisible());
        EXPECT_FALSE(w.list()->button("back")->isVisible());
    }
}

TEST(FactionWindow, TheActivityHintFollowsRecordsWithAOne) {
    FactionWorld w(true);
    const Ref<FactionMainLayer> shell = w.open();
    EXPECT_FALSE(shell->hintNode()->isVisible());
    // The last two arguments are jinxiang and baishanmen, and the hint stores them the other way
    // round, hence {0, 1} below.
    w.answerInfo(infoReply(9, "天剑盟", 1, 0));
    EXPECT_TRUE(shell->hintNode()->isVisible());
    EXPECT_EQ(shell->hint(), (ActivityHint{0, 1}));

    ActivityHint handed;
    std::optional<int> level;
    // Stands in for the activity page and keeps what the window hands over: the level and the
    // hint. The number of members is left unnamed because nothing here reads it.
    factionPageMakers().activity = [&](std::optional<int> l, std::optional<int>, const ActivityHint& h) {
        level = l;
        handed = h;
        return Node::create();
    };
    ASSERT_TRUE(w.kit().press(*shell, "onActivity"));
    // Opening the tab puts the mark out, but the page still receives the hint as the record gave
    // it.
    EXPECT_FALSE(shell->hintNode()->isVisible());
    EXPECT_EQ(handed, (ActivityHint{0, 1}));
    EXPECT_EQ(level, 2);
    // This page has a place of its own and does not stand at the origin as the event page does.
    EXPECT_EQ(shell->currentPage()->getPosition(), FactionMainLayer::kActivityPageAt);
    EXPECT_EQ(shell->currentPage()->getParent(), shell->getNode("mainBg").get());

    // Asks for the record again. With both values at 0 the mark stays out, and below a 1 in the
    // other of the two is enough to light it.
    w.info()->getFactionInfo();
    w.answerInfo(infoReply(9, "天剑盟", 0, 0));
    EXPECT_FALSE(shell->hintNode()->isVisible());
    w.info()->getFactionInfo();
    w.answerInfo(infoReply(9, "天剑盟", 0, 1));
    EXPECT_TRUE(shell->hintNode()->isVisible());
}

TEST(FactionWindow, TabsMakeTheirPageOnceParkTheOthersAndLogWithoutAMaker) {
    FactionWorld w(true);
    const Ref<FactionMainLayer> shell = w.open();
    const Ref<Node> home = shell->currentPage();
    factionPageMakers().member = nullptr;  // a tab whose module registered no page
    ASSERT_TRUE(w.kit().press(*shell, "onMember"));
    EXPECT_TRUE(w.kit().logContains("tab 2 has no page maker"));
    // The page that is left is moved aside and not removed, so its state and its node live on for
    // the next visit.
    EXPECT_EQ(home->getPosition(), FactionMainLayer::kParkedAt);
    // A missing maker is logged and the tab still gets a page, so switching tabs goes on working.
    const Ref<Node> members = shell->page(2);
    ASSERT_TRUE(members);
    EXPECT_FALSE(enabled(shell->tabButton(2)));
    EXPECT_TRUE(enabled(shell->tabButton(1)));

    // Counts the calls of the maker: two visits to the tab may make only one page.
    int made = 0;
    factionPageMakers().event = [&] {
        ++made;
        return Node::create();
    };
    ASSERT_TRUE(w.kit().press(*shell, "onEvent"));
    ASSERT_TRUE(w.kit().press(*shell, "onFirstPaper"));
    ASSERT_TRUE(w.kit().press(*shell, "onEvent"));
    EXPECT_EQ(made, 1);
    // The same node as at the start, so returning to the home tab built nothing new.
    EXPECT_EQ(shell->page(1), home);
    EXPECT_EQ(home->getPosition(), FactionMainLayer::kParkedAt);
    EXPECT_EQ(shell->page(4)->getPosition(), kShown);
    EXPECT_EQ(w.count(8), 1);  // the home tab was not asked again
    EXPECT_TRUE(w.kit().logContains("点击帮派事件"));
}

TEST(FactionWindow, TheCloseButtonShowsTheHubsButtonsLeavingTheSceneDoesNot) {
    {
        FactionWorld w(true);
        const Ref<FactionMainLayer> shell = w.open();
        // The getter finds the window while it is open; the second half of the test shows that it
        // does not keep it alive.
        EXPECT_EQ(getFactionMain(), shell);
        ASSERT_TRUE(w.kit().press(*shell, "onExit"));
        EXPECT_EQ(w.hubButtons(), kShown);
        EXPECT_FALSE(shell->getParent());
        EXPECT_FALSE(w.kit().scene()->getChildByTag(FactionMainLayer::kRootTag));
    }
    {
        FactionWorld w(true);
        WeakRef<FactionMainLayer> weak = w.open();
        Ref<FactionMainLayer> shell = weak.lock();
        // Takes the shell off the scene without the close button, as leaving the scene would. The
        // hub's buttons stay down, because only the close button brings them back.
        w.kit().scene()->removeChild(shell, false);
        EXPECT_EQ(shell->mainCity(), 0);
        EXPECT_EQ(w.hubButtons(), kHidden);
        // Nothing holds the shell after it left: its getter gives none.
        shell.reset();
        EXPECT_FALSE(weak.lock());
        EXPECT_FALSE(getFactionMain());
        // Replies for its pages are dropped.
        w.answerInfo(infoReply(9));
        w.answerList(listReply(names(3)));
    }
}

TEST(FactionWindow, RepliesAfterTheirPageOrDialogClosedAreLeftAlone) {
    FactionWorld w(false);
    w.open();
    ASSERT_TRUE(w.kit().press(*w.list(), "onCreate"));
    Ref<FactionCreate> dialog = childOf<FactionCreate>(w.list());
    dialog->nameField()->typeText("青龙会");
    ASSERT_TRUE(w.kit().press(*dialog, "onCreate"));
    // A touch outside the content rectangle closes the dialog.
    w.kit().touch(100, 600);
    EXPECT_FALSE(dialog->getParent());
    // Lets go of the last reference held here, so the reply comes when the dialog is closed and no
    // longer held by the test.
    dialog.reset();
    const size_t toasts = w.kit().toasts().size();
    Value ok = json(R"({"result": 0})");
    ok.set("desp", gb("创建成功"));
    w.net().replyToLast(7, ok);
    EXPECT_EQ(w.kit().toasts().size(), toasts);
    // The reply was a success, but it is handled by the dialog, so with the dialog gone neither
    // the flags nor the record request may change.
    EXPECT_FALSE(w.home()->isHaveFaction());
    EXPECT_EQ(w.count(8), 1);
}

TEST(FactionWindow, TheReturnRoadsOpenTheShellAtZOrderFifteen) {
    for (const int code : {2, 15}) {
        SCOPED_TRACE(code);
        FactionWorld w(true);
        registerEntryPoints();
        // Both values live in singletons that outlast a single test, so they are set in each round
        // and not taken as found.
        TaskTrace::getInstance().isTraceFuben = false;
        GlobalData::getInstance().setPvpType(2);
        ASSERT_TRUE(openScreen("addUIType", code));
        const Ref<Node> shell = w.kit().scene()->getChildByTag(FactionMainLayer::kRootTag);
        ASSERT_TRUE(std::dynamic_pointer_cast<FactionMainLayer>(shell));
        // Opened this way the window stands at 15, whereas from the hub it stands at 11.
        EXPECT_EQ(shell->getZOrder(), 15);
    }
}

}  // namespace
}  // namespace vek
