/*
 * Checks the conversion between GBK bytes and UTF-8 with tables of input and expected output.
 * Valid text must survive both directions unchanged. Bad input still yields a result: a
 * replacement character on the way to UTF-8, a question mark on the way to GBK.
 */
#include "host/services/text/TextConversion.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(TextConversion, ConvertsGb2312BothWays) {
    const struct {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"plain ASCII 123", "plain ASCII 123"},
        {"\xCC\xE5\xC1\xA6\xB2\xBB\xD7\xE3!", "体力不足!"},
        {"[\xCE\xAC\xBB\xA4\xD6\xD0] S1", "[维护中] S1"},
        {"\xC9\xD9\xC1\xD6", "少林"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GB2312ToUTF8(c.gbk), c.utf8) << c.utf8;
        EXPECT_EQ(UTF8ToGB2312(c.utf8), c.gbk) << c.utf8;
    }
}

TEST(TextConversion, UndecodableServerBytesBecomeReplacementCharacters) {
    const struct {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"\x80" "A", kReplacement + "A"},
        {"A\xFF" "B", "A" + kReplacement + "B"},
        {"\xC9\xD9\xFF\xC1\xD6", "少" + kReplacement + "林"},
        {"\xC9\xD9\xC1", "少" + kReplacement},  // cut in the middle of a character
    };
    // Decoding picks up again right after a bad byte: in the third row \xFF costs one replacement
    // and the character behind it still comes out whole.
    for (const auto& c : cases) EXPECT_EQ(GB2312ToUTF8(c.gbk), c.utf8);
}

TEST(TextConversion, UnencodableCharactersBecomeQuestionMarks) {
    const struct {
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"a\xF0\x9F\x98\x80" "b", "a?b"},                    // an emoji GBK lacks: one "?"
        {"\xC3\xA9t\xC3\xA9", "\xA8\xA6t\xA8\xA6"},          // é exists in GBK
        {"x\xFFy", "x?y"},                                    // not UTF-8
        {"\xE4\xBD", "?"},                                    // a cut character
        {"\xE5\xB0\x91\xF0\x9F\x98\x80\xE6\x9E\x97", "\xC9\xD9?\xC1\xD6"},
    };
    // One mark stands for one character, not one byte: the four-byte emoji gives a single "?", and
    // so does the two-byte start of a cut character.
    for (const auto& c : cases) EXPECT_EQ(UTF8ToGB2312(c.utf8), c.gbk);
}

TEST(TextConversion, LongTextsConvertWhole) {
    std::string utf8;
    std::string gbk;
    // The loop builds 12000 bytes of UTF-8 and 8000 of GBK, so output cut short at a smaller
    // buffer size would show.
    for (int i = 0; i < 2000; ++i) {
        utf8 += "体力";
        gbk += "\xCC\xE5\xC1\xA6";
    }
    EXPECT_EQ(UTF8ToGB2312(utf8), gbk);
    EXPECT_EQ(GB2312ToUTF8(gbk), utf8);
}

}  // namespace
}  // namespace vek
