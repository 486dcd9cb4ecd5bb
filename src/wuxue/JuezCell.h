#pragma once
// One row of the book's ultimates page: slot 1 the ultimate, slots 2 to 4 its components,
// each learned (icon, name, tier number) or not (greyed icon, fragment progress, glow when
// learnable). A tap on a learned slot opens the art detail window, one on a slot not learned
// learns the art (command 256) or shows where its fragments drop; a held manual is enough to
// send the request.

#include <string>
#include <vector>

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "wuxue/WuxueLists.h"

namespace vek {

class WuxueLayer;

// "释放条件：\n战斗中同时释放A和B时可自动合成C。" (A、B和C with three components).
std::string releaseConditionText(const std::vector<std::string>& parts, const std::string& ultimate);

class JuezCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue_zs_single.ccbi";
    static constexpr int kSlots = 4;
    static constexpr int kIconTag = 100;  // the icon sprite in its holder
    static constexpr int kGlowTag = 300;  // the glow over that sprite
    static constexpr double kLearnedNameRise = 9;

    static Ref<JuezCell> create();
    const char* kind() const override { return "JuezCell"; }

    void init(const Ref<WuxueLayer>& book, const UltimateEntry& entry);
    void onSkill_1(const Args& args = {});
    void onSkill_2(const Args& args = {});
    void onSkill_3(const Args& args = {});
    void onSkill_4(const Args& args = {});
    void updateInfo(int artId, int tier, int level);
    void studyCallback(const Args& args);

    int nCurSel = -1;
    const UltimateEntry& entry() const { return entry_; }
    std::string conditionText() const;
    // The icon sprite of screen slot 1..4; null when none.
    Ref<Node> slotIcon(int slot) const;
    bool slotGlows(int slot) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void showSlot(int slot);
    void onSlot(int slot);
    void openDetail(size_t index);
    void learn(size_t index);

    Ref<Node> icon[kSlots];
    Ref<Label> labDesp[kSlots];
    Ref<Label> lbChong[kSlots];
    Ref<Label> labNeed[kSlots];
    Ref<Node> addIcon;
    Ref<Node> bgA4;
    Ref<Node> bgB4;
    WeakRef<WuxueLayer> book_;
    UltimateEntry entry_;
};

}  // namespace vek
