/*
 * Runs the hub as a whole inside a HubWorld and checks what a player would notice: buttons,
 * counters, popups, toasts and opened windows. A test changes the player record first and then
 * announces the change with a notice or with updateOpenUi(10), because the hub reacts to the
 * announcement and not to the record. Time passes only through step and stepFor on the kit, so
 * animations are checked at exact moments. The unlock model lives in GlobalData and outlasts a
 * hub, which is why several tests replace the scene and build the hub again.
 */
#include "hub/MainUILayer.h"

#include <gtest/gtest.h>

#include "core/EntryPoints.h"

#include "core/Event.h"
#include "core/GlobalCache.h"
#include "core/EventDispatcher.h"
#include "core/host/CityScene.h"
#include "core/host/GuideLayer.h"
#include "core/host/MusicFactory.h"
#include "host/engine/Label.h"
#include "host/ui/BaseScene.h"
#include "hub/HubWorld.h"
#include "hub/NewBtnAnimation.h"
#include "hub/ShengjiLayer.h"
#include "hub/UiOpenLayer.h"

namespace vek {
namespace {

using hubtest::HubWorld;
using testkit::EngineKit;
using testkit::json;
using Names = std::vector<std::string>;

// Turns nodes back into member names by comparing pointers and keeps the order of the given
// buttons. A button whose name is not in the list below is left out without a failure, so new
// buttons must be added there.
Names namesOf(const std::vector<Ref<Node>>& buttons, const MainUILayer& hub) {
    Names names;
    for (const Ref<Node>& b : buttons) {
        for (const char* name : {"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai", "btnBangPai", "btnMail",
                                 "btnChongzhi", "btnShancheng", "btnHuodong", "btnFirstRecharge", "btnLiBao",
                                 "btnCanWu", "btnSign", "btnSmallHelper", "btnMap", "btnWulin"}) {
            if (hub.getNode(name) == b) names.push_back(name);
        }
    }
    return names;
}

std::string counterText(const MainUILayer& hub, const char* holder) {
    auto label = std::dynamic_pointer_cast<Label>(hub.getNode(holder)->getChildByTag(1));
    return label ? label->getString() : "<none>";
}

// Counts the requests with this command that the connection has on record, so a test clears the
// record first to count a single step.
int requestsOf(HubWorld& world, int cmd) {
    int n = 0;
    for (const Value& r : world.net().requests()) n += r["cmd"].asInt() == cmd ? 1 : 0;
    return n;
}

// Searches the current scene only. The returned references keep the fly-ins alive, so a test can
// still ask one whether it moves after it has left the scene.
std::vector<Ref<UiOpenLayer>> flyIns(HubWorld& world) { return EngineKit::findAll<UiOpenLayer>(world.kit().scene()); }

// The unlock scenario: the role push builds the lists, the base push rolls the counters, a
// progress step flies the new buttons in.
TEST(HubScenario, RoleAndBasePushesThenAProgressStepFliesTheNewButtonsIn) {
    HubWorld world(1010, 1);
    Ref<MainUILayer> hub = world.enterCity();
    EXPECT_EQ(namesOf(hub->menuButtons(), *hub), (Names{"btnPerson", "btnEquip", "btnXinFa", "btnJingMai"}));
    EXPECT_EQ(namesOf(hub->leftButtons(), *hub), (Names{"btnCanWu"}));
    EXPECT_EQ(namesOf(hub->rightButtons(), *hub), (Names{"btnChongzhi"}));
    EXPECT_EQ(hub->getNode("btnCanWu")->getPosition(), (Point{260, 539}));
    EXPECT_EQ(hub->getNode("btnChongzhi")->getPosition(), (Point{915, 590}));
    EXPECT_TRUE(hub->getNode("btnCanWu")->isVisible());
    EXPECT_FALSE(hub->getNode("btnSign")->isVisible());
    EXPECT_FALSE(hub->isMenuOpened());

    EXPECT_EQ(counterText(*hub, "moneyNd"), "1000");
    EXPECT_EQ(counterText(*hub, "goldNd"), "20");
    EXPECT_EQ(counterText(*hub, "heartNd"), "60");
    EXPECT_EQ(hub->getNode("goldNd")->getChildByTag(1)->getColor(), (Color3B{230, 230, 0}));

    // Setting the value changes nothing on screen; the notice in the next line starts the roll.
    world.player().gBase.set("money", 1500);
    world.net().notice("g.base");
    // The roll from 1000 to 1500 must still be under way after 0.5 s and finished after 1.1 s, so
    // both checks keep some distance from its end.
    world.kit().stepFor(0.5);
    const int midway = std::atoi(counterText(*hub, "moneyNd").c_str());
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 1500);
    world.kit().stepFor(0.6);
    EXPECT_EQ(counterText(*hub, "moneyNd"), "1500");

