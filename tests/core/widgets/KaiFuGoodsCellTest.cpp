/*
 * Tests a goods cell together with the owner that shows its tooltip. A touch on the cell starts a
 * check 0.1 s later; if the finger is still close, the cell sends a show report with its goods id
 * and world position, and a slide or a release sends a hide report. The test owner records each
 * report and passes it on to GoodsTipsOwner, which opens or closes a single tooltip. The pure
 * rules for count text, icon frame and entry parsing are tested first, without a scene.
 */
#include "core/widgets/KaiFuGoodsCell.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/host/DataMap.h"
#include "core/widgets/GoodsTipsOwner.h"
#include "host/engine/ScrollView.h"
#include "host/engine/SpriteFrameCache.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(GoodsCellRules, CountText) {
    // From 10000 on the count is given in whole units of 万 and the rest is cut off, not rounded:
    // 19999 / 10000 gives 1.
    const struct {
        long long count;
        const char* text;
    } cases[] = {{0, "0"}, {1, "1"}, {9999, "9999"}, {10000, "1万"}, {19999, "1万"}, {20000, "2万"}, {250000, "25万"}};
    for (const auto& c : cases) EXPECT_EQ(goodsCountText(c.count), c.text) << c.count;
}

TEST(GoodsCellRules, IconFrameIsTestedOnTheGoodsId) {
    // Goods ids from 7000 to 7999 are fragments and take the "ico_" prefix; both ends are tested
    // with their outer neighbours. Goods id 2029 has a fixed frame, whatever its icon id.
    const struct {
        int goodsId, iconId;
        const char* frame;
        bool fragment;
    } cases[] = {
        {6999, 301, "301.png", false},  {7000, 301, "ico_301.png", true}, {7999, 5, "ico_5.png", true},
        {8000, 5, "5.png", false},      {2029, 77, "resource_11.png", false},
        {120, 2029, "2029.png", false},  // an icon id of 2029 is no exception
    };
    for (const auto& c : cases) {
        EXPECT_EQ(goodsCellIconFrame(c.goodsId, c.iconId), c.frame) << c.goodsId;
        EXPECT_EQ(isFragmentGoods(c.goodsId), c.fragment) << c.goodsId;
    }
}

TEST(GoodsCellRules, EntryReadsMissingMembersAsZero) {
    Value entry = Value::object().set("i", 7001).set("c", 3);
    EXPECT_EQ(goodsEntryOf(entry).i, 7001);
    EXPECT_EQ(goodsEntryOf(entry).c, 3);
    // A number held as a string counts as missing, so "7" gives 0 and not 7.
    EXPECT_EQ(goodsEntryOf(Value::object().set("i", "7")).i, 0);
    EXPECT_EQ(goodsEntryOf(Value()).c, 0);
}

// A full-screen owner at the origin, as the reward and mail screens are.
class OwnerLayer : public Layer {
public:
    static Ref<OwnerLayer> create() { return std::make_shared<OwnerLayer>(); }
    void popupTips(const Args& args) {
        // Arguments that hold no report are not recorded, but they still reach the tooltip owner
        // below.
        if (auto report = args.as<GoodsTipsReport>(1)) reports.push_back(report);
        tips.popupTips(args);
    }
    int count(bool shows) const {
        int n = 0;
        for (const auto& r : reports) n += r->isPopup == shows ? 1 : 0;
        return n;
    }
    // Takes this layer by reference and adds tooltips as its children, so it must not outlive the
    // layer.
    GoodsTipsOwner tips{*this};
    std::vector<Ref<GoodsTipsReport>> reports;
};

