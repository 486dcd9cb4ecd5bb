#pragma once
// The host's digit counter: a digit-image label showing a whole number, which can count down
// by one each second on its own.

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

private:
    void setNum(int n);
    void onSecond(const Args& args);

    Ref<LabelAtlas> label_;
    int num_ = 0;
    uint64_t timer_ = 0;
};

}  // namespace vek
