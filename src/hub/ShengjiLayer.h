#pragma once
// The level-up pop-up: the old and new level and the energy before and after the rise. It
// closes with its button, at once while a guide runs, or when a guide start removes it.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class ShengjiLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "mainscene/c_shengji3.ccbi";
    static constexpr int kZOrder = 102;
    static constexpr int kTag = 1989;

    static Ref<ShengjiLayer> create();
    const char* kind() const override { return "ShengjiLayer"; }

    // Makes the pop-up, fills it and adds it to the running scene (z-order 102, tag 1989)
    // unless it closed itself at once.
    static Ref<ShengjiLayer> open(int beforeLev, int curLev);

    void init(int beforeLev, int curLev);
    // True once the pop-up closed (by its button or at once during a guide).
    bool isClosed() const { return closed_; }
    // The layout's close control.
    void onHc(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> value1;
    Ref<Label> value2;
    Ref<Label> value3;
    Ref<Label> value4;
    bool closed_ = false;
};

}  // namespace vek
