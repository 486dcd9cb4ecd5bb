#pragma once
// The result of a bronze-men trial fight (14) or a sparring fight (15), handled alike: a loss
// first drops the trial state, so the trial screen asks the server for it again, then shows
// the defeat advice. OK returns with the record's own kind.

#include "fight/FightResultLook.h"

namespace vek {

class BronzeFightResult : public FightResultLook {
public:
    static Ref<BronzeFightResult> create();
    const char* kind() const override { return "BronzeFightResult"; }

    void init(ValueRef record);
};

}  // namespace vek
