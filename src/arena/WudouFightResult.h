#pragma once
// The result of a martial-contest fight (16). The player's part of the outcome sits under the
// role name exactly as the host stores it (GB2312, server suffix included); without it the
// dialog shows a loss with no stars. "exp" shows the score gained with the contest's figure,
// "money" the gold or else the copper won. A loss keeps every part shown and has no defeat
// advice.

#include "fight/FightResultLook.h"

namespace vek {

class WudouFightResult : public FightResultLook {
public:
    static Ref<WudouFightResult> create();
    const char* kind() const override { return "WudouFightResult"; }

    void init(ValueRef record);

    int getMoney() const { return money_; }
    int getGold() const { return gold_; }
    int getScore() const { return score_; }

protected:
    bool addsDefeatAdvice() const override { return false; }

private:
    int money_ = 0;
    int gold_ = 0;
    int score_ = 0;
};

}  // namespace vek
