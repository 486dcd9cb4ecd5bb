#pragma once
// The settings dialog: music and sound-effect switches and how many other players the city
// shows. The switches act at once; everything is stored when the dialog closes, under the
// black fade.

#include "core/base/CCBIDialogBase.h"
#include "hub/host/ButtonCount.h"

namespace vek {

class ChangeEffect;

class SetLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "system/c_set.ccbi";
    static constexpr const char* kShowPlayerKey = "SHOW_PLAYER";
    static constexpr int kSliderTag = 10;

    static Ref<SetLayer> create();
    const char* kind() const override { return "SetLayer"; }
    void init();

    void onBgOn(const Args& args = {});
    void onBgOff(const Args& args = {});
    void onEffectOn(const Args& args = {});
    void onEffectOff(const Args& args = {});
    using CCBIDialogBase::onExit;
    // The close control.
    void onExit(const Args& args);

    Ref<hubhost::ButtonCount> slider() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void closeSteps();
    void setPair(const Ref<Node>& on, const Ref<Node>& off, bool isOn);

    Ref<Node> btnBgOn;
    Ref<Node> btnBgOff;
    Ref<Node> btnEffectOn;
    Ref<Node> btnEffectOff;
    Ref<ChangeEffect> fade_;
    bool closing_ = false;
};

}  // namespace vek
