// The stage window and its two panels against the scripted game connection.

#include <gtest/gtest.h>

#include "core/Event.h"
#include "core/TextFill.h"
#include "core/host/GuideClick.h"
#include "core/EventDispatcher.h"
#include "core/host/CityScene.h"
#include "core/host/GuideLayer.h"
#include "core/host/SpriteButton.h"
#include "core/host/UtilTools.h"
#include "core/widgets/TipsLayer.h"
#include "fight/BronzeReadyFightLayer.h"
#include "fuben/FubenEnemyInfoLayer.h"
#include "fuben/FubenFrameLayer.h"
#include "fuben/FubenSDLayer.h"
#include "fuben/StageWorld.h"
#include "host/base/Runtime.h"
#include "host/engine/SpriteFrameCache.h"
#include "host/ui/Dialog2.h"

namespace vek::fubentest {
namespace {

// Joins the gtest life cycle to the StageWorld helpers: a test opens a window, presses callbacks
// by name through kit, scripts replies through net, and then reads the nodes, the recorded
// openings or the shared game data.
class StageWindow : public ::testing::Test, public StageWorld {
protected:
    // Builds a failing reply. The text is put in GB2312 while the tests expect the UTF-8 text in
    // the toast, so these cases also cover the conversion on the way to the screen.
    static Value refusal(const std::string& desp) {
        Value reply = Value::object();
        reply.set("result", 1);
        reply.set("desp", UtilTools::UTF8ToGB2312(desp));
        return reply;
    }
    static std::string text(const LayoutScreen& screen, const std::string& name) {
        auto label = std::dynamic_pointer_cast<Label>(screen.getNode(name));
        return label ? label->getString() : "<none>";
    }
    // A missing node counts as not shown, so a false result does not tell a hidden node from an
    // absent one.
    static bool shown(const LayoutScreen& screen, const std::string& name) {
        Ref<Node> node = screen.getNode(name);
        return node && node->isVisible();
    }
};

// ---- opening and closing

TEST_F(StageWindow, TheHostsRequestOpensTheElitePanelAndItsCloseGivesTheHubBack) {
    EXPECT_EQ(getFubenLayer(), nullptr);
    openScreen("addQulFubenData", 10120, 3, 1, 3, 2, 0);
    // The list holds what the window asks of the host in return, in order. The request the test
    // itself sends is not in it.
    EXPECT_EQ(names(), std::vector<std::string>{entryopen::HideAllBtn});
    Ref<FubenWLayer> window = getFubenLayer();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getParent(), kit.scene().get());
    EXPECT_EQ(window->getZOrder(), 101);
    Ref<FubenILayer> panel = window->shownPanel();
    ASSERT_EQ(panel, window->elitePanel());
    // The window was opened on the elite panel and has not built the normal one. The elite panel
    // works on the stage id plus 10000, here 20120.
    EXPECT_EQ(window->normalPanel(), nullptr);
    EXPECT_EQ(panel->getFid(), 20120);
    EXPECT_EQ(window->nameLabel()->getString(), "落霞山精英");
    EXPECT_EQ(text(*panel, "lbSyNum"), "1/3");
    EXPECT_TRUE(testkit::EngineKit::findFirst<FubenFrameLayer>(panel));
    EXPECT_FALSE(shown(*window, "btnNormal"));
    EXPECT_TRUE(shown(*window, "btnElite"));
    EXPECT_EQ(CityScene::getCityScene().sFightMap, 7);  // the normal record's fight map, for the elite panel too

