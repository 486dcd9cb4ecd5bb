#pragma once
// The skill tab of the fight-preparation window: the scheme of the window's fight kind (1
// dungeon, 3 trial, 5 rival faction, 6 sparring). It edits the list the window hands it, or a
// copy of the stored scheme. While a tutorial guide runs the scheme's own arts lead the grid;
// in the trial (scheme 3) an art without uses left carries the exhausted mark in its slot.

#include <optional>

#include "fight/KfSchemeTab.h"

namespace vek {

class BronzeReadyFightKf : public KfSchemeTab {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren4.ccbi";

    static Ref<BronzeReadyFightKf> create();
    const char* kind() const override { return "BronzeReadyFightKf"; }

    void init(const std::optional<SlotIds>& scheme, int schemeNumber);
};

}  // namespace vek
