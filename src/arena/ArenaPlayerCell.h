#pragma once
// One opponent of the arena screen: short name, rank, combat power, level and head, a fight
// button and a head button for the player card. The fight callback gets the opponent's name as
// received at position 1; the info callback gets nothing and the screen looks the record up.
// A cell that cannot be challenged tells the player how to challenge again and sends nothing.

#include "arena/ArenaRules.h"
#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class ArenaPlayerCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "arena/c_jjc_single.ccbi";
    static constexpr const char* kTextCannotFight = "清除cd时间或购买挑战次数方可再次挑战";

    static Ref<ArenaPlayerCell> create();
    const char* kind() const override { return "ArenaPlayerCell"; }

    void init(const ArenaPlayer& record);
    void setInfo(const ArenaPlayer& record);
    void setIsFight(bool canFight) { isNoCd = canFight; }
    bool getIsFight() const { return isNoCd; }
    void setCallback(Callback fight, Callback info);
    const ArenaPlayer& getRecord() const { return record_; }

    void onFight(const Args& args = {});
    void onPlayerInfo(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> name;
    Ref<Label> rank;
    Ref<Label> power;
    Ref<Label> level;
    Ref<Sprite> headPic;
    ArenaPlayer record_;
    bool isNoCd = false;
    Callback fight_;
    Callback info_;
};

}  // namespace vek