    // Quest 1010 done: the martial-arts menu button and the events bar button unlock, and the
    // step's guide starts.
    world.player().gBase.set("taskState", 2);
    // Drops the requests of the hub's start, so that the count below covers this step alone.
    world.net().clearRequests();
    // The result is false here, together with the guide that this step starts.
    EXPECT_FALSE(world.model()->updateOpenUi(10));
    EXPECT_EQ(requestsOf(world, 488), 2);
    EXPECT_EQ(world.net().lastRequest(488)["sign"].asInt(), 1010);
    EXPECT_EQ(GuideLayer::getInstance().startedGuides(), (Names{"44|25|10"}));
    // The menu was closed before the step. Presenting a new menu button opens it.
    EXPECT_TRUE(hub->isMenuOpened());
    // btnWuXue takes its place before btnJingMai and is not appended at the end. The model's list
    // has the same order as the hub's.
    EXPECT_EQ(namesOf(hub->menuButtons(), *hub), (Names{"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai"}));
    EXPECT_EQ(world.model()->getShowBtns(), (Names{"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai"}));
    // Presenting an entry takes it off its pending list, which is what keeps a later build from
    // showing it again.
    EXPECT_TRUE(world.model()->getNewOpenUi().empty());
    EXPECT_TRUE(world.model()->getRightNewOpenUi().empty());

    std::vector<Ref<UiOpenLayer>> shown = flyIns(world);
    ASSERT_EQ(shown.size(), 2u);
    // The test does not depend on which fly-in comes first, so both targets are collected and
    // searched.
    std::vector<Point> targets{shown[0]->localTarget(), shown[1]->localTarget()};
    EXPECT_NE(std::find(targets.begin(), targets.end(), Point{740, 50}), targets.end()) << "menu slot 2";
    // This is the point the icon flies to, not the place of the button: btnHuodong ends up at 835,
    // 590.
    EXPECT_NE(std::find(targets.begin(), targets.end(), Point{920, 585}), targets.end()) << "right bar";
    EXPECT_EQ(shown[0]->getZOrder(), 511);
    // The guide is held back while fly-ins stand, and is free again once the last one has gone.
    EXPECT_TRUE(GuideLayer::getInstance().isDelayTime());

    world.kit().touch(480, 320);  // before 1.4 s: nothing
    EXPECT_FALSE(shown[0]->isMoving() || shown[1]->isMoving());
    world.kit().stepFor(1.5);
    world.kit().touch(480, 320);
    // Comparing the two flags for inequality holds only when exactly one of them moves.
    EXPECT_NE(shown[0]->isMoving(), shown[1]->isMoving()) << "one touch moves one fly-in";
    // 0.6 s is enough for one flight to end and for the fly-in to leave the scene.
    world.kit().stepFor(0.6);
    EXPECT_EQ(flyIns(world).size(), 1u);
    world.kit().touch(480, 320);
    world.kit().stepFor(0.6);
    EXPECT_TRUE(flyIns(world).empty());
    EXPECT_FALSE(GuideLayer::getInstance().isDelayTime());
    // Each finished fly-in updates the guide once, so two of them give 2.
    EXPECT_EQ(GuideLayer::getInstance().updateCount(), 2);

