/*
 * Turns the stage table, the level and the server's reply into rows, pages, titles and verdicts.
 * The functions keep no state and touch no nodes, so their results depend on the arguments alone.
 */
#include "xinfa/XinfaRules.h"

#include <algorithm>

namespace vek {

std::vector<XinfaRow> readXinfaRows(ValueRef table) {
    std::vector<XinfaRow> rows;
    if (!table.isArray()) return rows;
    const size_t count = std::min(table.size(), static_cast<size_t>(kMaxStages));
    for (size_t i = 0; i < count; ++i) {
        const ValueRef r = table[i];
        XinfaRow row;
        row.name = r["name"].asString();
        row.order = r["order"].asInt(0);
        row.soul = r["soul"].asInt(0);
        row.openLev = r["openLev"].asInt(0);
        row.InternalForce = r["InternalForce"].asInt(0);
        row.speed = r["speed"].asInt(0);
        rows.push_back(row);
    }
    return rows;
}

int reachablePages(int level, int stages) {
    // With all stages active the last one's index is used: 36 of 36 gives 35 / 6 + 1 = 6. No
    // stages gives -1, which divides to 0 and so yields page 1.
    const int b = level < stages ? level : stages - 1;
    return std::max(1, b / kStonesPerPage + 1);
}

std::optional<int> turnedPage(int page, int pages, int direction) {
    // From page 2 of 3, direction 0 gives 1 and direction 1 gives 3; past either end, or for
    // another direction, there is no page.
    if (direction == 0 && page > 1) return page - 1;
    if (direction == 1 && page < pages) return page + 1;
    return std::nullopt;
}

std::optional<Color3B> pageTint(int page) {
    switch (page) {
        case 1: return Color3B{242, 253, 194};
        case 3: return Color3B{255, 199, 247};
        case 4: return Color3B{255, 199, 191};
        default: return std::nullopt;
    }
}

std::string pageNumeral(int page) {
    static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    return page >= 1 && page <= 10 ? kNumerals[page - 1] : "";
}

std::string pageTitle(int page) { return "第" + pageNumeral(page) + "阶段"; }

NewLevel judgeNewLevel(ValueRef inLev, int level, int stages) {
    if (!inLev.isInt()) return NewLevel::Refused;
    // Read as 64 bits so that a huge number fails the range check instead of being cut to an int
    // that might pass.
    const long long value = inLev.asInt64(-1);
    if (value < 0 || value > stages) return NewLevel::Refused;
    return value == level ? NewLevel::Same : NewLevel::Taken;
}

}  // namespace vek
