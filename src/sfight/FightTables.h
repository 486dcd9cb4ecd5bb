#pragma once
// The static tables a simulated duel reads: move data, the move lists of the data store, and
// the few records of buffs, arts and goods that the rules look up. They are parsed and
// validated once; a fight then only follows pointers into them.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek::sfight {

// The longest time a move's data may give from its launch, either way (key points, break
// point, strike delays), ms; tables with a longer one are refused at load.
inline constexpr double kMaxMoveTime = 30000;

// One key point of a move: displacement toward the facing side and ms after the launch.
struct KeyPoint {
    double x = 0.0;
    double time = 0.0;
    bool zhaoShiFinished = false;
};

// Move data. Lists of reactions, parries and dodges and the break move are read only for
// attack moves (ordinary strikes and the moves of special arts).
struct ZhaoShi {
    int id = 0;
    Value aName;  // "_aName" as the data gives it; null when absent
    int effect = 0;
    std::vector<KeyPoint> hitPoint;  // never empty once loaded
    std::vector<double> attackDelay;
    std::vector<double> attackSegment;
    double minRange = 0.0;
    double maxRange = 0.0;
    bool isFake = false;
    std::vector<const ZhaoShi*> hitZhaoShiList;
    std::vector<const ZhaoShi*> geDangZhaoShiList_noweapon;
    std::vector<const ZhaoShi*> geDangZhaoShiList_weapon;
    std::vector<const ZhaoShi*> duoShanZhaoShiList;
    const ZhaoShi* zhongDuan = nullptr;
    bool hasBreakPoint = false;
    KeyPoint breakPoint;
    bool isDj = false;
    bool hasSjStyle = false;
    int sjStyle = 0;
    int across = -1;  // 0, 1 or 2; anything else never passes the crossing rule
    bool faceToFace = false;

    const KeyPoint& endPoint() const { return hitPoint.back(); }
    double duration() const { return endPoint().time; }
    bool isKnockDown() const { return hasSjStyle && sjStyle == 24; }
};

// What a medicine gives.
struct DrugEffect {
    double health = 0.0;
    double inner = 0.0;
};

struct FightTables {
    std::vector<const ZhaoShi*> daiJiNoWeapon;
    std::vector<const ZhaoShi*> daiJiWeapon;
    std::vector<const ZhaoShi*> yiDong;
    std::vector<const ZhaoShi*> preGeDangNoWeapon;
    std::vector<const ZhaoShi*> preGeDangWeapon;
    std::vector<const ZhaoShi*> huiFu;
    std::vector<const ZhaoShi*> siWang;
    std::map<int, std::vector<const ZhaoShi*>> baseZhaoShi;  // by weapon type
    std::map<int, const ZhaoShi*> gongJi;                    // attack move data by move id
    std::map<int, std::string> buffNames;
    std::map<int, int> artWeaponTypes;
    std::map<int, DrugEffect> drugs;

    // Owner of every move above; a deque keeps their addresses.
    std::deque<ZhaoShi> pool;

    const std::vector<const ZhaoShi*>& daiJi(int weaponType) const {
        return weaponType == 0 ? daiJiNoWeapon : daiJiWeapon;
    }
    const std::vector<const ZhaoShi*>& preGeDang(int weaponType) const {
        return weaponType == 0 ? preGeDangNoWeapon : preGeDangWeapon;
    }
    // Empty for a weapon type the data does not know.
    const std::vector<const ZhaoShi*>& getBaseZhaoShiFromWeapon(int weaponType) const;
    const ZhaoShi* getGongJiZhaoShiFromId(int moveId) const;
    std::string buffName(int buffId) const;
    int artWeaponType(int artId) const;  // 0 when the art is unknown
    DrugEffect drug(int goodsId) const;  // nothing for unknown goods
};

// The data-store tables a load reads, as views. Object tables are keyed by decimal ids.
struct FightTableData {
    ValueRef daiJiNoWeapon;      // "daiji_noweapon.data": array of moves
    ValueRef daiJiWeapon;        // "daiji_weapon.data"
    ValueRef yiDong;             // "yidong.data"
    ValueRef preGeDangNoWeapon;  // "pregedang_noweapon.data"
    ValueRef preGeDangWeapon;    // "pregedang_weapon.data"
    ValueRef huiFu;              // "huifu.data"
    ValueRef siWang;             // "siwang.data"
    ValueRef baseZhaoShi;        // "basezhaoshi.data": weapon type -> array of attack moves
    ValueRef gongJi;             // "gongjizhaoshi.data": move id -> attack move
    ValueRef buffs;              // "buff.data": buff id -> record with "_name"
    ValueRef outs;               // "out.data": art id -> record with "_weaponType"
    ValueRef props;              // "prop.data": goods id -> record with "health", "inner"

    // The same tables as members of one object, named after their files without ".data".
    static FightTableData fromBundle(ValueRef bundle);
};

struct FightTablesResult {
    std::shared_ptr<const FightTables> tables;  // null when refused
    std::string error;                          // why, when refused
    bool ok() const { return tables != nullptr; }
};

// Parses and checks the tables: every move list holds a move, every move has key points, and
// every attack move that strikes has reactions and parries to choose from.
FightTablesResult loadFightTables(const FightTableData& data);

}  // namespace vek::sfight
