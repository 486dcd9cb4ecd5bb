/*
 * Redeems a typed gift code with one GET request and shows the outcome as a toast. onSure builds
 * the address and starts the request, sendBack reads the reply, and onCancel drops a running
 * request and closes. They share requestId_, which is not 0 while a request is running and blocks
 * a second press.
 */
#include "hub/CdkeyLayer.h"

#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/services/http/HttpClient.h"
#include "host/services/http/UrlEncoding.h"
#include "host/ui/Toast1.h"
#include "hub/GiftCodeRules.h"

namespace vek {

Ref<CdkeyLayer> CdkeyLayer::create() { return makeScreen<CdkeyLayer>(); }

void CdkeyLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("playerName", playerName);
    b.handler("onSure", &CdkeyLayer::onSure);
    b.handler("onCancel", &CdkeyLayer::onCancel);
}

void CdkeyLayer::init() { CCBReaderLoad(kLayout); }

void CdkeyLayer::onSure(const Args&) {
    if (requestId_ != 0) return;
    VekMgr& mgr = shareVekMgr();
    GiftCodeInput input;
    // Despite its name, playerName is the input holding the code; if the layout bound none, an
    // empty code is sent.
    input.card = playerName ? playerName->getRealString() : "";
    input.platUserName = mgr.m_game_plat_name;
    input.serverId = std::to_string(mgr.m_serverId);
    input.player = mgr.getPlayerNameUTF8();
    const std::string url = appendQuery("http://" + mgr.getDomain() + kGiftCodePath, giftCodeQuery(input));
    logInfo("gift code: redeeming a card");
    Callback back = register_(this, &CdkeyLayer::sendBack);
    requestId_ = hostHttp().get(
        url, "cdkey", [back](const HttpRequest& request, bool success, const std::string& text, int status,
                              const std::string& error) { back(request.tag, success, text, status, error); });
}

void CdkeyLayer::sendBack(const Args& args) {
    // Cleared before any return, so the player can try again after a failed code.
    requestId_ = 0;
    if (!isRunning()) return;
    const GiftCodeOutcome outcome = giftCodeOutcome(args.boolean(2), args.text(3));
    Toast1::createFromCCBI()->addWithStringAndFade(outcome.toast);
    if (outcome.closes) {
        // Removal may drop the last other reference; this one keeps the dialog alive until the
        // method returns.
        Ref<CdkeyLayer> keep = refOf(this);
        removeFromParentAndCleanup(true);
    }
}

void CdkeyLayer::onCancel(const Args&) {
    if (requestId_ != 0) hostHttp().cancel(requestId_);
    requestId_ = 0;
    Ref<CdkeyLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
