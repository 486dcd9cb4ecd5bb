// The where-to-obtain dialog and panel in the shipped client: the rows they build from the
// tables and the player data, and where each row leads.

#include <gtest/gtest.h>

#include "core/host/TaskTrace.h"
#include "host/engine/Sprite.h"
#include "package/FindWorld.h"
#include "shop/ShopBuy.h"
#include "shop/ShopWindow.h"
#include "wuxue/CanWuLayer.h"

namespace vek {
namespace {

using findtest::FindWorld;
using findtest::memberShown;
using findtest::memberText;
using testkit::EngineKit;

constexpr int kBag = 400;

std::vector<int> stagesShown(const FindLayer& dialog) {
    std::vector<int> stages;
    for (int tag = 1; tag <= dialog._size; ++tag) {
        Ref<FubenCell> cell = FindWorld::stageCell(dialog, tag);
        stages.push_back(cell ? cell->stage() : 0);
    }
    return stages;
}

TEST(FindDialog, ListsTheShopRowThenReachedStagesThenLockedOnesWithTheirMarks) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openDialog(w.rootWindow(300, {0, 0}), 300, 6001);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_type, findrules::FirstRow::ShopTool);
    EXPECT_TRUE(dialog->isHaveShop);
    EXPECT_EQ(stagesShown(*dialog), (std::vector<int>{10100, 20030, 10400, 20060}));
    EXPECT_EQ(dialog->getAllowRect(), (Rect{{318, 90}, {330, 460}}));

    // The top: picture, live bag count, name.
    EXPECT_EQ(memberText(*dialog, "num"), "25");
    EXPECT_EQ(memberText(*dialog, "name"), "玄铁");
    EXPECT_EQ(dialog->getNode("iconNode")->getChildrenCount(), 1u);

    // The first row: the shop's picture moved 10 points left, its texts.
    Ref<FirstCell> first = EngineKit::findFirst<FirstCell>(dialog->list().menu->getChildByTag(FindLayer::shopTag));
    ASSERT_TRUE(first);
    auto pic = std::dynamic_pointer_cast<Sprite>(first->getNode("pic"));
    EXPECT_TRUE(pic->isFrameDisplayed("btn_main14.png"));
    EXPECT_EQ(pic->getPositionX(), 45);
    EXPECT_EQ(memberText(*first, "name"), "商店");
    EXPECT_EQ(memberText(*first, "desp"), "商城中可购买该物品");

    struct Row {
        int tag;
        bool lock, elite, tries;
        std::string triesText, head, upper, lower;
    };
    const Row rows[] = {
        {1, false, false, false, "", "head3.png", "青石镇外", "青石镇外·10"},    // boss 201
        {2, false, true, true, "(1/3)", "head2.png", "青石镇外", "青石镇外精英"},  // fought twice, boss 106
        {3, true, false, false, "", "head10.png", "铁剑门", "铁剑门·40"},        // boss 208
        {4, true, true, false, "", "head2.png", "青石镇外", "青石镇外精英"},      // locked elite: mark, no tries
    };
    for (const Row& r : rows) {
        Ref<FubenCell> cell = FindWorld::stageCell(*dialog, r.tag);
        ASSERT_TRUE(cell) << r.tag;
        EXPECT_EQ(memberShown(*cell, "switch"), r.lock) << r.tag;
        EXPECT_EQ(memberShown(*cell, "jyNd"), r.elite) << r.tag;
        EXPECT_EQ(memberShown(*cell, "numNd"), r.tries) << r.tag;
        if (r.tries) {
            EXPECT_EQ(memberText(*cell, "numNd"), r.triesText);
        }
        if (!r.head.empty()) {
            EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(cell->getNode("fbIcon"))->isFrameDisplayed(r.head)) << r.tag;
        }
        EXPECT_EQ(memberText(*cell, "fubenUp"), r.upper) << r.tag;
        EXPECT_EQ(memberText(*cell, "fubenBellow"), r.lower) << r.tag;
    }
    // Four stage rows and the first: 440 points, opened at the top, scrolling.
    const Ref<ScrollView>& view = dialog->list().view;
    EXPECT_EQ(view->getContentSize().height, 440);
    EXPECT_EQ(view->getContentOffset().y, -180);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(dialog->list().menu->getChildByTag(FindLayer::shopTag)->getPosition(), (Point{0, 360}));
    EXPECT_EQ(dialog->list().menu->getChildByTag(4)->getPosition(), (Point{0, 0}));
}

