#pragma once
// An equipped move (a special move or a combination) or the fighter's one ordinary attack.

#include <array>
#include <optional>
#include <vector>

#include "host/base/Value.h"
#include "sfight/Buff.h"
#include "sfight/FightRandom.h"
#include "sfight/FightTables.h"
#include "sfight/VekQulInt.h"

namespace vek::sfight {

struct FightGJ {
    int gjId = 0;
    int times = 0;         // uses left in this fight
    double blue = 0.0;     // inner-force cost
    double cd = 0.0;       // ms
    double cdFinish = 0.0; // fight time in ms until which the move cools down
    double waiGong = 0.0;
    double neiGong = 0.0;
    double xishuX = 1.0;
    double xishuY = 1.0;
    double mingZhong = 0.0;
    double poFang = 0.0;
    double baoJi = 0.0;
    std::array<double, 12> teX{};
    std::array<double, 12> teXR{};
    std::optional<Buff> selfBuff;
    std::optional<Buff> kjBuff;
    double kjBuffR = 0.0;
    std::vector<int> base;  // combinations: the ids of their parts
    int lev = 0;
    int bigLev = 0;
    int pinJi = 0;
    int pos = 0;
    const ZhaoShi* gjZhaoShi = nullptr;  // the attack move data
    VekQulInt usedTimes;                 // how often the player performed it

    // Reads an equipped-move record; `attack` is the move data of its "_gjId".
    void initJueZhao(const ZhaoShi* attack, ValueRef record, FightRandom& mask);
    // The ordinary attack: factors 1, everything else 0.
    void insPuTong(FightRandom& mask);
    void setPuTongZhaoShi(const ZhaoShi* data);

    bool isJueZhao() const { return blue > 0; }
    bool isFake() const { return gjZhaoShi != nullptr && gjZhaoShi->isFake; }
};

}  // namespace vek::sfight
