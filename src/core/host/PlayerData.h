#pragma once
// The host's record of the logged-in role, kept current from replies and pushes. The logic
// reads it and writes only the guide mark (setSign).
//
// Loaded from one JSON object (a login reply's "player", or a test fixture):
//   {"gBase": {"task", "taskState", "sign", "money", "gold", "energy", "wu", ...},
//    "gRole": {"lev", "exp", "head", "bone", "player", "mai": [9], "jingjie": [9], ...},
//    "gPlayer": {...} (absent until the role exists),
//    "gOutKF": [{"_id", "_lev", "_bigLev", "_grade", "_kj": [4]}, ...],
//    "gHuo": n, "nowFightFubenId": n, "nowJYFubenId": n, "xinfaLev": n,
//    "equip": {"1".."8": {"i", "q", "j", "l", "y"}},
//    "bag": [{"i": goods id, "c": count}, ...],
//    "belt": [five goods ids],
//    "fuben": {"<stage id>": {"star", "fight", "buy"}}}
// Every member may be missing; reads give 0, null or empty.

#include <optional>
#include <vector>

#include "core/host/PropBase.h"
#include "core/host/SkillBase.h"
#include "host/base/Value.h"

namespace vek {

class PlayerData {
public:
    PlayerData() = default;
    explicit PlayerData(ValueRef record) { load(record); }

    // Replaces everything with `record`.
    void load(ValueRef record);
    // Everything as one record of the same form.
    Value toJson() const;
    // True once a record with a "gRole" was loaded.
    bool isLoaded() const { return !gRole.isNull(); }

    Value gBase;    // object
    Value gRole;    // object
    Value gPlayer;  // object, or null until the role exists
    std::vector<SkillBase> gOutKF;
    int gHuo = 0;
    int nowFightFubenId = 0;
    int nowJYFubenId = 0;
    int xinfaLev = 0;  // activated inner-method stages

    void setSign(int sign) { gBase.set("sign", sign); }

    // The role's level "lev" of gRole, read within the range levels have (0 outside it), so the
    // arithmetic on it cannot overflow.
    static constexpr int kMaxRoleLevel = 10000;
    int roleLevel() const { return gRole["lev"].asIntIn(0, kMaxRoleLevel, 0); }

    // Worn item of slot 1..8; none for an empty or unknown slot.
    std::optional<PropBase> getPropBase(int slot) const;
    void setPropBase(int slot, const PropBase& prop);

    int getBagSize() const { return static_cast<int>(bag_.size()); }
    // Goods id at a bag position (from 0); 0 past the end.
    int getGoodsIdFromBagPos(int position) const;
    // Total count of a goods id over the bag; 0 when none.
    int getGoodsNumFromBag(int goodsId) const;
    bool checkInBag(int goodsId) const { return getGoodsNumFromBag(goodsId) > 0; }

    // Goods id in medicine-belt slot 0..4; 0 when empty or out of range.
    int getBeltIdByIndex(int index) const;

    // Stars of a normal stage and of an elite stage (normal id + 10000).
    int getPuTongFuben(int stageId) const { return fubenField(stageId, "star"); }
    int getFubenStar(int eliteStageId) const { return fubenField(eliteStageId, "star"); }
    int getFubenFightCount(int stageId) const { return fubenField(stageId, "fight"); }
    int getFubenBuyCount(int stageId) const { return fubenField(stageId, "buy"); }

private:
    struct BagEntry {
        int id = 0;
        int count = 0;
    };
    int fubenField(int stageId, const char* field) const;

    std::optional<PropBase> equip_[8];
    std::vector<BagEntry> bag_;
    int belt_[5] = {0, 0, 0, 0, 0};
    Value fuben_;
};

}  // namespace vek
