/*
 * Turns server replies into cache records and cached rows into display text, without touching any
 * node. readTopList keeps the rows as received, and topRowCells converts a row's GB text to UTF-8
 * only when that row is drawn. Missing or mistyped fields become empty text or 0 instead of
 * failing.
 */
#include "toplist/TopListRules.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"

namespace vek {

namespace {

// Bounding and shortening both work on the GB bytes, so they have to come before the conversion to
// UTF-8.
std::string shortName(ValueRef name) {
    const std::string text = name.isString() ? boundedGbText(name.asString(), kMaxTopNameBytes) : "";
    return UtilTools::GB2312ToUTF8(chatShortName(text));
}

std::string fullName(ValueRef name) {
    return UtilTools::GB2312ToUTF8(name.isString() ? boundedGbText(name.asString(), kMaxTopNameBytes) : "");
}

// Only integer values count: a number sent as a string is shown as 0.
std::string number(ValueRef value) { return std::to_string(value.isInt() ? value.asInt(0) : 0); }

}  // namespace

int topPageCommand(TopPage page) {
    switch (page) {
        case TopPage::Power: return kPowerTopCommand;
        case TopPage::Level: return kLevelTopCommand;
        case TopPage::Group: return kGroupTopCommand;
    }
    return kPowerTopCommand;
}

std::vector<std::string> topPageHeadings(TopPage page) {
    switch (page) {
        case TopPage::Power: return {"排名", "玩家名称", "战斗力"};
        case TopPage::Level: return {"排名", "玩家名称", "等级"};
        case TopPage::Group: return {"排名", "帮派名称", "帮派等级", "帮主", "帮派声望"};
    }
    return {};
}

bool topPageShowsOwnRank(TopPage page) { return page != TopPage::Group; }

// A cdTime of 0, left by a missing or malformed "cd", makes any positive server time ask again.
bool topPageAsks(long long serverTime, long long cdTime) { return serverTime > cdTime; }

std::string myRankText(const std::optional<int>& myRank) {
    return std::string(kTextMyRank) + (myRank ? std::to_string(*myRank) : std::string(kTextNotRanked));
}

TopListData readTopList(TopPage page, ValueRef reply, const std::string& ownNameGb) {
    TopListData record;
    const ValueRef cd = reply["cd"];
    record.cdTime = cd.isString() ? UtilTools::getTimeFromString(cd.asString()) : 0;
    const ValueRef rows = reply["rank"];
    if (!rows.isArray()) return record;
    const bool ranksPlayers = topPageShowsOwnRank(page);
    // The own name passes through the same length bound and conversion as the row names; otherwise
    // a name over the bound could not match.
    const std::string own = ranksPlayers ? fullName(Value(ownNameGb)) : std::string();
    const size_t count = std::min(rows.size(), kMaxTopRows);
    if (count == rows.size()) {
        record.topListTable = Value(rows);  // one copy of the whole list
    } else {
        for (size_t i = 0; i < count; ++i) record.topListTable.append(Value(rows[i]));
    }
    if (!ranksPlayers) return record;
    for (size_t i = 0; i < count; ++i) {
        const ValueRef player = rows[i]["player"];
        // There is no break, so matches at i = 2 and i = 6 leave 7. Rows past kMaxTopRows are not
        // searched.
        if (player.isString() && fullName(player) == own) record.myRank = static_cast<int>(i + 1);
    }
    return record;
}

std::vector<std::string> topRowCells(TopPage page, ValueRef row) {
    switch (page) {
        case TopPage::Power: return {number(row["rank"]), shortName(row["player"]), number(row["power"])};
        case TopPage::Level: return {number(row["rank"]), shortName(row["player"]), number(row["lev"])};
        case TopPage::Group:
            return {number(row["rank"]), fullName(row["groupname"]), number(row["level"]), shortName(row["leader"]),
                    number(row["prestige"])};
    }
    return {};
}

// With an area 440 high, 10 rows need 350 and get 440, while 20 rows get 700.
double topContentHeight(size_t rows, double areaHeight) {
    const double needed = kTopRowHeight * static_cast<double>(rows);
    return needed > areaHeight ? needed : areaHeight;
}

}  // namespace vek
