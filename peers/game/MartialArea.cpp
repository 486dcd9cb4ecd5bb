// Martial arts: learning an art (256), practice and breakthrough (250), star-up (253), the
// mnemonic upgrade (254) and the mnemonic-point refill (255), the skill schemes and the
// medicine belt the fight preparation saves (260) and the belt's automatic use (38). Data
// (martial.json): "roles" (the prepared roles' learned arts and schemes). Art, mnemonic and
// goods records come from the client's "out.data", "koujue.data" and "prop.data". Meridians, realms, the pills and the
// inner method are in MartialMeridians.cpp; comprehension and the school choice in
// MartialCanWu.cpp.

#include <algorithm>
#include <sstream>

#include "peers/common/TimeText.h"
#include "peers/game/GameArea.h"
#include "peers/game/MartialCanWu.h"
#include "peers/game/MartialMeridians.h"

namespace vek::gamepeer {

namespace {

constexpr int kStudyArt = 256;
constexpr int kPractise = 250;
constexpr int kStarUp = 253;
constexpr int kLastTier = 9;
constexpr int kLastLevel = 5;
constexpr int kLastGrade = 9;
constexpr int kMnemonicUp = 254;
constexpr int kPointRefill = 255;
constexpr int kMnemonicSlots = 4;
constexpr int kMostPoints = 10;
constexpr long long kPointSeconds = 300;
constexpr int kRefillStep = 10;  // gold per refill, times the refills bought + 1
constexpr int kSaveScheme = 260;
constexpr int kAutoMedicine = 38;
constexpr int kSchemes = 7;
constexpr int kSlots = 5;
constexpr int kDrugType = 12;
constexpr int kFistArt = 0;
constexpr int kSwordArt = 20;
constexpr int kBladeArt = 21;

// Five decimal ids joined by ","; none when the text is not that.
std::optional<std::vector<int>> fiveIds(const std::string& text) {
    std::vector<int> ids;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        ids.push_back(std::stoi(part));
    }
    if (ids.size() != kSlots || (!text.empty() && text.back() == ',')) return std::nullopt;
    return ids;
}

Value idList(const std::vector<int>& ids) {
    Value list = Value::array();
    for (int id : ids) list.append(id);
    return list;
}

// The index of the role's learned entry of an art; none when not learned.
std::optional<size_t> learnedIndex(const Role& role, int artId) {
    const ValueRef arts = role.record["gOutKF"];
    for (size_t i = 0; i < arts.size(); ++i) {
        if (arts[i]["_id"].asInt() == artId) return i;
    }
    return std::nullopt;
}

bool learned(const Role& role, int artId) { return learnedIndex(role, artId).has_value(); }

// Open to the role's school: fist arts to every school, sword arts to school 1, blade arts to
// school 2.
bool openToSchool(ValueRef record, int school) {
    if (!record["_weaponType"].isInt()) return false;
    const int type = record["_weaponType"].asInt();
    return type == kFistArt || (type == kSwordArt && school == 1) || (type == kBladeArt && school == 2);
}

// 256: an art learned with its fragments, or with its manual when they fall short; it starts
// at tier 1, level 0, grade 1, its first mnemonic open.
Value studyArt(Call& call) {
    const std::optional<int> id = call.intMember("kfId");
    if (!id) return call.badRequest();
    const ValueRef record = call.table("out.data")[std::to_string(*id)];
    if (*id <= 0 || !record.isObject()) return call.refuse("武学不存在");
    if (learned(*call.role, *id)) return call.refuse("已学会该武学");
    if (!openToSchool(record, call.role->base2["zhiye"].asInt(0))) return call.refuse("门派不符，无法学习");

    const ValueRef bag = call.role->record["bag"];
    const int fragment = record["propId"].asInt();
    const int needed = std::max(0, record["studyNum"].asInt());
    const int manual = record["book"].asInt();
    Value rest;
    if (fragment > 0 && bagCount(bag, fragment) >= needed) {
        rest = bagWith(bag, fragment, -needed);
    } else if (manual > 0 && bagCount(bag, manual) > 0) {
        rest = bagWith(bag, manual, -1);
    } else {
        return call.refuse("残卷不足");
    }
    Value arts = call.role->record["gOutKF"].isArray() ? Value(call.role->record["gOutKF"]) : Value::array();
    Value kj = Value::array();
    for (int level : {1, 0, 0, 0}) kj.append(level);
    arts.append(Value::object().set("_id", *id).set("_lev", 0).set("_bigLev", 1).set("_grade", 1).set("_kj", kj));
    call.apply(Change{}.set("gOutKF", arts).set("bag", rest));
    return Call::ok().set("kfId", *id);
}

struct ArtCall {
    int id = 0;
    ValueRef record;
    Value arts;  // the role's learned arts, to change
    size_t index = 0;

