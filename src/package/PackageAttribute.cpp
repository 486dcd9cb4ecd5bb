/*
 * Runs the window that shows the role's figure, the worn pieces and two switchable tabs. init
 * loads the layout, dresses the figure, fills the slot icons and opens the bag tab; onPackage and
 * onPerson make their tab on first use and afterwards only move it. The slot buttons are shared:
 * an open item panel in the bag disables them, the character tab enables them, and _touchEqu keeps
 * the button of an open pop-up disabled until qulCallback. Slots and screen positions are two
 * numberings, translated by wornSlotPosition and wornSlotAtPosition.
 */
#include "package/PackageAttribute.h"

#include <string>

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/Utils.h"
#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Sprite.h"
#include "package/AttributeLayer.h"
#include "package/EquipDetailLayer.h"
#include "package/GoodsIcon.h"
#include "package/PackageLayer.h"
#include "package/PackageRules.h"

namespace vek {

namespace {

// Gives 0 both for a slot without a record and for a record whose id is not positive, so callers
// need a single test.
int wornGoods(int slot) {
    const std::optional<PropBase> worn = shareVekMgr().getPlayerData().getPropBase(slot);
    return worn && worn->i > 0 ? worn->i : 0;
}

}  // namespace

// The name is shortened while still in GB2312 and converted afterwards, so getShortName works on
// the unconverted bytes.
std::string shownRoleName() { return UtilTools::GB2312ToUTF8(getShortName(shareVekMgr().getPlayerName())); }

Ref<PackageAttribute> PackageAttribute::create() { return makeScreen<PackageAttribute>(); }

void PackageAttribute::bindings(LayoutBindings& b) {
    b.member("btnPackage", btnPackage);
    b.member("btnPerson", btnPerson);
    b.member("nameLabel", nameLabel);
    b.member("manNode", manNode);
    b.handler("onPackage", &PackageAttribute::onPackage);
    b.handler("onPerson", &PackageAttribute::onPerson);
    b.handler("onBtn1", &PackageAttribute::onBtn1);
    b.handler("onBtn2", &PackageAttribute::onBtn2);
    b.handler("onBtn3", &PackageAttribute::onBtn3);
    b.handler("onBtn4", &PackageAttribute::onBtn4);
    b.handler("onBtn5", &PackageAttribute::onBtn5);
    b.handler("onBtn6", &PackageAttribute::onBtn6);
    b.handler("onBtn7", &PackageAttribute::onBtn7);
    b.handler("onBtn8", &PackageAttribute::onBtn8);
    b.handler("onExit", &PackageAttribute::onExit);
}

// ---------------------------------------------------------------------------------------------
// Opening

void PackageAttribute::init() {
    CCBReaderLoad(kLayout);
    // -1 means that no pop-up is open; it matches no screen position.
    _touchEqu = -1;
    updatePlayer();
    updateEquip();
    onPackage();
    if (nameLabel) nameLabel->setString(shownRoleName());
}

void PackageAttribute::updatePlayer() {
    // An existing figure is kept, so a repeated call does not add a second one to manNode.
    if (player) return;
    const PlayerData& data = shareVekMgr().getPlayerData();
    const std::optional<PropBase> clothes = data.getPropBase(s_type_yiFu);
    player = VEKSceneRole::create(data.gRole["head"].asInt(0), "", "", 0, 1, data.gRole["bone"].asInt(0),
                                  wornGoods(s_type_yiFu), wornGoods(s_type_maoZi), wornGoods(s_type_wuQi),
                                  clothes ? clothes->y : 0);
    if (manNode) manNode->addChild(player);
}

void PackageAttribute::updateEquip() {
    if (nameLabel) nameLabel->setString(shownRoleName());
    // The loop treats the slot constants as a range, with s_type_wuQi the lowest and s_type_jieZhi
    // the highest.
    for (int slot = s_type_wuQi; slot <= s_type_jieZhi; ++slot) {
        const int goodsId = wornGoods(slot);
        if (goodsId <= 0) continue;
        const int iconId = shareMap().getPropFromId(goodsId)["iconId"].asInt(0);
        if (iconId <= 0) continue;
        // The data goes by slot but the layout's nodes go by screen position: the piece of slot 1
        // lands in equipNode8.
        replaceContent(getNode("equipNode" + std::to_string(wornSlotPosition(slot))),
                       Sprite::createWithSpriteFrameName(std::to_string(iconId) + ".png"));
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs

void PackageAttribute::onPackage(const Args&) {
    bagShown_ = true;
    if (btnPackage) btnPackage->setEnabled(false);
    if (btnPerson) btnPerson->setEnabled(true);
    if (attributeLayer) attributeLayer->setPosition(kOffScreen);
    // A kept tab comes back with its filter and selection as they were. If its item panel is still
    // open, the slot buttons must be disabled again, because onPerson enabled them.
    if (packageLayer) {
        packageLayer->setPosition(0, 0);
        if (packageLayer->_haveInfo) equipBtnDisable();
        return;
    }
    packageLayer = PackageLayer::create();
    // The tab gets the window so that it can reach the slot buttons; it keeps only a weak
    // reference, so the two do not hold each other alive.
    packageLayer->initLayer(std::static_pointer_cast<PackageAttribute>(shared_from_this()));
    addChild(packageLayer);
}

void PackageAttribute::onPerson(const Args&) {
    // A slot disabling that the bag tab still has pending checks this flag when it fires, and does
    // nothing once the character tab is up.
    bagShown_ = false;
    if (btnPackage) btnPackage->setEnabled(true);
    if (btnPerson) btnPerson->setEnabled(false);
    equipBtnAble();
    if (packageLayer) packageLayer->setPosition(kOffScreen);
    if (attributeLayer) {
        attributeLayer->setPosition(0, 0);
        return;
    }
    attributeLayer = AttributeLayer::create();
    attributeLayer->initLayer();
    addChild(attributeLayer);
}

// ---------------------------------------------------------------------------------------------
// Slot buttons

Ref<MenuItem> PackageAttribute::slotButton(int position) const {
    return getNodeAs<MenuItem>("btnNode" + std::to_string(position));
}

void PackageAttribute::onBtn(int position) {
    const int slot = wornSlotAtPosition(position);
    const std::optional<PropBase> worn = shareVekMgr().getPlayerData().getPropBase(slot);
    // An empty slot has nothing to show; leaving before _touchEqu is set keeps its button usable.
    if (!worn || worn->i <= 0) return;
    _touchEqu = position;
    if (Ref<MenuItem> button = slotButton(position)) button->setEnabled(false);
    Ref<EquipDetailLayer> popup = EquipDetailLayer::create();
    popup->initLayer(worn->i, slot, register_(this, &PackageAttribute::qulCallback));
    addChild(popup, kPopupZOrder);
}

void PackageAttribute::equipBtnDisable() {
    for (int position = 1; position <= kWornSlotCount; ++position) {
        if (Ref<MenuItem> button = slotButton(position)) button->setEnabled(false);
    }
}

void PackageAttribute::equipBtnAble() {
    for (int position = 1; position <= kWornSlotCount; ++position) {
        // This button waits for qulCallback, so a filter change or a closed item panel cannot
        // enable it while its pop-up is open.
        if (position == _touchEqu) continue;
        if (Ref<MenuItem> button = slotButton(position)) button->setEnabled(true);
    }
}

void PackageAttribute::qulCallback(const Args&) {
    // A second call for the same pop-up ends here, as the first has set _touchEqu back to -1.
    if (_touchEqu <= 0) return;
    if (Ref<MenuItem> button = slotButton(_touchEqu)) button->setEnabled(true);
    _touchEqu = -1;
}

// ---------------------------------------------------------------------------------------------
// Close

void PackageAttribute::onExit(const Args&) {
    // Leaving the parent may drop the last other reference to this window, so it is held until the
    // method ends.
    Ref<PackageAttribute> keep = std::static_pointer_cast<PackageAttribute>(shared_from_this());
    packageLayer = nullptr;
    attributeLayer = nullptr;
    openScreen("MainUILayer.showAllBtn");
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    removeFromParent();
    openScreen("MainUILayer.updateRenwu");
}

}  // namespace vek
