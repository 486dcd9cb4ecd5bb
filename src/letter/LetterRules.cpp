/*
 * Turns server replies into plain friend records and works out the texts, heights and touch
 * results the list needs. The functions keep no state: each result depends only on the arguments
 * and the constants in the header.
 */
#include "letter/LetterRules.h"

#include <algorithm>

#include "chat/ChatRules.h"
#include "core/TextFill.h"

namespace vek {

namespace {

// A missing or mistyped member becomes 0, so one bad value does not spoil the rest of the record.
int integer(ValueRef record, const char* key) { return record[key].isInt() ? record[key].asInt(0) : 0; }

bool flag(ValueRef record, const char* key) { return record[key].isBool() && record[key].asBool(false); }

}  // namespace

FriendList readFriendList(ValueRef reply) {
    FriendList list;
    list.maxCount = integer(reply, "maxCount");
    const ValueRef rows = reply["list"];
    // maxCount has been read by now and is returned even when there are no rows.
    if (!rows.isArray()) return list;
    const size_t n = std::min(rows.size(), kMaxFriendRows);
    list.rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ValueRef r = rows[i];
        FriendRecord f;
        f.head = integer(r, "head");
        f.lev = integer(r, "lev");
        f.name = r["name"].isString() ? boundedGbText(r["name"].asString(), kMaxFriendNameBytes) : std::string();
        f.vipLev = integer(r, "vipLev");
        f.online = flag(r, "online");
        f.energy = integer(r, "energy");
        f.gift = flag(r, "gift");
        list.rows.push_back(std::move(f));
    }
    return list;
}

std::string friendCountText(int count, int maxCount) {
    return "好友人数:" + std::to_string(count) + "/" + std::to_string(maxCount);
}

int pushedFriendCount(ValueRef friendNames) {
    return friendNames.isArray() ? static_cast<int>(friendNames.size()) : 0;
}

// 3 rows need 186 but get the full 310, while 8 rows get 496.
double friendContentHeight(size_t rows) {
    return std::max(kFriendRowHeight * kFriendRowsInView, kFriendRowHeight * static_cast<double>(rows));
}

std::string energyText(int energy) { return energy == 0 ? " " : fillText("送你%d点体力", {energy}); }

// The world-space y is tested first, so a touch outside the touch box is ignored even if it lies
// on a row. All bounds are exclusive: with touchWidth 300, localX 259 counts and 260 does not;
// localY 27 selects and 28 clears.
RowTouch rowTouchAt(double screenY, double localX, double localY, double touchPosY, double touchWidth,
                    double touchHeight) {
    if (!(screenY > touchPosY && screenY < touchPosY + touchHeight)) return RowTouch::Ignore;
    if (!(localX > -20 && localX < touchWidth - 40)) return RowTouch::Ignore;
    return localY > -28 && localY < 28 ? RowTouch::Select : RowTouch::Clear;
}

// A match at index 2 returns 3, which leaves 0 free for no match; of two rows with the same name
// only the first is found.
int friendRowNamed(const std::vector<FriendRecord>& rows, const std::string& name) {
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].name == name) return static_cast<int>(k) + 1;
    }
    return 0;
}

}  // namespace vek
