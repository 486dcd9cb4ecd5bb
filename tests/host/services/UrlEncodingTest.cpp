/*
 * Pins down percent-encoding and the form and query helpers that escape their fields with it.
 * Encoding is strict and gives each byte one spelling, while decoding and parsing put up with
 * loose input such as a plus for a space, broken escapes and stray separators.
 */
#include "host/services/http/UrlEncoding.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"k=v&x?y/z#%", "k%3Dv%26x%3Fy%2Fz%23%25"},
        {"{\"sn\":\"1\"}\n", "%7B%22sn%22%3A%221%22%7D%0A"},
        {"少林", "%E5%B0%91%E6%9E%97"},
        {std::string("\x00\xff", 2), "%00%FF"},
    };
    // The last row states its length of 2 because a string made from the bare literal would end at
    // the leading zero byte and be empty.
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(percentDecode(c.encoded), c.text) << c.encoded;
    }
}

TEST(PercentDecode, ReadsPlusAsSpaceAndKeepsBrokenEscapes) {
    EXPECT_EQ(percentDecode("a+b%20c"), "a b c");
    EXPECT_EQ(percentDecode("100%"), "100%");
    // An escape needs two hex digits. "%zz" has none and "%4" only one, so both are passed through
    // as they stand.
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecode("%4a%4A"), "JJ");
}

TEST(FormEncoding, RoundTripsFieldsInOrder) {
    const std::vector<FormField> fields = {
        {"plat_type", "qk"}, {"plat_args", "{\n   \"sn\" : \"p&ss=wo rd+\"\n}\n"}, {"empty", ""}, {"名", "值"}};
    // One value contains "&", "=", "+" and spaces, which would split or alter the field on parsing
    // if they were not escaped here.
    const std::string body = encodeForm(fields);
    EXPECT_EQ(body.find(' '), std::string::npos);
    const std::vector<FormField> parsed = parseForm(body);
    ASSERT_EQ(parsed.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(parsed[i].name, fields[i].name);
        EXPECT_EQ(parsed[i].value, fields[i].value);
    }
    // A field that is present but empty differs from a missing one, which gives nullopt.
    EXPECT_EQ(findField(parsed, "empty"), "");
    EXPECT_EQ(findField(parsed, "missing"), std::nullopt);
}

TEST(FormEncoding, ParsesLooseInput) {
    // Empty pieces are skipped, a name without "=" gets an empty value, and only the first "="
    // splits, so b=x=y becomes b and "x=y".
    const std::vector<FormField> parsed = parseForm("&a=1&&flag&b=x=y&");
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].name, "a");
    EXPECT_EQ(parsed[1].name, "flag");
    EXPECT_EQ(parsed[1].value, "");
    EXPECT_EQ(parsed[2].value, "x=y");
}

TEST(AppendQuery, JoinsWithTheRightSeparator) {
    const std::vector<FormField> fields = {{"version", "1.0 beta"}};
    // The separator depends on the URL: "?" if it has none, nothing after a trailing "?", and "&"
    // after an existing field.
    EXPECT_EQ(appendQuery("http://h/user/serverlist.php", fields), "http://h/user/serverlist.php?version=1.0%20beta");
    EXPECT_EQ(appendQuery("http://h/p?", fields), "http://h/p?version=1.0%20beta");
    EXPECT_EQ(appendQuery("http://h/p?a=1", fields), "http://h/p?a=1&version=1.0%20beta");
    EXPECT_EQ(appendQuery("http://h/p?", {}), "http://h/p?");
}

}  // namespace
}  // namespace vek
