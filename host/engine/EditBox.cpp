/*
 * Keeps a text field's content within its character limit and plays a complete edit as a series of
 * callback events. The cut is made in setText(), which typeText() also uses, so set and typed text
 * are treated alike.
 */
#include "host/engine/EditBox.h"

#include "host/engine/Label.h"

namespace vek {

namespace {

// The first `count` characters of UTF-8 text.
std::string firstGlyphs(const std::string& text, size_t count) {
    size_t at = 0, n = 0;
    while (at < text.size() && n < count) {
        size_t len = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        // The length promised by the lead byte holds only if those bytes form one character;
        // otherwise a broken sequence is counted byte by byte, as Label::glyphCount() does.
        if (Label::glyphCount(text.substr(at, len)) != 1) len = 1;
        at += len;
        ++n;
    }
    return text.substr(0, at);
}

}  // namespace

EditBox::EditBox() { setAnchorPoint({0.5, 0.5}); }

Ref<EditBox> EditBox::create(Size size, const std::string&) {
    auto box = std::make_shared<EditBox>();
    box->setContentSize(size);
    return box;
}

void EditBox::setText(const std::string& text) {
    // With a limit of 2, "añb" becomes "añ", which is three bytes.
    text_ = maxLength_ > 0 ? firstGlyphs(text, static_cast<size_t>(maxLength_)) : text;
}

void EditBox::setMaxLength(int length) { maxLength_ = length > 0 ? length : 0; }

void EditBox::typeText(const std::string& text) {
    // Holds the box through all the events, since a handler may drop the last other reference.
    const Ref<Node> keep = refOf(this);
    const char* events[] = {"began", "changed", "ended", "return"};
    for (const char* event : events) {
        // Only "changed" matches, so a handler still sees the old text at "began".
        if (event[0] == 'c') setText(text);
        // Read anew for each event, so a handler set during one event receives the next.
        const Callback handler = handler_;
        handler(event, keep);
    }
}

void EditBox::describeFields(std::string& out) const { out += " text=\"" + text_ + "\""; }

}  // namespace vek