TEST(FindDialog, TheListsSizeDecidesWhetherItScrolls) {
    struct Case {
        int goods;
        bool first;
        int stages;
        double height;
        bool scrolls;
    };
    const Case cases[] = {
        {6201, true, 3, 350, true},     // three stage rows under the shop row
        {3101, false, 2, 170, false},   // no shop row
        {8314, true, 0, 80, false},     // a manual: the comprehension row only
        {5002, true, 0, 80, false},     // the medicine tab
        {3201, false, 0, 0, false},     // nothing at all
    };
    for (const Case& c : cases) {
        FindWorld w;
        Ref<FindLayer> dialog = w.openDialog(w.rootWindow(300, {0, 0}), 300, c.goods);
        ASSERT_TRUE(dialog) << c.goods;
        EXPECT_EQ(dialog->isHaveShop, c.first) << c.goods;
        EXPECT_EQ(dialog->_size, c.stages) << c.goods;
        EXPECT_EQ(dialog->list().view->getContentSize().height, c.height) << c.goods;
        EXPECT_EQ(dialog->list().view->isTouchEnabled(), c.scrolls) << c.goods;
        EXPECT_EQ(dialog->list().view->getContentOffset().y, 260 - c.height) << c.goods;
    }
    // Two stage rows and a first row fill the 260 points exactly.
    FindWorld w;
    shareMap().setTable("propTrace.data", testkit::json(R"({"6201": {"20": [
        {"fid": 10010, "setName": "a", "name": "b"}, {"fid": 10020, "setName": "a", "name": "c"}]}})"));
    Ref<FindLayer> dialog = w.openDialog(w.rootWindow(300, {0, 0}), 300, 6201);
    EXPECT_EQ(dialog->list().view->getContentSize().height, 260);
    EXPECT_FALSE(dialog->list().view->isTouchEnabled());
}

TEST(FindDialog, AnEliteStageNotFoughtTodayHasAllItsTriesAndOneWithoutEnemiesNoHead) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openDialog(w.rootWindow(300, {0, 0}), 300, 3101);
    ASSERT_EQ(stagesShown(*dialog), (std::vector<int>{10010, 20010}));
    Ref<FubenCell> elite = FindWorld::stageCell(*dialog, 2);
    EXPECT_TRUE(memberShown(*elite, "jyNd"));
    EXPECT_EQ(memberText(*elite, "numNd"), "(3/3)");
    // 20010 has no elite record: the layout's own picture stays.
    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(elite->getNode("fbIcon"))->isFrameDisplayed("head1.png"));
}

TEST(FindDialog, TheBladeSchoolReadsItsOwnClassAndNoSchoolReadsTheSwordClass) {
    {
        FindWorld w(findtest::Role{.school = 2});
        Ref<FindLayer> dialog = w.openDialog(w.rootWindow(300, {0, 0}), 300, 6001);
        EXPECT_EQ(stagesShown(*dialog), (std::vector<int>{10500}));
    }
    FindWorld w(findtest::Role{.school = 0});
    Ref<FindLayer> dialog = w.openDialog(w.rootWindow(300, {0, 0}), 300, 6001);
    EXPECT_EQ(stagesShown(*dialog), (std::vector<int>{10100, 20030, 10400, 20060}));
}

TEST(FindDialog, InTheBagTheTapRectangleIsTheListsPlaceOnScreen) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openFromBag(6001);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_sceneTag, kBag);
    // The shifted rectangle of the bag is where the list stands.
    EXPECT_EQ(dialog->list().menu->getTouchRect(), dialog->list().view->worldBoundingBox());
    EXPECT_EQ(dialog->list().menu->getTouchRect(), dialog->tapRect());
    // The same list under another root tag is not shifted.
    Ref<FindLayer> forge = w.openDialog(w.rootWindow(300, {54, -220}), 300, 6001);
    const Rect bag = dialog->tapRect();
    const Rect plain = forge->tapRect();
    EXPECT_EQ(bag.origin.x - plain.origin.x, 256);
    EXPECT_EQ(bag.origin.y - plain.origin.y, 290);
}

