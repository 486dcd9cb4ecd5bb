// The friends window on the real hub with the real chat panel: opening from the hub's friends
// button, the tabs, the friend list with stamina, card, chat, sparring and the end of a
// friendship, the requests page with its answers, the return after a sparring fight and the
// closed tabs' pages.

#include <gtest/gtest.h>

#include "arena/ArenaModule.h"
#include "arena/BronzeFightResult.h"
#include "chat/ChatLayer.h"
#include "chat/ChatModule.h"
#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/host/AutoScrollView.h"
#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "core/widgets/DaseDialog2.h"
#include "faction/FactionLabels.h"
#include "fight/BronzeReadyFightLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/MenuItem.h"
#include "hub/HubWorld.h"
#include "letter/BtnAction.h"
#include "letter/FriendLetterLayer.h"
#include "letter/FriendVerifyLayer.h"
#include "letter/LetterLayer.h"
#include "letter/LetterModule.h"
#include "letter/PlayerInfoLayer.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

// Drives the friends window through a real hub and a scripted connection: a test presses a button
// by its handler's name, checks the request that went out, answers it, and then looks at rows,
// buttons, labels and toasts. LetterWorld holds the hub and finds the window and its pages afresh
// in the current scene, so it keeps working after the window closes or is opened again. Names go
// over the wire as GB2312 with a ".s1" ending, while labels and toasts are compared as UTF-8.
// Pages are filled by replies, so a test has to answer the list request before it uses rows.
std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// One row of a scripted friend list. An energy above 0 is stamina waiting to be collected from
// this friend, and gift means that stamina was already given to them.
struct Friend {
    std::string name;  // UTF-8; ".s1" is added
    bool online = true;
    int energy = 0;
    bool gift = false;
};

// Builds a list reply in the given order. The head numbers run up from 84 so that no two rows
// share one. The default maxCount of 50 is the "/50" in the friend count labels.
Value friendsReply(const std::vector<Friend>& friends, int maxCount = 50) {
    Value rows = Value::array();
    int head = 84;
    for (const Friend& f : friends) {
        Value row = Value::object();
        row.set("head", head++).set("lev", 20).set("name", gb(f.name) + ".s1").set("vipLev", 1);
        row.set("online", f.online).set("energy", f.energy).set("gift", f.gift);
        rows.append(row);
    }
    return Value::object().set("list", rows).set("maxCount", maxCount);
}

// The numbers in the names start at 1 to match the rows: row 2 shows 友2, which is records()[1].
std::vector<Friend> named(int n) {
    std::vector<Friend> out;
    for (int i = 1; i <= n; ++i) out.push_back({"友" + std::to_string(i)});
    return out;
}

// Without a text the "desp" key is left out altogether, so a test can also cover a success reply
// that brings no message.
Value ok(const std::string& desp = "") {
    Value reply = json(R"({"result": 0})");
    if (!desp.empty()) reply.set("desp", gb(desp));
    return reply;
}

// A result other than 0 is a refusal. The text is converted because the client expects GB2312 from
// the server.
Value refused(const std::string& desp) { return json(R"({"result": 1})").set("desp", gb(desp)); }

// A null button or a node that is not a MenuItem also gives false, so a false result does not
// prove that the button exists.
bool enabled(const Ref<Node>& button) {
    auto* item = dynamic_cast<MenuItem*>(button.get());
    return item && item->isEnabled();
}

