#pragma once
// The faction activities' rules over plain data: the offering of a tag, the challenge gate,
// the rival list (its rows, heights and places), what the challenge result reads and which of
// its nodes it hides, and the layout of the event log.

#include <optional>
#include <string>
#include <vector>

#include "fight/FightResultLook.h"
#include "host/base/Value.h"

namespace vek {

inline constexpr double kRivalRowHeight = 53;
inline constexpr double kRivalFirstRowDrop = 20;
inline constexpr int kRivalRowsShown = 5;
inline constexpr int kChallengeRunFights = 5;
inline constexpr double kEventGap = 10;
inline constexpr double kEventDateDrop = 21;
inline constexpr const char* kTextFactionLevelLow = "帮派等级不足";

// Tag 11 gives 0, 12 gives 1, 13 gives 2; any other tag 0.
int offeringTypeOfTag(int tag);

// The challenge opens for a faction level present and above 1.
bool challengeOpens(const std::optional<int>& factionLevel);

// One rival faction as the list holds it.
struct RivalFaction {
    std::string orgiGroupname;  // as received (GB2312): what the fight request sends
    std::string groupname;      // converted for display
    int level = 0;
    int members = 0;
};
// "groups" of a 230 reply in order (at most kMaxFactionRows; absent or mistyped gives none).
std::vector<RivalFaction> readRivalFactions(ValueRef reply);

// The larger of 53 × rows and the view's height.
double rivalContentHeight(size_t rows, double viewHeight);
// Row i (from 1): how far its top lies below the content's top.
double rivalRowDrop(int i);

// The challenge result record's own members; missing or mistyped ones read 0.
struct ChallengeResult {
    FightResultSummary summary;
    int exploit = 0;
    int money = 0;
    int prestige = 0;
};
ChallengeResult readChallengeResult(ValueRef record);

// The result dialog's nodes hidden for a fight won or lost at run counter `counter`: a loss hides
// go on and the portrait, level, money, experience and health nodes and the go-on hint; a counter
// of 5 or more hides go on and the hint. Contribution and prestige always stay.
std::vector<std::string> challengeResultHiddenNodes(bool won, int counter);

// One entry of the faction's event log, converted for display.
struct FactionEvent {
    std::string date;  // "strDate" followed by ":"
    std::string text;  // "cont"
};
// "events" of a 215 reply in order (bounded like the other faction texts).
std::vector<FactionEvent> readFactionEvents(ValueRef reply);

// Where the log's entries go, from the heights of their content labels: the content height and
// each entry's top, measured up from the content's bottom.
struct EventLogLayout {
    double contentHeight = 0;
    std::vector<double> tops;
};
EventLogLayout eventLogLayout(const std::vector<double>& textHeights, double viewHeight);

}  // namespace vek
