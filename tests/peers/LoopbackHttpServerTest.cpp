/*
 * Runs a LoopbackHttpServer over real loopback sockets. A raw client on the test thread sends
 * request text, the server hands the decoded request to the fixture's handler, and the handler
 * records it and picks a reply by path. Each test then compares the response with the recorded
 * request and with the server's own state. The handler runs outside the test thread, so the record
 * is shared under a mutex. A test has to start the server before it asks for the port, because the
 * port is only chosen then.
 */
#include "peers/common/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

#include "PeerTestClients.h"

namespace vek {
namespace {

using namespace std::chrono_literals;
using peertest::RawHttpClient;
using peertest::waitFor;

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    // Records the request before choosing a reply, so a request that ends in the exception is
    // recorded too. The inner block limits the lock to the recording.
    LoopbackHttpReply handle(const LoopbackHttpRequest& request) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(request);
        }
        if (request.path == "/throw") throw std::runtime_error("broken peer");
        if (request.path == "/missing") return {404, "missing", "text/plain"};
        return {200, "{\"code\":1,\"msg\":{}}", "application/json"};
    }

    // Returns a copy, so the caller can inspect it without the lock, or an empty request when none
    // has come. Calling it after exchange() is enough, since the handler records before its reply
    // can go out.
    LoopbackHttpRequest lastSeen() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.empty() ? LoopbackHttpRequest{} : seen.back();
    }

    // The empty line ends the headers, and no length is announced, so the request has no body.
    // HTTP/1.1 keeps the connection open by default, which lets one client send several of these.
    std::string get(const std::string& target) const {
        return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }

    std::mutex mutex;
    std::vector<LoopbackHttpRequest> seen;
    // Has to stay the last member: it is then destroyed before the mutex and the vector that its
    // handler uses through `this`.
    LoopbackHttpServer server{[this](const LoopbackHttpRequest& request) { return handle(request); }};
};