    EXPECT_EQ(hub->getNode("btnWuXue")->getPosition(), (Point{740, 50}));
    EXPECT_TRUE(hub->getNode("btnHuodong")->isVisible());
    EXPECT_EQ(hub->getNode("btnHuodong")->getPosition(), (Point{835, 590}));
}

TEST(HubScenario, PendingButtonsOutliveTheHubAndFlyInAtTheNextBuild) {
    HubWorld world(1011, 0);
    world.enterCity();
    // Replacing the scene takes the hub down, while the model in GlobalData stays and goes on
    // collecting.
    world.kit().director().replaceScene(BaseScene::create());
    EXPECT_FALSE(mainInstance());

    world.player().gBase.set("taskState", 1);  // two menu rows, a left and a right one
    // No hub stands at this moment, so the new entries can only wait in the pending lists until
    // the next build.
    EXPECT_TRUE(world.model()->updateOpenUi(10));
    Ref<MainUILayer> hub = getMainUI();
    // One menu entry per presentation; the bar entries all at once; the new left button is
    // marked (prompt type 1 flies in, 0 is marked).
    EXPECT_EQ(world.model()->getNewOpenUi().size(), 1u);
    EXPECT_TRUE(world.model()->getLeftNewOpenUi().empty());
    EXPECT_TRUE(world.model()->getRightNewOpenUi().empty());
    // Two menu entries were pending and one was taken, so one menu fly-in stands beside the one
    // from the left bar. The shop button on the right is marked and does not fly.
    EXPECT_EQ(flyIns(world).size(), 2u);  // the menu entry and the sign-in button
    EXPECT_TRUE(hub->getNode("btnShancheng")->isVisible());

    world.net().notice("openUI");  // the next presentation takes the other menu entry
    EXPECT_TRUE(world.model()->getNewOpenUi().empty());
}

// The return from every won fight asks the model again at the same progress.
TEST(HubScenario, AStepAskedAgainAtTheSameProgressPresentsNothingTwice) {
    HubWorld world(1011, 0);
    Ref<MainUILayer> hub = world.enterCity();
    world.player().gBase.set("taskState", 1);
    EXPECT_TRUE(world.model()->updateOpenUi(10));
    world.net().notice("openUI");  // the second menu entry
    world.kit().stepFor(1.5);
    // One touch sends off one fly-in. Two menu entries and the sign-in button make three, so four
    // rounds leave one to spare.
    for (int i = 0; i < 4; ++i) {
        world.kit().touch(480, 320);
        world.kit().stepFor(0.6);
    }
    ASSERT_TRUE(flyIns(world).empty());
    const Names menu{"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai", "btnMail", "btnBangPai"};
    ASSERT_EQ(world.model()->getShowBtns().size(), menu.size());
    // The number of marks is noted before the step is repeated, since a second presentation would
    // put another mark on the same button.
    const size_t shopMarks = EngineKit::findAll<NewBtnAnimation>(hub->getNode("btnShancheng")).size();
    EXPECT_EQ(shopMarks, 1u);

    // Same task and same state as before: the call still returns true but must add no button, no
    // mark and no fly-in.
    EXPECT_TRUE(world.model()->updateOpenUi(10));
    EXPECT_TRUE(flyIns(world).empty());
    EXPECT_EQ(world.model()->getShowBtns().size(), menu.size());
    EXPECT_EQ(hub->menuButtons().size(), menu.size());
    EXPECT_EQ(EngineKit::findAll<NewBtnAnimation>(hub->getNode("btnShancheng")).size(), shopMarks);

    // Nor at the next build of the hub.
    world.kit().director().replaceScene(BaseScene::create());
    Ref<MainUILayer> next = getMainUI();
    EXPECT_TRUE(flyIns(world).empty());
    EXPECT_EQ(next->menuButtons().size(), menu.size());
}

TEST(HubScenario, AFeatureWithoutAButtonFliesItsIconOnce) {
    struct Case {
        int task;
        int state;
        std::optional<Point> target;
    };
    // The first two steps announce a feature by an icon with a target of its own, and the third
    // step has nothing to fly. Each case gets a fresh world, so no announcement carries over.
    for (const Case& c : {Case{1013, 1, Point{335, 623}}, Case{1018, 2, Point{920, 585}}, Case{1020, 1, std::nullopt}}) {
        SCOPED_TRACE(c.task);
        HubWorld world(c.task, 0);
        world.enterCity();
        world.player().gBase.set("taskState", c.state);
        world.model()->updateOpenUi(10);
        std::vector<Ref<UiOpenLayer>> shown = flyIns(world);
        ASSERT_EQ(shown.size(), c.target ? 1u : 0u);
        if (!c.target) continue;
        EXPECT_EQ(shown[0]->localTarget(), *c.target);
        // The pending id is back at 0 once the icon stands. Without that the repeated call below
        // could announce it again.
        EXPECT_EQ(world.model()->getNoneBtnId(), 0);
        world.kit().stepFor(1.5);
        world.kit().touch(480, 320);
        world.kit().stepFor(0.6);
        world.model()->updateOpenUi(10);
        EXPECT_TRUE(flyIns(world).empty()) << "announced once";
    }
}

TEST(HubGuideStart, AStartingGuideClosesTheLevelUpPopupAndAFlyInGoingWithItsSceneLetsTheGuideGo) {
    HubWorld world(1010, 1);
    world.enterCity();
    // The popup is opened directly, without a level change, so that it is already standing when
    // the guide starts. It is found by its tag 1989.
    ShengjiLayer::open(11, 12);
    ASSERT_TRUE(world.kit().scene()->getChildByTag(1989));
    world.player().gBase.set("taskState", 2);
    EXPECT_FALSE(world.model()->updateOpenUi(10));
    EXPECT_FALSE(world.kit().scene()->getChildByTag(1989));
    const size_t standing = flyIns(world).size();
    ASSERT_EQ(standing, 2u);
    EXPECT_TRUE(GuideLayer::getInstance().isDelayTime());

    // The count is compared with its value just before the scene goes, so earlier updates do not
    // matter. Two standing fly-ins must add 2.
    const int updates = GuideLayer::getInstance().updateCount();
    // Nobody touches the fly-ins here; they go down with their scene and still have to release the
    // guide, or it would stay on hold for good.
    world.kit().director().replaceScene(BaseScene::create());
    EXPECT_FALSE(GuideLayer::getInstance().isDelayTime()) << "no fly-in is left to release the guide";
    EXPECT_EQ(GuideLayer::getInstance().updateCount(), updates + static_cast<int>(standing));
}

TEST(HubModel, OnlyTheFirstCallBuildsAndOnlyStepTenStepsAfterIt) {
    HubWorld world(1010, 2);
    // The model is taken without enterCity, so no notice and no hub has built it yet.
    Ref<UiOpenData> model = world.model();
    ASSERT_FALSE(model->isBuilt());
    // The first call takes over the current progress as it is: five menu buttons count as shown,
    // nothing is pending and no guide starts.
    EXPECT_TRUE(model->updateOpenUi(10)) << "the build, even when asked for a step";
    EXPECT_TRUE(model->isBuilt());
    EXPECT_TRUE(model->getNewOpenUi().empty());
    EXPECT_TRUE(GuideLayer::getInstance().startedGuides().empty());
    EXPECT_EQ(model->getShowBtns().size(), 5u);

    world.player().gBase.set("task", 1011);
    world.player().gBase.set("taskState", 1);
    // The call returns true although two new menu rows are due at this progress, so the result
    // alone does not tell whether anything was collected. Asking with 10 finds both.
    EXPECT_TRUE(model->updateOpenUi(-1));
    EXPECT_TRUE(model->getNewOpenUi().empty()) << "-1 after the build does nothing";
    EXPECT_TRUE(model->updateOpenUi(10));
    EXPECT_EQ(model->getNewOpenUi().size(), 2u);
}

// The server sends "g.role" only after role creation: a returning role's hub, and the hub after
// a return to login, build the model themselves and show the buttons of the progress.
TEST(HubBuild, WithoutARoleNoticeTheHubBuildsTheModelAndShowsTheProgressButtons) {
    HubWorld world(1010, 1);
    Ref<MainUILayer> hub = getMainUI();  // a returning role: no notice came
    world.kit().step(0.01);
    ASSERT_TRUE(world.model()->isBuilt());
    const Names menu = namesOf(hub->menuButtons(), *hub);
    const Names left = namesOf(hub->leftButtons(), *hub);
    const Names right = namesOf(hub->rightButtons(), *hub);
    EXPECT_EQ(menu, (Names{"btnPerson", "btnEquip", "btnXinFa", "btnJingMai"}));
    EXPECT_EQ(left, (Names{"btnCanWu"}));
    EXPECT_EQ(right, (Names{"btnChongzhi"}));
    EXPECT_TRUE(hub->getNode("btnCanWu")->isVisible());

    // Back to login and in again: the cache is new, no notice comes, the same buttons show.
    world.kit().director().replaceScene(BaseScene::create());
    ASSERT_FALSE(mainInstance());
    // Clears the cached data as a return to login does. The model is unbuilt afterwards, so the
    // next hub has to build it from the player record.
    exitClearData();
    ASSERT_FALSE(world.model()->isBuilt());
    Ref<MainUILayer> again = getMainUI();
    world.kit().step(0.01);
    // The test still holds the old hub, so its address cannot be reused and the comparison really
    // tells two hubs apart.
    EXPECT_NE(again, hub);
    EXPECT_EQ(namesOf(again->menuButtons(), *again), menu);
    EXPECT_EQ(namesOf(again->leftButtons(), *again), left);
    EXPECT_EQ(namesOf(again->rightButtons(), *again), right);
    EXPECT_TRUE(again->getNode("btnCanWu")->isVisible());
}

TEST(HubBuild, GreetsWithTheEventsOncePerLoginAndNotAfterAFight) {
    {
        HubWorld world;
        world.enterCity();
        const hubtest::OpenedWindow* greeting = world.lastOpened(hubopen::KaiFuMainLayer);
        ASSERT_TRUE(greeting);
        EXPECT_EQ(greeting->args.integer(1), 11);
        EXPECT_EQ(greeting->args.integer(2), 401);
        // The greeting pointer leads into the recorded list, so it is read before this call and
        // not after it.
        world.clearOpened();
        world.kit().director().replaceScene(BaseScene::create());
        getMainUI();
        EXPECT_FALSE(world.lastOpened(hubopen::KaiFuMainLayer));
    }
    {
        HubWorld world;
        // A waiting fight value marks this entry as a return from a fight, which suppresses the
        // greeting but still counts as a build.
        shareVekMgr().addFightValue(json(R"({"s": 5})"));
        world.enterCity();
        EXPECT_FALSE(world.lastOpened(hubopen::KaiFuMainLayer));
        // With the fight value gone, only the build count can hold the greeting back. The two
        // builds ask the rule with (0, fight) and then (1, no fight), and both answer no.
        shareVekMgr().popFightValue();
        world.kit().director().replaceScene(BaseScene::create());
        getMainUI();
        EXPECT_FALSE(world.lastOpened(hubopen::KaiFuMainLayer)) << "the count is already 1";
        EXPECT_EQ(GlobalData::getInstance().getLoadSceneCount(), 2);
    }
}

TEST(HubBuild, ExitStopsTheListenersAndTheTimer) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    EXPECT_TRUE(hub->notifyScheduled());
    world.kit().director().replaceScene(BaseScene::create());
    EXPECT_FALSE(mainInstance());
    EXPECT_FALSE(hub->notifyScheduled());
    // The test keeps the hub alive after its exit, so the old label can still be read. It must
    // stay at 1000 although the money changes and the notice arrives.
    world.player().gBase.set("money", 7);
    world.net().notice("g.base");
    world.kit().stepFor(1.5);
    EXPECT_EQ(counterText(*hub, "moneyNd"), "1000");
    // No other listener for the money event may be left either, or a later hub would share it with
    // a dead one.
    EXPECT_FALSE(EventDispatcher::getInstance().exist(Event::updateMoney));
}

