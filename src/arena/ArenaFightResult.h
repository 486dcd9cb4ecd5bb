#pragma once
// The result of an arena challenge (fight kind 10). Besides the shared look it keeps its
// summary with the rank block in the cache when the best rank changed ("up" not 0), for the
// arena screen's new-best-rank pop-up; OK returns with 10, which reopens the arena.

#include "arena/FightResultRules.h"
#include "fight/FightResultLook.h"

namespace vek {

class ArenaFightResult : public FightResultLook {
public:
    static Ref<ArenaFightResult> create();
    const char* kind() const override { return "ArenaFightResult"; }

    void init(ValueRef record);
    const ArenaRankBlock& getRank() const { return rank_; }

private:
    ArenaRankBlock rank_;
};

}  // namespace vek
