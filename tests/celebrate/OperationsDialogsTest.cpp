// The operations reward dialogs (302, 303, 306, 401, 402) opened from the real events hub: the
// parameter table's texts and list layouts, the rows made on the virtual clock (paused while
// the dialog is off the scene), claims in flight and the way to the recharge window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "celebrate/KaiFuWorld.h"
#include "celebrate/OperationsDialogs.h"
#include "chong/ChongModule.h"
#include "chong/ChongWindow.h"
#include "core/GlobalData.h"
#include "host/engine/ControlButton.h"

namespace vek {
namespace {

using kaifutest::KaiFuWorld;
using kaifutest::labelTextOf;
using kaifutest::listReply;

// Order id, status and props keep their defaults, as the row texts do not need them. The arguments
// follow the same order as the first three columns of opsReply.
kaifu::RewardRow rowOf(int need, int count, int limitNum) {
    kaifu::RewardRow row;
    row.need = need;
    row.count = count;
    row.limitNum = limitNum;
    return row;
}

TEST(OperationsRules, RowTextsHeaderValuesAndContestTexts) {
    const struct {
        int event;
        kaifu::RewardRow row;
        const char* text;
    } rows[] = {
        {302, rowOf(100, 1, 3), "单笔充值100元宝（可重复领取1/3次）"},
        {302, rowOf(100, 2, 3), "单笔充值100元宝（可重复领取2/3次）"},
        {303, rowOf(60, 0, 0), "日累计充值60元宝:"},
        {306, rowOf(600, 0, 0), "累计充值600元宝:"},
        {401, rowOf(7, 0, 0), "累计登陆7天:"},
        {402, rowOf(500, 0, 0), "累计消费500元宝:"},
    };
    // The table lookup is dereferenced unchecked, so each event listed here must be in the table.
    // An unknown one gives an empty result, as 404 does below.
    for (const auto& c : rows) EXPECT_EQ(ops::rowText(*ops::rewardParams(c.event), c.row), c.text) << c.event;

    // For 302 the second argument picks the text, 0 for after the event and 1 for 24:00, and the
    // counter 99 goes unused. For 303 and 401 the counter itself is shown with its unit.
    EXPECT_EQ(ops::headerValue(*ops::rewardParams(302), 0, 99), "活动结束后");
    EXPECT_EQ(ops::headerValue(*ops::rewardParams(302), 1, 99), "24:00");
    EXPECT_EQ(ops::headerValue(*ops::rewardParams(303), 1, 0), "0元宝");
    EXPECT_EQ(ops::headerValue(*ops::rewardParams(401), 0, 30), "30天");
    // Event 404 has a card in the hub but no entry in this table.
    EXPECT_FALSE(ops::rewardParams(404));

    // Numbers print with at most 14 significant digits. That hides the binary error in 0.1 + 0.2,
    // and turns a 15-digit integer into exponent form with its last digit rounded away.
    for (const auto& [multiple, text] : std::vector<std::pair<double, std::string>>{
             {2, "2"}, {1.5, "1.5"}, {0.1 + 0.2, "0.3"}, {123456789012345.0, "1.2345678901234e+14"}}) {
        EXPECT_EQ(ops::multipleText(multiple), text);
    }
    // A band whose two ends are equal names a single rank instead of a range.
    EXPECT_EQ(ops::bandText(1, 1), "第1名");
    EXPECT_EQ(ops::bandText(4, 10), "第4-10名");
}

TEST(OperationsRules, ListSizesAndRowTimesFollowTheTable) {
    const struct {
        int event;
        size_t rows;
        bool scrolls;
        double content;
    } cases[] = {
        {303, 2, false, 220}, {303, 3, true, 300}, {306, 2, false, 210},
        {306, 3, true, 315},  {401, 3, false, 240}, {401, 4, true, 320},
    };
    // Content height is rows times row height, but never less than the view. Event 303 has rows of
    // 100 in a view of 220: two rows need 200 and stay at 220, three need 300 and scroll. For 306
    // two rows of 105 fill 210 exactly, which does not scroll yet.
    for (const auto& c : cases) {
        const ops::ListLook look = ops::listLook(*ops::rewardParams(c.event), c.rows);
        EXPECT_EQ(look.scrolls, c.scrolls) << c.event << "/" << c.rows;
        EXPECT_DOUBLE_EQ(look.contentHeight, c.content) << c.event << "/" << c.rows;
    }
    const ops::RewardParams& login = *ops::rewardParams(401);
    const ops::RewardParams& single = *ops::rewardParams(302);
    // Rows count from 1. Event 401 makes them at 0.1, 0.3, 0.5 and 0.7 seconds, while 302 starts
    // at 0 and adds one every 0.1, which is why its first row is there as soon as the dialog
    // opens.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(ops::rowTime(login, k), 0.1 + 0.2 * (k - 1), 1e-9);
        EXPECT_NEAR(ops::rowTime(single, k), 0.1 * (k - 1), 1e-9);
    }
}

// A reply to 102 with rows {key, count, limitNum, state}.
Value opsReply(int id, const std::vector<std::array<int, 4>>& rows, Value extra = Value::object()) {
    Value list = Value::array();
    for (size_t k = 0; k < rows.size(); ++k) {
        // Order ids are the 1-based row positions, and the claim checks below rely on that.
        list.append(Value::object()
                        .set("orderId", static_cast<int>(k) + 1)
                        .set("key", rows[k][0])
                        .set("count", rows[k][1])
                        .set("limitNum", rows[k][2])
                        .set("state", rows[k][3])
                        .set("props", testkit::json(R"([{"i": 5001, "c": 2}])")));
    }
    // The extra members sit beside the rows in the message; the 302 test uses this to pass
    // "clean".
    Value msg = Value(extra);
    msg.set("activitiesId", id).set("icon", UtilTools::UTF8ToGB2312("12月20日至12月31日")).set("consumptions", list);
    return Value::object().set("result", 0).set("activitiesMsg", msg);
}

class OperationsWorld : public ::testing::Test {
protected:
    // The dialog and recharge openers are registered before the hub opens and any card is tapped.
    // A failed assertion here keeps the test body from running with a null hub.
    void SetUp() override {
        registerOperationsDialogs();
        registerChongOpeners();
        events = w.openWith({302, 303, 306, 401, 402});
        ASSERT_TRUE(events);
    }
    // Taps the card of `id` and answers its 102.
    template <class T>
    Ref<T> open(int id, const Value& reply) {
        // This must list the ids in the same order as SetUp, because the position of a card comes
        // from the reply. For 401 the index is 3 and the position 4; an id not listed would give
        // 6, which has no card.
        const std::vector<int> ids{302, 303, 306, 401, 402};
        const int position = static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin()) + 1;
        w.tapCard(*events, position);
        // Fatal assertions need a void function, so failures here are recorded and a null dialog
        // may be returned. Callers assert on it.
        EXPECT_TRUE(w.net().replyToLast(102, reply));
        const std::vector<Ref<T>> shown = w.onScene<T>();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? nullptr : shown.front();
    }
    static std::string buttonTitle(const OpsRewardCell& cell) {
        return std::dynamic_pointer_cast<ControlButton>(cell.button())->getTitle();
    }