TEST(FindDialog, ALockedStageToastsAndKeepsEverything) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openFromBag(6001);
    ASSERT_TRUE(dialog);
    w.hub->hideAllBtn();
    const int requests = TaskTrace::getInstance().requests();
    // Row 3 lies below the view until the list is scrolled: a tap there reaches no row.
    w.tapRow(*dialog, 3);
    EXPECT_TRUE(w.kit.toasts().empty());
    FindWorld::scrollToEnd(*dialog);
    w.tapRow(*dialog, 3);  // 10400
    EXPECT_EQ(w.kit.lastToast(), "此副本尚未开放");
    EXPECT_EQ(TaskTrace::getInstance().requests(), requests);
    EXPECT_FALSE(TaskTrace::getInstance().isTraceGoods);
    EXPECT_TRUE(w.scene()->getChildByTag(kBag));
    EXPECT_TRUE(dialog->getParent());
    EXPECT_TRUE(w.hubCalls.empty());
}

TEST(FindDialog, AReachedStageShowsTheHubThenTracesAndClosesTheBag) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openFromBag(6001);
    ASSERT_TRUE(dialog);
    w.hub->hideAllBtn();
    Ref<Node> other = w.rootWindow(300, {0, 0});
    // Only the scene holds the dialog while its row's handler removes it with the bag window.
    Ref<Node> row = dialog->list().menu->getChildByTag(2);  // 20030
    ASSERT_TRUE(row);
    WeakRef<FindLayer> weak = dialog;
    dialog.reset();
    w.kit.tapNode(*row);
    EXPECT_EQ(w.hubCalls, (std::vector<std::string>{"MainUILayer.showAllBtn"}));
    EXPECT_EQ(w.hubButtons(), (Point{0, 0}));
    EXPECT_TRUE(TaskTrace::getInstance().isTraceGoods);
    EXPECT_EQ(TaskTrace::getInstance().target(), (TraceTarget{TraceTarget::Kind::Fuben, 20030, 0, 0}));
    EXPECT_FALSE(w.scene()->getChildByTag(kBag));
    EXPECT_TRUE(w.scene()->getChildByTag(300));  // only the opener's own window goes
    w.kit.stepFor(0.1);
    EXPECT_TRUE(weak.expired());
}

TEST(FindDialog, AStageReachedAfterTheListWasBuiltIsTracedUnderItsLock) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openFromBag(6001);
    ASSERT_TRUE(dialog);
    w.player().nowFightFubenId = 10400;
    EXPECT_TRUE(memberShown(*FindWorld::stageCell(*dialog, 3), "switch"));
    FindWorld::scrollToEnd(*dialog);
    w.tapRow(*dialog, 3);
    EXPECT_EQ(TaskTrace::getInstance().target().stage, 10400);
    // And a stage reached at the build but no longer at the tap is refused.
    FindWorld again;
    Ref<FindLayer> list = again.openFromBag(6001);
    again.player().nowFightFubenId = 10010;
    again.tapRow(*list, 1);  // 10100
    EXPECT_EQ(again.kit.lastToast(), "此副本尚未开放");
    EXPECT_TRUE(again.scene()->getChildByTag(kBag));
}

