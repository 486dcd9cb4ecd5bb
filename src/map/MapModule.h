#pragma once
// The module "map/TranscriptMap": the chapter map's openers.
//   "TranscriptMap" (z-order, tag or kNoTag, stage): a new map, init(stage), added to the
//     running scene and kept in the hub's _transcriptMap; the callers hide the hub's buttons.
//   "TranscriptMap.onExit" (the map node): the map's close.

namespace vek {

void registerMapOpeners();
void registerMapModule();

}  // namespace vek
