// The arena's records, top list and player card, opened from the arena screen's buttons.

#include <gtest/gtest.h>

#include "arena/ArenaPlayerInfo.h"
#include "arena/ArenaTopList.h"
#include "arena/ArenaWorld.h"
#include "arena/FightRecord.h"
#include "host/engine/Sprite.h"

namespace vek {
namespace {

using arenatest::ArenaWorld;
using arenatest::kNow;
using testkit::json;

// Builds one entry of the records reply. The name goes in as GB2312, the encoding the client
// decodes received text from. With full false, "r", "z" and "s" are left out; the player card
// shows these as rank, score and wins, so such a record opens a card with those three fields
// empty.
Value record(int w, int u, double t, const char* nameUtf8, bool full = true) {
    Value r = Value::object();
    r.set("w", w);
    r.set("u", u);
    r.set("h", 5);
    r.set("l", 30);
    r.set("p", UTF8ToGB2312(nameUtf8));
    r.set("t", t);
    if (full) {
        r.set("r", 8);
        r.set("z", 2000);
        r.set("s", 3);
    }
    return r;
}

// Both list replies in these tests carry their rows under "list", so records and top entries go
// through the same wrapper.
Value listOf(Value list) {
    Value reply = Value::object();
    reply.set("list", std::move(list));
    return reply;
}

class ArenaLists : public ::testing::Test {
protected:
    // Every test starts with the info request already answered: two tries left and no cooldown.
    void SetUp() override { arena = w.openWith(arenatest::infoReply(2)); }

    // The press sends the request and the reply makes the dialog, so the order matters. Use it
    // once per test: the arena keeps the dialog, and a later press shows it again without sending
    // a request that could be answered.
    Ref<arena::FightRecord> records(const Value& list) {
        EXPECT_TRUE(w.kit.press(*arena, "onRecord"));
        EXPECT_TRUE(w.net.replyToLast(ArenaMainLayer::RECORD_LIST, listOf(list)));
        return arena->getRecordDialog();
    }
    Ref<ArenaTopList> top(const Value& list) {
        EXPECT_TRUE(w.kit.press(*arena, "onTop"));
        EXPECT_TRUE(w.net.replyToLast(ArenaMainLayer::TOP_LIST, listOf(list)));
        return arena->getTopDialog();
    }
    // A member the layout lacks counts as hidden, so expecting false here does not prove that the
    // node exists.
    static bool shown(const LayoutScreen& s, const char* member) {
        Ref<Node> node = s.getNode(member);
        return node && node->isVisible();
    }
    static std::string frame(const LayoutScreen& s, const char* member) {
        auto sprite = s.getNodeAs<Sprite>(member);
        return sprite ? sprite->getDisplayFrameName() : "<none>";
    }

    // Declared before the arena reference, and therefore destroyed after it: members go in reverse
    // order.
    ArenaWorld w;
    Ref<ArenaMainLayer> arena;
};

TEST_F(ArenaLists, RecordRowsShowOutcomeChangeShortNameAndTimeAgo) {
    Value list = Value::array();
    // The four times cover the units and the rounding. 30 s ago is 0 minutes, 3600 s is 1 hour and
    // 86400 s is 1 day. A time 30 s ahead gives -1 minute, because -0.5 is rounded down and not
    // towards zero.
    list.append(record(0, -3, kNow - 30, "赵六.s9"));
    list.append(record(1, 0, kNow - 3600, "钱七.s1"));
    list.append(record(2, 5, kNow + 30, "孙八"));
    list.append(record(1, 1, kNow - 86400, "周九.s3", false));
    Ref<arena::FightRecord> d = records(list);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->rows().size(), 4u);
    const struct {
        const char *win, *number, *name, *time;
        bool up;
    } rows[] = {
        {"pic_sb.png", "3", "赵六", "0分钟前", false},
        {"pic_sl.png", "0", "钱七", "1小时前", true},
        {"pic_sl.png", "5", "孙八", "-1分钟前", true},
        {"pic_sl.png", "1", "周九", "1天前", true},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ArenaRecordCell& row = *d->rows()[i];
        EXPECT_EQ(frame(row, "win"), rows[i].win);
        EXPECT_EQ(frame(row, "head"), "head5.png");
        // One arrow or the other is shown. The second record, a win with a change of 0, gets the
        // up arrow, and the first shows its -3 as "3" with the down arrow carrying the sign.
        EXPECT_EQ(shown(row, "up"), rows[i].up);
        EXPECT_EQ(shown(row, "down"), !rows[i].up);
        EXPECT_EQ(ArenaWorld::text(row, "number"), rows[i].number);
        EXPECT_EQ(ArenaWorld::text(row, "name"), rows[i].name);
        EXPECT_EQ(ArenaWorld::text(row, "level"), "Lv.30");
        EXPECT_EQ(ArenaWorld::text(row, "time"), rows[i].time);
        // From the top, 95 points apart.
        EXPECT_DOUBLE_EQ(row.getPosition().y, d->list()->getContentSize().height - 95.0 * static_cast<double>(i + 1));
    }
    // The time was worked out once, when the row was made.
    rt().get<DeviceClock>().setFixed(kNow + 7200);
    // Worked out afresh, the age would now be 7230 s, which is two hours.
    EXPECT_EQ(ArenaWorld::text(*d->rows()[0], "time"), "0分钟前");

