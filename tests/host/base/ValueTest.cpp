/*
 * Checks a JSON value type that tolerates wrong reads: a missing key, a wrong kind or an index out
 * of range yields null or a default, so long paths can be read without testing each step. The
 * tests go from reading through parsing and writing to building a value in code.
 */
#include "host/base/Value.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

Value parsed(std::string_view text) {
    Value v;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(Value::parse(text, v)) << text;
    return v;
}

TEST(Value, MissingAndMistypedReadsGiveDefaults) {
    const Value v = parsed(R"({"n": 5, "s": "12", "e": "", "big": 1e40, "neg": -3.7, "t": true, "a": [1, 2], "o": {"k": 1}})");
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Strings are not turned into numbers, so "12" reads as 0. 1e40 is beyond int and gives 0, and
    // -3.7 is cut to -3. Its text has 17 significant digits, which shows the nearest double.
    const Case cases[] = {
        {"n", 5, 5.0, true, "5"},      {"s", 0, 0.0, false, "12"},   {"e", 0, 0.0, false, ""},
        {"big", 0, 1e40, true, "1e+40"}, {"neg", -3, -3.7, true, "-3.7000000000000002"},
        {"t", 1, 1.0, true, "true"},   {"a", 0, 0.0, false, ""},     {"o", 0, 0.0, false, ""},
        {"missing", 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(v[c.key].asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(v[c.key].asDouble(), c.asDouble);
        EXPECT_EQ(v[c.key].asBool(), c.asBool);
        EXPECT_EQ(v[c.key].asString(), c.asString);
    }
    EXPECT_EQ(v["missing"].asInt(7), 7);
    EXPECT_EQ(v["s"].asString("x"), "12");
}

TEST(Value, AccessThroughWrongKindsReadsNull) {
    const Value v = parsed(R"({"a": [10, 20], "n": 3})");
    EXPECT_EQ(v["a"][1].asInt(), 20);
    EXPECT_TRUE(v["a"][2].isNull());
    EXPECT_TRUE(v["a"][-1].isNull());
    EXPECT_TRUE(v["a"]["x"].isNull());   // member of an array
    EXPECT_TRUE(v["n"]["x"].isNull());   // member of a number
    EXPECT_TRUE(v[0].isNull());          // element of an object
    EXPECT_TRUE(v["x"]["y"][3]["z"].isNull());
    EXPECT_EQ(v["n"].size(), 0u);
    EXPECT_EQ(v["a"].size(), 2u);
}

TEST(Value, ParseRejectsNonJsonAndDeepNesting) {
    // A failed parse has to leave out as it was, which the 42 shows after all four.
    Value out(42);
    EXPECT_FALSE(Value::parse("{", out));
    EXPECT_FALSE(Value::parse("", out));
    EXPECT_FALSE(Value::parse("{} trailing", out));
    EXPECT_FALSE(Value::parse(std::string(5000, '['), out));
    EXPECT_EQ(out.asInt(), 42);
}

TEST(Value, WritingKeepsGb2312BytesUnchanged) {
    const std::string gbk = "\xC3\xE5\xC1\xA6\xB2\xBB\xD7\xE3!";  // GBK text, not UTF-8
    Value request = Value::object();
    request.set("cmd", 80).set("c", gbk);
    const std::string text = request.toStyledString();
    // The bytes are written as they are, neither escaped nor replaced, and the parser has to take
    // them back unchanged.
    EXPECT_NE(text.find(gbk), std::string::npos) << text;
    EXPECT_NE(text.find('\n'), std::string::npos);  // indented
    Value back;
    ASSERT_TRUE(Value::parse(text, back));
    EXPECT_EQ(back["c"].asString(), gbk);
    EXPECT_EQ(back["cmd"].asInt(), 80);
}

TEST(Value, BuildingAndEditing) {
    Value v;
    // A null value becomes an object at its first set(), and set() returns the value for chaining.
    v.set("a", 1).set("list", Value::array());
    v.update("list", [](Value& list) { list.append("x").append(2); });
    // update() also creates a member that is missing.
    v.update("fresh", [](Value& m) { m.set("k", true); });
    EXPECT_EQ(v["list"].size(), 2u);
    EXPECT_EQ(v["list"][0].asString(), "x");
    EXPECT_TRUE(v["fresh"]["k"].asBool());
    EXPECT_TRUE(v.remove("a"));
    EXPECT_FALSE(v.remove("a"));
    Value n(3);
    n.set("k", 1);  // not an object: left alone
    EXPECT_EQ(n.asInt(), 3);
    const Value copy = v["fresh"].copy();
    EXPECT_TRUE(copy["k"].asBool());
}

}  // namespace
}  // namespace vek
