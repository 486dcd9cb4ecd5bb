/*
 * Reads quest records out of loosely typed table values and decides from them what the tracker,
 * the window and the dialogue show or do. loadTaskRecord fetches the table, findTaskRecord picks
 * the entry and taskRecordOf converts it. The decisions take that record and the player's state as
 * plain arguments and change nothing, so equal input gives equal results.
 */
#include "task/TaskRules.h"

#include <algorithm>
#include <cmath>

#include "core/TextFill.h"
#include "core/host/DataMap.h"

namespace vek::task {

namespace {

// A number is not turned into text here: it reads as empty.
std::string textOf(ValueRef value) { return value.isString() ? value.asString() : std::string(); }

}  // namespace

TaskLine taskLineOf(ValueRef line) {
    TaskLine out;
    if (!line.isObject()) return out;
    out.order = line["order"].asInt(0);
    out.npcId = line["npcId"].asInt(0);
    const double delay = line["DelayTime"].asDouble(0);
    // The finite test comes first because NaN has no order for std::clamp to bound by, and
    // infinity would become a full hour; both read 0 instead. 5000 becomes 3600 and -2 becomes 0.
    out.delayTime = std::isfinite(delay) ? std::clamp(delay, 0.0, kMaxDelaySeconds) : 0.0;
    out.dialogMsg = textOf(line["dialogMsg"]);
    return out;
}

std::vector<TaskLine> taskLinesOf(ValueRef lines) {
    std::vector<TaskLine> out;
    if (!lines.isArray()) return out;
    const size_t count = std::min(lines.size(), kMaxLines);
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(taskLineOf(lines[i]));
    return out;
}

TaskRecord taskRecordOf(ValueRef record) {
    TaskRecord out;
    if (!record.isObject()) return out;
    out.taskName = textOf(record["taskName"]);
    out.taskDesc = textOf(record["taskDesc"]);
    out.tasklve = record["tasklve"].asInt(0);
    out.genre = record["genre"].asInt(0);
    out.identifier = record["identifier"].asInt(0);
    out.jieSceneId = record["jieSceneId"].asInt(0);
    out.jieNPCId = record["jieNPCId"].asInt(0);
    out.jiaoSceneId = record["jiaoSceneId"].asInt(0);
    out.jiaoNPCId = record["jiaoNPCId"].asInt(0);
    out.jieTaskDialog = taskLinesOf(record["jieTaskDialog"]);
    out.jiaoTaskDialog = taskLinesOf(record["jiaoTaskDialog"]);
    out.jiaoTaskBeforeDialog = textOf(record["jiaoTaskBeforeDialog"]);
    out.gold = record["gold"].asInt64(0);
    out.copper = record["copper"].asInt64(0);
    out.wu = record["wu"].asInt64(0);
    ValueRef prop = record["prop"];
    if (prop.isArray()) {
        const size_t count = std::min(prop.size(), kMaxGoods);
        for (size_t i = 0; i < count; ++i) out.prop.push_back(goodsEntryOf(prop[i]));
    }
    return out;
}

std::optional<TaskRecord> findTaskRecord(ValueRef table, int questId) {
    ValueRef record = table[std::to_string(questId)];
    // Keeps a missing quest distinct from a record of zeros: routeFor, given no record, routes
    // nothing.
    if (!record.isObject()) return std::nullopt;
    return taskRecordOf(record);
}

std::optional<TaskRecord> loadTaskRecord(int questId) {
    return findTaskRecord(shareMap().getDataFormFile(kTaskTable), questId);
}

std::string stateSuffix(int state) {
    switch (state) {
        case kStateNotAccepted: return " (未领取)";
        case kStateAccepted: return " (未完成)";
        default: return " (已完成)";
    }
}

std::string taskTitle(const std::optional<TaskRecord>& record, int state) {
    return (record ? record->taskName : std::string()) + stateSuffix(state);
}

std::string levelToastText(int tasklve) { return "需要" + std::to_string(tasklve) + "等级才能接取该任务"; }

TaskRoute routeFor(const std::optional<TaskRecord>& record, int state, int roleLevel, int nowFightFubenId) {
    TaskRoute route;
    if (!record) return route;
    // The level is tested before the state, so it holds for accepted quests too. Level 29 against
    // tasklve 30 gives the toast; level 30 passes.
    if (record->tasklve > roleLevel) {
        route.kind = TaskRoute::Kind::LevelToast;
        route.toast = levelToastText(record->tasklve);
        return route;
    }
    if (state == kStateAccepted && record->genre != kGenreTalk) {
        route.kind = TaskRoute::Kind::Fuben;
        // The stage does not go past nowFightFubenId: identifier 12 gives stage 9 when that is 9,
        // and stage 12 when it is 15.
        route.stage = std::min(record->identifier, nowFightFubenId);
        return route;
    }
    route.kind = TaskRoute::Kind::Npc;
    if (state == kStateNotAccepted) {
        route.city = record->jieSceneId;
        route.npc = record->jieNPCId;
    } else {
        // Reached by an accepted talk quest and by states beyond accepted; both lead to the
        // hand-in NPC.
        route.city = record->jiaoSceneId;
        route.npc = record->jiaoNPCId;
    }
    return route;
}

bool trackerShowsGuide(int questId) { return questId <= kLastGuidedQuest; }

DialogMode dialogModeFor(const std::optional<TaskRecord>& record, int npcId, int sceneId, int roleLevel) {
    if (!record || roleLevel < record->tasklve) return DialogMode::Default;
    const bool giving = sceneId == record->jieSceneId && npcId == record->jieNPCId;
    const bool receiving = sceneId == record->jiaoSceneId && npcId == record->jiaoNPCId;
    // The conditional binds weaker than ||, so all three tests together choose the mode. Speaker
    // 100 skips the place test but not the level test above.
    return giving || receiving || npcId == kPlayerSpeaker ? DialogMode::Quest : DialogMode::Default;
}

std::string nextLineHint(int talkTimes, int talkCount, int state) {
    if (talkTimes < talkCount) return "（点击继续）";
    return state == kStateNotAccepted ? "（点击领取任务）" : "（点击完成任务）";
}

std::string fillDialogMsg(const std::string& dialogMsg, const std::string& displayedName) {
    // Every "%" is doubled, which the filler shows as one, except the first "%s".
    const size_t slot = dialogMsg.find("%s");
    std::string escaped;
    escaped.reserve(dialogMsg.size() + 8);
    for (size_t i = 0; i < dialogMsg.size(); ++i) {
        // Steps over both characters of the slot; without a "%s", slot is npos and never equals i.
        // With the name A, "%s: 50%, %s" is escaped to "%s: 50%%, %%s" and reads "A: 50%, %s".
        if (i == slot) {
            escaped += "%s";
            ++i;
            continue;
        }
        escaped += dialogMsg[i];
        if (dialogMsg[i] == '%') escaped += '%';
    }
    return fillText(escaped, {displayedName});
}

std::string rewardToastText(const TaskRecord& record, const GoodsName& goodsName) {
    std::string parts;
    if (record.gold > 0) parts += "  元宝 " + std::to_string(record.gold);
    if (record.copper > 0) parts += "  铜钱 " + std::to_string(record.copper);
    for (const GoodsEntry& goods : record.prop) {
        // goodsName may be empty, and calling an empty std::function throws, so the name is left
        // blank then.
        parts += "  " + (goodsName ? goodsName(goods.i) : std::string()) + "  " + std::to_string(goods.c);
    }
    // Gold 100, no copper and 3 of a goods named X give " 获得  元宝 100  X  3".
    return parts.empty() ? std::string() : " 获得" + parts;
}

// A delay of 0.5 s with a 0.21 s animation leaves 0.29 s to wait; a delay of 0.1 s leaves 0.
double revealWait(double delayTime, double animationSeconds) { return std::max(0.0, delayTime - animationSeconds); }

}  // namespace vek::task
