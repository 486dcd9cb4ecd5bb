#pragma once
// The hero's twelve attribute totals, the combat power of a loadout, and the inner force with
// its recovery speed.
//
// The arithmetic is a set of free functions over a plain snapshot of the hero (HeroSheet) and
// the static tables (PropertyTables); PlayerProperty reads both from the host's player data and
// data tables and keeps one value, the cached base power, until cleanBasePower().
// Table rows or members that are missing read as 0; whole results are held to the int range.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// A worn item: goods id `i` (0 = empty slot) and enhancement level `q`.
struct WornItem {
    int i = 0;
    int q = 0;
};

// A learned art: `_id`, `_bigLev`, `_lev`.
struct LearnedArt {
    int id = 0;
    int bigLev = 0;
    int lev = 0;
};

// What the arithmetic reads of the hero.
struct HeroSheet {
    int lev = 0;
    // Worn slots 1 to 8 at indices 0 to 7; none when the slot gives no item record.
    std::array<std::optional<WornItem>, 8> worn{};
    std::array<int, 9> mai{};      // meridian levels
    std::array<int, 9> jingjie{};  // realm levels, per meridian
    std::vector<LearnedArt> arts;
    int xinfaLev = 0;  // activated inner-method stages
};

// The tables, as views into values that outlive the computation.
struct PropertyTables {
    ValueRef levels;          // "renwujichu.data"
    std::function<ValueRef(int goodsId)> goods;  // the goods record (getPropFromId)
    ValueRef pinjie;          // grade bonuses: [enhancement level][tier - 1]
    ValueRef xiaoguo;         // real effect factor keyed by item type text
    ValueRef quanShenQh;      // "quanShenQh.data": rows "5", "10", "15"
    ValueRef jingmai;         // "jingmai.data": [meridian level]["attr"][meridian]
    ValueRef jingjie;         // "jingjie.data": [realm level]["raise"], ten-thousandths
    ValueRef bigLevelRatio;   // "zhaoShiBigLevelPowerRatio.data": [big level - 1]
    ValueRef levelRatio;      // "zhaoShiLevelPowerRatio.data": [big level - 1][level]
    ValueRef xinfa;           // "xinfa.data": stages with "InternalForce" and "speed"
};

// The four parts of attribute `id` (1 to 12); ids out of range give 0.
double attrLevelPart(const PropertyTables& tables, const HeroSheet& hero, int id);
double attrEquipPart(const PropertyTables& tables, const HeroSheet& hero, int id);
// The sum over the worn items at item "attr" index `index`, grade bonus included.
double equipAttrAt(const PropertyTables& tables, const HeroSheet& hero, int index);
double attrSetPart(const PropertyTables& tables, const HeroSheet& hero, int id);
double attrMeridianPart(const PropertyTables& tables, const HeroSheet& hero, int id);
// floor(0.5 + the four parts).
int attrTotal(const PropertyTables& tables, const HeroSheet& hero, int id);
// The same total with a meridian part of the caller's (a screen that reads the meridians itself).
int attrTotalWith(const PropertyTables& tables, const HeroSheet& hero, int id, double meridianPart);
// What the enhancement level `q` adds to a positive attribute of a piece of tier `jie` and item
// type `type`: floor(grade × effect factor + 0.5), or 0 when the level or the tier is not above 0.
double gradeBonus(ValueRef pinjie, ValueRef xiaoguo, int q, int jie, int type);
// 0.05 × health plus the totals of ids 2 to 12.
double basePowerOf(const PropertyTables& tables, const HeroSheet& hero);
// What the arts of a loadout add to the base power (0 entries add nothing).
double artPowerOf(const PropertyTables& tables, const HeroSheet& hero, std::span<const int> loadout);
int internalForceOf(const PropertyTables& tables, const HeroSheet& hero);
int internalBackSpeedOf(const PropertyTables& tables, const HeroSheet& hero);

// Runs `compute` over the hero and the tables as the host's player data and data tables give
// them now.
void withHostSheet(const std::function<void(const PropertyTables&, const HeroSheet&)>& compute);

class PlayerProperty {
public:
    static constexpr int qx = 1;   // health
    static constexpr int sd = 2;   // speed
    static constexpr int wg = 3;   // outer attack
    static constexpr int wf = 4;   // outer defence
    static constexpr int ng = 5;   // inner attack
    static constexpr int nf = 6;   // inner defence
    static constexpr int mz = 7;   // accuracy
    static constexpr int sb = 8;   // dodge
    static constexpr int bj = 9;   // critical
    static constexpr int jr = 10;  // critical resistance
    static constexpr int ct = 11;  // guard break
    static constexpr int gd = 12;  // parry

    static PlayerProperty& getInstance();

    int getAllAttr(int id);
    double getBaseAttr(int id);
    double getEquip(int id);
    double getEquipAttr(int index);
    double getRefineAdd(int id);
    double getJM(int id);
    // Rebuilds the meridian parts of all twelve attributes from the current levels.
    void setJM();

    // floor(cached base power + the arts of the loadout); the base is computed when none is cached.
    int getCurPower(std::span<const int> loadout);
    void cleanBasePower() { basePower_.reset(); }
    std::optional<double> cachedBasePower() const { return basePower_; }

    int getInternalForce();
    int getInternalBackSpeed();

    // Where the figures come from; by default the host's player data and data tables.
    // Tests and tools may supply their own.
    using Source = std::function<void(const std::function<void(const PropertyTables&, const HeroSheet&)>&)>;
    void setSource(Source source) { source_ = std::move(source); }

private:
    template <class F>
    auto withData(F&& compute);

    std::optional<double> basePower_;
    std::array<double, 13> jm_{};
    Source source_;
};

}  // namespace vek
