#pragma once
// The move a fighter is performing: when it started, which way the fighter faces, and where
// the fighter is at each key point.

#include <optional>

#include "sfight/FightTables.h"
#include "sfight/HitPoint.h"

namespace vek::sfight {

struct FightGJ;

struct ZhaoShiEntity {
    double launchTime = 0.0;
    const ZhaoShi* pZhaoShi = nullptr;
    bool flip = false;  // facing left: displacements count to the left
    int hitPoint = 0;   // index of the last key point
    const FightGJ* gj = nullptr;  // the equipped move being performed, if any

    ZhaoShiEntity() = default;
    ZhaoShiEntity(double launch, const ZhaoShi* data, bool facingLeft, const FightGJ* performed) {
        set(launch, data, facingLeft, performed);
    }

    void set(double launch, const ZhaoShi* data, bool facingLeft, const FightGJ* performed);

    double getAttackTime() const;
    double getFinishTime() const;
    double getOffsetX() const;

    // The first key point not before `t`, for a fighter that started this move at `start`;
    // the end of the move at time `t` when every point lies before it.
    HitPoint getFirstHitPointFromThisTime_2(double t, double start) const;
    // The first key point not before `t` that lies within reach of an attacker finishing at
    // `attacker` with `attack`; the found place carries time `t`. None: out of reach.
    std::optional<HitPoint> getFirstHitPointFromThisTime_4(double t, double start, double attacker,
                                                           const ZhaoShi& attack) const;

private:
    double placeOf(const KeyPoint& p, double start) const { return flip ? start - p.x : start + p.x; }
};

}  // namespace vek::sfight
