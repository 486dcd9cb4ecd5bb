#pragma once
// Names through which the quest screens reach the screens of other subsystems, and the name
// they answer to themselves beside the hub's "TaskLayer" (hub/HubOpeners.h) and the entry
// point's "NpcDialog" (core/EntryPoints.h).

namespace vek::taskopen {

// The weapon-school choice: (), added to the running scene at z-order 11 with tag 2000.
inline constexpr const char* ZhiYeLayer = "ZhiYeLayer";
// (): updateData of the tracker getTaskUI() gives.
inline constexpr const char* TaskLayerUpdateData = "TaskLayer.updateData";

}  // namespace vek::taskopen
