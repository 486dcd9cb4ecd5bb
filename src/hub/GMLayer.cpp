/*
 * Runs the feedback form from choosing a category to the service's reply. The category buttons go
 * through choose, which sets title; onSure collects the fields, has them signed with the salt and
 * posts them, and onReply shows the result. sending_ blocks a second send while requestId_ lets
 * onExit cancel the running one. Only a successful reply or the close control removes the form
 * here.
 */
#include "hub/GMLayer.h"

#include "core/host/HostServices.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/ControlButton.h"
#include "host/engine/MenuItem.h"
#include "host/services/http/HttpClient.h"
#include "host/ui/Toast1.h"
#include "hub/FeedbackRules.h"
#include "hub/HubSettings.h"
#include "hub/MainUILayer.h"

namespace vek {

namespace {
// The buttons are bound as plain nodes, so both control types are tried; a null or another kind of
// node is left alone.
void setEnabled(const Ref<Node>& control, bool enabled) {
    if (auto item = std::dynamic_pointer_cast<MenuItem>(control)) item->setEnabled(enabled);
    if (auto button = std::dynamic_pointer_cast<ControlButton>(control)) button->setEnabled(enabled);
}
}  // namespace

Ref<GMLayer> GMLayer::create() { return makeScreen<GMLayer>(); }

void GMLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("inputTxt", inputTxt);
    b.member("btnBug", btnBug);
    b.member("btnComplain", btnComplain);
    b.member("btnAdvise", btnAdvise);
    b.handler("onBug", &GMLayer::onBug);
    b.handler("onComplain", &GMLayer::onComplain);
    b.handler("onAdvise", &GMLayer::onAdvise);
    b.handler("onSure", &GMLayer::onSure);
    b.handler("onExit", &GMLayer::onExit);
}

void GMLayer::init() {
    CCBReaderLoad(kLayout);
    // Matches no button press: choose is not called, so the buttons keep the enabled state of the
    // layout until the first one is pressed.
    title = "bug";
}

void GMLayer::choose(const Ref<Node>& pressed, const char* category) {
    // The three buttons work as a radio group: the pressed one is disabled to mark the choice, the
    // other two are enabled again.
    for (const Ref<Node>& button : {btnBug, btnComplain, btnAdvise}) setEnabled(button, button != pressed);
    title = category;
}

void GMLayer::onBug(const Args&) { choose(btnBug, "bug"); }
void GMLayer::onComplain(const Args&) { choose(btnComplain, "Complain"); }
void GMLayer::onAdvise(const Args&) { choose(btnAdvise, "Advise"); }

void GMLayer::onSure(const Args&) {
    if (sending_) return;
    HubSettings& settings = rt().get<HubSettings>();
    if (settings.feedbackSalt.empty()) {
        // Unsigned feedback would be refused by the service: nothing is sent.
        if (!settings.saltMissingLogged) logWarn("feedback: the feedback salt setting (VEK_FEEDBACK_SALT) is not set");
        // The flag lives in the shared settings, not in the form, so reopening the form does not
        // repeat the warning.
        settings.saltMissingLogged = true;
        Toast1::createFromCCBI()->addWithStringAndFade(kTextFeedbackFailed);
        return;
    }
    VekMgr& mgr = shareVekMgr();
    FeedbackInput input;
    input.serverId = std::to_string(mgr.m_serverId);
    input.platUserName = mgr.m_game_plat_name;
    // The role name is held in GB2312 and the form needs UTF-8.
    input.userName = UtilTools::GB2312ToUTF8(mgr.getPlayerName());
    input.title = title;
    input.content = inputTxt ? inputTxt->getText() : "";
    input.time = mgr.getServerTime();
    const std::string body = encodeForm(feedbackFields(input, settings.feedbackSalt));

    sending_ = true;
    logInfo("feedback: sending a " + title + " report");
    // The callback holds only a weak reference, so a running request does not keep the form alive
    // and a reply to a destroyed form is dropped.
    WeakRef<GMLayer> weak = refOf(this);
    requestId_ = hostHttp().post(
        mgr.m_manage_url() + kFeedbackPath, body, "feedback",
        [weak](const HttpRequest&, bool success, const std::string& text, int, const std::string&) {
            if (Ref<GMLayer> self = weak.lock()) self->onReply(success, text);
        });
}

void GMLayer::onReply(bool success, const std::string& text) {
    // Both are reset before the checks below, so after a failure the form stays open with its text
    // and can be sent again.
    requestId_ = 0;
    sending_ = false;
    if (!isRunning()) return;
    if (!feedbackSucceeded(success, text)) {
        Toast1::createFromCCBI()->addWithStringAndFade(kTextFeedbackFailed);
        return;
    }
    Toast1::createFromCCBI()->addWithStringAndFade(kTextFeedbackSent);
    // Keeps the form alive until the method returns, as removal may drop the last other reference.
    Ref<GMLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

void GMLayer::onExit(const Args&) {
    // Cancelled first, so that the request does not outlast the form it reports to.
    if (requestId_ != 0) hostHttp().cancel(requestId_);
    requestId_ = 0;
    // The hub may not exist; the form closes all the same.
    if (Ref<MainUILayer> hub = mainInstance()) hub->showAllBtn();
    Ref<GMLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
