#pragma once
// The fight layer's decisions over plain data: which record each state takes, play times and
// the clock jump, the wait counters, the side rule, the drug-node gates, the end road, the
// camera step and the recycling of the stage tiles.

#include <array>
#include <optional>

#include "host/base/Value.h"

namespace vek {

// The record's kind: its "s", 0 when absent.
int recordKind(ValueRef record);

// What a state does with the record at the head of the queue.
enum class RecordStep {
    Leave,  // the state reads no record this frame
    Take,   // read and act on it
    Drop,   // read and drop it
};
RecordStep recordStep(int state, bool finishRead, int kind);

// Play time on the fight clock of a record whose "t" is tMs.
double playTime(long long tMs);

// A move, stop or leave record playing more than 3 s ahead of the clock moves the clock so that
// it plays 1.8 s later: the new clock origin in ms, or nothing.
std::optional<long long> clockJumpFor(int kind, long long tMs, double clockNow);

// One frame of a wait counter: the new count and whether it fired.
struct WaitStep {
    double waited = 0.0;
    bool fire = false;
};
// Waiting for the roles record: counts only with the queue empty and the connection up, fires
// past 15 s; the count is held at 0 while the connection is down.
WaitStep rolesWaitStep(double waited, double dt, bool queueEmpty, bool connected);
// Waiting for the begin record: counts with the queue empty, fires past 10 s.
WaitStep beginWaitStep(double waited, double dt, bool queueEmpty);

// The request to send again when no roles record comes: a copy of the current simulated
// fight's own start command (without its envelope), or nothing for a fight the server runs.
std::optional<Value> startCommandToResend(const Value* currentStart);

// The side a fighter takes. The player's fighter, or the second fighter once the right is
// taken, goes left while the left is free; everything else takes the free side.
enum class Side { Left, Right };
Side chooseSide(bool isPlayersName, bool leftTaken, bool rightTaken);

// The drug node: removed for good when the layer is built below quest 1018, and at a fight's
// set-up in an arena fight or at quest 1018 with a story other than 10140.
bool keepsDrugNodeAtBuild(int questId);
bool keepsDrugNodeForFight(int questId, int fightType, int dialogId);

// The story before the fight plays when the fight has a story of type 0 or 2.
bool playsPreFightStory(int dialogId, int dialogType);

// Where a fight goes when its playback ends, and when its post-fight story ends.
enum class EndRoad {
    PostStory,  // open the post-fight story
    Result,     // hand the result record to the result road
    FirstCity,  // the scripted first fight: enter the city for the first time
    City,       // no dialog follows: back to the city
};
// Fight result kinds for which the result road has something to do.
bool fightTypeHasResultRoad(int fType);
EndRoad endRoadAfterPlayback(int win, int dialogId, int dialogType, int fType);
EndRoad endRoadAfterStory(int fType);

// Camera: the step toward the fighters' midpoint (square root of the remaining distance).
double cameraStep(double xA, double xB, double showWidth, double roadX);
// Facing of two waiting figures: each turns toward the other.
struct Facing {
    bool flipA = false;
    bool flipB = false;
};
Facing facingTowardEachOther(double xA, double xB);

// Recycling one row of four 512-point tiles (x by tag order, left to right) under a row node at
// rowX: at most one tile moves per frame.
enum class TileMove { None, FirstToEnd, LastToFront };
struct TileRecycle {
    TileMove move = TileMove::None;
    double newX = 0.0;  // the moved tile's x
};
TileRecycle recycleRow(const std::array<double, 4>& tileX, double rowX);

// Tutorial pointers of the special moves at the start of a fight.
enum class SkillGuide { None, SingleMove, Combination };
SkillGuide skillGuideFor(int questId);
// The drug pointer: quests 1018 to 1024, the left inner-force bar under half, once per fight.
bool wantsDrugGuide(int questId, double leftBluePercent, bool alreadyGuided);

// The run button shows from hero level 5 on.
bool showsRunButton(int heroLevel);

}  // namespace vek
