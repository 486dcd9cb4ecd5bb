#pragma once
// The host's quest tracer and auto-walker: rt().get<TaskTrace>() or TaskTrace::getInstance().
//
// A trace request (taskTraceFuben, taskTraceNpc) keeps its target and is answered on the next
// frame through the entry points "addQulTraceFuben" (stage) or "addQulTraceNpc" (city, npc),
// which the world's routing serves; several requests within one frame get one answer, for the
// latest target. The walker takes the role through the city scene: traceDoor to the dungeon
// door, then "addQulOpenDoor" (stage, 0, 0); traceNpc to the traced NPC, then "addQulTask"
// with the NPC's head, name and greeting (GB2312). A walk takes its distance from the city's
// entry over kWalkSpeed, the places read from the host table kPlacesTable; it belongs to the
// city scene it started in and is dropped with it, and a new walk replaces one under way.
//
// kPlacesTable: {"<city id>": {"enter": {"x", "y"}, "door": {"x", "y"},
//                              "npc": {"<npc id>": {"x", "y", "head", "name", "say"}}}}
// (names and greetings in UTF-8). A city or NPC missing from it walks for no time.

#include <optional>
#include <string>

#include "host/engine/Scheduler.h"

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

// Where an NPC of the host table stands and what it says.
struct TraceNpcPlace {
    double x = 0;
    double y = 0;
    int head = 0;
    std::string name;  // UTF-8
    std::string say;   // UTF-8
};

class TaskTrace {
public:
    static constexpr const char* kPlacesTable = "scenePlaces.data";
    static constexpr double kWalkSpeed = 240;     // px/s
    static constexpr double kLongestWalk = 10;    // s

    static TaskTrace& getInstance();

    // Start taking the player to a dungeon stage, or to an NPC of a city.
    void taskTraceFuben(int stage);
    void taskTraceNpc(int city, int npc);
    // Walk the role in the city scene to the traced stage's door, or to the traced NPC.
    void traceDoor();
    void traceNpc();
    // Forgets the traced target; a walk under way arrives at nothing.
    void clearId();
    const TraceTarget& target() const { return target_; }
    // Trace requests made so far.
    int requests() const { return requests_; }
    // Whether the walker is under way.
    bool isWalking() const;

    // The walk time to the door or to an NPC of a city; none when the table lacks the place.
    static std::optional<double> doorWalkTime(int city);
    static std::optional<double> npcWalkTime(int city, int npc);
    static std::optional<TraceNpcPlace> npcPlace(int city, int npc);

    // A quest trace to a dungeon stage runs.
    bool isTraceFuben = false;
    // The trace came from a where-to-obtain link.
    bool isTraceGoods = false;
    // The stage last opened from a chapter map (elite stages are 10000 above their normal stage).
    int lastTranscriptId = 0;

private:
    void answerNextFrame();
    void answer();
    void walk(double seconds, TraceTarget target, bool toDoor);
    void arrive(TraceTarget target, bool toDoor);

    TraceTarget target_;
    int requests_ = 0;
    TimerId answerTimer_ = 0;
    TimerId walkTimer_ = 0;
};

}  // namespace vek
