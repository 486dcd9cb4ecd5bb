#pragma once
// The module "map/TranscriptMap": the openers of the chapter map, the world map and routing.
//   "TranscriptMap" (z-order, tag or kNoTag, stage): a new map, init(stage), added to the
//     running scene and kept in the hub's _transcriptMap; the callers hide the hub's buttons.
//   "TranscriptMap.onExit" (the map node): the map's close.
//   "WorldMap" (z-order, tag or kNoTag): a new world map, init(), added to the running scene
//     and kept in the hub's _map ("MainUILayer.setMap"); the callers hide the hub's buttons.
//   "WorldMap.onExit" (the map node); "WorldMap.goToCity" (city) and "WorldMap.goToTranscript"
//     (city, stage) on the open world map.
//   "Trace.traceTranscript" (stage), "Trace.traceNPC" (city, npc): a new Trace routes;
//   "Trace.getCity" (answer, chapter): the answer's number is the chapter's city.

namespace vek {

void registerMapOpeners();
void registerMapModule();

}  // namespace vek
