/*
 * Measures text by counting UTF-8 characters and keeps the label's content size in step with it.
 * sequenceLength() splits the bytes into characters, forEachGlyph() gives each a width, and
 * measure() and relayout() add these up into lines. Changes to text, font size or dimensions go
 * through relayout(); create() fills the fields first and calls it once. Font name and alignment
 * have no influence on the size.
 */
#include "host/engine/Label.h"

#include <algorithm>

namespace vek {

namespace {

// Length of the UTF-8 sequence that starts with `lead`; 1 for a broken byte.
size_t sequenceLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    // Continuation bytes (0x80 to 0xBF) cannot start a character, nor can 0xF8 and above, for
    // which the chain above has set 3.
    if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) return 1;
    if (at + n > text.size()) return 1;
    for (size_t i = 1; i < n; ++i) {
        // Continuation bytes have the top bits 10. In 0xC3 0x28 the second byte fails, so 0xC3
        // counts alone and "(" is still read as its own character.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

// Calls fn(glyph width in font sizes, is new line) for each character.
template <class Fn>
void forEachGlyph(const std::string& text, Fn fn) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // At least 1, so the loop always moves on.
        const size_t n = sequenceLength(text, at);
        if (lead == '\n') {
            fn(0.0, true);
        } else {
            // A broken byte is 0x80 or above and so takes the full width.
            fn(lead < 0x80 ? 0.5 : 1.0, false);
        }
        at += n;
    }
}

}  // namespace

Label::Label() { setAnchorPoint({0.5, 0.5}); }

Ref<Label> Label::create(const std::string& text, const std::string& fontName, double fontSize) {
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

Ref<Label> Label::create(const std::string& text, const std::string& fontName, double fontSize, Size dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = std::make_shared<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize > 0 ? fontSize : 12;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void Label::setFontSize(double size) {
    // An invalid size keeps the present one, whereas create() falls back to 12.
    fontSize_ = size > 0 ? size : fontSize_;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

size_t Label::glyphCount(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at)) ++count;
    return count;
}

// The widest line sets the width: "ab\nabc" at size 20 has lines of 20 and 30, giving 30 by 40. A
// trailing newline adds a line.
Size Label::measure(const std::string& text, double fontSize) {
    if (text.empty()) return Size{0, 0};
    double width = 0, line = 0;
    int lines = 1;
    forEachGlyph(text, [&](double glyph, bool newLine) {
        if (newLine) {
            width = std::max(width, line);
            line = 0;
            ++lines;
        } else {
            line += glyph * fontSize;
        }
    });
    // The last line has no newline to close it, so it is compared here.
    return Size{std::max(width, line), lines * fontSize};
}

void Label::relayout() {
    if (dimensions_.width <= 0) {
        const Size measured = measure(text_, fontSize_);
        // A dimension height without a width fixes only the height; the text does not wrap.
        setContentSize(dimensions_.height > 0 ? Size{measured.width, dimensions_.height} : measured);
        return;
    }
    // Wrap character by character at the dimension width.
    int lines = text_.empty() ? 0 : 1;
    double line = 0;
    forEachGlyph(text_, [&](double glyph, bool newLine) {
        const double w = glyph * fontSize_;
        if (newLine) {
            ++lines;
            line = 0;
        } else if (line > 0 && line + w > dimensions_.width) {
            ++lines;
            line = w;
        } else {
            line += w;
        }
    });
    const double height = dimensions_.height > 0 ? dimensions_.height : lines * fontSize_;
    setContentSize(Size{dimensions_.width, height});
}

void Label::describeFields(std::string& out) const { out += " text=\"" + text_ + "\""; }

}  // namespace vek