TEST(FindDialog, TheShopRowOpensTheTracedShopOnItsTab) {
    struct Case {
        int goods;
        bool fromBag;
        int tab;
    };
    // 5002 is not in the bag: its list is opened from the synthesis window.
    for (const Case& c : {Case{6001, true, ShopWindow::TAG_TOOLS}, Case{5002, false, ShopWindow::TAG_MEDICINE}}) {
        FindWorld w;
        Ref<FindLayer> dialog = c.fromBag ? w.openFromBag(c.goods) : w.openDialog(w.rootWindow(500, {0, 0}), 500, c.goods);
        ASSERT_TRUE(dialog) << c.goods;
        const int root = dialog->_sceneTag;
        w.tapRow(*dialog, FindLayer::shopTag);
        EXPECT_FALSE(w.scene()->getChildByTag(root)) << c.goods;
        EXPECT_EQ(w.hubCalls, (std::vector<std::string>{"MainUILayer.hideAllBtn"})) << c.goods;
        Ref<ShopWindow> shop = EngineKit::findFirst<ShopWindow>(w.scene());
        ASSERT_TRUE(shop) << c.goods;
        EXPECT_EQ(shop->getZOrder(), 11);
        EXPECT_EQ(shop->currentTab(), c.tab) << c.goods;
        w.kit.stepFor(0.6);
        ASSERT_TRUE(shop->buyPanel()) << c.goods;
        EXPECT_EQ(shop->buyPanel()->goodsId(), c.goods);
        EXPECT_FALSE(TaskTrace::getInstance().isTraceGoods);
    }
}

TEST(FindDialog, FirstRowsBelowTheirQuestGateToastAndKeepTheWindow) {
    struct Case {
        int goods, task;
        bool opens;
    };
    const Case cases[] = {
        {6001, 1011, false}, {6001, 1012, true},   // the shop
        {8314, 1008, false}, {8314, 1009, true},   // the comprehension draws, a manual
        {7311, 1008, false}, {7311, 1010, true},   // and a fragment
    };
    for (const Case& c : cases) {
        FindWorld w(findtest::Role{.task = c.task});
        Ref<FindLayer> dialog = w.openFromBag(c.goods);
        ASSERT_TRUE(dialog) << c.goods;
        w.tapRow(*dialog, FindLayer::shopTag);
        EXPECT_EQ(!w.scene()->getChildByTag(kBag), c.opens) << c.goods << " " << c.task;
        if (!c.opens) {
            EXPECT_EQ(w.kit.lastToast(), "此功能尚未开放") << c.goods << " " << c.task;
            EXPECT_TRUE(dialog->getParent());
            EXPECT_TRUE(w.hubCalls.empty());
            continue;
        }
        const bool canWu = c.goods != 6001;
        EXPECT_EQ(w.hubCalls, (std::vector<std::string>{canWu ? "MainUILayer.onCanWu" : "MainUILayer.hideAllBtn"}));
        if (canWu) {
            EXPECT_TRUE(EngineKit::findFirst<CanWuLayer>(w.scene())) << c.goods;
        }
    }
}

// --- The panel beside the fragment synthesis panel.

struct Panel {
    Ref<FindFubenLayer> panel;
    Ref<Node> holder;
};

Panel openPanel(FindWorld& w, int goodsId, int need) {
    Panel p;
    p.holder = w.rootWindow(FindFubenLayer::kRootTag, {10, 20});
    p.panel = FindFubenLayer::create();
    p.holder->addChild(p.panel);
    p.panel->setPosition(200, 0);
    p.panel->initLayer(goodsId, need, false);
    return p;
}