// Owns the hub and the connection for one test. It is a plain class and not a fixture, so a test
// can choose the number of invites and a loop can build a new world in each round.
class LetterWorld {
public:
    explicit LetterWorld(int invites = 0) : world_(1040, 1, 20) {
        registerLetterOpeners();  // the real window, chat panel and return roads
        registerChatOpeners();
        // Set before the city is entered, and set even when it is 0: GlobalData is a singleton and
        // could still hold the count from an earlier test.
        GlobalData::getInstance().setInviteCount(invites);
        hub_ = world_.enterCity();
    }
    Ref<LetterLayer> open() {
        EXPECT_TRUE(kit().press(*hub_, "onMail"));
        return window();
    }
    // Looks the window up by tag in the scene of the moment, so the result is null once it is
    // closed and is the new window after it was opened again.
    Ref<LetterLayer> window() {
        return std::dynamic_pointer_cast<LetterLayer>(kit().scene()->getChildByTag(LetterLayer::kRootTag));
    }
    // Null when no window is open, or when the window has not made this page yet.
    Ref<FriendLetterLayer> friends() { return window() ? window()->friendPage() : nullptr; }
    Ref<FriendVerifyLayer> requests() { return window() ? window()->verifyPage() : nullptr; }
    void answerFriends(const std::vector<Friend>& f, int maxCount = 50) { net().replyToLast(204, friendsReply(f, maxCount)); }
    // Counts the requests with this command since the world was made, answered or not. Tests
    // compare totals, so the request sent on opening is included.
    int count(int cmd) {
        int n = 0;
        for (const Value& request : net().requests()) n += request["cmd"].asInt() == cmd;
        return n;
    }
    // A touch that ends on row i's centre, dx to its right.
    void touchRow(FriendListPage& page, int i, double dx = 0) {
        const Ref<FriendCell> row = page.cell(i);
        ASSERT_TRUE(row);
        const Point at = row->convertToWorldSpaceAR({dx, 0});
        kit().touch(at.x, at.y);
    }
    Point hubButtons() const { return hub_->getNode("allBtnNd")->getPosition(); }
    Ref<MainUILayer> hub() const { return hub_; }
    testkit::EngineKit& kit() { return world_.kit(); }
    testkit::NetKit& net() { return world_.net(); }

private:
    // Declared before hub_, so it is destroyed after the hub reference has been dropped.
    hubtest::HubWorld world_;
    Ref<MainUILayer> hub_;
};

// While the window is open the hub's button group is moved down to y = -640, and onExit brings it
// back to 0. The current tab's own button is the disabled one. With no invites the requests page
// is not made, and its list (205) is not asked for.
TEST(FriendsWindow, TheHubOpensItOnTheFriendsTabAndItsCloseBringsTheButtonsBack) {
    LetterWorld w;
    const Ref<LetterLayer> window = w.open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(w.hubButtons(), (Point{0, -640}));
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_FALSE(enabled(window->tabButton(1)));
    for (int tab : {2, 3, 4}) EXPECT_TRUE(enabled(window->tabButton(tab))) << tab;
    EXPECT_EQ(w.count(204), 1);
    EXPECT_EQ(w.count(205), 0);
    EXPECT_FALSE(w.requests());

    ASSERT_TRUE(w.kit().press(*window, "onExit"));
    EXPECT_EQ(w.hubButtons(), (Point{0, 0}));
    EXPECT_FALSE(w.window());
}

// With invites waiting, the window starts on tab 4, yet it makes the friends page as well and asks
// for both lists. The page set aside has no parent but is kept, which is why its reply can still
// fill it. Switching tabs later shows the same page objects and sends nothing new.
TEST(FriendsWindow, InvitesOpenTheRequestsTabWithTheFriendsPageMadeAndTabsSwitchWithoutAsking) {
    LetterWorld w(3);
    const Ref<LetterLayer> window = w.open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTab(), 4);
    EXPECT_EQ(w.count(204), 1);
    EXPECT_EQ(w.count(205), 1);
    const Ref<FriendLetterLayer> friends = w.friends();
    ASSERT_TRUE(friends);
    EXPECT_FALSE(friends->getParent());  // made, then put aside
    EXPECT_EQ(w.requests()->getPosition(), LetterLayer::kPageAt);
    // The friend list that arrives while its page is aside fills it.
    w.answerFriends(named(3));
    EXPECT_EQ(friends->records().size(), 3u);

    ASSERT_TRUE(w.kit().press(*window, "onFriend"));
    ASSERT_TRUE(w.kit().press(*window, "onVerify"));
    ASSERT_TRUE(w.kit().press(*window, "onFriend"));
    EXPECT_EQ(w.count(204), 1);
    EXPECT_EQ(w.count(205), 1);
    EXPECT_EQ(w.friends(), friends);
    EXPECT_EQ(friends->selectedRow(), 1);
    // Rows of a page made aside take touches where the page stands now.
    w.touchRow(*friends, 2);
    EXPECT_EQ(friends->selectedRow(), 2);

    // The grab and defence tabs answer with a toast and leave the current tab as it was, still 1
    // after both presses.
    for (const char* closed : {"onGrab", "onDefence"}) {
        ASSERT_TRUE(w.kit().press(*window, closed));
        EXPECT_EQ(w.kit().lastToast(), "功能尚未开启，敬请期待！");
    }
    EXPECT_EQ(window->currentTab(), 1);
}

