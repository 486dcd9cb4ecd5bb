/*
 * Builds the two label kinds on Label's own setters: each factory fills in a fresh shared label
 * and returns it. The stroke lives beside the base's fields and shows up only in the field
 * description, appended after the base's text.
 */
#include "core/host/StrokeLabel.h"

#include <cstdio>

namespace vek {

Ref<StrokeLabel> StrokeLabel::create(const std::string& text, const std::string& fontName, double fontSize,
                                     double strokeWidth, Color3B strokeColour) {
    auto label = std::make_shared<StrokeLabel>();
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setString(text);
    label->strokeWidth_ = strokeWidth;
    label->strokeColour_ = strokeColour;
    return label;
}

void StrokeLabel::setHorizontalAndVertical(TextHAlignment h, TextVAlignment v) {
    setHorizontalAlignment(h);
    setVerticalAlignment(v);
    setString(getString());
}

void StrokeLabel::describeFields(std::string& out) const {
    Label::describeFields(out);
    // The text is cut at 63 characters.
    char buf[64];
    std::snprintf(buf, sizeof buf, " stroke=%g(%d,%d,%d)", strokeWidth_, strokeColour_.r, strokeColour_.g,
                  strokeColour_.b);
    out += buf;
}

Ref<SpecialLabel> SpecialLabel::create(const std::string& text, const std::string& fontName, double fontSize,
                                       double width) {
    auto label = std::make_shared<SpecialLabel>();
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    // A width of 0 or less becomes 0. The width is in place before the text arrives, and the
    // height stays 0, so it is not fixed here.
    label->setDimensions(Size{width > 0 ? width : 0, 0});
    label->setString(text);
    return label;
}

}  // namespace vek
