#pragma once
// The player card: head, name, level, rank, wins and combat power of one player. Any touch
// closes it. In mode "wudou" the power line is captioned "积分" and carries the contest score.

#include <string>

#include "arena/ArenaRules.h"
#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class ArenaPlayerInfo : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "arena/c_jjc_playerinfo.ccbi";
    static constexpr const char* kContestMode = "wudou";
    static constexpr const char* kContestCaption = "积分";

    static Ref<ArenaPlayerInfo> create();
    const char* kind() const override { return "ArenaPlayerInfo"; }

    void init(const PlayerCardRecord& record, const std::string& mode = "");

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> head;
    Ref<Label> name;
    Ref<Label> lev;
    Ref<Label> rank;
    Ref<Label> win;
    Ref<Label> score;
    Ref<Label> scoreTxt;
};

}  // namespace vek
