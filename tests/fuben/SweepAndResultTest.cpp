// The sweep-result dialog on the virtual clock, and the dungeon's result dialog.

#include <gtest/gtest.h>

#include <cmath>

#include "core/host/CityScene.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "fight/FightDefeatBtn.h"
#include "fuben/FubenFightResult.h"
#include "fuben/FubenSDLayer.h"
#include "fuben/StageWorld.h"
#include "host/engine/Director.h"

namespace vek::fubentest {
namespace {

// A reply of `count` sweeps; sweep k brings k × 10 copper, k experience and `goods` goods.
Value sweepReply(int count, int goods = 0) {
    Value get = Value::array();
    for (int k = 1; k <= count; ++k) {
        Value props = Value::array();
        // Goods ids run up from 6001, so seven goods give 6001 to 6007. The world's goods table
        // holds just the first two of these, so tests asking for more can check ids and places but
        // not names or pictures.
        for (int g = 1; g <= goods; ++g) props.append(json(R"({"i": )" + std::to_string(6000 + g) + R"(, "c": 2})"));
        Value one = Value::object();
        one.set("money", 10 * k);
        one.set("exp", k);
        one.set("yue", 1);
        one.set("props", props);
        get.append(one);
    }
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("get", get);
    return reply;
}

// gtest builds a new fixture object for each test, and with it a new StageWorld, so no dialog,
// timer or clock reading is carried from one test to the next.
class SweepDialog : public ::testing::Test, public StageWorld {
protected:
    // The dialog is initialised before it joins the scene, and its first row is already there when
    // this returns, with no clock step in between. Rows after the first need the clock to be moved
    // by the test.
    Ref<FubenSDLayer> open(const Value& reply) {
        Ref<FubenSDLayer> dialog = FubenSDLayer::create();
        dialog->init(Args::of(0, reply));
        kit.scene()->addChild(dialog);
        return dialog;
    }
    static Rect screen() { return {{0, 0}, rt().get<Director>().getWinSize()}; }
    // The node's position is taken as its centre, so half the size is taken off to get the corner:
    // a 400 by 300 background at (480, 320) gives a rectangle starting at (280, 170).
    static Rect background(FubenSDLayer& dialog) {
        Ref<Node> bg = dialog.getNode("mainBg");
        const Size size = bg->getContentSize();
        return {{bg->getPosition().x - size.width / 2, bg->getPosition().y - size.height / 2}, size};
    }
};

TEST_F(SweepDialog, OneSweepIsCompleteAtOpen) {
    Ref<FubenSDLayer> dialog = open(sweepReply(1));
    ASSERT_EQ(dialog->rows().size(), 1u);
    EXPECT_TRUE(dialog->isComplete());
    EXPECT_TRUE(dialog->getNode("warnTxt")->isVisible());
    EXPECT_EQ(dialog->getAllowRect(), background(*dialog));
    const Ref<FubenSDInfoCell>& row = dialog->rows()[0];
    EXPECT_EQ(row->getNodeAs<Label>("title")->getString(), "1");
    EXPECT_EQ(row->getNodeAs<Label>("expTxt")->getString(), "1");
    EXPECT_EQ(row->getNodeAs<Label>("moneyTxt")->getString(), "10");
    // The row slides up from one step under the view to its bottom edge.
    EXPECT_DOUBLE_EQ(row->getPosition().y, -dialog->step());
    // The slide lasts 0.3 s; the extra hundredth makes sure it has ended before the resting place
    // is read.
    kit.stepFor(0.31);
    EXPECT_NEAR(row->getPosition().y, 0, 1e-9);
    EXPECT_DOUBLE_EQ(row->getPosition().x, dialog->scrollView()->getViewSize().width / 2);
    // A touch outside the background closes the complete dialog.
    kit.touch(5, 5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(SweepDialog, TenSweepsComeInEveryOneAndAHalfSecondsAndScrollFromTheThird) {
    Ref<FubenSDLayer> dialog = open(sweepReply(10));
    const Size view = dialog->scrollView()->getViewSize();
    EXPECT_EQ(view, (Size{dialog->getNode("mainBg")->getContentSize().width - 10,
                          dialog->getNode("mainBg")->getContentSize().height - 50}));
    // One step is half the view, so two rows fill it. The content height stays at the view's
    // height for one or two rows and then grows by a step per row: three rows make one and a half
    // views.
    EXPECT_DOUBLE_EQ(dialog->step(), view.height / 2);
    for (int shown = 1; shown <= 10; ++shown) {
        // Virtual time (shown − 1) × 1.5 s: `shown` rows.
        ASSERT_EQ(dialog->rows().size(), static_cast<size_t>(shown)) << "at " << (shown - 1) * 1.5 << " s";
        EXPECT_EQ(dialog->isComplete(), shown == 10);
        EXPECT_EQ(dialog->getNode("warnTxt")->isVisible(), shown == 10);
        // Until the last row is in, the allowed rectangle is the whole screen, so no touch counts
        // as outside and the dialog cannot be closed early. Completion shrinks it to the
        // background.
        EXPECT_EQ(dialog->getAllowRect(), shown == 10 ? background(*dialog) : screen());
        const double height = dialog->scrollView()->getContentSize().height;
        EXPECT_DOUBLE_EQ(height, shown > 2 ? shown * dialog->step() : view.height);
        // The 1.5 s interval is split in two: 1.49 s must bring no row, and the rest must bring
        // exactly one. The added microsecond keeps rounding from leaving the clock just short of
        // the tick; over ten rounds it adds up to 0.00001 s, far below the 0.01 s margin.
        kit.stepFor(1.49);
        EXPECT_EQ(dialog->rows().size(), static_cast<size_t>(shown)) << "no row before its time";
        kit.stepFor(0.01 + 1e-6);
    }
    // Rows rest one step apart, the newest at the bottom.
    for (size_t k = 0; k < 10; ++k) {
        // The last pass of the loop also ran 1.5 s, so the tenth row has finished its slide. Row 0
        // then rests nine steps up and row 9 at 0.
        EXPECT_NEAR(dialog->rows()[k]->getPosition().y, (9.0 - static_cast<double>(k)) * dialog->step(), 1e-6) << k;
    }
    kit.touch(480, 320);  // inside the background: stays
    EXPECT_EQ(dialog->getParent(), kit.scene().get());
}

TEST_F(SweepDialog, AnEmptyOrBadReplyIsCompleteAtOnce) {
    // The three shapes are an empty list, no list at all, and a list whose entry is not an object.
    // Each must end as a dialog without rows that can be closed at once.
    for (const char* reply : {R"({"result": 0, "get": []})", R"({"result": 0})", R"({"result": 0, "get": [1]})"}) {
        Ref<FubenSDLayer> dialog = open(json(reply));
        EXPECT_TRUE(dialog->rows().empty()) << reply;
        EXPECT_TRUE(dialog->isComplete());
        EXPECT_EQ(dialog->getAllowRect(), background(*dialog));
        // Three seconds are two row intervals, enough for a wrongly started row timer to show
        // itself.
        kit.step(3);
        EXPECT_TRUE(dialog->rows().empty());
        kit.touch(5, 5);
        EXPECT_EQ(dialog->getParent(), nullptr) << reply;
    }
}

TEST_F(SweepDialog, SevenGoodsPopInOneByOneAcrossTheRow) {
    Ref<FubenSDLayer> dialog = open(sweepReply(1, 7));
    const Ref<FubenSDInfoCell>& row = dialog->rows()[0];
    kit.stepFor(0.3 + 1e-6);  // the slide ends; the goods timer starts
    EXPECT_TRUE(row->goodsCells().empty());
    // Cells stand 80 apart around the middle of the row: cell k is at -240 + 80 × (k - 1), which
    // puts the fourth at 0 and the seventh at 240.
    const double xs[] = {-240, -160, -80, 0, 80, 160, 240};
    for (size_t k = 1; k <= 7; ++k) {
        // One step of 0.18 s must bring exactly one cell, so the count is checked against k after
        // each.
        kit.stepFor(0.18);
        ASSERT_EQ(row->goodsCells().size(), k);
        const Ref<KaiFuGoodsCell>& cell = row->goodsCells().back();
        EXPECT_EQ(cell->getGoodsId(), 6000 + static_cast<int>(k));
        EXPECT_EQ(cell->getPosition(), (Point{xs[k - 1], 40}));
        EXPECT_LT(cell->getScale(), 1.0);  // still growing from 0.1
    }
    // The timer stops with the seventh cell itself; it needs no further tick to find the list used
    // up.
    EXPECT_FALSE(row->isPlaying());
    kit.stepFor(0.2);
    EXPECT_DOUBLE_EQ(row->goodsCells().back()->getScale(), 1.0);
}

TEST_F(SweepDialog, ASweepWithoutGoodsStopsItsTimerAtTheFirstTick) {
    Ref<FubenSDLayer> dialog = open(sweepReply(1, 0));
    const Ref<FubenSDInfoCell>& row = dialog->rows()[0];
    kit.stepFor(0.31);
    // The timer starts after the slide even when there is nothing to show, and it is the first
    // tick that finds the empty list and ends it.
    EXPECT_TRUE(row->isPlaying());
    kit.stepFor(0.18);
    EXPECT_FALSE(row->isPlaying());
    EXPECT_TRUE(row->goodsCells().empty());
}

TEST_F(SweepDialog, OneTooltipAtATime) {
    Ref<FubenSDLayer> dialog = open(sweepReply(1, 2));
    // Builds the report a goods cell sends: with isPopup set it carries a place and asks for a
    // tooltip, without it the report asks for the open one to go.
    auto report = [](int goods, bool popup) {
        auto r = std::make_shared<GoodsTipsReport>();
        r->data = goods;
        r->isPopup = popup;
        if (popup) r->pos = Point{100, 200};
        return Args::of(r);
    };
    dialog->popupTips(report(6001, true));
    Ref<TipsLayer> first = dialog->openTips();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), dialog.get());
    // A second request while a tooltip is open is dropped, not swapped in: the layer stays the
    // same object and no second one is added.
    dialog->popupTips(report(6002, true));
    EXPECT_EQ(dialog->openTips(), first);
    EXPECT_EQ(testkit::EngineKit::findAll<TipsLayer>(dialog).size(), 1u);
    dialog->popupTips(report(0, false));
    EXPECT_EQ(dialog->openTips(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(SweepDialog, TimersOfADialogThatIsGoneDoNothing) {
    Ref<FubenSDLayer> dialog = open(sweepReply(5, 3));
    kit.stepFor(0.5);
    // The row is held on its own so that it outlives the dialog and its cells can still be counted
    // afterwards.
    const Ref<FubenSDInfoCell> row = dialog->rows()[0];
    // At 0.5 s the slide (0.3 s) and one goods tick (0.18 s) have passed, so some of the three
    // goods are still due and a timer left running would raise this count.
    const size_t goods = row->goodsCells().size();
    const WeakRef<FubenSDLayer> gone = dialog;
    dialog->removeFromParentAndCleanup(true);
    dialog.reset();
    // With the test's own reference dropped, this shows that no timer or callback keeps the dialog
    // alive.
    EXPECT_TRUE(gone.expired());
    kit.stepFor(10);  // neither the row timer nor a row's goods timer runs on
    EXPECT_EQ(row->goodsCells().size(), goods);
}

// ---- the dungeon result

class DungeonResult : public ::testing::Test, public StageWorld {
protected:
    Ref<FubenFightResult> open(const std::string& record) {
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns one. Callers check the result for null themselves.
        EXPECT_TRUE(openScreen("addQulFightResult", json(record)));
        // This takes the first result dialog found in the scene, so a test that opens a second one
        // has to remove the first before it.
        return testkit::EngineKit::findFirst<FubenFightResult>(kit.scene());
    }
    static std::vector<Point> rowPlaces(const FubenFightResult& dialog) {
        std::vector<Point> out;
        for (const auto& row : dialog.giftRows()) out.push_back(row->getPosition());
        return out;
    }
};

TEST_F(DungeonResult, AWinWithThreeStarsAndTwoGoods) {
    Ref<FubenFightResult> dialog = open(R"({"fType": 12, "win": 1, "star": 3, "health": 900, "maxHealth": 1000,
        "exp": 340, "money": 1200, "fid": 10120, "openFid": 10130, "props": [{"i": 6001, "c": 2}, {"i": 6002, "c": 1}]})");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getZOrder(), 0);
    EXPECT_EQ(dialog->getNodeAs<Label>("exp")->getString(), "340");
    EXPECT_EQ(dialog->getNodeAs<Label>("money")->getString(), "1200");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dialog->getNodeAs<Sprite>("star" + std::to_string(i))->getDisplayFrameName(), "star2.png");
    }
    ASSERT_EQ(dialog->giftRows().size(), 2u);
    const Point frame = dialog->getNode("hpPic")->getPosition();
    // Rows are placed relative to the hpPic node, the first 160 below it and the next 60 lower.
    EXPECT_EQ(rowPlaces(*dialog), (std::vector<Point>{{frame.x - 270, frame.y - 160}, {frame.x - 270, frame.y - 220}}));
    const auto& first = dialog->giftRows()[0];
    EXPECT_EQ(first->getNodeAs<Sprite>("pic")->getDisplayFrameName(), "61.png");
    EXPECT_EQ(first->getNodeAs<Label>("name")->getString(), "玄铁");
    EXPECT_EQ(first->getNodeAs<Label>("count")->getString(), "2");
    EXPECT_TRUE(GlobalData::getInstance().getFubenIsSuccess());
    EXPECT_EQ(testkit::EngineKit::findFirst<FightDefeatBtn>(dialog), nullptr);

    // OK: back to the city with the dungeon's code, and the dialog goes.
    ASSERT_TRUE(kit.press(*dialog, "onSure"));
    EXPECT_EQ(dialog->getParent(), nullptr);
    ASSERT_FALSE(CityScene::getCityScene().returnCodes().empty());
    EXPECT_EQ(CityScene::getCityScene().returnCodes().back(), 12);
}

TEST_F(DungeonResult, ALossWithGoodsShowsTheAdviceAndTheRowsInTheSamePlaces) {
    const char* goods = R"([{"i": 6001, "c": 2}, {"i": 7311, "c": 5}])";
    Ref<FubenFightResult> won = open(std::string(R"({"fType": 12, "win": 1, "star": 1, "props": )") + goods + "}");
    const std::vector<Point> places = rowPlaces(*won);
    won->removeFromParentAndCleanup(true);
    // Set to true by hand so that the later check proves the loss cleared the flag, whatever it
    // held before.
    GlobalData::getInstance().setFubenIsSuccess(true);
    Ref<FubenFightResult> lost = open(std::string(R"({"fType": 12, "win": 0, "exp": 0, "props": )") + goods + "}");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(testkit::EngineKit::findFirst<FightDefeatBtn>(lost));
    EXPECT_FALSE(lost->getNode("exp")->isVisible());
    EXPECT_EQ(rowPlaces(*lost), places);
    EXPECT_FALSE(GlobalData::getInstance().getFubenIsSuccess());
    // The fragment's row: its "ico_" picture, without a badge.
    const auto& fragment = lost->giftRows()[1];
    EXPECT_EQ(fragment->getNodeAs<Sprite>("pic")->getDisplayFrameName(), "ico_73.png");
    // The search counts the picture node itself, so one sprite means nothing was added on top of
    // it.
    EXPECT_EQ(testkit::EngineKit::findAll<Sprite>(fragment->getNode("pic")).size(), 1u);
}

TEST_F(DungeonResult, BadGoodsListsShowNoRows) {
    // In turn: an object in place of the list, a list where one bad entry voids the good one
    // before it, and wrong types in the other fields with no list. The dialog must still open each
    // time.
    for (const char* record : {R"({"fType": 12, "win": 1, "props": {"i": 1}})",
                               R"({"fType": 12, "win": 1, "props": [{"i": 6001, "c": 1}, "x"]})",
                               R"({"fType": 12, "win": "yes", "exp": "many"})"}) {
        Ref<FubenFightResult> dialog = open(record);
        ASSERT_TRUE(dialog) << record;
        EXPECT_TRUE(dialog->giftRows().empty()) << record;
        dialog->removeFromParentAndCleanup(true);
    }
}

}  // namespace
}  // namespace vek::fubentest
