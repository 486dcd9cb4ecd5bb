#pragma once
// The skill tab of the contest preparation: scheme 7, the learned arts without ultimates in
// learned order. It edits the list the window hands it, or a copy of the stored contest scheme.

#include <optional>

#include "fight/KfSchemeTab.h"

namespace vek {

class SkillAdjustLayer : public KfSchemeTab {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren5.ccbi";
    static constexpr int kScheme = 7;

    static Ref<SkillAdjustLayer> create();
    const char* kind() const override { return "SkillAdjustLayer"; }

    void init(const std::optional<SlotIds>& scheme);
};

}  // namespace vek
