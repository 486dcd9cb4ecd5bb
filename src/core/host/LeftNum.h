#pragma once
// The host's digit counter: a digit-image label showing a whole number, which can count down
// by one each second on the director's clock, stopping at 0.

#include <string>

#include "host/engine/LabelAtlas.h"
#include "host/engine/Node.h"

namespace vek {

class LeftNum : public Node {
public:
    static Ref<LeftNum> create(const std::string& text, const std::string& digitImage, double glyphWidth,
                               double glyphHeight, int firstGlyph);
    const char* kind() const override { return "LeftNum"; }

    // Shows n and stops counting.
    void show(int n);
    // Shows n and counts down by one each second, stopping at 0.
    void startAutoSubOne(int n);
    // Shows n; a running count goes on from it.
    void changeValueFromQul(int n);
    void stopAuto();
    int getNum() const { return num_; }
    bool isCounting() const { return timer_ != 0; }
    const Ref<LabelAtlas>& label() const { return label_; }

protected:
    // Builds the label from the start text (the digit image's parameters kept).
    void initDigits(const std::string& text, const std::string& digitImage, double glyphWidth, double glyphHeight,
                    int firstGlyph);
    // The text the label shows for n.
    virtual std::string textFor(int n) const { return std::to_string(n); }
    // A running count reached 0; the timer is already stopped, so a restart from here starts
    // afresh on the next step.
    virtual void reachedZero() {}
    void setNum(int n);

private:
    void onSecond(const Args& args);

    Ref<LabelAtlas> label_;
    int num_ = 0;
    uint64_t timer_ = 0;
};

}  // namespace vek
