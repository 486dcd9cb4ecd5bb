#pragma once
// A learned row of the martial-arts book's arts page: icon, name, tier name and the level bar
// of five cells. The row holds its learned entry; the art detail window writes the art's new
// state into it and calls redraw().

#include "core/base/CCBICellBase.h"
#include "core/host/SkillBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class KongfuCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wuxue/c_kongfu.ccbi";
    static constexpr const char* kPipFrame = "rate_sklv_2.png";
    static constexpr int kPipTagBase = 200;  // pips are tagged 200 + cell (0..4) in lvSp

    static Ref<KongfuCell> create();
    const char* kind() const override { return "KongfuCell"; }

    void init(const SkillBase& entry);
    SkillBase& entry() { return entry_; }
    const SkillBase& entry() const { return entry_; }
    void redraw();
    // The tier name and level pips after a practice: the bar hidden at tier 9, its pips redrawn
    // with `margin` at each end.
    void showPractice(double margin);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> iconSp;
    Ref<Label> nameLb;
    Ref<Label> lvLb;
    Ref<Node> lvSp;
    SkillBase entry_;
};

}  // namespace vek
