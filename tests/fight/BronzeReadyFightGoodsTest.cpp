// The medicine-belt tab as the player meets it: candidates, slots, taps, packing, the
// auto-refill toggle and the contest's confirm button.

#include "fight/BronzeReadyFightGoods.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "fight/FightPrepKit.h"
#include "host/engine/Sprite.h"

namespace vek {
namespace {

using preptest::PrepWorld;
using testkit::json;

// A null slot, a missing child or a child that is no Sprite all give an empty name, so a slot
// without an icon fails the comparison instead of crashing the test.
std::string slotIconFrame(const Ref<Node>& slot) {
    auto icon = std::dynamic_pointer_cast<Sprite>(slot ? slot->getChildByTag(100) : nullptr);
    return icon ? icon->getDisplayFrameName() : "";
}

// The role of the kit: bag 501 × 2, 503 (a weapon), 502 × 1; belt 501 in slot 1, 504 in slot 3.
class BeltTab : public ::testing::Test, public PrepWorld {
protected:
    // Builds a tab and puts it into the scene, with its callbacks recording into the fixture. An
    // empty handed belt means the role's stored one is shown; clickCount decides whether the first
    // auto press still sends a request.
    Ref<BronzeReadyFightGoods> open(std::optional<SlotIds> handed = std::nullopt, int clickCount = 0) {
        Ref<BronzeReadyFightGoods> tab = BronzeReadyFightGoods::create();
        // Has to be set before init, because the fill inside init already reports the belt; set
        // later, that first entry in reports would be missing.
        tab->setSchemeFunc(Callback([this](const Args& a) { reports.push_back(*slotIdsFromValue(a.value(1))); }));
        tab->init(handed, clickCount);
        tab->setFightFunc(Callback([this](const Args&) { ++fights; }));
        tab->setAutoFuc(Callback([this](const Args& a) { autoValues.push_back(a.integer(1)); }));
        kit.scene()->addChild(tab);
        return tab;
    }
    // Finds hidden cells as well, which the visibility checks depend on. An id without a cell
    // gives null, and the tests dereference the result directly, so ask only for ids in the bag or
    // belt.
    Ref<BronzeFightGoodsCell> cell(const BronzeReadyFightGoods& tab, int goodsId) {
        for (const Ref<BronzeFightGoodsCell>& c : tab.cells()) {
            if (c->getKfId() == goodsId) return c;
        }
        return nullptr;
    }
    // Reads the order from the cells' position flags rather than their coordinates, so it is right
    // even while cells are still moving. Hidden cells are left out.
    std::vector<int> shownOrder(const BronzeReadyFightGoods& tab) {
        std::vector<std::pair<int, int>> byPlace;
        for (const Ref<BronzeFightGoodsCell>& c : tab.cells()) {
            if (c->isVisible()) byPlace.emplace_back(c->getPositionFlag(), c->getKfId());
        }
        std::sort(byPlace.begin(), byPlace.end());
        std::vector<int> out;
        for (const auto& [place, id] : byPlace) out.push_back(id);
        return out;
    }

