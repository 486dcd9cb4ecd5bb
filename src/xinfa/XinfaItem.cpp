/*
 * Builds one stone from the layout of its place and fills the stage pop-up from a row of the
 * chain. A stone needs init first, since the later calls look up nodes of that layout or centre on
 * its size. The name, the greying and the effect are then set separately.
 */
#include "xinfa/XinfaItem.h"

#include "core/host/UtilTools.h"
#include "host/engine/Label.h"
#include "meridian/MeridianShared.h"

namespace vek {

namespace {

void writeName(const Ref<Label>& label, const std::string& name) {
    if (!label) return;
    label->setDimensions(Size{XinfaItem::kNameWidth, 0});
    label->setHorizontalAlignment(TextHAlignment::Center);
    label->setString(name);
}

}  // namespace

Ref<XinfaItem> XinfaItem::create() { return makeScreen<XinfaItem>(); }

void XinfaItem::init(int place) {
    place_ = place;
    CCBReaderLoad("wuxue/c_xinfa_single" + std::to_string(place) + ".ccbi");
}

void XinfaItem::setXinfaName(const std::string& name) {
    writeName(getNodeAs<Label>("name1"), name);
    writeName(getNodeAs<Label>("name2"), name);
}

void XinfaItem::setStatus(bool active) {
    // Greying is one way: the screen makes a new stone for a stage that becomes active rather than
    // restoring the old one.
    if (active) return;
    if (Ref<Node> name = getNode("name1")) name->setColor(Color3B{160, 160, 160});
    if (Ref<Node> name = getNode("name2")) name->setColor(Color3B{230, 230, 230});
}

void XinfaItem::setEffect() {
    if (effect_) return;
    effect_ = UtilTools::loadCCBIFromFile(kEffectLayout);
    // An empty node stands in when the layout fails to load, so hasEffect still turns true and a
    // second call does nothing.
    if (!effect_) effect_ = Node::create();
    const Size size = getContentSize();
    effect_->setPosition(size.width / 2, size.height / 2);
    addChild(effect_, 10);
}

Ref<XinfaInfoLayer> XinfaInfoLayer::create() { return makeScreen<XinfaInfoLayer>(); }

void XinfaInfoLayer::init(const XinfaRow& stage) {
    CCBReaderLoad(kLayout);
    setNodeText(getNode("name"), stage.name);
    setNodeText(getNode("value1"), "+" + std::to_string(stage.InternalForce));
    setNodeText(getNode("value2"), "+" + std::to_string(stage.speed));
    setNodeText(getNode("value3"), std::to_string(stage.soul));
}

}  // namespace vek