    Value entry() const { return Value(arts[index]); }
    // The learned arts with the entry replaced.
    const Value& with(const Value& entry) {
        arts.mutableJson()[static_cast<Json::ArrayIndex>(index)] = entry.json();
        return arts;
    }
};

// The art of a 250 or 253: a known art the role has learned.
std::optional<ArtCall> learnedArt(Call& call, Value& refusal) {
    const std::optional<int> id = call.intMember("kfId");
    if (!id) {
        refusal = call.badRequest();
        return std::nullopt;
    }
    const ValueRef record = call.table("out.data")[std::to_string(*id)];
    const std::optional<size_t> index = learnedIndex(*call.role, *id);
    if (*id <= 0 || !record.isObject() || !index) {
        refusal = call.refuse("尚未学会该武学");
        return std::nullopt;
    }
    return ArtCall{*id, record, Value(call.role->record["gOutKF"]), *index};
}

// 250: below level 5 a practice (element l of "_lev_propNum"[t-1] fragments, level + 1); at
// level 5 the breakthrough ("_chong_propC"[t-1] fragments and as many of goods 2020 below tier
// 5, 2021 from tier 5; the next tier at level 0). Refused at tier 9 or when short.
Value practise(Call& call) {
    Value refusal;
    std::optional<ArtCall> art = learnedArt(call, refusal);
    if (!art) return refusal;
    Value entry = art->entry();
    const int tier = entry["_bigLev"].asInt(1);
    const int level = entry["_lev"].asInt(0);
    if (tier >= kLastTier) return call.refuse("已满级");
    if (tier < 1 || level < 0 || level > kLastLevel) return call.refuse("武学等级错误");
    const bool breakthrough = level == kLastLevel;
    const size_t t = static_cast<size_t>(tier - 1);
    const int fragments = breakthrough ? art->record["_chong_propC"][t].asInt(0)
                                       : art->record["_lev_propNum"][t][static_cast<size_t>(level)].asInt(0);
    const int goods = art->record["propId"].asInt();
    const ValueRef bag = call.role->record["bag"];
    if (fragments < 0 || bagCount(bag, goods) < fragments) return call.refuse("残卷不足");
    Value rest = bagWith(bag, goods, -fragments);
    if (breakthrough) {
        const int material = tier < 5 ? 2020 : 2021;
        if (bagCount(rest, material) < fragments) return call.refuse("突破材料不足");
        rest = bagWith(rest, material, -fragments);
        entry.set("_bigLev", tier + 1).set("_lev", 0);
    } else {
        entry.set("_lev", level + 1);
    }
    call.apply(Change{}.set("gOutKF", art->with(entry)).set("bag", rest));
    return Call::ok().set("kfId", art->id);
}

// 253: the grade + 1 for "studyNum" fragments; refused at grade 9 or when short.
Value starUp(Call& call) {
    Value refusal;
    std::optional<ArtCall> art = learnedArt(call, refusal);
    if (!art) return refusal;
    Value entry = art->entry();
    const int grade = entry["_grade"].asInt(1);
    if (grade >= kLastGrade) return call.refuse("已达最高星级");
    const int goods = art->record["propId"].asInt();
    const int fragments = std::max(0, art->record["studyNum"].asInt());
    const ValueRef bag = call.role->record["bag"];
    if (bagCount(bag, goods) < fragments) return call.refuse("残卷不足");
    entry.set("_grade", std::max(1, grade) + 1);
    call.apply(Change{}.set("gOutKF", art->with(entry)).set("bag", bagWith(bag, goods, -fragments)));
    return Call::ok().set("kfId", art->id);
}

// The mnemonic points now: the stored "jineng" plus one for every 300 seconds since the
// "jinengCD" due time, at most 10; and when the next one comes due (none at 10, or when the
// stored due time is unreadable).
struct Points {
    int count = 0;
    std::optional<long long> nextDue;
};

Points pointsNow(ValueRef base2, long long now) {
    const int stored = std::clamp(base2["jineng"].asInt(0), 0, kMostPoints);
    if (stored >= kMostPoints) return {kMostPoints, std::nullopt};
    const std::optional<long long> due = utcSecondsOf(base2["jinengCD"].asString());
    if (!due) return {stored, std::nullopt};
    const long long d = now - *due;
    if (d < 0) return {stored, *due};
    const long long count = std::min<long long>(kMostPoints, stored + d / kPointSeconds + 1);
    if (count >= kMostPoints) return {kMostPoints, std::nullopt};
    return {static_cast<int>(count), now + kPointSeconds - d % kPointSeconds};
}

// The "g.base2" block with `points` stored and the due time of the next one ("" when full).
Value base2With(ValueRef base2, int points, std::optional<long long> nextDue) {
    Value block(base2);
    block.set("jineng", points);
    block.set("jinengCD", points < kMostPoints && nextDue ? Value(utcTimeText(*nextDue)) : Value(""));
    return block;
}

// 254: one level of the mnemonic in slot "kjIndex" of a learned art, for one point and the
// copper "_money" shows at the slot's level; refused while the slot is locked (its "open"
// above the art's tier), at the mnemonic's last level, without a point or short of copper.
Value raiseMnemonic(Call& call) {
    Value refusal;
    std::optional<ArtCall> art = learnedArt(call, refusal);
    if (!art) return refusal;
    const std::optional<int> slot = call.intMember("kjIndex");
    if (!slot) return call.badRequest();
    if (*slot < 0 || *slot >= kMnemonicSlots) return call.refuse("口诀不存在");
    const size_t s = static_cast<size_t>(*slot);
    const ValueRef mnemonic = call.table("koujue.data")[std::to_string(art->record["_kouJueId"][s].asInt())];
    if (!mnemonic.isObject()) return call.refuse("口诀不存在");
    Value entry = art->entry();
    if (mnemonic["open"].asInt(0) > entry["_bigLev"].asInt(1)) return call.refuse("口诀尚未开启");
    Value levels = entry["_kj"].isArray() ? Value(entry["_kj"]) : Value::array();
    while (levels.size() < kMnemonicSlots) levels.append(0);
    const int level = std::max(0, levels[s].asInt(0));
    if (static_cast<size_t>(level) >= mnemonic["_lev"].size()) return call.refuse("口诀已满级");
    const long long now = unixNow();
    const Points points = pointsNow(call.role->base2, now);
    if (points.count < 1) return call.refuse("技能点不够");
    const long long price = level > 0 ? std::max(0, mnemonic["_money"][static_cast<size_t>(level - 1)].asInt(0)) : 0;
    const long long money = call.role->record["gBase"]["money"].asInt64(0);
    if (money < price) return call.refuse("铜钱不足");

    levels.mutableJson()[static_cast<Json::ArrayIndex>(s)] = level + 1;
    entry.set("_kj", levels);
    const std::optional<long long> nextDue = points.nextDue ? points.nextDue : std::optional<long long>(now + kPointSeconds);
    call.apply(Change{}
                   .set("gOutKF", art->with(entry))
                   .base("money", Value(money - price))
                   .push("g.base2", base2With(call.role->base2, points.count - 1, nextDue)));
    return Call::ok().set("kfId", art->id);
}

// 255: the points filled to 10 for (refills bought + 1) × 10 gold; refused while full or short.
Value refillPoints(Call& call) {
    if (pointsNow(call.role->base2, unixNow()).count >= kMostPoints) return call.refuse("口诀点已满");
    const int bought = std::max(0, call.role->pushes["g.buyJinengNum"].asInt(0));
    const long long price = (static_cast<long long>(bought) + 1) * kRefillStep;
    const long long gold = call.role->record["gBase"]["gold"].asInt64(0);
    if (gold < price) return call.refuse("你的元宝不足!");
    call.apply(Change{}
                   .base("gold", Value(gold - price))
                   .push("g.base2", base2With(call.role->base2, kMostPoints, std::nullopt))
                   .keep("g.buyJinengNum", Value(bought + 1)));
    return Call::ok();
}

Value saveScheme(Call& call) {
    const std::optional<int> p = call.intOrTextMember("p");
    if (!p) return call.badRequest();
    if (*p < 1 || *p > kSchemes) return call.refuse("技能方案不存在");
    const bool hasKf = call.request.has("kf");
    const bool hasBelt = call.request.has("belt");
    if ((hasKf && !call.textMember("kf")) || (hasBelt && !call.textMember("belt"))) return call.badRequest();

    Change change;
    if (hasBelt) {
        const std::optional<std::vector<int>> belt = fiveIds(call.request["belt"].asString());
        if (!belt) return call.refuse("药品栏格式错误");
        for (int id : *belt) {
            if (id != 0 && call.table("prop.data")[std::to_string(id)]["t"].asInt() != kDrugType) return call.refuse("只能携带药品");
        }
        change.set("belt", idList(*belt));
    }
    if (hasKf) {
        const std::optional<std::vector<int>> kf = fiveIds(call.request["kf"].asString());
        if (!kf) return call.refuse("技能方案格式错误");
        for (size_t i = 0; i < kf->size(); ++i) {
            const int id = (*kf)[i];
            if (id == 0) continue;
            if (!learned(*call.role, id) || !call.table("out.data")[std::to_string(id)].isObject()) return call.refuse("尚未学会该武功");
            for (size_t j = 0; j < i; ++j) {
                if ((*kf)[j] == id) return call.refuse("同一武功只能放入一格");
            }
        }
        change.push("g.kf", Value::object().set(std::to_string(*p), idList(*kf)));
    }
    call.apply(change);
    return Call::ok().set("desp", "");
}

Value autoMedicine(Call& call) {
    const std::optional<int> on = call.intMember("isAutoAdd");
    if (!on) return call.badRequest();
    if (*on != 0 && *on != 1) return call.refuse("参数错误");
    Value base2(call.role->base2);
    base2.set("isAutoAdd", *on);
    call.apply(Change{}.push("g.base2", base2));
    return Call::ok();
}

}  // namespace

std::string check_martial_data(ValueRef data) {
    if (std::string fault = check_canwu_data(data); !fault.empty()) return fault;
    return check_meridian_data(data);
}

void register_martial_commands(CommandTable& table) {
    table.add(kStudyArt, studyArt);
    table.add(kPractise, practise);
    table.add(kStarUp, starUp);
    table.add(kMnemonicUp, raiseMnemonic);
    table.add(kPointRefill, refillPoints);
    table.add(kSaveScheme, saveScheme);
    table.add(kAutoMedicine, autoMedicine);
    register_canwu_commands(table);
    register_meridian_commands(table);
}

}  // namespace vek::gamepeer
