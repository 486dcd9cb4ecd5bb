#pragma once
// The matched opponent's card: head, name in full, level and weapon school from the host's
// opponent record, and a digit countdown from 3. It has no button; the change to the fight
// scene removes it. A record without members leaves the layout's (empty) texts.

#include "core/base/CCBIDialogBase.h"
#include "core/host/LeftNum.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class WudouEnemyInfoLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_ds.ccbi";
    static constexpr const char* kDigits = "common/txt_num8.png";
    static constexpr int kCountFrom = 3;

    static Ref<WudouEnemyInfoLayer> create();
    const char* kind() const override { return "WudouEnemyInfoLayer"; }

    void init();
    const Ref<LeftNum>& countdown() const { return count_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> name;
    Ref<Label> job;
    Ref<Label> lev;
    Ref<Sprite> headSp;
    Ref<Node> numBg;
    Ref<LeftNum> count_;
};

}  // namespace vek