    // Cards of records: the short name; what the record lacks shows empty.
    ASSERT_TRUE(w.kit.press(*d->rows()[0], "onInfo"));
    // The search starts at the dialog, because a card opened from a row is put under the records
    // and not beside them.
    Ref<ArenaPlayerInfo> card = testkit::EngineKit::findFirst<ArenaPlayerInfo>(d);
    ASSERT_TRUE(card);
    EXPECT_EQ(ArenaWorld::text(*card, "name"), "赵六");
    EXPECT_EQ(ArenaWorld::text(*card, "lev"), "LV.30");
    EXPECT_EQ(ArenaWorld::text(*card, "rank"), "8");
    EXPECT_EQ(ArenaWorld::text(*card, "win"), "3");
    EXPECT_EQ(ArenaWorld::text(*card, "score"), "2000");
    EXPECT_EQ(frame(*card, "head"), "head5.png");
    w.kit.touch(480, 320);  // any touch closes a card
    EXPECT_FALSE(card->getParent());
    ASSERT_TRUE(w.kit.press(*d->rows()[3], "onInfo"));
    // The first card has to be closed by now, or findFirst could return it in place of the new
    // one.
    card = testkit::EngineKit::findFirst<ArenaPlayerInfo>(d);
    EXPECT_EQ(ArenaWorld::text(*card, "rank"), "");
    EXPECT_EQ(ArenaWorld::text(*card, "win"), "");
    EXPECT_EQ(ArenaWorld::text(*card, "score"), "");
}

TEST_F(ArenaLists, TheRecordsListPagesByRowAndHintsFromFiveRecords) {
    // Four rows of 95 fill the 380-point view exactly, so five is the first count that overflows:
    // the content becomes 475 high.
    for (const int n : {0, 4, 5}) {
        SCOPED_TRACE(n);
        // A new world for each count, because an arena screen fetches its records once and would
        // not take a second list.
        ArenaWorld v;
        Ref<ArenaMainLayer> screen = v.openWith(arenatest::infoReply(2));
        Value list = Value::array();
        for (int i = 0; i < n; ++i) list.append(record(1, 1, kNow - 60.0 * i, "甲.s1"));
        ASSERT_TRUE(v.kit.press(*screen, "onRecord"));
        ASSERT_TRUE(v.net.replyToLast(ArenaMainLayer::RECORD_LIST, listOf(list)));
        Ref<arena::FightRecord> d = screen->getRecordDialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(shown(*d, "downArrow"), n > 4);
        EXPECT_EQ(d->rows().size(), static_cast<size_t>(n));
        const double height = std::max(380.0, 95.0 * n);
        EXPECT_DOUBLE_EQ(d->list()->getContentSize().height, height);
        EXPECT_DOUBLE_EQ(d->list()->getViewSize().height, 380);
        EXPECT_EQ(d->list()->getCellSize().height, 95);
        // The offset moves the content's bottom edge, so 380 - height brings the newest rows at
        // the top into view: -95 for five records, 0 when the content is no higher than the view.
        EXPECT_EQ(d->list()->getContentOffset(), (Point{0, 380 - height}));
        // The content rectangle: the background's full height, the middle 60 % of its width.
        const Rect bg = d->getNode("mainBg")->worldBoundingBox();
        const Rect allow = d->getAllowRect();
        EXPECT_DOUBLE_EQ(allow.size.height, bg.size.height);
        EXPECT_DOUBLE_EQ(allow.size.width, bg.size.width * 0.6);
        EXPECT_DOUBLE_EQ(allow.origin.x, bg.origin.x + bg.size.width * 0.2);
    }
}

TEST_F(ArenaLists, TopRowsAreStagedApartWithTheirLayoutByPlace) {
    Value list = Value::array();
    // The last argument is the head id; this entry alone has 0, which the picture checks at the
    // end rely on.
    list.append(arenatest::enemy("甲.s1", 1, 1000, 20, 0));
    for (const char* name : {"乙.s1", "丙.s1", "丁.s1", "戊.s1", "己.s1", "庚.s1", "辛.s1", "壬.s1", "癸.s1", "子.s2"}) {
        // The size is read before the append, so the ten names get places 2 to 11.
        list.append(arenatest::enemy(name, static_cast<int>(list.size()) + 1));
    }
    Ref<ArenaTopList> d = top(list);
    ASSERT_TRUE(d);
    // The reply sizes the list for all eleven entries at once, but the rows themselves come one
    // per frame, starting with the next step.
    EXPECT_TRUE(d->rows().empty());
    EXPECT_TRUE(shown(*d, "downArrow"));
    EXPECT_DOUBLE_EQ(d->list()->getViewSize().height, 475);
    // Ten rows of 95 and an eleventh of 80 make 1030.
    EXPECT_DOUBLE_EQ(d->list()->getContentSize().height, 10 * 95 + 80);
    EXPECT_EQ(d->list()->getContentOffset(), (Point{0, 475 - 1030}));
    w.kit.step(0.01);
    EXPECT_EQ(d->rows().size(), 1u);
    w.kit.step(0.01);
    EXPECT_EQ(d->rows().size(), 2u);

    // Closed before the last row and shown again: the adding goes on.
    w.kit.touch(2, 2);
    EXPECT_FALSE(d->getParent());
    // Long enough for more rows to appear if the adding still ran; a dialog outside the scene gets
    // none.
    w.kit.stepFor(0.2);
    EXPECT_EQ(d->rows().size(), 2u);
    ASSERT_TRUE(w.kit.press(*arena, "onTop"));
    // Nine rows are missing and each step adds one, so twenty steps are more than enough.
    for (int i = 0; i < 20; ++i) w.kit.step(0.01);
    ASSERT_EQ(d->rows().size(), 11u);

    // Follows the lower edge of each row down from the content's top: 935 for the first, 80 for
    // the tenth and 0 for the eleventh, so the rows fill the content without a gap.
    double top = 1030;
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const ArenaTopCell& row = *d->rows()[i];
        EXPECT_EQ(row.getNumber(), static_cast<int>(i + 1));
        EXPECT_EQ(ArenaWorld::text(row, "number"), std::to_string(i + 1));
        const double height = i < 10 ? 95 : 80;
        EXPECT_DOUBLE_EQ(row.getRootSize().height, height);
        top -= height;
        EXPECT_DOUBLE_EQ(row.getPosition().y, top);
        EXPECT_EQ(ArenaWorld::text(row, "level"), "Lv.20");
    }
    // layoutFor takes the place, which counts from 1, and not the row's index: place 10 is the
    // last with the high layout.
    EXPECT_STREQ(ArenaTopCell::layoutFor(10), "arena/c_jjc_phb_single1.ccbi");
    EXPECT_STREQ(ArenaTopCell::layoutFor(11), "arena/c_jjc_phb_single2.ccbi");
    // Names as received; a head id of 0 keeps the layout's picture, in the row and on the card.
    EXPECT_EQ(ArenaWorld::text(*d->rows()[10], "name"), "子.s2");
    EXPECT_EQ(frame(*d->rows()[0], "head"), "head0.png");
    EXPECT_EQ(frame(*d->rows()[1], "head"), "head2.png");
    ASSERT_TRUE(w.kit.press(*d->rows()[0], "onInfo"));
    Ref<ArenaPlayerInfo> card = testkit::EngineKit::findFirst<ArenaPlayerInfo>(d);
    ASSERT_TRUE(card);
    EXPECT_EQ(ArenaWorld::text(*card, "name"), "甲.s1");
    EXPECT_EQ(frame(*card, "head"), "head0.png");
    EXPECT_EQ(ArenaWorld::text(*card, "rank"), "1");
}

