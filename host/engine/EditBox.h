#pragma once
// A one-line text field. There is no keyboard: tests and tools type with typeText(), which
// keeps at most getMaxLength() characters (UTF-8; 0 = no limit) and calls the event callback
// with "began", "changed", "ended" and "return" at position 1 and the box at position 2.
// Anchor (0.5, 0.5).

#include <string>

#include "host/engine/Node.h"

namespace vek {

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAll, None };

class EditBox : public Node {
public:
    EditBox();
    static Ref<EditBox> create(Size size, const std::string& backgroundFrame = "");
    const char* kind() const override { return "EditBox"; }

    const std::string& getText() const { return text_; }
    // Sets the text (cut to the maximum length) without events.
    void setText(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setPlaceHolder(const std::string& text) { placeHolder_ = text; }
    int getMaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setInputFlag(EditBoxInputFlag flag) { inputFlag_ = flag; }
    double getFontSize() const { return fontSize_; }
    void setFontSize(double size) { fontSize_ = size; }
    Color3B getFontColor() const { return fontColor_; }
    void setFontColor(Color3B color) { fontColor_ = color; }
    void registerScriptEditBoxHandler(Callback handler) { handler_ = std::move(handler); }
    void unregisterScriptEditBoxHandler() { handler_ = Callback(); }

    // The player types `text` in place of the present text and confirms it.
    virtual void typeText(const std::string& text);

protected:
    void describeFields(std::string& out) const override;
    void dropCallbacks() override { handler_ = Callback(); }

private:
    std::string text_;
    std::string placeHolder_;
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::SingleLine;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAll;
    double fontSize_ = 20;
    Color3B fontColor_;
    Callback handler_;
};

}  // namespace vek
