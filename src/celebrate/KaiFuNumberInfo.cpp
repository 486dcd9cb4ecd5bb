/*
 * Sends a typed gift code to the web server and reports the outcome as a toast. onSure collects
 * the player's data and a fresh ticket stamp, sets sending_ and starts the request; the reply goes
 * to sendBack while the dialog lives, or straight to a toast when it is gone. Both paths judge the
 * reply with giftCodeOutcome, so the player reads the same message either way.
 */
#include "celebrate/KaiFuNumberInfo.h"

#include "celebrate/KaiFuRules.h"
#include "core/WebTicket.h"
#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/engine/Label.h"
#include "host/services/http/HttpClient.h"
#include "host/ui/Toast1.h"
#include "hub/GiftCodeRules.h"

namespace vek {

namespace {

constexpr size_t kMaxLoggedReply = 512;

// A null node or one that is not a Label is skipped, so a layout may lack any of these texts.
void setText(const Ref<Node>& node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node.get())) label->setString(text);
}

}  // namespace

Ref<KaiFuNumberInfo> KaiFuNumberInfo::create() { return makeScreen<KaiFuNumberInfo>(); }

void KaiFuNumberInfo::bindings(LayoutBindings& b) {
    b.member("title", title);
    b.member("time", time);
    b.member("content", content);
    b.member("playerName", playerName);
    b.handler("onSure", &KaiFuNumberInfo::onSure);
    b.handler("onExit", &KaiFuNumberInfo::onExit);
}

void KaiFuNumberInfo::init() {
    // Both layouts load before the texts are set, since setText passes over members that are not
    // bound yet.
    CCBReaderLoad(kFrameLayout);
    CCBReaderLoad(kEntryLayout);
    setText(title, kTitle);
    setText(time, kTime);
    setText(content, kText);
}

void KaiFuNumberInfo::onSure(const Args&) {
    if (sending_) return;
    VekMgr& mgr = shareVekMgr();
    const WebTicketStamp stamp = webTicketNow();
    kaifu::GiftCodeFields fields;
    fields.card = playerName ? playerName->getRealString() : "";
    fields.platName = mgr.m_game_plat_name;
    fields.serverId = mgr.m_serverId;
    fields.roleName = mgr.getPlayerNameUTF8();
    fields.ticket = stamp.ticket;
    fields.time = stamp.time;
    const std::string url = appendQuery("http://" + mgr.getDomain() + kGiftCodePath, kaifu::giftCodeQuery(fields));
    // Set before the request starts, so that a reply delivered at once is not followed by a flag
    // that nobody clears.
    sending_ = true;
    // The reply toasts even when the dialog has gone; the dialog itself is held weakly.
    const WeakRef<KaiFuNumberInfo> weak = std::static_pointer_cast<KaiFuNumberInfo>(shared_from_this());
    hostHttp().get(url, "cdkey", [weak](const HttpRequest& request, bool success, const std::string& text, int status,
                                        const std::string& error) {
        logInfo("CD card msg:" + text.substr(0, kMaxLoggedReply));
        const GiftCodeOutcome outcome = giftCodeOutcome(success, text);
        const Ref<KaiFuNumberInfo> dialog = weak.lock();
        if (!dialog) {
            Toast1::createFromCCBI()->addWithStringAndFade(outcome.toast);
            return;
        }
        // The order matters: sendBack reads the success flag at 2 and the text at 3.
        dialog->sendBack(Args::of(request.tag, success, text, status, error));
    });
}

void KaiFuNumberInfo::sendBack(const Args& args) {
    // Cleared whatever the outcome, so the player can correct a refused code and press again.
    sending_ = false;
    const GiftCodeOutcome outcome = giftCodeOutcome(args.boolean(2), args.text(3));
    Toast1::createFromCCBI()->addWithStringAndFade(outcome.toast);
    // The parent is tested because onExit may already have removed the dialog while something else
    // kept it alive.
    if (outcome.closes && getParent()) {
        Ref<KaiFuNumberInfo> keep = std::static_pointer_cast<KaiFuNumberInfo>(shared_from_this());
        removeFromParentAndCleanup(true);
    }
}

void KaiFuNumberInfo::onExit(const Args&) {
    Ref<KaiFuNumberInfo> keep = std::static_pointer_cast<KaiFuNumberInfo>(shared_from_this());
    removeFromParentAndCleanup(true);
}

}  // namespace vek
