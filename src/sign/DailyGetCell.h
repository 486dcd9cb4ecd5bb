#pragma once
// One day of the sign-in calendar: the day's goods icon and amount, the VIP double badge and
// the state's timeline. A cell made and not yet given init() has no state.

#include <optional>

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class DailyGetCell : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_qiandao_single.ccbi";
    static constexpr const char* kFragmentBadge = "sign_suipian.png";

    static Ref<DailyGetCell> create();
    const char* kind() const override { return "DailyGetCell"; }

    void init(int day);
    void setInfo(int day);
    void setStatus(int state);
    std::optional<int> getStatus() const { return state_; }
    void setVip(int level);

    // The timeline a state plays.
    static const char* timelineOf(int state);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> iconNode;
    Ref<Label> num;
    Ref<Label> vipNode;
    Ref<Node> vipBg;
    Ref<Node> particleNode;
    std::optional<int> state_;
};

// The goods icon of a sign-in entry into `icon`: the goods' frame ("ico_" for fragments), with
// the fragment badge at half scale above it when `badge`.
void showSignGoodsIcon(Sprite& icon, int goodsId, bool badge);

}  // namespace vek