    // Members are destroyed in reverse order, so the hub reference is released before the world it
    // lives in.
    KaiFuWorld w;
    Ref<KaiFuMainLayer> events;
};

TEST_F(OperationsWorld, SingleRechargeRowsTakeTheRepliesStateAndCountEachForItsOwnRow) {
    Value extra = Value::object().set("clean", 1);
    Ref<SingleRechargeLayer> dialog = open<SingleRechargeLayer>(302, opsReply(302, {{100, 1, 3, 1}, {300, 0, 2, 1}}, extra));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelTextOf(dialog->getNode("title")), "单笔充值奖励");
    EXPECT_EQ(labelTextOf(dialog->getNode("title3")), "清零时间:");
    EXPECT_EQ(labelTextOf(dialog->getNode("des3")), "24:00");
    EXPECT_EQ(labelTextOf(dialog->getNode("des1")), "12月20日至12月31日");
    EXPECT_FALSE(dialog->getNode("downArrow")->isVisible());
    ASSERT_EQ(dialog->giftList().size(), 1u);  // row 1 during init
    // The second row of 302 is due at 0.1 seconds.
    w.kit().step(0.1);
    ASSERT_EQ(dialog->giftList().size(), 2u);
    const Ref<OpsRewardCell> first = dialog->giftList()[0];
    const Ref<OpsRewardCell> second = dialog->giftList()[1];
    EXPECT_EQ(labelTextOf(first->getNode("des")), "单笔充值100元宝（可重复领取1/3次）");

    // Both claims are sent before either is answered, so each reply has to find its row by request
    // and not by which was pressed last.
    ASSERT_TRUE(w.kit().press(*first, "onGet"));
    ASSERT_TRUE(w.kit().press(*second, "onGet"));
    std::vector<Value> claims;
    for (const Value& r : w.net().requests()) {
        if (r["cmd"].asInt() == 101) claims.push_back(r);
    }
    ASSERT_EQ(claims.size(), 2u);
    // The request spells this field "oreder", and it carries the order id of the row.
    EXPECT_EQ(claims[0]["oreder"].asInt(), 1);
    EXPECT_EQ(claims[1]["oreder"].asInt(), 2);
    EXPECT_EQ(claims[0]["activitiesId"].asInt(), 302);
    // The second reply first: each redraws its own row with its own count.
    w.net().reply(claims[1]["id"].asInt(), testkit::json(R"({"result": 0, "state": 2, "count": 2})"));
    // State 1 after a successful claim means the row can be claimed again, so the first button
    // keeps its title and glow while its count moves from 1 to 2.
    w.net().reply(claims[0]["id"].asInt(), testkit::json(R"({"result": 0, "state": 1, "count": 2})"));
    EXPECT_EQ(labelTextOf(first->getNode("des")), "单笔充值100元宝（可重复领取2/3次）");
    EXPECT_EQ(buttonTitle(*first), "领 取");
    EXPECT_TRUE(first->button()->getChildByTag(KaiFuEventDialog::kGlowTag));
    EXPECT_EQ(labelTextOf(second->getNode("des")), "单笔充值300元宝（可重复领取2/2次）");
    EXPECT_EQ(buttonTitle(*second), "已领取");
    EXPECT_FALSE(second->button()->getChildByTag(KaiFuEventDialog::kGlowTag));
    // A refusal changes nothing.
    ASSERT_TRUE(w.kit().press(*first, "onGet"));
    // The refusal carries state 2 and count 3 on purpose: if they were applied in spite of the
    // result, the button would read as claimed.
    EXPECT_TRUE(w.net().replyToLast(101, testkit::json(R"({"result": 1, "state": 2, "count": 3})")));
    EXPECT_EQ(buttonTitle(*first), "领 取");
}