TEST(HubLevelUp, ShownOnARiseAfterTheFirstBuildAndNeverForARiseDuringAGuide) {
    HubWorld world(1010, 1, 12);
    Ref<MainUILayer> hub = world.enterCity();
    // The first build only records level 12, so the 13 below is the first rise to be seen.
    EXPECT_FALSE(world.kit().scene()->getChildByTag(1989));
    EXPECT_EQ(GlobalData::getInstance().getcurLevel(), 12);

    world.player().gRole.set("lev", 13);
    world.net().notice("g.role");
    auto popup = std::dynamic_pointer_cast<ShengjiLayer>(world.kit().scene()->getChildByTag(1989));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getZOrder(), 102);
    // Old level, new level, energy before and energy now. One level is worth 30, so 60 - 30 = 30
    // is shown as the value before.
    EXPECT_EQ(EngineKit::texts(popup), (Names{"12", "13", "30", "60"}));
    world.kit().press(*popup, "onHc");
    EXPECT_FALSE(world.kit().scene()->getChildByTag(1989));

    // The level label and the city figure follow at the next showAllBtn, once.
    EXPECT_EQ(hub->getNodeAs<Label>("lvLb")->getString(), "Lv.12");
    hub->showAllBtn();
    // The second call finds the level unchanged and must not update the city figure again, hence
    // the single player update below.
    hub->showAllBtn();
    EXPECT_EQ(hub->getNodeAs<Label>("lvLb")->getString(), "Lv.13");
    EXPECT_EQ(CityScene::getCityScene().playerUpdates(), 1);
    EXPECT_EQ(CityScene::getCityScene().shownLevel(), 13);

    // The rise to 14 happens while a guide runs. It counts as seen at that moment, so the notice
    // after the guide finds 14 against 14 and the popup is dropped, not postponed.
    shareVekMgr().setGuideState(true, 44);
    world.player().gRole.set("lev", 14);
    world.net().notice("g.role");
    shareVekMgr().setGuideState(false, 0);
    world.net().notice("g.role");
    EXPECT_FALSE(world.kit().scene()->getChildByTag(1989));
}