    std::vector<SlotIds> reports;
    std::vector<int> autoValues;
    int fights = 0;
};

TEST_F(BeltTab, BuildsTheDrugCandidatesAndReportsTheBeltOnce) {
    Ref<BronzeReadyFightGoods> tab = open();
    std::vector<int> ids;
    for (const Ref<BronzeFightGoodsCell>& c : tab->cells()) ids.push_back(c->getKfId());
    EXPECT_EQ(ids, (std::vector<int>{501, 502, 504}));  // the weapon is no candidate
    // Two in the bag plus one in the stored belt makes 3, less the one placed in slot 1.
    EXPECT_EQ(cell(*tab, 501)->getCount(), 2);
    EXPECT_EQ(cell(*tab, 502)->getCount(), 1);
    EXPECT_FALSE(cell(*tab, 504)->isVisible());  // its only unit sits in the belt
    EXPECT_FALSE(cell(*tab, 504)->isTouchEnabled());
    EXPECT_EQ(slotIconFrame(tab->slotNode(1)), "501.png");
    EXPECT_EQ(slotIconFrame(tab->slotNode(3)), "504.png");
    EXPECT_EQ(testkit::EngineKit::texts(tab->slotNode(3)).front(), "续命丹");
    // Two slots were filled, yet the belt is reported once, as a whole.
    EXPECT_EQ(reports, std::vector<SlotIds>{(SlotIds{501, 0, 504, 0, 0})});
    EXPECT_FALSE(tab->highlightsShown());
}

TEST_F(BeltTab, SelectAndPutADrugIntoASlot) {
    Ref<BronzeReadyFightGoods> tab = open();
    tapCell(*cell(*tab, 502));
    EXPECT_TRUE(tab->highlightsShown());
    EXPECT_TRUE(cell(*tab, 502)->isHighlighted());
    EXPECT_FALSE(cell(*tab, 501)->isHighlighted());

    tapSlot(*tab, 1);  // 502 replaces 501, which comes back
    EXPECT_EQ(tab->belt(), (SlotIds{502, 0, 504, 0, 0}));
    EXPECT_EQ(reports.back(), (SlotIds{502, 0, 504, 0, 0}));
    EXPECT_EQ(slotIconFrame(tab->slotNode(1)), "502.png");
    // The 2 free units plus the one that slot 1 gave back; 502's only unit took its place, so that
    // cell hides.
    EXPECT_EQ(cell(*tab, 501)->getCount(), 3);
    EXPECT_FALSE(cell(*tab, 502)->isVisible());
    EXPECT_FALSE(tab->highlightsShown());
    EXPECT_FALSE(cell(*tab, 502)->isHighlighted());
}

TEST_F(BeltTab, TheLastUnitHidesItsCandidateAndTheOthersCloseUp) {
    // A bag of three drugs, nothing in the belt.
    Value role = preptest::prepRole();
    // The role must be replaced before open, since the tab builds its candidates from it.
    role.set("bag", json(R"([{"i": 501, "c": 1}, {"i": 502, "c": 1}, {"i": 505, "c": 1}])"));
    role.set("belt", json("[0, 0, 0, 0, 0]"));
    setRole(role);
    Ref<BronzeReadyFightGoods> tab = open();
    // Taken before any edit, while 502 still stands in the second place that 505 will move into.
    const Point secondHome = cell(*tab, 502)->getPosition();

    tapCell(*cell(*tab, 501));
    tapSlot(*tab, 2);
    EXPECT_FALSE(cell(*tab, 501)->isVisible());
    EXPECT_EQ(shownOrder(*tab), (std::vector<int>{502, 505}));
    // The flag changes at once with the edit; the node itself gets there over time, so the
    // coordinate is compared only after the step below.
    EXPECT_EQ(cell(*tab, 502)->getPositionFlag(), 1);
    kit.stepFor(0.25);
    EXPECT_DOUBLE_EQ(cell(*tab, 505)->getPositionX(), secondHome.x);

    tapSlot(*tab, 2);  // nothing selected: the slot empties and 501 comes back first
    EXPECT_TRUE(cell(*tab, 501)->isVisible());
    EXPECT_TRUE(cell(*tab, 501)->isTouchEnabled());
    EXPECT_EQ(shownOrder(*tab), (std::vector<int>{501, 502, 505}));
    EXPECT_EQ(tab->belt(), (SlotIds{0, 0, 0, 0, 0}));
}

TEST_F(BeltTab, FlyingIconsOnlyAfterTheFill) {
    Ref<BronzeReadyFightGoods> tab = open();
    // Counts sprites that are direct children of the tab. The icons in the slots hang under the
    // slot nodes and so are not counted.
    auto copies = [&](const std::string& frame) {
        int n = 0;
        for (const Ref<Node>& child : tab->getChildren()) {
            auto s = std::dynamic_pointer_cast<Sprite>(child);
            n += s && s->getDisplayFrameName() == frame ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(copies("501.png") + copies("504.png"), 0);  // the fill flies nothing
    tapCell(*cell(*tab, 501));
    tapSlot(*tab, 3);  // 501 replaces 504
    // A replacement flies one copy for each drug involved, and both are gone again after 0.35
    // seconds.
    EXPECT_EQ(copies("501.png"), 1);
    EXPECT_EQ(copies("504.png"), 1);
    kit.stepFor(0.35);
    EXPECT_EQ(copies("501.png") + copies("504.png"), 0);
    EXPECT_TRUE(cell(*tab, 504)->isVisible());
}

TEST_F(BeltTab, AnEmptySlotWithNothingSelectedDoesNothing) {
    Ref<BronzeReadyFightGoods> tab = open();
    tapSlot(*tab, 2);
    // The one report is that of the fill; a tap without effect adds none.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(tab->belt(), (SlotIds{501, 0, 504, 0, 0}));
}

TEST_F(BeltTab, TheFirstToggleSendsIts38AndTheReplyKeepsTheEdits) {
    // The tab takes its starting state from this cached flag, so it is set before open.
    GlobalData::getInstance().getBase2Data().isAutoAdd = 0;
    Ref<BronzeReadyFightGoods> tab = open();
    tapCell(*cell(*tab, 502));
    tapSlot(*tab, 2);  // an unsaved edit
    ASSERT_TRUE(kit.press(*tab, "onAuto"));
    // The tab and the window's callback switch at once, before the reply; the cached flag follows
    // only when result 0 arrives.
    EXPECT_EQ(tab->isAuto(), 1);
    EXPECT_EQ(autoValues, std::vector<int>{1});
    EXPECT_EQ(net.lastRequest(38)["isAutoAdd"].asInt(), 1);

    net.replyToLast(38, json(R"({"result": 0})"));
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().isAutoAdd, 1);
    EXPECT_NE(tab->getParent(), nullptr);
    // The reply must not refill the belt from the role: 502 in slot 2 exists only in the tab and
    // would be lost.
    EXPECT_EQ(tab->belt(), (SlotIds{501, 502, 504, 0, 0}));
    EXPECT_EQ(reports.back(), (SlotIds{501, 502, 504, 0, 0}));

    ASSERT_TRUE(kit.press(*tab, "onAuto"));  // later toggles only tell the window
    EXPECT_EQ(tab->isAuto(), 0);
    EXPECT_EQ(autoValues, (std::vector<int>{1, 0}));
    // Still the one request from the first press.
    EXPECT_EQ(sent(38), 1);
}

TEST_F(BeltTab, ARefused38LeavesTheCachedFlag) {
    GlobalData::getInstance().getBase2Data().isAutoAdd = 1;
    Ref<BronzeReadyFightGoods> tab = open();
    EXPECT_EQ(tab->isAuto(), 1);
    ASSERT_TRUE(tab->getNode("autoBtn")->getChildByTag(BronzeReadyFightGoods::kAutoTickTag));
    ASSERT_TRUE(kit.press(*tab, "onAuto"));
    // The tick goes with the press, not with the reply. The refusal then keeps the cached flag at
    // 1, although the press asked for 0.
    EXPECT_FALSE(tab->getNode("autoBtn")->getChildByTag(BronzeReadyFightGoods::kAutoTickTag));
    net.replyToLast(38, json(R"({"result": 1})"));
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().isAutoAdd, 1);
}

TEST_F(BeltTab, ATabBuiltWithClickCountOneSendsNoToggle) {
    Ref<BronzeReadyFightGoods> tab = open(std::nullopt, 1);
    ASSERT_TRUE(kit.press(*tab, "onAuto"));
    // A starting count of 1 stands for a first press already made, so this press only tells the
    // window.
    EXPECT_EQ(sent(38), 0);
    EXPECT_EQ(autoValues, std::vector<int>{1});
}

TEST_F(BeltTab, FightAndConfirmButtons) {
    Ref<BronzeReadyFightGoods> tab = open();
    ASSERT_TRUE(kit.press(*tab, "onFight"));
    EXPECT_EQ(fights, 1);
    EXPECT_FALSE(tab->getNode("sureBtn")->isVisible());

    tab->setSureBtnVisible();
    EXPECT_TRUE(tab->getNode("sureBtn")->isVisible());
    // The button and its animation are taken out of the tree, not just hidden, yet getNode still
    // returns them by name.
    EXPECT_EQ(tab->getNode("fightBtn")->getParent(), nullptr);
    EXPECT_EQ(tab->getNode("btnAni")->getParent(), nullptr);
    ASSERT_TRUE(kit.press(*tab, "onSure"));
    // Confirm runs the same callback as fight, so one counter covers both. The tab sends nothing
    // itself, as the request count below shows.
    EXPECT_EQ(fights, 2);
    EXPECT_EQ(net.requestCount(), 0u);
}

}  // namespace
}  // namespace vek
