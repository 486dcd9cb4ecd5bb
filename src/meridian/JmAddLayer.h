#pragma once
// The totals pop-ups of the meridian window: the nine meridian bonuses at their levels
// (JmAddLayer) and the nine realm raises at theirs (JingJieAddLayer), in the labels "attrTf1"
// to "attrTf9". Both close on any touch.

#include "core/base/TouchRemoveLayerBase.h"

namespace vek {

class JmAddLayer : public TouchRemoveLayerBase {
public:
    static constexpr const char* kLayout = "person/b_jingmai_add.ccbi";
    static Ref<JmAddLayer> create();
    const char* kind() const override { return "JmAddLayer"; }
    // Fills the pop-up and adds it to `parent`.
    void initAndShow(Node& parent);
};

class JingJieAddLayer : public TouchRemoveLayerBase {
public:
    static constexpr const char* kLayout = "person/b_jingjie_add.ccbi";
    static Ref<JingJieAddLayer> create();
    const char* kind() const override { return "JingJieAddLayer"; }
    void initAndShow(Node& parent);
};

}  // namespace vek
