#pragma once
// The faction window's rules as plain data and free functions: the faction info record (the
// reply to command 8) and the faction list (the reply to command 9), both read once with
// bounds; the positions and their texts; the own page's controls by position; the list page's
// buttons by the home flags; the home flags' moves; the founding dialog's checks in their
// order. Replies are untrusted: a mistyped member reads as its default, texts are cut to a
// bound on a character boundary and a list gives at most kMaxFactionRows rows.

#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// Commands.
inline constexpr int GROUP_CREATE_CMD = 7;
inline constexpr int GROUP_INFO_CMD = 8;
inline constexpr int GROUP_LIST_CMD = 9;
inline constexpr int GROUP_APPLY_CMD = 12;
inline constexpr int GROUP_NOTICE_CMD = 16;
inline constexpr int GROUP_DISMISS_CMD = 17;
inline constexpr int GROUP_QUIT_CMD = 18;

// Bounds of what a reply may bring.
inline constexpr size_t kMaxFactionNameBytes = 128;
inline constexpr size_t kMaxFactionNoticeBytes = 600;
inline constexpr size_t kMaxFactionRows = 1000;

// The gold founding costs, and the server's refusal for too little of it (two blanks).
inline constexpr long long kFoundingGold = 300;
inline constexpr const char* kTextFoundingGold = "创建帮派需要  300 元宝!";
inline constexpr const char* kTextApplied = "申请成功";
inline constexpr const char* kTextDismissed = "解散成功！";
inline constexpr const char* kTextLeft = "退出帮会";
inline constexpr const char* kTextForbiddenWord = "含有非法字符：";

// Positions in a faction.
inline constexpr int kPositionExpelled = 0;  // a target of command 11 only
inline constexpr int kPositionMember = 1;
inline constexpr int kPositionElder = 5;
inline constexpr int kPositionViceLeader = 7;
inline constexpr int kPositionLeader = 9;

// The text of a position: "" for a number outside the table; 0 ("踢出帮会") on member rows only.
std::string positionText(int position, bool memberRow = false);

// {baishanmen, jinxiang}, each 1 when that activity wants the player's attention.
struct ActivityHint {
    int baishanmen = 0;
    int jinxiang = 0;
    bool wantsAttention() const { return baishanmen == 1 || jinxiang == 1; }
    bool operator==(const ActivityHint&) const = default;
};

// The "group" of a faction info record; texts in GB2312 as received (bounded).
struct FactionGroup {
    std::string groupname;
    std::string leader;
    int members = 0;
    int prestige = 0;
    int level = 0;
    std::string domain;
    int exploit = 0;
    int myp = 0;
    std::string notice;
};

struct FactionInfoRecord {
    std::optional<FactionGroup> group;  // none when "group" is null or not an object
    ActivityHint hint;
};
FactionInfoRecord readFactionInfo(ValueRef reply);

struct FactionListRow {
    std::string groupname;  // GB2312 as received (bounded)
    int level = 0;
    int members = 0;
    int prestige = 0;
};

struct FactionList {
    std::optional<std::vector<FactionListRow>> groups;  // none when "groups" is not an array
    std::string myApply;                                // "" when null or absent
};
FactionList readFactionList(ValueRef reply);

// The own page's controls for an own position (a number outside the table: a member's).
struct OwnControls {
    bool dismiss = false;
    bool reply = false;
    bool quit = false;
    bool other = false;
    bool noticeTyping = false;
    bool operator==(const OwnControls&) const = default;
};
OwnControls ownControlsFor(int myp);

// The list page's buttons as getGroupsInfo sets them.
struct ListButtons {
    bool apply = false;
    bool back = false;
    bool create = false;
    bool operator==(const ListButtons&) const = default;
};
ListButtons listButtonsFor(bool haveFaction, bool newCreate);
// Whether tapping a row shows the apply button.
inline bool rowTapShowsApply(bool haveFaction) { return !haveFaction; }
// Whether a list of `rows` rows hides the hint that more rows follow.
inline bool listHintHidden(size_t rows) { return rows <= 11; }

// The home tab's flags and what each of its events does to them.
struct HomeFlags {
    bool haveFaction = false;
    bool newCreate = false;
    bool operator==(const HomeFlags&) const = default;
};
enum class HomeEvent {
    Opening,           // haveFaction from the role's faction name
    ListBack,          // the list page's back button: chooseInfo(0)
    Founded,           // command 7 result 0: chooseInfo(2)
    OwnListButton,     // the own page's list button: chooseOther(2) or chooseOther(0)
    DismissedOrLeft,   // command 17 or 18 result 0: chooseOther(1)
};
enum class HomePage { Own = 0, List = 1 };
struct HomeStep {
    HomeFlags flags;
    HomePage page = HomePage::Own;
    std::vector<int> requests;  // the commands the step sends, in order
    bool tabVisibility = false; // the shell sets its tabs again
};
// `hasGuildName` is read by Opening only.
HomeStep homeStep(HomeFlags before, HomeEvent event, bool hasGuildName = false);
// The tag the own page's list button passes to chooseOther.
inline int ownListTag(bool newCreate) { return newCreate ? 2 : 0; }

// The founding dialog's checks, in their order.
enum class FoundingCheck {
    GoldPrompt,     // gold below 300, before any name check
    EmptyName,      // the converted name is "": "error_nullgroupname"
    IllegalName,    // the typed name does not convert to GB2312 whole: "error_illegalgroupname"
    ForbiddenWord,  // "含有非法字符：" and the word
    Send,
};
struct FoundingVerdict {
    FoundingCheck check = FoundingCheck::Send;
    std::string word;  // the forbidden word (UTF-8)
};
// typedName: UTF-8 as typed; forbiddenWord: the forbidden-word check's answer for it.
FoundingVerdict checkFounding(long long gold, const std::string& typedName, const std::string& forbiddenWord);
// True when UTF-8 `text` converts to GB2312 without replacement characters.
bool convertsToGb(const std::string& text);
// "title": the converted notice, or the welcome text converted when that is "".
std::string foundingTitle(const std::string& noticeGb, const std::string& welcomeUtf8);
// Whether a refusal of command 7 (its converted "desp") is the gold refusal.
inline bool isFoundingGoldRefusal(const std::string& despUtf8) { return despUtf8 == kTextFoundingGold; }

}  // namespace vek
