#pragma once
// The card of one enemy of a stage: head, level, name and up to five of its martial arts. A
// touch outside its content rectangle closes it.

#include "core/base/CCBIContentDialogBase.h"
#include "fuben/FubenRules.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class FubenEnemyInfoLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_enemy.ccbi";
    static constexpr Rect kContent{{180, 190}, {600, 200}};

    static Ref<FubenEnemyInfoLayer> create();
    const char* kind() const override { return "FubenEnemyInfoLayer"; }

    void init(const fuben::EnemyEntry& enemy);
    const fuben::EnemyEntry& getEnemy() const { return enemy_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> headPic;
    Ref<Label> level;
    Ref<Label> name;
    fuben::EnemyEntry enemy_;
};

}  // namespace vek
