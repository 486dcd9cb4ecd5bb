/*
 * Runs the curl client against an HTTP server on the loopback address within the test process.
 * Starting a request returns an id, and the tests then pump poll() until the callbacks have
 * brought the replies. The server side keeps what it parsed in `seen`, the callbacks keep what
 * came back in `delivered`, and the tests compare both with what was sent. A mutex guards `seen`,
 * which the server's handler and the test both use.
 */
#include "host/services/http/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "PollUntil.h"
#include "host/base/Runtime.h"
#include "host/services/http/UrlEncoding.h"
#include "peers/common/LoopbackHttpServer.h"

namespace vek {
namespace {

using namespace std::chrono_literals;
using servicetest::pollUntil;

// Holds copies of a callback's arguments, which arrive as references and may not outlast the call.
struct Delivery {
    HttpRequest request;
    bool success = false;
    std::string text;
    int status = 0;
    std::string error;
};

// A platform stand-in that echoes what it understood of each request.
class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.lastError();
    }

    LoopbackHttpReply handle(const LoopbackHttpRequest& request) {
        // Held through the sleep as well, so requests are handled one at a time and lastSeen()
        // waits for a slow one.
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(request);
        // Three times the 200 ms total timeout set by the test that asks for this path, so the
        // client gives up first.
        if (request.path == "/slow") std::this_thread::sleep_for(600ms);
        if (request.path == "/missing") return {404, "no such page", "text/plain"};
        return {200, "{\"code\":1}", "application/json"};
    }

    LoopbackHttpRequest lastSeen() {
        std::lock_guard<std::mutex> lock(mutex);
        // Returns a copy, so the caller can read it without the lock; before any request it is a
        // default one.
        return seen.empty() ? LoopbackHttpRequest{} : seen.back();
    }

    // The callback captures the fixture. Clients are locals of the test bodies and so are gone
    // before `delivered` is.
    HttpReplyCallback recorder() {
        return [this](const HttpRequest& request, bool success, const std::string& text, int status,
                      const std::string& error) { delivered.push_back({request, success, text, status, error}); };
    }

    // Returns once at least `count` replies are in, and false if polling gives up first. Further
    // replies would go unnoticed here, so a test that forbids them must keep polling.
    bool waitForDeliveries(CurlHttpClient& http, size_t count) {
        return pollUntil([&] { http.poll(); }, [&] { return delivered.size() >= count; });
    }

    Runtime runtime;
    std::mutex mutex;
    std::vector<LoopbackHttpRequest> seen;
    // Declared after the mutex and `seen`, which its handler uses: members are destroyed in
    // reverse order, so the server goes before them.
    LoopbackHttpServer server{[this](const LoopbackHttpRequest& request) { return handle(request); }};
    std::vector<Delivery> delivered;
};

TEST_F(CurlHttpClientTest, GetCarriesEncodedQueryValuesIntact) {
    CurlHttpClient http;
    // Contains characters with a meaning of their own in a URL, such as & = + % ? and #, besides a
    // space and non-ASCII text. Unencoded, the & alone would split the value in two.
    const std::string password = "p&ss=w rd+%/?#少";
    const std::string url = appendQuery(server.baseUrl() + "/user/usercheck.php",
                                        {{"user_name", "张三 zhang"}, {"sn", password}});
    const int id = http.get(url, "check", recorder());
    EXPECT_TRUE(delivered.empty());  // never from inside get()
    ASSERT_TRUE(waitForDeliveries(http, 1));

    const Delivery& reply = delivered[0];
    EXPECT_EQ(reply.request.id, id);
    EXPECT_EQ(reply.request.tag, "check");
    EXPECT_TRUE(reply.success);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.text, "{\"code\":1}");
    EXPECT_EQ(reply.error, "");

    const LoopbackHttpRequest request = lastSeen();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/user/usercheck.php");
    ASSERT_EQ(request.query.size(), 2u);
    EXPECT_EQ(request.query[0].name, "user_name");
    EXPECT_EQ(request.query[0].value, "张三 zhang");
    EXPECT_EQ(request.query[1].value, password);
    // A delivered request no longer counts as pending.
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, PostSendsTheFormBody) {
    CurlHttpClient http;
    // JSON with quotes, line breaks and an &, which must travel as the value of a single form
    // field; the count of three fields below would catch a split.
    const std::string styled = "{\n   \"sn\" : \"secret&1\",\n   \"type\" : \"token\"\n}\n";
    const std::string body = encodeForm({{"plat_type", "qk"}, {"server_id", "12"}, {"plat_args", styled}});
    // The address ends in a bare "?", which must reach the server as an empty query and not as
    // part of the path.
    http.post(server.baseUrl() + "/user/plat_redirect.php?", body, "12", recorder());
    ASSERT_TRUE(waitForDeliveries(http, 1));
    EXPECT_TRUE(delivered[0].success);
    EXPECT_EQ(delivered[0].request.tag, "12");
    EXPECT_EQ(delivered[0].request.body, body);

    const LoopbackHttpRequest request = lastSeen();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/user/plat_redirect.php");
    EXPECT_TRUE(request.query.empty());
    ASSERT_EQ(request.form.size(), 3u);
    EXPECT_EQ(request.formValue("plat_type"), "qk");
    EXPECT_EQ(request.formValue("server_id"), "12");
    EXPECT_EQ(request.formValue("plat_args"), styled);
}

