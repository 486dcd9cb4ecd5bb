/*
 * Looks up an event's fixed dialog texts in a constant table and computes row labels, positions
 * and times from plain numbers, keeping no state between calls. The pointer infoParams returns
 * leads into that static table, so it never expires, but an id outside the table yields null. List
 * height and row places both come from infoRowPitch, so a changed pitch moves them together.
 */
#include "celebrate/KaiFuInfoRules.h"

namespace vek::kaifu {

namespace {

constexpr InfoParams kInfo[] = {
    {2, "KaiFuWuxueInfo", "武学驰江湖", "开服两周内，有5项武学招式达到2、\n3、4重的玩家可以得到奖励", InfoRows::Layers},
    {3, "KaiFuEquipInfo", "强化铸神装", "开服两周内，所有装备的强化等级达\n到5、10、13级的玩家可以获得奖励", InfoRows::Enhance},
    {4, "KaiFuVIPInfo", "VIP至尊礼包", "为了回报广大玩家的支持，会给不同\nvip等级的玩家送出至尊礼包", InfoRows::Vip},
    {6, "KaiFuAllVIPInfo", "全民VIP礼包", "全服玩家VIP等级达到一定的数量，\n每个玩家即可领取奖励", InfoRows::AllVip},
};

constexpr int kTopVip = 15;

}  // namespace

const InfoParams* infoParams(int eventId) {
    for (const InfoParams& p : kInfo) {
        if (p.eventId == eventId) return &p;
    }
    return nullptr;
}

std::string allVipText(const RewardRow& row) {
    const std::string limit = std::to_string(row.limitNum);
    return "vip" + std::to_string(row.orderId) + "人数达到" + limit + "人：全服（" + std::to_string(row.count) + "/" + limit + "）";
}

std::string allVipLimitText(int orderId) {
    // Widened before the subtraction so that the lowest int cannot overflow; orderId 3 gives
    // vip2-15.
    return "（vip" + std::to_string(static_cast<long long>(orderId) - 1) + "-" + std::to_string(kTopVip) + "方可领取）";
}

std::string vipText(int orderId) { return "vip" + std::to_string(orderId) + ":"; }

std::string threeRowText(InfoRows rows, int orderId) {
    if (rows == InfoRows::Enhance) return "强化" + std::to_string(orderId) + "级:";
    return std::to_string(orderId) + "重:";
}

double infoRowPitch(InfoRows rows) { return rows == InfoRows::Vip ? 80 : 135; }

double infoContentHeight(InfoRows rows, size_t count) { return infoRowPitch(rows) * static_cast<double>(count); }

Point infoRowAt(InfoRows rows, size_t count, int i) {
    const double pitch = infoRowPitch(rows);
    // y grows upward, so row 1 gets the largest y: three rows of pitch 135 stand at 275, 140 and
    // 5.
    const double top = pitch * (static_cast<double>(count) - 1);
    if (rows == InfoRows::Vip) return {35, top - (i - 1) * pitch};
    return {40, top + 5 - (i - 1) * pitch};
}

double infoRowTime(int i) { return 0.1 * i - 0.02; }

}  // namespace vek::kaifu
