#pragma once
// The ranking lists' rules over plain data: the three pages, when a page asks the server, what
// a reply becomes in the cache (the own place by position), the cells of a row and the height
// of a page's content.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "host/base/Value.h"

namespace vek {

enum class TopPage { Power, Level, Group };
inline constexpr std::array<TopPage, 3> kTopPages{TopPage::Power, TopPage::Level, TopPage::Group};

inline constexpr int kLevelTopCommand = 335;
inline constexpr int kPowerTopCommand = 336;
inline constexpr int kGroupTopCommand = 337;
inline constexpr double kTopRowHeight = 35;
inline constexpr size_t kMaxTopRows = 1000;
inline constexpr size_t kMaxTopNameBytes = 128;
inline constexpr const char* kTextNotRanked = "未进榜";
inline constexpr const char* kTextMyRank = "我的排名：";

int topPageCommand(TopPage page);
// The page's column headings, left to right.
std::vector<std::string> topPageHeadings(TopPage page);
// Whether the page shows the player's own place.
bool topPageShowsOwnRank(TopPage page);

// True when the page asks the server; false when it builds from its cache (equality included).
bool topPageAsks(long long serverTime, long long cdTime);

// The own-place label: "我的排名：" and the position, or "未进榜" without one.
std::string myRankText(const std::optional<int>& myRank);

// The cache record of a reply: "cd" as server seconds (0 when absent or malformed), one row per
// element of "rank" in order (at most kMaxTopRows; an absent or mistyped "rank" gives none), and
// for the player pages the own place: the position (from 1) of the last row whose "player" reads
// as `ownName` in UTF-8; none when no row does. The faction page never has one.
TopListData readTopList(TopPage page, ValueRef reply, const std::string& ownNameGb);

// The texts of a row in column order, converted for display; names cut to their short form.
std::vector<std::string> topRowCells(TopPage page, ValueRef row);

// 35 × rows when that exceeds the list area's height, else the area's height.
double topContentHeight(size_t rows, double areaHeight);

}  // namespace vek
