#pragma once
// What the three competitive result dialogs read and show differently, over plain data.

#include <string>

#include "fight/FightResultLook.h"
#include "host/base/Value.h"

namespace vek {

// How a result dialog treats its record, by fight kind.
struct ResultKindRules {
    bool fromPlayerObject = false;  // health, star and win sit under the player's role name
    bool defeatAdvice = true;       // a loss adds the defeat advice and hides the portrait
    bool dropsTrialStateOnLoss = false;
    bool keepsArenaResult = false;  // the summary is kept when the rank block's "up" is not 0
};
// 10 arena, 14 trial and 15 sparring alike, 16 contest; any other kind reads as the arena's
// plain look without a kept result.
ResultKindRules resultKindRules(int fType);

// The arena's rank block; missing or mistyped members read 0.
struct ArenaRankBlock {
    int gold = 0;
    int newMaxRank = 0;
    int oldMaxRank = 0;
    int rank = 0;
    int up = 0;
};
ArenaRankBlock arenaRankBlockOf(ValueRef rank);
// The kept arena result: the summary with its rank block, as the arena screen reads it back.
Value arenaResultRecord(const FightResultSummary& summary, const ArenaRankBlock& rank);

// What the contest result writes over the shared look's "+0" texts. An empty frame keeps the
// layout's icon.
struct ContestShown {
    std::string exp;
    std::string expFrame;
    std::string money;
    std::string moneyFrame;
};
// The score as a plain number with the contest's figure; gold over copper; "+0" for neither.
ContestShown contestShown(int score, int gold, int money);

}  // namespace vek
