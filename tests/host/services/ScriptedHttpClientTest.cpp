/*
 * Exercises an HTTP client double that records requests and lets the test supply the answers.
 * get() and post() return an id; an answer filed under that id waits until poll() runs the reply
 * callback, which the fixture stores as a Delivery. Delivery or cancellation lowers
 * pendingCount(), while requests() keeps delivered requests too, so a test can still count them
 * afterwards.
 */
#include "host/services/http/ScriptedHttpClient.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

struct Delivery {
    HttpRequest request;
    bool success;
    std::string text;
    int status;
    std::string error;
};

class ScriptedHttpClientTest : public ::testing::Test {
protected:
    // The callback copies its reference arguments into the Delivery, so the tests can inspect them
    // after poll() has returned. It holds a pointer to the fixture and must not outlive it.
    HttpReplyCallback recorder() {
        return [this](const HttpRequest& request, bool success, const std::string& text, int status,
                      const std::string& error) { delivered.push_back({request, success, text, status, error}); };
    }

    ScriptedHttpClient http;
    std::vector<Delivery> delivered;
};

TEST_F(ScriptedHttpClientTest, RecordsRequestsWithDecodedFields) {
    // The query is split before it is decoded: p%26w comes back as "p&w" and the restored "&" does
    // not start a new field.
    const int get = http.get("http://plat/user/usercheck.php?user_name=a%20b&sn=p%26w", "", recorder());
    const int post = http.post("http://plat/user/plat_redirect.php?", "plat_type=qk&server_id=7", "7", recorder());
    ASSERT_EQ(http.requests().size(), 2u);

    const RecordedHttpRequest* check = http.find(get);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->request.method, HttpMethod::Get);
    EXPECT_EQ(check->path, "http://plat/user/usercheck.php");
    EXPECT_EQ(check->queryValue("user_name"), "a b");
    EXPECT_EQ(check->queryValue("sn"), "p&w");

    const RecordedHttpRequest* redirect = http.last();
    ASSERT_NE(redirect, nullptr);
    EXPECT_EQ(redirect->request.id, post);
    EXPECT_EQ(redirect->request.method, HttpMethod::Post);
    // A bare "?" at the end of the URL gives no query fields; server_id comes from the body and is
    // read through formValue().
    EXPECT_TRUE(redirect->query.empty());
    EXPECT_EQ(redirect->formValue("server_id"), "7");
    EXPECT_EQ(redirect->request.tag, "7");
    EXPECT_EQ(http.unanswered(), (std::vector<int>{get, post}));
}

TEST_F(ScriptedHttpClientTest, DeliversAnAnswerAtTheNextPollOnly) {
    const int id = http.get("http://plat/a", "tag-1", recorder());
    http.poll();
    EXPECT_TRUE(delivered.empty());

    EXPECT_TRUE(http.answer(id, HttpAnswer{false, "not found", 404, "HTTP status 404"}));
    EXPECT_TRUE(delivered.empty());
    // An answered request still counts as pending until poll() hands it over, so the count goes
    // from 1 to 0 across the next line.
    EXPECT_EQ(http.pendingCount(), 1u);
    http.poll();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].request.tag, "tag-1");
    EXPECT_FALSE(delivered[0].success);
    EXPECT_EQ(delivered[0].text, "not found");
    EXPECT_EQ(delivered[0].status, 404);
    EXPECT_EQ(http.pendingCount(), 0u);

    // An id takes no further answer once delivered, and an id that was not issued takes none at
    // all. Both calls return false and queue nothing.
    EXPECT_FALSE(http.answerText(id, "again"));
    EXPECT_FALSE(http.answerText(999, "unknown"));
    http.poll();
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(ScriptedHttpClientTest, CancelledRequestsAreNeverDelivered) {
    const int answeredFirst = http.get("http://plat/a", "", recorder());
    const int neverAnswered = http.get("http://plat/b", "", recorder());
    http.answerText(answeredFirst, "{}");
    // Cancelling also withdraws an answer that is already queued but not yet delivered.
    EXPECT_TRUE(http.cancel(answeredFirst));
    EXPECT_TRUE(http.cancel(neverAnswered));
    EXPECT_FALSE(http.cancel(neverAnswered));
    EXPECT_FALSE(http.answerText(neverAnswered, "{}"));
    http.poll();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(ScriptedHttpClientTest, RetryFromACallbackWaitsForTheNextPoll) {
    // A handler that asks again at once on failure, as the role-list road does.
    HttpReplyCallback retry = [&](const HttpRequest& request, bool, const std::string&, int, const std::string&) {
        delivered.push_back({request, false, "", 0, ""});
        // The lambda refers to the very variable that holds it, so retry has to stay alive for as
        // long as poll() may call it.
        const int again = http.get(request.url, request.tag, retry);
        http.answerFailure(again, "refused");
    };
    const int first = http.get("http://plat/list", "", retry);
    http.answerFailure(first, "refused");
    // The new answer is queued while poll() is running. Delivering it in the same pass would loop
    // without end, as each delivery queues another; instead two polls give two deliveries and
    // three requests.
    http.poll();
    EXPECT_EQ(delivered.size(), 1u);
    http.poll();
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(http.requests().size(), 3u);
}

}  // namespace
}  // namespace vek
