/*
 * Splits chat text into text runs and smileys, then builds the label from them. splitSmileText is
 * the one scanner, so the count that limits typing in InputLabel and the smileys of the label
 * follow the same rule. Splitting works on the GB2312 bytes, before the conversion to UTF-8.
 */
#include "core/host/SmileLabel.h"

#include "host/services/text/TextConversion.h"

namespace vek {

namespace {

// The smiley number of a code starting at `at`, or 0 when none starts there.
int smileAt(std::string_view text, size_t at) {
    // The code must fit whole; a cut one such as "/smile03" gives 0. compare throws when at is
    // past the end, so callers keep it within the text.
    if (text.compare(at, kSmilePrefix.size(), kSmilePrefix) != 0 || at + kSmileCodeLength > text.size()) return 0;
    int number = 0;
    for (size_t i = at + kSmilePrefix.size(); i < at + kSmileCodeLength; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        // For "036" the number goes 0, 3, 36.
        number = number * 10 + (text[i] - '0');
    }
    // 000 and numbers from 037 up are no smileys and stay text.
    return number >= 1 && number <= kSmileCount ? number : 0;
}

}  // namespace

std::vector<SmileRun> splitSmileText(std::string_view text) {
    std::vector<SmileRun> runs;
    std::string pending;
    // '/' never occurs inside a double-byte GB2312 (or GBK) character, so a byte scan is safe.
    for (size_t at = 0; at < text.size();) {
        if (const int smile = smileAt(text, at)) {
            if (!pending.empty()) runs.push_back({std::move(pending), 0});
            // A moved-from string has unspecified content, so it is cleared before reuse.
            pending.clear();
            runs.push_back({"", smile});
            at += kSmileCodeLength;
        } else {
            // Advances one byte only, so a real code right after a broken one is found:
            // "/smile99/smile001" gives the text "/smile99" and smiley 1.
            pending += text[at++];
        }
    }
    if (!pending.empty()) runs.push_back({std::move(pending), 0});
    return runs;
}

int smileCountOf(std::string_view text) {
    int count = 0;
    for (const SmileRun& run : splitSmileText(text)) count += run.smile != 0;
    return count;
}

Ref<SmileLabel> SmileLabel::create(const std::string& text, const std::string& fontName, double fontSize,
                                   Color3B colour) {
    auto label = std::make_shared<SmileLabel>();
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setColor(colour);
    // Set last, because the size worked out there depends on the font size.
    label->setSmileText(text);
    return label;
}

void SmileLabel::setSmileText(const std::string& text) {
    source_ = text;
    runs_ = splitSmileText(text);
    std::string shown;
    // Smiley runs have empty text and add nothing to the string.
    for (const SmileRun& run : runs_) shown += GB2312ToUTF8(run.text);
    setString(shown);
    Size size = getContentSize();
    // Two smileys at font size 20 widen the label by 40.
    size.width += getFontSize() * smileCount();
    // Keeps a label of smileys alone at least one smiley high.
    if (smileCount() > 0 && size.height < getFontSize()) size.height = getFontSize();
    setContentSize(size);
}

int SmileLabel::smileCount() const {
    int count = 0;
    for (const SmileRun& run : runs_) count += run.smile != 0;
    return count;
}

void SmileLabel::describeFields(std::string& out) const {
    Label::describeFields(out);
    if (smileCount() > 0) out += " smileys=" + std::to_string(smileCount());
}

}  // namespace vek
