// The server-opening event dialogs (events 2, 3, 4, 6) opened from the real events hub: the row
// texts, the list rows made on the virtual clock, the three-row cell with its tagged buttons and
// the claim that turns a row into "已领取" whatever the reply's "state".

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "celebrate/KaiFuInfoDialogs.h"
#include "celebrate/KaiFuWorld.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Controls.h"

namespace vek {
namespace {

using kaifutest::KaiFuWorld;
using kaifutest::labelTextOf;
using testkit::EngineKit;

// The texts build on orderId, and the VIP range starts one below it: order 3 gives "vip2-15",
// order 1 "vip0-15".
TEST(KaiFuInfoRules, RowTextsOfTheFourEvents) {
    kaifu::RewardRow vip3;
    vip3.orderId = 3;
    vip3.limitNum = 100;
    vip3.count = 42;
    EXPECT_EQ(kaifu::allVipText(vip3), "vip3人数达到100人：全服（42/100）");
    EXPECT_EQ(kaifu::allVipLimitText(3), "（vip2-15方可领取）");
    EXPECT_EQ(kaifu::allVipLimitText(1), "（vip0-15方可领取）");
    // INT_MIN - 1 = -2147483649 does not fit a 32-bit int, so the subtraction has to run in a
    // wider type; in int it would be undefined.
    EXPECT_EQ(kaifu::allVipLimitText(INT_MIN), "（vip-2147483649-15方可领取）");
    EXPECT_EQ(kaifu::vipText(7), "vip7:");
    const struct {
        kaifu::InfoRows rows;
        int orderId;
        const char* text;
    } threeRow[] = {
        {kaifu::InfoRows::Layers, 2, "2重:"},       {kaifu::InfoRows::Layers, 3, "3重:"},
        {kaifu::InfoRows::Layers, 4, "4重:"},       {kaifu::InfoRows::Enhance, 5, "强化5级:"},
        {kaifu::InfoRows::Enhance, 10, "强化10级:"}, {kaifu::InfoRows::Enhance, 13, "强化13级:"},
    };
    for (const auto& c : threeRow) EXPECT_EQ(kaifu::threeRowText(c.rows, c.orderId), c.text);
    for (int id : {2, 3, 4, 6}) EXPECT_TRUE(kaifu::infoParams(id)) << id;
    EXPECT_FALSE(kaifu::infoParams(5));
}

// Row i comes at 0.1 * i - 0.02 seconds, so row 1 at 0.08 and row 3 at 0.28. Places count up from
// the bottom: (count - i) times the row height, which is 135 for AllVip and 80 for Vip, with 5
// added for AllVip. Row 1 of 2 thus stands at 135 + 5 = 140.
TEST(KaiFuInfoRules, ListRowsStandTopDownAndComeEveryTenthOfASecond) {
    EXPECT_NEAR(kaifu::infoRowTime(1), 0.08, 1e-9);
    EXPECT_NEAR(kaifu::infoRowTime(3), 0.28, 1e-9);
    const struct {
        kaifu::InfoRows rows;
        size_t count;
        int i;
        Point at;
    } places[] = {
        {kaifu::InfoRows::AllVip, 2, 1, {40, 140}}, {kaifu::InfoRows::AllVip, 2, 2, {40, 5}},
        {kaifu::InfoRows::Vip, 3, 1, {35, 160}},    {kaifu::InfoRows::Vip, 3, 3, {35, 0}},
    };
    for (const auto& c : places) {
        const Point at = kaifu::infoRowAt(c.rows, c.count, c.i);
        EXPECT_DOUBLE_EQ(at.x, c.at.x) << c.i;
        EXPECT_DOUBLE_EQ(at.y, c.at.y) << c.i;
    }
    EXPECT_DOUBLE_EQ(kaifu::infoContentHeight(kaifu::InfoRows::Vip, 3), 240);
    EXPECT_DOUBLE_EQ(kaifu::infoContentHeight(kaifu::InfoRows::AllVip, 2), 270);
}

// A reply to 102 with rows {orderId, limitNum, count, state, goods}.
struct RowSpec {
    // goods is how many goods the row gets, not an id.
    int orderId, limitNum, count, state, goods;
};
Value infoReply(int id, const std::vector<RowSpec>& rows) {
    Value list = Value::array();
    for (const RowSpec& r : rows) {
        Value props = Value::array();
        for (int g = 0; g < r.goods; ++g) props.append(Value::object().set("i", 5001 + g).set("c", 2));
        list.append(Value::object()
                        .set("orderId", r.orderId)
                        .set("limitNum", r.limitNum)
                        .set("key", 0)
                        .set("count", r.count)
                        .set("state", r.state)
                        .set("props", props));
    }
    // The period travels in the "icon" field as GB2312 and must show up as UTF-8 in the dialog's
    // "time" label.
    Value msg = Value::object().set("activitiesId", id).set("icon", UtilTools::UTF8ToGB2312("开服第1天至第7天")).set("consumptions", list);
    return Value::object().set("result", 0).set("activitiesMsg", msg);
}

class InfoWorld : public ::testing::Test {
protected:
    // The order sets the card positions: event 4 is the third card.
    const std::vector<int> ids{2, 3, 4, 6};
    void SetUp() override {
        // The dialog classes have to be registered before a card's data arrives, as the hub opens
        // nothing for an event without a class.
        registerKaiFuInfoDialogs();
        events = w.openWith(ids);
        ASSERT_TRUE(events);
    }
    // Goes the player's way to a dialog: tap the card, answer the 102 it sends, and expect exactly
    // one T on the scene. If there is none the result is null, which the callers assert on.
    template <class T>
    Ref<T> open(int id, const Value& reply) {
        // Positions are one-based, hence the + 1; id must be one of ids, or the position would lie
        // past the last card.
        const int position = static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin()) + 1;
        w.tapCard(*events, position);
        EXPECT_TRUE(w.net().replyToLast(102, reply));
        const std::vector<Ref<T>> shown = w.onScene<T>();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? nullptr : shown.front();
    }
    static std::string titleOf(const Ref<Node>& button) {
        return std::dynamic_pointer_cast<ControlButton>(button)->getTitle();
    }
    static bool glows(const Ref<Node>& button) { return static_cast<bool>(button->getChildByTag(KaiFuEventDialog::kGlowTag)); }
    // Collects the 101 requests in the order they were sent, leaving out the list and event
    // requests made on the way to a dialog.
    std::vector<Value> claims() {
        std::vector<Value> out;
        for (const Value& r : w.net().requests()) {
            if (r["cmd"].asInt() == 101) out.push_back(r);
        }
        return out;
    }

