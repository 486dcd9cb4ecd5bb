/*
 * Checks the rules behind the server choice as plain functions, without scene, network or clock:
 * the current time, the row number and the anchor are passed in as values. Most tests are tables
 * in which a row holds the input and the expected result, with the rows placed on both sides of a
 * limit. They cover opening times, maintenance texts, redirect codes, the connection address, and
 * the labels, badges and frame of the server list.
 */
#include "serverList/ServerRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vek {
namespace {

// EXPECT is used because ASSERT can't leave a function that returns a value. Bad text is thus
// reported, but the test goes on with whatever parse left in value.
Value json(const char* text) {
    Value value;
    EXPECT_TRUE(Value::parse(text, value)) << text;
    return value;
}

TEST(OpeningTime, OnlyNumbersAheadOfNowRefuse) {
    struct Row {
        const char* server;
        long long now;
        bool refused;
    };
    // The opening second itself counts as open. Text and plain numbers are both read, but the
    // whole text must be a number: "10x" at time 0 would refuse if its leading 10 were taken.
    // Status plays no part in this rule.
    const Row rows[] = {
        {R"({"open_time":"1000"})", 999, true},
        {R"({"open_time":"1000"})", 1000, false},
        {R"({"open_time":"1000"})", 1001, false},
        {R"({"open_time":1000})", 10, true},
        {R"({"open_time":""})", 0, false},
        {R"({"open_time":"soon"})", 0, false},
        {R"({"open_time":"10x"})", 0, false},
        {R"({"open_time":null})", 0, false},
        {R"({})", 0, false},
        {R"({"status":"2","open_time":"5"})", 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.server);
        EXPECT_EQ(notOpenYet(json(row.server), row.now), row.refused);
    }
}

TEST(OpeningTime, TextUsesLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv returned. From here on, old is
    // used only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(notOpenText(1717245000), "尚未开服, 请注意开服时间 06 01 12:30");  // 2024-06-01 12:30 UTC
    setenv("TZ", "CST-8", 1);  // POSIX form: eight hours east, no zone files needed
    tzset();
    EXPECT_EQ(notOpenText(1717245000), "尚未开服, 请注意开服时间 06 01 20:30");
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    // The C library must read the restored zone again, or later tests in this process would run
    // with the eight-hour shift.
    tzset();
}

TEST(Maintenance, TextForms) {
    struct Row {
        long long seconds;
        const char* text;
    };
    // Leading units that are zero are left out, but those after the first shown unit stay: 3600
    // gives 1 hour, 0 minutes, 0 seconds. One second less is 59 × 60 + 59 and starts with minutes.
    // Negative times count as 0.
    const Row rows[] = {
        {3725, "系统维护中 1小时2分钟5秒 后开启!"},
        {3600, "系统维护中 1小时0分钟0秒 后开启!"},
        {3599, "系统维护中 59分钟59秒 后开启!"},
        {125, "系统维护中 2分钟5秒 后开启!"},
        {60, "系统维护中 1分钟0秒 后开启!"},
        {59, "系统维护中 59秒 后开启!"},
        {0, "系统维护中 0秒 后开启!"},
        {-40, "系统维护中 0秒 后开启!"},
    };
    for (const Row& row : rows) EXPECT_EQ(maintenanceText(row.seconds), row.text) << row.seconds;
}

TEST(Redirect, Verdicts) {
    EXPECT_EQ(redirectVerdict(true, true, 9), RedirectVerdict::Granted);
    EXPECT_EQ(redirectVerdict(true, true, 13), RedirectVerdict::Maintenance);
    // The neighbours of 9 and 13 are included, so a comparison by range would show up.
    for (int code : {0, -1, 1, 8, 10, 14}) EXPECT_EQ(redirectVerdict(true, true, code), RedirectVerdict::Failed) << code;
    // Code 9 grants nothing unless both flags before it are true.
    EXPECT_EQ(redirectVerdict(false, true, 9), RedirectVerdict::Failed);
    EXPECT_EQ(redirectVerdict(true, false, 9), RedirectVerdict::Failed);
}

TEST(GameAddress, AcceptsOnlyHostAndNumericPort) {
    struct Row {
        const char* host;
        const char* port;
        const char* address;  // null: refused
    };
    // An IPv6 host gets brackets, because its colons would otherwise run into the port. The port
    // must lie in 1 to 65535 and be written in digits; "000080" is refused although its value
    // would be 80. Hosts that carry a path, a user or a port of their own are refused, since
    // pasted into the URL they would change where it leads.
    const Row rows[] = {
        {"127.0.0.1", "8300", "ws://127.0.0.1:8300/echo.ws"},
        {"game-3.example.net", "443", "ws://game-3.example.net:443/echo.ws"},
        {"localhost", "1", "ws://localhost:1/echo.ws"},
        {"::1", "65535", "ws://[::1]:65535/echo.ws"},
        {"127.0.0.1", "0", nullptr},
        {"127.0.0.1", "65536", nullptr},
        {"127.0.0.1", "80a", nullptr},
        {"127.0.0.1", "+80", nullptr},
        {"127.0.0.1", " 80", nullptr},
        {"127.0.0.1", "", nullptr},
        {"127.0.0.1", "000080", nullptr},
        {"", "80", nullptr},
        {"evil.com/path?x=", "80", nullptr},
        {"user@evil.com", "80", nullptr},
        {"evil.com:99", "80", nullptr},
        {"a..b", "80", nullptr},
        {"-lead.com", "80", nullptr},
        {"host name", "80", nullptr},
        {"host\nname", "80", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.host) + " " + row.port);
        const std::optional<std::string> address = gameConnectionAddress(row.host, row.port);
        if (row.address) {
            ASSERT_TRUE(address.has_value());
            EXPECT_EQ(*address, row.address);
        } else {
            EXPECT_FALSE(address.has_value());
        }
    }
}

