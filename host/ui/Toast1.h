#pragma once
// The host's fading one-line message. addWithStringAndFade shows the text as a label on the
// running scene (z-order 1200, window centre), keeps it 1.5 s, fades it out over 0.5 s and
// removes it; the text is recorded in the PopupLog. The form with `shownSeconds` keeps it up
// that long in all, the last 0.5 s fading.

#include <string>

#include "host/engine/Label.h"

namespace vek {

constexpr int kToastZOrder = 1200;

class Toast1 : public Node {
public:
    static Ref<Toast1> createFromCCBI();
    const char* kind() const override { return "Toast1"; }

    void addWithStringAndFade(const std::string& text);
    void addWithStringAndFade(const std::string& text, double shownSeconds);
    const std::string& getText() const { return text_; }

protected:
    void describeFields(std::string& out) const override;

private:
    std::string text_;
    Ref<Label> label_;
};

}  // namespace vek
