#pragma once
// The host's role figure of the game's windows (character preview, player card): made with a
// portrait id, a name and a text, two numbers and the dress; re-dressed with updateUI. It
// records what it was made and dressed with.

#include <string>

#include "core/host/VEKBaseRole.h"

namespace vek {

struct SceneRoleMade {
    int head = 0;
    std::string name;
    std::string text;
    int first = 0;
    int second = 0;
    bool operator==(const SceneRoleMade&) const = default;
};

class VEKSceneRole : public Node {
public:
    static Ref<VEKSceneRole> create(int head, const std::string& name, const std::string& text, int first, int second,
                                    int body, int clothes, int hair, int weapon, int colour);
    const char* kind() const override { return "VEKSceneRole"; }

    // Re-dresses the figure; the body stays (counted).
    void updateUI(int clothes, int hair, int weapon, int colour);

    const SceneRoleMade& made() const { return made_; }
    const RoleLook& look() const { return look_; }
    int updates() const { return updates_; }

protected:
    void describeFields(std::string& out) const override;

private:
    SceneRoleMade made_;
    RoleLook look_;
    int updates_ = 0;
};

}  // namespace vek
