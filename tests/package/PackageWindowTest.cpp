/*
 * Plays the bag window through its buttons and cells, moving the clock by hand where timing
 * matters. A role goes into a BagWorld, the hub opens the window under tag 400, the bag layer
 * filters the goods into grid cells, and a tapped cell opens the item panel, from which goods are
 * used or sold. Cells are filled one per step, so a test either lets that finish or watches it
 * happen. The panel and the eight worn-slot buttons are tied together: the buttons are off while
 * an open panel is on the shown tab.
 */
#include <gtest/gtest.h>

#include "core/host/VEKSceneRole.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"
#include "package/AttributeLayer.h"
#include "package/BagWorld.h"
#include "package/EquipDetailLayer.h"
#include "wuxue/StudySkill.h"

namespace vek {
namespace {

using bagtest::Bag;
using bagtest::BagWorld;
using bagtest::bagRole;
using bagtest::textOf;
using bagtest::wornAt;

// Tells whether the hub's buttons are out of the way: they stand at y -640 while the window is
// open and at 0 after it closes.
Point hubButtons(BagWorld& w) { return w.hub()->getNode("allBtnNd")->getPosition(); }

// The goods that the current filter let through, in grid order.
std::vector<int> gridGoods(const PackageLayer& bag) { return bag.typeTable; }

// The worn pieces are set after the bag role is built, so a test can choose bag and equipment
// independently.
Value withWorn(std::vector<Bag> bag, const Value& equip) {
    Value role = bagRole(bag);
    role.set("equip", equip);
    return role;
}

bool slotEnabled(const PackageAttribute& window, int position) { return window.slotButton(position)->isEnabled(); }

// Counts by screen position, not by slot. The tests expect 8 or 0, because the panel switches the
// buttons together.
int enabledSlots(const PackageAttribute& window) {
    int n = 0;
    for (int p = 1; p <= 8; ++p) n += slotEnabled(window, p) ? 1 : 0;
    return n;
}

TEST(BagWindow, OpensFromTheCharacterButtonOnTheBagTabAndLoadsCellsOneByOne) {
    // The pairs are slot and level: weapon, hat and clothes, all at level 0. The wrist is left out
    // so that its position 4 can be checked as empty.
    BagWorld w(withWorn(bagtest::mixedBag(), wornAt({{1, 0}, {3, 0}, {4, 0}}, 7)));
    // The button handler is called directly and the clock is left alone, so the stages of loading
    // can be seen one after another.
    w.hub()->onPerson(Args());
    auto window = std::dynamic_pointer_cast<PackageAttribute>(w.kit().scene()->getChildByTag(400));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(hubButtons(w), (Point{0, -640}));
    EXPECT_EQ(textOf(window->getNode("nameLabel")), "侠客");
    EXPECT_FALSE(window->getNodeAs<MenuItem>("btnPackage")->isEnabled());
    EXPECT_TRUE(window->getNodeAs<MenuItem>("btnPerson")->isEnabled());

    // The figure: portrait 3, body 2, clothes 3141 dyed 7, hat 3131 as the hair, weapon 3101.
    ASSERT_TRUE(window->player);
    EXPECT_EQ(window->player->made(), (SceneRoleMade{3, "", "", 0, 1}));
    EXPECT_EQ(window->player->getParent(), window->getNode("manNode").get());
    // Worn icons at their screen positions; a slot without a piece keeps the layout's content.
    auto shows = [&](int position, const std::string& frame) {
        // Looks at the holder's first child and is false for an empty holder or a child that is no
        // sprite. Positions are not slots: the weapon from slot 1 shows at 8, the hat from slot 3
        // at 1.
        Ref<Node> holder = window->getNode("equipNode" + std::to_string(position));
        auto sprite = holder->getChildrenCount() ? std::dynamic_pointer_cast<Sprite>(holder->getChildren()[0]) : nullptr;
        return sprite && sprite->isFrameDisplayed(frame);
    };
    EXPECT_TRUE(shows(8, "3101.png"));
    EXPECT_TRUE(shows(1, "3131.png"));
    EXPECT_TRUE(shows(7, "3141.png"));
    EXPECT_EQ(window->getNode("equipNode4")->getChildrenCount(), 0u);

    Ref<PackageLayer> bag = window->packageLayer;
    ASSERT_TRUE(bag);
    // The layer comes up with a loading sign and no cells. The grid is built in the first clock
    // step, which also takes the sign away.
    EXPECT_TRUE(bag->getChildByTag(PackageLayer::kLoadingTag));
    EXPECT_TRUE(bag->cells().empty());
    w.kit().step(0.01);  // the all filter
    EXPECT_FALSE(bag->getChildByTag(PackageLayer::kLoadingTag));
    ASSERT_EQ(bag->cells().size(), 8u);
    EXPECT_EQ(gridGoods(*bag), (std::vector<int>{5001, 7311, 8313, 6001, 5002, 4001, 6500, 9990}));
    // All eight cells exist before the first one is filled. Each later step fills the next cell,
    // so two steps must leave cell 2 untouched.
    EXPECT_FALSE(bag->cells()[0]->isLoaded());
    w.kit().step(0.017);
    EXPECT_TRUE(bag->cells()[0]->isLoaded());
    EXPECT_FALSE(bag->cells()[1]->isLoaded());
    w.kit().step(0.017);
    EXPECT_TRUE(bag->cells()[1]->isLoaded());
    EXPECT_FALSE(bag->cells()[2]->isLoaded());
    w.kit().stepFor(0.3);
    for (const Ref<GoodsCell>& cell : bag->cells()) EXPECT_TRUE(cell->isLoaded());
    // Both are expected at 0 once no cell is left to load.
    EXPECT_EQ(bag->itemNum, 0);
    EXPECT_EQ(bag->itemTableSize, 0);

    // Cells: picture and count, the fragment look by id, nothing for a goods without picture.
    auto picture = [&](int index) {
        // Gives null for an empty holder, which is the case of goods 9990 in the last cell.
        Ref<Node> holder = bag->cells()[static_cast<size_t>(index)]->getNode("goodsNode");
        return holder->getChildrenCount() ? std::dynamic_pointer_cast<Sprite>(holder->getChildren()[0]) : nullptr;
    };
    auto count = [&](int index) { return textOf(bag->cells()[static_cast<size_t>(index)]->getNode("goodsNum")); };
    EXPECT_TRUE(picture(0)->isFrameDisplayed("5001.png"));
    EXPECT_EQ(count(0), "5");
    EXPECT_TRUE(picture(1)->isFrameDisplayed("ico_7311.png"));
    EXPECT_EQ(picture(1)->getChildrenCount(), 1u);  // the badge
    // The chip filter goes by type and does list 6500, but the cell's look goes by id, so it gets
    // the plain picture name without the prefix.
    EXPECT_TRUE(picture(6)->isFrameDisplayed("6500.png"));  // type 33 outside the fragment ids
    EXPECT_FALSE(picture(7));
    EXPECT_EQ(count(7), "");
}

// Each round starts with an open panel, to prove that changing the filter removes it at once and
// frees the slot buttons. The all filter comes last because the window opens on it.
TEST(BagWindow, FiltersShowTheirGoodsAndCloseTheItemPanel) {
    BagWorld w;
    Ref<PackageAttribute> window = w.open();
    Ref<PackageLayer> bag = window->packageLayer;
    struct Case {
        const char* button;
        int cur;
        std::vector<int> goods;
    };
    const Case cases[] = {
        {"onChip", PackageLayer::btnChip, {7311, 6500}},
        {"onMedicine", PackageLayer::btnMedicine, {5001, 5002}},
        {"onOther", PackageLayer::btnOther, {8313, 6001, 4001, 9990}},
        {"onAll", PackageLayer::btnAll, {5001, 7311, 8313, 6001, 5002, 4001, 6500, 9990}},
    };
    for (const Case& c : cases) {
        w.tapCell(*bag, 0);
        ASSERT_TRUE(bag->itemPanel()) << c.button;
        ASSERT_TRUE(w.kit().press(*bag, c.button));
        EXPECT_EQ(bag->curBtn, c.cur) << c.button;
        EXPECT_EQ(gridGoods(*bag), c.goods) << c.button;
        EXPECT_FALSE(bag->itemPanel()) << c.button;
        EXPECT_FALSE(bag->_haveInfo);
        // A filter change leaves kNoPos here, whereas closing the panel with its own button leaves
        // kClosedPos.
        EXPECT_EQ(bag->oldPos, PackageLayer::kNoPos);
        EXPECT_EQ(enabledSlots(*window), 8) << c.button;
        const char* buttons[] = {"allNode", "chipNode", "medicineNode", "otherNode"};
        // The filter constants have to number the buttons 1 to 4 in the order of this array. The
        // button of the active filter is the disabled one.
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(bag->getNodeAs<MenuItem>(buttons[b - 1])->isEnabled(), b != c.cur);
        // Gives the new cells time to load before the next round taps one.
        w.kit().stepFor(0.5);
    }
}

TEST(BagWindow, SixteenAndSeventeenGoodsAndTheEmptyGrid) {
    struct Case {
        int goods;
        bool hint, scrolls;
        double height;
    };
    // Sixteen goods fill the view of 390 exactly, so the hint and the scrolling both start at 17.
    const Case cases[] = {{0, false, false, 0}, {16, false, false, 390}, {17, true, true, 490}};
    for (const Case& c : cases) {
        std::vector<Bag> bag;
        for (int i = 0; i < c.goods; ++i) bag.push_back({5001, 1});
        BagWorld w(bagRole(bag));
        Ref<PackageLayer> tab = w.open()->packageLayer;
        EXPECT_EQ(tab->cells().size(), static_cast<size_t>(c.goods));
        EXPECT_EQ(tab->getNode("tishiNode")->isVisible(), c.hint) << c.goods;
        EXPECT_EQ(tab->grid()->isTouchEnabled(), c.scrolls) << c.goods;
        EXPECT_DOUBLE_EQ(tab->grid()->getContentSize().height, c.height);
        // The view starts on the first row.
        EXPECT_DOUBLE_EQ(tab->grid()->getContentOffset().y, 390 - c.height);
        if (c.goods == 17) {
            // Entries are tagged with their 0-based grid index.
            EXPECT_EQ(tab->gridMenu()->getChildByTag(0)->getPosition(), (Point{0, 400}));
            EXPECT_EQ(tab->gridMenu()->getChildByTag(16)->getPosition(), (Point{0, 0}));
        }
    }
}

TEST(BagWindow, TwoPositionsOfOneGoodsAndTapsOnCells) {
    // The same goods lie at two positions with 3 and 4 pieces. Both cells show 7, because the
    // count is summed over the bag and not read from the position.
    BagWorld w(bagRole({{5001, 3}, {5002, 1}, {5001, 4}}));
    Ref<PackageAttribute> window = w.open();
    Ref<PackageLayer> bag = window->packageLayer;
    ASSERT_EQ(bag->cells().size(), 3u);
    EXPECT_EQ(textOf(bag->cells()[0]->getNode("goodsNum")), "7");
    EXPECT_EQ(textOf(bag->cells()[2]->getNode("goodsNum")), "7");

    // First tap: the panel pops in from 0.1 to 1.1, then 1.0.
    w.tapCell(*bag, 0, 0);
    // The tap's last argument of 0 leaves the clock alone, so the panel is caught at its starting
    // scale.
    Ref<GoodsInfo> panel = bag->itemPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getPosition(), PackageLayer::kInfoPosition);
    EXPECT_DOUBLE_EQ(panel->getScale(), 0.1);
    w.kit().step(0.15);
    // The peak is at 0.15 s and the final size at 0.2 s. The slot buttons go off only at the end,
    // so they are still enabled at the peak.
    EXPECT_NEAR(panel->getScale(), 1.1, 1e-9);
    EXPECT_TRUE(enabledSlots(*window) == 8);
    w.kit().step(0.05);
    EXPECT_NEAR(panel->getScale(), 1.0, 1e-9);
    EXPECT_EQ(enabledSlots(*window), 0);  // 0.2 s after the tap
    // window_wp2.png marks the selected cell and window_wp1.png a plain one. A new selection has
    // to give the old cell its plain background back.
    EXPECT_TRUE(bag->cells()[0]->getNodeAs<Sprite>("goodsBg")->isFrameDisplayed("window_wp2.png"));
    EXPECT_EQ(textOf(panel->getNode("selGoodsName")), "金创药");
    EXPECT_EQ(textOf(panel->getNode("selGoodsNum")), "7");
    EXPECT_EQ(textOf(panel->getNode("selGoodsMoney")), "50");
    EXPECT_EQ(textOf(panel->getNode("desLabel")), "战斗中使用");

