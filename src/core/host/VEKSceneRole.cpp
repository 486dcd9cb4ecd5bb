/*
 * Makes a figure that is pure record: the factory stores the creation values and the dress, and
 * builds no child nodes. Later changes replace the dress and raise a counter, while the creation
 * values stay as they were.
 */
#include "core/host/VEKSceneRole.h"

namespace vek {

Ref<VEKSceneRole> VEKSceneRole::create(int head, const std::string& name, const std::string& text, int first,
                                       int second, int body, int clothes, int hair, int weapon, int colour) {
    auto role = std::make_shared<VEKSceneRole>();
    role->made_ = SceneRoleMade{head, name, text, first, second};
    role->look_ = RoleLook{body, clothes, hair, weapon, colour};
    // Matches the size and bottom-centre anchor of the fight figure.
    role->setContentSize({120, 200});
    role->setAnchorPoint({0.5, 0});
    return role;
}

void VEKSceneRole::updateUI(int clothes, int hair, int weapon, int colour) {
    // The body id is carried over from the old look, since callers do not pass one.
    look_ = RoleLook{look_.body, clothes, hair, weapon, colour};
    ++updates_;
}

void VEKSceneRole::describeFields(std::string& out) const {
    out += " head=" + std::to_string(made_.head) + " body=" + std::to_string(look_.body) +
           " clothes=" + std::to_string(look_.clothes) + " hair=" + std::to_string(look_.hair) +
           " weapon=" + std::to_string(look_.weapon) + " colour=" + std::to_string(look_.colour);
}

}  // namespace vek
