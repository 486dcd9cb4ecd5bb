#pragma once
// The rules of the members tab and the join-request dialog as plain data and free functions:
// the member and request rows read once with bounds, the permission table of the two position
// buttons, the member cap and its counter, and the plan of a request row's removal.

#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// Commands.
inline constexpr int MEMBER_CMD = 10;
inline constexpr int DISPOSE_CMD = 11;
inline constexpr int APPLY_CMD = 13;
inline constexpr int REFUSE_CMD = 14;
inline constexpr int REFUSE_ALL_CMD = 19;

inline constexpr const char* kTextNoMember = "请选择一个帮派成员";
inline constexpr const char* kTextNotYourself = "请选择其他帮派成员";

// Row heights and timings of both lists.
inline constexpr double kFactionRowHeight = 30;
inline constexpr double kRemoveSlideX = 960;
inline constexpr double kRemoveTime = 0.3;

// One element of "members" (texts in GB2312 as received, bounded).
struct MemberRow {
    std::string player;
    int position = 0;
    int level = 0;
    int exploit = 0;
};
// "members" of a reply to 10; absent or not an array gives none; at most kMaxFactionRows.
std::vector<MemberRow> readMembers(ValueRef reply);

struct ApplyRow {
    std::string player;
    int level = 0;
};
// "applys" of a reply to 13: none when it is null or absent (the hint hides, nothing is
// built); not an array gives an empty list.
std::optional<std::vector<ApplyRow>> readApplys(ValueRef reply);

// One position button: its title and the position it gives.
struct PositionMove {
    std::string title;
    int position = 0;
    bool operator==(const PositionMove&) const = default;
};
struct PositionButtons {
    std::optional<PositionMove> up;
    std::optional<PositionMove> down;
    bool operator==(const PositionButtons&) const = default;
};
// What the buttons offer the own position `own` on a member of position `selected`.
PositionButtons positionButtonsFor(int own, int selected);

// 20 + 5 × (level − 1), at most 60; a level below 1 counts as 1.
int memberCap(int level);
// "12 / 25".
std::string memberCounterText(int members, int cap);

// Whether a member list of `rows` rows hides the hint that more follow; the same for requests.
inline bool memberHintHidden(size_t rows) { return rows <= 11; }
inline bool applyHintHidden(size_t rows) { return rows <= 9; }

// What removing the request row standing `removedIndex` (from 1, top first) of `shown` rows
// does, with the list's vertical content offset `offsetY` and view height `viewHeight`.
struct RemovalPlan {
    int shownAfter = 0;
    bool hideHint = false;
    std::vector<int> movedDown;  // the indices of the rows that move down by one row
    double contentHeight = 0;    // the content after the removal
    bool scrollToTop = false;    // and stop taking scroll touches
    std::optional<double> offsetYTo;  // the offset the list moves to, when it moves
    bool operator==(const RemovalPlan&) const = default;
};
RemovalPlan removalPlan(int shown, int removedIndex, double offsetY, double viewHeight);

}  // namespace vek
