#pragma once
// A buff: the template an equipped move holds, or a running copy on a fighter (`t` its end).

#include <array>

#include "host/base/Value.h"

namespace vek::sfight {

// Stat indices of a buff's "_count" list.
inline constexpr int role_WaiGong = 0;
inline constexpr int role_NeiGong = 1;
inline constexpr int role_WaiFang = 2;
inline constexpr int role_NeiFang = 3;
inline constexpr int role_Xue = 4;
inline constexpr int role_Bao = 5;
inline constexpr int role_Shan = 6;
inline constexpr int role_Zhong = 7;
inline constexpr int role_Ge = 8;
inline constexpr int role_Shou = 9;
inline constexpr int role_Po = 10;
inline constexpr int role_Speed = 11;
inline constexpr int role_NeiSpeed = 12;

// Effect indices of "_teX" and "_teXR".
inline constexpr int kj_neiLiGongJi = 0;
inline constexpr int kj_jianShaoNeiLiXiaoHao = 1;
inline constexpr int kj_jianShaoNeiGongShangHai = 2;
inline constexpr int kj_jianShaoWaiGongShangHai = 3;
inline constexpr int kj_jianShaoShangHai = 4;
inline constexpr int kj_xiXue = 5;
inline constexpr int kj_touNeiLi = 6;
inline constexpr int kj_rmBadBuff = 7;
inline constexpr int kj_rmEnemyGoodBuff = 8;
inline constexpr int kj_rmEnemyGeDangBuff = 9;
inline constexpr int kj_rmEnemyShanBiBuff = 10;
inline constexpr int kj_jianShaoCD = 11;

struct Buff {
    int id = 0;
    bool good = false;
    double duration = 0.0;  // seconds
    std::array<double, 13> count{};
    std::array<double, 12> teX{};
    bool noSkill = false;
    bool drugOnly = false;
    bool noOp = false;
    double xue = 0.0;
    double huiNei = 0.0;
    double t = 0.0;  // fight time in ms at which a running copy ends; 0 in a template

    // Reads a buff definition; absent members are 0 or false.
    void init(ValueRef definition);
    // The running copy put on at fight time `time`.
    Buff CopyBuff(double time) const;
    bool isGeDangBuff() const { return count[role_Ge] != 0; }
    bool isDuoShanBuff() const { return count[role_Shan] != 0; }
    // A fighter holding this buff can neither dodge, parry, attack nor gain inner force.
    bool isHelpless() const { return noOp || drugOnly; }
};

}  // namespace vek::sfight
