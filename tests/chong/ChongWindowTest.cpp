// The recharge window opened as the hub opens it, against a scripted game connection, scripted
// HTTP and the SDK bridge, on the virtual clock. The hub's two entry points the window calls
// when it closes are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chong/ChongCell.h"
#include "chong/ChongModule.h"
#include "chong/ChongRight.h"
#include "chong/ChongWindow.h"
#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/WebTicket.h"
#include "core/host/AutoScrollView.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/ProgressTimer.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/ui/Dialog2.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

// The purchase test searches the log lines for this value, so it must not occur in any text that
// is logged for another reason.
constexpr const char* kLoginTicket = "known-login-ticket-7f3a";
constexpr long long kNow = 1766000000;  // 2025-12-17 19:33:20
// yue is the monthly card: 25 yuan, 300 gold in the title, 100 gold a day. A row of pu is a
// package: price in yuan, gold, repeat bonus, first-purchase bonus and bonus kind, where 2 means
// percent. quotaCharge lists the gold amounts bought before, so the 60 gold package shows its
// repeat bonus of 0.
constexpr const char* kCatalogue = R"({"result": 0,
    "active": {"yue": [25, 300, 100],
               "pu": [[6, 60, 0, 60, 0], [30, 300, 15, 300, 0], [98, 980, 5, 20, 2]],
               "shou": [[{"i": 5001, "c": 2}], [], []]},
    "quotaCharge": [60]})";

// The connection takes these settings in a member initializer, so they must be complete before
// SetUp runs. The domain ends in a slash, which must not appear twice in the order address.
Settings windowSettings() {
    Settings settings = testkit::NetKit::scriptedSettings();
    settings.domainUrl = "http://127.0.0.1:8081/";
    settings.loginTicket = kLoginTicket;
    return settings;
}

// A null node or another node type gives a marker text, so a missing node fails the comparison
// with a readable message and does not crash the test.
std::string textOf(const Ref<Node>& node) {
    if (auto label = std::dynamic_pointer_cast<Label>(node)) return label->getString();
    if (auto atlas = std::dynamic_pointer_cast<LabelAtlas>(node)) return atlas->getString();
    return "<none>";
}