TEST(HubLevelUp, PopupShowsLevelsAndEnergyAndClosesAtOnceDuringAGuide) {
    HubWorld world;
    world.player().gBase.set("energy", 150);
    Ref<ShengjiLayer> shown = ShengjiLayer::open(9, 11);
    // From 9 to 11 is two levels, so the energy before is 150 - 2 * 30 = 90.
    EXPECT_EQ(EngineKit::texts(shown), (Names{"9", "11", "90", "150"}));
    EXPECT_TRUE(shown->isRunning());

    shareVekMgr().setGuideState(true, 5);
    // open returns a popup even during a guide, but one that is already closed and not running.
    // Callers get a valid reference in both cases.
    Ref<ShengjiLayer> during = ShengjiLayer::open(9, 11);
    EXPECT_TRUE(during->isClosed());
    EXPECT_FALSE(during->isRunning());
    // Both calls play the sound, the popup that closed at once included.
    EXPECT_EQ(MusicFactory::getInstance().effects().size(), 2u);
}

TEST(HubGates, GatedButtonsExplainThemselvesOrOpen) {
    HubWorld world(1012, 1);
    Ref<MainUILayer> hub = world.enterCity();
    // Entering the city has already recorded the events greeting, which would spoil the check for
    // an empty list below.
    world.clearOpened();
    world.kit().press(*hub, "onAddMoney");
    EXPECT_EQ(world.kit().lastToast(), "此功能暂未开放");
    world.kit().press(*hub, "onWulin");
    EXPECT_EQ(world.kit().lastToast(), "武林大会转职后开启");
    EXPECT_TRUE(world.opened().empty());

    // The two buttons have separate conditions: the money button waits for task 1013 and the
    // contest button for a zhiye other than 0.
    world.player().gBase.set("task", 1013);
    GlobalData::getInstance().getBase2Data().zhiye = 1;
    world.kit().press(*hub, "onAddMoney");
    world.kit().press(*hub, "onWulin");
    EXPECT_EQ(world.openedNames(), (Names{"ZhaoCaiJinBaoLayer", "WudouLayer"}));
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0})) << "these keep the buttons";
}

TEST(HubGates, WindowsOpenWithTheirZOrderTagAndTab) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    // hides tells whether the hub moves its buttons away when the window opens. onRecharge and
    // onAddGold open the same window and differ only in this.
    struct Case {
        const char* callback;
        const char* opener;
        int tag;
        bool hides;
    };
    const Case cases[] = {
        {"onPerson", "PackageAttribute", 400, true},  {"onEquip", "QhWindow", 300, true},
        {"onXinFa", "XinfaMainLayer", 700, true},     {"onWuXue", "WuxueLayer", 100, true},
        {"onJingMai", "JmWindow", 600, true},         {"onAchieve", "HcWindow", 500, true},
        {"onBangPai", "FactionMainLayer", 200, true}, {"onMail", "LetterLayer", 1001, true},
        {"onLiBao", "MailMainLayer", kNoTag, true},   {"onCanWu", "CanWuLayer", kNoTag, true},
        {"onSign", "SignLayer", kNoTag, true},        {"onSmallHelper", "DailyActivity", kNoTag, true},
        {"onMap", "WorldMap", kNoTag, true},          {"onShop", "ShopWindow", kNoTag, true},
        {"onRecharge", "ChongWindow", kNoTag, true},  {"onFirstRecharge", "FirstRechargeWin", kNoTag, true},
        {"onActivity", "KaiFuMainLayer", 401, false}, {"onAddGold", "ChongWindow", kNoTag, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        // Puts the buttons back on screen, since the case before may have moved them to -640 and a
        // window that keeps them would then fail.
        hub->showAllBtn();
        world.clearOpened();
        ASSERT_TRUE(world.kit().press(*hub, c.callback));
        const hubtest::OpenedWindow* window = world.lastOpened(c.opener);
        ASSERT_TRUE(window);
        // Argument 1 is the z-order and argument 2 the tag, kNoTag where the window has none. What
        // follows from argument 3 on depends on the window.
        EXPECT_EQ(window->args.integer(1), 11);
        EXPECT_EQ(window->args.integer(2), c.tag);
        EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), c.hides ? (Point{0, -640}) : (Point{0, 0}));
    }
    // Tabs follow the hints: the forge hint itself, the realm tab for meridian hint 2.
    world.kit().press(*hub, "onEquip");
    world.kit().press(*hub, "onJingMai");
    world.kit().press(*hub, "onMail");
    EXPECT_EQ(world.lastOpened("QhWindow")->args.integer(3), 0);
    EXPECT_EQ(world.lastOpened("JmWindow")->args.integer(3), 0);
    EXPECT_FALSE(world.lastOpened("LetterLayer")->args.boolean(3));
    // One waiting invitation is enough to turn the flag for the letter window from false to true.
    GlobalData::getInstance().setInviteCount(1);
    world.kit().press(*hub, "onMail");
    EXPECT_TRUE(world.lastOpened("LetterLayer")->args.boolean(3));
    // The head opens the same window as onPerson, with argument 3 set to true.
    world.kit().press(*hub, "onPersonHead");
    EXPECT_TRUE(world.lastOpened("PackageAttribute")->args.boolean(3));
}

