/*
 * Handles the buttons of the system menu. Feedback and settings replace the menu with a new dialog
 * on the running scene, the recharge entry shows a toast over it, and the login entry hands over
 * to another screen or to the channel SDK. Cancelling is the one path here that asks the hub to
 * show its buttons again.
 */
#include "hub/SystemLayer.h"

#include "core/Openers.h"
#include "core/host/HostServices.h"
#include "core/host/OwnAccounts.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/ui/Toast1.h"
#include "hub/GMLayer.h"
#include "hub/HubRules.h"
#include "hub/MainUILayer.h"
#include "hub/SetLayer.h"

namespace vek {

Ref<SystemLayer> SystemLayer::create() { return makeScreen<SystemLayer>(); }

void SystemLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.handler("onBackLogin", &SystemLayer::onBackLogin);
    b.handler("onBackServer", &SystemLayer::onBackServer);
    b.handler("onMoney", &SystemLayer::onMoney);
    b.handler("onGM", &SystemLayer::onGM);
    b.handler("onSet", &SystemLayer::onSet);
    b.handler("onCancel", &SystemLayer::onCancel);
}

void SystemLayer::init() { CCBReaderLoad(kLayout); }

void SystemLayer::onBackLogin(const Args&) {
    // With the game's own accounts the login screen opens directly; otherwise the SDK is asked to
    // log in. The menu does not remove itself in either case.
    if (useSelfAccounts()) {
        openScreen("backToLogin", false);
    } else {
        hostSdk().InvokeVoidMethod("SDK_LOGIN", "");
    }
}

void SystemLayer::onBackServer(const Args&) {}

void SystemLayer::onMoney(const Args&) { Toast1::createFromCCBI()->addWithStringAndFade(kTextRechargeClosed); }

void SystemLayer::onGM(const Args&) {
    // Removal can release the parent's reference, so this one keeps the menu alive until the
    // handler returns.
    Ref<SystemLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
    Ref<GMLayer> form = GMLayer::create();
    form->init();
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(form, 0);
}

void SystemLayer::onSet(const Args&) {
    Ref<SystemLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
    Ref<SetLayer> settings = SetLayer::create();
    // The dialog loads its layout before it joins the scene; without a running scene it is
    // released when the handler ends.
    settings->init();
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(settings, 0);
}

void SystemLayer::onCancel(const Args&) {
    // The hub may not exist, in which case the menu just closes.
    if (Ref<MainUILayer> hub = mainInstance()) hub->showAllBtn();
    removeFromParentAndCleanup(true);
}

}  // namespace vek
