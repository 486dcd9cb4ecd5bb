#pragma once
// The forge's tier-advance tab: the eight worn pieces around the role's figure, by screen
// position, each marked when it can be advanced now (the badge when one goods pays both
// materials, else the dot); for the chosen piece its next tier, both materials with the bag
// count against the need and the copper cost. The advance button checks the top tier, the role
// level, the copper and the materials in that order, then sends 282. A success plays its effect
// (tag 10000) for 2.7 s, during which every control of the tab ignores taps; then the tab
// redraws from the player data. The rules come from AdvanceRules.h.
//
// Openers it calls: "FindLayer" (the tab, 300, material, bag count, false) from the material
// areas, "MainUILayer.onAddMoney" after closing the window from the copper dialog.

#include <optional>

#include "core/base/CCBIUIBase.h"
#include "core/host/VEKSceneRole.h"
#include "core/widgets/BtnAni.h"
#include "forge/AdvanceRules.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"

namespace vek {

class JinJieLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/b_jinjie.ccbi";
    static constexpr int JINJIE_CMD = 282;
    static constexpr int kEffectTag = 10000;
    static constexpr double kEffectSeconds = 2.7;
    static constexpr double kGlowScale = 1.2;
    static constexpr const char* kEffectLayouts[] = {"uiani/ani_jinjie.ccbi", "uiani/ani_jjcg.ccbi"};

    static Ref<JinJieLayer> create();
    const char* kind() const override { return "JinJieLayer"; }

    // --- Set-up and redraws
    void initLayer();
    void updateGoods();
    void updatePlayer();
    void updatePlus();

    // --- The chosen piece
    void onBtnWp(int position);
    void onBtnWp1(const Args& = {}) { onBtnWp(1); }
    void onBtnWp2(const Args& = {}) { onBtnWp(2); }
    void onBtnWp3(const Args& = {}) { onBtnWp(3); }
    void onBtnWp4(const Args& = {}) { onBtnWp(4); }
    void onBtnWp5(const Args& = {}) { onBtnWp(5); }
    void onBtnWp6(const Args& = {}) { onBtnWp(6); }
    void onBtnWp7(const Args& = {}) { onBtnWp(7); }
    void onBtnWp8(const Args& = {}) { onBtnWp(8); }
    void selGoodsHighlight();
    void getSelGoodsInfo(int slot);
    void removeSelGoodsInfo();

    // --- Advancing
    void onBtnJinjie(const Args& args = {});
    void onJinjieCallback(const Args& args);
    void jinjieSuccess(const Args& args = {});
    void onDialog2Sure(const Args& args = {});

    // --- The other areas, set pop-ups, help
    void onBefore(const Args& args = {});
    void onAfter(const Args& args = {});
    void onSpecial(const Args& args = {});
    void onCommon(const Args& args = {});
    void onBtnPlus5(const Args& args = {});
    void onBtnPlus10(const Args& args = {});
    void onBtnPlus15(const Args& args = {});
    void onHelp(const Args& args = {});

    // State, as the tab keeps it.
    int selGoodsType = 0;
    int selGoodsId = 0;
    int curProp = 0;  // 0: none
    int oldProp = 0;
    bool isAction = false;
    int plus5Count = 0;
    int plus10Count = 0;
    int plus15Count = 0;
    std::optional<int> _specialID;
    std::optional<int> _commonID;
    Ref<VEKSceneRole> player;
    Ref<BtnAni> texiaoBtn;

    Ref<MenuItem> slotButton(int position) const;
    Ref<Node> slotHolder(int position) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    // The cost of advancing the piece in `slot`, and what the player holds against it.
    std::optional<AdvanceCost> costOf(int slot, int goodsId) const;
    static AdvanceHeld heldFor(const std::optional<AdvanceCost>& cost);
    bool chosenIsTop() const;
    void showMaterial(const Ref<Node>& icon, const Ref<Node>& name, int goodsId, int need);
    void emptyAfterAreas();
    void emptyCostAreas();
    void refresh();
    void openFind(const std::optional<int>& goodsId);
    void openDetail(int goodsId);

    Ref<Node> manNode;
    Ref<Label> nameLabel;
    Ref<Sprite> plus5Sprite;
    Ref<Sprite> plus10Sprite;
    Ref<Sprite> plus15Sprite;
    Ref<Node> txtJinjieBefore;
    Ref<Node> txtJinjieAfter;
    Ref<Node> picBeforeNode;
    Ref<Node> txtBeforeNode;
    Ref<Node> picAfterNode;
    Ref<Node> txtAfterNode;
    Ref<Node> clSpecialNode;
    Ref<Node> txtSpecialNode;
    Ref<Node> clCommonNode;
    Ref<Node> txtCommonNode;
    Ref<Label> txtMoney;
    Ref<Node> btnJinjie;
};

}  // namespace vek