class GoodsCellTest : public ::testing::Test {
protected:
    // Record 302 is there to fail at the frame: it names icon 999, for which no frame is
    // registered below. Goods without any record, such as 404, fail one step earlier.
    GoodsCellTest() {
        Value goods = Value::object();
        goods.set("301", Value::object().set("n", "Herb").set("iconId", 301));
        goods.set("7001", Value::object().set("n", "Sword fragment").set("iconId", 55));
        goods.set("2029", Value::object().set("n", "Contest points").set("iconId", 2029));
        goods.set("302", Value::object().set("n", "No picture").set("iconId", 999));
        shareMap().setTable("prop.data", goods);
        for (const char* frame : {"301.png", "ico_55.png", "resource_11.png", "sign_suipian.png"}) {
            rt().get<SpriteFrameCache>().addFrame(frame, Size{64, 64});
        }
        kit.scene()->addChild(owner);
    }

    // The position is in the parent's coordinates, so a cell placed under a moved parent has a
    // different world position. Without a parent the cell goes straight under the owner, at the
    // origin, where the two agree.
    Ref<KaiFuGoodsCell> cell(GoodsEntry entry, Point at = {200, 300}, const Ref<Node>& parent = nullptr) {
        Ref<KaiFuGoodsCell> c = KaiFuGoodsCell::create();
        c->init(entry, register_(owner, &OwnerLayer::popupTips));
        c->setPosition(at);
        (parent ? parent : Ref<Node>(owner))->addChild(c);
        return c;
    }
    static std::string frameOf(KaiFuGoodsCell& c) { return c.getNodeAs<Sprite>("pic")->getDisplayFrameName(); }
    static std::string countOf(KaiFuGoodsCell& c) { return c.getNodeAs<Label>("count")->getString(); }

    testkit::EngineKit kit;
    Ref<OwnerLayer> owner = OwnerLayer::create();
};

TEST_F(GoodsCellTest, ShowsCountIconAndTheFragmentBadge) {
    Ref<KaiFuGoodsCell> herb = cell({301, 250000});
    EXPECT_EQ(countOf(*herb), "25万");
    EXPECT_EQ(frameOf(*herb), "301.png");
    EXPECT_TRUE(herb->getNode("pic")->getChildren().empty());

    Ref<KaiFuGoodsCell> fragment = cell({7001, 12});
    EXPECT_EQ(frameOf(*fragment), "ico_55.png");
    const auto& badges = fragment->getNode("pic")->getChildren();
    ASSERT_EQ(badges.size(), 1u);
    auto badge = std::dynamic_pointer_cast<Sprite>(badges.front());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getDisplayFrameName(), "sign_suipian.png");
    // The icon frame is 64 x 64, so (0, 64) is its upper left corner.
    EXPECT_EQ(badge->getPosition(), (Point{0, 64}));
    EXPECT_DOUBLE_EQ(badge->getScale(), 0.5);

    EXPECT_EQ(frameOf(*cell({2029, 3})), "resource_11.png");
}

TEST_F(GoodsCellTest, NoRecordOrAnUnknownFrameLeavesTheIconEmptyAndShowsTheCount) {
    // The three entries cover a missing record, a record with an unknown frame, and a missing
    // record whose id lies in the fragment range, which must not bring up a badge by itself.
    for (const GoodsEntry entry : {GoodsEntry{404, 9999}, GoodsEntry{302, 10000}, GoodsEntry{7404, 5}}) {
        Ref<KaiFuGoodsCell> c = cell(entry);
        EXPECT_EQ(frameOf(*c), "") << entry.i;
        EXPECT_TRUE(c->getNode("pic")->getChildren().empty()) << "no badge on an empty icon";
        EXPECT_EQ(countOf(*c), goodsCountText(entry.c));
    }
}

TEST_F(GoodsCellTest, AQuickTapSendsOneHideAndNoShow) {
    cell({301, 1});
    kit.touchBegan(200, 300);
    kit.step(0.05);
    kit.touchEnded(200, 300);
    // Runs past the moment of the check, to prove that the release at 0.05 s cancelled the show
    // and did not just come before it.
    kit.step(0.2);
    EXPECT_EQ(owner->count(true), 0);
    ASSERT_EQ(owner->count(false), 1);
    EXPECT_FALSE(owner->reports.back()->pos);
    EXPECT_FALSE(owner->tips.openTips());
}

