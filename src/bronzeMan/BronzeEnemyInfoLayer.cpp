/*
 * Fills an enemy's card and switches it between two looks. After init the card has its enter
 * button and no beaten sign; setBtnHide() turns it into the beaten look and must follow init,
 * which binds the nodes and hides the sign.
 */
#include "bronzeMan/BronzeEnemyInfoLayer.h"

#include "core/host/CColorUtil.h"
#include "core/host/UtilTools.h"

namespace vek {

Ref<BronzeEnemyInfoLayer> BronzeEnemyInfoLayer::create() { return makeScreen<BronzeEnemyInfoLayer>(); }

void BronzeEnemyInfoLayer::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("headPic", headPic);
    b.member("headBg", headBg);
    b.member("flagPic", flagPic);
    b.member("enterBtn", enterBtn);
    b.member("level", level);
    b.member("name", name);
    b.member("number", number);
    b.handler("onEnter", &BronzeEnemyInfoLayer::onEnter);
}

void BronzeEnemyInfoLayer::init(const TrialEnemy& enemy) {
    CCBReaderLoad(kLayout);
    // Touches count as inside from x 180 to 780 and y 190 to 390.
    setAllowSize(180, 190, 600, 200);
    if (headPic) headPic->setDisplayFrame("head" + std::to_string(enemy.head) + ".png");
    if (level) level->setString("Lv." + std::to_string(enemy.lev));
    if (name) name->setString(UtilTools::GB2312ToUTF8(enemy.shortName));
    // The stage is optional: 7 gives "7/18", none gives an empty text.
    if (number) number->setString(enemy.round ? std::to_string(*enemy.round) + "/18" : "");
    // The layout's holders say how many arts fit.
    for (size_t i = 0; i < enemy.kf.size(); ++i) {
        // Holders are numbered from 1 and the first missing one ends the loop, so five arts on a
        // card with three holders show the first three.
        const Ref<Node> holder = getNode("kongfuBg" + std::to_string(i + 1));
        if (!holder) break;
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName("ico_" + std::to_string(enemy.kf[i].id) + ".png");
        const Size size = holder->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        holder->addChild(icon, 0, kArtIconTag);
    }
    if (flagPic) flagPic->setVisible(false);
}

// Unlike a confirmation, this leaves the card open; closing it is up to the action, and the
// reference covers that case.
void BronzeEnemyInfoLayer::onEnter(const Args&) {
    if (!enter_) return;
    const Ref<Node> keep = refOf(this);
    const Callback enter = enter_;
    enter();
}

void BronzeEnemyInfoLayer::setBtnHide() {
    if (enterBtn) {
        enterBtn->removeFromParentAndCleanup(true);
        // Cleared so that a second call does not remove the button again.
        enterBtn = nullptr;
    }
    if (flagPic) flagPic->setVisible(true);
    if (headPic) CColorUtil::addGray(headPic);
    if (headBg) CColorUtil::addGray(headBg);
}

}  // namespace vek