TEST_F(CurlHttpClientTest, ErrorStatusFailsButKeepsTheText) {
    CurlHttpClient http;
    http.get(server.baseUrl() + "/missing", "", recorder());
    ASSERT_TRUE(waitForDeliveries(http, 1));
    // The exchange itself worked, but status 404 still makes it a failure; the body is passed on
    // so the caller can show or log it.
    EXPECT_FALSE(delivered[0].success);
    EXPECT_EQ(delivered[0].status, 404);
    EXPECT_EQ(delivered[0].text, "no such page");
    EXPECT_NE(delivered[0].error, "");
}

TEST_F(CurlHttpClientTest, TransportFailuresAreReplies) {
    // A port that was just free: nothing listens there now.
    LoopbackHttpServer closed{[](const LoopbackHttpRequest&) { return LoopbackHttpReply{}; }};
    // Started only to be given a port, then stopped so that a connection to it is refused.
    ASSERT_TRUE(closed.start());
    const std::string refusedUrl = closed.baseUrl() + "/user/lastinfo.php";
    closed.stop();

    CurlHttpOptions options;
    options.totalTimeout = 200ms;
    CurlHttpClient http(options);
    http.get(refusedUrl, "refused", recorder());
    http.get(server.baseUrl() + "/slow", "slow", recorder());
    // An ftp address must also end in a failed reply, not in silence.
    http.get("ftp://127.0.0.1/file", "scheme", recorder());
    ASSERT_TRUE(waitForDeliveries(http, 3));
    // The three failures may arrive in any order, so they all get the same checks and the trace
    // names the tag.
    for (const Delivery& reply : delivered) {
        SCOPED_TRACE(reply.request.tag);
        EXPECT_FALSE(reply.success);
        EXPECT_EQ(reply.text, "");
        EXPECT_NE(reply.error, "");
    }
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, CancelledRequestIsNeverDelivered) {
    CurlHttpClient http;
    const int cancelled = http.get(server.baseUrl() + "/a", "cancelled", recorder());
    http.get(server.baseUrl() + "/b", "kept", recorder());
    // Cancelled before the first poll, so no reply can have been delivered yet; the second cancel
    // finds nothing and returns false.
    EXPECT_TRUE(http.cancel(cancelled));
    EXPECT_FALSE(http.cancel(cancelled));
    ASSERT_TRUE(waitForDeliveries(http, 1));
    // Give the cancelled one every chance to show up.
    pollUntil([&] { http.poll(); }, [] { return false; }, 100ms);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].request.tag, "kept");
}

TEST_F(CurlHttpClientTest, CallbackMayStartTheNextRequest) {
    CurlHttpClient http;
    // The lambda refers to itself by reference, so `chain` must live until the last reply. It
    // calls get() while poll() is delivering, which the client has to allow. With one or two
    // replies recorded it starts another request, and at three it stops.
    HttpReplyCallback chain = [&](const HttpRequest& request, bool success, const std::string& text, int status,
                                  const std::string& error) {
        delivered.push_back({request, success, text, status, error});
        if (delivered.size() < 3) http.get(server.baseUrl() + "/next", "next", chain);
    };
    http.get(server.baseUrl() + "/first", "first", chain);
    ASSERT_TRUE(waitForDeliveries(http, 3));
    EXPECT_EQ(delivered[2].request.tag, "next");
    EXPECT_TRUE(delivered[2].success);
}

}  // namespace
}  // namespace vek
