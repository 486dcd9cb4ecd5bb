#pragma once
// Stand-in for the host's role figure as role creation shows it: a node that records the look
// it was made or re-dressed with. Kept in its own namespace beside the fight's figure until the
// host layer offers one figure for both.

#include <string>

#include "host/engine/Node.h"

namespace vek::loginhost {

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
    static Ref<VEKBaseRole> create(int type, const std::string& name, const std::string& title, int group, int roleId,
                                   int body, int clothes, int hair, int weapon, int colour);
    const char* kind() const override { return "VEKBaseRole"; }

    void updateUI(int body, int clothes, int hair, int weapon, int colour);
    const RoleLook& look() const { return look_; }
    int updates() const { return updates_; }

protected:
    void describeFields(std::string& out) const override;

private:
    RoleLook look_;
    int updates_ = 0;
};

}  // namespace vek::loginhost