// Drives the window from outside: net plays the game server, http the order server, and the SDK
// bridge records payments. A purchase runs from a tapped grid item through the confirm dialog to
// an order request, and a usable reply leads to an SDK_PAY call. SetUp must finish before a window
// opens, because it registers the opener and fills in the role. kit is declared before net, so it
// is built first and destroyed after it.
class ChongWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The device clock and the server time below get the same instant, so card days and order
        // times come out alike whichever of the two is read.
        kit.runtime().get<DeviceClock>().setFixed(kNow);
        auto client = std::make_unique<ScriptedHttpClient>();
        // The runtime takes over ownership of the client, so the plain pointer for the tests has
        // to be fetched before the move.
        http = client.get();
        kit.runtime().put<HttpClient>(std::move(client));
        SdkSettings sdk;
        sdk.metaData = {{"PHP_ORDER_URL", "pay/order.php"}, {"PHP_NOTIFY_URL", "pay/notify.php"}};
        kit.runtime().get<VEKSDKTools>().configure(sdk);
        for (const char* name : {"MainUILayer.showAllBtn", "MainUILayer.setChongzhiState"}) {
            std::string opener = name;
            // The name is captured by value because the lambda outlives the loop iteration. The
            // calls land in hub in the order they are made, which the close test compares.
            registerOpener(opener, [this, opener](const Args&) { hub.push_back(opener); });
        }
        registerChongModule();
        requirequl();
        VekMgr& mgr = shareVekMgr();
        mgr.m_game_plat_name = "qk wanderer&=";
        mgr.m_serverId = 1;
        mgr.setServerTime(kNow);
        setRole(2, 450, "");
    }

    // The role arrives by two routes: paid amount, card end, level and id in the player data, the
    // VIP level in a pushed g.base2 message. The tests call this before they open the window whose
    // texts depend on it.
    void setRole(int vip, long long pay, const std::string& monthCard) {
        Value record = json(R"({"gBase": {"gold": 860}, "gRole": {"lev": 23}, "gPlayer": {"id": 90001}})");
        record.update("gBase", [&](Value& base) {
            base.set("pay", pay);
            base.set("monthCard", monthCard);
        });
        // The name is stored in GB2312, while the order and the payment are expected to carry it
        // in UTF-8, so a missing conversion shows up in the purchase test.
        record.update("gRole", [&](Value& role) { role.set("player", UtilTools::UTF8ToGB2312("逍遥 子&=") + ".s1"); });
        shareVekMgr().setPlayerData(PlayerData(record));
        Value base2 = Value::object();
        base2.set("vip", vip);
        net.push("g.base2", base2);
    }

    // Returns with the catalogue request still unanswered, so a test can look at the bare frame.
    // The check is an EXPECT because the fatal ASSERT of gtest needs a function that returns void.
    Ref<ChongWindow> open(bool vipPage = false) {
        EXPECT_TRUE(openScreen("ChongWindow", 11, kNoTag, vipPage));
        return EngineKit::findFirst<ChongWindow>(kit.scene());
    }
    // Answers the latest 103 request, the one of the window just opened. Tests pass their own
    // catalogue text to try missing or unusable members.
    Ref<ChongWindow> openWithCatalogue(const std::string& catalogue = kCatalogue, bool vipPage = false) {
        Ref<ChongWindow> window = open(vipPage);
        EXPECT_TRUE(net.replyToLast(103, json(catalogue)));
        return window;
    }
    // A real tap on the grid item `item` (1 the monthly card).
    void tapItem(ChongWindow& window, int item) {
        // Items are tagged from 1 and the card takes the first, so package n is item n + 1. A
        // missing item ends this helper, not the test that called it.
        Ref<Node> target = EngineKit::findByTag(window.grid(), item);
        ASSERT_TRUE(target);
        kit.tapNode(*target);
    }
    // Taps the item and answers the confirm dialog with OK; the id of the order request it
    // sent, 0 when none.
    int buy(ChongWindow& window, int item) {
        // The count taken before the tap tells the new order from earlier ones. Anything but
        // exactly one more request gives 0.
        const size_t before = http->requests().size();
        tapItem(window, item);
        EXPECT_TRUE(kit.answerDialog(true));
        return http->requests().size() == before + 1 ? http->last()->request.id : 0;
    }
    std::string moneyOf(int order) { return http->find(order) ? http->find(order)->queryValue("money").value_or("") : ""; }
    void answer(int order, const std::string& text) {
        ASSERT_NE(order, 0);
        // The poll follows at once, so a caller can check the effects of the reply as soon as this
        // returns.
        http->answerText(order, text);
        http->poll();
    }
    std::vector<Value> payments() {
        // SDK calls pile up during a test, so this returns the payments made so far, in their
        // order, and not just those since the last call.
        std::vector<Value> out;
        for (const SdkCall& call : kit.runtime().get<VEKSDKTools>().calls()) {
            if (call.name != "SDK_PAY") continue;
            Value parsed;
            EXPECT_TRUE(Value::parse(call.args, parsed)) << call.args;
            out.push_back(parsed);
        }
        return out;
    }
    // A swipe across the pager; the finger moving left turns forward.
    void swipe(ChongWindow& window, bool forward) {
        Ref<AutoScrollView> pager = window.pager();
        ASSERT_TRUE(pager);
        // The drag starts in the middle of the pager and covers 200, less than half of a 700 wide
        // page, and still has to turn it. The last step gives the page time to settle before a
        // test reads the displayed level.
        const Rect box = pager->worldBoundingBox();
        const double y = box.origin.y + box.size.height / 2;
        const double from = box.origin.x + box.size.width / 2;
        const double to = from + (forward ? -200 : 200);
        kit.touchBegan(from, y);
        kit.touchMoved((from + to) / 2, y);
        kit.touchMoved(to, y);
        kit.touchEnded(to, y);
        kit.stepFor(0.6);
    }

    EngineKit kit;
    testkit::NetKit net{windowSettings()};
    ScriptedHttpClient* http = nullptr;
    std::vector<std::string> hub;
};

