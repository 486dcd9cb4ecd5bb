#pragma once
// The card of a trial enemy: portrait, level, name, stage and the icons of its arts. A touch
// outside its frame closes it. The card of the enemy that can be fought has an enter button,
// which runs the screen's action; any other card shows the beaten sign and a grey portrait.

#include "bronzeMan/BronzeRules.h"
#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class BronzeEnemyInfoLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren3.ccbi";
    static constexpr int kArtIconTag = 11;

    static Ref<BronzeEnemyInfoLayer> create();
    const char* kind() const override { return "BronzeEnemyInfoLayer"; }

    void init(const TrialEnemy& enemy);
    void setBtnCallback(Callback enter) { enter_ = std::move(enter); }
    void onEnter(const Args& args = {});
    void setBtnHide();

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> headPic;
    Ref<Node> headBg;
    Ref<Node> flagPic;
    Ref<Node> enterBtn;
    Ref<Label> level;
    Ref<Label> name;
    Ref<Label> number;
    Callback enter_;
};

}  // namespace vek