    KaiFuWorld w;
    Ref<KaiFuMainLayer> events;
};

TEST_F(InfoWorld, ServerWideVipRowsComeOneByOneAndAClaimEndsClaimedWhateverTheState) {
    Ref<KaiFuAllVIPInfo> dialog =
        open<KaiFuAllVIPInfo>(6, infoReply(6, {{3, 100, 42, 1, 2}, {1, 50, 50, 2, 0}, {5, 10, 1, 0, 1}}));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelTextOf(dialog->getNode("title")), "全民VIP礼包");
    EXPECT_EQ(labelTextOf(dialog->getNode("time")), "开服第1天至第7天");
    // The height is that of all three rows, 3 * 135 = 405, before a single one exists.
    EXPECT_DOUBLE_EQ(dialog->scrollLayer()->getContentSize().height, 405);
    EXPECT_TRUE(dialog->rowCells().empty());
    // The clock stands at 0.07, then 0.09, then 0.20; rows fall due at 0.08, 0.18 and 0.28, so
    // there are none, one and two.
    w.kit().step(0.07);
    EXPECT_TRUE(dialog->rowCells().empty());
    w.kit().step(0.02);
    ASSERT_EQ(dialog->rowCells().size(), 1u);
    w.kit().step(0.11);
    ASSERT_EQ(dialog->rowCells().size(), 2u);
    const Ref<KaiFuVipRowCell> first = dialog->rowCells()[0];
    EXPECT_EQ(labelTextOf(first->getNode("des")), "vip3人数达到100人：全服（42/100）");
    EXPECT_EQ(labelTextOf(first->getNode("limit")), "（vip2-15方可领取）");
    EXPECT_EQ(EngineKit::findAll<KaiFuGoodsCell>(first).size(), 2u);
    EXPECT_DOUBLE_EQ(first->getPosition().y, 135 * 2 + 5);
    EXPECT_EQ(titleOf(first->button()), "领 取");
    EXPECT_TRUE(glows(first->button()));
    const Ref<KaiFuVipRowCell> second = dialog->rowCells()[1];
    EXPECT_EQ(labelTextOf(second->getNode("limit")), "（vip0-15方可领取）");
    EXPECT_TRUE(EngineKit::findAll<KaiFuGoodsCell>(second).empty());
    EXPECT_EQ(titleOf(second->button()), "已领取");