TEST(HubEnergy, TheReplyOf395LeadsToThePromptThePurchaseOrItsDesp) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.kit().press(*hub, "onAddEnergy");
    const Value request = world.net().lastRequest(395);
    EXPECT_EQ(request.size(), 3u) << "cmd, id and cid only";

    // No purchases left: the hub asks first and opens the recharge window only after the player
    // confirms.
    world.net().replyToLast(395, json(R"({"result": 0, "energyBuyNum": 0})"));
    ASSERT_TRUE(world.kit().topDialog());
    EXPECT_EQ(world.kit().topDialog()->getText(),
              "体力购买\n次数不够，升级VIP可以获取更多的体力购买次数，点击确定可以查看更多的VIP特权！");
    world.kit().answerDialog(true);
    const hubtest::OpenedWindow* recharge = world.lastOpened("ChongWindow");
    ASSERT_TRUE(recharge);
    EXPECT_TRUE(recharge->args.boolean(3)) << "the VIP page";
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));

    world.kit().press(*hub, "onAddEnergy");
    Value refused = Value::object();
    refused.set("result", 3);
    // The text is set as raw bytes because the reply carries GB2312 while the toast is compared as
    // UTF-8, so the check covers the conversion too.
    refused.set("desp", std::string("\xCF\xB5\xCD\xB3\xC3\xA6"));  // "系统忙" in GB2312
    world.net().replyToLast(395, refused);
    EXPECT_EQ(world.kit().lastToast(), "系统忙");
    // A result other than 0 ends with the toast; the purchase window stays closed.
    EXPECT_FALSE(world.lastOpened("BuyEnergyLayer"));

    world.kit().press(*hub, "onAddEnergy");
    world.net().replyToLast(395, json(R"({"result": 0, "energyBuyNum": 2})"));
    const hubtest::OpenedWindow* buy = world.lastOpened("BuyEnergyLayer");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->args.integer(3), 0);
    // The hub passes itself along as argument 4, so the purchase window can reach the hub that
    // opened it.
    EXPECT_EQ(buy->args.as<MainUILayer>(4), hub);
}

TEST(HubEnergy, AReplyAfterTheHubWentDoesNothing) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.kit().press(*hub, "onAddEnergy");
    // The request is still unanswered when the hub leaves. The test holds a reference, so the hub
    // object exists when the reply comes, and the reply has to be ignored because the hub is no
    // longer on stage.
    world.kit().director().replaceScene(BaseScene::create());
    world.net().replyToLast(395, json(R"({"result": 0, "energyBuyNum": 0})"));
    EXPECT_FALSE(world.kit().topDialog());
}

TEST(HubMenu, OpensAndClosesOnTheVirtualClock) {
    HubWorld world;
    // Must be set before enterCity, where the model reads the rows. Three buttons keep the timing
    // below easy to follow.
    shareMap().setTable("zjm.data", json(R"([
        {"pos": 1, "name": "btnPerson", "task": 1001, "taskStatus": 0},
        {"pos": 2, "name": "btnEquip", "task": 1001, "taskStatus": 0},
        {"pos": 3, "name": "btnXinFa", "task": 1001, "taskStatus": 0}])"));
    Ref<MainUILayer> hub = world.enterCity();
    // Three buttons take slots 3, 2 and 0, in the order of their rows.
    const Point slot3{660, 50}, slot2{740, 50}, slot0{820, 50};
    world.kit().press(*hub, "onMenu");
    EXPECT_TRUE(hub->isMenuOpened());
    EXPECT_EQ(hub->getNode("btnXinFa")->getPosition(), (Point{1010, 50})) << "starts right of the screen";
    // All moves begin together and last 0.05, 0.10 and 0.15 s, so each step of 0.05 s brings in
    // exactly one more button.
    world.kit().step(0.05);
    EXPECT_EQ(hub->getNode("btnPerson")->getPosition(), slot3);
    EXPECT_NE(hub->getNode("btnEquip")->getPosition(), slot2);
    world.kit().step(0.05);
    EXPECT_EQ(hub->getNode("btnEquip")->getPosition(), slot2);
    EXPECT_NE(hub->getNode("btnXinFa")->getPosition(), slot0);
    world.kit().step(0.05);
    EXPECT_EQ(hub->getNode("btnXinFa")->getPosition(), slot0);
    world.kit().step(0.05);
    // The chat background leaves the lower edge while the menu is open and has arrived after 0.20
    // s in all.
    EXPECT_EQ(hub->mChatBg->getPosition(), (Point{210, -50}));

    world.kit().press(*hub, "onMenu");
    EXPECT_FALSE(hub->isMenuOpened());
    world.kit().step(0.1);
    // Closing sends the buttons to x 990, not to the 1010 from which they start when the menu
    // opens.
    EXPECT_EQ(hub->getNode("btnPerson")->getPosition(), (Point{990, 50}));
    world.kit().step(0.1);
    EXPECT_EQ(hub->mChatBg->getPosition(), (Point{210, 53}));
}

