// The meridian window and its meridian tab in the shipped client: opening from the hub and the
// return road, the current meridian, raising, the points and their countdown, the purchase
// roads, the pop-ups and closing.

#include <gtest/gtest.h>

#include "chong/ChongWindow.h"
#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "host/engine/Label.h"
#include "host/layout/CCBINode.h"
#include "host/ui/Dialog2.h"
#include "hub/HubLayoutRules.h"
#include "meridian/JingJieLayer.h"
#include "meridian/JmAddLayer.h"
#include "meridian/JmHelpLayer.h"
#include "meridian/JmLayer.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianShared.h"
#include "meridian/MeridianWorld.h"
#include "xinfa/ShortagePrompt.h"

namespace vek {
namespace {

using meridiantest::MeridianWorld;
using meridiantest::memberShown;
using meridiantest::memberEnabled;
using meridiantest::memberText;
using meridiantest::RoleFacts;
using testkit::json;

constexpr long long kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// Gives null both when no window is open and when the window shows the realm tab, so one assertion
// covers both.
Ref<JmLayer> meridianTab() {
    Ref<JmWindow> window = openJmWindow();
    return window ? std::dynamic_pointer_cast<JmLayer>(window->tab()) : nullptr;
}

// A missing button yields a readable mismatch in the failure message instead of a null access.
std::string levelText(const Ref<Node>& button) { return button ? nodeText(button->getChildByTag(1)) : "<none>"; }
// The texts come as the attribute's name, its present bonus and the bonus after the next raise.
std::vector<std::string> effectTexts(LayoutScreen& screen) { return testkit::EngineKit::texts(screen.getNode("effectNd")); }

// The meridians are raised in turn towards a shared level. Position 0 has reached 3 and position 1
// is the first below it, so position 1 is the one to raise.
RoleFacts wanderer() {
    RoleFacts facts;
    facts.mai = {3, 2, 2, 1, 1, 1, 0, 0, 0};
    facts.level = 23;
    return facts;
}

// Counts "showMainBts" dispatches.
struct ShowMainBts : Object {
    int count = 0;
    void onShow() { ++count; }
};

TEST(JmWindow, OpensFromTheHubOnTheMeridianTabWithTheCurrentMeridianSelected) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmWindow> window = openJmWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getParent(), w.scene().get());
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(window->getTag(), 600);
    // Opening from the hub hides the hub's buttons; closing has to give them back.
    EXPECT_EQ(w.hubButtons(), kButtonsHidden);
    EXPECT_EQ(window->shownTab(), JmWindow::Tab::Meridians);
    // The button of the shown tab is off and the other is on.
    EXPECT_FALSE(memberEnabled(*window, "btnJingMai"));
    EXPECT_TRUE(memberEnabled(*window, "btnJingJie"));

    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    // curLv is the level being worked towards, and curPos is the first position still below it.
    EXPECT_EQ(tab->curLv(), 3);
    EXPECT_EQ(tab->curPos(), 1);
    EXPECT_EQ(tab->curSelect(), 1);
    const char* levels[] = {"Lv3", "Lv2", "Lv2", "Lv1", "Lv1", "Lv1", "Lv0", "Lv0", "Lv0"};
    for (int p = 0; p < kPositions; ++p) {
        EXPECT_EQ(levelText(tab->button(p)), levels[p]) << p;
        // The mark shows on meridians that have reached curLv, which here is just position 0 at
        // level 3.
        EXPECT_EQ(tab->button(p)->getChildByTag(JmLayer::kMarkTag)->isVisible(), p == 0) << p;
    }
    // Defence at 2 (row 2: 16) towards row 3 (24), costing row 3's 180 true qi of 5000.
    EXPECT_EQ(effectTexts(*tab), (std::vector<std::string>{"防御", "+16", "+24"}));
    EXPECT_EQ(memberText(*tab, "totalNd"), "5000");
    EXPECT_EQ(memberText(*tab, "zhenQiNd"), "180");
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
    EXPECT_TRUE(memberShown(*tab, "btnLvUp"));
    EXPECT_FALSE(memberShown(*tab, "btnBuy"));
    EXPECT_EQ(memberText(*tab, "pointTf"), "5");
    // The marker stands over the selected button.
    const Point marker = tab->arrowMarker()->getPosition();
    // The button's origin goes through world space into the tab's space, because the two nodes
    // need not share a parent and their raw positions could not be compared.
    const Point button = tab->convertToNodeSpace(tab->button(1)->convertToWorldSpaceAR(Point{}));
    EXPECT_DOUBLE_EQ(marker.x, button.x);
    EXPECT_GT(marker.y, button.y);
}

