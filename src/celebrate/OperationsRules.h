#pragma once
// The operations reward dialogs (events 302, 303, 306, 401, 402) as one design: a table of
// what each event shows and how its list is laid out and filled, and the texts of their rows,
// header lines and of the contest rewards dialog.

#include <string>
#include <vector>

#include "celebrate/KaiFuRules.h"
#include "host/engine/Geometry.h"

namespace vek::ops {

inline constexpr const char* kFrameLayout = "yyhd/c_yunyinghd.ccbi";
inline constexpr const char* kTitle1 = "活动结束时间:";
inline constexpr const char* kTitle2 = "活动内容:";

enum class Counter { None, DayCharge, TotalPay, LoginDays, TotalCost };

struct RewardParams {
    int eventId;
    const char* dialogClass;
    const char* cellClass;
    const char* contentLayout;
    const char* rowLayout;
    const char* title;
    const char* title3;
    const char* des2;
    Counter counter;
    const char* unit;        // after the counter
    double viewHeight;
    Point listAt;            // in "mainBg"
    size_t scrollsFrom;      // rows
    double pitch;            // content height per row
    bool firstAtInit;        // row 1 made during init, else 0.1 s after the dialog is shown
    double step;             // seconds between rows
    double rowX;
    double goodsX;           // x of the first goods icon in a row
    bool takesCount;         // a claim reply's "count" is kept too
};

// The parameters of a reward event; null for any other id.
const RewardParams* rewardParams(int eventId);

// The requirement text of a row.
std::string rowText(const RewardParams& params, const kaifu::RewardRow& row);
// Event 302's clearing time by "clean".
std::string clearingText(int clean);
// The third header value: the clearing time for 302, else the counter and its unit.
std::string headerValue(const RewardParams& params, int clean, long long counter);

struct ListLook {
    bool scrolls = false;
    double contentHeight = 0;
};
ListLook listLook(const RewardParams& params, size_t rows);
// Seconds from the start of the row chain (init) until row k (from 1) is made.
double rowTime(const RewardParams& params, int k);

// The contest dialog's income multiple: at most 14 significant digits, no trailing zeros.
std::string multipleText(double multiple);
// The rank band: "第1名" or "第4-10名".
std::string bandText(int minRanking, int maxRanking);


// --- Contest rewards (event 404)
struct RankRow {
    int minRanking = 0;
    int maxRanking = 0;
    int orderId = 0;
    std::vector<GoodsEntry> props;
};
struct ContestRecord {
    int activitiesId = 0;
    std::string period;  // "icon", converted to UTF-8
    std::vector<RankRow> dayCondition;
    std::vector<RankRow> weekCondition;
    std::vector<RankRow> everyCondition;  // participation rows: orderId and props
    double multiple = 0;
};
// "activitiesMsg" of a reply; a missing or mistyped member reads 0 or as no rows.
ContestRecord contestRecordOf(ValueRef reply);
// The description with the income multiple.
std::string contestDescription(double multiple);
// A rank list's content: as high as the view, or 67 a row with more than two rows.
double rankContentHeight(double viewHeight, size_t rows);

}  // namespace vek::ops
