/*
 * Assembles a figure from child nodes whose tags serve as both identity and drawing order. The
 * fight factory sets size and body id first, then adds the parts one by one through addPart, which
 * picks a layout, places it and applies the current facing. Animation and mirroring later find the
 * same parts again by tag. The plain factory stops at recording the ids and the look.
 */
#include "core/host/VEKBaseRole.h"

#include <cmath>
#include <cstdio>

#include "host/base/Runtime.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/layout/LayoutCache.h"

namespace vek {

namespace {
// The tags under which layouts are kept. Name and shadow are left out, so they are neither
// animated nor mirrored.
constexpr int kLayoutParts[] = {vek_zorder_role_body, vek_zorder_role_cloth, vek_zorder_role_hair,
                                vek_zorder_role_weapon_back, vek_zorder_role_weapon_front, vek_zorder_role_effect};

// For look "fight", class 1, part "body" and id 12 this gives
// "lou/fight_role_1/fight_role_body_12.ccbi". A path over 199 characters is cut.
std::string partLayout(const std::string& look, int bodyClass, const std::string& part, int id) {
    char path[200];
    std::snprintf(path, sizeof path, "lou/%s_role_%d/%s_role_%s_%d.ccbi", look.c_str(), bodyClass, look.c_str(),
                  part.c_str(), id);
    return path;
}
}  // namespace

Ref<VEKBaseRole> VEKBaseRole::create(int, const std::string&, const std::string&, int, int roleId, int body,
                                     int clothes, int hair, int weapon, int colour) {
    auto role = std::make_shared<VEKBaseRole>();
    role->roleId_ = roleId;
    role->bodyId_ = body;
    role->look_ = RoleLook{body, clothes, hair, weapon, colour};
    return role;
}

Ref<VEKBaseRole> VEKBaseRole::createFightRole(int, const std::string& name, const std::string&, int, int roleId,
                                              int body, int clothes, int hair, int weapon, int colour) {
    auto role = std::make_shared<VEKBaseRole>();
    // Has to run before any part is added: addPart takes the horizontal centre from the content
    // size and the layout class from bodyId_.
    role->initBaseRole(roleId, body);
    role->look_ = RoleLook{body, clothes, hair, weapon, colour};
    role->_addBody(body, "fight");
    role->_addCloth(clothes, "scene", colour);
    role->_addHair(hair, "fight");
    role->_addWeapon(weapon, "fight");
    role->addName(name);
    role->addShadow();
    return role;
}

void VEKBaseRole::updateUI(int body, int clothes, int hair, int weapon, int colour) {
    look_ = RoleLook{body, clothes, hair, weapon, colour};
    ++updates_;
}

void VEKBaseRole::describeFields(std::string& out) const {
    out += " body=" + std::to_string(look_.body) + " colour=" + std::to_string(look_.colour);
}

void VEKBaseRole::initBaseRole(int roleId, int body) {
    roleId_ = roleId;
    bodyId_ = body;
    setContentSize({120, 200});
    setAnchorPoint({0.5, 0});
}

Ref<CCBINode> VEKBaseRole::addPart(const std::string& look, const std::string& part, int id, int tag) {
    // Building a part again replaces the old one instead of stacking a second child under the same
    // tag.
    removeChildByTag(tag);
    Ref<CCBINode> node = CCBINode::create();
    // The class follows the body for every part, whatever the part's own id: body 99 gives class
    // 1, body 100 gives 101. A new body id therefore has to be set before clothes, hair and weapon
    // are built.
    const int bodyClass = bodyId_ < 100 ? 1 : 101;
    const std::string own = partLayout(look, bodyClass, part, id);
    // An empty result from the cache means that the specific layout is not there, so the generic
    // one for the part is loaded.
    node->loadCCBIWithAnimation(rt().get<LayoutCache>().resolve(own).empty() ? "lou/role_" + part + ".ccbi" : own);
    // With the width of 120 set by initBaseRole, parts stand at x = 60.
    node->setPosition(getContentSize().width / 2, 0);
    // A part added after setFlipX thus faces the same way as the others.
    applyFlip(node);
    // The tag doubles as z-order: the weapon's back half (2) lies behind the body (3) and its
    // front half (6) over the hair (5).
    addChild(node, tag, tag);
    return node;
}

void VEKBaseRole::_addBody(int bodyId, const std::string& look) {
    bodyId_ = bodyId;
    Ref<CCBINode> body = addPart(look, "body", bodyId, vek_zorder_role_body);
    if (!body->getChildByTag(0)) {
        // No layout: a moving body of the figure's size, so the body point stays defined.
        Ref<Node> moving = Node::create();
        Ref<Node> shape = Node::create();
        shape->setContentSize({80, 160});
        shape->setPosition(-40, 0);
        moving->addChild(shape);
        body->addChild(moving, 0, 0);
    }
}

void VEKBaseRole::_addCloth(int clothesId, const std::string& look, int colour) {
    Ref<CCBINode> cloth = addPart(look, "cloth", clothesId, vek_zorder_role_cloth);
    // The colour does not affect the choice of layout; it travels with the node as its user
    // number.
    cloth->setUserInt(colour);
}

void VEKBaseRole::_addHair(int hairId, const std::string& look) { addPart(look, "hair", hairId, vek_zorder_role_hair); }

void VEKBaseRole::_addWeapon(int weaponId, const std::string& look) {
    // An id of 0 or less builds neither half, not even from the generic layout that addPart would
    // fall back to.
    if (weaponId <= 0) return;
    addPart(look, "weapon_back", weaponId, vek_zorder_role_weapon_back);
    addPart(look, "weapon_front", weaponId, vek_zorder_role_weapon_front);
}

void VEKBaseRole::_addEffect(const std::string& look) { addPart(look, "effect", 0, vek_zorder_role_effect); }

void VEKBaseRole::addName(const std::string& name) {
    removeChildByTag(vek_zorder_role_name);
    addChild(Label::create(name, "", 18), vek_zorder_role_name, vek_zorder_role_name);
}

void VEKBaseRole::addShadow() {
    removeChildByTag(vek_zorder_role_shadow);
    Ref<Sprite> shadow = Sprite::createWithSpriteFrameName("role_shadow.png");
    shadow->setPosition(getContentSize().width / 2, 0);
    addChild(shadow, vek_zorder_role_shadow, vek_zorder_role_shadow);
}

void VEKBaseRole::runAnimations(const std::string& name) {
    animation_ = name;
    for (int tag : kLayoutParts) {
        // Parts that were never built give null and are passed over.
        if (Ref<CCBINode> p = part(tag)) p->runAnimations(name);
    }
}

// A tag that holds another kind of node, such as the name label, also gives null.
Ref<CCBINode> VEKBaseRole::part(int tag) const { return std::dynamic_pointer_cast<CCBINode>(getChildByTag(tag)); }

void VEKBaseRole::applyFlip(const Ref<Node>& node) const {
    // Starting from the absolute value makes repeated calls harmless: a scale of 0.8 becomes -0.8
    // when flipped, stays so on a second flip, and returns to 0.8.
    const double sx = std::fabs(node->getScaleX());
    node->setScaleX(flip_ ? -sx : sx);
}

void VEKBaseRole::setFlipX(bool flip) {
    // The figure's own scale is left alone and only the layout parts are mirrored, so the name
    // stays readable.
    flip_ = flip;
    for (int tag : kLayoutParts) {
        if (Ref<Node> p = getChildByTag(tag)) applyFlip(p);
    }
}

}  // namespace vek
