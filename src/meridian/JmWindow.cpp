/*
 * Opens, finds and closes the meridian window, and swaps the two tabs inside it. A runtime slot
 * remembers the window that was set up last, and getJMWindow() returns that one while it is on
 * screen or else builds another. init() fills the slot, loads atlas and layout and shows the first
 * tab; onExit() empties the slot and takes the window down.
 */
#include "meridian/JmWindow.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/SpriteFrameCache.h"
#include "meridian/JingJieLayer.h"
#include "meridian/JmLayer.h"

namespace vek {

namespace {

constexpr int kWindowZOrder = 11;

// The reference is weak, so the slot never keeps a closed window alive.
struct OpenJmWindow {
    WeakRef<JmWindow> window;
};

}  // namespace

Ref<JmWindow> openJmWindow() {
    Ref<JmWindow> window = rt().get<OpenJmWindow>().window.lock();
    // A window that something still holds but that has left its parent counts as closed.
    return window && window->getParent() ? window : nullptr;
}

Ref<JmWindow> getJMWindow() {
    if (Ref<JmWindow> open = openJmWindow()) return open;
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return nullptr;
    Ref<JmWindow> window = JmWindow::create();
    window->init();
    scene->addChild(window, kWindowZOrder, JmWindow::kRootWindowTag);
    return window;
}

Ref<JmWindow> JmWindow::create() { return makeScreen<JmWindow>(); }

void JmWindow::bindings(LayoutBindings& b) {
    b.member("btnJingMai", btnJingMai);
    b.member("btnJingJie", btnJingJie);
    b.handler("onJingMai", &JmWindow::onJingMai);
    b.handler("onJingJie", &JmWindow::onJingJie);
    b.handler("onExit", &JmWindow::onExit);
}

void JmWindow::init(int tab) {
    rt().get<OpenJmWindow>().window = std::static_pointer_cast<JmWindow>(shared_from_this());
    // The frames are loaded before the layout and the tabs, which may ask for them by name.
    rt().get<SpriteFrameCache>().addFramesFromFile(DataMap::resourceDir() + "/" + kAtlas);
    CCBReaderLoad(kLayout);
    // Reset on each init(), so setIsDefeatLayer() has to be called after it.
    isDefeat_ = false;
    if (shareVekMgr().getPlayerData().gBase["task"].asInt() < kRealmQuest && btnJingJie) {
        btnJingJie->setVisible(false);
        btnJingJie->setEnabled(false);
    }
    showTab(tab == 1 ? Tab::Realms : Tab::Meridians);
}

void JmWindow::showTab(Tab tab) {
    // shown_ starts as None, so the first call always builds a tab; asking for the one on show
    // keeps it and its state.
    if (tab == shown_) return;
    removeChildByTag(kTabTag);
    shown_ = tab;
    if (tab == Tab::Meridians) {
        Ref<JmLayer> layer = JmLayer::create();
        addChild(layer, 1, kTabTag);
        layer->initLayer();
    } else {
        Ref<JingJieLayer> layer = JingJieLayer::create();
        addChild(layer, 1, kTabTag);
        layer->initLayer();
    }
    if (btnJingMai) btnJingMai->setEnabled(tab != Tab::Meridians);
    if (btnJingJie) btnJingJie->setEnabled(tab != Tab::Realms);
}

void JmWindow::onJingMai(const Args&) { showTab(Tab::Meridians); }

void JmWindow::onJingJie(const Args&) { showTab(Tab::Realms); }

void JmWindow::onExit(const Args&) {
    // Holds the window until the end of the method, since removeFromParent() may drop the last
    // other reference.
    Ref<JmWindow> keep = std::static_pointer_cast<JmWindow>(shared_from_this());
    if (!isDefeat_) {
        openScreen("MainUILayer.showAllBtn");
        openScreen("MainUILayer.updateJingmai");
    }
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    OpenJmWindow& open = rt().get<OpenJmWindow>();
    // Only its own entry is cleared, so closing an older window leaves a newer one registered.
    if (open.window.lock() == keep) open.window.reset();
    removeFromParent();
}

}  // namespace vek