    // Closing must give the hub back in two ways: the ShowAllBtn request, seen in names(), and the
    // showMainBts event, which is counted here and must come exactly once.
    int dispatched = 0;
    struct Listener : Object {
        int* count = nullptr;
        void heard() { ++*count; }
    };
    auto listener = std::make_shared<Listener>();
    listener->count = &dispatched;
    EventDispatcher::getInstance().addEventHandler(Event::showMainBts, &Listener::heard, listener);
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(getFubenLayer(), nullptr);
    // The fight map set on opening is taken back to -1 by the close.
    EXPECT_EQ(CityScene::getCityScene().sFightMap, -1);
    EXPECT_EQ(names(), (std::vector<std::string>{entryopen::HideAllBtn, entryopen::ShowAllBtn}));
    EXPECT_EQ(dispatched, 1);
}

TEST_F(StageWindow, OverAChapterMapTheCloseLeavesTheHubToTheMap) {
    // With a chapter map set, closing must ask for no ShowAllBtn, which is why the recorded list
    // is expected to stay empty below.
    chapterMap = Node::create();
    Ref<FubenWLayer> window = openWindow(10120, 1);
    EXPECT_EQ(getFubenLayer(), window);
    openScreen(entryopen::CloseFubenWindow);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(getFubenLayer(), nullptr);
    EXPECT_TRUE(names().empty());
    openScreen(entryopen::CloseFubenWindow);  // nothing open: nothing to close
    EXPECT_TRUE(names().empty());
}

TEST_F(StageWindow, TheWaysBackToLoginAndToTheServerChoiceGoThroughTheSceneManager) {
    Ref<FubenWLayer> window = openWindow(10120, 1);
    // The presses are recorded in order, so opened[0] below belongs to the way back to login.
    ASSERT_TRUE(kit.press(*window, "onBackLogin"));
    ASSERT_TRUE(kit.press(*window, "onBackServer"));
    ASSERT_EQ(names(), (std::vector<std::string>{"backToLogin", "backToServerList"}));
    EXPECT_FALSE(opened[0].args.boolean(1, true));  // the device ticket kept
}

// Opening registers a window in place of the one before. A close clears the registration if it
// belongs to the closing window, so closing the first leaves the second registered.
TEST_F(StageWindow, GetFubenLayerGivesTheLastOpenedWindowUntilItCloses) {
    Ref<FubenWLayer> first = openWindow(10120, 1);
    Ref<FubenWLayer> second = openWindow(10130, 1);
    EXPECT_EQ(getFubenLayer(), second);
    first->onExit(Args());  // closing another window keeps the registration
    EXPECT_EQ(getFubenLayer(), second);
    second->onExit(Args());
    EXPECT_EQ(getFubenLayer(), nullptr);
    // Dropping the test's own reference lets the closed window go, and the lookup must still
    // answer null.
    second.reset();
    EXPECT_EQ(getFubenLayer(), nullptr);
}

TEST_F(StageWindow, TheNormalPanelShowsTheStage) {
    Ref<FubenWLayer> window = openWindow(10120, 1, 2);
    Ref<FubenILayer> panel = window->shownPanel();
    ASSERT_EQ(panel, window->normalPanel());
    EXPECT_EQ(panel->getFid(), 10120);
    EXPECT_EQ(window->nameLabel()->getString(), "落霞山·12");
    EXPECT_EQ(text(*panel, "fubenHint"), "击败山贼头目");
    EXPECT_EQ(text(*panel, "tiliNum"), "6");
    EXPECT_EQ(text(*panel, "freeNum"), "15");
    EXPECT_TRUE(shown(*window, "btnNormal"));
    EXPECT_FALSE(shown(*window, "btnElite"));
    // Two stars: two lit pictures, and no sweep buttons for the window's life.
    EXPECT_EQ(panel->getNodeAs<Sprite>("star2")->getDisplayFrameName(), "star2.png");
    EXPECT_EQ(panel->getNodeAs<Sprite>("star3")->getDisplayFrameName(), "star1.png");
    // A two-star stage hides both sweep buttons. The reflushCount call that follows redraws the
    // counts and must not bring them back.
    EXPECT_FALSE(shown(*panel, "saoDangBtn_1"));
    EXPECT_FALSE(shown(*panel, "saodangBtn_10"));
    panel->reflushCount();
    EXPECT_FALSE(shown(*panel, "saodangBtn_10"));
    // The mode headers are disabled: showing the elite panel is only by call.
    window->onBtnElite();
    // The elite panel is built on the first switch to it. The panel left behind is hidden and also
    // moved to y 1000, so coming back has to undo both.
    ASSERT_TRUE(window->elitePanel());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition().y, 1000);
    window->onBtnNormal();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition().y, 0);
}