TEST(FriendsWindow, TheListFillsFromTheTopWithRowOneSelected) {
    // Rows are 62 high and the content is at least as high as the view: 4 * 62 = 248 is raised to
    // 310, while 7 * 62 = 434 stays. The offset is then 0 or 310 - 434 = -124, and row 1 has its
    // centre half a row below the top, at 434 - 31 = 403.
    for (const auto& [n, height] : std::vector<std::pair<int, double>>{{4, 310}, {7, 434}}) {
        SCOPED_TRACE(n);
        LetterWorld w;
        w.open();
        std::vector<Friend> friends = named(n);
        friends[1].online = false;
        w.answerFriends(friends);
        const Ref<FriendLetterLayer> page = w.friends();
        const Ref<AutoScrollView> view = page->listView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getTag(), 100);
        EXPECT_EQ(view->getPosition(), (Point{-10, 7}));
        EXPECT_DOUBLE_EQ(view->getViewSize().height, 310);
        EXPECT_DOUBLE_EQ(view->getContentSize().height, height);
        EXPECT_DOUBLE_EQ(view->getCellSize().height, 62);
        // The top shows first: row 1 at the top of the view, row 5 the last one in it.
        EXPECT_DOUBLE_EQ(view->getContentOffset().y, 310 - height);
        EXPECT_DOUBLE_EQ(page->cell(1)->getPositionY(), height - 31);
        EXPECT_EQ(labelText(page->getNode("friendCount")), "好友人数:" + std::to_string(n) + "/50");
        EXPECT_EQ(page->selectedRow(), 1);
        // Row 1 is selected by the list itself, so its bar is full at once. A touched row fills
        // its bar over time instead.
        EXPECT_DOUBLE_EQ(page->cell(1)->highlight().bar()->getPercentage(), 100);
        EXPECT_EQ(labelText(page->cell(1)->getNode("name")), "友1");
        EXPECT_EQ(labelText(page->cell(1)->getNode("msg")), "在线");
        EXPECT_EQ(labelText(page->cell(2)->getNode("msg")), "离线");
        EXPECT_EQ(page->cell(2)->getNode("msg")->getColor(), FriendCell::kOfflineGrey);
        // A row without stamina shows a single space here, not an empty text. The empty text
        // appears after stamina has been collected.
        EXPECT_EQ(labelText(page->cell(1)->getNode("msgWarn")), " ");
    }
}

TEST(FriendsWindow, ATouchSelectsItsRowFillsItsBarAndClearsTheOthersButNotOnTheRightMargin) {
    LetterWorld w;
    w.open();
    w.answerFriends(named(3));
    const Ref<FriendLetterLayer> page = w.friends();
    w.touchRow(*page, 2);
    EXPECT_EQ(page->selectedRow(), 2);
    EXPECT_FALSE(page->cell(1)->highlight().isOn());
    w.kit().stepFor(0.5);
    // The bar takes one second to fill, so half a second gives about 50, with 2 allowed for the
    // size of the steps. Another 0.6 seconds goes past the end, and the bar stays at 100.
    EXPECT_NEAR(page->cell(2)->highlight().bar()->getPercentage(), 50, 2);
    w.kit().stepFor(0.6);
    EXPECT_DOUBLE_EQ(page->cell(2)->highlight().bar()->getPercentage(), 100);

    // The right margin of row 3: nothing selected, no highlight cleared.
    const double width = page->rowTouchBox().size.width;
    w.touchRow(*page, 3, width - 30);
    EXPECT_EQ(page->selectedRow(), 2);
    EXPECT_TRUE(page->cell(2)->highlight().isOn());
    EXPECT_FALSE(page->cell(3)->highlight().isOn());
}

