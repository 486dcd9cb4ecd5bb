#pragma once
// The host's outlined labels. StrokeLabel is a Label with an outline of a width and a colour
// (kept, not drawn). SpecialLabel is the multi-line label of logs: it wraps at its width and
// is as high as its lines by the engine's text measure.

#include <string>

#include "host/engine/Label.h"

namespace vek {

class StrokeLabel : public Label {
public:
    static Ref<StrokeLabel> create(const std::string& text, const std::string& fontName, double fontSize,
                                   double strokeWidth = 1, Color3B strokeColour = Color3B{0, 0, 0});
    const char* kind() const override { return "StrokeLabel"; }

    double getStrokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    Color3B getStrokeColor() const { return strokeColour_; }
    void setStrokeColor(Color3B colour) { strokeColour_ = colour; }
    // Sets both alignments and lays the text out again (a text with "\n" on several lines).
    void setHorizontalAndVertical(TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top);

protected:
    void describeFields(std::string& out) const override;

private:
    double strokeWidth_ = 1;
    Color3B strokeColour_{0, 0, 0};
};

class SpecialLabel : public Label {
public:
    static Ref<SpecialLabel> create(const std::string& text, const std::string& fontName, double fontSize,
                                    double width);
    const char* kind() const override { return "SpecialLabel"; }

    double getHeight() const { return getContentSize().height; }
};

}  // namespace vek