// ---- enemies

TEST_F(StageWindow, EnemiesMoveLeftAndEachCardButtonOpensItsEnemy) {
    // The window takes the normal stage id even for the elite panel, hence 20120 - 10000 with mode
    // 2. Drawn buttons stand at x = 300 + 110 * (place - 1): with two enemies, slots 2 and 3 move
    // to 300 and 410.
    struct Case {
        int fid, mode;
        std::vector<std::string> cards;  // by slot 1..3; "" for a hidden button
        std::vector<int> places;         // x of the buttons by slot, where shown
    } cases[] = {
        {20120 - 10000, 2, {"", "", "头目"}, {0, 0, 300}},
        {10120, 1, {"", "刀客", "头目"}, {0, 300, 410}},
        {10130, 1, {"喽啰", "山贼", "头目"}, {300, 410, 520}},
    };
    for (const Case& c : cases) {
        Ref<FubenILayer> panel = openWindow(c.fid, c.mode)->shownPanel();
        ASSERT_TRUE(panel);
        // The boss marker belongs to the last slot's button and has to move with it: with one
        // enemy that button is at 300 and the marker at 335.
        const Point bossAt = panel->getNode("picBoss")->getPosition();
        const Point lastAt = panel->getNode("btnBk3")->getPosition();
        EXPECT_EQ(bossAt - lastAt, (Point{35, 40})) << "the boss marker keeps its offset";
        const char* callbacks[] = {"onEnemyInfoA", "onEnemyInfoB", "onEnemyInfoC"};
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string& want = c.cards[static_cast<size_t>(slot - 1)];
            const std::string n = std::to_string(slot);
            EXPECT_EQ(shown(*panel, "btnBk" + n), !want.empty()) << c.fid << " slot " << slot;
            EXPECT_EQ(shown(*panel, "head" + n), !want.empty());
            // A hidden slot has no card to open, so its position and callback are not tried.
            if (want.empty()) continue;
            EXPECT_EQ(panel->getNode("btnBk" + n)->getPosition().x, c.places[static_cast<size_t>(slot - 1)]);
            EXPECT_EQ(panel->getNode("head" + n)->getPosition(), panel->getNode("btnBk" + n)->getPosition());
            ASSERT_TRUE(kit.press(*panel, callbacks[slot - 1]));
            // Cards opened earlier in this loop are not closed by the test, so the last one found
            // is taken as the card just opened.
            auto cards = testkit::EngineKit::findAll<FubenEnemyInfoLayer>(panel);
            ASSERT_FALSE(cards.empty());
            EXPECT_EQ(cards.back()->getEnemy().name, want);
        }
    }
}

TEST_F(StageWindow, AnEnemyCardShowsItsFirstFiveArts) {
    // Slot 3 of stage 10120 holds its second enemy, the one with arts. The first stands in slot 2
    // and is used for the empty case at the end.
    Ref<FubenILayer> panel = normalPanel();
    ASSERT_TRUE(kit.press(*panel, "onEnemyInfoC"));
    Ref<FubenEnemyInfoLayer> card = testkit::EngineKit::findFirst<FubenEnemyInfoLayer>(panel);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getAllowRect(), (Rect{{180, 190}, {600, 200}}));
    EXPECT_EQ(text(*card, "level"), "Lv.15");
    EXPECT_EQ(text(*card, "name"), "头目");
    EXPECT_EQ(card->getNodeAs<Sprite>("headPic")->getDisplayFrameName(), "head6.png");
    const char* names[] = {"一", "二", "三", "四", "五"};
    for (int place = 1; place <= 5; ++place) {
        const std::string n = std::to_string(place);
        EXPECT_TRUE(shown(*card, "kongfuBg" + n));
        EXPECT_EQ(text(*card, "kongfuName" + n), names[place - 1]);
        // The art's picture sits inside the first child of its background, so a child put in front
        // of it would send this lookup to the wrong node. Place 1 shows art 301, place 5 art 305.
        auto icon = testkit::EngineKit::findFirst<Sprite>(card->getNode("kongfuBg" + n)->getChildren().front());
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->getDisplayFrameName(), "ico_" + std::to_string(300 + place) + ".png");
    }
    // Stage 10120's first enemy has no arts: nothing shows.
    ASSERT_TRUE(kit.press(*panel, "onEnemyInfoB"));
    // The first card has not been closed by the test, so the newest card is again the last one
    // found.
    Ref<FubenEnemyInfoLayer> bare = testkit::EngineKit::findAll<FubenEnemyInfoLayer>(panel).back();
    for (int place = 1; place <= 5; ++place) EXPECT_FALSE(shown(*bare, "kongfuBg" + std::to_string(place)));
}