TEST_F(LoopbackHttpServerTest, PicksAFreePortAndDecodesTheQuery) {
    ASSERT_TRUE(server.start()) << server.lastError();
    EXPECT_TRUE(server.isRunning());
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()));

    RawHttpClient client;
    ASSERT_TRUE(client.connect(server.port()));
    // Both "+" and "%20" stand for a space, so "a+b%20c" becomes "a b c". The query is split
    // before it is decoded: "%26" and "%3D" turn into "&" and "=" inside the value of "sn" instead
    // of starting a new field.
    const auto response = client.exchange(get("/user/usercheck.php?user_name=a+b%20c&sn=p%26w%3D&flag"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), 200u);
    EXPECT_EQ(response->body(), "{\"code\":1,\"msg\":{}}");
    EXPECT_EQ((*response)[peertest::http::field::content_type], "application/json");

    const LoopbackHttpRequest request = lastSeen();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/user/usercheck.php");
    // The count of three shows that the bare "flag" is kept as a field although it has no "=".
    ASSERT_EQ(request.query.size(), 3u);
    EXPECT_EQ(request.queryValue("user_name"), "a b c");
    EXPECT_EQ(request.queryValue("sn"), "p&w=");
    EXPECT_EQ(request.queryValue("flag"), "");
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(LoopbackHttpServerTest, DecodesFormBodiesOnlyWhenTheyAreForms) {
    ASSERT_TRUE(server.start());
    RawHttpClient client;
    ASSERT_TRUE(client.connect(server.port()));
    // The percent form of a small JSON text with line breaks. Content-Length below has to count
    // these encoded bytes, not the decoded ones.
    const std::string body = "plat_type=qk&plat_args=%7B%0A%20%20%22sn%22%20%3A%20%221%22%0A%7D%0A";
    const auto form = client.exchange("POST /user/plat_user_list.php? HTTP/1.1\r\nHost: x\r\n"
                                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body);
    ASSERT_TRUE(form);
    LoopbackHttpRequest request = lastSeen();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/user/plat_user_list.php");
    // The target ends in a bare "?", which must give no fields at all and must not stay in the
    // path.
    EXPECT_TRUE(request.query.empty());
    EXPECT_EQ(request.formValue("plat_type"), "qk");
    EXPECT_EQ(request.formValue("plat_args"), "{\n  \"sn\" : \"1\"\n}\n");
    EXPECT_EQ(request.body, body);

    // Same connection (keep-alive), a body that is not a form.
    const auto json = client.exchange("POST /api HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                      "Content-Length: 7\r\n\r\na=1&b=2");
    ASSERT_TRUE(json);
    request = lastSeen();
    // Read as a form, this body would give a=1 and b=2, so an empty list shows that the content
    // type decides and not the look of the text.
    EXPECT_TRUE(request.form.empty());
    EXPECT_EQ(request.body, "a=1&b=2");
}

TEST_F(LoopbackHttpServerTest, HandlerStatusesAndFailures) {
    ASSERT_TRUE(server.start());
    RawHttpClient client;
    ASSERT_TRUE(client.connect(server.port()));
    const auto missing = client.exchange(get("/missing"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->result_int(), 404u);
    EXPECT_EQ(missing->body(), "missing");

    // Goes over the same connection as the 404 before it. The handler's exception becomes a 500
    // for this client and its text ends up in lastError(), while the server keeps running.
    const auto failed = client.exchange(get("/throw"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->result_int(), 500u);
    EXPECT_NE(server.lastError().find("broken peer"), std::string::npos);
    EXPECT_TRUE(server.isRunning());
}

TEST_F(LoopbackHttpServerTest, RefusesBodiesOverTheLimit) {
    ASSERT_TRUE(server.start());
    RawHttpClient client;
    ASSERT_TRUE(client.connect(server.port()));
    // The announced length alone is refused, before any of the body is read.
    const auto response = client.exchange("POST /big HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                          std::to_string(LoopbackHttpServer::kMaxBodyBytes + 1) + "\r\n\r\n");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result_int(), 413u);
    // A request refused for its size is not counted.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(LoopbackHttpServerTest, ListensOnLoopbackOnly) {
    for (const std::string address : {"0.0.0.0", "192.168.1.10", "localhost", "::1", "::", ""}) {
        LoopbackOptions options;
        options.bindAddress = address;
        EXPECT_FALSE(server.start(options)) << address;
        EXPECT_FALSE(server.isRunning());
        EXPECT_NE(server.lastError().find("only 127.0.0.1"), std::string::npos) << address;
    }
}

TEST_F(LoopbackHttpServerTest, PortInUseFailsToStart) {
    ASSERT_TRUE(server.start());
    LoopbackHttpServer second{[](const LoopbackHttpRequest&) { return LoopbackHttpReply{}; }};
    LoopbackOptions options;
    // The first server is still listening on this port, so the second cannot bind it.
    options.port = server.port();
    EXPECT_FALSE(second.start(options));
    EXPECT_NE(second.lastError(), "");
    EXPECT_FALSE(server.start());  // already running
}

TEST_F(LoopbackHttpServerTest, StopsCleanlyAndClosesConnections) {
    ASSERT_TRUE(server.start());
    // Kept for the connection attempt after stop(), which has to aim at the old port.
    const uint16_t port = server.port();
    RawHttpClient client;
    ASSERT_TRUE(client.connect(port));
    // A full exchange proves that the server has accepted the connection. A successful connect
    // alone does not, since the system can complete it while it still waits in the listen queue.
    ASSERT_TRUE(client.exchange(get("/a")));
    server.stop();
    EXPECT_FALSE(server.isRunning());
    // Tells a requested stop from one caused by the idle time-out.
    EXPECT_FALSE(server.stoppedWhenIdle());
    EXPECT_TRUE(client.closedByServer());
    RawHttpClient late;
    EXPECT_FALSE(late.connect(port));
    server.stop();  // twice is fine

    // And it can start again.
    ASSERT_TRUE(server.start());
    // The first client's connection has ended, so a new one is needed, and the port is asked for
    // again because a restart may pick another.
    RawHttpClient again;
    ASSERT_TRUE(again.connect(server.port()));
    EXPECT_TRUE(again.exchange(get("/b")));
}

TEST_F(LoopbackHttpServerTest, StopsByItselfWhenIdle) {
    LoopbackOptions options;
    // The four rounds below sleep 400 ms in total, longer than this limit, while each single pause
    // is only 100 ms. The server survives the loop only if each request restarts the idle period.
    options.idleTimeout = 300ms;
    ASSERT_TRUE(server.start(options));
    RawHttpClient client;
    ASSERT_TRUE(client.connect(server.port()));
    // Traffic keeps it alive past one idle period.
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(client.exchange(get("/ping"))) << i;
    }
    EXPECT_TRUE(server.isRunning());
    EXPECT_TRUE(waitFor([&] { return !server.isRunning(); }, 3000ms));
    EXPECT_TRUE(server.stoppedWhenIdle());
    EXPECT_TRUE(client.closedByServer());
}

}  // namespace
}  // namespace vek