TEST(HubBars, OnlyTheFirstFourLeftAndSixRightShow) {
    struct Case {
        const char* rows;
        std::vector<std::pair<const char*, Point>> shown;
        std::vector<const char*> hidden;
    };
    // The rows are out of order on purpose: btnMap comes first in the text but has the highest
    // pos, so it is the one left without a place. In the second case btnCanWu stands in the right
    // bar, because pos selects the bar and not the name. btnSign is hidden there because it has no
    // row.
    const Case cases[] = {
        {R"([{"pos": 24, "name": "btnMap", "task": 1001}, {"pos": 20, "name": "btnCanWu", "task": 1001},
             {"pos": 21, "name": "btnSign", "task": 1001}, {"pos": 22, "name": "btnSmallHelper", "task": 1001},
             {"pos": 23, "name": "btnWulin", "task": 1001}])",
         {{"btnCanWu", {260, 539}}, {"btnSign", {330, 539}}, {"btnSmallHelper", {400, 539}}, {"btnWulin", {470, 539}}},
         {"btnMap"}},
        {R"([{"pos": 36, "name": "btnMap", "task": 1001}, {"pos": 30, "name": "btnChongzhi", "task": 1001},
             {"pos": 31, "name": "btnShancheng", "task": 1001}, {"pos": 32, "name": "btnHuodong", "task": 1001},
             {"pos": 33, "name": "btnFirstRecharge", "task": 1001}, {"pos": 34, "name": "btnLiBao", "task": 1001},
             {"pos": 35, "name": "btnCanWu", "task": 1001}])",
         {{"btnChongzhi", {915, 590}}, {"btnShancheng", {835, 590}}, {"btnLiBao", {625, 590}}, {"btnCanWu", {550, 590}}},
         {"btnMap", "btnSign"}},
    };
    for (const Case& c : cases) {
        HubWorld world;
        // Replaces the fixture rows before the hub is built. The rows carry no taskStatus, and
        // reaching their task is enough to unlock them.
        shareMap().setTable("zjm.data", json(c.rows));
        Ref<MainUILayer> hub = world.enterCity();
        for (const auto& [name, at] : c.shown) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(hub->getNode(name)->isVisible());
            EXPECT_EQ(hub->getNode(name)->getPosition(), at);
        }
        for (const char* name : c.hidden) EXPECT_FALSE(hub->getNode(name)->isVisible()) << name;
    }
}

TEST(HubChat, TheTickerKeepsTheLastTwoMessages) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    auto line = [&](int tag) {
        auto label = std::dynamic_pointer_cast<Label>(hub->mChatBg->getChildByTag(tag));
        return label ? label->getString() : std::string("<none>");
    };
    hub->addOneMsg(json(R"({"t": 1, "s": "alpha.s1", "c": "A"})"));
    // The part of the sender from the dot on is cut, so "alpha.s1" shows as "alpha".
    EXPECT_EQ(line(1), "alpha");
    EXPECT_EQ(line(2), ":A");
    EXPECT_EQ(line(4), "<none>");
    hub->addOneMsg(json(R"({"t": 4, "s": "beta", "c": "B"})"));
    EXPECT_EQ(line(2), ":A");
    EXPECT_EQ(line(5), ":B");
    hub->addOneMsg(json(R"({"t": 8, "s": "x", "c": "C"})"));
    // The third message pushes A out. B moves up and takes over tags 1 and 2 at height 50, which
    // frees the lower line for C.
    EXPECT_EQ(line(2), ":B");
    EXPECT_EQ(line(1), "beta");
    EXPECT_EQ(hub->mChatBg->getChildByTag(1)->getPositionY(), 50);
    // A message of type 8 shows this fixed name in place of its sender "x", and its text is red.
    EXPECT_EQ(line(4), "系统");
    EXPECT_EQ(line(5), ":C");
    EXPECT_EQ(hub->mChatBg->getChildByTag(5)->getColor(), (Color3B{255, 0, 0}));
    auto icon = std::dynamic_pointer_cast<Sprite>(hub->mChatBg->getChildByTag(6));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getDisplayFrameName(), "sign_chat3.png");
    EXPECT_EQ(icon->getPosition(), (Point{95, 25}));

    // Types 0 and 16 do not belong in the ticker, so both lines must stay as they were.
    hub->addOneMsg(json(R"({"t": 0, "s": "area", "c": "D"})"));
    hub->addOneMsg(json(R"({"t": 16, "s": "pop", "c": "E"})"));
    EXPECT_EQ(line(2), ":B");
    EXPECT_EQ(line(5), ":C");
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