// ---- rewards

TEST_F(StageWindow, RewardsByProfessionWithCopperFirst) {
    // The pictures must be known before a panel opens, because a goods without its frame gets no
    // reward button. Goods 6001 uses "61.png" and goods 7311 "ico_73.png".
    rt().get<SpriteFrameCache>().addFrame("61.png", {60, 60});
    rt().get<SpriteFrameCache>().addFrame("ico_73.png", {60, 60});
    struct Case {
        // Copper, goods 2002, takes the first slot for each profession and its label is the
        // amount. A slot with no goods holds 0, as for profession 2 on stage 10120, where copper
        // stands alone.
        int profession, fid;
        std::vector<int> goods;
        std::vector<std::string> labels;  // tags 1002, 1003, 1004
    } cases[] = {
        {0, 10120, {2002, 6001, 7311}, {"200", "玄铁", "残页"}},
        {1, 10120, {2002, 6001, 7311}, {"200", "玄铁", "残页"}},
        {2, 10120, {2002, 0, 0}, {"200"}},
        {2, 10130, {2002, 6002, 0}, {"250", "精钢"}},
    };
    for (const Case& c : cases) {
        // The profession is set before the panel opens, since it decides which reward list the
        // panel shows.
        GlobalData::getInstance().getBase2Data().zhiye = c.profession;
        Ref<FubenILayer> panel = normalPanel(c.fid);
        EXPECT_EQ(std::vector<int>(panel->rewardGoods().begin(), panel->rewardGoods().end()), c.goods);
        Node& holder = *panel->getNode("icon1")->getParent();
        for (size_t k = 0; k < 3; ++k) {
            Ref<Node> label = holder.getChildByTag(1002 + static_cast<int>(k));
            // An empty slot must have no label at all under its tag, not a label with empty text.
            if (k >= c.labels.size()) {
                EXPECT_EQ(label, nullptr);
                continue;
            }
            ASSERT_TRUE(label) << k;
            EXPECT_EQ(std::static_pointer_cast<Label>(label)->getString(), c.labels[k]);
            EXPECT_EQ(std::static_pointer_cast<Label>(label)->getFontSize(), 18);
        }
        // The nodes icon1 and icon2 stay hidden in all four cases, while the backgrounds of slots
        // 2 and 3 follow whether the slot holds goods.
        EXPECT_FALSE(shown(*panel, "icon1"));
        EXPECT_FALSE(shown(*panel, "icon2"));
        EXPECT_EQ(shown(*panel, "bgIcon2"), c.goods[1] != 0);
        EXPECT_EQ(shown(*panel, "bgIcon3"), c.goods[2] != 0);
    }
    // Goods 6001 has its frame at 0.8; the fragment its "ico_" frame with the half-size badge.
    GlobalData::getInstance().getBase2Data().zhiye = 1;
    Ref<FubenILayer> panel = normalPanel();
    auto plain = std::dynamic_pointer_cast<SpriteButton>(panel->rewardButton(2));
    auto fragment = std::dynamic_pointer_cast<SpriteButton>(panel->rewardButton(3));
    ASSERT_TRUE(plain && fragment);
    EXPECT_EQ(plain->getSprite()->getDisplayFrameName(), "61.png");
    EXPECT_DOUBLE_EQ(plain->getSprite()->getScale(), 0.8);
    EXPECT_EQ(fragment->getSprite()->getDisplayFrameName(), "ico_73.png");
    // The search counts the starting sprite too, so two results mean the picture itself at index 0
    // and one badge at index 1.
    auto badge = testkit::EngineKit::findAll<Sprite>(fragment->getSprite());
    ASSERT_EQ(badge.size(), 2u);
    EXPECT_EQ(badge[1]->getDisplayFrameName(), "sign_suipian.png");
    EXPECT_DOUBLE_EQ(badge[1]->getScale(), 0.5);
    EXPECT_FALSE(plain->isNeedSingleClick());
}

