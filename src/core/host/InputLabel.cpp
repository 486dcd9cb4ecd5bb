/*
 * Passes typed text to EditBox::typeText and then runs the change callback: InputLabel after each
 * text, CallBackTextField only when the stored text differs. The input is kept referenced and
 * passed to the handler as its argument.
 */
#include "core/host/InputLabel.h"

#include "core/host/SmileLabel.h"
#include "host/engine/Label.h"

namespace vek {

Ref<InputLabel> InputLabel::create(Size size) {
    auto input = std::make_shared<InputLabel>();
    input->setContentSize(size);
    return input;
}

bool InputLabel::canInsertSmile() const {
    const std::string& typed = getText();
    // The codes are ASCII, the same bytes in UTF-8 and GB2312.
    if (smileCountOf(typed) >= kMaxSmiles) return false;
    // A maximum of 0 or less means no limit. With a maximum of 20, 11 typed glyphs still take a
    // code (11 + 9 = 20), 12 do not.
    return getMaxLength() <= 0 ||
           Label::glyphCount(typed) + kSmileCodeLength <= static_cast<size_t>(getMaxLength());
}

void InputLabel::typeText(const std::string& text) {
    const Ref<Node> keep = refOf(this);
    // Cleared before the callback, so a handler reading getShownString gets the typed text.
    shown_.clear();
    EditBox::typeText(text);
    // Calls a copy, since the handler may replace or drop onChange_ while it runs.
    const Callback callback = onChange_;
    callback(keep);
}

void InputLabel::describeFields(std::string& out) const {
    EditBox::describeFields(out);
    if (!shown_.empty()) out += " shown=\"" + shown_ + "\"";
}

void InputLabel::dropCallbacks() {
    onChange_ = Callback();
    EditBox::dropCallbacks();
}

Ref<CallBackTextField> CallBackTextField::create(Size size) {
    auto field = std::make_shared<CallBackTextField>();
    field->setContentSize(size);
    return field;
}

void CallBackTextField::typeText(const std::string& text) {
    if (!typingEnabled_) return;
    const Ref<Node> keep = refOf(this);
    // The old text has to be taken before the base call changes it.
    const std::string before = getText();
    EditBox::typeText(text);
    if (getText() == before) return;
    const Callback callback = onChange_;
    callback(keep);
}

void CallBackTextField::dropCallbacks() {
    onChange_ = Callback();
    EditBox::dropCallbacks();
}

}  // namespace vek
