/*
 * Shows one piece of equipment in a pop-up with its icon, name, slot, description and up to two
 * attribute rows. initLayer stores the goods id and slot, loads the layout and fills the holders;
 * calValue later reads both to work out each row's value. The panel closes on a touch outside it
 * or through the base class's removal callback. Both ways end in closed(), which runs the caller's
 * callback at most once.
 */
#include "package/EquipDetailLayer.h"

#include <string>

#include "core/host/DataMap.h"
#include "core/host/StrokeLabel.h"
#include "core/host/VekMgr.h"
#include "host/engine/Sprite.h"
#include "package/GoodsIcon.h"
#include "package/PackageRules.h"

namespace vek {

namespace {

Color3B colourOf(const Rgb& rgb) {
    // Each channel is narrowed to 8 bits, so it must lie in 0 to 255; 256 would wrap to 0.
    return Color3B{static_cast<uint8_t>(rgb.r), static_cast<uint8_t>(rgb.g), static_cast<uint8_t>(rgb.b)};
}

Ref<StrokeLabel> blackLabel(const std::string& text) {
    Ref<StrokeLabel> label = StrokeLabel::create(text, kPackageLabelFont, EquipDetailLayer::kFontSize);
    label->setColor(Color3B{0, 0, 0});
    return label;
}

}  // namespace

Ref<EquipDetailLayer> EquipDetailLayer::create() { return makeScreen<EquipDetailLayer>(); }

void EquipDetailLayer::bindings(LayoutBindings& b) {
    b.member("layerColor", layerColor);
    b.member("equipPic", equipPic);
    b.member("despTxt", despTxt);
    b.member("equipName", equipName);
    b.member("equipType", equipType);
    b.member("attrNode1", attrNode1);
    b.member("attrNode2", attrNode2);
}

void EquipDetailLayer::initLayer(int goodsId, int slot, Callback callback) {
    // Set before any row is filled, because fillRow reaches calValue, which reads both.
    equipId = goodsId;
    equipT = slot;
    _callback = std::move(callback);
    CCBReaderLoad(kLayout);
    setQulRemoveCallBack(register_(this, &EquipDetailLayer::removeMeFunc));
    setAllowSize(kAllowRect.origin.x, kAllowRect.origin.y, kAllowRect.size.width, kAllowRect.size.height);
    if (layerColor) {
        layerColor->registerScriptTouchHandler(register_(this, &EquipDetailLayer::onLayerTouch), getTouchPriority(), false);
        layerColor->setTouchEnabled(true);
    }

    const ValueRef record = shareMap().getPropFromId(goodsId);
    if (equipPic) {
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(std::to_string(record["iconId"].asInt(0)) + ".png");
        icon->setScale(kIconScale);
        replaceContent(equipPic, icon);
    }
    if (despTxt) despTxt->setString(record["d"].asString());
    if (equipName) {
        Ref<StrokeLabel> name = StrokeLabel::create(record["n"].asString(), kPackageLabelFont, kFontSize, 1, Color3B{0, 0, 0});
        // A tier without a colour of its own leaves the label's default.
        if (const std::optional<Rgb> colour = tierColour(record["jie"].asInt(0))) name->setColor(colourOf(*colour));
        replaceContent(equipName, name);
    }
    VekMgr& mgr = shareVekMgr();
    if (equipType) replaceContent(equipType, blackLabel(mgr.getStringFromKey(slotNameKey(slot))));

    const ValueRef attr = record["attr"];
    const std::vector<int> rows = detailRows(attr);
    const Ref<Node> holders[] = {attrNode1, attrNode2};
    // Each row is an index into attr, used for both the name and the base value. There are two
    // holders, so detailRows must not return more than two rows.
    for (size_t row = 0; row < rows.size(); ++row) fillRow(holders[row], rows[row], attr[rows[row]].asInt(0));
}

void EquipDetailLayer::fillRow(const Ref<Node>& holder, int index, int base) {
    if (!holder) return;
    Ref<StrokeLabel> name = blackLabel(shareVekMgr().getStringFromKey(attrNameKey(index)) + ":");
    Ref<StrokeLabel> value = StrokeLabel::create("+" + std::to_string(calValue(base)), kPackageLabelFont, kFontSize);
    value->setColor(colourOf(kAttrValueColour));
    // With both labels centred on their positions, half of each width plus 4 leaves a gap of 4:
    // widths 60 and 40 put the value at x = 54, its left edge at 34 and the name's right edge at
    // 30.
    value->setPosition(name->getContentSize().width / 2 + value->getContentSize().width / 2 + 4, 0);
    holder->removeAllChildren();
    holder->addChild(name);
    holder->addChild(value);
}

int EquipDetailLayer::calValue(int base) const {
    // q comes from whatever the player wears in this slot, not from the goods shown; an empty slot
    // counts as 0.
    const std::optional<PropBase> worn = shareVekMgr().getPlayerData().getPropBase(equipT);
    const int q = worn ? worn->q : 0;
    DataMap& data = shareMap();
    const ValueRef record = data.getPropFromId(equipId);
    return detailValue(base, q, record["jie"].asInt(0), record["t"].asInt(0), data.getPinjie(), data.getXiaoguo());
}

void EquipDetailLayer::onLayerTouch(const Args& args) {
    // Only the start of a touch counts, and none once the panel has closed. Arguments 2 and 3 are
    // the touch position.
    if (args.text(1) != "began" || closed_) return;
    const Point at{args.number(2), args.number(3)};
    if (kPanelRect.contains(at)) return;
    // Removal can drop the parent's reference, perhaps the last one, while closed() still needs
    // the members.
    Ref<EquipDetailLayer> keep = std::static_pointer_cast<EquipDetailLayer>(shared_from_this());
    removeFromParent();
    closed();
}

void EquipDetailLayer::removeMeFunc(const Args&) { closed(); }

void EquipDetailLayer::closed() {
    if (closed_) return;
    // The flag is set before the callback runs, so a second close during removal or from inside
    // the callback ends at the check above.
    closed_ = true;
    // Moved into a local, the callback survives even if it destroys this layer; no member is
    // touched after the call.
    Callback callback = std::move(_callback);
    if (callback) callback();
}

}  // namespace vek
