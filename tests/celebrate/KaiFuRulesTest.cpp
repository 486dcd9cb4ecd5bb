// The events hub's rules as tables: the open list, card records and pictures, the arrows, the
// card's touch area and slide, the event record, the row-state look and the gift-code query.

#include <gtest/gtest.h>

#include "celebrate/KaiFuRules.h"
#include "core/host/UtilTools.h"
#include "testkit/NetKit.h"

namespace vek::kaifu {
namespace {

using testkit::json;

// The result keeps the order of the reply, not id order: 2, 401, 3. Id 6 is dropped because its
// state is 0.
TEST(KaiFuOpenEvents, OnlyStateOneWithACardRecordInReplyOrder) {
    EXPECT_EQ(openEventIds(json(R"({"activitiesIsOpen": [{"id": 2, "state": 1}, {"id": 401, "state": 1},
                                                         {"id": 3, "state": 1}, {"id": 6, "state": 0}]})")),
              (std::vector<int>{2, 401, 3}));
    // An id without a card record, a mistyped id or state, and a list of the wrong kind.
    EXPECT_EQ(openEventIds(json(R"({"activitiesIsOpen": [{"id": 77, "state": 1}, {"id": "4", "state": 1},
                                                         {"id": 4, "state": "1"}, 5, {"id": 5, "state": 1}]})")),
              (std::vector<int>{5}));
    // A missing list, an object or a string in its place gives an empty result instead of an
    // error. The streamed text names the input that failed.
    for (const char* bad : {R"({})", R"({"activitiesIsOpen": {"id": 2}})", R"({"activitiesIsOpen": "2"})"}) {
        EXPECT_TRUE(openEventIds(json(bad)).empty()) << bad;
    }
    // Two hundred copies of one open event are cut to the cap. Repeated ids are not merged, or the
    // size would be 1.
    Value many = Value::array();
    for (int i = 0; i < 200; ++i) many.append(Value::object().set("id", 2).set("state", 1));
    EXPECT_EQ(openEventIds(Value::object().set("activitiesIsOpen", many)).size(), kMaxOpenEvents);
}

TEST(KaiFuCards, TwelveRecordsWrittenOneCharacterALine) {
    // The record comes back as an optional, so its presence is asserted before the arrow reads
    // into it.
    const std::optional<CardRecord> gift = cardRecord(1);
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->title, "序\n列\n号\n送\n不\n停");
    EXPECT_EQ(gift->content, "序\n列\n号\n填\n这\n里");
    EXPECT_EQ(cardRecord(4)->title, "vip\n至\n尊\n礼\n包");
    EXPECT_EQ(cardRecord(302)->content, cardRecord(302)->title);
    EXPECT_EQ(cardRecord(404)->content, "武\n林\n大\n会\n礼\n包");
    // Event 5 has a record whose title is empty, so an empty title must not be taken to mean an
    // unknown id.
    EXPECT_EQ(cardRecord(5)->title, "");
    int known = 0;
    // Each bool adds 0 or 1, so the sweep counts the ids below 1000 that have a record. Adding or
    // removing a card there means changing the 12.
    for (int id = 0; id < 1000; ++id) known += cardRecord(id).has_value();
    EXPECT_EQ(known, 12);
}

TEST(KaiFuCards, PicturesGoRoundFiveByPosition) {
    // Positions count from 1 and wrap after five: position 6 is back at picture 1, and 12 gives
    // (12 - 1) % 5 + 1 = 2.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "pic_activity1.png"}, {3, "pic_activity3.png"}, {5, "pic_activity5.png"},
        {6, "pic_activity1.png"}, {12, "pic_activity2.png"}};
    for (const auto& [position, frame] : cases) EXPECT_EQ(cardPicture(position), frame) << position;
}