// The position after the current one has the same level, 2, so the raise button is off because of
// the order and not because of the level.
TEST(JmWindow, ASelectionOtherThanTheCurrentShowsItsNumbersAndCannotBeRaised) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    // The handler counts from one, so 3 stands for position 2.
    tab->onSelect(Args::of(3, tab->button(2)));
    EXPECT_EQ(tab->curSelect(), 2);
    EXPECT_EQ(effectTexts(*tab), (std::vector<std::string>{"气血", "+300", "+450"}));
    EXPECT_FALSE(memberEnabled(*tab, "btnLvUp"));
    tab->onSelect(Args::of(2, tab->button(1)));
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
}

TEST(JmWindow, ARaiseSendsTheCurrentMeridianAndMovesTheSelectionOnItsReply) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    // Selecting away and back first shows that the raise works from the selection as it is now.
    tab->onSelect(Args::of(6, tab->button(5)));
    tab->onSelect(Args::of(2, tab->button(1)));
    tab->onLvUp();
    ASSERT_EQ(w.sent(JmLayer::LVUP_CMD), 1);
    // The request counts from zero, so the current meridian goes out as 1.
    EXPECT_EQ(w.net.lastRequest(JmLayer::LVUP_CMD)["pos"].asInt(), 1);
    // Off until the reply, which keeps a second raise from going out meanwhile.
    EXPECT_FALSE(memberEnabled(*tab, "btnLvUp"));

    // The peer's order: the change, the block, the reply.
    w.changeRole("mai", json("[3, 3, 2, 1, 1, 1, 0, 0, 0]"));
    // The state after paying row 3's price: 5000 - 180 = 4820 true qi, and one of the five points
    // spent.
    w.pushBase2("qi", Value(4820));
    w.pushBase2("xiulian", Value(4));
    ASSERT_TRUE(w.net.replyToLast(JmLayer::LVUP_CMD, json(R"({"result": 0})")));
    EXPECT_EQ(levelText(tab->button(1)), "Lv3");
    // With position 1 now at 3, the first one below 3 is position 2, and the selection moves along
    // with it.
    EXPECT_EQ(tab->curPos(), 2);
    EXPECT_EQ(tab->curSelect(), 2);
    EXPECT_TRUE(tab->button(1)->getChildByTag(JmLayer::kMarkTag)->isVisible());
    EXPECT_EQ(effectTexts(*tab), (std::vector<std::string>{"气血", "+300", "+450"}));
    EXPECT_EQ(memberText(*tab, "totalNd"), "4820");
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
    // The reply refreshes the levels and the true qi, but the points are written in the frame
    // update, so a frame has to pass before they are read.
    w.kit.step(0.02);
    EXPECT_EQ(memberText(*tab, "pointTf"), "4");
}

// The reply handler goes by the refusal's text: lack of true qi opens the prompt, and other texts
// are shown as they are.
TEST(JmWindow, ARaiseRefusedForTrueQiOpensThePromptAndAnyOtherRefusalToasts) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    tab->onLvUp();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::LVUP_CMD, meridiantest::refusal("真气不足")));
    Ref<ZhenqiPrompt> prompt = testkit::EngineKit::findFirst<ZhenqiPrompt>(tab);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->getParent(), tab.get());
    // The button comes back in both cases, so the player can try again after getting more true qi.
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
    EXPECT_EQ(levelText(tab->button(1)), "Lv2");
    // Puts the first prompt away, so that finding none after the second refusal means no new one
    // was opened.
    prompt->onCancel();

    const size_t toasts = w.kit.toasts().size();
    tab->onLvUp();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::LVUP_CMD,
                                  meridiantest::refusal("经脉等级不能超过角色等级")));
    EXPECT_EQ(w.kit.toasts().size(), toasts + 1);
    EXPECT_EQ(w.kit.lastToast(), "经脉等级不能超过角色等级");
    EXPECT_FALSE(testkit::EngineKit::findFirst<ZhenqiPrompt>(tab));
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
}

