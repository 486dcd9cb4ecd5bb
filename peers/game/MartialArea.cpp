// Martial arts: the skill schemes and the medicine belt the fight preparation saves (260) and
// the belt's automatic use (38). Data (martial.json): "roles" (the prepared roles' learned
// arts and schemes). Art and goods records come from the client's "out.data" and "prop.data".

#include <sstream>

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kSaveScheme = 260;
constexpr int kAutoMedicine = 38;
constexpr int kSchemes = 7;
constexpr int kSlots = 5;
constexpr int kDrugType = 12;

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

std::string check_martial_data(ValueRef) { return ""; }

void register_martial_commands(CommandTable& table) {
    table.add(kSaveScheme, saveScheme);
    table.add(kAutoMedicine, autoMedicine);
}

}  // namespace vek::gamepeer