TEST_F(StageWindow, AGoodsWithoutItsPictureShowsOnlyItsNameAndAHeldSlotShowsItsTooltip) {
    GlobalData::getInstance().getBase2Data().zhiye = 1;
    Ref<FubenILayer> panel = normalPanel();
    EXPECT_EQ(panel->rewardButton(2), nullptr);  // no frame "61.png" is known
    Ref<Node> copper = panel->rewardButton(1);
    ASSERT_TRUE(copper);
    // The button's position is relative to its parent while touches are given in world
    // coordinates, so it has to be converted first.
    const Point at = copper->getParent()->convertToWorldSpace(copper->getPosition());
    kit.touchBegan(at.x, at.y);
    // The extra 0.05 carries the hold just past the long-press limit. The tooltip then hangs on
    // the panel under tag 102 until the finger lifts.
    kit.step(SpriteButton::kLongPressSeconds + 0.05);
    auto tips = std::dynamic_pointer_cast<TipsLayer>(panel->getChildByTag(102));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->getZOrder(), 1);
    kit.touchEnded(at.x, at.y);
    EXPECT_EQ(panel->getChildByTag(102), nullptr);
}

// ---- sweeps

TEST_F(StageWindow, SweepCountTitlesAndTheCountsSent) {
    // The elite row has 5 tickets and one fight used, so 3 - 1 = 2 tries bound it to 2. With no
    // tickets the title says 0 but the request still asks for 1.
    struct Case {
        int tickets;
        bool elite;
        int fightCount;
        const char* title;
        int multi;
    } cases[] = {
        {0, false, 0, "扫荡0次", 1},
        {25, false, 0, "扫荡10次", 10},
        {5, true, 1, "扫荡2次", 2},
    };
    for (const Case& c : cases) {
        // The role is set before the panel opens, so the title and ticket label are drawn from
        // this row's tickets.
        setRole(stageRole(c.tickets));
        Ref<FubenILayer> panel = c.elite ? Ref<FubenILayer>(elitePanel(3, c.fightCount)) : normalPanel();
        auto button = panel->getNodeAs<ControlButton>("saodangBtn_10");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getTitle(), c.title);
        EXPECT_EQ(text(*panel, "freeNum"), std::to_string(c.tickets));
        ASSERT_TRUE(kit.press(*panel, "onLvUp"));
        // Request 383 is the sweep. It carries the count, the panel's own stage id, and strong as
        // 1 for elite and 0 for normal.
        Value sent = net.lastRequest(383);
        EXPECT_EQ(sent["count"].asInt(), c.multi) << c.title;
        EXPECT_EQ(sent["fid"].asInt(), c.elite ? 20120 : 10120);
        EXPECT_EQ(sent["strong"].asInt(), c.elite ? 1 : 0);
        // The single-sweep button sends 1 whatever the tickets allow. No reply has been given to
        // the request before it, so a waiting sweep does not hold back another.
        ASSERT_TRUE(kit.press(*panel, "onSaoDang"));
        EXPECT_EQ(net.lastRequest(383)["count"].asInt(), 1);
    }
}

