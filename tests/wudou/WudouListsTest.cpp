// The contest's tops (week and day pages made once, rows staged 0.01 s apart, the player card
// of a row) and rank rewards (the school's bands staged one per frame, the currency amounts,
// one goods tooltip at a time), on the shipped client.

#include <gtest/gtest.h>

#include "arena/ArenaPlayerInfo.h"
#include "core/host/DataMap.h"
#include "core/Pack.h"
#include "core/host/StrokeLabel.h"
#include "host/engine/LabelAtlas.h"
#include "host/services/text/TextConversion.h"
#include "wudou/ContestWorld.h"
#include "wudou/WudouAwardListLayer.h"
#include "wudou/WudouTopList.h"

namespace vek {
namespace {

using contesttest::ContestWorld;
using testkit::EngineKit;
using testkit::json;

// A tops reply of `rows` players, the first named in GB2312, heads from 0.
Value topsReply(int rows, int myRank = 12, int myScore = 640) {
    // Values step with the index so that rows and score fields can be told apart: row i has lev 40
    // - i, score 2000 - 100 * i and dailyScore 200 - 10 * i. Index 3, the fourth row, gives 37,
    // 1700 and 170. From index 20 on both scores are zero or below, so read them only in short
    // replies.
    Value list = Value::array();
    for (int i = 0; i < rows; ++i) {
        list.append(Value::object()
                        .set("player", UTF8ToGB2312("侠客" + std::to_string(i + 1) + ".s1"))
                        .set("lev", 40 - i)
                        .set("head", i)
                        .set("wins", 10 + i)
                        .set("score", 2000 - 100 * i)
                        .set("dailyScore", 200 - 10 * i));
    }
    return Value::object().set("result", 0).set("list", list).set("myRank", myRank).set("myScore", myScore);
}

// Requests are cleared after the contest screen is open and before the tops window is, so counts
// taken later cover only what the tops window sends. The week page's own request is among them.
Ref<WudouTopList> openTops(ContestWorld& w) {
    Ref<WudouLayer> screen = w.opened();
    w.net.clearRequests();
    screen->onPaihangB();
    return EngineKit::findFirst<WudouTopList>(screen);
}

// Follows one window through week, day and week again. The button of the page on show is the
// disabled one, and the request counts show whether a page was fetched again.
TEST(ContestTops, WeekDayWeekSendsEachCommandOnceAndKeepsThePages) {
    ContestWorld w;
    Ref<WudouTopList> tops = openTops(w);
    ASSERT_TRUE(tops);
    const auto scoreBtn = tops->getNodeAs<ControlButton>("scoreBtn");
    const auto awardBtn = tops->getNodeAs<ControlButton>("awardBtn");
    EXPECT_FALSE(scoreBtn->isEnabled());
    EXPECT_TRUE(awardBtn->isEnabled());
    ASSERT_TRUE(tops->weekPage());
    EXPECT_EQ(tops->weekPage()->getParent(), tops->getNode("mainBg").get());
    // A z order of -1 keeps the page beneath those children of mainBg that have an order of 0 or
    // more.
    EXPECT_EQ(tops->weekPage()->getZOrder(), -1);
    EXPECT_EQ(w.sent(command_wudou_weekTop), 1);

    tops->onDay();
    EXPECT_TRUE(scoreBtn->isEnabled());
    EXPECT_FALSE(awardBtn->isEnabled());
    ASSERT_TRUE(tops->dayPage());
    EXPECT_FALSE(tops->weekPage()->isVisible());
    // A page is put away in two ways, by visibility and by position, so coming back has to undo
    // both. The checks after onWeek look at each.
    EXPECT_EQ(tops->weekPage()->getPosition(), WudouTopList::kHiddenAt);
    // This reference is held so that the later comparison proves the same object came back, not a
    // new page with the same content.
    const Ref<WudouScoreListLayer> week = tops->weekPage();

    tops->onWeek();
    EXPECT_EQ(tops->weekPage(), week);
    EXPECT_TRUE(week->isVisible());
    EXPECT_EQ(week->getPosition(), (Point{0, 0}));
    EXPECT_FALSE(tops->dayPage()->isVisible());
    // The third switch leaves both counts at one: the kept week page is shown again without a new
    // request.
    EXPECT_EQ(w.sent(command_wudou_weekTop), 1);
    EXPECT_EQ(w.sent(command_wudou_dayTop), 1);

    tops->onExit();
    // Closing has to take the pages along with the window, so the scene is searched for both
    // types.
    EXPECT_FALSE(EngineKit::findFirst<WudouTopList>(w.scene()));
    EXPECT_FALSE(EngineKit::findFirst<WudouScoreListLayer>(w.scene()));
}

TEST(ContestTops, RowsAreStagedWithDigitsForTheFirstThreeAndTheDayScore) {
    ContestWorld w;
    Ref<WudouTopList> tops = openTops(w);
    tops->onDay();
    // Rank 7 and score 180 differ from the helper's defaults, 12 and 640, so the labels below can
    // only match if they come from this reply.
    ASSERT_TRUE(w.net.replyToLast(command_wudou_dayTop, topsReply(5, 7, 180)));
    const Ref<WudouScoreListLayer> page = tops->dayPage();
    EXPECT_EQ(ContestWorld::text(*page, "rank"), "7");
    EXPECT_EQ(ContestWorld::text(*page, "score"), "180");
    ASSERT_TRUE(page->list());
    EXPECT_EQ(page->list()->getViewSize(), (Size{490, 380}));
    // Five rows of 95 make 475, while the view of 380 holds four. The offset of 380 - 475 = -95
    // pushes the lowest row out of sight and lines up the upper edges of content and view.
    EXPECT_DOUBLE_EQ(page->list()->getContentSize().height, 475);
    EXPECT_DOUBLE_EQ(page->list()->getContentOffset().y, 380 - 475);  // the top shows
    // The reply alone builds no cell. The content height is already final here, so the list does
    // not change size as rows arrive.
    EXPECT_TRUE(page->rows().empty());
    w.kit.step(0.01);
    EXPECT_EQ(page->rows().size(), 1u);
    w.kit.step(0.01);
    EXPECT_EQ(page->rows().size(), 2u);
    // 0.2 s is far more than the three remaining rows need at 0.01 s each, so the count of 5 also
    // shows that staging stops at the end of the list.
    w.kit.stepFor(0.2);
    ASSERT_EQ(page->rows().size(), 5u);

    const Ref<WudouTopListCell> first = page->rows()[0];
    // The first row stands at 475 - 95 = 380, the topmost place in the content. That it equals the
    // view height is chance, since the view is four rows high and the content five.
    EXPECT_EQ(first->getPosition(), (Point{0, 380}));
    EXPECT_EQ(ContestWorld::text(*first, "name"), "侠客1.s1");
    EXPECT_EQ(ContestWorld::text(*first, "level"), "Lv.40");
    // The day page reads dailyScore, 200 for the first player. The weekly field of the same row
    // holds 2000, so a mixed-up key would show here.
    EXPECT_EQ(ContestWorld::text(*first, "score"), "积分: 200");
    EXPECT_EQ(first->getNodeAs<Sprite>("head")->getDisplayFrameName(), "head0.png");  // head 0: the layout's
    EXPECT_EQ(page->rows()[1]->getNodeAs<Sprite>("head")->getDisplayFrameName(), "head1.png");

    // The casts check the kind of node, not just its text: the third rank is still drawn with the
    // digit atlas, and from the fourth on it is a stroked label.
    const auto third = std::dynamic_pointer_cast<LabelAtlas>(page->rows()[2]->rankFigure());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->getString(), "3");
    const auto fourth = std::dynamic_pointer_cast<StrokeLabel>(page->rows()[3]->rankFigure());
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->getString(), "4");
    EXPECT_DOUBLE_EQ(fourth->getFontSize(), 23);

