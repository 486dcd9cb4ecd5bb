/*
 * Fills the character sheet from the player data and works out its attribute figures. initLayer
 * loads the layout, stores the meridian parts in jmTable and then writes the labels, the
 * experience text and the bar. Totals combine that stored table with tables and hero data fetched
 * anew on each call through onHost. After a change in the meridian parts, setJM must therefore run
 * before updateInfo for the totals to follow.
 */
#include "package/AttributeLayer.h"

#include <string>
#include <utility>

#include "core/PlayerProperty.h"
#include "core/host/DataMap.h"
#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "host/engine/ProgressTimer.h"
#include "package/GoodsIcon.h"
#include "package/PackageAttribute.h"
#include "package/PackageRules.h"

namespace vek {

namespace {

// The value labels, by attribute id 1 to 12.
constexpr std::pair<int, const char*> kValueLabels[] = {
    {PlayerProperty::qx, "qxValue"}, {PlayerProperty::sd, "sdValue"}, {PlayerProperty::wg, "wgValue"},
    {PlayerProperty::wf, "wfValue"}, {PlayerProperty::ng, "ngValue"}, {PlayerProperty::nf, "nfValue"},
    {PlayerProperty::mz, "mzValue"}, {PlayerProperty::sb, "sbValue"}, {PlayerProperty::bj, "bjValue"},
    {PlayerProperty::jr, "jrValue"}, {PlayerProperty::ct, "ctValue"}, {PlayerProperty::gd, "gdValue"},
};

// Runs a computation on the host's tables and hero sheet and returns its result by value, so no
// reference to them outlives the callback. The result type is deduced from the computation and
// starts value-initialised: a number is 0 and the array all zeros if the callback is not run.
template <class F>
auto onHost(F&& compute) {
    decltype(compute(std::declval<const PropertyTables&>(), std::declval<const HeroSheet&>())) result{};
    withHostSheet([&](const PropertyTables& tables, const HeroSheet& hero) { result = compute(tables, hero); });
    return result;
}

}  // namespace

Ref<AttributeLayer> AttributeLayer::create() { return makeScreen<AttributeLayer>(); }

void AttributeLayer::bindings(LayoutBindings& b) {
    b.member("playerIcon", playerIcon);
    b.member("playerName", playerName);
    b.member("playerLevel", playerLevel);
    b.member("playerFaction", playerFaction);
    b.member("expNode", expNode);
    b.member("rateExp", rateExp);
}

void AttributeLayer::initLayer(const Args&) {
    CCBReaderLoad(kLayout);
    // Must precede updateInfo, whose totals read jmTable; otherwise they would be computed with
    // meridian parts of 0.
    setJM();
    updateInfo();
}

void AttributeLayer::updateInfo() {
    const PlayerData& data = shareVekMgr().getPlayerData();
    const int level = data.gRole["lev"].asInt(0);
    if (playerIcon) playerIcon->setDisplayFrame("head" + std::to_string(data.gRole["head"].asInt(0)) + ".png");
    if (playerName) playerName->setString(shownRoleName());
    if (playerLevel) playerLevel->setString(std::to_string(level));
    // The guild name is stored as GB2312 and converted for the label; an empty one shows a fixed
    // text instead.
    const std::string faction = data.gRole["guild"].asString();
    if (playerFaction) playerFaction->setString(faction.empty() ? "无" : UtilTools::GB2312ToUTF8(faction));

    // The lookup takes the level less one, so a level 1 player asks for 0. A missing number counts
    // as 0.
    const long long maximum = shareMap().getExpFromLv(level - 1).asInt64(0);
    const long long current = data.gRole["exp"].asInt64(0);
    if (expNode) {
        Ref<StrokeLabel> text = StrokeLabel::create(std::to_string(current) + "/" + std::to_string(maximum),
                                                    kPackageLabelFont, kExpFontSize, 1, Color3B{0, 0, 0});
        text->setColor(Color3B{255, 255, 255});
        text->setHorizontalAndVertical(TextHAlignment::Center, TextVAlignment::Center);
        // Clearing the holder first lets updateInfo run again without stacking a second text on
        // the old one.
        expNode->removeAllChildren();
        expNode->addChild(text, 0, kExpTextTag);
    }
    if (rateExp) {
        Ref<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithSpriteFrameName(kBarFrame));
        bar->setType(ProgressType::Bar);
        // Midpoint x 0 with a change rate of 1 across and 0 upwards makes the bar grow from its
        // left edge at full height.
        bar->setMidpoint({0, 0.5});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(0);
        const Size holder = rateExp->getContentSize();
        bar->setPosition(holder.width / 2, holder.height / 2);
        rateExp->removeAllChildren();
        rateExp->addChild(bar, 0, kExpBarTag);
        // The bar starts at 0 and runs up to the player's share within half a second.
        bar->runAction(ProgressTo::create(kBarSeconds, expPercent(current, maximum)));
    }