TEST_F(StageWindow, ASuccessfulSweepOpensTheResultAndRedrawsFromThePlayerData) {
    Ref<FubenILayerB> panel = elitePanel(3, 1);
    ASSERT_TRUE(kit.press(*panel, "onLvUp"));
    EXPECT_EQ(net.lastRequest(383)["count"].asInt(), 2);
    // The player data has to change before the reply arrives, because the reply makes the panel
    // redraw from it. The reply itself carries no ticket or try counts, just the gains for the
    // dialog.
    playerChange(R"({"bag": [{"i": 2009, "c": 13}], "fuben": {"20120": {"star": 3, "fight": 3, "buy": 0}}})");
    net.replyToLast(383, json(R"({"result": 0, "get": [{"money": 10, "exp": 5, "props": []},
                                                       {"money": 10, "exp": 5, "props": []}]})"));
    Ref<FubenSDLayer> dialog = testkit::EngineKit::findFirst<FubenSDLayer>(panel);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getParent(), panel.get());
    EXPECT_EQ(dialog->sweeps().size(), 2u);
    EXPECT_EQ(text(*panel, "freeNum"), "13");
    // Three fights leave 3 - 3 = 0 tries, which shows the buy button and bounds the sweep title to
    // 0 although 13 tickets remain.
    EXPECT_EQ(text(*panel, "lbSyNum"), "0/3");
    EXPECT_TRUE(shown(*panel, "btnBuy"));
    EXPECT_EQ(panel->getNodeAs<ControlButton>("saodangBtn_10")->getTitle(), "扫荡0次");
    // Over the window, the dialog holds every touch until its last row is in.
    kit.touch(5, 5);
    EXPECT_EQ(dialog->getParent(), panel.get());
    // After 1.6 seconds both rows are in, so the same touch that was held back above now closes
    // the dialog. The panel beneath must stay in its window.
    kit.stepFor(1.6);
    kit.touch(5, 5);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(panel->getParent(), panel->owner().get());
}

TEST_F(StageWindow, RefusedSweeps) {
    // Elite: the text, whatever it says.
    Ref<FubenILayerB> elite = elitePanel();
    ASSERT_TRUE(kit.press(*elite, "onSaoDang"));
    // This is the text that makes the normal panel ask 395. The elite panel shows it as a toast
    // and sends nothing more; a null last request means none was sent.
    net.replyToLast(383, refusal("体力不足!"));
    EXPECT_EQ(kit.lastToast(), "体力不足!");
    EXPECT_EQ(net.lastRequest(395), Value());
    // Normal: another text is a toast; short of energy asks 395.
    Ref<FubenILayer> panel = normalPanel();
    ASSERT_TRUE(kit.press(*panel, "onSaoDang"));
    net.replyToLast(383, refusal("扫荡券不足"));
    EXPECT_EQ(kit.lastToast(), "扫荡券不足");
    EXPECT_EQ(net.lastRequest(395), Value());
    EXPECT_EQ(testkit::EngineKit::findFirst<FubenSDLayer>(panel), nullptr);
}

