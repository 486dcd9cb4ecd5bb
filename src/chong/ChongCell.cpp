/*
 * Fills the recharge window's cells once, at init, from the catalogue and, for the monthly card,
 * the player's data and the server time. Each init loads its layout first, because the nodes are
 * then looked up by name. A cell does not follow later changes; new data needs a new cell.
 */
#include "chong/ChongCell.h"

#include "core/host/VekMgr.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Sprite.h"

namespace vek {

void setChongText(const Ref<Node>& node, const std::string& text) {
    // A null node passes through both casts as null, so callers hand over getNode results
    // untested.
    if (auto label = std::dynamic_pointer_cast<Label>(node)) label->setString(text);
    if (auto atlas = std::dynamic_pointer_cast<LabelAtlas>(node)) atlas->setString(text);
}

Ref<ChongMonthCell> ChongMonthCell::create() { return makeScreen<ChongMonthCell>(); }

void ChongMonthCell::init(const ChongData& catalogue) {
    CCBReaderLoad(kLayout);
    const chong::MonthCardOffer& card = catalogue.getYue();
    setChongText(getNode("lbTitle"), chong::monthCardTitle(card.yb));
    setChongText(getNode("lbPrice"), chong::monthCardPriceText(card.rmb));
    VekMgr& mgr = shareVekMgr();
    // This one optional decides both what is visible and which text is set, so the days left and
    // the description do not show together.
    const std::optional<long long> left =
        chong::monthCardSecondsLeft(mgr.getPlayerData().gBase["monthCard"].asString(), mgr.getServerTime());
    const Ref<Node> desc = getNode("lbDesc");
    const Ref<Node> daysText = getNode("lbDaysText");
    const Ref<Node> days = getNode("lbDays");
    if (desc) desc->setVisible(!left);
    if (daysText) daysText->setVisible(left.has_value());
    if (days) days->setVisible(left.has_value());
    if (left) {
        setChongText(days, std::to_string(chong::wholeDays(*left)));
    } else {
        setChongText(desc, chong::monthCardDescription(card.daily));
    }
}

Ref<ChongCell> ChongCell::create() { return makeScreen<ChongCell>(); }

void ChongCell::init(const ChongData& catalogue, int i) {
    CCBReaderLoad(kLayout);
    const std::optional<chong::PackageOffer> package = catalogue.getPuByIndex(i);
    // An index outside the catalogue leaves the cell as its layout loaded it.
    if (!package) return;
    if (const Ref<Node> holder = getNode("iconNd")) {
        // Clears whatever the layout placed in the holder, so that the new icon does not lie on
        // top of it.
        holder->removeAllChildrenWithCleanup(true);
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(chong::goldIconFrame(package->yb));
        // Half the holder's size: 80 × 60 gives (40, 30).
        icon->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        holder->addChild(icon);
    }
    setChongText(getNode("lbGold"), std::to_string(package->yb));
    setChongText(getNode("lbPrice"), chong::packagePriceText(package->rmb));
    // The package's gold amount is the key that isHaveShou looks for.
    setChongText(getNode("lbBonus"), chong::bonusLine(*package, catalogue.isHaveShou(package->yb)));
}

}  // namespace vek
