/*
 * Shows a number in bitmap digits, puts a sparkle on the tagged buttons and keeps the exit button
 * transparent until onSend fades it in. initLayer must come first, since it loads the layout that
 * binds the nodes.
 */
#include "sign/LoginReward.h"

#include "core/host/UtilTools.h"
#include "host/engine/Actions.h"
#include "host/engine/LabelAtlas.h"

namespace vek {

namespace {
constexpr double kDigitWidth = 24;
constexpr double kDigitHeight = 32;
constexpr char kFirstDigit = '0';
}  // namespace

Ref<LoginReward> LoginReward::create() { return makeScreen<LoginReward>(); }

void LoginReward::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("numNode", numNode);
    b.member("btnMenu", btnMenu);
    b.member("exitBtn", exitBtn);
    b.handler("onSend", &LoginReward::onSend);
    b.handler("onExit", &LoginReward::onExit);
}

void LoginReward::initLayer(int count) {
    CCBReaderLoad(kLayout);
    if (numNode) {
        // Glyphs are picked by their distance from '0', each 24 wide, so '7' starts 168 into the
        // strip.
        numNode->addChild(LabelAtlas::create(std::to_string(count), kDigits, kDigitWidth, kDigitHeight, kFirstDigit));
    }
    for (int tag = 1; btnMenu && tag <= kButtons; ++tag) {
        const Ref<Node> button = btnMenu->getChildByTag(tag);
        // A missing button or a sparkle that fails to load skips that tag only; the remaining
        // buttons are still decorated.
        if (!button) continue;
        Ref<Node> sparkle = UtilTools::loadCCBIFromFile(kSparkle);
        if (!sparkle) continue;
        const Size size = button->getContentSize();
        sparkle->setPosition({size.width / 2, size.height / 2});
        button->addChild(sparkle, 1, kSparkleTag);
    }
    // Only the opacity changes here, which is what the later fade-in raises.
    if (exitBtn) exitBtn->setOpacity(0);
}

// The reward is the server's; the dialog only lets its exit appear.
void LoginReward::onSend(const Args&) { showExit(); }

void LoginReward::showExit() {
    if (exitBtn) exitBtn->runAction(FadeIn::create(kExitFadeSeconds));
}

void LoginReward::onExit(const Args&) {
    // Holds the dialog while it removes itself, as the parent may own the last reference.
    Ref<LoginReward> keep = std::static_pointer_cast<LoginReward>(shared_from_this());
    removeFromParentAndCleanup(true);
}

}  // namespace vek