TEST(JmWindow, AllNineAtTheCapStayRaisableAndTheRefusalShows) {
    RoleFacts facts;
    facts.mai = {100, 100, 100, 100, 100, 100, 100, 100, 100};
    // The role's level is above 100, so the cap and not the role's level is what stands in the
    // way.
    facts.level = 120;
    MeridianWorld w(facts);
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    // With all nine level at 100 none is behind, and the current one falls back to the first.
    EXPECT_EQ(tab->curPos(), 0);
    // There is no row past 100, so its bonus stands in both places and its cost is shown as the
    // price.
    EXPECT_EQ(effectTexts(*tab), (std::vector<std::string>{"攻击", "+1200", "+1200"}));
    EXPECT_EQ(memberText(*tab, "zhenQiNd"), "6000");
    // The window does not judge the cap itself: the button stays on and the peer's refusal tells
    // the player.
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
    tab->onLvUp();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::LVUP_CMD, meridiantest::refusal("经脉已达最高等级")));
    EXPECT_EQ(w.kit.lastToast(), "经脉已达最高等级");
}

TEST(JmWindow, PointsAndTheCountdownFollowThePushesEveryFrame) {
    MeridianWorld w(wanderer());
    // The countdown is the pushed time minus the server's time, so the clock is set before the
    // window opens.
    shareVekMgr().setServerTime(kNow);
    w.pushBase2("xiulian", Value(3));
    w.pushBase2("xiulianCD", Value("2023-11-14 22:14:25"));  // 65 s on
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(memberText(*tab, "pointTf"), "3");
    EXPECT_TRUE(memberShown(*tab, "timeTf"));
    EXPECT_TRUE(memberShown(*tab, "timeBackTf"));
    EXPECT_FALSE(memberShown(*tab, "rootTf"));
    // Minutes and seconds without padding: 65 seconds are written 1:5, not 1:05.
    EXPECT_EQ(memberText(*tab, "timeTf"), "1:5");
    w.kit.stepFor(2.5);
    // 62.5 seconds are left, and the part second still counts as a whole one, giving 63.
    EXPECT_EQ(memberText(*tab, "timeTf"), "1:3");
    // Passed with no newer push: 0:0 until one comes.
    w.kit.stepFor(70.0, 0.5);
    // The countdown stops at zero and does not go negative while no newer time has come.
    EXPECT_EQ(memberText(*tab, "timeTf"), "0:0");
    w.pushBase2("xiulian", Value(4));
    w.pushBase2("xiulianCD", Value("2023-11-14 22:19:25"));
    w.kit.step(0.02);
    EXPECT_EQ(memberText(*tab, "pointTf"), "4");
    // The new time is 365 seconds after the start and 72.52 have passed. The 292.48 left show as
    // 293, which is 4:53.
    EXPECT_EQ(memberText(*tab, "timeTf"), "4:53");
    // Full: no countdown although a time is set.
    w.pushBase2("xiulian", Value(10));
    w.kit.step(0.02);
    EXPECT_FALSE(memberShown(*tab, "timeTf"));
    EXPECT_FALSE(memberShown(*tab, "timeBackTf"));
    EXPECT_TRUE(memberShown(*tab, "rootTf"));
    // Ten points are full, so the pushed time is disregarded in the stored countdown too, not just
    // in the display.
    EXPECT_EQ(tab->cdTime(), 0);
    // None left: the purchase stands in for the raise, and a raise touch asks the price.
    w.pushBase2("xiulian", Value(0));
    w.pushBase2("xiulianCD", Value(""));
    w.kit.step(0.02);
    // The raise and purchase buttons share one role and swap visibility when the points run out.
    EXPECT_FALSE(memberShown(*tab, "btnLvUp"));
    EXPECT_TRUE(memberShown(*tab, "btnBuy"));
    EXPECT_FALSE(memberShown(*tab, "timeTf"));
    tab->onLvUp();
    // Called directly, the raise handler checks the points itself and turns to the price query
    // instead of sending a raise.
    EXPECT_EQ(w.sent(JmLayer::LVUP_CMD), 0);
    EXPECT_EQ(w.sent(JmLayer::MAI_PRICE_CMD), 1);
}