TEST_F(OperationsWorld, DailyRechargeKeepsItsTextAndShowsTheUnpushedCounterAsZero) {
    Ref<EveryDayRechargeLayer> dialog = open<EveryDayRechargeLayer>(303, opsReply(303, {{60, 0, 0, 1}, {300, 0, 0, 0}, {600, 0, 0, 0}}));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelTextOf(dialog->getNode("des3")), "0元宝");
    EXPECT_TRUE(dialog->getNode("downArrow")->isVisible());
    EXPECT_DOUBLE_EQ(dialog->scrollLayer()->getContentSize().height, 300);
    // The y axis points up, so the top of the list shows at view height minus content height, here
    // -80.
    EXPECT_DOUBLE_EQ(dialog->scrollLayer()->getContentOffset().y, 220 - 300);
    ASSERT_TRUE(w.kit().press(*dialog->giftList()[0], "onGet"));
    // The count of 9 must not reach the label, since the text for 303 uses only the needed amount.
    EXPECT_TRUE(w.net().replyToLast(101, testkit::json(R"({"result": 0, "state": 2, "count": 9})")));
    EXPECT_EQ(labelTextOf(dialog->giftList()[0]->getNode("des")), "日累计充值60元宝:");
    EXPECT_EQ(buttonTitle(*dialog->giftList()[0]), "已领取");
    // Row 1 at the top of the content.
    EXPECT_DOUBLE_EQ(dialog->giftList()[0]->getPosition().y, 300 - 100);
}

