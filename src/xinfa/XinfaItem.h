#pragma once
// The inner-method screen's pieces: one stone of the strip (XinfaItem, its place 1 to 6 in its
// page picks the layout) and the stage pop-up (XinfaInfoLayer, gone at the next touch).

#include "core/base/CCBICellBase.h"
#include "core/base/TouchRemoveLayerBase.h"
#include "xinfa/XinfaRules.h"

namespace vek {

class XinfaItem : public CCBICellBase {
public:
    static constexpr const char* kEffectLayout = "wuxue/c_xinfa-effect.ccbi";
    static constexpr double kNameWidth = 20;

    static Ref<XinfaItem> create();
    const char* kind() const override { return "XinfaItem"; }

    void init(int place);
    // The name in "name1" and "name2", 20 points wide and centred: one character per line.
    void setXinfaName(const std::string& name);
    // false greys the names; true changes nothing.
    void setStatus(bool active);
    // The next-stage effect over the stone.
    void setEffect();
    bool hasEffect() const { return effect_ != nullptr; }
    int place() const { return place_; }

private:
    Ref<Node> effect_;
    int place_ = 0;
};

class XinfaInfoLayer : public TouchRemoveLayerBase {
public:
    static constexpr const char* kLayout = "wuxue/c_xinfa_add.ccbi";
    static Ref<XinfaInfoLayer> create();
    const char* kind() const override { return "XinfaInfoLayer"; }
    void init(const XinfaRow& stage);
};

}  // namespace vek
