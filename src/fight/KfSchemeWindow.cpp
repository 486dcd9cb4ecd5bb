/*
 * Assembles an editor window from two layouts, then hands the stored scheme to buildEditor, which
 * needs the nodes those layouts bind. Edits stay in the window until requestNewSkill sends them.
 * reportRefusedSave captures nothing of the window and can therefore run after it is gone.
 */
#include "fight/KfSchemeWindow.h"

#include "core/GlobalData.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/FightPrepRules.h"
#include "host/ui/Toast1.h"

namespace vek {

void KfSchemeWindow::bindings(LayoutBindings& b) {
    KfSlotEditor::bindings(b);
    b.member("titleTxt", titleTxt);
    b.member("helpBtn", helpBtn);
    b.member("curTxt", curTxt);
    b.member("hpTxt", hpTxt);
    b.member("hpBg", hpBg);
    b.handler("onExit", &KfSchemeWindow::onExit);
    b.handler("onFight", &KfSchemeWindow::onFight);
}

void KfSchemeWindow::initWindow(const WindowLook& look) {
    CCBReaderLoad(kFrameLayout);
    CCBReaderLoad(look.layout);
    if (helpBtn && !look.keepsHelp) helpBtn->removeFromParentAndCleanup(true);
    for (const Ref<Node>& part : {curTxt, hpTxt, hpBg}) {
        if (part) part->removeFromParentAndCleanup(true);
    }
    if (titleTxt) titleTxt->setString(look.title);
    buildEditor(GlobalData::getInstance().getKf(look.scheme), look.scheme, look.offer, look.openAtFirstRow);
}

void KfSchemeWindow::requestNewSkill(Callback handler) {
    shareVekMgr().sendMsgFromQul(schemeSaveRequest(Value(flag), scheme(), std::nullopt), std::move(handler));
}

void KfSchemeWindow::onExit(const Args&) { close(); }

void KfSchemeWindow::close() {
    // Removal may drop the last other reference; this one keeps the object alive until the
    // function returns.
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    removeFromParentAndCleanup(true);
}

Callback reportRefusedSave() {
    return Callback([](const Args& args) {
        const ValueRef reply = args.value(2);
        // An accepted save stays silent, and so does a refusal whose text is empty.
        if (saveAccepted(reply)) return;
        const std::string desp = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        if (!desp.empty()) Toast1::createFromCCBI()->addWithStringAndFade(desp);
    });
}

}  // namespace vek