    // A row's card, over the tops window, in the contest's mode.
    page->rows()[3]->onInfo();
    // The search starts at the tops window because the card becomes its child, not the row's. The
    // card repeats the row's day score, 200 - 10 * 3 = 170, and its rank, 4.
    const Ref<ArenaPlayerInfo> card = EngineKit::findFirst<ArenaPlayerInfo>(tops);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getParent(), tops.get());
    EXPECT_EQ(ContestWorld::text(*card, "name"), "侠客4.s1");
    EXPECT_EQ(ContestWorld::text(*card, "rank"), "4");
    EXPECT_EQ(ContestWorld::text(*card, "score"), "170");
    EXPECT_EQ(ContestWorld::text(*card, "scoreTxt"), "积分");
}

TEST(ContestTops, AnEmptyOrBrokenReplyShowsNoRows) {
    {
        ContestWorld w;
        Ref<WudouTopList> tops = openTops(w);
        // With no players the own rank and score are still filled in, and the content height stays
        // at the view's 380 instead of shrinking to 0.
        ASSERT_TRUE(w.net.replyToLast(command_wudou_weekTop, topsReply(0, 3, 900)));
        w.kit.stepFor(0.1);
        EXPECT_EQ(ContestWorld::text(*tops->weekPage(), "rank"), "3");
        EXPECT_EQ(ContestWorld::text(*tops->weekPage(), "score"), "900");
        EXPECT_TRUE(tops->weekPage()->rows().empty());
        EXPECT_DOUBLE_EQ(tops->weekPage()->list()->getContentSize().height, 380);
    }
    {
        ContestWorld w;
        Ref<WudouTopList> tops = openTops(w);
        // The failed result carries a string where the list should be and no rank or score. Both
        // labels then read 0 and no row is staged.
        ASSERT_TRUE(w.net.replyToLast(command_wudou_weekTop, json(R"({"result": 1, "list": "x"})")));
        w.kit.stepFor(0.1);
        EXPECT_EQ(ContestWorld::text(*tops->weekPage(), "rank"), "0");
        EXPECT_EQ(ContestWorld::text(*tops->weekPage(), "score"), "0");
        EXPECT_TRUE(tops->weekPage()->rows().empty());
    }
}

