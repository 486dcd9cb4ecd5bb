/*
 * Checks a typed name and notice locally, then asks the server to found a faction. The layout's
 * create button leads to onCreate, which either stops with a toast or the gold prompt, or sends
 * the request with onCreateBack as its handler. A successful reply moves the home tab and the
 * window's tab buttons on through the weakly held list page. Text is UTF-8 on screen and GB2312 in
 * the request, so typed text is converted on its way out.
 */
#include "faction/FactionCreate.h"

#include "core/Openers.h"
#include "core/host/ForbiddenWords.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionOther.h"
#include "faction/FactionRequests.h"
#include "faction/FactionRules.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr const char* kOnRecharge = "MainUILayer.onRecharge";

// The gold prompt's OK; it outlives the dialog that showed it.
void goldPromptSure() {
    // The window is closed before the recharge screen opens. getFactionMain gives null once the
    // window has gone, and then only the recharge screen opens.
    if (Ref<FactionMainLayer> shell = getFactionMain()) shell->onExit(Args());
    openScreen(kOnRecharge);
}

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

}  // namespace

Ref<FactionCreate> FactionCreate::create() { return makeScreen<FactionCreate>(); }

void FactionCreate::bindings(LayoutBindings& b) {
    b.member("nameInput", nameInput);
    b.member("noticeInput", noticeInput);
    b.handler("onCreate", &FactionCreate::onCreate);
}

void FactionCreate::init(const Ref<FactionOther>& list) {
    CCBReaderLoad(kLayout);
    setAllowSize(kContent.origin.x, kContent.origin.y, kContent.size.width, kContent.size.height);
    list_ = list;
}

void FactionCreate::showGoldPrompt() {
    Ref<Dialog2> prompt = Dialog2::createFromCCBI();
    prompt->setQulCallBack(Callback([](const Args&) { goldPromptSure(); }));
    prompt->addWithString(shareVekMgr().getStringFromKey("dialog_gold"));
}

void FactionCreate::onCreate(const Args&) {
    VekMgr& mgr = shareVekMgr();
    const std::string typedName = nameInput ? nameInput->getRealString() : "";
    const std::string typedNotice = noticeInput ? noticeInput->getRealString() : "";
    const long long gold = mgr.getPlayerData().gBase["gold"].asInt64(0);
    // With too little gold the word filter is not run and an empty string stands in for its
    // result. The gold is read at each press, so a later press sees a changed balance.
    const FoundingVerdict verdict =
        checkFounding(gold, typedName, gold < kFoundingGold ? std::string() : getUnableFirstWord(typedName));
    switch (verdict.check) {
        case FoundingCheck::GoldPrompt: return showGoldPrompt();
        case FoundingCheck::EmptyName: return toast(mgr.getStringFromKey("error_nullgroupname"));
        case FoundingCheck::IllegalName: return toast(mgr.getStringFromKey("error_illegalgroupname"));
        case FoundingCheck::ForbiddenWord: return toast(std::string(kTextForbiddenWord) + verdict.word);
        case FoundingCheck::Send: break;
    }
    Value members = Value::object();
    members.set("groupName", UtilTools::UTF8ToGB2312(typedName));
    members.set("title", foundingTitle(UtilTools::UTF8ToGB2312(typedNotice), mgr.getStringFromKey("welcome_to_group")));
    sendFactionCommand(GROUP_CREATE_CMD, register_(this, &FactionCreate::onCreateBack), members);
}

void FactionCreate::onCreateBack(const Args& args) {
    // Holds the dialog until the handler returns, since the removal at the end may drop the last
    // other reference.
    const Ref<Node> keep = refOf(this);
    const ValueRef reply = args.value(2);
    if (factionSucceeded(reply)) {
        toastFactionDesp(reply);
        // The list page, its home tab and the window may each be gone by now, so every link is
        // checked and the rest is skipped.
        const Ref<FactionOther> list = list_.lock();
        const Ref<FactionFirstPaperLayer> home = list ? list->home() : nullptr;
        if (home) home->chooseInfo(2);
        if (Ref<FactionMainLayer> shell = home ? home->shell() : nullptr) shell->setFactionBtn();
    } else {
        const ValueRef desp = reply["desp"];
        // This refusal is recognised by its text, compared after conversion to UTF-8. A reply
        // whose desp is no string counts as empty text.
        if (isFoundingGoldRefusal(UtilTools::GB2312ToUTF8(desp.isString() ? desp.asString() : ""))) {
            showGoldPrompt();
        } else {
            toastFactionDesp(reply);
        }
    }
    removeFromParentAndCleanup(true);
}

void FactionCreate::onDialog2Sure(const Args&) { goldPromptSure(); }

}  // namespace vek