    ASSERT_TRUE(w.kit().press(*first, "onGet"));
    ASSERT_EQ(claims().size(), 1u);
    EXPECT_EQ(claims()[0]["activitiesId"].asInt(), 6);
    // The key is spelled "oreder" in the request, and it carries the row's orderId, 3, not its
    // position, 1.
    EXPECT_EQ(claims()[0]["oreder"].asInt(), 3);
    // State 1 is the claimable state in the event data, yet the row must end claimed: a result of
    // 0 settles it.
    EXPECT_TRUE(w.net().replyToLast(101, testkit::json(R"({"result": 0, "state": 1, "desp": "ok"})")));
    EXPECT_EQ(titleOf(first->button()), "已领取");
    EXPECT_FALSE(isControlEnabled(*first->button()));
    EXPECT_FALSE(glows(first->button()));
    EXPECT_EQ(w.kit().lastToast(), "ok");
}

TEST_F(InfoWorld, AListClosedWhileItsRowsComeShowsThemAllWhenShownAgain) {
    Ref<KaiFuVIPInfo> dialog = open<KaiFuVIPInfo>(4, infoReply(4, {{7, 0, 0, 1, 1}, {8, 0, 0, 0, 1}, {9, 0, 0, 0, 1}}));
    ASSERT_TRUE(dialog);
    EXPECT_DOUBLE_EQ(dialog->scrollLayer()->getContentSize().height, 240);
    w.kit().step(0.09);
    ASSERT_EQ(dialog->rowCells().size(), 1u);
    EXPECT_EQ(labelTextOf(dialog->rowCells()[0]->getNode("limit")), "vip7:");
    EXPECT_DOUBLE_EQ(dialog->rowCells()[0]->getPosition().y, 160);
    ASSERT_TRUE(w.kit().press(*dialog, "onExit"));
    // A second off the scene would bring rows 2 and 3 if their timing still ran.
    w.kit().stepFor(1);
    EXPECT_EQ(dialog->rowCells().size(), 1u);
    w.tapCard(*events, 3);
    // The hub holds the closed dialog, so the tap shows it again without a second 102.
    EXPECT_EQ(w.count(102), 1);
    // Row 3 is due at 0.28, so 0.3 is enough even if the timing starts over.
    w.kit().stepFor(0.3);
    EXPECT_EQ(dialog->rowCells().size(), 3u);
}

