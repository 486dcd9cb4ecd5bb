/*
 * Keeps the client's cached server data in one runtime-owned object, with the conversions and
 * lookups too long for the header. Pushed JSON is read into plain members when it arrives, so
 * getters need no parsing. Clearing replaces the whole object, which resets every member at once;
 * only the maker of the unlock model is held outside it and survives. The stage table and the
 * unlock model are filled in on first use, and so again after each clear.
 */
#include "core/GlobalData.h"

#include "core/PlayerProperty.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"

namespace vek {

namespace {

// The maker of the unlock model; kept apart from the cache so a clear does not lose it.
struct UnlockModelSeam {
    GlobalData::UnlockModelMaker maker;
};

// Keeps a missing time (none) apart from an empty one (""), a difference asString alone would
// hide.
std::optional<std::string> timeText(ValueRef member) {
    if (member.isNull()) return std::nullopt;
    return member.asString();
}

// Has static lifetime because getKf returns a reference, also for keys it does not know.
const KfList kNoKf{};

}  // namespace

GlobalData& GlobalData::getInstance() { return rt().get<GlobalData>(); }

void GlobalData::clearGlobleData() {
    // The old instance is destroyed here, so references from an earlier getInstance() dangle from
    // this point on.
    rt().put(std::make_unique<GlobalData>());
    // The next role must not be shown the previous role's power.
    PlayerProperty::getInstance().cleanBasePower();
}

void GlobalData::setUnlockModelMaker(UnlockModelMaker maker) { rt().get<UnlockModelSeam>().maker = std::move(maker); }

// Fills a fresh block and moves it in at the end, so members missing from the push do not keep
// values from the previous one.
void GlobalData::setBase2Data(ValueRef pushed) {
    Base2Data block;
    block.qi = pushed["qi"].asInt(0);
    block.huen = pushed["huen"].asInt(0);
    block.isAutoAdd = pushed["isAutoAdd"].asInt(0);
    block.xiulian = pushed["xiulian"].asInt(0);
    block.xiulianCD = timeText(pushed["xiulianCD"]);
    block.time = timeText(pushed["time"]);
    block.canwuCD1 = timeText(pushed["canwuCD1"]);
    block.canwuCD2 = timeText(pushed["canwuCD2"]);
    block.jineng = pushed["jineng"].asInt(0);
    block.jinengCD = timeText(pushed["jinengCD"]);
    block.vip = pushed["vip"].asInt(0);
    block.siginMonth = pushed["siginMonth"].asInt(0);
    block.siginNum = pushed["siginNum"].asInt(0);
    block.zhiye = pushed["zhiye"].asInt(0);
    // Holds a value after any push, 0 if the member was missing; it is empty only before the first
    // one.
    block.wudou = pushed["wudou"].asInt(0);
    block.totalSubGold = pushed["totalSubGold"].asInt(0);
    block.totalLoginDay = pushed["totalLoginDay"].asInt(0);
    block.monthCanWuPropId = pushed["monthCanWuPropId"].asInt(0);
    block.dayCanWuPropIds = Value(pushed["dayCanWuPropIds"]);
    gBase2_ = std::move(block);
}

std::optional<int> GlobalData::getFirstChargeState(int index) const {
    ValueRef element = firstChargeState_.get(index);
    // A null or absent element gives none, while a present element that is not an integer gives 0.
    if (element.isNull()) return std::nullopt;
    return element.asInt(0);
}

void GlobalData::setKaifuGiftId(ValueRef pushed) {
    std::vector<KaifuGift> gifts;
    // Zero ids are kept: [4, 0, 9] gives three gifts. A push that is not an array gives an empty
    // list, which also clears the earlier one.
    for (size_t i = 0; i < pushed.size() && pushed.isArray(); ++i) gifts.push_back(KaifuGift{pushed[i].asInt(0)});
    kaifuGiftId_ = std::move(gifts);
}

// The key numbers must match those in getKf and the order table of setKfSchemes, since each one
// selects the same member for writing and reading.
void GlobalData::setKf(int key, const KfList& ids) {
    switch (key) {
        case 1: fubenKf_ = ids; break;
        case 2: ArenaKongfu_ = ids; break;
        case 3: BronzeKf_ = ids; break;
        case 4: ArenaDefendKf_ = ids; break;
        case 5: baishanmenKf_ = ids; break;
        case 6: pvpKf_ = ids; break;
        case 7: WudouKf_ = ids; break;
        default: break;
    }
}

const KfList& GlobalData::getKf(int key) const {
    switch (key) {
        case 1: return fubenKf_;
        case 2: return ArenaKongfu_;
        case 3: return BronzeKf_;
        case 4: return ArenaDefendKf_;
        case 5: return baishanmenKf_;
        case 6: return pvpKf_;
        case 7: return WudouKf_;
        default: return kNoKf;
    }
}

ValueRef GlobalData::getPushed(std::string_view name) const {
    auto it = pushed_.find(name);
    return it == pushed_.end() ? ValueRef() : ValueRef(it->second);
}

// Applies no limits itself; setGlobalCache checks size and count before calling. The key string is
// built only for a new name, as the map can be searched with a view.
void GlobalData::setPushed(std::string_view name, Value value) {
    auto it = pushed_.find(name);
    if (it == pushed_.end()) {
        pushed_.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

namespace {
void copyTopList(TopListData& into, const std::optional<TopListData>& record) {
    into = record.value_or(TopListData());
    // Makes sure the table is a container even when the record's is null or a plain value; it then
    // becomes an empty array. An object is left as it is.
    if (!into.topListTable.isArray() && !into.topListTable.isObject()) into.topListTable = Value::array();
}
}  // namespace

void GlobalData::setPowerListTable(const std::optional<TopListData>& record) { copyTopList(powerTopListData_, record); }
void GlobalData::setLevelListTable(const std::optional<TopListData>& record) { copyTopList(levelTopListData_, record); }
void GlobalData::setGroupListTable(const std::optional<TopListData>& record) { copyTopList(groupTopListData_, record); }

bool GlobalData::isXinfaWarn() {
    if (!xinfaRead_) {
        // Set before reading, so an empty or unusable table is not loaded again on every call,
        // only after the cache is cleared.
        xinfaRead_ = true;
        ValueRef table = shareMap().getDataFormFile("xinfa.data");
        for (size_t i = 0; i < table.size() && table.isArray(); ++i) {
            ValueRef row = table[i];
            xinfaData_.push_back(XinfaStage{row["name"].asString(), row["order"].asInt(0), row["soul"].asInt(0),
                                            row["InternalForce"].asInt(0), row["speed"].asInt(0)});
        }
    }
    // The next stage is row `stages` (rows 0 to stages - 1 are the activated ones); the host's
    // count comes from the server, so it is checked before it is used.
    const long long stages = shareVekMgr().getPlayerXinfaLev();
    // With three rows, 2 activated stages select row 2, the last one; 3 means no stage is left and
    // gives false. Rows are found by position, not by their "order" member.
    if (stages < 0 || stages >= static_cast<long long>(xinfaData_.size())) return false;
    // Reaching the cost exactly is enough: a soul of 500 against huen 500 gives true.
    return gBase2_.huen >= xinfaData_[static_cast<size_t>(stages)].soul;
}

Ref<GlobalData::UnlockModel> GlobalData::getMainUIData() {
    if (!mainUi_) {
        const UnlockModelMaker& maker = rt().get<UnlockModelSeam>().maker;
        // A null result is not remembered, so the next call tries again, and a maker registered
        // late is still used. The returned Ref shares ownership, so a caller's model outlives a
        // clear of the cache.
        if (maker) mainUi_ = maker();
    }
    return mainUi_;
}

}  // namespace vek
