#pragma once
// The one-time choice of the weapon school, sword or blade: either button sends command 24
// with the school and closes the window at once. The reply outlives the window, so its
// handler belongs to the runtime's SchoolChoiceReply: it refreshes the quest tracker
// ("TaskLayer.updateData", which only logs until the tracker is registered) and shows the
// reply's "desp", whatever the result. The school itself arrives as "zhiye" of "g.base2".

#include "core/base/CCBIDialogBase.h"

namespace vek {

class ZhiYeLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "dialog/c_weapon_sel.ccbi";
    static constexpr int CMD_CHOOSE_SCHOOL = 24;
    static constexpr int kSword = 1;
    static constexpr int kBlade = 2;
    static constexpr int kZOrder = 11;
    static constexpr int kTag = 2000;  // the NPC dialogue's tag

    static Ref<ZhiYeLayer> create();
    const char* kind() const override { return "ZhiYeLayer"; }

    void init();
    void onJian(const Args& args = {});
    void onDao(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    void choose(int school);
    bool chosen_ = false;
};

// Holds the handler of command 24's reply for as long as the runtime lives.
class SchoolChoiceReply : public Object {
public:
    // The runtime's one instance.
    static Ref<SchoolChoiceReply> shared();
    void onChooseBack(const Args& args);
};

}  // namespace vek
