#pragma once
// The host's role figure: a node whose parts (body, clothes, hair, the two weapon halves, the
// effect layer, the name label and the shadow) are children tagged with their z-order
// constants. Body, clothes, hair, weapon and effect parts are layouts with their timelines
// (CCBINode); the figure runs a named animation on all of them at once. The body part's child
// tagged 0 is the moving body.
//
// A part's layout is "lou/<look>_role_<class>/<look>_role_<part>_<id>.ccbi" (class 1 for body
// ids below 100, else 101), or the generic "lou/role_<part>.ccbi" when that one is missing.
//
// The figure of role creation (create) builds no parts: it records the look it was made or
// re-dressed with.

#include <string>

#include "host/engine/Node.h"
#include "host/layout/CCBINode.h"

namespace vek {

inline constexpr int vek_zorder_role_shadow = 1;
inline constexpr int vek_zorder_role_weapon_back = 2;
inline constexpr int vek_zorder_role_body = 3;
inline constexpr int vek_zorder_role_cloth = 4;
inline constexpr int vek_zorder_role_hair = 5;
inline constexpr int vek_zorder_role_weapon_front = 6;
inline constexpr int vek_zorder_role_effect = 7;
inline constexpr int vek_zorder_role_name = 8;

// What a figure wears: body, clothes, hair and weapon ids and the colour.
struct RoleLook {
    int body = 0;
    int clothes = 0;
    int hair = 0;
    int weapon = 0;
    int colour = 0;
    bool operator==(const RoleLook&) const = default;
};

class VEKBaseRole : public Node {
public:
    // The figure of role creation.
    static Ref<VEKBaseRole> create(int type, const std::string& name, const std::string& title, int group, int roleId,
                                   int body, int clothes, int hair, int weapon, int colour);
    // The fight's figure, with its parts.
    static Ref<VEKBaseRole> createFightRole(int type, const std::string& name, const std::string& title, int group,
                                            int roleId, int body, int clothes, int hair, int weapon, int colour);
    const char* kind() const override { return "VEKBaseRole"; }

    // Re-dresses the figure (counted).
    void updateUI(int body, int clothes, int hair, int weapon, int colour);
    const RoleLook& look() const { return look_; }
    int updates() const { return updates_; }

    // Part builders; `look` is "fight" or "scene".
    void _addBody(int bodyId, const std::string& look);
    void _addCloth(int clothesId, const std::string& look, int colour);
    void _addHair(int hairId, const std::string& look);
    void _addWeapon(int weaponId, const std::string& look);
    void _addEffect(const std::string& look);
    void addName(const std::string& name);
    void addShadow();

    // Runs the named timeline on every layout part.
    void runAnimations(const std::string& name);
    const std::string& getAnimationName() const { return animation_; }

    void setRoleStatus(int status) { status_ = status; }
    int getRoleStatus() const { return status_; }
    // Facing: a flipped figure mirrors its parts (negative horizontal scale).
    void setFlipX(bool flip) override;
    bool getFlipX() const { return flip_; }

    void vekAddChild(const Ref<Node>& node, int zOrder, int tag) { addChild(node, zOrder, tag); }
    void _setZOrder(int zOrder) { setZOrder(zOrder); }

    int getRoleId() const { return roleId_; }
    int getBodyId() const { return bodyId_; }
    // The layout part tagged `tag`, or null.
    Ref<CCBINode> part(int tag) const;

protected:
    void describeFields(std::string& out) const override;
    void initBaseRole(int roleId, int body);
    Ref<CCBINode> addPart(const std::string& look, const std::string& part, int id, int tag);
    void applyFlip(const Ref<Node>& part) const;

private:
    int roleId_ = 0;
    int bodyId_ = 0;
    int status_ = 0;
    bool flip_ = false;
    std::string animation_;
    RoleLook look_;
    int updates_ = 0;
};

}  // namespace vek
