// The slot editors as the player meets them, through the dungeon preparation's skill tab and the
// contest's: slots, grid, taps on cells and slots, animations, marks, power and the tutorial.

#include "fight/KfSlotEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "fight/BronzeReadyFightKf.h"
#include "fight/FightPrepKit.h"
#include "fight/SkillAdjustLayer.h"
#include "core/host/GuideClick.h"
#include "host/engine/Sprite.h"

namespace vek {
namespace {

using preptest::cellIndexOf;
using preptest::PrepWorld;

// Sprites drawn on the editor itself with that frame: the flying copies.
int flyingCopies(const Node& editor, const std::string& frame) {
    // getChildren goes one level deep, so the icon inside a slot, which hangs under the slot's own
    // node, is not counted. Without that limit the checks for 1 and 0 copies could not tell a
    // landed icon from one still in flight.
    int n = 0;
    for (const Ref<Node>& child : editor.getChildren()) {
        auto sprite = std::dynamic_pointer_cast<Sprite>(child);
        // The conditional covers the whole && expression, so a child that is no sprite adds 0 and
        // its null pointer is not followed.
        n += sprite && sprite->getDisplayFrameName() == frame ? 1 : 0;
    }
    return n;
}

// The icon of a slot is its child with tag 100. A null slot and a slot without an icon both give
// "", which the tests read as an empty slot.
std::string slotIconFrame(const Ref<Node>& slot) {
    auto icon = std::dynamic_pointer_cast<Sprite>(slot ? slot->getChildByTag(100) : nullptr);
    return icon ? icon->getDisplayFrameName() : "";
}

// Fixture for the tests below: open() builds a tab whose two window callbacks write into reports
// and fights, so a test can check both what the editor shows and what it told its window.
class SlotEditor : public ::testing::Test, public PrepWorld {
protected:
    // The dungeon preparation's skill tab on the running scene, scheme 1 stored as {101, 0 ...}.
    Ref<BronzeReadyFightKf> open(std::optional<SlotIds> handed = std::nullopt, int flag = 1) {
        // The scheme must be stored before init, which reads it when no list is handed in. The
        // number stays 1 whatever flag is, so a test on another scheme stores its own list and
        // builds the tab itself.
        GlobalData::getInstance().setKf(1, {101, 0, 0, 0, 0});
        Ref<BronzeReadyFightKf> tab = BronzeReadyFightKf::create();
        tab->init(handed, flag);
        // The new slot list is the callback's argument at index 1. Copies are appended in order,
        // so an empty reports means the window was not told of any change.
        tab->setSchemeFunc(Callback([this](const Args& a) { reports.push_back(*slotIdsFromValue(a.value(1))); }));
        tab->setFightFunc(Callback([this](const Args&) { ++fights; }));
        kit.scene()->addChild(tab);
        return tab;
    }
    Ref<ArenaKfCell> cell(const BronzeReadyFightKf& tab, int artId) {
        // An art the grid does not offer gives a negative index and so a null cell. The tests
        // dereference the result directly, so they must ask for arts that are in the grid.
        const int index = cellIndexOf(tab, artId);
        return index < 0 ? nullptr : tab.cells()[static_cast<size_t>(index)];
    }
    static std::string slotName(const BronzeReadyFightKf& tab, int slot) {
        // The first text found under the slot node is taken as the art's name. A slot with no text
        // at all gives "", the same as one whose first text is blank.
        const std::vector<std::string> texts = testkit::EngineKit::texts(tab.slotNode(slot));
        return texts.empty() ? "" : texts.front();
    }
    static std::string power(const Ref<BronzeReadyFightKf>& tab) {
        for (const std::string& text : testkit::EngineKit::texts(tab)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; it finds the power line among the tab's other texts.
            if (text.rfind("战斗力：", 0) == 0) return text;
        }
        return "";
    }

