#pragma once
// The host's quest tracer state as the return roads read it: rt().get<TaskTrace>() or
// TaskTrace::getInstance(). The trace requests of the screens are recorded here; the world's
// routing answers them.

namespace vek {

// What a trace request asked for: a dungeon stage, or an NPC in a city.
struct TraceTarget {
    enum class Kind { None, Fuben, Npc };
    Kind kind = Kind::None;
    int stage = 0;
    int city = 0;
    int npc = 0;
    bool operator==(const TraceTarget&) const = default;
};

class TaskTrace {
public:
    static TaskTrace& getInstance();

    // Start taking the player to a dungeon stage, or to an NPC of a city.
    void taskTraceFuben(int stage);
    void taskTraceNpc(int city, int npc);
    // Forgets the traced target.
    void clearId();
    const TraceTarget& target() const { return target_; }
    // Trace requests made so far.
    int requests() const { return requests_; }

    // A quest trace to a dungeon stage runs.
    bool isTraceFuben = false;
    // The trace came from a where-to-obtain link.
    bool isTraceGoods = false;
    // The stage last opened from a chapter map (elite stages are 10000 above their normal stage).
    int lastTranscriptId = 0;

private:
    TraceTarget target_;
    int requests_ = 0;
};

}  // namespace vek
