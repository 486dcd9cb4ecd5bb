// The city as the program ships it: every module of the load list, and none of the screens of
// the subsystems not built yet. The hub's buttons and the host's return roads must then hide
// nothing and tell the player the feature is not open; the city shown follows the role.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "celebrate/KaiFuMainLayer.h"
#include "chong/ChongWindow.h"
#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/EntryPoints.h"
#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fuben/FubenFightResult.h"
#include "fuben/FubenILayer.h"
#include "forge/QhWindow.h"
#include "fuben/FubenWLayer.h"
#include "faction/FactionFightResult.h"
#include "faction/FactionMainLayer.h"
#include "host/base/Runtime.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hc/HcWindow.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "huodong/DailyActivity.h"
#include "huodong/FirstRechargeWin.h"
#include "mail/MailMainLayer.h"
#include "letter/LetterLayer.h"
#include "map/TranscriptMap.h"
#include "map/WorldMap.h"
#include "package/PackageAttribute.h"
#include "shop/ShopWindow.h"
#include "sign/SignLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "wuxue/CanWuLayer.h"
#include "wuxue/WuxueLayer.h"

namespace vek {
namespace {

using testkit::json;

class ShippedCity : public ::testing::Test {
protected:
    void SetUp() override {
        kit.runtime().put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        loadAllModules();
        shareVekMgr().setPlayerData(PlayerData(json(R"({
            "gBase": {"task": 1040, "taskState": 1, "sign": 1040, "money": 500, "gold": 10, "energy": 30},
            "gRole": {"lev": 20, "exp": 0, "head": 1, "player": "hero.s1",
                      "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
            "gPlayer": {"name": "hero", "sceneId": 6602},
            "gOutKF": [], "nowFightFubenId": 10230})")));
        net.push("g.base2", json(R"({"zhiye": 1})"));  // the contest button gets past its own gate
        CityScene::firstToScene();
        hub = getMainUI();
        kit.step(0.01);
        ASSERT_TRUE(hub);
        // The events hub greets the first city of a login; the player closes it.
        greeting = std::dynamic_pointer_cast<KaiFuMainLayer>(kit.scene()->getChildByTag(KaiFuMainLayer::kRootTag));
        ASSERT_TRUE(greeting);
        greeting->onExit();
        buttons = hub->getNode("allBtnNd");
        mapButton = hub->getNode("btnMap");
        ASSERT_TRUE(buttons);
        ASSERT_TRUE(mapButton);
        mapButton->setVisible(true);
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<MainUILayer> hub;
    Ref<Node> buttons;
    Ref<Node> mapButton;
    Ref<KaiFuMainLayer> greeting;
};

// The synthesis button opens the shipped synthesis window under tag 500; its close brings the
// hub's buttons back.
TEST_F(ShippedCity, TheSynthesisButtonOpensTheSynthesisWindow) {
    ASSERT_TRUE(kit.press(*hub, "onAchieve"));
    const auto window = std::dynamic_pointer_cast<HcWindow>(kit.scene()->getChildByTag(500));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(getHcWindow(), window);
    EXPECT_TRUE(window->bToggle);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    EXPECT_FALSE(getHcWindow());
}

// The events hub and the mail window are shipped: the greeting of the first city, the events
// button leaving the hub's buttons where they are, the gift box hiding them until its close.
TEST_F(ShippedCity, TheEventsAndGiftBoxButtonsOpenTheirScreens) {
    EXPECT_FALSE(greeting->getParent());
    EXPECT_EQ(net.lastRequest(100)["cmd"].asInt(), 100);
    ASSERT_TRUE(kit.press(*hub, "onActivity"));
    const auto events = std::dynamic_pointer_cast<KaiFuMainLayer>(kit.scene()->getChildByTag(KaiFuMainLayer::kRootTag));
    ASSERT_TRUE(events);
    EXPECT_NE(events, greeting);
    EXPECT_EQ(events->getZOrder(), 11);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    ASSERT_TRUE(kit.press(*events, "onExit"));

    ASSERT_TRUE(kit.press(*hub, "onLiBao"));
    const Ref<MailMainLayer> mail = testkit::EngineKit::findFirst<MailMainLayer>(kit.scene());
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->getZOrder(), 11);
    EXPECT_EQ(net.lastRequest(47)["cmd"].asInt(), 47);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*mail, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
}

// The daily helper and the sign-in are shipped: each asks for its data and the hub's buttons
// make way until it closes.
TEST_F(ShippedCity, TheDailyHelperAndSignInButtonsOpenTheirWindows) {
    ASSERT_TRUE(kit.press(*hub, "onSmallHelper"));
    const Ref<DailyActivity> helper = testkit::EngineKit::findFirst<DailyActivity>(kit.scene());
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->getZOrder(), 11);
    EXPECT_EQ(net.lastRequest(DailyActivity::CMD)["isMust"].asInt(-1), 0);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*helper, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    ASSERT_TRUE(kit.press(*hub, "onSign"));
    const Ref<SignLayer> sign = testkit::EngineKit::findFirst<SignLayer>(kit.scene());
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->getZOrder(), 11);
    EXPECT_EQ(net.lastRequest(SignLayer::TIME_CMD)["cmd"].asInt(), SignLayer::TIME_CMD);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*sign, "onExit"));
    EXPECT_FALSE(sign->getParent());
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
}

