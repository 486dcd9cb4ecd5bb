#pragma once
// The friends window's rules as plain data and free functions: the friend and request records
// read once with bounds, the count label, the list's content height and row places, the
// stamina text, what a selection enables and where a touch on a row counts.

#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// Commands.
inline constexpr int FRIEND_ADD = 203;
inline constexpr int FRIEND_LIST = 204;
inline constexpr int FRIEND_REQUESTS = 205;
inline constexpr int FRIEND_DELETE = 206;
inline constexpr int FRIEND_ACCEPT = 207;
inline constexpr int FRIEND_REFUSE = 208;
inline constexpr int REFUSE_ALL = 209;
inline constexpr int GIVE_STRENGTH = 460;
inline constexpr int GET_STRENGTH = 461;
inline constexpr int GRAB_LETTER_ID = 223;
inline constexpr int DEFENCE_LETTER_ID = 223;

inline constexpr const char* kTextChooseFriend = "请选择一个好友";
inline constexpr const char* kTextTabClosed = "功能尚未开启，敬请期待！";
inline constexpr const char* kTextRequestRow = "请求添加你为好友";

// Bounds of what a reply may bring.
inline constexpr size_t kMaxFriendRows = 500;
inline constexpr size_t kMaxFriendNameBytes = 64;

// The list's geometry: rows 62 high, five of them in view.
inline constexpr double kFriendRowHeight = 62;
inline constexpr double kFriendPageWidth = 100;
inline constexpr int kFriendRowsInView = 5;

// One friend (the reply to 204) or one request (205: no "online", "energy", "gift").
// The name is GB2312 as received.
struct FriendRecord {
    int head = 0;
    int lev = 0;
    std::string name;
    int vipLev = 0;
    bool online = false;
    int energy = 0;
    bool gift = false;
};
struct FriendList {
    std::vector<FriendRecord> rows;  // "list" absent or not an array: none
    int maxCount = 0;
};
FriendList readFriendList(ValueRef reply);

// "好友人数:" + count + "/" + maxCount.
std::string friendCountText(int count, int maxCount);
// The size of the pushed "g.friendNames" (0 while it is not an array).
int pushedFriendCount(ValueRef friendNames);

// The content height of n rows: the view's 310 or 62 × n, whichever is larger.
double friendContentHeight(size_t rows);
// The y of row i (from 1) in content of that height.
inline double friendRowY(int i, double contentHeight) { return contentHeight - kFriendRowHeight * i + kFriendRowHeight / 2; }

// "送你%d点体力" with the amount; a single blank for 0.
std::string energyText(int energy);

// What selecting a friend enables.
struct FriendButtons {
    bool give = false;
    bool collect = false;  // and its marker shown
    bool operator==(const FriendButtons&) const = default;
};
inline FriendButtons friendButtonsFor(const FriendRecord& f) { return {!f.gift, f.energy != 0}; }

// What a touch that ends on a row does: screenY in world space; localX, localY in the row's
// anchor-relative space; the touch box as the page gave it.
enum class RowTouch { Ignore, Select, Clear };
RowTouch rowTouchAt(double screenY, double localX, double localY, double touchPosY, double touchWidth,
                    double touchHeight);

// The first row whose name is `name` (from 1; 0 none).
int friendRowNamed(const std::vector<FriendRecord>& rows, const std::string& name);

}  // namespace vek
