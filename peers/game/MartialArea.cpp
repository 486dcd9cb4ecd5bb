// Martial arts: learning an art (256), the skill schemes and the medicine belt the fight
// preparation saves (260) and the belt's automatic use (38). Data (martial.json): "roles" (the
// prepared roles' learned arts and schemes). Art and goods records come from the client's
// "out.data" and "prop.data". Meridians, realms, the pills and the inner method are in
// MartialMeridians.cpp.

#include <algorithm>
#include <sstream>

#include "peers/game/GameArea.h"
#include "peers/game/MartialCanWu.h"
#include "peers/game/MartialMeridians.h"

namespace vek::gamepeer {

namespace {

constexpr int kStudyArt = 256;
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

bool learned(const Role& role, int artId) {
    const ValueRef arts = role.record["gOutKF"];
    for (size_t i = 0; i < arts.size(); ++i) {
        if (arts[i]["_id"].asInt() == artId) return true;
    }
    return false;
}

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
    table.add(kSaveScheme, saveScheme);
    table.add(kAutoMedicine, autoMedicine);
    register_canwu_commands(table);
    register_meridian_commands(table);
}

}  // namespace vek::gamepeer
