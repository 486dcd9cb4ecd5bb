/*
 * Turns faction replies into bounded plain records and works out which controls, buttons, pages
 * and requests follow from a given state. Nothing is stored here: homeStep, for one, takes the old
 * flags and returns the new ones with the page and commands, and its caller has to apply them.
 */
#include "faction/FactionRules.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"

namespace vek {

namespace {

std::string text(ValueRef record, const char* key, size_t bound) {
    const ValueRef member = record[key];
    return member.isString() ? boundedGbText(member.asString(), bound) : std::string();
}

int integer(ValueRef record, const char* key) {
    const ValueRef member = record[key];
    return member.isInt() ? member.asInt(0) : 0;
}

}  // namespace

std::string positionText(int position, bool memberRow) {
    switch (position) {
        case kPositionLeader: return "帮主";
        case kPositionViceLeader: return "副帮主";
        case kPositionElder: return "长老";
        case kPositionMember: return "普通帮众";
        case kPositionExpelled: return memberRow ? "踢出帮会" : "";
        default: return "";
    }
}

FactionInfoRecord readFactionInfo(ValueRef reply) {
    FactionInfoRecord record;
    // The hints are read before the group check, so a reply without a group still carries them.
    record.hint.jinxiang = integer(reply, "jinxiang");
    record.hint.baishanmen = integer(reply, "baishanmen");
    const ValueRef group = reply["group"];
    if (!group.isObject()) return record;
    FactionGroup g;
    g.groupname = text(group, "groupname", kMaxFactionNameBytes);
    g.leader = text(group, "leader", kMaxFactionNameBytes);
    g.members = integer(group, "members");
    g.prestige = integer(group, "prestige");
    g.level = integer(group, "level");
    g.domain = text(group, "domain", kMaxFactionNameBytes);
    g.exploit = integer(group, "exploit");
    g.myp = integer(group, "myp");
    g.notice = text(group, "notice", kMaxFactionNoticeBytes);
    record.group = std::move(g);
    return record;
}

FactionList readFactionList(ValueRef reply) {
    FactionList list;
    list.myApply = text(reply, "myApply", kMaxFactionNameBytes);
    const ValueRef groups = reply["groups"];
    // Leaving groups unset lets the caller tell a missing list from an empty one, which gives an
    // empty vector.
    if (!groups.isArray()) return list;
    std::vector<FactionListRow> rows;
    // Bounds both the memory reserved and the loop: of 1200 entries the first 1000 are read.
    const size_t n = std::min(groups.size(), kMaxFactionRows);
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ValueRef row = groups[i];
        FactionListRow r;
        r.groupname = text(row, "groupname", kMaxFactionNameBytes);
        r.level = integer(row, "level");
        r.members = integer(row, "members");
        r.prestige = integer(row, "prestige");
        // An entry with mistyped members is kept with defaults, so row positions still match the
        // reply's order.
        rows.push_back(std::move(r));
    }
    list.groups = std::move(rows);
    return list;
}

// The values follow the field order dismiss, reply, quit, other, noticeTyping. Position 9 gets all
// five, 7 and 5 lose dismiss, and any other number keeps quit and other.
OwnControls ownControlsFor(int myp) {
    switch (myp) {
        case kPositionLeader: return {true, true, true, true, true};
        case kPositionViceLeader:
        case kPositionElder: return {false, true, true, true, true};
        default: return {false, false, true, true, false};
    }
}

ListButtons listButtonsFor(bool haveFaction, bool newCreate) {
    if (haveFaction || newCreate) return {false, true, false};
    return {false, false, true};
}

HomeStep homeStep(HomeFlags before, HomeEvent event, bool hasGuildName) {
    HomeStep step;
    // Starts from the old flags, so a case that leaves a flag alone preserves it.
    step.flags = before;
    switch (event) {
        case HomeEvent::Opening:
            step.flags = {hasGuildName, false};
            step.page = hasGuildName ? HomePage::Own : HomePage::List;
            step.requests = {GROUP_INFO_CMD, GROUP_LIST_CMD};
            break;
        case HomeEvent::ListBack:
            step.flags.newCreate = false;
            step.page = HomePage::Own;
            break;
        case HomeEvent::Founded:
            step.flags = {true, true};
            step.page = HomePage::Own;
            step.requests = {GROUP_INFO_CMD};
            break;
        case HomeEvent::OwnListButton:
            step.page = HomePage::List;
            // newCreate stays set here, and ListBack clears it. After Founded gives {true, true},
            // the first press requests command 9; once the player has gone back, the next press
            // finds newCreate false and sends nothing.
            if (before.newCreate) {
                step.flags.haveFaction = true;
                step.requests = {GROUP_LIST_CMD};
            } else {
                step.flags.newCreate = false;
            }
            break;
        case HomeEvent::DismissedOrLeft:
            step.flags = {false, false};
            step.page = HomePage::List;
            step.requests = {GROUP_LIST_CMD};
            step.tabVisibility = true;
            break;
    }
    return step;
}

bool convertsToGb(const std::string& text) {
    // A character GB2312 lacks does not survive the round trip, so the result differs from the
    // input.
    return UtilTools::GB2312ToUTF8(UtilTools::UTF8ToGB2312(text)) == text;
}

FoundingVerdict checkFounding(long long gold, const std::string& typedName, const std::string& forbiddenWord) {
    // Gold is checked first: with 299 the prompt comes back whatever the name is, while 300 goes
    // on to the name checks.
    if (gold < kFoundingGold) return {FoundingCheck::GoldPrompt, ""};
    // Must precede the round trip, which an empty name would pass because it converts to itself.
    if (UtilTools::UTF8ToGB2312(typedName).empty()) return {FoundingCheck::EmptyName, ""};
    if (!convertsToGb(typedName)) return {FoundingCheck::IllegalName, ""};
    if (!forbiddenWord.empty()) return {FoundingCheck::ForbiddenWord, forbiddenWord};
    return {FoundingCheck::Send, ""};
}

std::string foundingTitle(const std::string& noticeGb, const std::string& welcomeUtf8) {
    // The result is GB2312 either way: the notice already is, so only the welcome text is
    // converted.
    return noticeGb.empty() ? UtilTools::UTF8ToGB2312(welcomeUtf8) : noticeGb;
}

}  // namespace vek