TEST(JmWindow, AnUnreadableNextPointTimeShowsNoCountdown) {
    MeridianWorld w(wanderer());
    shareVekMgr().setServerTime(kNow);
    w.pushBase2("xiulian", Value(3));
    // A text that is no time must not stop the update. The tab then shows the same fields as when
    // the points are full.
    w.pushBase2("xiulianCD", Value("soon"));
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    w.kit.step(0.02);
    EXPECT_FALSE(memberShown(*tab, "timeTf"));
    EXPECT_TRUE(memberShown(*tab, "rootTf"));
}

TEST(JmWindow, ThePointPurchaseAsksThePriceAndBuysOnOk) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    tab->onBuy();
    ASSERT_EQ(w.sent(JmLayer::MAI_PRICE_CMD), 1);
    // Off while the price is being asked, so repeated touches do not pile up queries and dialogs.
    EXPECT_FALSE(memberEnabled(*tab, "btnBuy"));
    ASSERT_TRUE(w.net.replyToLast(JmLayer::MAI_PRICE_CMD, json(R"({"result": 0, "maiPrice": 20})")));
    EXPECT_TRUE(memberEnabled(*tab, "btnBuy"));
    Ref<StockDialog> dialog = w.kit.topDialog();
    ASSERT_TRUE(dialog);
    // The price in the question is taken from the reply's maiPrice.
    EXPECT_EQ(dialog->getText(), "是否花费20元宝购买10个修炼点？");
    // Cancel sends nothing; OK sends the purchase.
    w.kit.answerDialog(false);
    EXPECT_EQ(w.sent(JmLayer::BUY_CMD), 0);
    // The price is asked again after a cancel.
    tab->onBuy();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::MAI_PRICE_CMD, json(R"({"result": 0, "maiPrice": 20})")));
    w.kit.answerDialog(true);
    ASSERT_EQ(w.sent(JmLayer::BUY_CMD), 1);
    // The change comes before the reply, and the reply makes the tab read the total again.
    w.pushBase2("qi", Value(4000));
    ASSERT_TRUE(w.net.replyToLast(JmLayer::BUY_CMD, json(R"({"result": 0})")));
    EXPECT_EQ(memberText(*tab, "totalNd"), "4000");

    // A refused price query toasts and opens no dialog.
    const size_t dialogs = w.kit.openDialogs().size();
    tab->onBuy();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::MAI_PRICE_CMD, meridiantest::refusal("今日购买次数已用完")));
    EXPECT_EQ(w.kit.lastToast(), "今日购买次数已用完");
    EXPECT_EQ(w.kit.openDialogs().size(), dialogs);
}

TEST(JmWindow, APurchaseShortOfGoldClosesTheWindowAndOpensRecharge) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    // Sends the purchase directly, without the price question, because the test is about its
    // refusal.
    tab->buy();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::BUY_CMD, meridiantest::refusal("元宝不足")));
    Ref<StockDialog> dialog = w.kit.topDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), shareVekMgr().getStringFromKey("dialog_gold"));
    w.kit.answerDialog(true);
    // OK first takes this window away and then opens the recharge window, so the two do not lie on
    // top of each other.
    EXPECT_FALSE(openJmWindow());
    EXPECT_FALSE(testkit::EngineKit::findFirst<JmWindow>(w.scene()));
    EXPECT_TRUE(testkit::EngineKit::findFirst<ChongWindow>(w.scene()));
}

TEST(JmWindow, APurchaseRefusedWithAnotherTextShowsThatText) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    tab->buy();
    // Tells the two refusals apart: lack of gold brings a dialog and leads away, while this one
    // must add no dialog and leave the window open.
    const size_t dialogs = w.kit.openDialogs().size();
    ASSERT_TRUE(w.net.replyToLast(JmLayer::BUY_CMD, meridiantest::refusal("修炼点已满")));
    EXPECT_EQ(w.kit.lastToast(), "修炼点已满");
    EXPECT_EQ(w.kit.openDialogs().size(), dialogs);
    EXPECT_TRUE(openJmWindow());
}