TEST(FindPanel, ShowsHeldOverNeededComprehensionOnlyAndAnUnshiftedRectangle) {
    FindWorld w;
    Panel fragment = openPanel(w, 7311, 10);
    EXPECT_EQ(memberText(*fragment.panel, "num"), "7/10");
    EXPECT_EQ(memberText(*fragment.panel, "name"), "青锋剑残页");
    // A fragment's picture carries the badge at (0, 64), at half size.
    Ref<Node> icon = fragment.panel->getNode("iconNode")->getChildren().at(0);
    auto badge = EngineKit::findFirst<Sprite>(icon->getChildren().at(0));
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isFrameDisplayed("sign_suipian.png"));
    EXPECT_EQ(badge->getPosition(), (Point{0, 64}));
    EXPECT_EQ(badge->getScale(), 0.5);
    EXPECT_TRUE(fragment.panel->isHaveShop);
    Ref<FirstCellFB> first = EngineKit::findFirst<FirstCellFB>(fragment.panel->list().menu->getChildByTag(9999));
    ASSERT_TRUE(first);
    EXPECT_EQ(memberText(*first, "name"), "参悟武学");
    EXPECT_EQ(memberText(*first, "desp"), "参悟武学可获得该物品");
    // fubenNode (150, 240) − (140, 150) + the panel's (200, 0) + its holder's (10, 20).
    EXPECT_EQ(fragment.panel->tapRect(), (Rect{{220, 110}, {280, 260}}));
    EXPECT_EQ(fragment.panel->list().menu->getTouchRect(), fragment.panel->tapRect());

    // A goods of the shop gets no first row in the panel.
    Panel material = openPanel(w, 6001, 3);
    EXPECT_FALSE(material.panel->isHaveShop);
    EXPECT_FALSE(material.panel->list().menu->getChildByTag(9999));
    EXPECT_EQ(material.panel->_size, 4);
    EXPECT_EQ(memberText(*material.panel, "num"), "25/3");
}

TEST(FindPanel, ComprehensionGateAt1010ClosesTheMartialArtsWindow) {
    for (int task : {1009, 1010}) {
        FindWorld w(findtest::Role{.task = task});
        Panel p = openPanel(w, 7311, 10);
        w.tapRow(*p.panel, 9999);
        const bool opens = task >= 1010;
        EXPECT_EQ(!w.scene()->getChildByTag(FindFubenLayer::kRootTag), opens) << task;
        if (opens) {
            EXPECT_EQ(w.hubCalls, (std::vector<std::string>{"MainUILayer.onCanWu"}));
        } else {
            EXPECT_EQ(w.kit.lastToast(), "此功能尚未开放");
            EXPECT_TRUE(w.hubCalls.empty());
        }
    }
}

TEST(FindPanel, AReachedStageTracesWithoutTouchingTheHub) {
    FindWorld w;
    Panel p = openPanel(w, 6001, 3);
    w.hub->hideAllBtn();
    w.tapRow(*p.panel, 1);  // 10100
    EXPECT_TRUE(w.hubCalls.empty());
    EXPECT_EQ(w.hubButtons(), (Point{0, -640}));
    EXPECT_TRUE(TaskTrace::getInstance().isTraceGoods);
    EXPECT_EQ(TaskTrace::getInstance().target().stage, 10100);
    EXPECT_FALSE(w.scene()->getChildByTag(FindFubenLayer::kRootTag));
}

// --- The fight's return after a trace the list started.

TEST(FindDialog, WhileTheTraceHoldsTheDungeonReturnReopensTheChapterMapUntilItCloses) {
    FindWorld w;
    Ref<FindLayer> dialog = w.openFromBag(6001);
    ASSERT_TRUE(dialog);
    w.tapRow(*dialog, 1);  // 10100, in the city the role stands in
    ASSERT_TRUE(TaskTrace::getInstance().isTraceGoods);
    // The host reaches the door: the chapter map opens at the stage and the trace counts as a
    // quest trace, which alone would keep the map closed after the fight.
    ASSERT_TRUE(openScreen("addQulOpenDoor", 10100, 0, 0));
    EXPECT_TRUE(TaskTrace::getInstance().isTraceFuben);
    Ref<Node> map = w.hub->_transcriptMap;
    ASSERT_TRUE(map);
    // The stage is fought: the city is rebuilt without the map.
    TaskTrace::getInstance().lastTranscriptId = 10100;
    map->removeFromParent();
    w.hub->_transcriptMap.reset();
    ASSERT_TRUE(openScreen("addUIType", 12));
    map = w.hub->_transcriptMap;
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getParent(), w.scene().get());
    // Closing the map ends the goods trace: the next return opens nothing.
    ASSERT_TRUE(openScreen("TranscriptMap.onExit", map));
    EXPECT_FALSE(TaskTrace::getInstance().isTraceGoods);
    ASSERT_TRUE(openScreen("addUIType", 12));
    EXPECT_FALSE(w.hub->_transcriptMap);
}

}  // namespace
}  // namespace vek