TEST_F(GoodsCellTest, AHeldPressShowsOnceAtTheWorldPositionAndItsReleaseHides) {
    Ref<Node> row = Node::create();
    row->setPosition({100, 50});
    owner->addChild(row);
    Ref<KaiFuGoodsCell> c = cell({7001, 1}, {40, 30}, row);  // world (140, 80)
    // The touch is 10 and 5 points off the centre, a squared distance of 125, which is within the
    // limit of 200.
    kit.touchBegan(150, 85);
    kit.step(0.099);
    EXPECT_TRUE(owner->reports.empty());
    // 0.099 + 0.002 passes the 0.1 s check; the further half second shows that a held finger does
    // not repeat the report.
    kit.step(0.002);
    kit.step(0.5);
    ASSERT_EQ(owner->reports.size(), 1u);
    EXPECT_TRUE(owner->reports[0]->isPopup);
    EXPECT_EQ(owner->reports[0]->data, 7001);
    // The report carries the cell's own world position, (100 + 40, 50 + 30), and not the touch
    // point (150, 85).
    EXPECT_EQ(owner->reports[0]->pos, (Point{140, 80}));
    Ref<TipsLayer> tips = owner->tips.openTips();
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->getParent(), owner.get());
    EXPECT_EQ(tips->getPosition(), (Point{140, 80}));
    EXPECT_EQ(tips->getGoodsRecord()["n"].asString(), "Sword fragment");

    kit.touchEnded(150, 85);
    EXPECT_EQ(owner->count(false), 1);
    EXPECT_FALSE(owner->tips.openTips());
    // The local reference keeps the removed tooltip alive, so its detachment can still be read
    // here.
    EXPECT_FALSE(tips->getParent());
    EXPECT_FALSE(c->getRecordPos());
}

TEST_F(GoodsCellTest, SlidingPastTheDistanceHidesOnceAndExactly200DoesNeither) {
    cell({301, 1});
    // A squared distance of exactly 200 (10² + 10²): no hide while moving, no show at the check.
    kit.touchBegan(200, 300);
    kit.touchMoved(210, 310);
    EXPECT_TRUE(owner->reports.empty());
    kit.step(0.2);
    EXPECT_TRUE(owner->reports.empty());
    // The release is still inside the square, so it sends a hide although nothing was shown.
    kit.touchEnded(210, 310);
    ASSERT_EQ(owner->reports.size(), 1u);
    EXPECT_FALSE(owner->reports[0]->isPopup);

    // Held, shown, then a slide past it: one hide, further moves nothing, the release one more.
    owner->reports.clear();
    kit.touchBegan(200, 300);
    kit.step(0.2);
    ASSERT_EQ(owner->count(true), 1);
    kit.touchMoved(210, 311);  // 10² + 11² = 221
    EXPECT_EQ(owner->count(false), 1);
    EXPECT_FALSE(owner->tips.openTips());
    // Once the slide has sent its hide, neither moving further nor coming back to the start
    // reports again; the cell waits for the release.
    kit.touchMoved(220, 320);
    kit.touchMoved(200, 300);
    EXPECT_EQ(owner->count(false), 1);
    kit.touchEnded(200, 300);
    EXPECT_EQ(owner->count(false), 2);
    EXPECT_EQ(owner->count(true), 1);
}

TEST_F(GoodsCellTest, ASlideBeforeTheCheckShowsNothing) {
    cell({301, 1});
    kit.touchBegan(200, 300);
    // 20² = 400 is past the limit, so the hide goes out at once and the later check must stay
    // silent.
    kit.touchMoved(220, 300);
    kit.step(0.2);
    EXPECT_EQ(owner->count(true), 0);
    EXPECT_EQ(owner->count(false), 1);
}

