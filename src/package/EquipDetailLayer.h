#pragma once
// The worn-piece pop-up: a goods as it is, or would be, worn in one of the eight slots, with
// its picture, description, name in its tier's colour, the slot's name and up to two attribute
// rows whose values carry the bonus of the enhancement level of the piece worn in that slot.
// It reads static and player data only. Its opener's callback runs once, whichever close
// comes first: the host's (a touch outside the content rectangle) or its own check.

#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class EquipDetailLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "person/b_jinjie_add.ccbi";
    static constexpr Rect kAllowRect{{320, 90}, {650, 545}};
    static constexpr Rect kPanelRect{{310, 90}, {330, 460}};
    static constexpr double kIconScale = 0.8;
    static constexpr double kFontSize = 20;

    static Ref<EquipDetailLayer> create();
    const char* kind() const override { return "EquipDetailLayer"; }

    // `callback` may be empty.
    void initLayer(int goodsId, int slot, Callback callback);
    // The layer colour's touches: one that begins outside the panel closes the pop-up.
    void onLayerTouch(const Args& args);
    // The host removed the pop-up.
    void removeMeFunc(const Args& args = {});
    // The shown value of a base value.
    int calValue(int base) const;

    int equipId = 0;
    int equipT = 0;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void fillRow(const Ref<Node>& holder, int index, int base);
    void closed();

    Callback _callback;
    bool closed_ = false;

    Ref<Layer> layerColor;
    Ref<Node> equipPic;
    Ref<Label> despTxt;
    Ref<Node> equipName;
    Ref<Node> equipType;
    Ref<Node> attrNode1;
    Ref<Node> attrNode2;
};

}  // namespace vek
