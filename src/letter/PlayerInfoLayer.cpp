/*
 * Draws one player's record into a pop-up layout. init must run first: it loads the layout, finds
 * the slot backgrounds and sets the rectangle in which touches do not close the card.
 * setPlayerInfo then fills the labels, puts an icon on each worn slot and builds the figure. It
 * may be called again, as it removes the earlier icons and figure.
 */
#include "letter/PlayerInfoLayer.h"

#include "chat/ChatRules.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"

namespace vek {

namespace {

constexpr double kWidthScale = 1.43;
constexpr double kHeightScale = 1.25;

// A label the layout does not have is skipped, so the rest of the card is still drawn.
void show(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

// The icon frame of a goods record: its "iconId" (a number or a text) and ".png"; empty when
// the goods has no record or the record no icon.
std::string iconFrameOf(int goodsId) {
    // An icon number 1203 gives "1203.png" and a text "a7" gives "a7.png".
    const ValueRef record = shareMap().getPropFromId(goodsId);
    const ValueRef icon = record["iconId"];
    if (icon.isInt()) return std::to_string(icon.asInt64()) + ".png";
    if (icon.isString() && !icon.asString().empty()) return icon.asString() + ".png";
    return "";
}

}  // namespace

Ref<PlayerInfoLayer> PlayerInfoLayer::create() { return makeScreen<PlayerInfoLayer>(); }

void PlayerInfoLayer::bindings(LayoutBindings& b) {
    b.member("nameLabel", nameLabel);
    b.member("playerName", playerName);
    b.member("playerFaction", playerFaction);
    b.member("playerLevel", playerLevel);
    b.member("playerJob", playerJob);
    b.member("playerIcon", playerIcon);
    b.member("qxValue", qxValue);
    b.member("nlValue", nlValue);
    b.member("wgValue", wgValue);
    b.member("ngValue", ngValue);
    b.member("mzValue", mzValue);
    b.member("bjValue", bjValue);
    b.member("ctValue", ctValue);
    b.member("sdValue", sdValue);
    b.member("hnValue", hnValue);
    b.member("wfValue", wfValue);
    b.member("nfValue", nfValue);
    b.member("sbValue", sbValue);
    b.member("jrValue", jrValue);
    b.member("gdValue", gdValue);
    b.member("mainBg", mainBg);
    b.member("stone", stone);
}

void PlayerInfoLayer::init() {
    CCBReaderLoad(kLayout);
    // The backgrounds are the nodes named zb1 to zb8; index 0 stays unused so that slot numbers
    // match those in the card.
    for (int slot = 1; slot <= kCardSlots; ++slot) zb_[slot] = getNode("zb" + std::to_string(slot));
    if (!mainBg) return;
    const Point p = mainBg->getPosition();
    const Size s = mainBg->getContentSize();
    // The background is scaled up, then cut by 30 on the left and right and by 20 at the top and
    // bottom, which keeps the rectangle centred on its position. A 400 by 400 background at (500,
    // 300) gives x 244, y 70, width 512 and height 460.
    setAllowSize(p.x - s.width / 2 * kWidthScale + 30, p.y - s.height / 2 * kHeightScale + 20,
                 s.width * kWidthScale - 60, s.height * kHeightScale - 40);
}

Ref<Sprite> PlayerInfoLayer::iconOf(int slot) const {
    // The range is tested before indexing, so slot 0 or 9 gives null.
    return slot >= 1 && slot <= kCardSlots ? icons_[slot] : nullptr;
}

void PlayerInfoLayer::setPlayerInfo(const PlayerCard& card) {
    // The name is shortened while still in GB2312 and converted afterwards; both name labels get
    // the short form.
    const std::string shortName = UtilTools::GB2312ToUTF8(chatShortName(card.name));
    show(nameLabel, shortName);
    show(playerName, shortName);
    if (playerIcon) playerIcon->setDisplayFrame("head" + std::to_string(card.head) + ".png");
    show(playerFaction, UtilTools::GB2312ToUTF8(card.faction));
    show(playerLevel, std::to_string(card.level));
    show(playerJob, jobText(card.job));
    // Holds pointers to the label members next to their values, so a pair in the wrong order would
    // show a number under another label.
    const std::pair<const Ref<Label>*, long long> values[] = {
        {&qxValue, card.qx}, {&nlValue, card.nl}, {&wgValue, card.wg}, {&ngValue, card.ng}, {&mzValue, card.mz},
        {&bjValue, card.bj}, {&ctValue, card.ct}, {&sdValue, card.sd}, {&hnValue, card.hn}, {&wfValue, card.wf},
        {&nfValue, card.nf}, {&sbValue, card.sb}, {&jrValue, card.jr}, {&gdValue, card.gd},
    };
    for (const auto& [label, value] : values) show(*label, std::to_string(value));

    for (int slot = 1; slot <= kCardSlots; ++slot) {
        // Cleared before the checks below, so a slot that is empty or has no icon on the new card
        // does not keep the old one.
        if (icons_[slot]) icons_[slot]->removeFromParentAndCleanup(true);
        icons_[slot] = nullptr;
        const Ref<Node>& background = zb_[slot];
        if (card.equip[slot] == 0 || !background) continue;
        const std::string frame = iconFrameOf(card.equip[slot]);
        if (frame.empty()) continue;
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(frame);
        icon->setScale(kIconScale);
        const Size size = background->getContentSize();
        // The icon is a child of the background, so half the background's size is its centre.
        icon->setPosition(size.width / 2, size.height / 2);
        background->addChild(icon);
        icons_[slot] = icon;
    }

    // Done before figure_ is overwritten, since the old figure could not be reached afterwards and
    // would stay on show.
    if (figure_) figure_->removeFromParentAndCleanup(true);
    // Of the worn items only slot 4, the clothes, and slot 1, the weapon, are passed to the
    // figure.
    figure_ = VEKSceneRole::create(card.head, "", "", 0, 1, card.bone, card.equip[4], card.hair, card.equip[1],
                                   card.color);
    if (stone) {
        // Centred across the stone and 60 above its bottom edge; without a stone the figure goes
        // on the layer itself with no position set here.
        figure_->setPosition(stone->getContentSize().width / 2, kFigureLift);
        stone->addChild(figure_);
    } else {
        addChild(figure_);
    }
}

}  // namespace vek