TEST_F(ChongWorld, OpensOnItsFrameThenShowsTheCatalogueAndTheVipProgress) {
    Ref<ChongWindow> window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(getChongWindow(), window);
    ASSERT_EQ(net.lastRequest(103)["cmd"].asInt(), 103);
    EXPECT_EQ(net.lastRequest(103).size(), 3u);  // "cmd" with the road's "id" and "cid"
    // Until the catalogue arrives there is just the frame: no grid, and the bottom bar and the
    // back hint stay hidden.
    EXPECT_FALSE(window->grid());
    EXPECT_FALSE(window->getNode("bottomNode")->isVisible());
    EXPECT_FALSE(window->getNode("leftNode")->isVisible());
    // The tab buttons wait for the catalogue.
    kit.press(*window, "onSpecial");
    EXPECT_FALSE(window->pager());

    ASSERT_TRUE(net.replyToLast(103, json(kCatalogue)));
    ASSERT_TRUE(window->grid());
    EXPECT_TRUE(window->getNode("bottomNode")->isVisible());
    // The button of the tab in view is disabled and the other one enabled; the later tests read
    // the current tab from this.
    EXPECT_FALSE(std::static_pointer_cast<MenuItem>(window->getNode("btnChong"))->isEnabled());
    EXPECT_TRUE(std::static_pointer_cast<MenuItem>(window->getNode("btnSpecial"))->isEnabled());

    // The card and three packages: four items in two rows, which fit, so the grid stays.
    const std::vector<Ref<ChongMonthCell>> cards = EngineKit::findAll<ChongMonthCell>(window->grid());
    const std::vector<Ref<ChongCell>> packages = EngineKit::findAll<ChongCell>(window->grid());
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_FALSE(window->grid()->isTouchEnabled());
    for (int item = 1; item <= 4; ++item) EXPECT_TRUE(EngineKit::findByTag(window->grid(), item)) << item;
    EXPECT_EQ(EngineKit::findByTag(window->grid(), 1)->getPosition().x,
              EngineKit::findByTag(window->grid(), 3)->getPosition().x);  // odd items on the left
    EXPECT_GT(EngineKit::findByTag(window->grid(), 1)->getPosition().y,
              EngineKit::findByTag(window->grid(), 3)->getPosition().y);  // the top row first

    EXPECT_EQ(textOf(cards[0]->getNode("lbTitle")), "300元宝月度礼包");
    EXPECT_EQ(textOf(cards[0]->getNode("lbPrice")), "￥ 25");
    EXPECT_TRUE(cards[0]->getNode("lbDesc")->isVisible());
    EXPECT_EQ(textOf(cards[0]->getNode("lbDesc")), "连续30天每日可领取100元宝");
    EXPECT_FALSE(cards[0]->getNode("lbDays")->isVisible());
    // 60 gold was bought before: its repeat bonus; the others their first-purchase bonus.
    EXPECT_EQ(textOf(packages[0]->getNode("lbBonus")), "另赠送0元宝");
    EXPECT_EQ(textOf(packages[1]->getNode("lbBonus")), "另赠送300元宝(仅限一次)");
    EXPECT_EQ(textOf(packages[2]->getNode("lbBonus")), "另赠送20%元宝(仅限一次)");
    EXPECT_EQ(textOf(packages[1]->getNode("lbGold")), "300");
    EXPECT_EQ(textOf(packages[1]->getNode("lbPrice")), "￥  30");
    // 980 gold falls in the step from 500 up to 1000, which has the third icon.
    EXPECT_EQ(EngineKit::findFirst<Sprite>(packages[2]->getNode("iconNd"))->getDisplayFrameName(), "pic_money3.png");

    // VIP 2 with 450 paid of the 800 at which VIP 3 begins.
    Ref<LabelAtlas> level = EngineKit::findFirst<LabelAtlas>(window->getNode("vipLevel"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getString(), "2");
    EXPECT_EQ(level->getCharMapFile(), "common/txt_num5.png");
    // The paid amount is measured from zero, not from the start of VIP 2: 800 - 450 leaves 350,
    // and the bar ends at 450 / 800 = 56.25 percent.
    EXPECT_EQ(textOf(window->getNode("percentNode")), "450/800");
    EXPECT_EQ(textOf(window->getNode("nextNeedNode")), "350");
    EXPECT_EQ(textOf(window->getNode("nextVipNode")), "VIP3");
    Ref<ProgressTimer> bar = EngineKit::findFirst<ProgressTimer>(window->getNode("rateBao"));
    ASSERT_TRUE(bar);
    // The bar starts empty and runs up to its value, so the virtual clock must advance before the
    // final percentage can be read.
    EXPECT_DOUBLE_EQ(bar->getPercentage(), 0);
    kit.stepFor(0.5);
    EXPECT_DOUBLE_EQ(bar->getPercentage(), 56.25);
}

TEST_F(ChongWorld, TheTopsAndBottomOfTheVipRangeAndTheMonthCardsDays) {
    struct Case {
        int vip;
        long long pay;
        const char* progress;
        bool stillNeededShown;
        int page;
        bool backHint;
        bool forwardHint;
    };
    // Level 99 lies outside the range and is shown as 15, with a full bar although just 7 was
    // paid. Level 0 has no page of its own and opens page 1.
    for (const Case& c : {Case{0, 40, "40/100", true, 1, false, true}, Case{15, 600000, "600000", false, 15, true, false},
                          Case{99, 7, "7", false, 15, true, false}}) {
        SCOPED_TRACE(c.vip);
        setRole(c.vip, c.pay, "2025-12-20 18:33:20");  // 2 days 23 h left
        Ref<ChongWindow> window = openWithCatalogue();
        ASSERT_TRUE(window);
        EXPECT_EQ(textOf(window->getNode("percentNode")), c.progress);
        for (const char* line : {"zczNode", "jkcwNode", "ybNode", "nextNeedNode", "nextVipNode"}) {
            // These nodes tell what is still missing to the next level, so they are hidden at the
            // top, where no next level exists.
            EXPECT_EQ(window->getNode(line)->isVisible(), c.stillNeededShown) << line;
        }
        kit.stepFor(0.5);
        const double full = c.stillNeededShown ? 40 : 100;
        EXPECT_DOUBLE_EQ(EngineKit::findFirst<ProgressTimer>(window->getNode("rateBao"))->getPercentage(), full);
        Ref<ChongMonthCell> card = EngineKit::findFirst<ChongMonthCell>(window->grid());
        EXPECT_FALSE(card->getNode("lbDesc")->isVisible());
        EXPECT_TRUE(card->getNode("lbDays")->isVisible());
        EXPECT_EQ(textOf(card->getNode("lbDays")), "2");

        kit.press(*window, "onSpecial");
        EXPECT_EQ(window->displayedLevel(), c.page);
        // Page 15 sits at -700 * 14 = -9800, the same offset from which the pager rules derive
        // page 15.
        EXPECT_EQ(window->pager()->getContentOffset().x, -700.0 * (c.page - 1));
        EXPECT_EQ(textOf(window->getNode("vipRight")), "VIP" + std::to_string(c.page) + "特权");
        EXPECT_EQ(window->getNode("leftNode")->isVisible(), c.backHint);
        EXPECT_EQ(window->getNode("rightNode")->isVisible(), c.forwardHint);
        int loaded = 0;
        // Pages 1 and 15 have a single neighbour, so two pages are loaded here instead of the
        // three around a middle page.
        for (int level = 1; level <= 15; ++level) loaded += window->pageLoaded(level);
        EXPECT_EQ(loaded, 2);
        EXPECT_TRUE(window->pageLoaded(c.page));
        // Closing takes the window out of the scene. If it stayed, the search in open could return
        // this old window in the next round.
        window->onExit();
    }
}

TEST_F(ChongWorld, TheVipPageAskedForShowsOnceAfterTheRechargeTabWasBuilt) {
    Ref<ChongWindow> window = openWithCatalogue(kCatalogue, true);
    ASSERT_TRUE(window);
    // The window opens on the privilege pages, yet the grid is built already, so the later switch
    // to the recharge tab finds it ready.
    EXPECT_TRUE(window->gridBuilt());
    ASSERT_TRUE(window->pager());
    EXPECT_FALSE(std::static_pointer_cast<MenuItem>(window->getNode("btnSpecial"))->isEnabled());
    EXPECT_FALSE(window->getNode("bottomNode")->isVisible());
    EXPECT_TRUE(window->getNode("leftNode")->isVisible());
    EXPECT_LT(window->getNode("scrollNd")->getPosition().y, -1000);  // out of sight
    // The player's own page and its neighbours.
    EXPECT_EQ(window->displayedLevel(), 2);
    for (int level : {1, 2, 3}) EXPECT_TRUE(window->pageLoaded(level)) << level;
    EXPECT_FALSE(window->pageLoaded(4));
    // Loading a page again would add another layout root, so a count of one means that it was
    // loaded once.
    EXPECT_EQ(window->page(2)->layoutRoots().size(), 1u);
    EXPECT_EQ(textOf(window->page(2)->getNode("baoNum")), "300");  // VIP 2 begins at 300

    kit.press(*window, "onChong");
    EXPECT_FALSE(std::static_pointer_cast<MenuItem>(window->getNode("btnChong"))->isEnabled());
    EXPECT_TRUE(window->getNode("bottomNode")->isVisible());
    // Tabs are swapped by moving them: the one out of view is parked far below the screen and
    // keeps its content, so going back needs no rebuilding.
    EXPECT_LT(window->pager()->getPosition().y, -1000);
    EXPECT_GT(window->getNode("scrollNd")->getPosition().y, 0);
    // Back and forth: the recharge tab stays, and no page is loaded twice.
    kit.press(*window, "onSpecial");
    kit.press(*window, "onChong");
    EXPECT_TRUE(window->getNode("bottomNode")->isVisible());
    EXPECT_EQ(window->page(2)->layoutRoots().size(), 1u);
}

TEST_F(ChongWorld, PageTurnsLoadTheNeighboursAndHideThePagesTwoAway) {
    // Level 3 opens page 3, which has both neighbours and also a page two away on either side, so
    // a turn in each direction has something to hide.
    setRole(3, 900, "");
    Ref<ChongWindow> window = openWithCatalogue();
    kit.press(*window, "onSpecial");
    ASSERT_EQ(window->displayedLevel(), 3);
    for (int level : {2, 3, 4}) EXPECT_TRUE(window->pageLoaded(level)) << level;

    swipe(*window, true);  // 3 -> 4
    EXPECT_EQ(window->displayedLevel(), 4);
    EXPECT_EQ(textOf(window->getNode("vipRight")), "VIP4特权");
    EXPECT_FALSE(window->page(2)->isVisible());
    EXPECT_TRUE(window->pageLoaded(5));
    EXPECT_TRUE(window->page(5)->isVisible());

    swipe(*window, false);  // 4 -> 3
    EXPECT_EQ(window->displayedLevel(), 3);
    EXPECT_FALSE(window->page(5)->isVisible());
    // Page 2 was hidden by the first turn but stayed loaded. The turn back has to show it again
    // without loading it, hence the single layout root checked below.
    EXPECT_TRUE(window->page(2)->isVisible());
    EXPECT_TRUE(window->page(4)->isVisible());
    EXPECT_EQ(window->page(2)->layoutRoots().size(), 1u);
}

TEST_F(ChongWorld, APackageIsBoughtThroughASignedOrderAndThePaymentSdk) {
    Ref<ChongWindow> window = openWithCatalogue();
    // Item 3 is the 30 yuan package. The tap fixes the price at 3000 fen and opens the dialog; the
    // order is looked for after the OK.
    tapItem(*window, 3);  // package 2
    Ref<StockDialog> dialog = kit.topDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), "是否花费30元购买元宝");
    EXPECT_EQ(window->chosenFen(), 3000);
    ASSERT_TRUE(kit.answerDialog(true));
    const RecordedHttpRequest* order = http->last();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->request.method, HttpMethod::Get);
    EXPECT_EQ(order->path, "http://127.0.0.1:8081/gametool/pay/order.php");
    EXPECT_EQ(order->queryValue("ac"), "apply_exorderno");
    EXPECT_EQ(order->queryValue("plat_user_name"), "qk wanderer&=");
    EXPECT_EQ(order->queryValue("s_id"), "1");
    EXPECT_EQ(order->queryValue("user_name"), "逍遥 子&=.s1");
    EXPECT_EQ(order->queryValue("time"), std::to_string(kNow));
    // The ticket is derived from the platform name, the time and the login ticket. It matches if
    // the request used the same time as its time field and the name before encoding.
    EXPECT_EQ(order->queryValue("ticket"), webTicket("qk wanderer&=", kNow, kLoginTicket));
    EXPECT_EQ(order->queryValue("money"), "3000");
    EXPECT_EQ(order->queryValue("user_id"), "90001");
    // No payment may start before the reply, because the payment text has to carry the order
    // number from it.
    EXPECT_TRUE(payments().empty());

    answer(order->request.id, R"({"msg": {"exorderno": "E20251217A", "submit_time": "2025-12-17 19:33:20"}})");
    const std::vector<Value> paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["price"].asInt(), 3000);
    EXPECT_EQ(paid[0]["order_no"].asString(), "E20251217A");
    EXPECT_EQ(paid[0]["submit_time"].asString(), "2025-12-17 19:33:20");
    EXPECT_EQ(paid[0]["role_level"].asInt(), 23);
    EXPECT_EQ(paid[0]["user_id"].asInt(), 90001);
    EXPECT_EQ(paid[0]["quantity"].asInt(), 1);
    EXPECT_EQ(paid[0]["role_name"].asString(), "逍遥 子&=.s1");
    EXPECT_EQ(paid[0]["plat_name"].asString(), "qk wanderer&=");
    EXPECT_EQ(paid[0]["server_id"].asInt(), 1);
    EXPECT_EQ(paid[0]["notify_url"].asString(), "http://127.0.0.1:8081/gametool/pay/notify.php");
    EXPECT_TRUE(kit.toasts().empty());
    EXPECT_EQ(getChongWindow(), window);  // the window stays as it was

    // Neither the login ticket nor the web ticket reaches the log.
    const std::string ticket = *order->queryValue("ticket");
    // The two searches below would also pass on an empty log, so this flag proves that the order
    // request was logged at all.
    bool logged = false;
    for (const std::string& line : kit.logLines()) {
        EXPECT_EQ(line.find(kLoginTicket), std::string::npos) << line;
        EXPECT_EQ(line.find(ticket), std::string::npos) << line;
        logged = logged || line.find("请求订单号，url:http://127.0.0.1:8081/gametool/pay/order.php?") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(ChongWorld, TwoPurchasesInFlightEachPayTheirOwnPrice) {
    setRole(2, 450, "2025-12-20 18:33:20");  // the card may be renewed: 2 days 23 h left
    Ref<ChongWindow> window = openWithCatalogue();
    // Both orders are sent before a reply comes, and the replies arrive in reverse. The price has
    // to be kept with its order: taken from the latest choice in the window, the card would be
    // paid with 9800 instead of 2500.
    const int card = buy(*window, 1);
    const int big = buy(*window, 4);
    EXPECT_EQ(moneyOf(card), "2500");
    EXPECT_EQ(moneyOf(big), "9800");
    EXPECT_EQ(window->ordersInFlight(), 2u);
    answer(big, R"({"msg": {"exorderno": "B"}})");
    answer(card, R"({"msg": {"exorderno": "C", "submit_time": null}})");
    const std::vector<Value> paid = payments();
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0]["order_no"].asString(), "B");
    EXPECT_EQ(paid[0]["price"].asInt(), 9800);
    EXPECT_EQ(paid[1]["order_no"].asString(), "C");
    EXPECT_EQ(paid[1]["price"].asInt(), 2500);
    EXPECT_EQ(paid[0]["submit_time"].asString(), "");  // missing
    EXPECT_EQ(paid[1]["submit_time"].asString(), "");  // null
    EXPECT_EQ(window->ordersInFlight(), 0u);
}

