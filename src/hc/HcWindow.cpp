/*
 * Holds the synthesis window together: it builds the accordion, lays a tap area over the toggle
 * image and passes each change of the toggle on to the accordion. The accordion reads bToggle back
 * through getHcWindow, so initLayer fills the slot before anything else.
 */
#include "hc/HcWindow.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"

namespace vek {

namespace {

WeakRef<HcWindow>& slot() {
    static WeakRef<HcWindow> window;
    return window;
}

}  // namespace

Ref<HcWindow> HcWindow::create() { return makeScreen<HcWindow>(); }

// A window that something still references but that has no parent counts as closed.
Ref<HcWindow> getHcWindow() {
    Ref<HcWindow> window = slot().lock();
    return window && window->getParent() ? window : nullptr;
}

void HcWindow::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("btnToggle", btnToggle);
    b.handler("onExit", &HcWindow::onExit);
}

void HcWindow::initLayer() {
    slot() = weakOf(this);
    CCBReaderLoad(kLayout);
    if (btnToggle) {
        Ref<MenuItem> tap = MenuItem::create(register_(this, &HcWindow::onToggle));
        tap->setContentSize(btnToggle->getContentSize());
        tap->setAnchorPoint({0, 0});
        tap->setPosition(0, 0);
        Ref<Menu> menu = Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(tap);
        btnToggle->addChild(menu);
    }
    // Starts at false because the onToggle call below flips it to true and adds the check mark.
    // type_ has to exist by then; no header is open yet, so no list is built.
    bToggle = false;
    type_ = HcType::create();
    type_->init();
    addChild(type_);
    onToggle();
}

void HcWindow::onToggle(const Args&) {
    bToggle = !bToggle;
    if (btnToggle) {
        if (bToggle && !btnToggle->getChildByTag(kCheckTag)) {
            Ref<Sprite> check = Sprite::createWithSpriteFrameName(kCheckFrame);
            check->setAnchorPoint({0, 0});
            btnToggle->addChild(check, 1, kCheckTag);
        } else if (!bToggle && btnToggle->getChildByTag(kCheckTag)) {
            btnToggle->removeChildByTag(kCheckTag);
        }
    }
    if (type_) type_->changeToggle();
}

void HcWindow::onExit(const Args&) {
    openScreen("MainUILayer.showAllBtn");
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
