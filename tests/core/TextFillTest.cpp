/*
 * Checks that fillText puts values into "%d", "%s", "%.Nf" and "%%" from left to right and leaves
 * other percent signs as they stand.
 */
#include "core/TextFill.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

TEST(TextFill, PlaceholdersTakeTheValuesInOrder) {
    // Precision is accepted up to 20, so "%.21f" stays as text. In "100%%d" the pair is taken
    // first, which leaves a plain "d" and the 7 unused.
    const struct {
        const char* text;
        std::vector<TextValue> values;
        const char* shown;
    } cases[] = {
        {"花费%d元宝购买1次挑战次数（今日已购买%d次）", {20, 3}, "花费20元宝购买1次挑战次数（今日已购买3次）"},
        {"%s: %d", {"张三", 7}, "张三: 7"},
        {"%.2f%%", {12.345}, "12.35%"},  // rounds; "%%" shows one "%"
        {"%.0f|%.1f|%.12f", {2.5, 3, 0.1}, "2|3.0|0.100000000000"},
        {"%d", {-42.9}, "-42"},
        {"%d", {std::numeric_limits<double>::quiet_NaN()}, "0"},
        {"%s", {1.5}, "1.5"},
        {"%d|%s", {"text", 9}, "text|9"},
        // fewer values: the rest stand as written
        {"%d 元宝, %d 次, %s", {20}, "20 元宝, %d 次, %s"},
        {"%.2f", {}, "%.2f"},
        // more values: the extra ones are not shown
        {"共%d个", {5, 6, "x"}, "共5个"},
        // any other "%" stands
        {"50% off, %x, %5d, %.f, %.123f, %", {1}, "50% off, %x, %5d, %.f, %.123f, %"},
        {"100%%d", {7}, "100%d"},
        {"%.20f", {1}, "1.00000000000000000000"},
        {"%.21f", {1}, "%.21f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fillText(c.text, c.values), c.shown) << c.text;
    }
}

TEST(TextFill, ValuesAreNeverReadAsAFormat) {
    EXPECT_EQ(fillText("%s|%d", {"%d%s%n%%", 1}), "%d%s%n%%|1");
    // The explicit lengths 3 and 5 keep the zero byte inside the strings, which a plain literal
    // would end at.
    EXPECT_EQ(fillText("[%s]", {std::string("a\0b", 3)}), std::string("[a\0b]", 5));
    const std::string huge(10000, '%');
    // The 10000 signs form 5000 pairs, each showing one.
    EXPECT_EQ(fillText(huge, {}), std::string(5000, '%'));
    // The largest double has 309 digits before the point, then the point and 20 decimals.
    EXPECT_EQ(fillText("%.20f", {std::numeric_limits<double>::max()}).size(), 309u + 1 + 20);
    EXPECT_EQ(fillText("%d", {std::numeric_limits<long long>::min()}), "-9223372036854775808");
}

}  // namespace
}  // namespace vek
