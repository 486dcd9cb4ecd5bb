/*
 * Adds up each attribute from four parts (level table, worn items, full-set bonus, meridians) and
 * derives combat power and inner force from the hero and the tables. Free functions do the
 * arithmetic over a snapshot; the PlayerProperty methods hand them to withData, which obtains that
 * snapshot from the set source or, without one, from the host. Figures are computed anew on each
 * call, except the base power, which stays cached until cleanBasePower().
 */
#include "core/PlayerProperty.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"

namespace vek {

namespace {

// Where each attribute's four parts read: level-table keys, item "attr" index, meridian, set key.
struct AttrSource {
    const char* key = nullptr;
    // A second level-table member added to the first; null when the attribute has just one.
    const char* extraKey = nullptr;
    int itemIndex = -1;
    // Picks the entry of the hero's mai and jingjie and also the column of the "attr" row; -1
    // means no meridian part.
    int meridian = -1;
    const char* setKey = nullptr;
};

// Indexed by attribute id: row 0 is a filler, and the order must match the ids qx (1) to gd (12).
const AttrSource kAttrs[13] = {
    {},
    {"health", nullptr, role_Xue, 2, "health"},
    {"speed", nullptr, role_Speed, -1, nullptr},
    {"waiGong", nullptr, role_WaiGong, 0, "waiGong"},
    {"waiFang", nullptr, role_WaiFang, 1, "waiFang"},
    {"neiGong", nullptr, role_NeiGong, 0, "neiGong"},
    {"neiFang", nullptr, role_NeiFang, 1, "neiFang"},
    {"mingZhong", "yMingZhong", role_Zhong, 4, nullptr},
    {"shanBi", "yShanBi", role_Shan, 5, nullptr},
    {"baoJi", "yBaoJi", role_Bao, 3, nullptr},
    {"shouHu", "yShouHu", role_Shou, 7, nullptr},
    {"poFang", "yPoFang", role_Po, 8, nullptr},
    {"geDang", "yGeDang", role_Ge, 6, nullptr},
};

const AttrSource* attrSource(int id) { return id >= 1 && id <= 12 ? &kAttrs[id] : nullptr; }

// floor(x) as an int, held to the int range (a total the tables push past it stops there).
int wholeOf(double x) {
    // NaN fails both range tests below, and casting it to int is undefined.
    if (std::isnan(x)) return 0;
    const double whole = std::floor(x);
    // The range is tested on the double, since casting a value outside the int range is undefined
    // as well.
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// The sum of `member` over the first `stages` rows of "xinfa.data". Rows past the table's end
// add nothing, so the count the host reports never walks further than the table.
int xinfaSum(const PropertyTables& tables, const HeroSheet& hero, int base, const char* member) {
    const long long rows = std::min<long long>(hero.xinfaLev, static_cast<long long>(tables.xinfa.size()));
    // Summed as a double, so the running total cannot overflow an int before wholeOf clamps it.
    // With base 100 and two stages of 30 and 40 the result is 170; a count of 0 or less leaves
    // just the base.
    double sum = base;
    for (long long i = 0; i < rows; ++i) sum += tables.xinfa[static_cast<size_t>(i)][member].asInt(0);
    return wholeOf(sum);
}

ValueRef goodsOf(const PropertyTables& tables, int goodsId) { return tables.goods ? tables.goods(goodsId) : ValueRef(); }

}  // namespace

// The host's player data and data tables, read afresh for every computation.
void withHostSheet(const std::function<void(const PropertyTables&, const HeroSheet&)>& compute) {
    VekMgr& mgr = shareVekMgr();
    DataMap& map = shareMap();
    const PlayerData& player = mgr.getPlayerData();

    HeroSheet hero;
    hero.lev = player.roleLevel();
    for (int slot = s_type_wuQi; slot <= s_type_jieZhi; ++slot) {
        // Slots count from 1 and the array from 0. A slot without a record stays nullopt and is
        // skipped by the item sums.
        if (std::optional<PropBase> prop = player.getPropBase(slot)) {
            hero.worn[static_cast<size_t>(slot - 1)] = WornItem{prop->i, prop->q};
        }
    }
    for (size_t m = 0; m < hero.mai.size(); ++m) {
        hero.mai[m] = player.gRole["mai"][m].asInt(0);
        hero.jingjie[m] = player.gRole["jingjie"][m].asInt(0);
    }
    for (const SkillBase& art : player.gOutKF) hero.arts.push_back(LearnedArt{art._id, art._bigLev, art._lev});
    hero.xinfaLev = mgr.getPlayerXinfaLev();

    PropertyTables tables;
    tables.levels = map.getDataFormFile("renwujichu.data");
    tables.goods = [&map](int goodsId) { return map.getPropFromId(goodsId); };
    tables.pinjie = map.getPinjie();
    tables.xiaoguo = map.getXiaoguo();
    tables.quanShenQh = map.getDataFormFile("quanShenQh.data");
    tables.jingmai = map.getDataFormFile("jingmai.data");
    tables.jingjie = map.getDataFormFile("jingjie.data");
    tables.bigLevelRatio = map.getDataFormFile("zhaoShiBigLevelPowerRatio.data");
    tables.levelRatio = map.getDataFormFile("zhaoShiLevelPowerRatio.data");
    tables.xinfa = map.getDataFormFile("xinfa.data");
    // Both arguments are locals of this function, so compute must not keep references to them
    // after it returns.
    compute(tables, hero);
}

double attrLevelPart(const PropertyTables& tables, const HeroSheet& hero, int id) {
    const AttrSource* source = attrSource(id);
    if (!source) return 0.0;
    // Level 1 is row 0. The subtraction is done in 64 bits, so even the lowest int cannot
    // overflow.
    ValueRef row = tables.levels.get(static_cast<long long>(hero.lev) - 1);
    double part = row[source->key].asInt(0);
    if (source->extraKey) part += row[source->extraKey].asInt(0);
    return part;
}

double equipAttrAt(const PropertyTables& tables, const HeroSheet& hero, int index) {
    double sum = 0.0;
    for (const std::optional<WornItem>& item : hero.worn) {
        if (!item || item->i == 0) continue;
        ValueRef record = goodsOf(tables, item->i);
        const int v = record["attr"][index].asInt(0);
        sum += v;
        // Enhancement raises just what the item already gives: a piece with 0 at this index gets
        // no bonus, whatever its level.
        if (v > 0) sum += gradeBonus(tables.pinjie, tables.xiaoguo, item->q, record["jie"].asInt(0), record["t"].asInt(0));
    }
    return sum;
}

double attrEquipPart(const PropertyTables& tables, const HeroSheet& hero, int id) {
    const AttrSource* source = attrSource(id);
    return source ? equipAttrAt(tables, hero, source->itemIndex) : 0.0;
}

// The set bonus needs all eight slots at a threshold, and the highest one reached wins. Seven
// items at 15 and one at 10 give at15 = 7 and at10 = 8, so row "10" applies. An empty slot counts
// towards no threshold and thus rules out the bonus.
double attrSetPart(const PropertyTables& tables, const HeroSheet& hero, int id) {
    const AttrSource* source = attrSource(id);
    if (!source || !source->setKey) return 0.0;
    int at5 = 0, at10 = 0, at15 = 0;
    for (const std::optional<WornItem>& item : hero.worn) {
        if (!item) continue;
        at5 += item->q >= 5;
        at10 += item->q >= 10;
        at15 += item->q >= 15;
    }
    const int slots = static_cast<int>(hero.worn.size());
    const char* row = at15 == slots ? "15" : at10 == slots ? "10" : at5 == slots ? "5" : nullptr;
    return row ? tables.quanShenQh[row][source->setKey].asInt(0) : 0.0;
}

double attrMeridianPart(const PropertyTables& tables, const HeroSheet& hero, int id) {
    const AttrSource* source = attrSource(id);
    if (!source || source->meridian < 0) return 0.0;
    const size_t m = static_cast<size_t>(source->meridian);
    const double a = tables.jingmai[hero.mai[m]]["attr"][source->meridian].asInt(0);
    const double raise = tables.jingjie[hero.jingjie[m]]["raise"].asInt(0);
    // The raise is in ten-thousandths: 200 with a raise of 1500 gives 200 + 30 = 230. Fractions
    // are kept here; the rounding comes in attrTotalWith.
    return a + a * raise / 10000.0;
}

double gradeBonus(ValueRef pinjie, ValueRef xiaoguo, int q, int jie, int type) {
    if (q <= 0 || jie <= 0) return 0.0;
    // The enhancement level indexes directly while the tier counts from 1, so the guard above also
    // keeps jie - 1 from going negative.
    const int grade = pinjie[q][jie - 1].asInt(0);
    const double factor = xiaoguo[std::to_string(type)].asDouble(0.0);
    // Rounded per item, before the items are summed: grade 15 at factor 0.5 is 7.5 and gives 8, so
    // two such pieces add 16, not 15.
    return std::floor(grade * factor + 0.5);
}

int attrTotalWith(const PropertyTables& tables, const HeroSheet& hero, int id, double meridianPart) {
    const double sum = attrLevelPart(tables, hero, id) + attrEquipPart(tables, hero, id) +
                       attrSetPart(tables, hero, id) + meridianPart;
    // The sum is rounded once, halves upwards: parts of 100, 20, 0 and 30.5 make 150.5 and give
    // 151. attrTotal comes through here too, so both totals round alike.
    return wholeOf(0.5 + sum);
}

int attrTotal(const PropertyTables& tables, const HeroSheet& hero, int id) {
    return attrTotalWith(tables, hero, id, attrMeridianPart(tables, hero, id));
}

double basePowerOf(const PropertyTables& tables, const HeroSheet& hero) {
    double power = 0.05 * attrTotal(tables, hero, PlayerProperty::qx);
    // Starts at sd because health is already in, at its own weight. The totals are whole numbers
    // by now, so the 0.05 on health is the one source of fractions.
    for (int id = PlayerProperty::sd; id <= PlayerProperty::gd; ++id) power += attrTotal(tables, hero, id);
    return power;
}

double artPowerOf(const PropertyTables& tables, const HeroSheet& hero, std::span<const int> loadout) {
    double sum = 0.0;
    for (int artId : loadout) {
        if (artId == 0) continue;
        // An art the hero has not learned keeps both at 0; its row is then -1, both ratios read 0
        // and it adds nothing.
        int big = 0, lev = 0;
        for (const LearnedArt& art : hero.arts) {
            if (art.id == artId) {
                big = art.bigLev;
                lev = art.lev;
                break;
            }
        }
        // Ratios outside the tables (an index below 0 or past the end) read as 0.
        const long long row = static_cast<long long>(big) - 1;
        // The big level counts from 1, the level indexes directly. Big level 2 and level 5 read
        // row 1 of both tables and element 5 in the second; ratios 1.2 and 0.4 add 250 × 1.6 =
        // 400.
        const double bigRatio = tables.bigLevelRatio.get(row).asDouble(0.0);
        const double levRatio = tables.levelRatio.get(row)[lev].asDouble(0.0);
        sum += 250.0 * (bigRatio + levRatio);
    }
    return sum;
}

int internalForceOf(const PropertyTables& tables, const HeroSheet& hero) {
    return xinfaSum(tables, hero, 100, "InternalForce");
}

int internalBackSpeedOf(const PropertyTables& tables, const HeroSheet& hero) { return xinfaSum(tables, hero, 10, "speed"); }

PlayerProperty& PlayerProperty::getInstance() { return rt().get<PlayerProperty>(); }

template <class F>
auto PlayerProperty::withData(F&& compute) {
    // The source hands its data to a callback rather than returning it, so the result is collected
    // here. It starts zeroed and stays so if the source never calls back.
    std::invoke_result_t<F, const PropertyTables&, const HeroSheet&> result{};
    auto run = [&](const PropertyTables& tables, const HeroSheet& hero) { result = compute(tables, hero); };
    if (source_) {
        source_(run);
    } else {
        withHostSheet(run);
    }
    return result;
}

int PlayerProperty::getAllAttr(int id) {
    return withData([id](const PropertyTables& t, const HeroSheet& h) { return attrTotal(t, h, id); });
}

// The level-table part alone, unrelated to the cached base power.
double PlayerProperty::getBaseAttr(int id) {
    return withData([id](const PropertyTables& t, const HeroSheet& h) { return attrLevelPart(t, h, id); });
}

double PlayerProperty::getEquip(int id) {
    return withData([id](const PropertyTables& t, const HeroSheet& h) { return attrEquipPart(t, h, id); });
}

double PlayerProperty::getEquipAttr(int index) {
    return withData([index](const PropertyTables& t, const HeroSheet& h) { return equipAttrAt(t, h, index); });
}

double PlayerProperty::getRefineAdd(int id) {
    return withData([id](const PropertyTables& t, const HeroSheet& h) { return attrSetPart(t, h, id); });
}

void PlayerProperty::setJM() {
    jm_ = withData([](const PropertyTables& t, const HeroSheet& h) {
        std::array<double, 13> parts{};
        for (int id = qx; id <= gd; ++id) parts[static_cast<size_t>(id)] = attrMeridianPart(t, h, id);
        return parts;
    });
}

double PlayerProperty::getJM(int id) {
    if (id < qx || id > gd) return 0.0;
    // Rebuilt on every read, so the array never answers with levels from an earlier call.
    setJM();
    return jm_[static_cast<size_t>(id)];
}

int PlayerProperty::getCurPower(std::span<const int> loadout) {
    const auto [base, arts] = withData([this, loadout](const PropertyTables& t, const HeroSheet& h) {
        // A cached base is used as it stands, even if levels or gear have changed since; whoever
        // changes them must call cleanBasePower(). The arts are always summed anew, because the
        // loadout differs between calls.
        const double b = basePower_ ? *basePower_ : basePowerOf(t, h);
        return std::pair<double, double>(b, artPowerOf(t, h, loadout));
    });
    basePower_ = base;
    // Floored once, after adding: 1234.55 + 400.5 gives 1635, where flooring each part first would
    // give 1634.
    return wholeOf(base + arts);
}

int PlayerProperty::getInternalForce() {
    return withData([](const PropertyTables& t, const HeroSheet& h) { return internalForceOf(t, h); });
}

int PlayerProperty::getInternalBackSpeed() {
    return withData([](const PropertyTables& t, const HeroSheet& h) { return internalBackSpeedOf(t, h); });
}

}  // namespace vek
