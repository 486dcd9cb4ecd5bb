/*
 * Turns a touch phase into the text that callbacks receive.
 */
#include "host/engine/Touch.h"

namespace vek {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumerators.
    return "cancelled";
}

}  // namespace vek
