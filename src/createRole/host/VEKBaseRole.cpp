/*
 * Keeps only the look of a role figure: create() stores the five look values and ignores the
 * arguments before them, and updateUI() replaces the whole look.
 */
#include "createRole/host/VEKBaseRole.h"

namespace vek::loginhost {

Ref<VEKBaseRole> VEKBaseRole::create(int, const std::string&, const std::string&, int, int, int body, int clothes,
                                     int hair, int weapon, int colour) {
    auto role = std::make_shared<VEKBaseRole>();
    role->look_ = RoleLook{body, clothes, hair, weapon, colour};
    return role;
}

void VEKBaseRole::updateUI(int body, int clothes, int hair, int weapon, int colour) {
    look_ = RoleLook{body, clothes, hair, weapon, colour};
    // Counts changes after creation only, so a new figure reports 0.
    ++updates_;
}

void VEKBaseRole::describeFields(std::string& out) const {
    out += " body=" + std::to_string(look_.body) + " colour=" + std::to_string(look_.colour);
}

}  // namespace vek::loginhost
