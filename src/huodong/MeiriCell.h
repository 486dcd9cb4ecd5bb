#pragma once
// One task row of the daily helper: icon, name, description, progress and the experience and
// copper rewards. A finished task claims its reward (351); an unfinished one leads to the
// screen or stage where the task is done.

#include "core/base/CCBICellBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"

namespace vek {

class BtnAni;
class MeiriLayer;

class MeiriCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "letter/c_activity_2.ccbi";
    static constexpr int GET_CMD = 351;
    static constexpr Point kIconAt{0, -10};

    static Ref<MeiriCell> create();
    const char* kind() const override { return "MeiriCell"; }

    void init(MeiriLayer& tab);
    void setMeiriIcon(const std::string& frame);
    void setMeiriName(const std::string& nameGb);
    void setDes(const std::string& despGb);
    void setMeiriNum(int got, int need);
    void setJiangli(int exp, int money);
    void setType(int type) { type_ = type; }
    void onMeiri(const Args& args = {});
    // The claim's reply for the row `cell` (which may be gone by then).
    static void getCallback(const WeakRef<MeiriCell>& cell, int exp, int money, const Args& args);

    bool isClaimable() const { return claimable_; }
    int type() const { return type_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<MeiriLayer> tab_;
    Ref<Node> meiriBg;
    Ref<Node> meiriIcon;
    Ref<Label> meiriName;
    Ref<Label> desLabel;
    Ref<Label> meiriNum;
    Ref<Label> jiangliValue1;
    Ref<Label> jiangliValue2;
    Ref<ControlButton> btnTitle;
    Ref<BtnAni> glow_;
    bool claimable_ = false;
    int exp_ = 0;
    int money_ = 0;
    int type_ = 0;
};

}  // namespace vek
