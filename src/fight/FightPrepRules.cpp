/*
 * Decides what the preparation screens send and how they take the replies, without touching a
 * window or the network. The functions turn a screen's state into a list of requests, each tagged
 * with the kind of reply to expect. Sending them in list order and acting on the replies is left
 * to the caller.
 */
#include "fight/FightPrepRules.h"

#include "core/Pack.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"

namespace vek {

// An unlisted flag, such as 2 or 4, gives nothing, so callers must check before using the kind.
std::optional<FightKind> fightKindOf(int flag) {
    switch (flag) {
        case 1: return FightKind{1, "副本", command_enterFuben};
        case 3: return FightKind{3, "十八铜人", kTrialFightCommand};
        case 5: return FightKind{5, "拜山门", kFactionFightCommand};
        case 6: return FightKind{6, "切磋", command_qieCuo};
        default: return std::nullopt;
    }
}

Value fightRequest(const FightKind& kind, const FightTarget& target) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kind.command);
    switch (kind.flag) {
        case 1:
            VekMgr::addJsonInt(request, "fid", target.fubenId);
            VekMgr::addJsonInt(request, "strong", target.difficult);
            break;
        // The same target field travels under different keys: "enemy" for flag 5, "enemyName" for
        // flag 6. Flag 3 carries only the command.
        case 5: VekMgr::addJsonString(request, "enemy", target.factionName); break;
        case 6: VekMgr::addJsonString(request, "enemyName", target.factionName); break;
        default: break;
    }
    return request;
}

// Quest 1019 shows the tab at once. Quest 1018 needs a state above 0 and stage 10140; an empty
// stage compares unequal, so it hides the tab.
bool medicineTabShown(int quest, int questState, std::optional<int> dungeonStage) {
    if (quest > 1018) return true;
    return quest == 1018 && questState > 0 && dungeonStage == 10140;
}

// A scheme that is not given leaves its key out altogether, which differs from sending a scheme
// whose slots are empty.
Value schemeSaveRequest(const Value& p, const std::optional<SlotIds>& kf, const std::optional<SlotIds>& belt) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kChangeSchemeCommand);
    VekMgr::addJsonValue(request, "p", p);
    if (kf) VekMgr::addJsonString(request, "kf", joinSlotIds(*kf));
    if (belt) VekMgr::addJsonString(request, "belt", joinSlotIds(*belt));
    return request;
}

Value autoAddRequest(int isAutoAdd) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kAutoAddCommand);
    VekMgr::addJsonInt(request, "isAutoAdd", isAutoAdd);
    return request;
}

// The list order is guide mark, then fight or save, then auto-add. For example, flag 1 at the
// guide mark with no changed scheme, not closing and autoStatus 1 gives three requests: guide,
// fight, auto-add.
SaveAndGo saveAndGo(const SaveAndGoState& s) {
    SaveAndGo out;
    if (s.flag == 1 && s.guideMark == kPrepGuideMark) {
        out.newGuideMark = kPrepGuideNext;
        Value guide = Value::object();
        VekMgr::addJsonInt(guide, "cmd", command_set_guideId);
        VekMgr::addJsonInt(guide, "sign", kPrepGuideNext);
        out.requests.push_back({guide, PrepRequest::Reply::None});
    }
    if (!s.skillScheme && !s.medicineScheme) {
        if (!s.closing) out.requests.push_back({s.fight, PrepRequest::Reply::Fight});
    } else {
        // A changed scheme puts the save in the list in place of the fight, even when closing. The
        // flag goes out as text, so flag 5 is sent as "5".
        out.requests.push_back(
            {schemeSaveRequest(Value(std::to_string(s.flag)), s.skillScheme, s.medicineScheme), PrepRequest::Reply::Save});
    }
    if (s.autoStatus) out.requests.push_back({autoAddRequest(*s.autoStatus), PrepRequest::Reply::None});
    return out;
}

ContestConfirm contestConfirm(const std::optional<SlotIds>& skillScheme, const std::optional<SlotIds>& medicineScheme,
                              const std::optional<int>& autoStatus) {
    ContestConfirm out;
    if (!skillScheme && !medicineScheme) {
        // With no scheme to save there is no save reply to wait for, so the window may close at
        // once, even if an auto-add request follows.
        out.closesNow = true;
    } else {
        out.requests.push_back({schemeSaveRequest(Value("7"), skillScheme, medicineScheme), PrepRequest::Reply::Save});
    }
    if (autoStatus) out.requests.push_back({autoAddRequest(*autoStatus), PrepRequest::Reply::None});
    return out;
}

// The number test comes first, so a missing result or the text "0" does not count as success.
bool saveAccepted(ValueRef reply) { return reply["result"].isNumber() && reply["result"].asInt(-1) == 0; }

PrepFightReply prepFightReply(ValueRef reply) {
    PrepFightReply action;
    if (refusedForEnergy(reply)) {
        action.buyEnergy = true;
    } else {
        action.toast = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    }
    return action;
}

}  // namespace vek
