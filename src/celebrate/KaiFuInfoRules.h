#pragma once
// The server-opening event dialogs (events 2, 3, 4, 6) as one family over a table: each event's
// title and explanation, the kind of its rows, the row texts and where the rows of a list stand.

#include <string>

#include "celebrate/KaiFuRules.h"
#include "host/engine/Geometry.h"

namespace vek::kaifu {

inline constexpr const char* kInfoFrameLayout = "celebrate/c_kaifu.ccbi";

enum class InfoRows {
    AllVip,     // event 6: a list of KaiFuAllVIPCell
    Vip,        // event 4: a list of KaiFuVIPCell
    Layers,     // event 2: the three-row cell, "N重:"
    Enhance,    // event 3: the three-row cell, "强化N级:"
};

struct InfoParams {
    int eventId;
    const char* dialogClass;
    const char* title;
    const char* explanation;  // with a line break
    InfoRows rows;
};

// The family member of an event id; null for any other id.
const InfoParams* infoParams(int eventId);
inline bool isThreeRow(InfoRows rows) { return rows == InfoRows::Layers || rows == InfoRows::Enhance; }

// Event 6: "vip3人数达到100人：全服（42/100）" and "（vip2-15方可领取）".
std::string allVipText(const RewardRow& row);
std::string allVipLimitText(int orderId);
// Event 4: "vip7:".
std::string vipText(int orderId);
// The label of a row of the three-row cell: "2重:" (event 2) or "强化5级:" (event 3).
std::string threeRowText(InfoRows rows, int orderId);

inline constexpr size_t kThreeRows = 3;

// The list of events 4 and 6: rows 80 or 135 high, row 1 at the top.
double infoRowPitch(InfoRows rows);
double infoContentHeight(InfoRows rows, size_t count);
// Where row i (from 1) of `count` stands in the list's content.
Point infoRowAt(InfoRows rows, size_t count, int i);
// Seconds after the build when row i (from 1) is added: 0.08, 0.18, 0.28 ...
double infoRowTime(int i);

}  // namespace vek::kaifu