// The forge is shipped: the equipment button opens it over hidden buttons and gives them back
// when it closes; the defeat advice's road opens it above the city and leaves them.
TEST_F(ShippedCity, TheForgeOpensFromTheHubAndTheDefeatRoad) {
    ASSERT_TRUE(kit.press(*hub, "onEquip"));
    Ref<QhWindow> forge = getQhWindow();
    ASSERT_TRUE(forge);
    EXPECT_EQ(forge->getZOrder(), 11);
    EXPECT_EQ(forge->getTag(), 300);
    EXPECT_TRUE(forge->getChildByTag(QhWindow::kEnhanceTabTag));
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*forge, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    openScreen("addUIType", 1005);
    forge = getQhWindow();
    ASSERT_TRUE(forge);
    EXPECT_EQ(forge->getZOrder(), 15);
    EXPECT_TRUE(forge->getIsDefeatLayer());
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
}

// Every event card of the shipped client opens its own dialog, held by the events hub.
TEST_F(ShippedCity, EveryEventCardOpensItsDialog) {
    ASSERT_TRUE(kit.press(*hub, "onActivity"));
    const auto events = std::dynamic_pointer_cast<KaiFuMainLayer>(kit.scene()->getChildByTag(KaiFuMainLayer::kRootTag));
    ASSERT_TRUE(events);
    const std::pair<int, const char*> dialogs[] = {
        {2, "KaiFuWuxueInfo"},          {3, "KaiFuEquipInfo"},      {4, "KaiFuVIPInfo"},       {6, "KaiFuAllVIPInfo"},
        {302, "SingleRechargeLayer"},   {303, "EveryDayRechargeLayer"}, {306, "TotalRechargeLayer"},
        {401, "TotalLoginLayer"},       {402, "TotalCostLayer"},    {404, "WudouGiftLayer"},
    };
    Value open = Value::array();
    for (const auto& [id, name] : dialogs) open.append(Value::object().set("id", id).set("state", 1));
    ASSERT_TRUE(net.replyToLast(100, Value::object().set("result", 0).set("activitiesIsOpen", open)));
    for (size_t p = 0; p < std::size(dialogs); ++p) {
        const int id = dialogs[p].first;
        events->clickActivity(Args::of(static_cast<int>(p) + 1));
        const Value record = Value::object().set("activitiesId", id).set("consumptions", Value::array());
        ASSERT_TRUE(net.replyToLast(102, Value::object().set("result", 0).set("activitiesMsg", record))) << id;
        const Ref<KaiFuEventDialog> held = events->heldDialog(id);
        ASSERT_TRUE(held) << id;
        EXPECT_STREQ(held->kind(), dialogs[p].second);
        EXPECT_EQ(held->getParent(), kit.scene().get());
        EXPECT_EQ(held->getZOrder(), 11);
    }
}

// The first-recharge window is shipped: the hub's buttons make way until it closes.
TEST_F(ShippedCity, TheFirstRechargeButtonOpensItsWindow) {
    ASSERT_TRUE(kit.press(*hub, "onFirstRecharge"));
    const Ref<FirstRechargeWin> window = testkit::EngineKit::findFirst<FirstRechargeWin>(kit.scene());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(net.lastRequest(103)["cmd"].asInt(), 103);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
}

