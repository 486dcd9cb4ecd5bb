// The members tab and the join-request dialog on the real faction window and hub: the list,
// the position buttons by the permission table, the member actions and their checks, private
// chat, sparring, and the join requests with their answers, row removals and late replies.

#include <gtest/gtest.h>

#include "chat/ChatLayer.h"
#include "core/GlobalData.h"
#include "faction/FactionApply.h"
#include "faction/FactionApplyCell.h"
#include "faction/FactionLabels.h"
#include "faction/FactionMember.h"
#include "faction/FactionMemberCell.h"
#include "faction/FactionMemberInfo.h"
#include "faction/FactionWorld.h"
#include "fight/BronzeReadyFightLayer.h"
#include "host/engine/ControlButton.h"
#include "host/engine/ScrollView.h"
#include "letter/PlayerInfoLayer.h"

namespace vek {
namespace {

using factiontest::FactionWorld;
using factiontest::gb;
using factiontest::infoReply;
using testkit::EngineKit;
using testkit::json;

// Members as {name (UTF-8, the ".s1" suffix added), position}.
Value membersReply(const std::vector<std::pair<std::string, int>>& members) {
    // Names go in as GB2312 bytes with the ".s1" suffix, as the server sends them, so a test can
    // tell a raw name from one converted for a label.
    Value rows = Value::array();
    // Levels count up from 20 in row order, so each row has its own value: the second member of
    // kFaction reads 21.
    int level = 20;
    for (const auto& [name, position] : members) {
        Value row = Value::object();
        row.set("player", gb(name) + ".s1");
        row.set("position", position);
        row.set("level", level++);
        // Ten times the position, so the member at 7 shows 70 in the contribute label and a mix-up
        // of the two fields would be seen.
        row.set("exploit", position * 10);
        rows.append(row);
    }
    return Value::object().set("members", rows);
}

// Builds requests named 侠客1 to 侠客n with levels from 11 up. The number in a name equals its row, so
// rowOf can be checked by name after rows have gone. With n at 0 the reply holds an empty array,
// not null.
Value applysReply(int n) {
    Value rows = Value::array();
    for (int i = 1; i <= n; ++i) {
        rows.append(Value::object().set("player", gb("侠客") + std::to_string(i) + ".s1").set("level", 10 + i));
    }
    return Value::object().set("applys", rows);
}

// A success reply. "desp" is set only for a non-empty text, so ok() stands for a success in which
// the server sends no words of its own.
Value ok(const std::string& desp = "") {
    Value reply = json(R"({"result": 0})");
    if (!desp.empty()) reply.set("desp", gb(desp));
    return reply;
}

// Any result other than 0 would do for a refusal; the tests use 1, and the text must come back as
// the toast in UTF-8.
Value refused(const std::string& desp) { return json(R"({"result": 1})").set("desp", gb(desp)); }

// The order is part of the tests: row i is element i - 1. Row 1 is the player himself, whose name
// in the world is "hero.s1", and rows 2 to 5 step down through positions 7, 5 and 1. Row 4 is thus
// element 3, which the promotion test edits.
const std::vector<std::pair<std::string, int>> kFaction = {
    {"hero", 9}, {"萧远山", 7}, {"慕容博", 5}, {"段正淳", 1}, {"阿朱", 1}};

// Brings the members tab to the state after both replies. The tab asks for the members only when
// its own info reply has come, so answerInfo has to run before command 10 is answered. The
// position given here comes from the info record and is independent of the 9 that row 1 carries in
// the list.
struct MemberTab {
    explicit MemberTab(int myp, const std::vector<std::pair<std::string, int>>& members = kFaction) : w(true) {
        shell = w.open();
        EXPECT_TRUE(w.kit().press(*shell, "onMember"));
        tab = std::dynamic_pointer_cast<FactionMember>(shell->page(2));
        // A constructor cannot hold ASSERT macros, because they return from the function, so a
        // failed cast is only recorded here and the lines below would still run.
        EXPECT_TRUE(tab);
        w.answerInfo(infoReply(myp));
        w.net().replyToLast(10, membersReply(members));
    }
    // Calls the row handler directly with the row number, counted from 1, and the row's item, as
    // the list would. The ASSERT leaves only this helper, not the test that called it.
    void tap(int i) {
        const FactionMember::Row* row = tab->row(i);
        ASSERT_TRUE(row);
        tab->onRowTap(Args::of(i, row->item));
    }
    // Gives "" for a hidden button as well as for a node of another type, so the permission table
    // can write "" where no button may be offered.
    std::string title(const char* which) const {
        auto* button = dynamic_cast<ControlButton*>(tab->button(which).get());
        return button && button->isVisible() ? button->getTitle() : "";
    }
    // Declared first so that it is built before the shell and the tab and destroyed after them:
    // members are torn down in reverse order, and the nodes need the engine for as long as they
    // live.
    FactionWorld w;
    Ref<FactionMainLayer> shell;
    Ref<FactionMember> tab;
};

TEST(FactionMembers, TheTabAsksForItsOwnRecordThenTheMembersOfTheFactionAsReceived) {
    MemberTab t(9);
    // The home tab's 8 and 9, then the tab's own 8 and, on its reply, 10.
    EXPECT_EQ(t.w.commands(), (std::vector<int>{8, 9, 8, 10}));
    // The name goes back to the server in the GB2312 bytes it came in, while the labels below
    // compare in UTF-8.
    EXPECT_EQ(t.w.net().lastRequest(10)["groupName"].asString(), gb("天剑盟"));
    EXPECT_EQ(t.tab->ownPosition(), 9);
    ASSERT_EQ(t.tab->rowCount(), 5u);
    const Ref<FactionMemberCell> second = t.tab->row(2)->cell;
    EXPECT_EQ(labelText(second->getNode("player")), "萧远山");
    EXPECT_EQ(labelText(second->getNode("myp")), "副帮主");
    EXPECT_EQ(labelText(second->getNode("level")), "21");
    EXPECT_EQ(labelText(second->getNode("contribute")), "70");
    // The cell keeps the full name with its suffix beside the shortened label, since the member
    // actions have to send the full one.
    EXPECT_EQ(second->getMemberName(), gb("萧远山") + ".s1");
    // Row 1 at the top; five rows fit, so the list takes no scroll touches and hides its hint.
    EXPECT_GT(t.tab->row(1)->item->getPositionY(), t.tab->row(5)->item->getPositionY());
    EXPECT_FALSE(t.tab->listView()->isTouchEnabled());
    EXPECT_FALSE(t.tab->moreHint()->isVisible());
    for (const char* b : {"look", "fight", "friend", "talk"}) EXPECT_TRUE(t.tab->button(b)->isVisible()) << b;
    for (const char* b : {"up", "down"}) EXPECT_FALSE(t.tab->button(b)->isVisible()) << b;
    // Row numbers start at 1, so 0 stands for no selection.
    EXPECT_EQ(t.tab->selectedRow(), 0);

    // Pressing the tab again shows the list as it was: nothing is asked.
    ASSERT_TRUE(t.w.kit().press(*t.shell, "onFirstPaper"));
    ASSERT_TRUE(t.w.kit().press(*t.shell, "onMember"));
    // Still the one request made when the tab was first opened; a page that was built again would
    // make it two.
    EXPECT_EQ(t.w.count(10), 1);
}

TEST(FactionMembers, TwelveMembersKeepTheHintAndScrollTouchesAndNoFactionHidesEveryAction) {
    std::vector<std::pair<std::string, int>> twelve;
    // All names differ and all positions are 1, so only the number of rows can account for the
    // hint and the scroll touches.
    for (int i = 1; i <= 12; ++i) twelve.push_back({"m" + std::to_string(i), 1});
    MemberTab t(9, twelve);
    EXPECT_TRUE(t.tab->moreHint()->isVisible());
    EXPECT_TRUE(t.tab->listView()->isTouchEnabled());

    FactionWorld w(true);
    const Ref<FactionMainLayer> shell = w.open();
    ASSERT_TRUE(w.kit().press(*shell, "onMember"));
    const auto tab = std::dynamic_pointer_cast<FactionMember>(shell->page(2));
    // The window was opened as for a player with a faction, yet the record has no group. The tab
    // must stop there: without a faction name there is nothing to ask command 10 for, and the own
    // position stays 0.
    w.answerInfo(json(R"({"group": null})"));
    EXPECT_EQ(w.count(10), 0);
    EXPECT_EQ(tab->ownPosition(), 0);
    for (const char* b : {"look", "fight", "friend", "talk", "up", "down"}) EXPECT_FALSE(tab->button(b)->isVisible()) << b;
}

TEST(FactionMembers, ATappedRowOffersThePositionButtonsOfThePermissionTable) {
    struct Case {
        int myp;
        int row;  // 1 oneself (9), 2 vice leader, 3 elder, 4 member
        const char* up;
        const char* down;
    };
    // A row offers something only when its position is below one's own: 7 facing 7 gets nothing,
    // and neither does 5 facing 5. A promotion must also end below one's own position, so 7 may
    // raise a member to 5 but not an elder to 7, and 5 may raise nobody. One step below member is
    // expulsion, which is why the down button changes its title there.
    for (const Case& c : std::vector<Case>{{9, 1, "", ""},
                                           {9, 2, "", "降为长老"},
                                           {9, 3, "升为副帮主", "降为帮众"},
                                           {9, 4, "升为长老", "踢出帮派"},
                                           {7, 2, "", ""},
                                           {7, 3, "", "降为帮众"},
                                           {7, 4, "升为长老", "踢出帮派"},
                                           {5, 3, "", ""},
                                           {5, 4, "", "踢出帮派"},
                                           {1, 4, "", ""},
                                           {1, 2, "", ""}}) {
        SCOPED_TRACE("own " + std::to_string(c.myp) + " row " + std::to_string(c.row));
        // A new world for each case, so no button title or highlight is carried over from the case
        // before.
        MemberTab t(c.myp);
        t.tap(c.row);
        EXPECT_EQ(t.title("up"), c.up);
        EXPECT_EQ(t.title("down"), c.down);
        // The row is highlighted even where neither button is offered, because looking, sparring
        // and chatting still need a selected member.
        EXPECT_TRUE(t.tab->row(c.row)->cell->highlight().isOn());
    }
}

TEST(FactionMembers, APositionChangeSendsTheNewPositionAsTextAndRebuildsTheList) {
    MemberTab t(9);
    // Row 3 is selected first so that the move to row 4 also has a highlight to take away.
    t.tap(3);
    // A real touch on row 4's name selects it as a tap does.
    t.w.kit().tapNode(*t.tab->row(4)->cell->getNode("player"));
    EXPECT_EQ(t.tab->selectedRow(), 4);
    // Tapping the row that is already selected must keep it selected rather than switch it off.
    t.tap(4);
    EXPECT_FALSE(t.tab->row(3)->cell->highlight().isOn());
    EXPECT_EQ(t.tab->highlightedRow(), 4);
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onUpPos"));
    // The id is kept because a second command 11 follows before this one is answered, and from
    // then on "the last" means the expulsion.
    const int promote = t.w.net().lastId(11);
    Value sent = t.w.net().lastRequest(11);
    EXPECT_EQ(sent["player"].asString(), gb("段正淳") + ".s1");
    // The type matters as well as the value: the position travels as the string "5", not as a
    // number.
    ASSERT_TRUE(sent["position"].isString());
    EXPECT_EQ(sent["position"].asString(), "5");
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onDownPos"));
    // Down from 1 sends "0", the value that expels. The promotion has not been answered yet, so
    // the list still shows the member at 1.
    EXPECT_EQ(t.w.net().lastRequest(11)["position"].asString(), "0");

    // A refusal: the server's text, the list and the selection as they were.
    t.w.net().replyToLast(11, refused("权限不足"));  // the expulsion
    EXPECT_EQ(t.w.kit().lastToast(), "权限不足");
    EXPECT_EQ(t.tab->selectedRow(), 4);
    // Two so far, one from the home tab and one from the members tab when it opened; a refusal
    // must not add a third.
    EXPECT_EQ(t.w.count(8), 2);

    // Success: the tab starts again with 8 then 10; the new list has nothing selected.
    t.w.net().reply(promote, ok());
    EXPECT_EQ(t.w.count(8), 3);
    t.w.answerInfo(infoReply(9));
    EXPECT_EQ(t.w.count(10), 2);
    std::vector<std::pair<std::string, int>> promoted = kFaction;
    // Element 3 is row 4, the member just promoted from 1 to 5.
    promoted[3].second = 5;
    t.w.net().replyToLast(10, membersReply(promoted));
    EXPECT_EQ(labelText(t.tab->row(4)->cell->getNode("myp")), "长老");
    EXPECT_EQ(t.tab->selectedRow(), 0);
    EXPECT_FALSE(t.tab->button("up")->isVisible());
    // The card button stays usable after the rebuild, but the old selection must not survive it:
    // the player is asked to choose again and no command 60 goes out.
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onLook"));
    EXPECT_EQ(t.w.kit().lastToast(), "请选择一个帮派成员");
    EXPECT_EQ(t.w.count(60), 0);
}

TEST(FactionMembers, ActionsNeedAMemberAndOnlyTheCardMayBeOneself) {
    MemberTab t(9);
    // The check for a missing selection comes before the check for oneself, so all four actions
    // give the same text here.
    for (const char* action : {"onLook", "onFight", "onFriend", "onTalk"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(t.w.kit().press(*t.tab, action));
        EXPECT_EQ(t.w.kit().lastToast(), "请选择一个帮派成员");
    }
    t.tap(1);  // the player's own row
    for (const char* action : {"onFight", "onFriend", "onTalk"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(t.w.kit().press(*t.tab, action));
        EXPECT_EQ(t.w.kit().lastToast(), "请选择其他帮派成员");
    }
    // Each blocked action would have left a trace of its own: a command 203 for the friend
    // request, a preparation layer for sparring, a hidden window for the chat.
    EXPECT_EQ(t.w.count(203), 0);
    EXPECT_FALSE(EngineKit::findFirst<BronzeReadyFightLayer>(t.w.kit().scene()));
    EXPECT_TRUE(t.shell->isVisible());

    // One's own card opens over the window at z-order 15; a refused card opens none.
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onLook"));
    EXPECT_EQ(t.w.net().lastRequest(60)["name"].asString(), "hero.s1");
    // The card is made on the reply and not on the press, so a refusal leaves only the toast.
    t.w.net().replyToLast(60, refused("查无此人"));
    EXPECT_EQ(t.w.kit().lastToast(), "查无此人");
    EXPECT_FALSE(EngineKit::findFirst<PlayerInfoLayer>(t.w.kit().scene()));
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onLook"));
    t.w.net().replyToLast(60, json(R"({"result": 0, "info": {"name": "hero.s1", "lev": 20}})"));
    const Ref<PlayerInfoLayer> card = EngineKit::findFirst<PlayerInfoLayer>(t.w.kit().scene());
    ASSERT_TRUE(card);
    // The card hangs on the scene and not on the faction window, which is what lets its z-order
    // place it above the window.
    EXPECT_EQ(card->getParent(), t.w.kit().scene().get());
    EXPECT_EQ(card->getZOrder(), 15);
}

TEST(FactionMembers, AFriendRequestShowsTheServersTextWhateverTheResult) {
    // Position 1 is the lowest in the table, which shows that a friend request does not depend on
    // rank.
    MemberTab t(1);
    t.tap(2);
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onFriend"));
    EXPECT_EQ(t.w.net().lastRequest(203)["other"].asString(), gb("萧远山") + ".s1");
    t.w.net().replyToLast(203, refused("对方好友已满"));
    EXPECT_EQ(t.w.kit().lastToast(), "对方好友已满");
    // The row is still selected after the refusal, so the same request can be sent again without
    // another tap.
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onFriend"));
    t.w.net().replyToLast(203, ok("好友请求已发送"));
    EXPECT_EQ(t.w.kit().lastToast(), "好友请求已发送");
}

TEST(FactionMembers, SparringSetsTheDuelKindAndOpensThePreparationAboveTheWindow) {
    MemberTab t(9);
    // Set to another value first, so the 2 read below can only come from the sparring action and
    // not from an earlier test in the same process.
    GlobalData::getInstance().setPvpType(1);
    t.tap(3);
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onFight"));
    EXPECT_EQ(GlobalData::getInstance().getPvpType(), 2);
    const Ref<BronzeReadyFightLayer> prep = EngineKit::findFirst<BronzeReadyFightLayer>(t.w.kit().scene());
    ASSERT_TRUE(prep);
    EXPECT_EQ(prep->getParent(), t.w.kit().scene().get());
    EXPECT_EQ(prep->getZOrder(), 15);
    EXPECT_EQ(prep->getFIGHT(), 320);
    // The opponent is handed over under the full GB2312 name with its suffix, not under the
    // label's text.
    EXPECT_EQ(prep->getFactionName(), gb("慕容博") + ".s1");
}

TEST(FactionMembers, PrivateChatHidesTheWindowUntilThePanelCloses) {
    MemberTab t(9);
    const Ref<ChatLayer> panel = std::dynamic_pointer_cast<ChatLayer>(t.w.hub()->mChatLayer);
    ASSERT_TRUE(panel);
    // Taken before the panel opens, so the last comparison can tell whether the strip came back to
    // the very same place.
    const Point strip = t.w.hub()->mChatBg->getPosition();
    t.tap(2);
    ASSERT_TRUE(t.w.kit().press(*t.tab, "onTalk"));
    EXPECT_FALSE(t.shell->isVisible());
    // Visibility and touches are separate switches, so both are checked here and again after the
    // panel has closed.
    EXPECT_FALSE(t.shell->isTouchEnabled());
    // The panel keeps the receiver in UTF-8 but with the suffix, unlike command 203, which takes
    // the GB2312 bytes.
    EXPECT_EQ(panel->receiver(), "萧远山.s1");
    EXPECT_EQ(panel->shownView(), ChatView::Private);
    EXPECT_TRUE(panel->isOpen());
    t.w.kit().stepFor(0.3);

    ASSERT_TRUE(t.w.kit().press(*panel, "onClose"));
    t.w.kit().stepFor(0.3);
    EXPECT_TRUE(t.shell->isVisible());
    EXPECT_TRUE(t.shell->isTouchEnabled());
    EXPECT_EQ(t.w.hub()->mChatBg->getPosition(), strip);
    // The selector ran once: the next close leaves the window alone.
    EXPECT_FALSE(panel->hasCloseSelector());
}

// --- Join requests

struct ApplyDialog {
    // Opens the dialog from the own page as the leader. A negative number of requests leaves
    // command 13 unanswered, so a test can answer it in its own way or late; 0 or more is answered
    // at once. The members argument becomes the first number of the counter.
    explicit ApplyDialog(int requests, int members = 5) : w(true) {
        shell = w.open();
        Value info = infoReply(9);
        info.update("group", [&](Value& g) { g.set("members", members); });
        w.answerInfo(info);
        EXPECT_TRUE(w.kit().press(*w.info(), "onReply"));
        // The dialog is added as a child of the own page, not of the scene, so it is looked for
        // among that page's children.
        for (const Ref<Node>& child : w.info()->getChildren()) {
            if (auto d = std::dynamic_pointer_cast<FactionApply>(child)) dialog = d;
        }
        EXPECT_TRUE(dialog);
        if (requests >= 0) w.net().replyToLast(13, applysReply(requests));
    }
    void tap(int i) {
        const FactionApply::Row* row = dialog->row(i);
        // A removed row keeps its place in the table but loses its item, so both the row and the
        // item have to be there before a tap.
        ASSERT_TRUE(row && row->item);
        dialog->onRowTap(Args::of(i, row->item));
    }
    std::string counter() const { return labelText(dialog->counter()); }
    FactionWorld w;
    Ref<FactionMainLayer> shell;
    Ref<FactionApply> dialog;
};

TEST(FactionJoinRequests, TheDialogAsksWithTheNameAsReceivedAndShowsTheCountAgainstTheCap) {
    ApplyDialog d(-1, 12);
    EXPECT_EQ(d.w.net().lastRequest(13)["groupName"].asString(), gb("天剑盟"));
    // The counter is filled from the info record, so it is right before command 13 has been
    // answered.
    EXPECT_EQ(d.counter(), "12 / 25");
    EXPECT_EQ(d.dialog->getAllowRect(), (Rect{{160, 110}, {640, 430}}));
    // A null list counts as no requests: no rows are made and the hint goes away.
    d.w.net().replyToLast(13, json(R"({"applys": null})"));
    EXPECT_FALSE(d.dialog->moreHint()->isVisible());
    EXPECT_EQ(d.dialog->rowCount(), 0u);
    // Nothing selected: accept and refuse send nothing.
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAccept"));
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onRefuse"));
    EXPECT_EQ(d.w.count(14), 0);
}

TEST(FactionJoinRequests, AnAcceptedRowSlidesOutTheRowsAboveCloseUpAndTheCountRises) {
    ApplyDialog d(10);
    EXPECT_EQ(d.dialog->requestCount(), 10);
    EXPECT_TRUE(d.dialog->moreHint()->isVisible());
    EXPECT_TRUE(d.dialog->listView()->isTouchEnabled());
    EXPECT_EQ(labelText(d.dialog->row(1)->cell->getNode("player")), "侠客1");
    // Both heights are taken before the removal: one row above the row that will leave and one
    // below it.
    const double rowOneY = d.dialog->row(1)->item->getPositionY();
    const double rowFiveY = d.dialog->row(5)->item->getPositionY();
    // Row 4 has rows on both sides, so the test sees which side moves.
    d.tap(4);
    EXPECT_TRUE(d.dialog->row(4)->cell->highlight().isOn());
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAccept"));
    const Value sent = d.w.net().lastRequest(14);
    EXPECT_EQ(sent["player"].asString(), gb("侠客4") + ".s1");
    EXPECT_EQ(sent["agree"].asInt(), 1);
    // The number so far is kept because only the one extra request after the answer matters.
    const int infoAsked = d.w.count(8);
    d.w.net().replyToLast(14, ok());
    // 5 members and the accepted one make 6. The counter moves with the reply, before the row has
    // slid out.
    EXPECT_EQ(d.counter(), "6 / 25");
    EXPECT_EQ(d.w.count(8), infoAsked + 1);  // the own page asks for its record again

    // The first 0.35 s cover the slide after which the row is taken out; the second stretch below
    // covers the closing up of the rows above it.
    d.w.kit().stepFor(0.35);
    EXPECT_EQ(d.dialog->rowOf(gb("侠客4") + ".s1"), 0);
    EXPECT_EQ(d.dialog->shownCount(), 9);
    EXPECT_EQ(d.dialog->selectedRow(), 0);
    // Nine rows are left, and with them both the hint and the scroll touches go; with ten both
    // were there.
    EXPECT_FALSE(d.dialog->moreHint()->isVisible());
    EXPECT_FALSE(d.dialog->listView()->isTouchEnabled());
    d.w.kit().stepFor(0.35);
    // Heights grow upwards and a row is 30 high, so row 1 comes down by 30 to fill the gap while
    // row 5, below the gap, stays. Row numbers do not shift: row 5 is still row 5.
    EXPECT_DOUBLE_EQ(d.dialog->row(1)->item->getPositionY(), rowOneY - 30);
    EXPECT_DOUBLE_EQ(d.dialog->row(5)->item->getPositionY(), rowFiveY);
    // Nine rows of 30 make 270.
    EXPECT_DOUBLE_EQ(d.dialog->listView()->getContentSize().height, 270);
    EXPECT_DOUBLE_EQ(d.dialog->listView()->getContentOffset().y, 0);  // the first row at the top
}

TEST(FactionJoinRequests, FromTwelveRowsTheScrollTouchesStopAtTheSecondRemoval) {
    ApplyDialog d(12);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        // Rows keep their first numbers, so tapping 2 after row 1 has gone still means the second
        // request of the reply.
        d.tap(k);
        ASSERT_TRUE(d.w.kit().press(*d.dialog, "onRefuse"));
        EXPECT_EQ(d.w.net().lastRequest(14)["agree"].asInt(), 0);
        d.w.net().replyToLast(14, ok());
        d.w.kit().stepFor(0.7);
        // After the first removal eleven rows are left and the list still scrolls; after the
        // second ten are left and it no longer does, though the hint stays.
        EXPECT_EQ(d.dialog->listView()->isTouchEnabled(), k == 1);
        EXPECT_EQ(d.dialog->moreHint()->isVisible(), true);
    }
    EXPECT_EQ(d.counter(), "5 / 25");  // refusals leave the count
}

TEST(FactionJoinRequests, AnAnswerRemovesTheRowItNamedOnceWhateverIsSelectedByThen) {
    ApplyDialog d(5);
    d.tap(2);
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAccept"));
    // Two answers for the same row are sent before either reply, so both ids are needed to answer
    // them in order.
    const int first = d.w.net().lastId(14);
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAccept"));
    const int second = d.w.net().lastId(14);
    // The selection moves on while the answers are under way. The replies must go by the name that
    // was sent, not by the row selected when they come.
    d.tap(5);
    d.w.net().reply(first, ok());
    d.w.net().reply(second, ok());
    EXPECT_EQ(d.counter(), "6 / 25");  // the second success for a leaving row changes nothing
    d.w.kit().stepFor(0.7);
    EXPECT_EQ(d.dialog->shownCount(), 4);
    EXPECT_EQ(d.dialog->rowOf(gb("侠客2") + ".s1"), 0);
    EXPECT_NE(d.dialog->rowOf(gb("侠客5") + ".s1"), 0);
    // Removing row 2 clears the selection although it stood on row 5 by then, and the highlight of
    // row 5 goes with it.
    EXPECT_EQ(d.dialog->selectedRow(), 0);
    EXPECT_FALSE(d.dialog->row(5)->cell->highlight().isOn());

    // A refused answer: the server's text, the row stays.
    d.tap(3);
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAccept"));
    d.w.net().replyToLast(14, refused("帮派人数已满"));
    EXPECT_EQ(d.w.kit().lastToast(), "帮派人数已满");
    EXPECT_EQ(d.dialog->shownCount(), 4);
    EXPECT_EQ(d.dialog->selectedRow(), 3);
}

TEST(FactionJoinRequests, RefuseAllAfterAnAcceptRemovesOnlyTheRowsStillShown) {
    ApplyDialog d(4);
    d.tap(1);
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAccept"));
    // No time passes after this reply, so row 1 is still on its way out when all the others are
    // refused.
    d.w.net().replyToLast(14, ok());
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAllRefuse"));
    // A refused command 19 leaves the rows in place, which is why the same press can be repeated
    // below.
    d.w.net().replyToLast(19, refused("操作失败"));
    EXPECT_EQ(d.w.kit().lastToast(), "操作失败");
    EXPECT_TRUE(d.dialog->row(2)->item);
    ASSERT_TRUE(d.w.kit().press(*d.dialog, "onAllRefuse"));
    d.w.net().replyToLast(19, ok());
    // Refusing all takes the items away at once on the reply, without the slide a single answer
    // gives its row.
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(d.dialog->row(i)->item) << i;
    EXPECT_TRUE(d.dialog->row(1)->item);  // still sliding out
    d.w.kit().stepFor(0.7);
    EXPECT_EQ(d.dialog->shownCount(), 0);
    // Only the acceptance counts: 5 and 1 make 6, and the refused rows add nothing.
    EXPECT_EQ(d.counter(), "6 / 25");
}

TEST(FactionJoinRequests, RepliesAfterTheDialogClosedAreLeftAlone) {
    ApplyDialog d(-1);
    d.w.kit().touch(50, 50);  // outside the content rectangle
    EXPECT_FALSE(d.dialog->getParent());
    const int infoAsked = d.w.count(8);
    const size_t toasts = d.w.kit().toasts().size();
    // The test still holds the dialog, so it is having been closed, not having been destroyed,
    // that must keep the three rows out.
    d.w.net().replyToLast(13, applysReply(3));
    EXPECT_EQ(d.dialog->rowCount(), 0u);
    d.dialog.reset();
    d.w.net().replyToLast(19, refused("x"));
    EXPECT_EQ(d.w.kit().toasts().size(), toasts);
    EXPECT_EQ(d.w.count(8), infoAsked);
}

TEST(FactionMemberInfoCard, TheUnusedMemberCardIsAContentDialogOfItsOwn) {
    // The card needs no world, hub or network, only the engine to build its nodes.
    testkit::EngineKit kit;
    const Ref<FactionMemberInfo> card = FactionMemberInfo::create();
    card->init();
    EXPECT_EQ(card->getAllowRect(), (Rect{{100, 100}, {720, 460}}));
    EXPECT_EQ(FactionMemberInfo::CMD, 7);
    EXPECT_EQ(card->layoutRoots().size(), 1u);
}

}  // namespace
}  // namespace vek
