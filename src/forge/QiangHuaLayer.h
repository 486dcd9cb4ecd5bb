#pragma once
// The forge's enhancement tab: the eight worn pieces around the role's figure, by screen
// position, each with a dot when its next step can be paid; for the selected piece its
// material, the protection charm, its luck, copper, success rate and the attribute values
// before and after the step. The enhance button checks copper, material and the charm
// question (the reminder flags "m_qh_haveBhf" and "m_qh_noBhf" live on the game manager),
// then sends 281; every reply redraws the tab from the player data. The rules come from
// ForgeRules.h.
//
// Openers it calls: "FindLayer" (the tab, 300, material, bag count, false) from the material
// box, "MainUILayer.onRecharge" and "MainUILayer.onAddMoney" after closing the window.

#include <optional>

#include "core/base/CCBIUIBase.h"
#include "core/host/VEKSceneRole.h"
#include "core/widgets/BtnAni.h"
#include "forge/ForgeRules.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"

namespace vek {

class QiangHuaLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/b_qianghua.ccbi";
    static constexpr int QIANGHUA_CMD = 281;
    static constexpr const char* kNoCharmText = "保护符不足!";
    static constexpr const char* kFullTitle = "强化满级";
    static constexpr Point kEffectAt{684, 432};
    static constexpr double kIconScale = 0.8;
    static constexpr double kGlowScale = 1.2;
    static constexpr double kLuckRunSeconds = 0.5;
    static constexpr int kCopperQuest = 1013;
    static constexpr int kPopupZOrder = 20;

    static Ref<QiangHuaLayer> create();
    const char* kind() const override { return "QiangHuaLayer"; }

    // --- Set-up and redraws
    void initLayer();
    void updateGoods();
    void updatePlayer();
    void updatePlus();

    // --- The selected piece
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

    // --- Charm and enhancement
    void onBtnBhf(const Args& args = {});
    void onBtnQh(const Args& args = {});
    void onBhfSure(const Args& args = {});
    void onQiangHuaCallback(const Args& args);
    void onBhfCancel(const Args& args = {});
    void onBhfSelect(const Args& args = {});
    void onDialog2Sure(const Args& args = {});
    void onDialog2Sure2(const Args& args = {});

    // --- Material source, set pop-ups, help
    void onCL(const Args& args = {});
    void onBtnPlus5(const Args& args = {});
    void onBtnPlus10(const Args& args = {});
    void onBtnPlus15(const Args& args = {});
    void onHelp(const Args& args = {});

    // State, as the tab keeps it.
    int selGoodsType = 0;
    int selGoodsId = 0;
    int selGoodsLevel = 0;
    int _curLucky = 0;
    int _maxLucky = 0;
    std::optional<int> _clId;
    bool bhfState = false;
    bool qhFaild = false;
    int curProp = 0;
    int oldProp = 0;
    int plus5Count = 0;
    int plus10Count = 0;
    int plus15Count = 0;
    Ref<BtnAni> texiaoBtn;
    Ref<VEKSceneRole> player;

    Ref<MenuItem> slotButton(int position) const;
    Ref<Node> slotHolder(int position) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    // The step of the selected level, none at +15.
    std::optional<EnhanceStep> selectedStep() const;
    double selectedFactor() const;
    void switchCharmOn(const EnhanceStep& step);
    void showCharmCaption(bool withMark);
    void showMaterial(const EnhanceStep& step, double factor);
    void showLuck(int luck, int maximum);
    void showFullLevel();
    void showAttributes(int goodsId, int level);
    void ask(EnhanceCheck question);
    void redraw();
    void closeWindowThen(const char* hubOpener);

    Ref<Node> manNode;
    Ref<Label> nameLabel;
    Ref<Sprite> plus5Sprite;
    Ref<Sprite> plus10Sprite;
    Ref<Sprite> plus15Sprite;
    Ref<Node> qhNode;
    Ref<Label> txtQh;
    Ref<Node> clNode;
    Ref<Label> txtCl;
    Ref<Label> txtClNum;
    Ref<Node> txtBhf;
    Ref<Label> txtRate;
    Ref<Node> rateProgress;
    Ref<Label> txtMoney;
    Ref<Label> txtCgl;
    Ref<ControlButton> btnQh;
    Ref<Node> picNo;
    Ref<Node> sxtsNum1Node;
    Ref<Node> sxtsNum2Node;
    std::string enhanceTitle_;
};

}  // namespace vek