// The chat panel is shipped: the hub's build parks it, and the chat button slides it in while
// the strip makes way.
TEST_F(ShippedCity, TheChatButtonSlidesTheHubsChatPanelIn) {
    Ref<Node> panel = hub->mChatLayer;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), hub.get());
    EXPECT_EQ(panel->getPosition(), (Point{-960, 0}));
    kit.stepFor(0.5);
    const size_t toasts = kit.toasts().size();
    hub->menuChatCallback();
    kit.stepFor(0.5);
    EXPECT_EQ(hub->mChatLayer, panel);
    EXPECT_EQ(panel->getPosition(), (Point{0, 0}));
    EXPECT_EQ(hub->mChatBg->getPosition(), kChatStripHidden);
    EXPECT_EQ(kit.toasts().size(), toasts);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
}

TEST_F(ShippedCity, ReturnRoadsWithoutTheirScreensHideNothingAndSaySo) {
    TaskTrace::getInstance().isTraceFuben = false;
    // A kind without a result dialog: the fight scene is told nothing followed.
    EXPECT_FALSE(openScreen("addQulFightResult", json(R"({"fType": 99, "win": 1})")));
    // The faction challenge's result is shipped now.
    EXPECT_TRUE(openScreen("addQulFightResult", json(R"({"fType": 2, "win": 1})")));
    EXPECT_TRUE(testkit::EngineKit::findFirst<FactionFightResult>(kit.scene()));
}

// The world map is shipped: the map button opens it over hidden buttons and its back button
// gives them back; a door to a stage of another city opens it under the hub, walking there.
TEST_F(ShippedCity, TheMapButtonAndADoorToAnotherCityOpenTheWorldMap) {
    ASSERT_TRUE(kit.press(*hub, "onMap"));
    Ref<WorldMap> map = std::dynamic_pointer_cast<WorldMap>(hub->_map);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getParent(), kit.scene().get());
    EXPECT_EQ(map->getZOrder(), 11);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    map->backCity();
    EXPECT_FALSE(hub->_map);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    openScreen("addQulOpenDoor", 10610, 0, 0);  // chapter 7 lies in 6000
    map = std::dynamic_pointer_cast<WorldMap>(hub->_map);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getZOrder(), 0);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    EXPECT_TRUE(map->isWalking());
    EXPECT_EQ(map->traceTranscriptId(), 10610);
    EXPECT_TRUE(TaskTrace::getInstance().isTraceFuben);
}

// The shop and the money bowl are shipped: the shop button opens the tools tab over hidden
// buttons and gives them back when it closes; the defeat advice's road opens the medicine tab
// above the city and leaves the buttons; the copper counter opens the bowl and leaves them.
TEST_F(ShippedCity, TheShopAndTheMoneyBowlOpenFromTheHubAndTheDefeatRoad) {
    ASSERT_TRUE(kit.press(*hub, "onShop"));
    Ref<ShopWindow> shop = testkit::EngineKit::findFirst<ShopWindow>(kit.scene());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getZOrder(), 11);
    EXPECT_EQ(shop->currentTab(), ShopWindow::TAG_TOOLS);
    EXPECT_EQ(buttons->getPosition(), (Point{0, -640}));
    ASSERT_TRUE(kit.press(*shop, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    openScreen("addUIType", 1002);
    shop = testkit::EngineKit::findFirst<ShopWindow>(kit.scene());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getZOrder(), 15);
    EXPECT_TRUE(shop->isDefeatLayer());
    EXPECT_EQ(shop->currentTab(), ShopWindow::TAG_MEDICINE);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    ASSERT_TRUE(kit.press(*shop, "onExit"));

    ASSERT_TRUE(kit.press(*hub, "onAddMoney"));
    Ref<ZhaoCaiJinBaoLayer> bowl = testkit::EngineKit::findFirst<ZhaoCaiJinBaoLayer>(kit.scene());
    ASSERT_TRUE(bowl);
    EXPECT_EQ(bowl->getZOrder(), 11);
    EXPECT_EQ(net.lastRequest(110)["cmd"].asInt(), 110);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
}