TEST(FriendsWindow, StaminaGivenStaysGivenAndCollectedStaminaEmptiesTheRow) {
    LetterWorld w;
    w.open();
    // The two friends are opposites. The first can be given stamina and has 5 to collect, so both
    // buttons are enabled; the second was already given some and has 0, so both are disabled. The
    // marker follows the collect button.
    w.answerFriends({{"甲", true, 5, false}, {"乙", true, 0, true}});
    const Ref<FriendLetterLayer> page = w.friends();
    EXPECT_EQ(labelText(page->cell(1)->getNode("msgWarn")), "送你5点体力");
    EXPECT_TRUE(enabled(page->button("present")));
    EXPECT_TRUE(enabled(page->button("get")));
    EXPECT_TRUE(page->marker()->isVisible());
    w.touchRow(*page, 2);
    EXPECT_FALSE(enabled(page->button("present")));
    EXPECT_FALSE(enabled(page->button("get")));
    EXPECT_FALSE(page->marker()->isVisible());
    w.touchRow(*page, 1);

    ASSERT_TRUE(w.kit().press(*page, "onPresent"));
    EXPECT_EQ(w.net().lastRequest(460)["other"].asString(), gb("甲") + ".s1");
    // A refusal leaves the friend's record as it was, so the give button stays enabled for another
    // try. Just the successful reply sets the gift flag.
    w.net().replyToLast(460, refused("今天已经赠送过了"));
    EXPECT_EQ(w.kit().lastToast(), "今天已经赠送过了");
    EXPECT_TRUE(enabled(page->button("present")));
    ASSERT_TRUE(w.kit().press(*page, "onPresent"));
    w.net().replyToLast(460, ok("赠送成功"));
    EXPECT_EQ(w.kit().lastToast(), "赠送成功");
    EXPECT_FALSE(enabled(page->button("present")));
    // Going to the other row and back makes the page set its buttons from the records again. This
    // shows that the gift was stored in the friend's record and not just on the button.
    w.touchRow(*page, 2);
    w.touchRow(*page, 1);
    EXPECT_FALSE(enabled(page->button("present")));  // its "gift" is true now

    ASSERT_TRUE(w.kit().press(*page, "onGet"));
    EXPECT_EQ(w.net().lastRequest(461)["other"].asString(), gb("甲") + ".s1");
    w.net().replyToLast(461, ok("领取成功"));
    EXPECT_EQ(w.kit().lastToast(), "领取成功");
    EXPECT_EQ(labelText(page->cell(1)->getNode("msgWarn")), "");
    EXPECT_EQ(page->records()[0].energy, 0);
    EXPECT_FALSE(enabled(page->button("get")));
    EXPECT_FALSE(page->marker()->isVisible());
}

// Giving and collecting are both asked for 甲 in row 1, and then the new list puts 甲 in row 2. The
// late replies must still change 甲, now records()[1], and leave 乙 alone. A reply handled by row
// number would give the stamina to the wrong friend.
TEST(FriendsWindow, RepliesActOnTheFriendTheirRequestNamedAfterTheListCameAgain) {
    LetterWorld w;
    w.open();
    w.answerFriends({{"甲", true, 5}, {"乙", true, 5}});
    const Ref<FriendLetterLayer> page = w.friends();
    ASSERT_TRUE(w.kit().press(*page, "onPresent"));
    // The request ids are kept so that these exact requests can be answered later, after other
    // traffic has passed.
    const int give = w.net().lastId(460);
    ASSERT_TRUE(w.kit().press(*page, "onGet"));
    const int collect = w.net().lastId(461);
    // A push without a place of its own brings the list again, in another order.
    w.net().push("g.friendNames", json(R"(["a", "b"])"));
    EXPECT_EQ(w.count(204), 2);
    w.answerFriends({{"乙", true, 5}, {"甲", true, 5}});
    EXPECT_EQ(page->selectedRow(), 1);
    w.net().reply(give, ok());
    w.net().reply(collect, ok());
    EXPECT_FALSE(page->records()[0].gift);
    EXPECT_EQ(page->records()[0].energy, 5);
    EXPECT_TRUE(page->records()[1].gift);
    EXPECT_EQ(page->records()[1].energy, 0);
    EXPECT_TRUE(enabled(page->button("present")));  // row 1, 乙, was not given anything
    EXPECT_EQ(labelText(page->cell(1)->getNode("msgWarn")), "送你5点体力");

    // A friend no longer listed changes nothing.
    ASSERT_TRUE(w.kit().press(*page, "onGet"));
    // This request was made for 乙, who sits in row 1 at that moment. The next list has just 甲, so
    // the reply finds nobody to change and 甲 keeps the 5 stamina.
    const int gone = w.net().lastId(461);
    w.net().push("g.friendNames", json(R"(["a"])"));
    w.answerFriends({{"甲", true, 5}});
    w.net().reply(gone, ok());
    EXPECT_EQ(page->records()[0].energy, 5);
}