TEST(KaiFuArrows, ByCardsAndOffset) {
    constexpr double view = 775;
    // Five cards of 155 fill the 775 view exactly, so only the sixth gives the list anything to
    // scroll.
    constexpr double six = 6 * kCardWidth;  // 930: the end is at -155
    struct Case {
        int cards;
        double offset;
        Arrows arrows;
    };
    // An arrow shows once at least about 10 units are hidden on its side. At -9.9 the left one is
    // still off and at -10 it is on. At -144 there are 11 units left before the end and the right
    // one stays, while at -145.1 only 9.9 are left and it goes.
    const std::vector<Case> cases = {
        {5, 0, {false, false}},    {5, -100, {false, false}},  {6, 0, {false, true}},   {6, -9.9, {false, true}},
        {6, -10, {true, true}},    {6, -144, {true, true}},    {6, -145.1, {true, false}},
        {6, -155, {true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arrowsFor(c.cards, c.offset, view, c.cards == 6 ? six : view), c.arrows) << c.cards << " " << c.offset;
    }
}

TEST(KaiFuCardTouch, InsideStrictlyAndASlideOfMoreThanTwenty) {
    // The touch area is 140 by 310 with its edges excluded, so a point at exactly 0, 140 or 310
    // misses.
    const std::vector<std::pair<Point, bool>> points = {
        {{1, 1}, true}, {{139.9, 309.9}, true}, {{0, 100}, false}, {{140, 100}, false},
        {{70, 0}, false}, {{70, 310}, false}, {{-5, 50}, false}};
    for (const auto& [p, in] : points) EXPECT_EQ(cardTouchInside(p), in) << p.x << "," << p.y;
    // A move of exactly 20 in either direction still counts as a tap; 21 turns it into a slide.
    EXPECT_FALSE(cardSlideCancels(100, 120));
    EXPECT_FALSE(cardSlideCancels(100, 80));
    EXPECT_TRUE(cardSlideCancels(100, 121));
    EXPECT_TRUE(cardSlideCancels(100, 79));
}

TEST(KaiFuEventRecord, RowsGoodsAndBadMembers) {
    // The raw string is closed and reopened to splice in GB2312 bytes, since the period arrives in
    // that encoding and is expected back as UTF-8.
    const EventRecord record = eventRecordOf(json(R"({"result": 0, "activitiesMsg": {
        "activitiesId": 302, "icon": ")" + UtilTools::UTF8ToGB2312("12月20日") + R"(",
        "consumptions": [
          {"orderId": 1, "limitNum": 3, "key": 60, "count": 1, "state": 1, "props": [{"i": 5001, "c": 2}, 7]},
          {"orderId": "2", "state": 9, "props": {"i": 1}},
          "row"]}})"));
    EXPECT_EQ(record.activitiesId, 302);
    EXPECT_EQ(record.period, "12月20日");
    // Malformed rows keep their place as default rows, so a row's position still matches the
    // reply's list.
    ASSERT_EQ(record.rows.size(), 3u);
    const RewardRow& first = record.rows[0];
    EXPECT_EQ(first.orderId, 1);
    EXPECT_EQ(first.limitNum, 3);
    // The JSON member "key" becomes need, and "state" becomes status.
    EXPECT_EQ(first.need, 60);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.status, 1);
    // Inside props a bad entry, here the 7, is dropped, unlike a bad row.
    ASSERT_EQ(first.props.size(), 1u);
    EXPECT_EQ(first.props[0].i, 5001);
    EXPECT_EQ(first.props[0].c, 2);
    // The string "2" is not parsed as a number and leaves orderId at 0, while the valid state 9
    // beside it is kept.
    EXPECT_EQ(record.rows[1].orderId, 0);
    EXPECT_EQ(record.rows[1].status, 9);
    EXPECT_TRUE(record.rows[1].props.empty());
    EXPECT_EQ(record.rows[2].orderId, 0);

    for (const char* bad : {R"({})", R"({"activitiesMsg": 3})", R"({"activitiesMsg": {"consumptions": {}}})"}) {
        const EventRecord empty = eventRecordOf(json(bad));
        EXPECT_EQ(empty.activitiesId, 0) << bad;
        EXPECT_TRUE(empty.rows.empty()) << bad;
    }
}

TEST(KaiFuRowLook, TheRowStateTable) {
    struct Case {
        int state;
        std::string title;
        bool enabled;
        bool glow;
    };
    // Only 1 and 2 have looks of their own; 3 and -1 fall back to the look of 0.
    const std::vector<Case> cases = {
        {0, "不可领取", false, false}, {1, "领 取", true, true}, {2, "已领取", false, false},
        {3, "不可领取", false, false}, {-1, "不可领取", false, false}};
    for (const Case& c : cases) {
        const RowLook look = rowLook(c.state);
        EXPECT_EQ(look.title, c.title) << c.state;
        EXPECT_EQ(look.enabled, c.enabled) << c.state;
        EXPECT_EQ(look.glow, c.glow) << c.state;
    }
}

TEST(KaiFuGiftCode, QueryFieldsInTheServiceOrder) {
    // The card code holds a space, & and = so that unescaped text would split the query. A space
    // must become %20, not a plus, and the Chinese name is escaped byte by byte as UTF-8.
    GiftCodeFields fields{"AB C&=", "qk wanderer", 7, "侠客", "0123abcd", 1766000000};
    const std::string url = appendQuery("http://tools/gametool/gameapi/use_card.php", giftCodeQuery(fields));
    EXPECT_EQ(url,
              "http://tools/gametool/gameapi/use_card.php?card=AB%20C%26%3D&plat_user_name=qk%20wanderer&s_id=7"
              "&user_name=%E4%BE%A0%E5%AE%A2&ticket=0123abcd&time=1766000000");
}

}  // namespace
}  // namespace vek::kaifu