// The stage window is shipped: the host's request opens it over hidden buttons, and its close
// gives them back while no chapter map is open. The dungeon's result dialog is shipped too.
TEST_F(ShippedCity, TheStageWindowAndTheDungeonResultOpenFromTheHost) {
    openScreen("addQulFubenData", 10120, 3, 1, 3, 2, 0);
    Ref<FubenWLayer> window = getFubenLayer();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 101);
    EXPECT_EQ(window->shownPanel()->getFid(), 20120);
    EXPECT_EQ(buttons->getPosition(), (Point{0, -640}));
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(getFubenLayer(), nullptr);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    EXPECT_TRUE(openScreen("addQulFightResult", json(R"({"fType": 12, "win": 1, "exp": 5})")));
    EXPECT_TRUE(testkit::EngineKit::findFirst<FubenFightResult>(kit.scene()));
}

// The chapter map is shipped: the hub's dungeon prompt, the return after a dungeon fight and a
// door of this city open it under the hub over hidden buttons; its close gives them back and
// empties the hub's field.
TEST_F(ShippedCity, TheChapterMapOpensFromTheHubTheDungeonReturnAndTheDoor) {
    const struct {
        const char* what;
        std::function<void()> open;
        int stage;
    } roads[] = {
        {"onDialog2Yue", [&] { hub->onDialog2Yue(); }, 10230},
        {"addUIType 12", [&] {
             TaskTrace::getInstance().isTraceFuben = false;
             TaskTrace::getInstance().lastTranscriptId = 10120;
             openScreen("addUIType", 12);
         }, 10120},
        {"door in this city", [&] { openScreen("addQulOpenDoor", 0, 0, 0); }, 10230},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        road.open();
        auto map = std::dynamic_pointer_cast<TranscriptMap>(hub->_transcriptMap);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->getParent(), kit.scene().get());
        EXPECT_EQ(map->getZOrder(), 0);
        EXPECT_EQ(map->openingStage(), road.stage);
        EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
        ASSERT_TRUE(kit.press(*map, "onExit"));
        EXPECT_FALSE(hub->_transcriptMap);
        EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    }
}

// The faction window is shipped: the hub's faction button opens it over hidden buttons at
// z-order 11, and the return roads after faction fights (codes 2, and 15 from the member list)
// at z-order 15; its close button brings the buttons back.
TEST_F(ShippedCity, TheFactionWindowOpensFromTheHubAndTheReturnRoads) {
    ASSERT_TRUE(kit.press(*hub, "onBangPai"));
    Ref<FactionMainLayer> shell = std::dynamic_pointer_cast<FactionMainLayer>(kit.scene()->getChildByTag(200));
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->getZOrder(), 11);
    EXPECT_EQ(buttons->getPosition(), (Point{0, -640}));
    ASSERT_TRUE(kit.press(*shell, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    EXPECT_FALSE(kit.scene()->getChildByTag(200));

    TaskTrace::getInstance().isTraceFuben = false;
    GlobalData::getInstance().setPvpType(2);
    for (const int code : {2, 15}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(openScreen("addUIType", code));
        shell = std::dynamic_pointer_cast<FactionMainLayer>(kit.scene()->getChildByTag(200));
        ASSERT_TRUE(shell);
        EXPECT_EQ(shell->getZOrder(), 15);
        ASSERT_TRUE(kit.press(*shell, "onExit"));
    }
}

// The friends window is shipped: the hub's friends button opens it over hidden buttons at
// z-order 11, the return after a sparring fight from the friends page at 15; its close button
// brings the buttons back.
TEST_F(ShippedCity, TheFriendsWindowOpensFromTheHubAndTheSparringReturn) {
    ASSERT_TRUE(kit.press(*hub, "onMail"));
    Ref<LetterLayer> window = std::dynamic_pointer_cast<LetterLayer>(kit.scene()->getChildByTag(1001));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(buttons->getPosition(), (Point{0, -640}));
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    TaskTrace::getInstance().isTraceFuben = false;
    GlobalData::getInstance().setPvpType(1);
    ASSERT_TRUE(openScreen("addUIType", 15));
    window = std::dynamic_pointer_cast<LetterLayer>(kit.scene()->getChildByTag(1001));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 15);
    EXPECT_EQ(window->currentTab(), 1);
}

