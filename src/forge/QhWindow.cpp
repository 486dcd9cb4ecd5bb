/*
 * Keeps one forge tab at a time and switches between the two. init records the window, loads the
 * layout and picks the first tab; each tab method swaps the state of the buttons and replaces the
 * child under the tab tags. The record of the open window and the tab maker live in the runtime,
 * outside the window object.
 */
#include "forge/QhWindow.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "forge/ForgeRules.h"
#include "forge/QiangHuaLayer.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {

namespace {

struct OpenQhWindow {
    WeakRef<QhWindow> window;
};

struct TierTab {
    TierTabMaker make;
};

}  // namespace

Ref<QhWindow> getQhWindow() {
    Ref<QhWindow> window = rt().get<OpenQhWindow>().window.lock();
    // The weak reference can still resolve after the window has left the screen, so a window
    // without a parent counts as closed.
    return window && window->getParent() ? window : nullptr;
}

void setTierTabMaker(TierTabMaker maker) { rt().get<TierTab>().make = std::move(maker); }

Ref<QhWindow> QhWindow::create() { return makeScreen<QhWindow>(); }

void QhWindow::bindings(LayoutBindings& b) {
    b.member("btnQianghua", btnQianghua);
    b.member("btnJinjie", btnJinjie);
    b.handler("onQiangHua", &QhWindow::onQiangHua);
    b.handler("onJinJie", &QhWindow::onJinJie);
    b.handler("onExit", &QhWindow::onExit);
}

void QhWindow::init(std::optional<int> hint) {
    rt().get<OpenQhWindow>().window = std::static_pointer_cast<QhWindow>(shared_from_this());
    CCBReaderLoad(kLayout);
    isDefeatLayer = false;
    const ValueRef base = shareVekMgr().getPlayerData().gBase;
    if (btnJinjie && !tierButtonShown(base["task"].asInt(0), base["taskState"].asInt(0))) {
        btnJinjie->setVisible(false);
        btnJinjie->setEnabled(false);
    }
    if (forgeTabFor(hint, base["task"].asInt(0)) == kTabAdvance) {
        onJinJie();
        // onJinJie can return without a tab, when no maker is set or the maker gives null; the
        // enhancement tab then fills the window.
        if (shownTab()) return;
    }
    onQiangHua();
}

Ref<Node> QhWindow::shownTab() const {
    if (Ref<Node> tab = getChildByTag(kEnhanceTabTag)) return tab;
    return getChildByTag(kAdvanceTabTag);
}

void QhWindow::onQiangHua(const Args&) {
    if (btnQianghua) btnQianghua->setEnabled(false);
    if (btnJinjie) btnJinjie->setEnabled(true);
    removeChildByTag(kAdvanceTabTag);
    removeChildByTag(kEnhanceTabTag);
    Ref<QiangHuaLayer> tab = QiangHuaLayer::create();
    tab->initLayer();
    addChild(tab, 1, kEnhanceTabTag);
}

void QhWindow::onJinJie(const Args&) {
    const TierTabMaker make = rt().get<TierTab>().make;
    if (!make) {
        logInfo("QhWindow: the tier-advance tab is not there; the enhancement tab stays");
        return;
    }
    // Made before anything is removed, so a null result leaves the current tab and buttons as they
    // were.
    Ref<Node> tab = make();
    if (!tab) return;
    if (btnJinjie) btnJinjie->setEnabled(false);
    if (btnQianghua) btnQianghua->setEnabled(true);
    removeChildByTag(kEnhanceTabTag);
    removeChildByTag(kAdvanceTabTag);
    addChild(tab, 1, kAdvanceTabTag);
}

void QhWindow::onExit(const Args&) {
    // removeFromParent may drop the last other reference; this one keeps the window alive to the
    // end.
    Ref<QhWindow> keep = std::static_pointer_cast<QhWindow>(shared_from_this());
    if (!isDefeatLayer) {
        openScreen("MainUILayer.showAllBtn");
        openScreen("MainUILayer.updateDuanzhao");
    }
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    OpenQhWindow& open = rt().get<OpenQhWindow>();
    // Cleared only if it still names this window, as a later init may have recorded another.
    if (open.window.lock() == keep) open.window.reset();
    removeFromParent();
}

}  // namespace vek
