/*
 * Turns replies into bounded rows and works out, without touching a node, what the member and
 * request lists should do. The readers replace bad fields with defaults, so later code needs no
 * type checks; the other functions depend on their arguments alone.
 */
#include "faction/FactionMemberRules.h"

#include <algorithm>

#include "chat/ChatRules.h"
#include "faction/FactionRules.h"

namespace vek {

namespace {

std::string text(ValueRef record, const char* key) {
    const ValueRef member = record[key];
    return member.isString() ? boundedGbText(member.asString(), kMaxFactionNameBytes) : std::string();
}

int integer(ValueRef record, const char* key) {
    const ValueRef member = record[key];
    return member.isInt() ? member.asInt(0) : 0;
}

}  // namespace

std::vector<MemberRow> readMembers(ValueRef reply) {
    std::vector<MemberRow> rows;
    const ValueRef members = reply["members"];
    if (!members.isArray()) return rows;
    const size_t n = std::min(members.size(), kMaxFactionRows);
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // A malformed element still becomes a row, with "" and 0 for its bad fields, so rows keep
        // the order and places of the reply.
        const ValueRef m = members[i];
        rows.push_back({text(m, "player"), integer(m, "position"), integer(m, "level"), integer(m, "exploit")});
    }
    return rows;
}

std::optional<std::vector<ApplyRow>> readApplys(ValueRef reply) {
    const ValueRef applys = reply["applys"];
    // Tested before the array check, because null must stay distinct from an empty list.
    if (applys.isNull()) return std::nullopt;
    std::vector<ApplyRow> rows;
    if (!applys.isArray()) return rows;
    const size_t n = std::min(applys.size(), kMaxFactionRows);
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) rows.push_back({text(applys[i], "player"), integer(applys[i], "level")});
    return rows;
}

// A move is offered only on a member of lower position, and an elder can only expel. Any pair not
// listed gives two empty options, which keeps both buttons hidden.
PositionButtons positionButtonsFor(int own, int selected) {
    const PositionMove promoteToElder{"升为长老", kPositionElder};
    const PositionMove expel{"踢出帮派", kPositionExpelled};
    switch (own) {
        case kPositionElder:
            if (selected == kPositionMember) return {std::nullopt, expel};
            break;
        case kPositionViceLeader:
            if (selected == kPositionMember) return {promoteToElder, expel};
            if (selected == kPositionElder) return {std::nullopt, PositionMove{"降为帮众", kPositionMember}};
            break;
        case kPositionLeader:
            if (selected == kPositionMember) return {promoteToElder, expel};
            if (selected == kPositionElder) {
                return {PositionMove{"升为副帮主", kPositionViceLeader}, PositionMove{"降为帮众", kPositionMember}};
            }
            if (selected == kPositionViceLeader) return {std::nullopt, PositionMove{"降为长老", kPositionElder}};
            break;
        default: break;
    }
    return {};
}

int memberCap(int level) {
    constexpr int kMaxCap = 60;
    // Clamped at both ends, so the product below cannot overflow. Level 0 counts as 1 and gives
    // 20, level 5 gives 40, and from level 9 on the cap is 60.
    const int steps = std::clamp(level, 1, kMaxCap) - 1;
    return std::min(20 + 5 * steps, kMaxCap);
}

std::string memberCounterText(int members, int cap) { return std::to_string(members) + " / " + std::to_string(cap); }

RemovalPlan removalPlan(int shown, int removedIndex, double offsetY, double viewHeight) {
    RemovalPlan plan;
    plan.shownAfter = std::max(shown - 1, 0);
    plan.hideHint = applyHintHidden(static_cast<size_t>(plan.shownAfter));
    // Rows above the removed one close the gap: removing row 3 of 12 moves rows 1 and 2.
    for (int i = 1; i < removedIndex && i <= shown; ++i) plan.movedDown.push_back(i);
    plan.contentHeight = kFactionRowHeight * plan.shownAfter;
    if (plan.shownAfter < 11) {
        plan.scrollToTop = true;
        // Puts the top of the content at the top of the view: 10 rows left are 300 high, so a view
        // of 320 gives 20.
        plan.offsetYTo = viewHeight - plan.contentHeight;
    } else if (offsetY != 0) {
        // The content lost one row of height, so adding that height keeps the distance from the
        // top; -60 becomes -30. At offset 0 the list does not move.
        plan.offsetYTo = offsetY + kFactionRowHeight;
    }
    return plan;
}

}  // namespace vek