// The martial-arts book is shipped: the hub's button opens it over hidden buttons, and the
// return after a lost fight opens it in defeat mode, leaving the buttons as they are.
TEST_F(ShippedCity, TheMartialArtsBookOpensFromTheHubAndTheReturnRoad) {
    ASSERT_TRUE(kit.press(*hub, "onWuXue"));
    Ref<WuxueLayer> book = getWuXueLayer();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getTag(), 100);
    EXPECT_EQ(book->getZOrder(), 11);
    EXPECT_EQ(buttons->getPosition(), (Point{0, -640}));
    kit.stepFor(1.0);
    ASSERT_TRUE(kit.press(*book, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    TaskTrace::getInstance().isTraceFuben = false;
    const size_t toasts = kit.toasts().size();
    ASSERT_TRUE(openScreen("addUIType", 1004));
    Ref<WuxueLayer> defeat = getWuXueLayer();
    ASSERT_TRUE(defeat);
    EXPECT_TRUE(defeat->isDefeatLayer());
    EXPECT_EQ(defeat->getZOrder(), 15);
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    EXPECT_EQ(kit.toasts().size(), toasts);
}

// Comprehension is shipped: the hub's button opens it over hidden buttons at z-order 11, the
// return after a lost fight in defeat mode at 15; closing the first gives the buttons back,
// closing the second leaves them as they are.
TEST_F(ShippedCity, ComprehensionOpensFromTheHubAndTheReturnRoad) {
    ASSERT_TRUE(kit.press(*hub, "onCanWu"));
    Ref<CanWuLayer> screen = testkit::EngineKit::findFirst<CanWuLayer>(kit.scene());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getZOrder(), 11);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_TRUE(kit.press(*screen, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);

    TaskTrace::getInstance().isTraceFuben = false;
    const size_t toasts = kit.toasts().size();
    ASSERT_TRUE(openScreen("addUIType", 1001));
    screen = testkit::EngineKit::findFirst<CanWuLayer>(kit.scene());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isDefeatLayer());
    EXPECT_EQ(screen->getZOrder(), 15);
    EXPECT_EQ(kit.toasts().size(), toasts);
    hub->hideAllBtn();
    ASSERT_TRUE(kit.press(*screen, "onExit"));
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
}

// The bag-and-character window is shipped: the character button opens it on the bag tab, the
// portrait on the sheet, both over hidden buttons; its close shows them again.
TEST_F(ShippedCity, TheBagWindowOpensFromTheCharacterButtonAndThePortrait) {
    for (const char* callback : {"onPerson", "onPersonHead"}) {
        SCOPED_TRACE(callback);
        ASSERT_TRUE(kit.press(*hub, callback));
        auto window = std::dynamic_pointer_cast<PackageAttribute>(kit.scene()->getChildByTag(400));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getZOrder(), 11);
        EXPECT_EQ(window->isBagShown(), std::string(callback) == "onPerson");
        EXPECT_EQ(buttons->getPosition(), (Point{0, -640}));
        kit.stepFor(1.0);
        ASSERT_TRUE(kit.press(*window, "onExit"));
        EXPECT_FALSE(kit.scene()->getChildByTag(400));
        EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    }
}

TEST_F(ShippedCity, TheRechargeWindowOpensFromItsThreeHubButtons) {
    struct Case {
        const char* button;
        bool hidesButtons;
        bool vipPage;
    };
    for (const Case& c : {Case{"onRecharge", true, false}, Case{"onAddGold", false, false},
                          Case{"onChongSpecial", true, true}}) {
        SCOPED_TRACE(c.button);
        const size_t toasts = kit.toasts().size();
        if (std::string(c.button) == "onChongSpecial") {
            hub->onChongSpecial();
        } else {
            ASSERT_TRUE(kit.press(*hub, c.button));
        }
        Ref<ChongWindow> window = getChongWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getZOrder(), 11);
        EXPECT_EQ(kit.toasts().size(), toasts);
        EXPECT_EQ(buttons->getPosition(), (c.hidesButtons ? Point{0, -640} : kButtonsShown));
        ASSERT_TRUE(net.replyToLast(103, json(R"({"result": 0, "active": {"yue": [25, 300, 100], "pu": [[6, 60, 0, 60, 0]]}})")));
        EXPECT_TRUE(window->gridBuilt());
        EXPECT_EQ(window->pager() != nullptr, c.vipPage);
        ASSERT_TRUE(kit.press(*window, "onExit"));
        EXPECT_FALSE(getChongWindow());
        EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    }
}