TEST_F(GoodsCellTest, ATouchOutsideTheSquareReachesTheListBelowAndSendsNothing) {
    Ref<ScrollView> list = ScrollView::create(Size{400, 200});
    list->setContentSize(Size{400, 1000});
    list->setDirection(ScrollDirection::Vertical);
    owner->addChild(list);
    // Scrolls the content down by 400, which brings the cell at content height 500 to world height
    // 100.
    list->setContentOffset({0, -400});
    cell({301, 1}, {100, 500}, list);  // world (100, 100)

    // 35 points off is outside (the bounds are excluded).
    kit.touchBegan(135, 100);
    kit.touchMoved(135, 160);
    kit.step(0.2);
    EXPECT_NE(list->getContentOffset(), (Point{0, -400})) << "the list scrolls";
    kit.touchEnded(135, 160);
    EXPECT_TRUE(owner->reports.empty());
}

TEST_F(GoodsCellTest, AFingerLiftedOutsideTheSquareSendsNoHide) {
    Ref<KaiFuGoodsCell> c = cell({301, 1}, {100, 100});
    kit.touchBegan(100, 100);
    kit.step(0.2);
    ASSERT_EQ(owner->count(true), 1);
    // 40 points up leaves the square, whose half side is 35. Although 40² = 1600 is far past the
    // slide limit, moves and releases outside the square send nothing.
    kit.touchMoved(100, 140);
    kit.touchEnded(100, 140);
    EXPECT_EQ(owner->count(false), 0);
    EXPECT_TRUE(owner->tips.openTips()) << "open until the next hide";
    EXPECT_TRUE(c->getRecordPos());
    EXPECT_EQ(c->getCurTouchPos(), (Point{100, 140}));
}

TEST_F(GoodsCellTest, TheOwnerKeepsOneTooltipForAllItsCells) {
    cell({301, 1}, {100, 300});
    cell({7001, 1}, {300, 300});
    // The last argument tells the two fingers apart, so both cells can be held at the same time.
    kit.touchBegan(100, 300, 1);
    kit.step(0.2);
    Ref<TipsLayer> first = owner->tips.openTips();
    ASSERT_TRUE(first);
    kit.touchBegan(300, 300, 2);
    kit.step(0.2);
    EXPECT_EQ(owner->count(true), 2);
    EXPECT_EQ(owner->tips.openTips(), first) << "the second show is ignored";
    EXPECT_EQ(first->getGoodsRecord()["n"].asString(), "Herb");
    EXPECT_EQ(testkit::EngineKit::findAll<TipsLayer>(owner).size(), 1u);
    // Hides are not matched to the cell that opened the tooltip: releasing the second finger
    // closes the tooltip of the first.
    kit.touchEnded(300, 300, 2);
    EXPECT_FALSE(owner->tips.openTips());
    kit.touchEnded(100, 300, 1);
    EXPECT_FALSE(owner->tips.openTips()) << "a hide without a tooltip does nothing";
}

TEST_F(GoodsCellTest, ACheckPendingWhenTheCellGoesDoesNotRun) {
    Ref<KaiFuGoodsCell> c = cell({301, 1});
    kit.touchBegan(200, 300);
    // The test still holds the cell, so it is the removal with cleanup that must stop the pending
    // check, not the cell's destruction.
    c->removeFromParentAndCleanup(true);
    kit.step(0.2);
    EXPECT_TRUE(owner->reports.empty());
}

TEST_F(GoodsCellTest, TheOwnerShiftsThePointAndIgnoresOtherArguments) {
    Ref<OwnerLayer> mail = OwnerLayer::create();
    kit.scene()->addChild(mail);
    GoodsTipsOwner shifted(*mail, Point{-120, 40});
    // The owner's shift is added to the reported point: 200 - 120 = 80 and 300 + 40 = 340.
    shifted.show(301, {200, 300});
    ASSERT_TRUE(shifted.openTips());
    EXPECT_EQ(shifted.openTips()->getPosition(), (Point{80, 340}));
    // Neither a value of another type nor an empty argument list may count as a hide, so the
    // tooltip has to survive both calls.
    shifted.popupTips(Args::of("not a report"));
    shifted.popupTips(Args());
    EXPECT_TRUE(shifted.openTips());
    shifted.hide();
    EXPECT_FALSE(shifted.openTips());
}

}  // namespace
}  // namespace vek