TEST(JmWindow, TheTotalsPopUpAndTheRulesDialog) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    tab->onAdd();
    Ref<JmAddLayer> totals = testkit::EngineKit::findFirst<JmAddLayer>(tab);
    ASSERT_TRUE(totals);
    // The shipped rows: row 3 attack 36, row 2 defence 16 and blood 300, ..., level 0 gives 0.
    const char* expected[] = {"+36", "+16", "+300", "+5", "+5", "+5", "+0", "+0", "+0"};
    // Fields count from one, positions from zero.
    for (int p = 0; p < kPositions; ++p) EXPECT_EQ(memberText(*totals, "attrTf" + std::to_string(p + 1)), expected[p]) << p;
    w.kit.touch(10, 10);
    EXPECT_FALSE(totals->getParent());

    tab->onHelp();
    Ref<JmHelpLayer> help = testkit::EngineKit::findFirst<JmHelpLayer>(tab);
    ASSERT_TRUE(help);
    const std::vector<std::string> lines = testkit::EngineKit::texts(help->getTxtLayer());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "经脉规则说明：");
    // The six lines fit, so the content is exactly as large as the view and there is nothing to
    // scroll.
    EXPECT_EQ(help->getTxtLayer()->getContentSize(), help->getTxtLayer()->getViewSize());
}

// Both ways of opening run through the same checks. Closing sends showMainBts in either, but the
// hub's buttons and hint are updated just for a window that the hub itself opened.
TEST(JmWindow, ClosingGivesTheHubItsButtonsBackUnlessInDefeatMode) {
    for (const bool defeat : {false, true}) {
        MeridianWorld w(wanderer());
        // Works out the hub's hint first, so that there is an old value to compare with after the
        // close.
        w.hub->updateJingmai(false);
        ASSERT_EQ(w.hub->tabFunction(5), 1);  // meridian 1 can be raised
        // A new listener for each round starts its count at zero.
        auto listener = std::make_shared<ShowMainBts>();
        EventDispatcher::getInstance().addEventHandler(Event::showMainBts, &ShowMainBts::onShow, listener.get());
        if (defeat) {
            entry::addUIType(1003);
        } else {
            w.hub->onJingMai(Args());
        }
        Ref<JmWindow> window = openJmWindow();
        ASSERT_TRUE(window) << defeat;
        EXPECT_EQ(window->isDefeatLayer(), defeat);
        EXPECT_EQ(window->getZOrder(), defeat ? 15 : 11);
        EXPECT_EQ(window->getTag(), 600);
        EXPECT_EQ(window->shownTab(), JmWindow::Tab::Meridians);
        // In defeat mode the buttons must stay as they are, whatever their position, so it is
        // noted here.
        const Point before = w.hubButtons();
        w.pushBase2("qi", Value(0));  // the close's fresh hint says so, unless in defeat mode
        window->onExit();
        EXPECT_FALSE(window->getParent());
        EXPECT_FALSE(openJmWindow());
        EXPECT_EQ(listener->count, 1) << defeat;
        EXPECT_EQ(w.hubButtons(), defeat ? before : kButtonsShown) << defeat;
        // With no true qi left a fresh hint is 0. The old 1 surviving in defeat mode shows that it
        // was not worked out again.
        EXPECT_EQ(w.hub->tabFunction(5), defeat ? 1 : 0) << defeat;
        // The dispatcher was given a raw pointer, so the handler must be taken off before the
        // listener is destroyed at the end of the round.
        EventDispatcher::getInstance().remove(Event::showMainBts, &ShowMainBts::onShow, listener.get());
    }
}

