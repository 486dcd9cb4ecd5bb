#pragma once
// The host's quest tracer state as the return roads read it: rt().get<TaskTrace>() or
// TaskTrace::getInstance().

namespace vek {

class TaskTrace {
public:
    static TaskTrace& getInstance();

    // A quest trace to a dungeon stage runs.
    bool isTraceFuben = false;
    // The trace came from a where-to-obtain link.
    bool isTraceGoods = false;
    // The stage last opened from a chapter map (elite stages are 10000 above their normal stage).
    int lastTranscriptId = 0;
};

}  // namespace vek