    std::vector<SlotIds> reports;
    int fights = 0;
};

TEST_F(SlotEditor, OpensOnTheStoredSchemeWithTheOfferedArtsInLearnedOrder) {
    Ref<BronzeReadyFightKf> tab = open();
    EXPECT_EQ(tab->scheme(), (SlotIds{101, 0, 0, 0, 0}));
    EXPECT_EQ(slotIconFrame(tab->slotNode(1)), "ico_101.png");
    EXPECT_EQ(slotName(*tab, 1), "太祖长拳");
    EXPECT_EQ(slotIconFrame(tab->slotNode(2)), "");
    EXPECT_FALSE(tab->highlightsShown());

    std::vector<int> grid;
    for (const Ref<ArenaKfCell>& c : tab->cells()) grid.push_back(c->getKfId());
    EXPECT_EQ(grid, (std::vector<int>{101, 102, 103, 104}));  // the ultimate 900 is not offered
    EXPECT_TRUE(cell(*tab, 101)->isUsing());
    EXPECT_FALSE(cell(*tab, 101)->isTouchEnabled());
    EXPECT_TRUE(cell(*tab, 102)->isTouchEnabled());
    // In these tests an equipped art is worth 100: one gives 100, two give 200 and an empty scheme
    // gives 0.
    EXPECT_EQ(power(tab), "战斗力：100");
    // Opening must not count as a change, or the window would be told of a scheme the player has
    // not touched.
    EXPECT_TRUE(reports.empty());
}

TEST_F(SlotEditor, ATabStartsFromTheListItsWindowHandsIt) {
    // open() still stores {101, 0, 0, 0, 0} under scheme 1, so the handed list has to win over the
    // store: 101 stays free, and the power of 200 comes from 103 and 104.
    Ref<BronzeReadyFightKf> tab = open(SlotIds{0, 103, 0, 0, 104});
    EXPECT_EQ(tab->scheme(), (SlotIds{0, 103, 0, 0, 104}));
    EXPECT_FALSE(cell(*tab, 101)->isUsing());
    EXPECT_EQ(power(tab), "战斗力：200");
}

TEST_F(SlotEditor, ChooseThenPlaceFliesTheIconAndTellsTheWindow) {
    Ref<BronzeReadyFightKf> tab = open();
    tapCell(*cell(*tab, 103));
    EXPECT_TRUE(tab->highlightsShown());
    EXPECT_TRUE(cell(*tab, 103)->isSelected());
    tapCell(*cell(*tab, 102));  // choosing again moves the choice
    EXPECT_FALSE(cell(*tab, 103)->isSelected());
    EXPECT_TRUE(cell(*tab, 102)->isSelected());

    tapSlot(*tab, 3);
    EXPECT_EQ(tab->scheme(), (SlotIds{101, 0, 102, 0, 0}));
    // Two cells were tapped but one report arrives: choosing is silent, and the placement alone
    // tells the window.
    EXPECT_EQ(reports, std::vector<SlotIds>{(SlotIds{101, 0, 102, 0, 0})});
    EXPECT_EQ(slotIconFrame(tab->slotNode(3)), "ico_102.png");
    EXPECT_EQ(slotName(*tab, 3), "罗汉拳");
    EXPECT_TRUE(cell(*tab, 102)->isUsing());
    EXPECT_FALSE(cell(*tab, 102)->isSelected());
    EXPECT_FALSE(tab->highlightsShown());
    EXPECT_FALSE(tab->chosen().has_value());
    EXPECT_EQ(power(tab), "战斗力：200");
    // The copy is decoration. Scheme, slot icon, name and power have already changed when it
    // starts, so nothing waits for its landing; by 0.35 s it must have removed itself.
    EXPECT_EQ(flyingCopies(*tab, "ico_102.png"), 1);
    kit.stepFor(0.35);
    EXPECT_EQ(flyingCopies(*tab, "ico_102.png"), 0);
}

TEST_F(SlotEditor, AFilledSlotWithNothingChosenEmptiesAndItsArtRises) {
    Ref<BronzeReadyFightKf> tab = open();
    tapSlot(*tab, 1);
    EXPECT_EQ(tab->scheme(), (SlotIds{0, 0, 0, 0, 0}));
    EXPECT_EQ(slotIconFrame(tab->slotNode(1)), "");
    EXPECT_EQ(slotName(*tab, 1), "");
    EXPECT_FALSE(cell(*tab, 101)->isUsing());
    EXPECT_TRUE(cell(*tab, 101)->isTouchEnabled());
    EXPECT_EQ(power(tab), "战斗力：0");
    EXPECT_EQ(flyingCopies(*tab, "ico_101.png"), 1);
    // The rising copy is shorter lived than the one that flies to a slot: it must be gone after
    // 0.12 s.
    kit.stepFor(0.12);
    EXPECT_EQ(flyingCopies(*tab, "ico_101.png"), 0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SlotEditor, AnEmptySlotWithNothingChosenChangesNothing) {
    Ref<BronzeReadyFightKf> tab = open();
    // Comparing the number of children catches an animation node of any kind, whereas flyingCopies
    // would need to know its frame.
    const size_t children = tab->getChildrenCount();
    tapSlot(*tab, 4);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(tab->getChildrenCount(), children);
    EXPECT_EQ(tab->scheme(), (SlotIds{101, 0, 0, 0, 0}));
}

TEST_F(SlotEditor, ReplacingPlaysBothAnimationsAndFreesTheReplacedArt) {
    Ref<BronzeReadyFightKf> tab = open();
    tapCell(*cell(*tab, 104));
    tapSlot(*tab, 1);
    EXPECT_EQ(tab->scheme(), (SlotIds{104, 0, 0, 0, 0}));
    EXPECT_EQ(flyingCopies(*tab, "ico_104.png"), 1);
    EXPECT_EQ(flyingCopies(*tab, "ico_101.png"), 1);
    EXPECT_FALSE(cell(*tab, 101)->isUsing());
    // No time has passed since the replacement, so both copies are still on the editor; the freed
    // art must take a touch at once and not wait for them.
    tapCell(*cell(*tab, 101));
    EXPECT_TRUE(cell(*tab, 101)->isSelected());
}

TEST_F(SlotEditor, AnArtInUseTakesNoTouchSoItNeverSitsInTwoSlots) {
    Ref<BronzeReadyFightKf> tab = open();
    tapCell(*cell(*tab, 101));
    EXPECT_FALSE(tab->chosen().has_value());
    EXPECT_FALSE(tab->highlightsShown());
    // With 101 already in slot 1, a choice that slipped through would now put it in slot 2 as
    // well. The tap finds nothing chosen and the slot empty, so the scheme stays as it was.
    tapSlot(*tab, 2);
    EXPECT_EQ(tab->scheme(), (SlotIds{101, 0, 0, 0, 0}));
}

TEST_F(SlotEditor, DragsAndTouchesEndingOutsideChooseNothing) {
    Ref<BronzeReadyFightKf> tab = open();
    // The touches are raw ones in world coordinates from the middle of the cell, so that the
    // distance moved can be set exactly.
    const Rect box = cell(*tab, 102)->worldBoundingBox();
    const double x = box.midX(), y = box.midY();

    kit.touchBegan(x, y);
    kit.touchMoved(x, y + 20);
    kit.touchEnded(x, y + 20);
    EXPECT_FALSE(tab->chosen().has_value());

    // Sideways by 60 from the middle: this ends outside the box as long as the cell is less than
    // 120 points wide.
    kit.touchBegan(x, y);
    kit.touchMoved(x + 60, y);
    kit.touchEnded(x + 60, y);
    EXPECT_FALSE(tab->chosen().has_value());

    kit.touchBegan(x, y);
    kit.touchMoved(x, y + 10);  // within 15 points: still a tap
    kit.touchEnded(x, y + 10);
    EXPECT_TRUE(tab->chosen().has_value());
}

TEST_F(SlotEditor, AStoredArtTheGridDoesNotOfferShowsAndEmptiesWithoutUnmarkingACell) {
    // open() would overwrite scheme 1 with 101, so the tab is built by hand. It gets no scheme
    // callback either, which means emptying the slot must work without one.
    GlobalData::getInstance().setKf(1, {900, 0, 0, 0, 0});
    Ref<BronzeReadyFightKf> tab = BronzeReadyFightKf::create();
    tab->init(std::nullopt, 1);
    kit.scene()->addChild(tab);
    EXPECT_EQ(slotIconFrame(tab->slotNode(1)), "ico_900.png");
    tapSlot(*tab, 1);
    EXPECT_EQ(tab->scheme(), (SlotIds{0, 0, 0, 0, 0}));
    // No cell stands for 900, so the editor must cope with finding none to free, and no other cell
    // may be marked instead.
    for (const Ref<ArenaKfCell>& c : tab->cells()) EXPECT_FALSE(c->isUsing()) << c->getKfId();
}

TEST_F(SlotEditor, TrialArtsWithoutUsesLeftCarryTheExhaustedMark) {
    // Uses left are keyed by art id and set before init: 101 and 102 have none, 103 has four.
    GlobalData::getInstance().setBroneData(testkit::json(R"({"surplus": {"101": 0, "102": 0, "103": 4}})"));
    GlobalData::getInstance().setKf(3, {101, 0, 103, 0, 0});
    Ref<BronzeReadyFightKf> tab = BronzeReadyFightKf::create();
    tab->init(std::nullopt, 3);
    kit.scene()->addChild(tab);
    // The mark is a sprite on the slot's icon, not on the slot, so it leaves together with the
    // icon. A slot without an icon reads as unmarked.
    auto markOf = [&](int slot) {
        Ref<Node> icon = tab->slotNode(slot)->getChildByTag(100);
        for (const Ref<Node>& c : icon ? icon->getChildren() : std::vector<Ref<Node>>{}) {
            if (auto s = std::dynamic_pointer_cast<Sprite>(c)) return s->getDisplayFrameName();
        }
        return std::string();
    };
    EXPECT_EQ(markOf(1), "sign_exhaust.png");
    EXPECT_EQ(markOf(3), "");
    tapCell(*cell(*tab, 102));  // an exhausted art can still be chosen
    tapSlot(*tab, 2);
    // The mark has to be added on placing too, not just when the tab draws the stored scheme.
    EXPECT_EQ(markOf(2), "sign_exhaust.png");
}

TEST_F(SlotEditor, DuringATutorialTheSchemesArtsLeadAndChoosingMovesTheGuideOn) {
    // Learned order 101, 103, 102; the scheme holds 101 and 102.
    Value role = preptest::prepRole(1040, 1, KfSchemeTab::kGuideChooseArt);
    role.set("gOutKF", testkit::json(R"([{"_id": 101, "_bigLev": 1}, {"_id": 103, "_bigLev": 1}, {"_id": 102, "_bigLev": 1}])"));
    setRole(role);
    shareVekMgr().setGuideState(true, 10002);
    Ref<BronzeReadyFightKf> tab = open(SlotIds{101, 102, 0, 0, 0});
    std::vector<int> grid;
    for (const Ref<ArenaKfCell>& c : tab->cells()) grid.push_back(c->getKfId());
    // This is the order that results from moving the scheme's arts to the front slot by slot: 101,
    // 103, 102 first, then 102 goes before 101 and 103 stays last. Outside a tutorial the learned
    // order is kept.
    EXPECT_EQ(grid, (std::vector<int>{102, 101, 103}));

    tapCell(*cell(*tab, 103));
    ASSERT_TRUE(GuideClick::current());
    EXPECT_TRUE(GuideClick::current()->getIsForceGuide());
    EXPECT_EQ(player().gBase["sign"].asInt(), KfSchemeTab::kGuidePlaceArt);
    EXPECT_EQ(net.requestCount(), 0u);  // nothing is sent for the guide step
}

TEST_F(SlotEditor, ThirteenArtsScrollFromTheFirstRowTwelveDoNot) {
    // Four cells fill a row of 110 points. Twelve arts make 3 rows, 330 points, exactly the view;
    // the thirteenth opens a fourth row and the content grows to 440.
    for (int count : {12, 13}) {
        SCOPED_TRACE(count);
        Value role = preptest::prepRole();
        Value arts = Value::array();
        for (int i = 0; i < count; ++i) {
            Value art = Value::object();
            art.set("_id", 101 + i);
            arts.append(art);
        }
        role.set("gOutKF", arts);
        setRole(role);
        Ref<BronzeReadyFightKf> tab = open();
        const Ref<ScrollView>& grid = tab->grid();
        EXPECT_DOUBLE_EQ(grid->getViewSize().height, 330);
        EXPECT_DOUBLE_EQ(grid->getContentSize().height, count == 13 ? 440 : 330);
        // y counts upwards, so the first row is in view when the offset is view height less
        // content height: 330 - 440 = -110. An offset of 0 would open on the last row.
        EXPECT_DOUBLE_EQ(grid->getContentOffset().y, count == 13 ? -110 : 0);
        // The first cell sits 50 below the top of the content: 440 - 50 = 390, or 330 - 50 = 280.
        EXPECT_DOUBLE_EQ(tab->cells().front()->getPositionY(), count == 13 ? 390 : 280);
        // The next round opens on the same scene, so this tab has to leave first.
        tab->removeFromParent();
    }
}

TEST_F(SlotEditor, TheActionButtonCallsTheWindowsFightFunction) {
    Ref<BronzeReadyFightKf> tab = open();
    ASSERT_TRUE(kit.press(*tab, "onFight"));
    EXPECT_EQ(fights, 1);
    // The tab only calls back; any request for the fight is left to the window.
    EXPECT_EQ(net.requestCount(), 0u);
}

TEST_F(SlotEditor, TheContestTabEditsSchemeSeven) {
    GlobalData::getInstance().setKf(7, {0, 0, 104, 0, 0});
    Ref<SkillAdjustLayer> tab = SkillAdjustLayer::create();
    // init takes no flag here: the layer itself settles on scheme 7, the list that getWudouKf
    // returns.
    tab->init(std::nullopt);
    kit.scene()->addChild(tab);
    EXPECT_EQ(tab->schemeNumber(), 7);
    EXPECT_EQ(tab->scheme(), (SlotIds{0, 0, 104, 0, 0}));
    EXPECT_EQ(tab->cells().size(), 4u);
    EXPECT_EQ(GlobalData::getInstance().getWudouKf(), (SlotIds{0, 0, 104, 0, 0}));
}

}  // namespace
}  // namespace vek
