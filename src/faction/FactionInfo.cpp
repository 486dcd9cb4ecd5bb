/*
 * Shows the player's own faction and sends the changes made to it. The info request made in init
 * comes back to onInfoBack, which stores the record, fills the labels and passes a hint on to the
 * window. The player's position in that record decides which buttons show and whether the notice
 * can be edited. Dismissing and leaving first go through a confirmation dialog; after the server
 * agrees, the home tab is told to move on.
 */
#include "faction/FactionInfo.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionConfirm.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionLabels.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionRequests.h"
#include "host/base/Log.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<FactionInfo> FactionInfo::create() { return makeScreen<FactionInfo>(); }

void FactionInfo::bindings(LayoutBindings& b) {
    b.member("name", name);
    b.member("master", master);
    b.member("num", num);
    b.member("reputation", reputation);
    b.member("level", level);
    b.member("post", post);
    b.member("contribute", contribute);
    b.member("noticeFd", noticeFd);
    b.member("dismissBtn", dismissBtn);
    b.member("replyBtn", replyBtn);
    b.member("quitBtn", quitBtn);
    b.member("otherBtn", otherBtn);
    b.handler("onDismiss", &FactionInfo::onDismiss);
    b.handler("onReply", &FactionInfo::onReply);
    b.handler("onQuit", &FactionInfo::onQuit);
    b.handler("onOther", &FactionInfo::onOther);
}

void FactionInfo::init(const Ref<FactionFirstPaperLayer>& home, Callback hint) {
    CCBReaderLoad(kLayout);
    home_ = home;
    hintCallback_ = std::move(hint);
    getFactionInfo();
}

void FactionInfo::getFactionInfo() { sendFactionCommand(GROUP_INFO_CMD, register_(this, &FactionInfo::onInfoBack)); }

std::pair<std::optional<int>, std::optional<int>> FactionInfo::getFactionLevAndNum() const {
    // Both values stay empty until a reply has brought a group, so callers must handle the missing
    // case.
    if (!group_) return {};
    return {group_->level, group_->members};
}

void FactionInfo::onInfoBack(const Args& args) {
    const FactionInfoRecord record = readFactionInfo(args.value(2));
    // The hint is replaced by each reply, but the group is not: a reply without one leaves the
    // last group and its labels in place.
    hint_ = record.hint;
    if (record.group) {
        group_ = record.group;
        fill(*group_);
    }
    // The window hears only of hints that want attention.
    if (hint_.wantsAttention()) hintCallback_(hintValue(hint_));
}

// Names and the notice arrive in GB2312 and are converted for display. The leader's name is
// shortened while still in GB2312 and converted afterwards.
void FactionInfo::fill(const FactionGroup& g) {
    setLabelText(name, UtilTools::GB2312ToUTF8(g.groupname));
    setLabelText(master, UtilTools::GB2312ToUTF8(chatShortName(g.leader)));
    setLabelText(num, std::to_string(g.members));
    setLabelText(reputation, std::to_string(g.prestige));
    setLabelText(level, std::to_string(g.level));
    setLabelText(post, positionText(g.myp));
    setLabelText(contribute, std::to_string(g.exploit));
    // The position alone picks the controls, so a changed position shows only after the next info
    // reply.
    const OwnControls controls = ownControlsFor(g.myp);
    if (noticeFd) {
        // Set before the callback, so showing the notice sends nothing.
        noticeFd->setChangeTextForQul(Callback());
        noticeFd->setText(UtilTools::GB2312ToUTF8(g.notice));
        noticeFd->setChangeTextForQul(register_(this, &FactionInfo::onNoticeChanged));
        noticeFd->setTypingEnabled(controls.noticeTyping);
    }
    if (dismissBtn) dismissBtn->setVisible(controls.dismiss);
    if (replyBtn) replyBtn->setVisible(controls.reply);
    if (quitBtn) quitBtn->setVisible(controls.quit);
    if (otherBtn) otherBtn->setVisible(controls.other);
}

void FactionInfo::onNoticeChanged(const Args&) {
    if (!noticeFd) return;
    Value members = Value::object();
    members.set("notice", UtilTools::UTF8ToGB2312(noticeFd->getText()));
    // The empty callback means no reply is handled here, and a refusal changes nothing on this
    // page.
    sendFactionCommand(GROUP_NOTICE_CMD, Callback(), members);
}

void FactionInfo::onReply(const Args&) {
    const FactionPageMakers& makers = factionPageMakers();
    if (!makers.apply) {
        logWarn("faction window: no join-request dialog is registered");
        return;
    }
    // Before any group has arrived the dialog is made from a default FactionGroup, so this can be
    // pressed early.
    const FactionGroup g = group_.value_or(FactionGroup{});
    if (Ref<Node> dialog = makers.apply(refOf(this), UtilTools::GB2312ToUTF8(g.groupname), g.level, g.members)) {
        addChild(dialog);
    }
}

void FactionInfo::onOther(const Args&) {
    // The tag tells the home tab whether the faction was founded here; without a home tab the
    // press does nothing.
    if (Ref<FactionFirstPaperLayer> h = home_.lock()) h->chooseOther(ownListTag(h->isNewCreate()));
}

void FactionInfo::onDismiss(const Args&) {
    Ref<FactionDismiss> dialog = FactionDismiss::create();
    // The dialog holds this page weakly and is added as its child, so it leaves the screen
    // together with the page.
    dialog->dismissInit(refOf(this));
    addChild(dialog);
}

void FactionInfo::onQuit(const Args&) {
    Ref<FactionQuit> dialog = FactionQuit::create();
    dialog->quitInit(refOf(this));
    addChild(dialog);
}

void FactionInfo::dismiss() { sendFactionCommand(GROUP_DISMISS_CMD, register_(this, &FactionInfo::onDismissBack)); }

void FactionInfo::quit() { sendFactionCommand(GROUP_QUIT_CMD, register_(this, &FactionInfo::onQuitBack)); }

void FactionInfo::onDismissBack(const Args& args) {
    const ValueRef reply = args.value(2);
    // A refusal only shows the server's text; the page and the home tab's flags stay as they were.
    if (!factionSucceeded(reply)) return toastFactionDesp(reply);
    Toast1::createFromCCBI()->addWithStringAndFade(kTextDismissed);
    if (Ref<FactionFirstPaperLayer> h = home_.lock()) h->chooseOther(1);
}

void FactionInfo::onQuitBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) return toastFactionDesp(reply);
    Toast1::createFromCCBI()->addWithStringAndFade(kTextLeft);
    if (Ref<FactionFirstPaperLayer> h = home_.lock()) {
        // The flag is cleared before chooseOther, because that passes the stored flags to
        // homeStep.
        h->setHaveFaction(false);
        h->chooseOther(1);
    }
}

}  // namespace vek