TEST_F(OperationsWorld, LoginRowsComeAtTheirTimesAndWaitWhileTheDialogIsClosed) {
    Ref<TotalLoginLayer> dialog = open<TotalLoginLayer>(401, opsReply(401, {{7, 0, 0, 1}, {30, 0, 0, 1}, {60, 0, 0, 0}, {90, 0, 0, 0}}));
    ASSERT_TRUE(dialog);
    // The first row of 401 is due at 0.1, so opening the dialog makes none.
    EXPECT_TRUE(dialog->giftList().empty());
    const double times[] = {0.1, 0.3, 0.5, 0.7};
    double at = 0;
    // Each pass stops 0.02 before a row is due and then 0.02 after it. The first steps 0.08 and
    // 0.04 to reach 0.12, the second 0.16 and 0.04 to reach 0.32. The last two times are left for
    // the pause below.
    for (size_t k = 0; k < 2; ++k) {
        w.kit().stepFor(times[k] - at - 0.02);
        EXPECT_EQ(dialog->giftList().size(), k) << "before " << times[k];
        w.kit().stepFor(0.04);
        EXPECT_EQ(dialog->giftList().size(), k + 1) << "after " << times[k];
        at = times[k] + 0.02;
    }
    // Closed with two rows still to come: nothing more until it is shown again.
    ASSERT_TRUE(w.kit().press(*dialog, "onExit"));
    // Two seconds is far beyond 0.7, so a clock still running off the scene would have made the
    // remaining rows.
    w.kit().stepFor(2);
    EXPECT_EQ(dialog->giftList().size(), 2u);
    w.tapCard(*events, 4);
    // Showing the dialog again sends no second 102; the same dialog returns with its two rows.
    EXPECT_EQ(w.count(102), 1);
    ASSERT_EQ(w.onScene<TotalLoginLayer>().size(), 1u);
    // The rows resume from 0.32, so those due at 0.5 and 0.7 need 0.18 and 0.38 more seconds, both
    // within this step.
    w.kit().stepFor(0.5);
    EXPECT_EQ(dialog->giftList().size(), 4u);
    EXPECT_DOUBLE_EQ(dialog->scrollLayer()->getContentSize().height, 320);
}

TEST_F(OperationsWorld, GoingToRechargeLeavesTheHubAndTheDialogGoneAndARechargeWindow) {
    Ref<TotalCostLayer> dialog = open<TotalCostLayer>(402, opsReply(402, {{500, 0, 0, 1}}));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelTextOf(dialog->getNode("title")), "累计消费奖励");
    // Only a weak reference is kept, so the test itself does not hold the dialog alive when it
    // checks for its release.
    std::weak_ptr<TotalCostLayer> weak = dialog;
    dialog.reset();
    // The locked pointer is a temporary that lasts to the end of the statement, so the dialog
    // outlives its own handler. This onGet belongs to the dialog and leads to recharge; the one on
    // a row cell sends a claim.
    ASSERT_TRUE(w.kit().press(*weak.lock(), "onGet"));
    EXPECT_FALSE(w.eventsHub());
    EXPECT_TRUE(w.onScene<TotalCostLayer>().empty());
    EXPECT_TRUE(weak.expired()) << "released with the hub";
    const std::vector<Ref<ChongWindow>> recharge = w.onScene<ChongWindow>();
    ASSERT_EQ(recharge.size(), 1u);
    EXPECT_EQ(recharge[0]->getZOrder(), 11);
}

}  // namespace
}  // namespace vek