TEST_F(InfoWorld, TheThreeRowCellClaimsTheRowOfThePressedButtonAndIgnoresRowsPastTheThird) {
    Ref<KaiFuWuxueInfo> dialog =
        open<KaiFuWuxueInfo>(2, infoReply(2, {{2, 0, 0, 1, 1}, {3, 0, 0, 1, 2}, {4, 0, 0, 1, 3}, {5, 0, 0, 1, 1}}));
    ASSERT_TRUE(dialog);
    const Ref<KaiFuEquipCell> cell = dialog->equipCell();
    ASSERT_TRUE(cell) << "at once";
    EXPECT_EQ(labelTextOf(dialog->getNode("title")), "武学驰江湖");
    EXPECT_EQ(labelTextOf(cell->label(1)), "2重:");
    EXPECT_EQ(labelTextOf(cell->label(2)), "3重:");
    EXPECT_EQ(labelTextOf(cell->label(3)), "4重:");
    // The first three rows have 1 + 2 + 3 = 6 goods; the fourth row's one would make 7.
    EXPECT_EQ(EngineKit::findAll<KaiFuGoodsCell>(cell).size(), 6u) << "the fourth row's goods are not shown";
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(glows(cell->button(k))) << k;

    // Button 3 stands for the third row, whose orderId is 4, so the claim must take the id from
    // the row and not from the button.
    ASSERT_TRUE(activateControl(*cell->button(3)));
    ASSERT_EQ(claims().size(), 1u);
    EXPECT_EQ(claims()[0]["oreder"].asInt(), 4);
    EXPECT_TRUE(w.net().replyToLast(101, testkit::json(R"({"result": 0, "state": 1})")));
    EXPECT_EQ(titleOf(cell->button(3)), "已领取");
    EXPECT_FALSE(glows(cell->button(3)));
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(titleOf(cell->button(k)), "领 取") << k;
        EXPECT_TRUE(isControlEnabled(*cell->button(k))) << k;
    }
    // A refusal leaves the row claimable.
    ASSERT_TRUE(activateControl(*cell->button(1)));
    EXPECT_TRUE(w.net().replyToLast(101, testkit::json(R"({"result": 3})")));
    EXPECT_EQ(titleOf(cell->button(1)), "领 取");
}

TEST_F(InfoWorld, AnEnhancementRecordOfTwoRowsHidesTheThirdRow) {
    Ref<KaiFuEquipInfo> dialog = open<KaiFuEquipInfo>(3, infoReply(3, {{5, 0, 0, 0, 1}, {10, 0, 0, 2, 1}}));
    ASSERT_TRUE(dialog);
    const Ref<KaiFuEquipCell> cell = dialog->equipCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(labelTextOf(cell->label(1)), "强化5级:");
    EXPECT_EQ(labelTextOf(cell->label(2)), "强化10级:");
    EXPECT_EQ(titleOf(cell->button(1)), "不可领取");
    EXPECT_EQ(titleOf(cell->button(2)), "已领取");
    EXPECT_FALSE(cell->label(3)->isVisible());
    EXPECT_FALSE(cell->button(3)->isVisible());
    // The hidden button is still a node that can be handed to activateControl; whatever comes of
    // that, no claim may go out for a row the record lacks.
    activateControl(*cell->button(3));
    EXPECT_TRUE(claims().empty()) << "a missing row claims nothing";
}

TEST_F(InfoWorld, AServerWideVipRecordWithoutRowsShowsAnEmptyListAndItsPeriod) {
    Ref<KaiFuAllVIPInfo> dialog = open<KaiFuAllVIPInfo>(6, infoReply(6, {}));
    ASSERT_TRUE(dialog);
    // 0.5 seconds is past the time even of a third row, so the empty list is not one whose rows
    // are still to come.
    w.kit().stepFor(0.5);
    EXPECT_TRUE(dialog->rowCells().empty());
    EXPECT_EQ(labelTextOf(dialog->getNode("time")), "开服第1天至第7天");
}

TEST(KaiFuPayInfo, LoadsTheEventFrameAndItsCloseReleasesIt) {
    KaiFuWorld w;
    Ref<KaiFuPayInfo> frame = KaiFuPayInfo::create();
    frame->init();
    EXPECT_TRUE(frame->getNode("mainBg"));
    w.kit().scene()->addChild(frame, 11);
    std::weak_ptr<KaiFuPayInfo> weak = frame;
    // After this the scene holds the frame, and the close must drop that last reference. The
    // pointer locked for the press keeps the frame alive while its own handler runs and is gone
    // before the check below.
    frame.reset();
    ASSERT_TRUE(w.kit().press(*weak.lock(), "onExit"));
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace vek
