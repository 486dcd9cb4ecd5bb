/*
 * Runs the settings window: two on/off pairs for music and sound effects, and a slider for a
 * player count. Presses change MusicFactory at once, but nothing is stored until the window
 * closes. onExit starts a fade, whose callback runs closeSteps to save the switches and the slider
 * count, bring back the hub's buttons and remove the layer.
 */
#include "hub/SetLayer.h"

#include "core/host/HostServices.h"
#include "core/host/MusicFactory.h"
#include "core/host/VekMgr.h"
#include "core/widgets/ChangeEffect.h"
#include "host/engine/ControlButton.h"
#include "host/engine/MenuItem.h"
#include "host/services/store/KeyValueStore.h"
#include "hub/HubRules.h"
#include "hub/MainUILayer.h"

namespace vek {

namespace {

// Accepts either control class; a null or any other node matches neither cast and is left alone.
void setEnabled(const Ref<Node>& control, bool enabled) {
    if (auto item = std::dynamic_pointer_cast<MenuItem>(control)) item->setEnabled(enabled);
    if (auto button = std::dynamic_pointer_cast<ControlButton>(control)) button->setEnabled(enabled);
}

constexpr Point kSliderPlace{490, 210};

}  // namespace

Ref<SetLayer> SetLayer::create() { return makeScreen<SetLayer>(); }

void SetLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("btnBgOn", btnBgOn);
    b.member("btnBgOff", btnBgOff);
    b.member("btnEffectOn", btnEffectOn);
    b.member("btnEffectOff", btnEffectOff);
    b.handler("onBgOn", &SetLayer::onBgOn);
    b.handler("onBgOff", &SetLayer::onBgOff);
    b.handler("onEffectOn", &SetLayer::onEffectOn);
    b.handler("onEffectOff", &SetLayer::onEffectOff);
    b.handler("onExit", &SetLayer::onExit);
}

// The "on" control is disabled while its switch is on, the "off" control while it is off.
void SetLayer::setPair(const Ref<Node>& on, const Ref<Node>& off, bool isOn) {
    setEnabled(on, !isOn);
    setEnabled(off, isOn);
}

void SetLayer::init() {
    CCBReaderLoad(kLayout);
    const MusicFactory& music = MusicFactory::getInstance();
    setPair(btnBgOn, btnBgOff, music.isAllowBgMusic());
    setPair(btnEffectOn, btnEffectOff, music.isAllowEffect());
    // The stored count is clamped before it reaches the slider, and a missing key falls back to
    // the default.
    const int count = clampShowPlayer(hostStore().getIntegerForKey(kShowPlayerKey, kShowPlayerDefault));
    Ref<hubhost::ButtonCount> slider = hubhost::ButtonCount::create("line02.png", "pic_general01.png", count, kShowPlayerMax);
    slider->setPosition(kSliderPlace);
    addChild(slider, 0, kSliderTag);
}

Ref<hubhost::ButtonCount> SetLayer::slider() const {
    return std::dynamic_pointer_cast<hubhost::ButtonCount>(getChildByTag(kSliderTag));
}

void SetLayer::onBgOff(const Args&) {
    setPair(btnBgOn, btnBgOff, false);
    MusicFactory& music = MusicFactory::getInstance();
    music.setIsAllowBgMusic(false);
    // Music is only paused here, so onBgOn can resume it while the window is open; closeSteps does
    // the full stop.
    music.pauseBgMusic();
}

void SetLayer::onBgOn(const Args&) {
    setPair(btnBgOn, btnBgOff, true);
    MusicFactory& music = MusicFactory::getInstance();
    music.setIsAllowBgMusic(true);
    music.resumeBgMusic();
}

void SetLayer::onEffectOn(const Args&) {
    setPair(btnEffectOn, btnEffectOff, true);
    MusicFactory::getInstance().setIsAllowEffect(true);
}

void SetLayer::onEffectOff(const Args&) {
    setPair(btnEffectOn, btnEffectOff, false);
    MusicFactory::getInstance().setIsAllowEffect(false);
}

void SetLayer::onExit(const Args&) {
    // A second press during the fade must not start another one, so closing_ is never reset.
    if (closing_) return;
    closing_ = true;
    fade_ = ChangeEffect::create();
    // The layer holds the fade, so a strong reference in its callback would tie the two in a cycle
    // and keep both alive.
    WeakRef<SetLayer> weak = refOf(this);
    fade_->setCallBack([weak](const Args&) {
        if (Ref<SetLayer> self = weak.lock()) self->closeSteps();
    });
    fade_->changeEffect();
}

void SetLayer::closeSteps() {
    // If the layer has left the scene before the fade calls back, nothing is saved or removed.
    if (!isRunning()) return;
    MusicFactory& music = MusicFactory::getInstance();
    if (!music.isAllowBgMusic()) music.stopBgMusic();
    music.saveIsAllowBgMusic();
    music.saveIsAllowEffect();
    KeyValueStore& store = hostStore();
    if (Ref<hubhost::ButtonCount> count = slider()) {
        store.setIntegerForKey(kShowPlayerKey, count->getNowCount());
        shareVekMgr().setShowPlayer(count->getNowCount());
    }
    // Comes after the count and the switches have been handed over, so one flush covers them.
    store.flush();
    // mainInstance() builds nothing, so closing without a hub does not create one.
    if (Ref<MainUILayer> hub = mainInstance()) hub->showAllBtn();
    // Removal may drop the last outside reference; this one keeps the layer alive until the method
    // returns.
    Ref<SetLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
