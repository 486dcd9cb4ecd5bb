/*
 * Checks platform requests without sending them: method, URL, body, tag and the text meant for
 * logs, and also the pauses between retries. The builder functions turn account or server data
 * into a PlatformRequest, and url(), body() and redacted() derive their text from it. The requests
 * in the table carry their data in the query and have an empty body, while the role list and the
 * redirect carry a form and end their URL in a bare question mark.
 */
#include "serverList/PlatformRequest.h"

#include <gtest/gtest.h>

#include "serverList/RetryPolicy.h"

namespace vek {
namespace {

// Has a path of its own, so a URL built from host and port alone would fail.
const std::string kBase = "http://127.0.0.1:9/plat";

TEST(PlatformRequests, UrlsBodiesAndOrder) {
    Value message = Value::object();
    message.set("ticket", "tk 1");
    message.set("sn", "s&cret");

    struct Row {
        PlatformRequest request;
        HttpMethod method;
        const char* url;
        const char* body;
        const char* tag;
    };
    // Reserved characters have to be escaped in the query: the space becomes %20, & becomes %26
    // and = becomes %3D. Left raw, "p&w=1" would end the sn value after p and begin a new
    // parameter w.
    const Row rows[] = {
        {accountCheckRequest("he ro", "p&w=1"), HttpMethod::Get,
         "http://127.0.0.1:9/plat/user/usercheck.php?user_name=he%20ro&sn=p%26w%3D1", "", ""},
        {accountCreateRequest("hero", "pw"), HttpMethod::Get,
         "http://127.0.0.1:9/plat/user/usercreate.php?user_name=hero&sn=pw", "", ""},
        {lastInfoRequest("1.2.0"), HttpMethod::Get, "http://127.0.0.1:9/plat/user/lastinfo.php?version=1.2.0", "", ""},
        {serverListRequest("1.2.0"), HttpMethod::Get, "http://127.0.0.1:9/plat/user/serverlist.php?version=1.2.0", "",
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(row.request.method, row.method);
        EXPECT_EQ(row.request.url(kBase), row.url);
        EXPECT_EQ(row.request.body(), row.body);
        EXPECT_EQ(row.request.tag, row.tag);
    }

    const PlatformRequest roles = roleListRequest("qk", message);
    EXPECT_EQ(roles.url(kBase), kBase + "/user/plat_user_list.php?");
    const std::vector<FormField> roleForm = parseForm(roles.body());
    ASSERT_EQ(roleForm.size(), 2u);
    EXPECT_EQ(roleForm[0].name, "plat_type");
    EXPECT_EQ(roleForm[1].name, "plat_args");
    // The whole message travels as one field. Its space and & come back unchanged from parseForm,
    // and the styled layout is part of the comparison.
    EXPECT_EQ(roleForm[1].value, message.toStyledString());

    const PlatformRequest redirect = redirectRequest("qk", "7", "qk_hero", message);
    EXPECT_EQ(redirect.url(kBase), kBase + "/user/plat_redirect.php?");
    EXPECT_EQ(redirect.tag, "7");
    const std::vector<FormField> form = parseForm(redirect.body());
    ASSERT_EQ(form.size(), 4u);
    const char* names[] = {"plat_type", "server_id", "game_plat_name", "plat_args"};
    // Compared by index, so a changed order of the fields fails too.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(form[i].name, names[i]);
    EXPECT_EQ(form[1].value, "7");
}

TEST(PlatformRequests, RedactedTextKeepsNoSecret) {
    Value message = Value::object();
    message.set("ticket", "TICKET-XYZ");
    message.set("imei_ticket", "DEVICE-XYZ");
    message.set("sn", "Pa55word");
    const PlatformRequest requests[] = {
        accountCheckRequest("hero", "Pa55word"),
        accountCreateRequest("hero", "Pa55word"),
        roleListRequest("qk", message),
        redirectRequest("qk", "7", "qk_hero", message),
    };
    for (const PlatformRequest& request : requests) {
        const std::string text = request.redacted(kBase);
        SCOPED_TRACE(text);
        for (const char* secret : {"Pa55word", "TICKET-XYZ", "DEVICE-XYZ"}) EXPECT_EQ(text.find(secret), std::string::npos);
        // Without this an empty text would pass the search above; the address must stay readable.
        EXPECT_NE(text.find(kBase + request.path), std::string::npos);
    }
    // The secret field keeps its name but loses the equals sign and the value, so a log still
    // shows that it was sent.
    EXPECT_EQ(accountCheckRequest("hero", "x").redacted(kBase), "GET " + kBase + "/user/usercheck.php?user_name=hero&sn");
    EXPECT_EQ(redirectRequest("qk", "7", "qk_hero", message).redacted(kBase),
              "POST " + kBase + "/user/plat_redirect.php? form plat_type=qk&server_id=7&game_plat_name=qk_hero&plat_args");
}

TEST(Retry, PausesGrowToACapAndStop) {
    const RetryPolicy policy;
    // Repeat 0 waits for nothing, then the pause starts at 0.5 and doubles up to 8. Repeat 6 would
    // come to 16, but the cap holds it at 8.
    const double expected[] = {0.0, 0.5, 1.0, 2.0, 4.0, 8.0, 8.0, 8.0};
    for (int repeat = 0; repeat < 8; ++repeat) EXPECT_DOUBLE_EQ(policy.pauseBefore(repeat), expected[repeat]) << repeat;
    EXPECT_TRUE(policy.mayRepeat(0));
    // The limit is exclusive: maxRepeats - 1 is the last repeat allowed. Reading it from the
    // policy keeps the test valid if the number changes.
    EXPECT_TRUE(policy.mayRepeat(policy.maxRepeats - 1));
    EXPECT_FALSE(policy.mayRepeat(policy.maxRepeats));
}

}  // namespace
}  // namespace vek