TEST(JmWindow, TheRealmTabIsHiddenBeforeQuest1017YetInitOneShowsIt) {
    RoleFacts facts = wanderer();
    // One short of the quest that brings up the realm tab's button.
    facts.task = 1016;
    MeridianWorld w(facts);
    Ref<JmWindow> window = JmWindow::create();
    // init(1) shows the realm tab without asking for the quest, which governs just the button.
    window->init(1);
    w.scene()->addChild(window, 11, 600);
    EXPECT_EQ(window->shownTab(), JmWindow::Tab::Realms);
    EXPECT_TRUE(std::dynamic_pointer_cast<JingJieLayer>(window->tab()));
    EXPECT_FALSE(memberShown(*window, "btnJingJie"));
    EXPECT_TRUE(memberEnabled(*window, "btnJingMai"));
    window->onJingMai();
    EXPECT_TRUE(std::dynamic_pointer_cast<JmLayer>(window->tab()));
    // Enabled and shown are separate: switching tabs enables the button, but it stays hidden.
    EXPECT_TRUE(memberEnabled(*window, "btnJingJie"));
    EXPECT_FALSE(memberShown(*window, "btnJingJie"));
}

TEST(JmWindow, TheHubOpensTheRealmTabWhenARealmCanBeRaised) {
    RoleFacts facts = wanderer();
    // Goods for a realm raise, while the meridian can be raised as well.
    facts.bag = meridiantest::bagOf({{6100, 5}});
    MeridianWorld w(facts);
    w.hub->updateJingmai(false);
    // Both raises are possible and the hub reports 2, so the realm comes before the meridian. The
    // window then opens on that tab.
    ASSERT_EQ(w.hub->tabFunction(5), 2);
    w.hub->onJingMai(Args());
    ASSERT_TRUE(openJmWindow());
    EXPECT_EQ(openJmWindow()->shownTab(), JmWindow::Tab::Realms);
    // Touching the shown tab's button rebuilds nothing.
    Ref<Node> tab = openJmWindow()->tab();
    openJmWindow()->onJingJie();
    // The same object, so the selection and switches of the shown tab survive the touch.
    EXPECT_EQ(openJmWindow()->tab(), tab);
}

TEST(JmWindow, GetJmWindowBuildsOneWhenNoneIsOpenAndForgetsARemovedOne) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmWindow> open = openJmWindow();
    ASSERT_TRUE(open);
    // With a window open this returns that one and builds nothing.
    EXPECT_EQ(getJMWindow(), open);
    // The where-to-obtain road removes the root window without onExit.
    w.scene()->removeChildByTag(600);
    // The local reference still keeps the removed window alive, so openJmWindow() must go by its
    // place in the scene and not by whether the object exists.
    EXPECT_FALSE(openJmWindow());
    const Point buttons = w.hubButtons();
    Ref<JmWindow> built = getJMWindow();
    ASSERT_TRUE(built);
    EXPECT_NE(built, open);
    EXPECT_EQ(built->getZOrder(), 11);
    EXPECT_EQ(built->getTag(), 600);
    // A window built this way starts on the meridian tab.
    EXPECT_EQ(built->shownTab(), JmWindow::Tab::Meridians);
    // Building the window here leaves the hub's buttons alone, unlike opening it from the hub.
    EXPECT_EQ(w.hubButtons(), buttons);
}

TEST(JmWindow, RepliesAfterTheTabLeftAreDropped) {
    MeridianWorld w(wanderer());
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = meridianTab();
    ASSERT_TRUE(tab);
    // Two requests are left unanswered when the window closes.
    tab->onLvUp();
    tab->onBuy();
    // The tab itself stays alive through the local reference, so its handlers could still run. The
    // replies must be dropped because the tab has left the scene.
    openJmWindow()->onExit();
    const size_t toasts = w.kit.toasts().size();
    // The reply is still delivered, and this text would open the prompt if the tab were shown.
    ASSERT_TRUE(w.net.replyToLast(JmLayer::LVUP_CMD, meridiantest::refusal("真气不足")));
    ASSERT_TRUE(w.net.replyToLast(JmLayer::MAI_PRICE_CMD, json(R"({"result": 0, "maiPrice": 20})")));
    EXPECT_EQ(w.kit.toasts().size(), toasts);
    EXPECT_FALSE(w.kit.topDialog());
    EXPECT_FALSE(testkit::EngineKit::findFirst<ZhenqiPrompt>(w.scene()));
}

}  // namespace
}  // namespace vek
