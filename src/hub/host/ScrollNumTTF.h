#pragma once
// The host's rolling-number label: an outlined label whose number rolls from one value to
// another over a time, on the node's own clock.

#include <string>

#include "host/engine/Label.h"

namespace vek::hubhost {

class ScrollNumTTF : public Label {
public:
    static Ref<ScrollNumTTF> create(const std::string& text, const std::string& fontName, double fontSize,
                                    double strokeWidth, Color3B strokeColor);
    const char* kind() const override { return "ScrollNumTTF"; }

    // Rolls the shown number from `from` to `to` in `seconds`, then shows `to`. `steps` is the
    // number of intermediate values (0: one per frame).
    void setFromTo(double seconds, long long from, long long to, int steps);
    long long getTarget() const { return to_; }
    double getStrokeWidth() const { return strokeWidth_; }
    Color3B getStrokeColor() const { return strokeColor_; }

private:
    void onRoll(const Args& args);

    double strokeWidth_ = 0;
    Color3B strokeColor_{0, 0, 0};
    long long from_ = 0;
    long long to_ = 0;
    double duration_ = 0;
    double elapsed_ = 0;
    uint64_t timer_ = 0;
};

}  // namespace vek::hubhost
