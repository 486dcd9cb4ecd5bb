#pragma once
// The host's text inputs of layout files, both EditBoxes that the player (or a script) types
// into with typeText.
//
// InputLabel: the typed text (UTF-8) is getRealString; a displayed text may be set apart from
// it (setShownString), and it shows until the player types. The change callback
// (setChangeTextForQul) runs with the input at position 1 after each text the player types;
// setRealString changes the text without it. canInsertSmile answers whether one more smiley
// code fits: fewer than kMaxSmiles codes typed, and the code's characters within the box's
// length (when it has one).
//
// CallBackTextField: calls its change callback once when editing ends with a text other than
// the one it started with; while typing is blocked (setTypingEnabled(false)) typed text is
// ignored.

#include <string>

#include "host/engine/EditBox.h"

namespace vek {

class InputLabel : public EditBox {
public:
    static constexpr int kMaxSmiles = 10;

    static Ref<InputLabel> create(Size size);
    const char* kind() const override { return "InputLabel"; }

    const std::string& getRealString() const { return getText(); }
    void setRealString(const std::string& text) { setText(text); }
    // The text the box shows: the displayed text when one is set, else the typed text.
    const std::string& getShownString() const { return shown_.empty() ? getText() : shown_; }
    void setShownString(const std::string& text) { shown_ = text; }
    void setChangeTextForQul(Callback callback) { onChange_ = std::move(callback); }
    bool canInsertSmile() const;

    void typeText(const std::string& text) override;

protected:
    void describeFields(std::string& out) const override;
    void dropCallbacks() override;

private:
    std::string shown_;
    Callback onChange_;
};

class CallBackTextField : public EditBox {
public:
    static Ref<CallBackTextField> create(Size size);
    const char* kind() const override { return "CallBackTextField"; }

    // Called with the field at position 1.
    void setChangeTextForQul(Callback callback) { onChange_ = std::move(callback); }
    void setTypingEnabled(bool enabled) { typingEnabled_ = enabled; }
    bool isTypingEnabled() const { return typingEnabled_; }
    void typeText(const std::string& text) override;

protected:
    void dropCallbacks() override;

private:
    Callback onChange_;
    bool typingEnabled_ = true;
};

}  // namespace vek
