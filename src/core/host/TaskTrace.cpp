#include "core/host/TaskTrace.h"

#include "host/base/Runtime.h"

namespace vek {

TaskTrace& TaskTrace::getInstance() { return rt().get<TaskTrace>(); }

void TaskTrace::taskTraceFuben(int stage) {
    target_ = TraceTarget{TraceTarget::Kind::Fuben, stage, 0, 0};
    ++requests_;
}

void TaskTrace::taskTraceNpc(int city, int npc) {
    target_ = TraceTarget{TraceTarget::Kind::Npc, 0, city, npc};
    ++requests_;
}

void TaskTrace::clearId() { target_ = TraceTarget{}; }

}  // namespace vek