// An empty list leaves the selection at 0, which means no friend, since rows count from 1. Each
// friend action checks for this before it sends a request or opens the delete dialog.
TEST(FriendsWindow, WithoutASelectionEveryFriendActionToastsAndSendsNothing) {
    LetterWorld w;
    w.open();
    w.answerFriends({});
    const Ref<FriendLetterLayer> page = w.friends();
    EXPECT_EQ(page->selectedRow(), 0);
    const size_t sent = w.net().requestCount();
    for (const char* action : {"onPresent", "onChat", "onFight", "onScan", "onCancel"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(w.kit().press(*page, action));
        EXPECT_EQ(w.kit().lastToast(), "请选择一个好友");
    }
    // Called directly and not through a press, so the check inside onGet is reached whatever the
    // state of its button.
    page->onGet();
    EXPECT_EQ(w.kit().lastToast(), "请选择一个好友");
    EXPECT_EQ(w.net().requestCount(), sent);
    EXPECT_FALSE(page->getChildByTag(FriendLetterLayer::kConfirmTag));
    // The friend request goes whatever the typed text, also empty.
    ASSERT_TRUE(w.kit().press(*page, "onAdd"));
    EXPECT_EQ(w.net().lastRequest(203)["other"].asString(), "");
    page->nameInput()->typeText("段誉");
    ASSERT_TRUE(w.kit().press(*page, "onAdd"));
    EXPECT_EQ(w.net().lastRequest(203)["other"].asString(), gb("段誉"));
    w.net().replyToLast(203, refused("该玩家不存在"));
    EXPECT_EQ(w.kit().lastToast(), "该玩家不存在");
    // The typed name stays in the box after a refusal, so the player can correct it and send it
    // again.
    EXPECT_EQ(page->nameInput()->getRealString(), "段誉");
}

// The friends page keeps the card it received, so a second look at the same friend opens it again
// without another request 60. The requests page does not do this and asks each time.
TEST(FriendsWindow, TheSameFriendsCardTwiceAsksOnce) {
    LetterWorld w;
    w.open();
    w.answerFriends(named(2));
    const Ref<FriendLetterLayer> page = w.friends();
    ASSERT_TRUE(w.kit().press(*page, "onScan"));
    EXPECT_EQ(w.net().lastRequest(60)["name"].asString(), gb("友1") + ".s1");
    Value card = json(R"({"result": 0, "info": {"lev": 20}})");
    // The name is set after parsing because it must be GB2312 with the ".s1" ending, exactly as
    // the friend list has it, while the literal above is plain JSON text.
    card.update("info", [](Value& info) { info.set("name", gb("友1") + ".s1"); });
    w.net().replyToLast(60, card);
    ASSERT_EQ(EngineKit::findAll<PlayerInfoLayer>(w.kit().scene()).size(), 1u);
    EXPECT_EQ(EngineKit::findFirst<PlayerInfoLayer>(w.kit().scene())->getZOrder(), 15);
    w.kit().touch(5, 5);  // a touch outside closes the card
    EXPECT_TRUE(EngineKit::findAll<PlayerInfoLayer>(w.kit().scene()).empty());
    ASSERT_TRUE(w.kit().press(*page, "onScan"));
    EXPECT_EQ(w.count(60), 1);
    EXPECT_EQ(EngineKit::findAll<PlayerInfoLayer>(w.kit().scene()).size(), 1u);
}

// Deleting takes two steps: onCancel on the page opens a dialog, and its onSure sends request 206.
// The friend is removed when the server agrees and not when the dialog closes, so a refusal leaves
// all three rows in place.
TEST(FriendsWindow, AConfirmedDeleteRemovesTheFriendARefusedOneChangesNothing) {
    LetterWorld w;
    w.open();
    w.answerFriends(named(3));
    const Ref<FriendLetterLayer> page = w.friends();
    w.touchRow(*page, 2);
    ASSERT_TRUE(w.kit().press(*page, "onCancel"));
    auto dialog = std::dynamic_pointer_cast<DaseDialog2>(page->getChildByTag(FriendLetterLayer::kConfirmTag));
    ASSERT_TRUE(dialog);
    // The dialog builds its question from separate pieces, with the name in its own label and
    // without the ".s1" ending, so each piece is searched for by itself.
    const std::vector<std::string> line = EngineKit::texts(dialog);
    EXPECT_NE(std::find(line.begin(), line.end(), "确定要解除与"), line.end());
    EXPECT_NE(std::find(line.begin(), line.end(), "友2"), line.end());
    EXPECT_NE(std::find(line.begin(), line.end(), "的好友关系？"), line.end());
    ASSERT_TRUE(w.kit().press(*dialog, "onCancel"));
    EXPECT_FALSE(page->getChildByTag(FriendLetterLayer::kConfirmTag));
    EXPECT_EQ(w.count(206), 0);

    ASSERT_TRUE(w.kit().press(*page, "onCancel"));
    dialog = std::dynamic_pointer_cast<DaseDialog2>(page->getChildByTag(FriendLetterLayer::kConfirmTag));
    ASSERT_TRUE(w.kit().press(*dialog, "onSure"));
    EXPECT_FALSE(page->getChildByTag(FriendLetterLayer::kConfirmTag));
    EXPECT_EQ(w.net().lastRequest(206)["other"].asString(), gb("友2") + ".s1");
    const size_t toasts = w.kit().toasts().size();
    w.net().replyToLast(206, refused("x"));
    EXPECT_EQ(page->records().size(), 3u);
    // A refused delete shows no toast, not even the server's text, so the number of toasts is
    // compared instead of the last one.
    EXPECT_EQ(w.kit().toasts().size(), toasts);

    w.touchRow(*page, 2);
    ASSERT_TRUE(w.kit().press(*page, "onCancel"));
    ASSERT_TRUE(w.kit().press(*std::dynamic_pointer_cast<DaseDialog2>(page->getChildByTag(1010)), "onSure"));
    w.net().replyToLast(206, ok());
    // With row 2 gone, 友3 moves up into records()[1]. The selection returns to row 1, and the
    // count label is written again from the two friends left.
    ASSERT_EQ(page->records().size(), 2u);
    EXPECT_EQ(page->records()[1].name, gb("友3") + ".s1");
    EXPECT_EQ(page->selectedRow(), 1);
    EXPECT_EQ(labelText(page->getNode("friendCount")), "好友人数:2/50");
}

// The window is hidden and takes no touches during the chat, but it stays in the scene, so its
// list and selection survive. The chat panel is given the friend's name as UTF-8 with the ".s1"
// ending. Closing the panel has to undo both changes.
TEST(FriendsWindow, ChatHidesTheWindowAndThePanelsCloseShowsItWithTheStripLeft) {
    LetterWorld w;
    const Ref<LetterLayer> window = w.open();
    w.answerFriends(named(2));
    const Ref<ChatLayer> panel = std::dynamic_pointer_cast<ChatLayer>(w.hub()->mChatLayer);
    ASSERT_TRUE(panel);
    // Recorded before the chat opens, because the hub's chat strip must be back at this same place
    // after the round trip.
    const Point strip = w.hub()->mChatBg->getPosition();
    ASSERT_TRUE(w.kit().press(*w.friends(), "onChat"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isTouchEnabled());
    EXPECT_EQ(panel->receiver(), "友1.s1");
    EXPECT_TRUE(panel->isOpen());
    w.kit().stepFor(0.3);
    ASSERT_TRUE(w.kit().press(*panel, "onClose"));
    w.kit().stepFor(0.3);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isTouchEnabled());
    EXPECT_EQ(w.hub()->mChatBg->getPosition(), strip);
}

// The window can go in two ways, by its own button or by removal from the scene. Both must end its
// listeners and release its pages, even though the test still holds a Ref to the window. A
// listener left behind would show up as a third list request after the last push.
TEST(FriendsWindow, ListenersGoWithTheWindowWhetherClosedOrRemovedWithTheScene) {
    for (const bool closeButton : {true, false}) {
        SCOPED_TRACE(closeButton);
        LetterWorld w;
        Ref<LetterLayer> window = w.open();
        w.net().push("g.friendTips", Value(1));
        w.net().push("g.someNews", Value(1));
        // One request came from opening the window and one from the two pushes together.
        EXPECT_EQ(w.count(204), 2);
        if (closeButton) {
            ASSERT_TRUE(w.kit().press(*window, "onExit"));
        } else {
            w.kit().scene()->removeChild(window, true);
            // Removing the window skips onExit, and it is onExit that brings the hub's buttons
            // back.
            EXPECT_EQ(w.hubButtons(), (Point{0, -640}));  // the hub's buttons are not shown
        }
        EXPECT_FALSE(window->listening());
        EXPECT_FALSE(window->friendPage());
        w.net().push("g.someNews", Value(2));
        EXPECT_EQ(w.count(204), 2);
    }
}

// Follows a sparring fight the whole way: the friend's button opens the preparation layer, a
// result dialog is put up in place of the fight, and confirming it leads back to the friends
// window. The window is at z-order 15 after that, not at 11 as when the hub opens it.
TEST(FriendsWindow, SparringReturnsToTheWindowAtZOrderFifteenWithACardAboveIt) {
    LetterWorld w;
    registerEntryPoints();
    registerArenaOpeners();
    TaskTrace::getInstance().isTraceFuben = false;
    w.open();
    w.answerFriends(named(2));
    // Set to another value first, so that the 1 read afterwards can just have come from onFight.
    GlobalData::getInstance().setPvpType(2);
    w.touchRow(*w.friends(), 2);
    ASSERT_TRUE(w.kit().press(*w.friends(), "onFight"));
    EXPECT_EQ(GlobalData::getInstance().getPvpType(), 1);
    const Ref<BronzeReadyFightLayer> prep = EngineKit::findFirst<BronzeReadyFightLayer>(w.kit().scene());
    ASSERT_TRUE(prep);
    EXPECT_EQ(prep->getZOrder(), 15);
    EXPECT_EQ(prep->getFIGHT(), 320);
    EXPECT_EQ(prep->getFactionName(), gb("友2") + ".s1");

    // The fight's result dialog, confirmed, rebuilds the city and reopens the window.
    ASSERT_TRUE(openScreen("addQulFightResult", json(R"({"fType": 15, "win": 1, "health": 50, "maxHealth": 100, "star": 3})")));
    const Ref<BronzeFightResult> result = EngineKit::findFirst<BronzeFightResult>(w.kit().scene());
    ASSERT_TRUE(result);
    ASSERT_TRUE(w.kit().press(*result, "onSure"));
    const Ref<LetterLayer> again = w.window();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getZOrder(), 15);
    EXPECT_EQ(again->currentTab(), 1);
    // The reopened window starts with an empty friends page and sends its own list request, which
    // has to be answered before a row can be used.
    w.answerFriends(named(2));
    ASSERT_TRUE(w.kit().press(*w.friends(), "onScan"));
    w.net().replyToLast(60, json(R"({"result": 0, "info": {"name": "x"}})"));
    const Ref<PlayerInfoLayer> card = EngineKit::findFirst<PlayerInfoLayer>(w.kit().scene());
    ASSERT_TRUE(card);
    const auto& children = w.kit().scene()->getChildren();
    // The card and the window both have z-order 15, so the order among the scene's children
    // decides which is drawn on top. The later index is drawn last, and the card must be that one.
    const auto at = [&](const Ref<Node>& n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_EQ(card->getZOrder(), 15);
    EXPECT_GT(at(card), at(again));  // drawn above the window
}

// --- Requests page

Value requestsReply(int n) {
    std::vector<Friend> rows = named(n);
    return friendsReply(rows, 50);
}

// The number in the label comes from the pushed list of friend names and not from the rows: two
// requests are listed, yet it reads 3/50. The names are pushed before the window opens, so the
// count is already known when the page is filled.
TEST(FriendRequests, AnsweringARequestRemovesItAndTheCountComesFromThePushedFriends) {
    LetterWorld w(1);
    w.net().push("g.friendNames", json(R"(["a", "b", "c"])"));
    w.open();
    const Ref<FriendVerifyLayer> page = w.requests();
    ASSERT_TRUE(page);
    w.net().replyToLast(205, requestsReply(2));
    EXPECT_EQ(labelText(page->getNode("friendCount")), "好友人数:3/50");
    EXPECT_EQ(labelText(page->cell(1)->getNode("msgWarn")), "请求添加你为好友");
    EXPECT_EQ(labelText(page->cell(1)->getNode("msg")), "");
    EXPECT_EQ(page->selectedRow(), 1);

    ASSERT_TRUE(w.kit().press(*page, "onsure"));
    EXPECT_EQ(w.net().lastRequest(207)["other"].asString(), gb("友1") + ".s1");
    // The server's new list of four names arrives before the answer to the request. The label is
    // expected to read 4 once the reply has been handled.
    w.net().push("g.friendNames", json(R"(["a", "b", "c", "d"])"));
    w.net().replyToLast(207, ok("已添加好友"));
    EXPECT_EQ(w.kit().lastToast(), "已添加好友");
    ASSERT_EQ(page->records().size(), 1u);
    EXPECT_EQ(page->selectedRow(), 1);
    EXPECT_EQ(labelText(page->getNode("friendCount")), "好友人数:4/50");

    ASSERT_TRUE(w.kit().press(*page, "onRefuse"));
    w.net().replyToLast(208, refused("请求已过期"));
    EXPECT_EQ(w.kit().lastToast(), "请求已过期");
    EXPECT_EQ(page->records().size(), 1u);
    ASSERT_TRUE(w.kit().press(*page, "onsure"));
    w.net().replyToLast(207, ok("已添加好友"));
    // Accepting the last request leaves no selection. The next press therefore shows the toast,
    // and the total of 207 requests stays at 2.
    EXPECT_TRUE(page->records().empty());
    ASSERT_TRUE(w.kit().press(*page, "onsure"));
    EXPECT_EQ(w.kit().lastToast(), "请选择一个好友");
    EXPECT_EQ(w.count(207), 2);
}

TEST(FriendRequests, RefuseAllEmptiesTheListUnlessTheServerRefuses) {
    struct Case {
        const char* reply;
        size_t left;
    };
    // A reply without a "result" key counts as success, the same as 0, and empties the list. With
    // result 2 all three rows stay and the server's text is shown; it is plain ASCII and so needs
    // no conversion.
    for (const Case& c : std::vector<Case>{{R"({})", 0}, {R"({"result": 0})", 0}, {R"({"result": 2, "desp": "busy"})", 3}}) {
        SCOPED_TRACE(c.reply);
        LetterWorld w(2);
        w.open();
        const Ref<FriendVerifyLayer> page = w.requests();
        w.net().replyToLast(205, requestsReply(3));
        // On this page onCancel refuses the whole list with a single request 209 and opens no
        // dialog, unlike the handler of the same name on the friends page.
        ASSERT_TRUE(w.kit().press(*page, "onCancel"));
        ASSERT_EQ(w.count(209), 1);
        w.net().replyToLast(209, json(c.reply));
        EXPECT_EQ(page->records().size(), c.left);
        if (c.left > 0) {
            EXPECT_EQ(w.kit().lastToast(), "busy");
        }
    }
}

TEST(FriendRequests, TheCardIsAskedEachTimeAndAddRefreshesTheCount) {
    LetterWorld w(1);
    w.open();
    const Ref<FriendVerifyLayer> page = w.requests();
    w.net().replyToLast(205, requestsReply(1));
    // Two looks at the same player send two requests, since this page does not reuse the card it
    // received before.
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(w.kit().press(*page, "onScan"));
        w.net().replyToLast(60, json(R"({"result": 0, "info": {"name": "x"}})"));
    }
    EXPECT_EQ(w.count(60), 2);
    w.net().push("g.friendNames", json(R"(["a"])"));
    ASSERT_TRUE(w.kit().press(*page, "onAdd"));
    w.net().replyToLast(203, ok("请求已发送"));
    EXPECT_EQ(w.kit().lastToast(), "请求已发送");
    // The count follows the one pushed name, although the list still holds a request and the add
    // reply itself carries no number.
    EXPECT_EQ(labelText(page->getNode("friendCount")), "好友人数:1/50");
}

TEST(FriendsWindow, TheClosedTabsPagesHoldTheirPlaceholderRows) {
    LetterWorld w;
    const Ref<LetterLayer> window = w.open();
    // The tabs for these pages answer with a toast, so the pages are built by calling their makers
    // directly. The row counts 30 and 10 are fixed by the window and do not come from a reply.
    for (const auto& [page, rows] : std::vector<std::pair<Ref<Node>, size_t>>{{window->makeGrabPage(), 30},
                                                                              {window->makeDefencePage(), 10}}) {
        const auto view = std::dynamic_pointer_cast<ScrollView>(page);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getViewSize(), (Size{655, 450}));
        EXPECT_EQ(EngineKit::findAll<GrabCell>(page).size(), rows);
    }
    window->grabBack(Args());
    EXPECT_TRUE(w.kit().logContains("grab letters answered"));
}

}  // namespace
}  // namespace vek
