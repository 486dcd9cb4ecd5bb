/*
 * Turns an operations event's id and reply data into the texts, heights and times its dialog
 * shows, without touching a node. A caller picks the event's row with rewardParams and passes it
 * to the text, header, list and timing functions, which keep no state. The contest part reads a
 * reply into a record and words its rank bands and description.
 */
#include "celebrate/OperationsRules.h"

#include <cstdio>

namespace vek::ops {

namespace {

// The values match RewardParams by position, so a field added in the middle of the struct needs
// its value at the same place in each row. Event 302 alone sets takesCount, and its row text is
// the one that shows the count.
constexpr RewardParams kParams[] = {
    {302, "SingleRechargeLayer", "SingleRechargeCell", "yyhd/c_yyhd_cz.ccbi", "yyhd/c_yyhd_czjl.ccbi", "单笔充值奖励",
     "清零时间:", "单笔充值一定金额，可获得丰厚的奖励！", Counter::None, "", 220, {5, 135}, 3, 100, true, 0.1, 60, 25, true},
    {303, "EveryDayRechargeLayer", "EveryDayRechargeCell", "yyhd/c_yyhd_cz.ccbi", "yyhd/c_yyhd_czjl.ccbi",
     "日累计充值奖励", "日累计充值:", "每日累计充值一定金额，可获得丰厚的奖励！", Counter::DayCharge, "元宝", 220, {5, 135}, 3,
     100, true, 0.1, 60, 25, false},
    {306, "TotalRechargeLayer", "TotalRechargeCell", "yyhd/c_yyhd_cz.ccbi", "yyhd/c_yyhd_czjl.ccbi", "累计充值奖励",
     "累计充值:", "累计充值一定金额，可获得丰厚奖励", Counter::TotalPay, "元宝", 210, {5, 135}, 3, 105, false, 0.1, 60, 25, false},
    {401, "TotalLoginLayer", "TotalLoginCell", "yyhd/c_yyhd_dl.ccbi", "yyhd/c_yyhd_dljl.ccbi", "累计登陆奖励",
     "累计登陆时间:", "累计登陆天数越多，领取的奖励越丰厚", Counter::LoginDays, "天", 240, {5, 55}, 4, 80, false, 0.2, 50, 155,
     false},
    {402, "TotalCostLayer", "TotalCostCell", "yyhd/c_yyhd_cz.ccbi", "yyhd/c_yyhd_czjl.ccbi", "累计消费奖励", "累计消费:",
     "累计消费一定元宝，可额外获得丰厚奖励！", Counter::TotalCost, "元宝", 220, {5, 135}, 3, 100, true, 0.1, 60, 25, false},
};

constexpr double kFirstRowDelay = 0.1;

}  // namespace

// The result points into the static table, so cells and dialogs can hold it as a reference for
// life. Their constructors dereference it at once, so the ids they pass need a row here.
const RewardParams* rewardParams(int eventId) {
    for (const RewardParams& p : kParams) {
        if (p.eventId == eventId) return &p;
    }
    return nullptr;
}

std::string rowText(const RewardParams& params, const kaifu::RewardRow& row) {
    const std::string need = std::to_string(row.need);
    switch (params.eventId) {
        case 302:
            return "单笔充值" + need + "元宝（可重复领取" + std::to_string(row.count) + "/" + std::to_string(row.limitNum) + "次）";
        case 303: return "日累计充值" + need + "元宝:";
        case 306: return "累计充值" + need + "元宝:";
        case 401: return "累计登陆" + need + "天:";
        case 402: return "累计消费" + need + "元宝:";
        default: return "";
    }
}

std::string clearingText(int clean) { return clean == 0 ? "活动结束后" : "24:00"; }

std::string headerValue(const RewardParams& params, int clean, long long counter) {
    if (params.counter == Counter::None) return clearingText(clean);
    return std::to_string(counter) + params.unit;
}

ListLook listLook(const RewardParams& params, size_t rows) {
    ListLook look;
    // scrollsFrom is the first row count that no longer fits: for event 302 two rows take 200 of
    // the 220 in view and three take 300, while 401 fits three rows of 80 exactly into 240.
    look.scrolls = rows >= params.scrollsFrom;
    look.contentHeight = look.scrolls ? params.pitch * static_cast<double>(rows) : params.viewHeight;
    return look;
}

double rowTime(const RewardParams& params, int k) {
    // Row 3 comes 0.2 s after the start for event 302 (0 + 0.1 * 2) and 0.5 s after it for 401
    // (0.1 + 0.2 * 2).
    const double first = params.firstAtInit ? 0 : kFirstRowDelay;
    return first + params.step * (k - 1);
}

std::string multipleText(double multiple) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", multiple);
    return text;
}

std::string bandText(int minRanking, int maxRanking) {
    if (minRanking == maxRanking) return "第" + std::to_string(minRanking) + "名";
    return "第" + std::to_string(minRanking) + "-" + std::to_string(maxRanking) + "名";
}

namespace {

constexpr double kRankPitch = 67;
constexpr size_t kRankRowsInView = 2;

std::vector<RankRow> rankRowsOf(ValueRef rows) {
    std::vector<RankRow> out;
    if (!rows.isArray()) return out;
    // Rows past kMaxRows are left out, which bounds the nodes a long reply can make the dialog
    // build.
    for (size_t i = 0; i < rows.size() && out.size() < kaifu::kMaxRows; ++i) {
        const ValueRef row = rows[i];
        RankRow rank;
        rank.minRanking = row["minRanking"].asInt(0);
        rank.maxRanking = row["maxRanking"].asInt(0);
        rank.orderId = row["orderId"].asInt(0);
        rank.props = kaifu::goodsListOf(row["props"]);
        out.push_back(std::move(rank));
    }
    return out;
}

}  // namespace

ContestRecord contestRecordOf(ValueRef reply) {
    const kaifu::EventRecord shared = kaifu::eventRecordOf(reply);
    const ValueRef msg = reply["activitiesMsg"];
    ContestRecord record;
    record.activitiesId = shared.activitiesId;
    record.period = shared.period;
    record.dayCondition = rankRowsOf(msg["dayCondition"]);
    record.weekCondition = rankRowsOf(msg["weekCondition"]);
    record.everyCondition = rankRowsOf(msg["everyCondition"]);
    record.multiple = msg["multiple"].isNumber() ? msg["multiple"].asDouble(0) : 0;
    return record;
}

std::string contestDescription(double multiple) {
    return std::string("你消费我买单，每日参与武斗场返利大量道具，获得第一届\n武斗竞技名次还能获得现金大奖，活动期间武斗场收益") +
           multipleText(multiple) + "倍。";
}

double rankContentHeight(double viewHeight, size_t rows) {
    // The content gets 67 a row while the dialog steps its rows by 65, so three rows leave 201 -
    // 195 = 6 free below the last one.
    return rows > kRankRowsInView ? kRankPitch * static_cast<double>(rows) : viewHeight;
}

}  // namespace vek::ops
