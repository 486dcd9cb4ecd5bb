#pragma once
// A TrueType text label. Its size is measured deterministically: each ASCII character is
// 0.5 × font size wide, each other (UTF-8) character 1 × font size; a line is font size high;
// "\n" starts a new line. With a dimension width above 0 the text wraps at that width and the
// label is that wide (and as high as the dimension height, or its lines when that is 0).
// Anchor (0.5, 0.5).

#include <string>

#include "host/engine/Node.h"

namespace vek {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    Label();
    static Ref<Label> create(const std::string& text, const std::string& fontName, double fontSize);
    static Ref<Label> create(const std::string& text, const std::string& fontName, double fontSize, Size dimensions,
                             TextHAlignment hAlign, TextVAlignment vAlign = TextVAlignment::Top);
    const char* kind() const override { return "Label"; }

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const std::string& getFontName() const { return fontName_; }
    void setFontName(const std::string& fontName) { fontName_ = fontName; }
    double getFontSize() const { return fontSize_; }
    void setFontSize(double size);
    Size getDimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setHorizontalAlignment(TextHAlignment align) { hAlign_ = align; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setVerticalAlignment(TextVAlignment align) { vAlign_ = align; }

    // The measured size of `text` at `fontSize` without wrapping.
    static Size measure(const std::string& text, double fontSize);
    // Number of characters of UTF-8 text (a broken byte counts as one).
    static size_t glyphCount(const std::string& text);

protected:
    void describeFields(std::string& out) const override;

private:
    void relayout();

    std::string text_;
    std::string fontName_;
    double fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};

}  // namespace vek