    for (const auto& [id, member] : kValueLabels) {
        // A label absent from the layout is skipped and the others are still filled.
        if (Ref<Label> label = getNodeAs<Label>(member)) label->setString(std::to_string(getAllAttr(id)));
    }
    if (Ref<Label> label = getNodeAs<Label>("nlValue")) label->setString(std::to_string(getInternalForce()));
    if (Ref<Label> label = getNodeAs<Label>("hnValue")) label->setString(std::to_string(getInternalBackSpeed()));
}

// ---------------------------------------------------------------------------------------------
// The attribute operations

void AttributeLayer::setJM() {
    // Slots are indexed by attribute id, 1 to 12, so the array has 13 places and slot 0 stays 0.
    jmTable = onHost([](const PropertyTables& tables, const HeroSheet& hero) {
        std::array<double, 13> parts{};
        for (int id = PlayerProperty::qx; id <= PlayerProperty::gd; ++id) {
            parts[static_cast<size_t>(id)] = attrMeridianPart(tables, hero, id);
        }
        return parts;
    });
}

double AttributeLayer::getJM(int id) const {
    // Ids outside the table give 0 rather than reading past the array.
    return id >= PlayerProperty::qx && id <= PlayerProperty::gd ? jmTable[static_cast<size_t>(id)] : 0.0;
}

int AttributeLayer::getAllAttr(int id) {
    // Taken from the stored table, not recomputed, so twelve totals in a row share the same
    // meridian parts.
    const double meridian = getJM(id);
    return onHost([id, meridian](const PropertyTables& t, const HeroSheet& h) { return attrTotalWith(t, h, id, meridian); });
}

double AttributeLayer::getBaseAttr(int id) {
    return onHost([id](const PropertyTables& t, const HeroSheet& h) { return attrLevelPart(t, h, id); });
}

double AttributeLayer::getEquip(int id) {
    return onHost([id](const PropertyTables& t, const HeroSheet& h) { return attrEquipPart(t, h, id); });
}

// Takes a position in the equipment's attribute list, unlike getEquip, which takes an attribute
// id.
double AttributeLayer::getEquipAttr(int index) {
    return onHost([index](const PropertyTables& t, const HeroSheet& h) { return equipAttrAt(t, h, index); });
}

double AttributeLayer::getRefineAdd(int id) {
    return onHost([id](const PropertyTables& t, const HeroSheet& h) { return attrSetPart(t, h, id); });
}

int AttributeLayer::getInternalForce() {
    // Works from the host's sheet alone; jmTable plays no part here or in the recovery figure.
    return onHost([](const PropertyTables& t, const HeroSheet& h) { return internalForceOf(t, h); });
}

int AttributeLayer::getInternalBackSpeed() {
    return onHost([](const PropertyTables& t, const HeroSheet& h) { return internalBackSpeedOf(t, h); });
}

}  // namespace vek