TEST_F(StageWindow, TheEnergyQueryAfterARefusedSweep) {
    struct Case {
        const char* reply;
        const char* toast;                 // a failing query shows its text
        bool asksVip;                      // no purchases left
        bool opensPurchase;
    } cases[] = {
        {R"({"result": 0, "energyBuyNum": 0})", "", true, false},
        {R"({"result": 0})", "", true, false},
        {R"({"result": 0, "energyBuyNum": 2})", "", false, true},
        {R"({"result": 1, "desp": "busy"})", "busy", false, false},
    };
    for (const Case& c : cases) {
        // The openings are cleared for each row, because find() and names() below would otherwise
        // see those of the row before.
        opened.clear();
        Ref<FubenILayer> panel = normalPanel();
        ASSERT_TRUE(kit.press(*panel, "onSaoDang"));
        net.replyToLast(383, refusal("体力不足!"));
        ASSERT_FALSE(net.lastRequest(395).isNull());
        // Dialogs are compared with the number open before the reply, so one already open does not
        // count as the VIP question.
        const size_t dialogsBefore = kit.openDialogs().size();
        // A missing energyBuyNum counts as 0 purchases left and leads to the VIP question, while 2
        // opens the purchase layer on this panel.
        net.replyToLast(395, json(c.reply));
        if (*c.toast) {
            EXPECT_EQ(kit.lastToast(), c.toast);
        }
        EXPECT_EQ(kit.openDialogs().size(), dialogsBefore + (c.asksVip ? 1 : 0)) << c.reply;
        const Opened* purchase = find("BuyEnergyLayer");
        ASSERT_EQ(purchase != nullptr, c.opensPurchase) << c.reply;
        if (purchase) {
            EXPECT_EQ(purchase->args.integer(1), 0);
            EXPECT_EQ(purchase->args.integer(3), 1);
            EXPECT_EQ(purchase->args.as<Node>(4), panel);
        }
        if (c.asksVip) {
            EXPECT_EQ(kit.topDialog()->getText(),
                      "体力购买次数不够，升级VIP可以获取更多的体力购买次数，点击确定可以查看更多的VIP特权！");
            // The map is set before the answer so that the confirm path has one to leave. The
            // order is fixed: the stage window closes, then the map requests go out, then the VIP
            // screen is asked for.
            chapterMap = Node::create();
            ASSERT_TRUE(kit.answerDialog(true));
            EXPECT_EQ(getFubenLayer(), nullptr);  // the stage window closed first
            EXPECT_EQ(names(), (std::vector<std::string>{entryopen::CloseTranscriptMap, entryopen::SetTranscriptMap,
                                                         entryopen::OnChongSpecial}));
        }
        // The map is taken away again so the next row's window opens without one.
        chapterMap = nullptr;
    }
}

// ---- elite tries

TEST_F(StageWindow, BuyingATryAsksWithItsPriceAndFollowsThePlayerData) {
    // Three fights are used and one try is already bought, so the next one is the second and costs
    // 40. The question is filled with that price and the number bought so far.
    Ref<FubenILayerB> panel = elitePanel(3, 3, 1);
    EXPECT_EQ(text(*panel, "lbSyNum"), "0/3");
    EXPECT_TRUE(shown(*panel, "btnBuy"));
    ASSERT_TRUE(kit.press(*panel, "onBuy"));
    const std::string asked = shareVekMgr().getStringFromKey("buyFubenFightCount");
    EXPECT_EQ(kit.topDialog()->getText(), fillText(asked, {40, 1}));
    ASSERT_TRUE(kit.answerDialog(false));
    EXPECT_TRUE(net.lastRequest(489).isNull());  // cancel sends nothing

    ASSERT_TRUE(kit.press(*panel, "onBuy"));
    ASSERT_TRUE(kit.answerDialog(true));
    EXPECT_EQ(net.lastRequest(489)["fid"].asInt(), 20120);
    // As with a sweep, the new record must be in place before the reply, which brings no counts of
    // its own. Two fights leave 3 - 2 = 1 try.
    playerChange(R"({"fuben": {"20120": {"star": 3, "fight": 2, "buy": 2}}})");
    net.replyToLast(489, json(R"({"result": 0})"));
    EXPECT_EQ(text(*panel, "lbSyNum"), "1/3");
    EXPECT_FALSE(shown(*panel, "btnBuy"));
    EXPECT_EQ(panel->getBuyCount(), 2);
    EXPECT_EQ(panel->getNodeAs<ControlButton>("saodangBtn_10")->getTitle(), "扫荡1次");

    // A refusal shows its text; the labels keep the values held.
    ASSERT_TRUE(kit.press(*panel, "onBuy"));
    // The callback is pressed directly, so it still asks although btnBuy is hidden now. With two
    // bought the price is 60.
    EXPECT_EQ(kit.topDialog()->getText(), fillText(asked, {60, 2}));
    ASSERT_TRUE(kit.answerDialog(true));
    // The record is changed on purpose before the refusal: a panel that redrew here would show
    // 3/3, so the unchanged 1/3 proves that it did not.
    playerChange(R"({"fuben": {"20120": {"star": 3, "fight": 0, "buy": 9}}})");
    net.replyToLast(489, refusal("元宝不足"));
    EXPECT_EQ(kit.lastToast(), "元宝不足");
    EXPECT_EQ(text(*panel, "lbSyNum"), "1/3");
}

