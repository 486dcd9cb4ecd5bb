// The contest rewards dialog (event 404) opened from the real events hub: its record read with
// defaults, the description's multiple, the participation goods and the two rank tabs, each
// list built once.

#include <gtest/gtest.h>

#include "celebrate/KaiFuWorld.h"
#include "celebrate/OperationsDialogs.h"
#include "celebrate/WudouGiftLayer.h"
#include "core/host/StrokeLabel.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/Controls.h"

namespace vek {
namespace {

using kaifutest::KaiFuWorld;
using kaifutest::labelTextOf;
using testkit::EngineKit;
using testkit::json;

// The size test has to come first: the sizes are unsigned, so text.size() - tail.size() would wrap
// round for a text shorter than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ContestRules, TheRecordReadsBadMembersAsEmptyAndTheDescriptionTakesTheMultiple) {
    // Each list member is wrong in a different way (number, string, object) and reads as empty,
    // while the quoted "2" reads as 0 and not as 2. The valid activitiesId beside them is still
    // read, so one bad member doesn't spoil the record.
    const ops::ContestRecord bad = ops::contestRecordOf(json(R"({"activitiesMsg": {"activitiesId": 404,
        "dayCondition": 0, "weekCondition": "x", "everyCondition": {}, "multiple": "2"}})"));
    EXPECT_EQ(bad.activitiesId, 404);
    EXPECT_TRUE(bad.dayCondition.empty());
    EXPECT_TRUE(bad.weekCondition.empty());
    EXPECT_TRUE(bad.everyCondition.empty());
    EXPECT_DOUBLE_EQ(bad.multiple, 0);

    const ops::ContestRecord good = ops::contestRecordOf(json(R"({"activitiesMsg": {"multiple": 1.5,
        "dayCondition": [{"minRanking": 4, "maxRanking": 10, "orderId": 2, "props": [{"i": 5001, "c": 3}]}]}})"));
    ASSERT_EQ(good.dayCondition.size(), 1u);
    EXPECT_EQ(good.dayCondition[0].minRanking, 4);
    EXPECT_EQ(good.dayCondition[0].maxRanking, 10);
    ASSERT_EQ(good.dayCondition[0].props.size(), 1u);
    EXPECT_EQ(good.dayCondition[0].props[0].c, 3);

    // A whole multiple is written without decimals, a fraction keeps its own.
    EXPECT_TRUE(endsWith(ops::contestDescription(2), "活动期间武斗场收益2倍。"));
    EXPECT_TRUE(endsWith(ops::contestDescription(1.5), "活动期间武斗场收益1.5倍。"));
    // The content is not allowed to be lower than the view: two rows keep the view's 200, while
    // five need 335, or 67 a row.
    EXPECT_DOUBLE_EQ(ops::rankContentHeight(200, 2), 200);
    EXPECT_DOUBLE_EQ(ops::rankContentHeight(200, 5), 335);
}

// Row 1 covers rank 1 alone and row i covers i * 3 - 2 to i * 3, so row 2 is 4-6 and row 3 is 7-9;
// ranks 2 and 3 fall in no row. A row carries two goods, so n rows draw 2n cells, and n = 0 gives
// an empty array.
Value bands(int n) {
    Value rows = Value::array();
    for (int i = 1; i <= n; ++i) {
        const int last = i == 1 ? 1 : i * 3;
        rows.append(Value::object()
                        .set("minRanking", i == 1 ? 1 : last - 2)
                        .set("maxRanking", last)
                        .set("orderId", i)
                        .set("props", json(R"([{"i": 5001, "c": 1}, {"i": 5002, "c": 1}])")));
    }
    return rows;
}

// Different row counts for day and week let a test tell the two lists apart. The text under "icon"
// goes in as GB2312 and is expected as UTF-8 in the label des1, so the dialog has to convert it.
// Without participation the member is still present, as an empty array.
Value contestReply(int dayRows, int weekRows, bool participation) {
    Value msg = Value::object()
                    .set("activitiesId", 404)
                    .set("icon", UtilTools::UTF8ToGB2312("每周一0点重置"))
                    .set("consumptions", Value::array())
                    .set("dayCondition", bands(dayRows))
                    .set("weekCondition", bands(weekRows))
                    .set("multiple", 2.0)
                    .set("everyCondition", participation ? json(R"([{"orderId": 1, "props": [{"i": 6001, "c": 2},
                                                                    {"i": 6002, "c": 1}, {"i": 6003, "c": 1}]}])")
                                                         : Value::array());
    return Value::object().set("result", 0).set("activitiesMsg", msg);
}

class ContestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        registerOperationsDialogs();
        events = w.openWith({404});
        ASSERT_TRUE(events);
    }
    // Taps the event's card, answers request 102 with the reply and looks for the dialog on the
    // scene. No dialog, or more than one, gives null, so callers must assert the result before
    // using it.
    Ref<WudouGiftLayer> open(const Value& reply) {
        w.tapCard(*events, 1);
        EXPECT_TRUE(w.net().replyToLast(102, reply));
        const std::vector<Ref<WudouGiftLayer>> shown = w.onScene<WudouGiftLayer>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
    // Takes the text of all stroke labels under the list, in the order findAll meets them. This
    // stands for the rows' captions as long as a row has a single StrokeLabel; a second one would
    // break the counts below.
    static std::vector<std::string> bandTexts(const Ref<Node>& list) {
        std::vector<std::string> out;
        for (const Ref<StrokeLabel>& label : EngineKit::findAll<StrokeLabel>(list)) out.push_back(label->getString());
        return out;
    }
    KaiFuWorld w;
    Ref<KaiFuMainLayer> events;
};

TEST_F(ContestWorld, OpensOnTheDayTabAndBuildsEachRankListOnce) {
    Ref<WudouGiftLayer> dialog = open(contestReply(5, 2, true));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelTextOf(dialog->getNode("title")), "武林大会奖励");
    EXPECT_EQ(labelTextOf(dialog->getNode("title1")), "活动时间:");
    EXPECT_EQ(labelTextOf(dialog->getNode("title3")), "");
    EXPECT_EQ(labelTextOf(dialog->getNode("des1")), "每周一0点重置");
    EXPECT_TRUE(endsWith(labelTextOf(dialog->getNode("des2")), "活动期间武斗场收益2倍。"));
    const std::vector<Ref<KaiFuGoodsCell>> participation = EngineKit::findAll<KaiFuGoodsCell>(dialog->getNode("infoTxt"));
    ASSERT_EQ(participation.size(), 3u);
    EXPECT_DOUBLE_EQ(participation[0]->getScale(), 0.8);
    EXPECT_DOUBLE_EQ(participation[1]->getPosition().x, 225);

    // The selected tab's button is the disabled one.
    EXPECT_FALSE(isControlEnabled(*dialog->getNode("btn1")));
    EXPECT_TRUE(isControlEnabled(*dialog->getNode("btn2")));
    const Ref<ScrollView> day = dialog->dayLayer();
    ASSERT_TRUE(day);
    // The week list doesn't exist until its tab is first pressed.
    EXPECT_FALSE(dialog->weekLayer());
    EXPECT_DOUBLE_EQ(day->getContentSize().height, 335);
    // View height minus content height puts the first row at the top edge: a view 200 high would
    // need an offset of 200 - 335 = -135.
    EXPECT_DOUBLE_EQ(day->getContentOffset().y, day->getViewSize().height - 335);
    const std::vector<std::string> texts = bandTexts(day);
    ASSERT_EQ(texts.size(), 5u);
    // A row whose two ranks are equal shows one number, otherwise the range.
    EXPECT_EQ(texts[0], "第1名");
    EXPECT_EQ(texts[1], "第4-6名");
    EXPECT_EQ(EngineKit::findAll<KaiFuGoodsCell>(day).size(), 10u);

    ASSERT_TRUE(w.kit().press(*dialog, "onWeek"));
    const Ref<ScrollView> week = dialog->weekLayer();
    ASSERT_TRUE(week);
    EXPECT_DOUBLE_EQ(week->getContentSize().height, week->getViewSize().height) << "two rows fill no more than the view";
    EXPECT_TRUE(isControlEnabled(*dialog->getNode("btn1")));
    EXPECT_FALSE(isControlEnabled(*dialog->getNode("btn2")));
    // The list left behind is both hidden and moved far to the left, so coming back has to undo
    // both, as checked after onDay.
    EXPECT_FALSE(day->isVisible());
    EXPECT_DOUBLE_EQ(day->getPosition().x, -10000);

    ASSERT_TRUE(w.kit().press(*dialog, "onDay"));
    EXPECT_EQ(dialog->dayLayer(), day) << "built once";
    EXPECT_TRUE(day->isVisible());
    EXPECT_DOUBLE_EQ(day->getPosition().x, 0);
    EXPECT_FALSE(week->isVisible());
    ASSERT_TRUE(w.kit().press(*dialog, "onWeek"));
    EXPECT_EQ(dialog->weekLayer(), week);

    // Closed and shown again: the tab last selected.
    ASSERT_TRUE(w.kit().press(*dialog, "onExit"));
    w.tapCard(*events, 1);
    // Still the one request from the first opening: showing the dialog again doesn't ask the
    // server for the record a second time.
    EXPECT_EQ(w.count(102), 1);
    EXPECT_TRUE(week->isVisible());
}

TEST_F(ContestWorld, ARecordWithoutParticipationRowsShowsNoParticipationGoods) {
    Ref<WudouGiftLayer> dialog = open(contestReply(1, 0, false));
    ASSERT_TRUE(dialog);
    // The day list has one row with two goods at this point, so the empty result also shows that
    // rank goods don't sit under infoTxt.
    EXPECT_TRUE(EngineKit::findAll<KaiFuGoodsCell>(dialog->getNode("infoTxt")).empty());
    ASSERT_TRUE(w.kit().press(*dialog, "onWeek"));
    EXPECT_TRUE(bandTexts(dialog->weekLayer()).empty());
}

}  // namespace
}  // namespace vek
