#pragma once
// Routing: the client's half of a trace. Each request makes a fresh Trace (new_, init) and asks
// it once. A target in the city the player stands in is left to the host's walker (the dungeon
// door, the NPC); one in another city goes through the world map, whose marker walks to that
// city. The maps in the way are closed: removed, their hub field cleared, the hub's buttons
// shown and "showMainBts" dispatched; a chapter map closed so also puts the quest tracker back
// (its stage and where-to-obtain marks stay as they were).
//
// Stages 10470 and 10480 always go straight to the door walk. A stage whose chapter is outside
// 1 to 10 is refused with a log line and nothing changes.

#include <map>
#include <memory>
#include <optional>

namespace vek {

class Trace {
public:
    static std::shared_ptr<Trace> new_();
    // Fills chapterOfCity.
    void init();
    // The city of a dungeon chapter; none outside 1 to 10.
    std::optional<int> getCity(int chapter) const;
    void traceTranscript(int stageId);
    void traceNPC(int cityId, int npcId);

    const std::map<int, int>& chapterOfCity() const { return chapterOfCity_; }

private:
    std::map<int, int> chapterOfCity_;
};

}  // namespace vek