TEST(HubSampleData, EveryShippedUnlockRowNamesAHubMember) {
    // A progress far along, so that the rows of the shipped table are unlocked when the hub is
    // built.
    hubtest::HubWorld world(2000, 2);
    // Switches from the fixtures to the shipped tables. This has to come before enterCity, which
    // reads them.
    shareMap().setDataDir(std::string(VEK_RESOURCE_DIR) + "/data");
    Ref<MainUILayer> hub = world.enterCity();
    const std::vector<UnlockRow> rows = readUnlockRows(shareMap().getDataFormFile("zjm.data"));
    ASSERT_FALSE(rows.empty());
    for (const UnlockRow& row : rows) {
        // A row with pos 0 has no button in the hub, so its name need not belong to a member.
        if (row.pos == 0) continue;
        EXPECT_TRUE(hub->getNode(row.name)) << row.name;
    }
    EXPECT_EQ(hub->menuButtons().size(), 7u);
    // The list holds the unlocked buttons, not the visible ones: five are unlocked here although
    // the left bar has places for four.
    EXPECT_EQ(hub->leftButtons().size(), 5u);
    EXPECT_EQ(hub->rightButtons().size(), 5u);
    EXPECT_FALSE(shareMap().getDataFormFile("functionOpenSeq.data").isNull());
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

using hubtest::HubWorld;

TEST(HubMaps, TheDungeonPromptOpensOneChapterMapAndTheGoldPromptClosesTheMaps) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.kit().press(*hub, "onAddYue");
    ASSERT_TRUE(world.kit().topDialog());
    EXPECT_EQ(world.kit().topDialog()->getText(), "是否前往副本？");
    world.kit().answerDialog(true);
    const hubtest::OpenedWindow* chapter = world.lastOpened("TranscriptMap");
    ASSERT_TRUE(chapter);
    // The value is nowFightFubenId from the record that role() builds.
    EXPECT_EQ(chapter->args.integer(3), 10230) << "the role's current stage";
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));

    hub->_transcriptMap = Node::create();  // the opener keeps the map it opened
    world.clearOpened();
    // Called directly as the confirmed prompt would call it, now with a chapter map already held.
    hub->onDialog2Yue();
    EXPECT_TRUE(world.opened().empty()) << "an open chapter map stays, nothing else opens";

    hub->_map = Node::create();
    // The gold prompt first runs the closers of the maps and the stage window and then opens the
    // recharge window. The order matters, because the new window must not end up among maps that
    // are about to close.
    hub->onDialog2Sure();
    EXPECT_EQ(world.openedNames(),
              (std::vector<std::string>{"WorldMap.onExit", "TranscriptMap.onExit", "FubenWLayer.onExit", "ChongWindow"}));
    EXPECT_FALSE(hub->_map);
    // Both references are dropped along with the maps, otherwise the dungeon prompt would take a
    // closed map for an open one.
    EXPECT_FALSE(hub->_transcriptMap);
}

TEST(HubMaps, TheHostsMapClosingBringsTheMapButtonAndTheButtonsBack) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    hub->hideMapBtn();
    hub->hideAllBtn();
    // The level changes without a notice, so the label can only follow through the refresh that
    // comes with showing the buttons again.
    world.player().gRole.set("lev", 15);
    // The host reaches the hub through a named opener and needs no reference to it.
    openScreen("addQulCloseWorld");
    EXPECT_TRUE(hub->getNode("btnMap")->isVisible());
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
    EXPECT_EQ(hub->getNodeAs<Label>("lvLb")->getString(), "Lv.15");
    openScreen("MainUILayer.hideAllBtn");
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));
}

TEST(HubMaps, TheReturnRoadsSeeTheMapsTheHubHolds) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    // Nothing is held yet, so both lookups give null. Later they return the very nodes stored in
    // the hub and no copies.
    EXPECT_FALSE(hubWorldMap());
    EXPECT_FALSE(hubTranscriptMap());
    hub->_map = Node::create();
    hub->_transcriptMap = Node::create();
    EXPECT_EQ(hubWorldMap(), hub->_map);
    EXPECT_EQ(hubTranscriptMap(), hub->_transcriptMap);
}

TEST(HubCounters, TheVipBadgeFollowsTheLevel) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    EXPECT_FALSE(hub->getNode("vipLb")->isVisible());
    EXPECT_FALSE(hub->getNode("vSp")->isVisible());
    // The push brings the VIP level, and the g.base notice after it has the hub refresh its
    // counters. At level 0 both the badge and its number are hidden.
    world.net().push("g.base2", testkit::json(R"({"vip": 1})"));
    world.net().notice("g.base");
    EXPECT_TRUE(hub->getNode("vSp")->isVisible());
    EXPECT_EQ(hub->getNodeAs<Label>("vipLb")->getString(), "1");
}

}  // namespace
}  // namespace vek
