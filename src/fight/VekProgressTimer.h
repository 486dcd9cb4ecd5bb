#pragma once
// A bar that holds a value and a maximum, animates to a new value and can rise by itself at a
// speed measured on the fight clock. Its value label ("%d/%d") is the label of its holder;
// the bar and the figure both write it. A back-control target hears every new value.

#include <string>

#include "host/engine/LabelAtlas.h"
#include "host/engine/ProgressTimer.h"

namespace vek {

class VekProgressTimer : public ProgressTimer {
public:
    static Ref<VekProgressTimer> create(const Ref<Sprite>& sprite);
    const char* kind() const override { return "VekProgressTimer"; }

    // Sets the data as initWithData and stops everything when the bar leaves the scene.
    void initWithSpriteAndData(const Ref<Sprite>& sprite, double now, double speed, double maximum, double share);
    // Share below 0 keeps the share the bar has.
    void initWithData(double now, double speed, double maximum, double share = -1);
    void startAutoAdd();
    void stopAutoAdd();
    bool isAutoAdding() const { return riseTimer_ != 0; }
    void setNowValue(double value);
    // The bar shows `value` (over `seconds`, or at once for 0) and rises again from it.
    void showNowValue(double value, double seconds);
    // As showNowValue at once, then the back-control target hears the value.
    void showNowValueWithBackControl(double value);
    double getNowValue() const { return now_; }
    void setMaxValue(double value) { maximum_ = value; }
    double getMaxValue() const { return maximum_; }
    void setUseValue(double value) { base_ = value; }
    double getUseValue() const { return base_; }
    void setSpeed(double speed) { speed_ = speed; }
    double getSpeed() const { return speed_; }
    double getShare() const { return share_; }
    // Hears each new value at position 1.
    void setBackControl(Callback target) { backControl_ = std::move(target); }

    // The holder's value label.
    void setValueLabel(const Ref<LabelAtlas>& label) { label_ = label; }
    const Ref<LabelAtlas>& valueLabel() const { return label_; }
    // Writes "%d/%d" of the value (capped) and the maximum, when the text changes.
    void writeLabel(double value);

    void onExit() override;

private:
    void showPercentOf(double value);
    void onRise(const Args& args);
    double secondsSinceOrigin() const;

    double now_ = 0;
    double maximum_ = 0;
    double speed_ = 0;
    double base_ = 0;
    double offset_ = 0;
    double share_ = 1;
    uint64_t riseTimer_ = 0;
    Callback backControl_;
    Ref<LabelAtlas> label_;
};

}  // namespace vek