TEST(ContestTops, ThousandsOfRowsStayStaged) {
    ContestWorld w;
    Ref<WudouTopList> tops = openTops(w);
    // The size of the reply must not change the work of a single step: 3000 players still give one
    // row after 0.01 s.
    ASSERT_TRUE(w.net.replyToLast(command_wudou_weekTop, topsReply(3000)));
    w.kit.step(0.01);
    EXPECT_EQ(tops->weekPage()->rows().size(), 1u);
    tops->onExit();  // closing drops the page and its staging
    // Time runs on after closing, with nearly all rows still to come. A staging timer that
    // outlived the window would have its chance to add a cell here.
    w.kit.stepFor(0.1);
    EXPECT_FALSE(EngineKit::findFirst<WudouTopListCell>(w.scene()));
}

// Opens the contest by the usual road unless the caller passes a screen reached another way. A
// null result means that the screen or the window did not open.
Ref<WudouAwardListLayer> openRewards(ContestWorld& w, Ref<WudouLayer> screen = nullptr) {
    if (!screen) screen = w.opened();
    if (!screen) return nullptr;
    screen->onReward();
    return EngineKit::findFirst<WudouAwardListLayer>(screen);
}

TEST(ContestRewards, TheSchoolsBandsOnePerFrame) {
    ContestWorld w;
    Ref<WudouAwardListLayer> rewards = openRewards(w);
    ASSERT_TRUE(rewards);
    // The window's node table still returns the two buttons after they are taken off, so the
    // missing parent is what shows their removal.
    EXPECT_FALSE(rewards->getNode("scoreBtn")->getParent());
    EXPECT_FALSE(rewards->getNode("awardBtn")->getParent());
    ASSERT_TRUE(rewards->list());
    EXPECT_EQ(rewards->list()->getParent(), rewards->getNode("mainBg").get());
    EXPECT_EQ(rewards->list()->getViewSize(), (Size{490, 425}));
    // The bands are the data, complete as soon as the window opens, while the rows are the cells
    // built from them later. Both should end at the same count.
    const size_t bands = rewards->bands().size();
    ASSERT_EQ(bands, 7u);  // the shipped table's sword bands
    // Seven bands of 85 make 595, more than the view's 425, which shows five at once.
    EXPECT_DOUBLE_EQ(rewards->list()->getContentSize().height, 7 * 85);
    EXPECT_TRUE(rewards->rows().empty());
    w.kit.stepFrames(1);
    EXPECT_EQ(rewards->rows().size(), 1u);
    w.kit.stepFrames(1);
    EXPECT_EQ(rewards->rows().size(), 2u);
    w.kit.stepFrames(10);
    ASSERT_EQ(rewards->rows().size(), 7u);

    const Ref<WudouAwardListCell> first = rewards->rows()[0];
    EXPECT_EQ(ContestWorld::text(*first, "num"), "第1名");
    ASSERT_EQ(first->currencies().size(), 2u);
    EXPECT_EQ(first->currencies()[0]->icon()->getDisplayFrameName(), "resource_2.png");
    // The first cell is the money and the second the wudou amount. 200000 is cut to 20 units of 万,
    // while 500 is small enough to be written out.
    EXPECT_EQ(ContestWorld::text(*first->currencies()[0], "goodsNum"), "20万");
    EXPECT_EQ(first->currencies()[1]->icon()->getDisplayFrameName(), "resource_12.png");
    EXPECT_EQ(ContestWorld::text(*first->currencies()[1], "goodsNum"), "500");
    ASSERT_EQ(first->goods().size(), 2u);
    EXPECT_EQ(first->goods()[0]->getGoodsId(), 7301);
    // The rank is text placed between 第 and 名, not a number, so an open-ended band such as 1001以后
    // passes through as it is.
    EXPECT_EQ(ContestWorld::text(*rewards->rows()[6], "num"), "第1001以后名");
    EXPECT_TRUE(rewards->rows()[6]->goods().empty());
}

