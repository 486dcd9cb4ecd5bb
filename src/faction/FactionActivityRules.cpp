/*
 * Turns raw server replies into plain structs and computes list and node layout, holding no state
 * and touching no scene nodes. The readers take a reply, check the type of each member and cap
 * text and row counts, so callers get defaults instead of errors. The layout functions work from
 * counts and heights alone, and their results feed the dialogs that place the rows.
 */
#include "faction/FactionActivityRules.h"

#include <algorithm>

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "faction/FactionRules.h"

namespace vek {

namespace {

// A member of another type, such as the text "7", reads 0 rather than being parsed.
int integer(ValueRef value) { return value.isInt() ? value.asInt(0) : 0; }

// The cap counts bytes of the GB2312 text, so it has to be applied before the conversion to UTF-8.
std::string gbText(ValueRef value, size_t maxBytes) {
    return value.isString() ? boundedGbText(value.asString(), maxBytes) : std::string();
}

}  // namespace

int offeringTypeOfTag(int tag) {
    switch (tag) {
        case 12: return 1;
        case 13: return 2;
        default: return 0;
    }
}

bool challengeOpens(const std::optional<int>& factionLevel) { return factionLevel && *factionLevel > 1; }

std::vector<RivalFaction> readRivalFactions(ValueRef reply) {
    std::vector<RivalFaction> rows;
    const ValueRef groups = reply["groups"];
    if (!groups.isArray()) return rows;
    const size_t count = std::min(groups.size(), kMaxFactionRows);
    for (size_t i = 0; i < count; ++i) {
        const ValueRef group = groups[i];
        RivalFaction row;
        row.orgiGroupname = gbText(group["groupname"], kMaxFactionNameBytes);
        // Converted from the capped bytes, so the shown name and the one kept for requests hold
        // the same characters.
        row.groupname = UtilTools::GB2312ToUTF8(row.orgiGroupname);
        row.level = integer(group["level"]);
        row.members = integer(group["members"]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// With a view 265 high, 3 rows need 159 and give 265, while 6 rows give 318.
double rivalContentHeight(size_t rows, double viewHeight) {
    return std::max(kRivalRowHeight * static_cast<double>(rows), viewHeight);
}

// Row 1 lies 20 below the top, row 2 73 and row 6 285.
double rivalRowDrop(int i) { return kRivalFirstRowDrop + kRivalRowHeight * (i - 1); }

ChallengeResult readChallengeResult(ValueRef record) {
    ChallengeResult result;
    result.summary = fightResultSummaryOf(record["fType"].asInt(0), record);
    const ValueRef loot = record["totalLoot"];
    result.exploit = integer(loot["exploit"]);
    result.money = integer(loot["money"]);
    result.prestige = integer(loot["prestige"]);
    return result;
}

// The loss is tested first, so a lost fight hides the long list even at counter 5. A win at
// counter 4 hides nothing.
std::vector<std::string> challengeResultHiddenNodes(bool won, int counter) {
    std::vector<std::string> hidden;
    if (!won) {
        hidden = {"goOnBtn", "headBg", "exp", "moneyPic", "money", "level", "headSp", "hpTxt", "hpPic", "expPic",
                  "infoTxt"};
    } else if (counter >= kChallengeRunFights) {
        hidden = {"goOnBtn", "infoTxt"};
    }
    return hidden;
}

std::vector<FactionEvent> readFactionEvents(ValueRef reply) {
    std::vector<FactionEvent> events;
    const ValueRef entries = reply["events"];
    if (!entries.isArray()) return events;
    const size_t count = std::min(entries.size(), kMaxFactionRows);
    for (size_t i = 0; i < count; ++i) {
        const ValueRef entry = entries[i];
        FactionEvent event;
        event.date = UtilTools::GB2312ToUTF8(gbText(entry["strDate"], kMaxFactionNameBytes)) + ":";
        event.text = UtilTools::GB2312ToUTF8(gbText(entry["cont"], kMaxFactionNoticeBytes));
        events.push_back(std::move(event));
    }
    return events;
}

// Gaps count only between entries. Heights 30 and 50 total 90: in a view of 60 the content is 90
// high with tops at 90 and 50, and in a view of 200 the tops are 200 and 160, so a short log still
// starts at the top edge.
EventLogLayout eventLogLayout(const std::vector<double>& textHeights, double viewHeight) {
    EventLogLayout layout;
    double total = 0;
    for (size_t i = 0; i < textHeights.size(); ++i) total += textHeights[i] + (i > 0 ? kEventGap : 0);
    layout.contentHeight = total > viewHeight ? total : viewHeight;
    double top = layout.contentHeight;
    for (const double height : textHeights) {
        layout.tops.push_back(top);
        top -= height + kEventGap;
    }
    return layout;
}

}  // namespace vek
