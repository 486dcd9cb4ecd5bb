/*
 * Checks percent-decoding of single components and the splitting of a query or form text into
 * ordered name and value fields.
 */
#include "peers/common/UrlFields.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(UrlFields, DecodesComponents) {
    // Incomplete or invalid escapes such as "%4" and "%zz" are kept as they are. The last case
    // gives its length because a plain literal would end at the zero byte.
    const struct {
        std::string raw;
        std::string decoded;
    } cases[] = {
        {"", ""},
        {"a+b", "a b"},
        {"a%2Bb", "a+b"},
        {"%E5%B0%91%e6%9e%97", "少林"},
        {"100%", "100%"},
        {"%zz", "%zz"},
        {"%4", "%4"},
        {"%00x", std::string("\0x", 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUrlComponent(c.raw), c.decoded) << c.raw;
}

TEST(UrlFields, SplitsFieldsInOrder) {
    // Empty pieces between or after "&" are dropped, which leaves four fields. Only the first "="
    // separates, so "x=a=b" has the value "a=b".
    const std::vector<UrlField> fields = parseUrlFields("version=1.0&&flag&plat_args=%7B%22a%22%3D1%7D&x=a=b&");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].name, "version");
    EXPECT_EQ(fields[0].value, "1.0");
    EXPECT_EQ(fields[1].name, "flag");
    EXPECT_EQ(fields[1].value, "");
    EXPECT_EQ(fields[2].value, "{\"a\"=1}");
    EXPECT_EQ(fields[3].value, "a=b");
    EXPECT_EQ(findUrlField(fields, "version"), "1.0");
    EXPECT_EQ(findUrlField(fields, "none"), std::nullopt);
}

}  // namespace
}  // namespace vek
