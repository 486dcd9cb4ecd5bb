/*
 * Turns the role's JSON record into typed members and back, and answers lookups on them. load
 * overwrites every member, so nothing of an earlier record survives, and toJson writes the same
 * keys that load reads. Lookups check their slot or position and give 0 or none outside the range.
 */
#include "core/host/PlayerData.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vek {

void PlayerData::load(ValueRef record) {
    // A missing gBase becomes an empty object, but a missing gRole stays null, because isLoaded
    // tests gRole for null.
    gBase = record["gBase"].isObject() ? record["gBase"].copy() : Value::object();
    gRole = record["gRole"].isObject() ? record["gRole"].copy() : Value();
    gPlayer = record["gPlayer"].isObject() ? record["gPlayer"].copy() : Value();
    gOutKF.clear();
    const ValueRef arts = record["gOutKF"];
    // The array test sits in the loop condition, so a member of another type simply gives no arts.
    for (size_t k = 0; arts.isArray() && k < arts.size(); ++k) gOutKF.push_back(SkillBase::fromJson(arts[k]));
    gHuo = record["gHuo"].asInt();
    nowFightFubenId = record["nowFightFubenId"].asInt();
    nowJYFubenId = record["nowJYFubenId"].asInt();
    xinfaLev = record["xinfaLev"].asInt();

    // Slots count from 1 in the record and from 0 in the array: key "8" lands in equip_[7].
    for (int slot = 1; slot <= 8; ++slot) {
        const ValueRef item = record["equip"][std::to_string(slot)];
        // Cleared first, so an item worn in the previous record does not stay in a slot that is
        // now empty.
        equip_[slot - 1] = std::nullopt;
        if (item.isObject()) equip_[slot - 1] = PropBase::fromJson(item);
    }
    bag_.clear();
    const ValueRef bag = record["bag"];
    // Order is kept, since getGoodsIdFromBagPos addresses entries by position.
    for (size_t k = 0; bag.isArray() && k < bag.size(); ++k) bag_.push_back(BagEntry{bag[k]["i"].asInt(), bag[k]["c"].asInt()});
    for (int k = 0; k < 5; ++k) belt_[k] = record["belt"][k].asInt();
    fuben_ = record["fuben"].isObject() ? record["fuben"].copy() : Value::object();
}

Value PlayerData::toJson() const {
    Value out = Value::object();
    out.set("gBase", gBase);
    // Null members are left out.
    if (!gRole.isNull()) out.set("gRole", gRole);
    if (!gPlayer.isNull()) out.set("gPlayer", gPlayer);
    Value arts = Value::array();
    for (const SkillBase& art : gOutKF) arts.append(art.toJson());
    out.set("gOutKF", arts);
    out.set("gHuo", gHuo).set("nowFightFubenId", nowFightFubenId).set("nowJYFubenId", nowJYFubenId);
    out.set("xinfaLev", xinfaLev);
    Value equip = Value::object();
    for (int slot = 1; slot <= 8; ++slot) {
        // Empty slots get no key, and load reads a missing key as an empty slot.
        if (equip_[slot - 1]) equip.set(std::to_string(slot), equip_[slot - 1]->toJson());
    }
    out.set("equip", equip);
    Value bag = Value::array();
    for (const BagEntry& entry : bag_) bag.append(Value::object().set("i", entry.id).set("c", entry.count));
    out.set("bag", bag);
    Value belt = Value::array();
    for (int id : belt_) belt.append(id);
    out.set("belt", belt);
    out.set("fuben", fuben_);
    return out;
}

std::optional<PropBase> PlayerData::getPropBase(int slot) const {
    if (slot < 1 || slot > 8) return std::nullopt;
    return equip_[slot - 1];
}

void PlayerData::setPropBase(int slot, const PropBase& prop) {
    // An unknown slot is ignored.
    if (slot >= 1 && slot <= 8) equip_[slot - 1] = prop;
}

int PlayerData::getGoodsIdFromBagPos(int position) const {
    if (position < 0 || position >= static_cast<int>(bag_.size())) return 0;
    return bag_[static_cast<size_t>(position)].id;
}

int PlayerData::getGoodsNumFromBag(int goodsId) const {
    // Counts come from the server: a sum past the int range reads as the largest int.
    long long total = 0;
    // One goods id may fill several entries, and counts of 0 or less are skipped: entries of 3, 2
    // and -1 give 5.
    for (const BagEntry& entry : bag_) {
        if (entry.id == goodsId && entry.count > 0) total += entry.count;
    }
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int PlayerData::getBeltIdByIndex(int index) const { return index >= 0 && index < 5 ? belt_[index] : 0; }

// Stages are keyed by their decimal id, so normal stage 3 is under "3" and its elite stage under
// "10003".
int PlayerData::fubenField(int stageId, const char* field) const {
    return fuben_[std::to_string(stageId)][field].asInt();
}

}  // namespace vek