TEST(ContestRewards, AmountsAndBadTables) {
    ContestWorld w;
    // The table must be replaced before the window opens, because the bands are read from it then.
    // The second row's props are an object instead of a list, which leaves that row without goods.
    shareMap().setTable(WudouAwardListLayer::kTable, json(R"({"1": [
        {"rank": "1", "money": 10000, "wudou": 10001, "props": [{"prop": 987654, "count": -3}]},
        {"rank": "2", "money": 20000, "wudou": -5, "props": {"prop": 1}}]})"));
    Ref<WudouAwardListLayer> rewards = openRewards(w);
    w.kit.stepFrames(5);
    ASSERT_EQ(rewards->rows().size(), 2u);
    const auto amount = [&](size_t row, size_t cell) {
        return ContestWorld::text(*rewards->rows()[row]->currencies()[cell], "goodsNum");
    };
    // Only amounts above 10000 are shortened: 10000 stays, 10001 becomes 1万 with the remainder
    // dropped, and -5 is written as it is.
    EXPECT_EQ(amount(0, 0), "10000");
    EXPECT_EQ(amount(0, 1), "1万");
    EXPECT_EQ(amount(1, 0), "2万");
    EXPECT_EQ(amount(1, 1), "-5");
    EXPECT_EQ(rewards->rows()[0]->goods().size(), 1u);  // goods without a record still get a cell
    EXPECT_TRUE(rewards->rows()[1]->goods().empty());
    EXPECT_DOUBLE_EQ(rewards->list()->getContentSize().height, 425);  // never less than the view

    // The three shapes are a school entry that is no list, a table without the entry of school 1,
    // and a table that is no object at all. Each must open an empty window.
    for (const char* table : {R"({"1": {"rank": "1"}})", R"({"2": []})", R"([1, 2])"}) {
        SCOPED_TRACE(table);
        ContestWorld v;
        shareMap().setTable(WudouAwardListLayer::kTable, json(table));
        Ref<WudouAwardListLayer> none = openRewards(v);
        v.kit.stepFrames(3);
        EXPECT_TRUE(none->rows().empty());
    }
}

TEST(ContestRewards, SchoolZeroShowsNoList) {
    ContestWorld w;
    // The school has to be 0 before the window opens, since the choice of bands is made at that
    // point.
    w.net.push("g.base2", json(R"({"zhiye": 0, "wudou": 1})"));
    // The hub keeps the contest closed before the school choice; the daily helper's road does not.
    Ref<WudouAwardListLayer> rewards = openRewards(w, w.openAfterFight());
    ASSERT_TRUE(rewards);
    // No list is made at all, which differs from an empty one. Stepping frames and closing must
    // therefore both cope with a null list.
    EXPECT_FALSE(rewards->list());
    w.kit.stepFrames(3);
    EXPECT_TRUE(rewards->rows().empty());
    rewards->onExit();
    EXPECT_FALSE(EngineKit::findFirst<WudouAwardListLayer>(w.scene()));
}

TEST(ContestRewards, OneTooltipAtATime) {
    ContestWorld w;
    Ref<WudouAwardListLayer> rewards = openRewards(w);
    w.kit.stepFrames(10);
    const Ref<KaiFuGoodsCell> a = rewards->rows()[0]->goods()[0];
    const Ref<KaiFuGoodsCell> b = rewards->rows()[0]->goods()[1];
    const Point at = a->convertToWorldSpace(Point{0, 0});
    // The touch is held, not tapped: the tooltip stays while the finger is down and goes at
    // touchEnded. The point is the cell's own origin turned into world coordinates.
    w.kit.touchBegan(at.x, at.y, 0);
    w.kit.stepFor(0.15);
    ASSERT_TRUE(rewards->tips().openTips());
    EXPECT_EQ(rewards->tips().openTips()->getParent(), rewards.get());

    // A second show while one is open changes nothing.
    auto report = std::make_shared<GoodsTipsReport>();
    // The report is filled by hand for the second cell and passed straight to popupTips, which
    // asks for a second tooltip while the first touch is still down.
    report->data = b->getGoodsId();
    report->isPopup = true;
    report->pos = b->convertToWorldSpace(Point{0, 0});
    const Ref<TipsLayer> open = rewards->tips().openTips();
    rewards->popupTips(Args::of(Ref<Object>(report)));
    EXPECT_EQ(rewards->tips().openTips(), open);
    // The unchanged pointer alone would miss a second tooltip added without being recorded, so the
    // layers under the window are counted as well.
    EXPECT_EQ(EngineKit::findAll<TipsLayer>(rewards).size(), 1u);

    w.kit.touchEnded(at.x, at.y, 0);
    EXPECT_FALSE(rewards->tips().openTips());
    // Release must both clear the record and remove the layer from the window.
    EXPECT_TRUE(EngineKit::findAll<TipsLayer>(rewards).empty());
}

}  // namespace
}  // namespace vek