// The maps are the only screens given here, to see which one a door opens.
TEST_F(ShippedCity, DoorsFollowTheCityTheRoleStandsIn) {
    std::vector<std::string> maps;
    registerOpener(entryopen::TranscriptMap, [&](const Args& a) {
        maps.push_back("chapter " + std::to_string(a.integer(3)));
        hub->_transcriptMap = Node::create();
    });
    registerOpener(entryopen::WorldMap, [&](const Args&) {
        maps.push_back("world");
        hub->_map = Node::create();
    });
    auto door = [&](int fid, int sceneId, int npcId) {
        maps.clear();
        hub->_map = nullptr;
        hub->_transcriptMap = nullptr;
        entry::addQulOpenDoor(fid, sceneId, npcId);
        return maps;
    };
    using Maps = std::vector<std::string>;

    ASSERT_EQ(CityScene::getCityScene().getSceneId(), 6602);  // from the role, at the city's build
    EXPECT_EQ(door(0, 6602, 7), Maps{"chapter 10230"});      // NPC in this city
    EXPECT_EQ(door(0, 6000, 7), Maps{"world"});              // NPC elsewhere
    EXPECT_EQ(door(10230, 0, 0), Maps{"chapter 10230"});     // stage of a chapter of this city
    EXPECT_EQ(door(10470, 0, 0), Maps{"chapter 10470"});     // the door stages of 6602
    EXPECT_EQ(door(10480, 0, 0), Maps{"chapter 10480"});
    EXPECT_EQ(door(10610, 0, 0), Maps{"world"});

    // The server moves the role to 6601: the same doors lead elsewhere.
    net.serverMessage(json(R"({"playerData": {"gPlayer": {"name": "hero", "sceneId": 6601}}})"));
    EXPECT_EQ(CityScene::getCityScene().getSceneId(), 6601);
    EXPECT_EQ(door(0, 6602, 7), Maps{"world"});
    EXPECT_EQ(door(10470, 0, 0), Maps{"world"});
    EXPECT_EQ(door(10010, 0, 0), Maps{"chapter 10010"});

    // A rebuilt city takes the role's city again.
    CityScene::getCityScene().setSceneId(0);
    CityScene::returnSceneWihtType(0);
    EXPECT_EQ(CityScene::getCityScene().getSceneId(), 6601);
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The board opened over the shipped hub as the daily helper opens it: a refused board gives
// the hub's buttons back; a board taken off the scene while its input is blocked takes its
// blocking layer with it, so the hub takes touches again.
TEST_F(ShippedCity, TheMiningBoardGivesTheCityBackWithItsTouches) {
    const auto hubTakesATap = [&] {
        const std::vector<Ref<Node>> sign = hub->connectedControls("onSign");
        if (sign.empty()) return false;
        kit.tapNode(*sign.front());
        const Ref<SignLayer> window = testkit::EngineKit::findFirst<SignLayer>(kit.scene());
        if (window) window->onExit();
        return window != nullptr;
    };
    net.push("g.getMineNum", Value(1));
    openScreen(entryopen::HideAllBtn);
    ASSERT_TRUE(openScreen("MineLayer", 11));
    kit.step(0.01);
    EXPECT_EQ(buttons->getPosition(), kButtonsHidden);
    ASSERT_EQ(net.lastRequest(413)["cmd"].asInt(), 413);
    Value refused = json(R"({"result": 1})");
    refused.set("desp", UtilTools::UTF8ToGB2312("今日已挖完"));
    net.replyToLast(413, refused);
    kit.step(0.01);
    EXPECT_EQ(kit.lastToast(), "今日已挖完");
    EXPECT_EQ(buttons->getPosition(), kButtonsShown);
    EXPECT_EQ(net.lastRequest(410)["cmd"].asInt(), 0);
    EXPECT_TRUE(hubTakesATap());

    ASSERT_TRUE(openScreen("MineLayer", 11));
    Ref<Node> board;
    for (const Ref<Node>& child : kit.scene()->getChildren()) {
        if (std::string(child->kind()) == "MineLayer") board = child;
    }
    ASSERT_TRUE(board);
    kit.step(0.01);
    EXPECT_FALSE(hubTakesATap());  // blocked while the board is awaited
    board->removeFromParentAndCleanup(true);
    EXPECT_TRUE(hubTakesATap());
}

}  // namespace
}  // namespace vek
