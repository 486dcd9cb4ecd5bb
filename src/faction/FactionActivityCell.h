#pragma once
// One row of the activities tab: the activity's icon, its description and the join button,
// with the hint glow (hidden until the hint record turns it on).

#include "core/base/CCBICellBase.h"
#include "host/base/Callback.h"

namespace vek {

class FactionActivityCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "bangpai/c_gp_activity.ccbi";
    static constexpr const char* kHintLayout = "uiani/ani_btn1.ccbi";
    static constexpr const char* kLabelFont = "fonts/label.ttf";
    static constexpr double kDescSize = 15;
    static constexpr double kDescWidth = 350;

    static Ref<FactionActivityCell> create();
    const char* kind() const override { return "FactionActivityCell"; }

    // index: 1 incense, 2 the rival-faction challenge.
    void init(int index);
    // The join handler, called with the row's index at position 1.
    void setJoinFunc(Callback join) { join_ = std::move(join); }
    void setWarn(bool on);
    void onJoin(const Args& args = {});

    int index() const { return index_; }
    bool warnShown() const { return btnAni && btnAni->isVisible(); }
    Ref<Node> description() const { return desc_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> activityPic;
    Ref<Node> desLabel;
    Ref<Node> btnAni;
    Ref<Node> desc_;
    Callback join_;
    int index_ = 0;
};

}  // namespace vek
