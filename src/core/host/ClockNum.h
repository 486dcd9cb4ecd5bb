#pragma once
// The host's digit-image countdown clock: a LeftNum that shows its seconds as a clock
// ("mm:ss", "h:mm:ss" from an hour) and calls back when a count reaches zero.
//
// The zero callback runs one second after the clock shows 0 at the earliest: started at 0 it
// reports zero on the next second, never from inside startAutoSubOne, so a callback that
// starts the clock again waits another second instead of looping.

#include "core/host/LeftNum.h"

namespace vek {

class ClockNum : public LeftNum {
public:
    static Ref<ClockNum> create(const std::string& text, const std::string& digitImage, double glyphWidth,
                                double glyphHeight, int firstGlyph);
    const char* kind() const override { return "ClockNum"; }

    // Called with the clock at position 1 when a count reaches zero.
    void setCallBackHandle(Callback callback) { onZero_ = std::move(callback); }
    // The text shown for a number of seconds (negative shows as 0).
    static std::string clockText(int seconds);

protected:
    std::string textFor(int n) const override { return clockText(n); }
    void reachedZero() override;
    void dropCallbacks() override { onZero_ = Callback(); }

private:
    Callback onZero_;
};

}  // namespace vek