    // The selected cell again: nothing. Another cell: the same panel refilled, no pop-in.
    w.tapCell(*bag, 0);
    // The same object is still there, so the repeated tap neither closed the panel nor made a new
    // one.
    EXPECT_EQ(bag->itemPanel(), panel);
    w.tapCell(*bag, 1, 0);
    EXPECT_EQ(bag->itemPanel(), panel);
    // Full size right after the tap: a second pop-in would have started again from 0.1.
    EXPECT_DOUBLE_EQ(panel->getScale(), 1.0);
    EXPECT_EQ(textOf(panel->getNode("selGoodsName")), "回气丹");
    EXPECT_TRUE(bag->cells()[0]->getNodeAs<Sprite>("goodsBg")->isFrameDisplayed("window_wp1.png"));
    EXPECT_TRUE(bag->cells()[1]->getNodeAs<Sprite>("goodsBg")->isFrameDisplayed("window_wp2.png"));
    // The other position of the first goods opens the same goods.
    w.tapCell(*bag, 2);
    EXPECT_EQ(panel->goodsId(), 5001);
    // Selection goes by position, not by goods: entries 0 and 2 share the id 5001, yet the tap
    // moves the selection to 2.
    EXPECT_EQ(bag->oldPos, 2);

    // Close: shrink to 0.1 in 0.2 s, then gone; the slot buttons come back at once.
    ASSERT_TRUE(w.kit().press(*panel, "onExit"));
    EXPECT_EQ(enabledSlots(*window), 8);
    // The selected position has to be given up on close. Otherwise the later tap on cell 2 would
    // count as a tap on the selected cell and open nothing.
    EXPECT_EQ(bag->oldPos, PackageLayer::kClosedPos);
    EXPECT_TRUE(bag->cells()[2]->getNodeAs<Sprite>("goodsBg")->isFrameDisplayed("window_wp1.png"));
    w.kit().step(0.1);
    // Halfway through the shrink the panel is still attached, although the slot buttons are
    // already back.
    EXPECT_TRUE(bag->itemPanel());
    w.kit().step(0.1);
    EXPECT_FALSE(bag->itemPanel());
    // The cell tapped last opens a new panel.
    w.tapCell(*bag, 2);
    EXPECT_TRUE(bag->itemPanel());
}

TEST(BagWindow, ATapAheadOfTheStagedLoadingLoadsThatCellFirst) {
    std::vector<Bag> goods;
    // Odd entries are 5001 and even ones 6001, so the goods id tells entry 9 from its neighbours.
    for (int i = 0; i < 12; ++i) goods.push_back({i % 2 ? 5001 : 6001, 1});
    BagWorld w(bagRole(goods));
    w.hub()->onPerson(Args());
    auto window = std::dynamic_pointer_cast<PackageAttribute>(w.kit().scene()->getChildByTag(400));
    Ref<PackageLayer> bag = window->packageLayer;
    // The first step builds the grid and the second fills cell 0, which leaves cell 9 far ahead of
    // the loading.
    w.kit().step(0.01);
    w.kit().step(0.017);
    ASSERT_FALSE(bag->cells()[9]->isLoaded());
    w.tapCell(*bag, 9, 0);
    EXPECT_TRUE(bag->cells()[9]->isLoaded());
    EXPECT_TRUE(bag->cells()[9]->getNodeAs<Sprite>("goodsBg")->isFrameDisplayed("window_wp2.png"));
    ASSERT_TRUE(bag->itemPanel());
    EXPECT_EQ(bag->itemPanel()->goodsId(), 5001);
    // The staged loading passes over it and ends with every cell loaded once.
    w.kit().stepFor(0.5);
    for (const Ref<GoodsCell>& cell : bag->cells()) EXPECT_TRUE(cell->isLoaded());
    EXPECT_EQ(bag->layoutRoots().size(), 1u);
    // A single layout root means that the staged loading did not fill the tapped cell a second
    // time.
    EXPECT_EQ(bag->cells()[9]->layoutRoots().size(), 1u);
}

TEST(BagWindow, EntriesScrolledOutOfViewTakeNoTaps) {
    std::vector<Bag> goods;
    // 24 goods make six rows, 590 high. The offset is then 390 - 590 = -200, so the last row, at y
    // 0 of the content, starts 200 below the view.
    for (int i = 0; i < 24; ++i) goods.push_back({5001, 1});
    BagWorld w(bagRole(goods));
    Ref<PackageLayer> bag = w.open()->packageLayer;
    // Row 6 (entries 20 to 23) lies below the view while the first row shows.
    Ref<Node> hidden = bag->gridMenu()->getChildByTag(20);
    const Rect box = hidden->worldBoundingBox();
    // Confirms the setup first; if the entry were in view, the touch below would prove nothing.
    ASSERT_LT(box.maxY(), bag->getNode("scrollNode")->getPosition().y);
    // The entry exists and has a place in the scene, so the bag itself has to turn this touch
    // away.
    w.kit().touch(box.midX(), box.midY());
    EXPECT_FALSE(bag->itemPanel());
    Ref<Node> shown = bag->gridMenu()->getChildByTag(1);
    w.kit().tapNode(*shown);
    w.kit().stepFor(0.3);
    EXPECT_TRUE(bag->itemPanel());
    EXPECT_EQ(bag->oldPos, 1);
}

TEST(BagWindow, OpenedFromThePortraitShowsTheSheetFirstOverAFinishedGrid) {
    BagWorld w;
    Ref<PackageAttribute> window = w.open(true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->attributeLayer);
    ASSERT_TRUE(window->packageLayer);
    EXPECT_EQ(window->attributeLayer->getPosition(), (Point{0, 0}));
    // The tab that is not shown is moved off the screen instead of being removed, so the bag
    // already has its cells while the sheet is in front.
    EXPECT_EQ(window->packageLayer->getPosition(), PackageAttribute::kOffScreen);
    EXPECT_FALSE(window->getNodeAs<MenuItem>("btnPerson")->isEnabled());
    EXPECT_FALSE(window->isBagShown());
    EXPECT_EQ(window->packageLayer->cells().size(), 8u);

    ASSERT_TRUE(w.kit().press(*window, "onPackage"));
    EXPECT_EQ(window->packageLayer->getPosition(), (Point{0, 0}));
    EXPECT_EQ(window->attributeLayer->getPosition(), PackageAttribute::kOffScreen);
    // The clock has not moved since the switch, so the cells were filled while the bag was off the
    // screen.
    for (const Ref<GoodsCell>& cell : window->packageLayer->cells()) EXPECT_TRUE(cell->isLoaded());

    // An open panel survives a tab switch; the slot buttons follow the shown tab.
    w.tapCell(*window->packageLayer, 0);
    EXPECT_EQ(enabledSlots(*window), 0);
    Ref<AttributeLayer> sheet = window->attributeLayer;
    ASSERT_TRUE(w.kit().press(*window, "onPerson"));
    EXPECT_EQ(window->attributeLayer, sheet);  // made once
    EXPECT_EQ(enabledSlots(*window), 8);
    ASSERT_TRUE(w.kit().press(*window, "onPackage"));
    // The panel belongs to the bag tab and stays open there, so coming back must switch the slot
    // buttons off again.
    EXPECT_TRUE(window->packageLayer->itemPanel());
    EXPECT_EQ(enabledSlots(*window), 0);
}

TEST(BagWindow, CloseShowsTheHubAgainAndLaterRepliesDoNothing) {
    BagWorld w;
    Ref<PackageAttribute> window = w.open();
    Ref<PackageLayer> bag = window->packageLayer;
    w.tapCell(*bag, 0);
    Ref<GoodsInfo> panel = bag->itemPanel();
    ASSERT_TRUE(w.kit().press(*panel, "onUse"));
    // The use and the sale are both left unanswered while the window closes; their replies, 39 and
    // 41, come later.
    ASSERT_TRUE(w.kit().press(*panel, "onSale"));
    Ref<SaleLayer> sale = w.kit().findFirst<SaleLayer>(w.kit().scene());
    ASSERT_TRUE(sale);
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
    ASSERT_EQ(w.sent(41), 1);

    ASSERT_TRUE(w.kit().press(*window, "onExit"));
    EXPECT_FALSE(w.kit().scene()->getChildByTag(400));
    // The test's own references keep the window, bag and panel alive after the close, so the late
    // replies can meet existing objects, which must stay quiet.
    EXPECT_FALSE(window->packageLayer);
    EXPECT_EQ(hubButtons(w), (Point{0, 0}));
    EXPECT_TRUE(w.kit().logContains("showMainBts"));

    // Counted after the close, so toasts from before it do not disturb the comparison.
    const size_t toasts = w.kit().toasts().size();
    w.answer(39, {{5001, 4}}, testkit::json(R"({"result": 0, "desp": "ok"})"));
    w.answer(41, {}, testkit::json(R"({"result": 0})"));
    w.kit().stepFor(1.0);
    EXPECT_EQ(w.kit().toasts().size(), toasts);
    EXPECT_FALSE(w.kit().findFirst<PackageLayer>(w.kit().scene()));
}

}  // namespace
}  // namespace vek