TEST_F(StageWindow, RepliesForAPanelThatIsGoneDoNothing) {
    Ref<FubenWLayer> window = openWindow(10120, 2, 3, 3, 3);
    Ref<FubenILayerB> panel = std::dynamic_pointer_cast<FubenILayerB>(window->elitePanel());
    ASSERT_TRUE(kit.press(*panel, "onSaoDang"));
    ASSERT_TRUE(kit.press(*panel, "onBuy"));
    ASSERT_TRUE(kit.answerDialog(true));
    // Both requests are still unanswered when the window closes. The two resets then drop the
    // test's own references, so nothing in the test keeps the panel alive when the replies come.
    window->onExit(Args());
    window.reset();
    panel.reset();
    net.replyToLast(383, json(R"({"result": 0, "get": [{"money": 1, "exp": 1, "props": []}]})"));
    // On a live panel the sweep reply would open the result dialog and this refusal would show a
    // toast, so the checks look for neither.
    net.replyToLast(489, json(R"({"result": 1, "desp": "x"})"));
    EXPECT_TRUE(kit.toasts().empty());
    EXPECT_TRUE(testkit::EngineKit::findAll<FubenSDLayer>(kit.scene()).empty());
}

// ---- the fight

TEST_F(StageWindow, TheFightOpensThePreparationOverThePanel) {
    struct Case {
        int mode;
        int fid, strong;
        bool recorded;
    } cases[] = {{1, 10120, 0, true}, {2, 20120, 1, false}};
    for (const Case& c : cases) {
        // The stage id is cleared for each row because the normal fight records 10120. The elite
        // fight must leave the 0 in place.
        GlobalData::getInstance().setCurFubenId(0);
        Ref<FubenILayer> panel = openWindow(10120, c.mode)->shownPanel();
        ASSERT_TRUE(kit.press(*panel, "onForward"));
        auto prep = testkit::EngineKit::findFirst<BronzeReadyFightLayer>(panel);
        ASSERT_TRUE(prep) << c.mode;
        EXPECT_EQ(prep->getParent(), panel.get());
        EXPECT_EQ(prep->getFubenId(), c.fid);
        EXPECT_EQ(prep->getDifficult(), c.strong);
        EXPECT_EQ(GlobalData::getInstance().getCurFubenId(), c.recorded ? 10120 : 0);
    }
}

TEST_F(StageWindow, TheNormalPanelsFightRunsItsGuideSteps) {
    // The sign, the task and the unset guide flag are put in place before the press, because the
    // guide steps depend on the player's progress.
    Value role = stageRole(3);
    role.update("gBase", [](Value& base) {
        base.set("sign", 10001);
        base.set("task", 1010);
    });
    setRole(role);
    GlobalData::getInstance().setIshaveWuxueGuide(false);
    // The guide layer is shared, and its list may already hold guides from earlier, so the test
    // compares with the size before the press.
    const size_t before = GuideLayer::getInstance().startedGuides().size();
    Ref<FubenILayer> panel = normalPanel();
    ASSERT_TRUE(kit.press(*panel, "onForward"));
    // The press moves the sign from 10001 to 10002 and sets the flag. With both changed, the
    // second press must start no further guide.
    EXPECT_EQ(player().gBase["sign"].asInt(), 10002);
    ASSERT_TRUE(GuideClick::current());
    EXPECT_TRUE(GuideClick::current()->getIsForceGuide());
    ASSERT_EQ(GuideLayer::getInstance().startedGuides().size(), before + 1);
    EXPECT_EQ(GuideLayer::getInstance().startedGuides().back(), "61|62|68|69");
    EXPECT_TRUE(GlobalData::getInstance().getIshaveWuxueGuide());
    ASSERT_TRUE(kit.press(*panel, "onForward"));  // started once
    EXPECT_EQ(GuideLayer::getInstance().startedGuides().size(), before + 1);
}

}  // namespace
}  // namespace vek::fubentest
