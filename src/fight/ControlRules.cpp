/*
 * Runs the confirm timer and settles pick delays and which buttons come back, using only the
 * values passed in.
 */
#include "fight/ControlRules.h"

#include "fight/FightDefs.h"

namespace vek {

void restartConfirm(ConfirmTimer& timer) {
    timer.running = true;
    timer.elapsed = 0.0;
}

bool stepConfirm(ConfirmTimer& timer, double dt) {
    if (!timer.running) return false;
    timer.elapsed += dt;
    // Exactly 1.0 s does not fire yet; the next frame with time in it does.
    if (timer.elapsed <= 1.0) return false;
    timer.elapsed = 0.0;
    timer.running = false;
    return true;
}

// With tMs 12000 and the clock at 12.1 the delay is 0.2 s.
double pickDelay(long long tMs, double clockNow) { return static_cast<double>(tMs) / 1000.0 + ft_delay_time - clockNow; }

bool reofferedAfterTimeout(int usesLeft, bool inStrip) { return usesLeft > 0 && !inStrip; }

std::vector<int> usedSetFor(int id, bool hasButton, bool inCatalogue, const std::vector<int>& assemble) {
    if (hasButton) return {id};
    if (!inCatalogue) return {};
    return assemble;
}

}  // namespace vek
