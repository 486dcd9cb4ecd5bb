#pragma once
// What both forge tabs draw alike: the worn pieces, a goods picture at 0.8, the role's figure
// dressed in its pieces, the three set badges and the set pop-up, and their help texts.

#include <optional>
#include <span>

#include "core/host/PropBase.h"
#include "core/host/VEKSceneRole.h"
#include "forge/ForgeRules.h"
#include "host/engine/ScrollView.h"
#include "host/engine/Sprite.h"

namespace vek {

inline constexpr double kForgeIconScale = 0.8;

// The piece in a slot: a record with a goods id above 0.
std::optional<PropBase> wornPieceAt(int slot);

// A goods picture (the frame of its record's "iconId") at 0.8.
Ref<Sprite> forgePieceIcon(int goodsId);

// Makes the figure in `holder` on the first call, re-dresses it on later ones.
void dressFigure(Ref<VEKSceneRole>& figure, const Ref<Node>& holder);

// Counts the worn pieces at +5, +10 and +15 and lights each badge whose count is 8.
SetCounts lightSetBadges(const Ref<Sprite>& plus5, const Ref<Sprite>& plus10, const Ref<Sprite>& plus15);

// The set pop-up of `level` with `count`, as a child of `parent`.
void openSetPopup(Node& parent, int level, int count);

// The text of a forge help dialog in its scrolling area: a title standing at `top`, then the
// rules, indented by 20, the first 15 points below the title and each further one 5 below the
// one before; black, left-aligned and wrapped to the area's width.
struct HelpLook {
    double titleSize = 0;
    double ruleSize = 0;
};
void addHelpLines(ScrollView& area, const char* title, std::span<const char* const> rules, HelpLook look, double top);

}  // namespace vek
