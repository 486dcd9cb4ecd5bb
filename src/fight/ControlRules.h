#pragma once
// The fight controls' decisions: the confirm timer, the delay of an accepted pick, which
// buttons a pick time-out offers again, and which buttons a used special move gives back.

#include <vector>

namespace vek {

// The confirm timer: started afresh by each accepted pick, fires once a little over 1 s after
// the last one.
struct ConfirmTimer {
    bool running = false;
    double elapsed = 0.0;
};
void restartConfirm(ConfirmTimer& timer);
// One frame: true when command 57 goes out now.
bool stepConfirm(ConfirmTimer& timer, double dt);

// Seconds until an accepted pick's play time (its "t" / 1000 + 0.3 − clock); ≤ 0 is due.
double pickDelay(long long tMs, double clockNow);

// A pick time-out offers a button again when it has uses left and is not waiting in the strip
// (a chosen move is already paid for).
bool reofferedAfterTimeout(int usesLeft, bool inStrip);

// The buttons a used special move gives back: the move itself when it has a button, else the
// parts of the combination it is ("assemble" of its catalogue record), else none.
std::vector<int> usedSetFor(int id, bool hasButton, bool inCatalogue, const std::vector<int>& assemble);

}  // namespace vek
