/*
 * Gives the times and places of a running move by adding its launch time to the data's relative
 * times and mirroring displacements when the fighter faces left. Without a move, the times fall
 * back to the launch time and the offset to 0.
 */
#include "sfight/ZhaoShiEntity.h"

namespace vek::sfight {

void ZhaoShiEntity::set(double launch, const ZhaoShi* data, bool facingLeft, const FightGJ* performed) {
    launchTime = launch;
    pZhaoShi = data;
    flip = facingLeft;
    gj = performed;
    hitPoint = data ? static_cast<int>(data->hitPoint.size()) - 1 : 0;
}

double ZhaoShiEntity::getAttackTime() const {
    if (!pZhaoShi || pZhaoShi->attackDelay.empty()) return launchTime;
    return launchTime + pZhaoShi->attackDelay.front();
}

double ZhaoShiEntity::getFinishTime() const { return pZhaoShi ? launchTime + pZhaoShi->duration() : launchTime; }

double ZhaoShiEntity::getOffsetX() const {
    if (!pZhaoShi) return 0.0;
    return flip ? -pZhaoShi->endPoint().x : pZhaoShi->endPoint().x;
}

// With launch 1000 and points at 200 and 500, t = 1300 gives the second point at time 1500,
// finished; t = 1600 gives the same place at time 1600. The finished flag comes from the position
// in the list, not from the point's own flag.
HitPoint ZhaoShiEntity::getFirstHitPointFromThisTime_2(double t, double start) const {
    if (!pZhaoShi) return {start, t, true};
    const auto& points = pZhaoShi->hitPoint;
    for (size_t i = 0; i < points.size(); ++i) {
        const double time = launchTime + points[i].time;
        if (time >= t) return {placeOf(points[i], start), time, i + 1 == points.size()};
    }
    return {placeOf(points.back(), start), t, true};
}

std::optional<HitPoint> ZhaoShiEntity::getFirstHitPointFromThisTime_4(double t, double start, double attacker,
                                                                      const ZhaoShi& attack) const {
    if (!pZhaoShi) return std::nullopt;
    const double lo = attack.minRange;
    const double hi = attack.maxRange;
    auto inReach = [&](double x) {
        // Two half-open bands, one on each side: an attacker at 300 with range 50 to 100 reaches
        // [350, 400) and [200, 250).
        return (x >= attacker + lo && x < attacker + hi) || (x >= attacker - hi && x < attacker - lo);
    };
    const auto& points = pZhaoShi->hitPoint;
    for (size_t i = 0; i < points.size(); ++i) {
        const double place = placeOf(points[i], start);
        if (launchTime + points[i].time >= t && inReach(place)) return HitPoint{place, t, i + 1 == points.size()};
    }
    const double endPlace = placeOf(points.back(), start);
    // After the last key point the fighter stays at the end place, so that place is tested once
    // more.
    if (launchTime + points.back().time < t && inReach(endPlace)) return HitPoint{endPlace, t, true};
    return std::nullopt;
}

}  // namespace vek::sfight