TEST_F(ChongWorld, AMonthCardWithThreeWholeDaysLeftIsNotRenewed) {
    setRole(2, 450, "2025-12-20 19:33:21");  // 3 days and 1 s
    Ref<ChongWindow> window = openWithCatalogue();
    tapItem(*window, 1);
    // The refusal comes at the tap, before the dialog, so there is nothing to confirm and no order
    // is sent.
    EXPECT_EQ(kit.lastToast(), "月卡剩余时间小于3天才可续费");
    EXPECT_FALSE(kit.topDialog());
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(ChongWorld, OrderRepliesThatCannotBeCreditedShowAnErrorAndNeverReachTheSdk) {
    Ref<ChongWindow> window = openWithCatalogue();
    struct Case {
        const char* what;
        HttpAnswer answer;
        const char* logged;
    };
    // An answer holds success, body, status and error text. The first three bodies are valid JSON
    // without a usable order number; the number 12 is refused and not turned into text. In the
    // last row the transfer itself failed, so there is no body to parse.
    for (const Case& c : {
             Case{"no msg", {true, R"({"code": 0})", 200, ""}, "订单号结果没有订单号"},
             Case{"empty number", {true, R"({"msg": {"exorderno": ""}})", 200, ""}, "订单号结果没有订单号"},
             Case{"number not a text", {true, R"({"msg": {"exorderno": 12}})", 200, ""}, "订单号结果没有订单号"},
             Case{"not JSON", {true, "<html>busy</html>", 200, ""}, "订单号结果Json解析失败"},
             Case{"transport", {false, "", 502, "bad gateway"}, "请求订单号失败"},
         }) {
        SCOPED_TRACE(c.what);
        const int order = buy(*window, 2);
        ASSERT_NE(order, 0);
        // Counted after the purchase, so the one extra toast expected below belongs to the reply.
        const size_t toasts = kit.toasts().size();
        http->answer(order, c.answer);
        http->poll();
        ASSERT_EQ(kit.toasts().size(), toasts + 1);
        EXPECT_EQ(kit.lastToast(), "出错了!");
        EXPECT_TRUE(kit.logContains(c.logged));
        // The recorded payments cover the whole test, so this also holds for the rows before.
        EXPECT_TRUE(payments().empty());
    }
    // The failed transfer's logs give the address without the ticket's value.
    EXPECT_TRUE(kit.logContains("status:502"));
    // This goes through the whole log, including the lines written when the orders were sent, and
    // even the name of the parameter must be missing.
    for (const std::string& line : kit.logLines()) EXPECT_EQ(line.find("ticket="), std::string::npos) << line;
}

TEST_F(ChongWorld, PricesThatCannotBePaidOfferNoPurchase) {
    Ref<ChongWindow> window = openWithCatalogue(R"({"result": 0,
        "active": {"yue": [0, 300, 100], "pu": [[-6, 60, 0, 60, 0], [200000, 300, 0, 0, 0], ["x", 5, 0, 0, 0]]}})");
    // The prices are 0, a negative amount, one above the limit of 100000 yuan and a text in place
    // of a number. They are checked at the tap, so no dialog opens. The role has no running card,
    // so it is the price that stops item 1.
    for (int item = 1; item <= 4; ++item) {
        SCOPED_TRACE(item);
        const size_t toasts = kit.toasts().size();
        tapItem(*window, item);
        ASSERT_EQ(kit.toasts().size(), toasts + 1);
        EXPECT_EQ(kit.lastToast(), "出错了!");
        EXPECT_FALSE(kit.topDialog());
    }
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(ChongWorld, WithoutANotifyAddressThePaymentTextCarriesNone) {
    SdkSettings sdk;
    sdk.metaData = {{"PHP_ORDER_URL", "pay/order.php"}};
    // Replaces the metadata from SetUp, keeping the order path and dropping the notify path. This
    // has to happen before the purchase reads them.
    kit.runtime().get<VEKSDKTools>().configure(sdk);
    Ref<ChongWindow> window = openWithCatalogue();
    answer(buy(*window, 2), R"({"msg": {"exorderno": "N1", "submit_time": "t"}})");
    const std::vector<Value> paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    // The member stays in the text as an empty string, neither null nor left out, and the purchase
    // of 6 yuan still goes through as 600 fen.
    EXPECT_TRUE(paid[0]["notify_url"].isString());
    EXPECT_EQ(paid[0]["notify_url"].asString(), "");
    EXPECT_EQ(paid[0]["price"].asInt(), 600);
}

TEST_F(ChongWorld, MissingCatalogueMembersGiveTheCardAloneWithItsDefaults) {
    // A result of 0 alone is enough to build the grid. Without the active member the lists count
    // as empty, a lookup in them gives null, and the card's values read as 0.
    Ref<ChongWindow> window = openWithCatalogue(R"({"result": 0})");
    ASSERT_TRUE(window->grid());
    EXPECT_EQ(EngineKit::findAll<ChongMonthCell>(window->grid()).size(), 1u);
    EXPECT_TRUE(EngineKit::findAll<ChongCell>(window->grid()).empty());
    EXPECT_EQ(window->catalogue()->getPuSize(), 0);
    EXPECT_EQ(window->catalogue()->getShouSize(1), 0);
    EXPECT_FALSE(window->catalogue()->getShouByIndex(1, 1));
    EXPECT_EQ(window->catalogue()->getYue().yb, 0);
}

TEST_F(ChongWorld, ARefusedCatalogueLeavesTheFrameThatStillCloses) {
    Ref<ChongWindow> window = open();
    Value refusal = Value::object();
    refusal.set("result", 1);
    // The reason travels in GB2312 and must be converted before the toast can show it as UTF-8.
    refusal.set("desp", UtilTools::UTF8ToGB2312("系统繁忙"));
    ASSERT_TRUE(net.replyToLast(103, refusal));
    EXPECT_EQ(kit.lastToast(), "系统繁忙");
    EXPECT_FALSE(window->grid());
    EXPECT_FALSE(window->getNode("bottomNode")->isVisible());
    // Cleared after the refusal, so the zero count at the end covers what happens from here to the
    // close.
    net.clearRequests();

    ASSERT_TRUE(kit.press(*window, "onExit"));
    // The test still holds a reference, so the window object lives on; the close shows in the
    // missing parent and in getChongWindow returning nothing.
    EXPECT_FALSE(window->getParent());
    EXPECT_FALSE(getChongWindow());
    // Comparing the whole list checks that both entry points were called once and in this order.
    EXPECT_EQ(hub, (std::vector<std::string>{"MainUILayer.showAllBtn", "MainUILayer.setChongzhiState"}));
    EXPECT_EQ(net.requestCount(), 0u);  // nothing retried
}

TEST_F(ChongWorld, RepliesAfterTheCloseAreDropped) {
    Ref<ChongWindow> window = openWithCatalogue();
    const int id = buy(*window, 2);
    ASSERT_NE(id, 0);
    window->onExit();
    // Gives up the test's own reference, so the window can be destroyed before the reply arrives.
    // The reply handler must cope with that and start no payment.
    window.reset();
    http->answerText(id, R"({"msg": {"exorderno": "late"}})");
    http->poll();
    EXPECT_TRUE(payments().empty());
    // A catalogue answered after its window closed.
    Ref<ChongWindow> second = open();
    second->onExit();
    second.reset();
    // The connection still accepts this reply, so it is the receiving side that has to drop it; a
    // late catalogue must not bring a window back.
    EXPECT_TRUE(net.replyToLast(103, json(kCatalogue)));
    EXPECT_FALSE(getChongWindow());
}

}  // namespace
}  // namespace vek
