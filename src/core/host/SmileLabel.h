#pragma once
// The host's chat label: GB2312 text in which every "/smile" code of a known smiley (three
// digits, 001 to 036) is drawn as that smiley. Any other "/smile" text, a cut code included,
// stays text. The label's string is the text runs converted to UTF-8, smileys left out; each
// smiley takes a square of the font size.

#include <string>
#include <string_view>
#include <vector>

#include "host/engine/Label.h"

namespace vek {

inline constexpr int kSmileCount = 36;
inline constexpr std::string_view kSmilePrefix = "/smile";
// "/smile" and three digits.
inline constexpr size_t kSmileCodeLength = 9;

// A piece of chat text: a text run (smile 0) or one smiley (1 to 36).
struct SmileRun {
    std::string text;
    int smile = 0;
    bool operator==(const SmileRun&) const = default;
};

// The runs of `text` in order; neighbouring text is one run.
std::vector<SmileRun> splitSmileText(std::string_view text);
// The number of smiley codes in `text`.
int smileCountOf(std::string_view text);

class SmileLabel : public Label {
public:
    static Ref<SmileLabel> create(const std::string& text, const std::string& fontName, double fontSize,
                                  Color3B colour = Color3B{});
    const char* kind() const override { return "SmileLabel"; }

    // Replaces the GB2312 text.
    void setSmileText(const std::string& text);
    const std::string& getSmileText() const { return source_; }
    const std::vector<SmileRun>& runs() const { return runs_; }
    int smileCount() const;

protected:
    void describeFields(std::string& out) const override;

private:
    std::string source_;
    std::vector<SmileRun> runs_;
};

}  // namespace vek
