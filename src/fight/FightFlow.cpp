/*
 * Answers the fight layer's questions from plain values: which record a state takes, when it
 * plays, how long to wait, who stands where and where the fight leads at its end. The functions
 * keep no state, so a wait counter comes back in the result and has to be passed in again next
 * frame. Both end-road functions share fightTypeHasResultRoad, which keeps their answers in step.
 */
#include "fight/FightFlow.h"

#include <cmath>

#include "core/Pack.h"
#include "fight/FightDefs.h"

namespace vek {

int recordKind(ValueRef record) { return record["s"].asInt(0); }

// The start, load and data states each accept one kind and drop the rest. States not listed read
// nothing, so records stay queued for a later state.
RecordStep recordStep(int state, bool finishRead, int kind) {
    switch (state) {
        case ft_status_start: return kind == ft_record_setup ? RecordStep::Take : RecordStep::Drop;
        case ft_status_load: return kind == ft_record_roles ? RecordStep::Take : RecordStep::Drop;
        case ft_status_data: return kind == ft_record_begin ? RecordStep::Take : RecordStep::Drop;
        case ft_status_fight:
            // Once the finish record has been read, later ones stay in the queue.
            if (finishRead) return RecordStep::Leave;
            switch (kind) {
                case ft_record_finish:
                case ft_record_buff:
                case ft_record_state:
                case ft_record_special:
                case ft_record_move:
                case ft_record_stop:
                case ft_record_leave: return RecordStep::Take;
                default: return RecordStep::Drop;
            }
        default: return RecordStep::Leave;
    }
}

double playTime(long long tMs) { return static_cast<double>(tMs) / 1000.0 + ft_delay_time; }

std::optional<long long> clockJumpFor(int kind, long long tMs, double clockNow) {
    if (kind != ft_record_move && kind != ft_record_stop && kind != ft_record_leave) return std::nullopt;
    // With tMs 10000 and the clock at 5, the play time 10.3 is 5.3 s ahead, so the origin becomes
    // 8500 ms and the record plays at 10.3 - 8.5 = 1.8 s.
    if (playTime(tMs) - clockNow > 3.0) return tMs - 1500;
    return std::nullopt;
}

WaitStep rolesWaitStep(double waited, double dt, bool queueEmpty, bool connected) {
    if (!connected) return {0.0, false};
    // A queued record pauses the count without resetting it.
    if (!queueEmpty) return {waited, false};
    const double next = waited + dt;
    if (next > 15.0) return {0.0, true};
    return {next, false};
}

WaitStep beginWaitStep(double waited, double dt, bool queueEmpty) {
    if (!queueEmpty) return {waited, false};
    const double next = waited + dt;
    if (next > 10.0) return {0.0, true};
    return {next, false};
}

std::optional<Value> startCommandToResend(const Value* currentStart) {
    if (!currentStart || !currentStart->isObject()) return std::nullopt;
    const int cmd = (*currentStart)["cmd"].asInt(0);
    if (cmd != command_enterFuben && cmd != command_attackFubenNpc && cmd != command_qieCuo) return std::nullopt;
    // Works on a copy, so the current command keeps its "id" and "cid".
    Value copy = currentStart->copy();
    copy.remove("id");
    copy.remove("cid");
    return copy;
}

Side chooseSide(bool isPlayersName, bool leftTaken, bool rightTaken) {
    const bool wantsLeft = isPlayersName || rightTaken;
    if (wantsLeft && !leftTaken) return Side::Left;
    if (!rightTaken) return Side::Right;
    // Reached only when both sides are taken.
    return Side::Left;
}

bool keepsDrugNodeAtBuild(int questId) { return questId >= 1018; }

bool keepsDrugNodeForFight(int questId, int fightType, int dialogId) {
    if (fightType == kf_arena) return false;
    if (dialogId > 0 && questId == 1018 && dialogId != 10140) return false;
    return true;
}

bool playsPreFightStory(int dialogId, int dialogType) { return dialogId > 0 && (dialogType == 0 || dialogType == 2); }

bool fightTypeHasResultRoad(int fType) {
    switch (fType) {
        case 2:
        case 10:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16: return true;
        default: return false;
    }
}

EndRoad endRoadAfterPlayback(int win, int dialogId, int dialogType, int fType) {
    // Dialog 10000 opens its story after a loss too; other stories need a win.
    if ((win == 1 || dialogId == 10000) && dialogId > 0 && (dialogType == 1 || dialogType == 2)) return EndRoad::PostStory;
    if (fightTypeHasResultRoad(fType)) return EndRoad::Result;
    if (fType == ft_ftype_first_fight) return EndRoad::FirstCity;
    return EndRoad::City;
}

EndRoad endRoadAfterStory(int fType) {
    if (fType == ft_ftype_first_fight) return EndRoad::FirstCity;
    if (fightTypeHasResultRoad(fType)) return EndRoad::Result;
    return EndRoad::City;
}

double cameraStep(double xA, double xB, double showWidth, double roadX) {
    // Fighters at 300 and 500 with showWidth 800 put the target at 120; from roadX 20, e is 100
    // and the step is 10. The sign is handled apart because a negative number has no real root.
    const double e = -((xA + xB) / 2.0 - showWidth / 2.0 - MOVE_POS) - roadX;
    if (e > 0) return std::sqrt(e);
    if (e < 0) return -std::sqrt(-e);
    return 0.0;
}

Facing facingTowardEachOther(double xA, double xB) {
    const bool aLeftOfB = xA < xB;
    // At equal x, A counts as the right one and only A is flipped.
    return {!aLeftOfB, aLeftOfB};
}

TileRecycle recycleRow(const std::array<double, 4>& tileX, double rowX) {
    const double p = -rowX;
    // With tiles at 256, 768, 1280 and 1792 the limit is 569: past it the first tile moves to
    // 2304. The tile at 768 is then first and gives the second test the same limit, so the move is
    // not undone at once.
    if (tileX[1] - 256 + 57 < p) return {TileMove::FirstToEnd, tileX[3] + 512};
    if (p < tileX[0] - 256 + 57) return {TileMove::LastToFront, tileX[0] - 512};
    return {};
}

SkillGuide skillGuideFor(int questId) {
    if (questId < 1006) return SkillGuide::SingleMove;
    if (questId <= 1011) return SkillGuide::Combination;
    return SkillGuide::None;
}

bool wantsDrugGuide(int questId, double leftBluePercent, bool alreadyGuided) {
    return questId >= 1018 && questId <= 1024 && leftBluePercent < 50.0 && !alreadyGuided;
}

bool showsRunButton(int heroLevel) { return heroLevel >= 5; }

}  // namespace vek
