// Times and places of a running move, and the reach window of a strike.

#include <gtest/gtest.h>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

// The key points are pairs of a forward offset and a time after the launch. The entities below are
// given the address of the returned move, so each test keeps it in a local that outlives them.
ZhaoShi moveWith(std::vector<KeyPoint> points, std::vector<double> delays = {}) {
    ZhaoShi m;
    m.hitPoint = std::move(points);
    m.attackDelay = std::move(delays);
    return m;
}

TEST(ZhaoShiEntity, TimesAndOffsetFollowTheFacing) {
    // Launched at 1000, the strike comes at 1000 + 120 and the end at the last key point, 1000 +
    // 300. The full offset is that point's 60, negated for the entity that faces left.
    const ZhaoShi step = moveWith({{30, 150}, {60, 300}}, {120});
    ZhaoShiEntity right(1000, &step, false, nullptr);
    ZhaoShiEntity left(1000, &step, true, nullptr);
    EXPECT_EQ(right.hitPoint, 1);
    EXPECT_DOUBLE_EQ(right.getAttackTime(), 1120);
    EXPECT_DOUBLE_EQ(right.getFinishTime(), 1300);
    EXPECT_DOUBLE_EQ(right.getOffsetX(), 60);
    EXPECT_DOUBLE_EQ(left.getOffsetX(), -60);
    const ZhaoShi still = moveWith({{0, 500}});
    EXPECT_DOUBLE_EQ(ZhaoShiEntity(1000, &still, false, nullptr).getAttackTime(), 1000);  // no delay: the launch
}

TEST(ZhaoShiEntity, FirstKeyPointFromATime) {
    const ZhaoShi step = moveWith({{30, 150}, {60, 300}});
    // Facing left from x 100, the two points lie at 100 - 30 = 70 and 100 - 60 = 40.
    const ZhaoShiEntity left(1000, &step, true, nullptr);
    struct Case {
        double t;
        double x, time;
        bool finished;
    } cases[] = {{1000, 70, 1150, false}, {1150, 70, 1150, false}, {1151, 40, 1300, true}, {2000, 40, 2000, true}};
    // A point reached exactly at the query time still counts, so 1150 gives the first and 1151 the
    // second. Past the end, at 2000, the last place is kept but the time is the query's own.
    for (const Case& c : cases) {
        const HitPoint p = left.getFirstHitPointFromThisTime_2(c.t, 100);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.t;
        EXPECT_DOUBLE_EQ(p.time, c.time) << c.t;
        EXPECT_EQ(p.zhaoShiFinished, c.finished) << c.t;
    }
}

// The range is half open along the x axis, not along the distance. With 40 to 130 a defender on
// the right is reached for 40 <= x < 130, and one on the left for -130 <= x < -40, so the end that
// counts is the far one there.
TEST(ZhaoShiEntity, ReachIncludesTheLowerEndOnEachSide) {
    const ZhaoShi idle = moveWith({{0, 500}});
    ZhaoShi attack;
    attack.minRange = 40;
    attack.maxRange = 130;
    struct Case {
        double defender;
        bool inReach;
    } cases[] = {
        {40, true}, {129.9, true}, {130, false}, {39.9, false},  // on the attacker's right
        {-130, true}, {-40, false}, {-40.1, true}, {-130.1, false},  // on its left
    };
    for (const Case& c : cases) {
        const ZhaoShiEntity entity(0, &idle, false, nullptr);
        const auto p = entity.getFirstHitPointFromThisTime_4(200, c.defender, 0, attack);
        EXPECT_EQ(p.has_value(), c.inReach) << c.defender;
        if (p) {
            EXPECT_DOUBLE_EQ(p->time, 200) << "the query time, not the point's";
            EXPECT_TRUE(p->zhaoShiFinished);
        }
    }
    // A move that has ended is still found at its end, if that lies in reach.
    const ZhaoShiEntity ended(0, &idle, false, nullptr);
    EXPECT_TRUE(ended.getFirstHitPointFromThisTime_4(900, 100, 0, attack).has_value());
    EXPECT_FALSE(ended.getFirstHitPointFromThisTime_4(900, 300, 0, attack).has_value());
}

}  // namespace
}  // namespace vek::sfight::testing