TEST_F(ArenaLists, TheTopListHintsFromSevenEntriesAndAnEmptyListHasNoRows) {
    // Six rows are 570 points and already exceed the 475-point view, but the arrow goes by the
    // number of entries and appears at seven.
    for (const int n : {0, 6, 7}) {
        SCOPED_TRACE(n);
        ArenaWorld v;
        Ref<ArenaMainLayer> screen = v.openWith(arenatest::infoReply(2));
        Value list = Value::array();
        for (int i = 0; i < n; ++i) list.append(arenatest::enemy("甲.s1", i + 1));
        ASSERT_TRUE(v.kit.press(*screen, "onTop"));
        ASSERT_TRUE(v.net.replyToLast(ArenaMainLayer::TOP_LIST, listOf(list)));
        Ref<ArenaTopList> d = screen->getTopDialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(shown(*d, "downArrow"), n > 6);
        // The rows are staged over several frames, so they can be counted only after some time has
        // passed.
        v.kit.stepFor(0.5);
        EXPECT_EQ(d->rows().size(), static_cast<size_t>(n));
        EXPECT_DOUBLE_EQ(d->list()->getContentSize().height, std::max(475.0, 95.0 * n));
    }
}

TEST_F(ArenaLists, ACardInContestModeCaptionsThePoints) {
    PlayerCardRecord r{"甲.s1", 12, 0, 3, 9, 450};
    // The mode changes the caption alone: the same 450 reads as fight power without a mode and as
    // points in the contest.
    for (const char* mode : {"", "wudou"}) {
        Ref<ArenaPlayerInfo> card = ArenaPlayerInfo::create();
        card->init(r, mode);
        EXPECT_EQ(ArenaWorld::text(*card, "scoreTxt"), std::string(mode).empty() ? "战斗力" : "积分");
        EXPECT_EQ(ArenaWorld::text(*card, "score"), "450");
        // With no width there is no inside to touch, which is why a touch anywhere closes the
        // card.
        EXPECT_EQ(card->getAllowRect().size.width, 0);
    }
}

}  // namespace
}  // namespace vek
