#pragma once
// One special row of the daily helper's tasks tab: the meal energy (kind 1, 290), the free
// sweep tickets (kind 2, 292) or the monthly card's daily gold (kind 3, 293). Only the meal
// row has a state; a successful claim slides the row out.

#include "core/base/CCBICellBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class BtnAni;
class MeiriLayer;

class EatCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "letter/c_activity_3.ccbi";
    static constexpr int EAT_CMD = 290;
    static constexpr int SAODANG_CMD = 292;
    static constexpr int MONTHCARD_CMD = 293;

    static Ref<EatCell> create();
    const char* kind() const override { return "EatCell"; }

    void init(MeiriLayer& tab);
    void setName(const std::string& nameGb);
    void setDes(const std::string& despGb);
    void setIcon(const std::string& icon, const std::string& reward);
    void setEnergy(int amount);
    void setState(int state);
    void setType(int kind);
    void onEat(const Args& args = {});
    static void eatCallBack(const WeakRef<EatCell>& cell, int kind, int amount, const Args& args);

    int rowKind() const { return kind_; }
    int amount() const { return amount_; }
    bool hasGlow() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<MeiriLayer> tab_;
    Ref<Label> eatName;
    Ref<Label> desLabel;
    Ref<Sprite> iconNode;
    Ref<Sprite> jlIconNode;
    Ref<Label> energyValue;
    Ref<ControlButton> btnTitle;
    Ref<BtnAni> glow_;
    int state_ = 1;
    int kind_ = 0;
    int amount_ = 0;
};

}  // namespace vek
