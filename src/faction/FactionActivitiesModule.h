#pragma once
// The faction activities' module ("faction/FactionActivities"): the makers of the faction
// window's activities and events tabs, and the opener "FactionFightResult" (z-order, tag,
// record) that the fight result road calls for a rival-faction challenge.

namespace vek {

void registerFactionActivitiesOpeners();
void registerFactionActivitiesModule();

}  // namespace vek
