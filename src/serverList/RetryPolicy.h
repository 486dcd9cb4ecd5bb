#pragma once
// How the login road repeats a platform request whose transport failed or whose reply was not
// JSON: after a pause that doubles from try to try up to a cap, and only a bounded number of
// times; then the player is asked whether to try again.

namespace vek {

struct RetryPolicy {
    double firstPause = 0.5;  // seconds before the first repeat
    double maxPause = 8.0;
    int maxRepeats = 5;       // repeats after the first try

    // The pause before repeat `repeat` (1-based); 0 when no repeat is due.
    double pauseBefore(int repeat) const {
        if (repeat < 1) return 0.0;
        double pause = firstPause;
        for (int i = 1; i < repeat && pause < maxPause; ++i) pause *= 2.0;
        return pause < maxPause ? pause : maxPause;
    }
    // True while another repeat may follow `repeatsDone` repeats.
    bool mayRepeat(int repeatsDone) const { return repeatsDone < maxRepeats; }
};

inline constexpr const char* kRetryGiveUpText = "网络连接失败,请检查网络后重试";

}  // namespace vek
