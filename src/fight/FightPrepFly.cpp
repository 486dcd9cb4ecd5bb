/*
 * Makes short-lived icon sprites that move once and then remove themselves. Positions go through
 * world space: a node's centre is taken in world points and converted into the layer's own space,
 * so the nodes and the layer need not share a parent. The removal is chained behind the move, so
 * callers get no handle to keep.
 */
#include "fight/FightPrepFly.h"

#include "host/engine/Sprite.h"
#include "host/engine/actions/CallFuncN.h"
#include "host/engine/actions/MoveBy.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/Sequence.h"

namespace vek {

namespace {
constexpr double kRiseHeight = 100;
constexpr double kRiseSeconds = 0.1;

Ref<Sprite> iconAt(Node& layer, const std::string& frame, const Node& from) {
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(frame);
    icon->setPosition(layer.convertToNodeSpace(worldCentre(from)));
    layer.addChild(icon);
    return icon;
}

Ref<Action> thenRemove(const Ref<Action>& move) {
    return Sequence::create({move, CallFuncN::create(Callback([](const Args& a) { removeMe(a.as<Node>(1)); }))});
}
}  // namespace

void removeMe(const Ref<Node>& node) {
    if (node) node->removeFromParentAndCleanup(true);
}

// Half the content size is the centre in the node's own points: 80 by 60 gives (40, 30) before the
// conversion.
Point worldCentre(const Node& node) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

void addCentred(Node& parent, const Ref<Node>& child, int tag) {
    const Size size = parent.getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    parent.addChild(child, 0, tag);
}

void flyIconCopy(Node& layer, const std::string& frame, const Node& from, const Node& to, double seconds) {
    Ref<Sprite> icon = iconAt(layer, frame, from);
    // The target is worked out once, at the start; if `to` moves during the flight, the icon still
    // goes to the old place.
    icon->runAction(thenRemove(MoveTo::create(seconds, layer.convertToNodeSpace(worldCentre(to)))));
}

void riseIconCopy(Node& layer, const std::string& frame, const Node& from) {
    Ref<Sprite> icon = iconAt(layer, frame, from);
    icon->runAction(thenRemove(MoveBy::create(kRiseSeconds, {0, kRiseHeight})));
}

}  // namespace vek
