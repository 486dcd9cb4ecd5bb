/*
 * Runs the stage window around two panels that are built on first showing. The caller stores the
 * stage's values with setFubenData, then init registers the window, loads the layout and shows the
 * panel of the given mode. Closing goes through onExit with arguments, which takes the window off
 * its parent, while the node's own onExit resets the city scene's fight map.
 */
#include "fuben/FubenWLayer.h"

#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/SceneMgr.h"
#include "fuben/FubenILayer.h"
#include "fuben/FubenILayerB.h"
#include "fuben/FubenRules.h"
#include "host/base/Runtime.h"
#include "host/engine/ControlButton.h"
#include "host/engine/MenuItem.h"

namespace vek {

namespace {

// The module-level registration of the open window.
struct OpenStageWindow {
    // Weak, so the registration does not keep a removed window alive; lock gives null once it is
    // gone.
    WeakRef<FubenWLayer> window;
};

// The layout node may be either kind of button; a cast that fails, or a null node, gives null and
// nothing happens.
void disable(const Ref<Node>& node) {
    if (auto item = std::dynamic_pointer_cast<MenuItem>(node)) item->setEnabled(false);
    if (auto button = std::dynamic_pointer_cast<ControlButton>(node)) button->setEnabled(false);
}

void setShown(const Ref<Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

Ref<FubenWLayer> getFubenLayer() { return rt().get<OpenStageWindow>().window.lock(); }

Ref<FubenWLayer> FubenWLayer::create() { return makeScreen<FubenWLayer>(); }

void FubenWLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("btnNormal", btnNormal);
    b.member("btnElite", btnElite);
    b.member("fubenName", fubenName);
    // onExit is overloaded, so the cast picks the one that takes arguments, not the node's exit.
    b.handler("onExit", static_cast<void (FubenWLayer::*)(const Args&)>(&FubenWLayer::onExit));
    b.handler("onBtnNormal", &FubenWLayer::onBtnNormal);
    b.handler("onBtnElite", &FubenWLayer::onBtnElite);
    b.handler("onBackLogin", &FubenWLayer::onBackLogin);
    b.handler("onBackServer", &FubenWLayer::onBackServer);
}

void FubenWLayer::setFubenData(int fid, int star, int count, int jingStar, int fightCount, int buyCount) {
    fid_ = fid;
    star_ = star;
    count_ = count;
    jingStar_ = jingStar;
    fightCount_ = fightCount;
    buyCount_ = buyCount;
}

// setFubenData has to come first: the panel is built in here from the stored values, and the fight
// map is looked up by fid_.
void FubenWLayer::init(int mode) {
    rt().get<OpenStageWindow>().window = refOf(this);
    CCBReaderLoad(kLayout);
    disable(btnNormal);
    disable(btnElite);
    if (mode == kNormalMode) {
        onBtnNormal();
    } else {
        onBtnElite();
    }
    // The lookup uses the normal stage id in either mode; a record without a fightId gives 0.
    CityScene::getCityScene().sFightMap = shareMap().getNormalFubenpFromId(fid_)["fightId"].asInt(0);
}

void FubenWLayer::showPanel(bool elite) {
    setShown(btnNormal, !elite);
    setShown(btnElite, elite);
    // A reference into panels_, so filling it below stores the panel for the next call.
    Ref<FubenILayer>& slot = panels_[elite ? 1 : 0];
    if (!slot) {
        Ref<FubenWLayer> self = refOf(this);
        if (elite) {
            Ref<FubenILayerB> panel = FubenILayerB::create();
            // The elite panel works on the shifted id, so stage 12 becomes 10012, and takes
            // jingStar_ in the place of star_.
            panel->initLayer(self, fid_ + fuben::kEliteOffset, jingStar_, count_, fightCount_, buyCount_);
            slot = panel;
        } else {
            slot = FubenILayer::create();
            slot->initLayer(self, fid_, star_, count_);
        }
        addChild(slot);
    }
    for (size_t i = 0; i < panels_.size(); ++i) {
        const Ref<FubenILayer>& panel = panels_[i];
        if (!panel) continue;
        const bool shown = panel == slot;
        panel->setVisible(shown);
        // The other panel is moved away as well as hidden, and comes back to 0 when it is shown
        // again.
        panel->setPosition({0, shown ? 0 : kHiddenPanelY});
    }
}

Ref<FubenILayer> FubenWLayer::shownPanel() const {
    for (const Ref<FubenILayer>& panel : panels_) {
        if (panel && panel->isVisible()) return panel;
    }
    return nullptr;
}

void FubenWLayer::onBtnNormal(const Args&) { showPanel(false); }

void FubenWLayer::onBtnElite(const Args&) { showPanel(true); }

void FubenWLayer::onExit(const Args&) {
    // The flag is set before the removal, so a second close, even one made during it, does
    // nothing.
    if (closed_) return;
    closed_ = true;
    // Removal from the parent may drop the last owner; this reference keeps the object alive until
    // the method returns.
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    OpenStageWindow& open = rt().get<OpenStageWindow>();
    // A newer window may have registered itself since, and its entry must stay.
    if (open.window.lock().get() == this) open.window.reset();
    removeFromParentAndCleanup(true);
    // A window opened over no chapter map (the host's request) gives the hub back its buttons.
    if (!hubTranscriptMap()) {
        openScreen(entryopen::ShowAllBtn);
        EventDispatcher::getInstance().dispatch(Event::showMainBts);
    }
}

void FubenWLayer::onExit() {
    CityScene::getCityScene().sFightMap = -1;
    CCBIDialogBase::onExit();
}

void FubenWLayer::onBackLogin(const Args&) { SceneMgr::onBackLogin(); }

void FubenWLayer::onBackServer(const Args&) { SceneMgr::onBackServer(); }

}  // namespace vek
