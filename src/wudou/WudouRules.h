#pragma once
// The martial contest's rules over plain data: the fee table, the entry decision of the two
// arena buttons, the reward-multiple banner, the search count, the opponent card's school,
// the currency amounts of the rank rewards, and the readers of the tops replies and the reward
// table. Tables and replies are untrusted: a missing or mistyped member reads as its default
// and lists are read up to a bound.

#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaRules.h"
#include "core/GlobalData.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/base/Value.h"

namespace vek {

// The entry types, sent as "pid" of 500.
inline constexpr int kCopperArena = 1;
inline constexpr int kGoldArena = 2;

// "wudouCost.data": the fee and the winner's reward of each arena; a missing row or key is 0.
struct ContestFees {
    int copperCost = 0;
    int copperWin = 0;
    int goldCost = 0;
    int goldWin = 0;
    int costOf(int entryType) const { return entryType == kGoldArena ? goldCost : copperCost; }
};
ContestFees contestFeesOf(ValueRef table);

// What a press of an arena button does.
enum class EntryStep {
    Ignored,     // an entry waits for its answer, a search runs or the opponent is found
    WarnScheme,  // the contest scheme is empty: the "not_kf" dialog
    ShortOfFee,  // the holding is below the fee: the shortage dialog
    Send,        // 500 with the entry type
};
struct EntryDecision {
    EntryStep step = EntryStep::Ignored;
    bool warningFlag = false;  // the scheme warning flag after the press
};
// `busy`: an entry or a search is under way; `warningShown`: the flag before the press.
EntryDecision entryDecision(bool busy, bool warningShown, const KfList& scheme, long long holding, int fee);

// The banner's multiple text ("2.0倍"); none for a rate that is not a number, not finite or at
// most 1.
std::optional<std::string> rateBannerText(ValueRef rate);

// "searchTime" of a 500 reply in whole seconds; negative or not a number counts as 0, more
// than an int holds as the largest int.
int searchLimitOf(ValueRef reply);

// One tick of the search: the counter after it, and whether the limit is reached.
struct SearchTick {
    int counter = 0;
    bool limitReached = false;
};
SearchTick searchTick(int counter, int limit);

// The opponent card's school text; none (the layout's text stays) for other values.
std::optional<std::string> schoolText(int zhiye);

// A currency amount of the rank rewards: above 10000 the whole ten-thousands and "万", else
// the plain number.
std::string amountText(long long amount);

// The matched opponent ({"enemyInfo": record}); missing members read 0 or empty.
struct ContestEnemy {
    int head = 0;
    int lev = 0;
    int zhiye = 0;
    std::string player;  // GB2312, as received
};
ContestEnemy contestEnemyOf(ValueRef record);

// A tops reply (505 or 506), its rows in list order.
struct ContestTopRow {
    std::string name;  // GB2312, as received
    int lev = 0;
    int head = 0;
    int power = 0;  // the score of the tab's key
    int wins = 0;
    int rank = 0;   // the place in the list, from 1
};
struct ContestTops {
    int myRank = 0;
    int myScore = 0;
    std::vector<ContestTopRow> rows;
};
inline constexpr size_t kMaxContestRows = 5000;
inline constexpr const char* kWeekScoreKey = "score";
inline constexpr const char* kDayScoreKey = "dailyScore";
ContestTops contestTopsOf(ValueRef reply, const char* scoreKey);
PlayerCardRecord cardOf(const ContestTopRow& row);

// One band of "dailyWuDouAward.data".
struct AwardBand {
    std::string rank;
    int money = 0;
    int wudou = 0;
    std::vector<GoodsEntry> props;
};
inline constexpr size_t kMaxAwardBands = 5000;
inline constexpr size_t kMaxBandGoods = 32;
// The bands of a weapon school; none for school 0, a missing member or one that is not a list.
std::vector<AwardBand> awardBandsOf(ValueRef table, int school);

}  // namespace vek
