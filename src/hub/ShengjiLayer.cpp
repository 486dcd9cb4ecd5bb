/*
 * Fills a pop-up with the old and new level and the energy on both sides of the rise, then puts it
 * on the running scene. The static opener creates it, initializes it and attaches it last, because
 * initialization can already close it when a guide is running.
 */
#include "hub/ShengjiLayer.h"

#include "core/host/MusicFactory.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubRules.h"

namespace vek {

Ref<ShengjiLayer> ShengjiLayer::create() { return makeScreen<ShengjiLayer>(); }

// With no running scene the pop-up comes back unattached while isClosed() is still false, so that
// flag alone does not prove it is on screen.
Ref<ShengjiLayer> ShengjiLayer::open(int beforeLev, int curLev) {
    Ref<ShengjiLayer> popup = create();
    popup->init(beforeLev, curLev);
    if (popup->isClosed()) return popup;
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(popup, kZOrder, kTag);
    return popup;
}

void ShengjiLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("value1", value1);
    b.member("value2", value2);
    b.member("value3", value3);
    b.member("value4", value4);
    b.handler("onHc", &ShengjiLayer::onHc);
}

void ShengjiLayer::init(int beforeLev, int curLev) {
    CCBReaderLoad(kLayout);
    const int energy = shareVekMgr().getPlayerData().gBase["energy"].asInt();
    if (value1) value1->setString(std::to_string(beforeLev));
    if (value2) value2->setString(std::to_string(curLev));
    // The player data already holds the energy after the rise, so the earlier amount is worked
    // back from it and the two levels.
    if (value3) value3->setString(std::to_string(energyBeforeLevelUp(energy, beforeLev, curLev)));
    if (value4) value4->setString(std::to_string(energy));
    MusicFactory::getInstance().playEffect_Shengji();
    if (shareVekMgr().getIsGuideExist()) onHc();
}

void ShengjiLayer::onHc(const Args&) {
    // Set before the removal, which may drop the last reference to this object. When init calls
    // this there is no parent yet, and the flag is what stops open from attaching the pop-up.
    closed_ = true;
    removeFromParentAndCleanup(true);
}

}  // namespace vek
