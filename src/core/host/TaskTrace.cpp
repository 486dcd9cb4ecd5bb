#include "core/host/TaskTrace.h"

#include "host/base/Runtime.h"

namespace vek {

TaskTrace& TaskTrace::getInstance() { return rt().get<TaskTrace>(); }

}  // namespace vek