TEST(ServerRows, LabelAndColour) {
    struct Row {
        const char* server;
        size_t row;
        const char* text;
        Rgb colour;
    };
    const Rgb grey{128, 128, 128}, first{192, 250, 38}, other{133, 16, 2};
    // Maintenance comes first: it hides the opening time and overrides the special colour of row
    // 0. Now is 99, so an opening time of 100 is still ahead and 99 is already open. Status 2
    // counts as text and as a number.
    const Row rows[] = {
        {R"({"s_name":"Jade","status":"2","open_time":"9999"})", 0, "[维护中] Jade", grey},
        {R"({"s_name":"Jade","status":"1","open_time":"9999"})", 0, "[待开启] Jade", first},
        {R"({"s_name":"Jade","open_time":"100"})", 3, "[待开启] Jade", other},
        {R"({"s_name":"Jade","open_time":"99"})", 3, "Jade", other},
        {R"({"s_name":"Jade"})", 0, "Jade", first},
        {R"({"s_name":"Jade","status":2})", 1, "[维护中] Jade", grey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.server);
        const ServerRowLabel label = serverRowLabel(json(row.server), row.row, 99);
        EXPECT_EQ(label.text, row.text);
        EXPECT_EQ(label.colour, row.colour);
    }
}

TEST(ServerRows, RoleBadge) {
    // Server "2" is listed twice, and the first entry wins: picture 92, not 90.
    const Value roles = json(R"([{"s_id":"2","headpicture":"92","role_level":"31"},{"s_id":"2","headpicture":"90"}])");
    const ValueRef entry = roleEntryForServer(roles, json(R"({"s_id":"2"})"));
    EXPECT_EQ(roleHeadFrame(entry), "head92.png");
    EXPECT_EQ(roleLevelText(entry), "Lv.31");
    EXPECT_TRUE(roleEntryForServer(roles, json(R"({"s_id":"3"})")).isNull());
    // A role list that never arrived is a null value and must act like a list without a match.
    EXPECT_TRUE(roleEntryForServer(Value(), json(R"({"s_id":"2"})")).isNull());
}

TEST(ServerListFrame, HangsFromTheLineAboveTheAnchor) {
    struct Row {
        size_t rows;
        float height;
        float y;
    };
    // The upper edge stays at anchor 100 + 250 = 350, and each row adds 60 below it. Four rows
    // take 240 and end at 110; five would take 300, so the height stops at 250 and y at 100.
    const Row rows[] = {{0, 0, 350}, {1, 60, 290}, {3, 180, 170}, {4, 240, 110}, {5, 250, 100}, {40, 250, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rows);
        const ServerListFrame frame = serverListFrame(row.rows, 20, 100);
        EXPECT_FLOAT_EQ(frame.height, row.height);
        EXPECT_FLOAT_EQ(frame.y, row.y);
        EXPECT_FLOAT_EQ(frame.x, 20);
        EXPECT_FLOAT_EQ(frame.width, 500);
    }
}

}  // namespace
}  // namespace vek
