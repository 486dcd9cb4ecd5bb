/*
 * Checks a LoopbackWebSocketServer with real clients that connect, exchange messages and leave in
 * different ways. The server's handlers append one line per event to a log, and tests compare that
 * log with what the clients read and with the server's session list. Handlers run outside the test
 * thread, so the log is guarded by a mutex, and tests wait for a condition before reading state
 * that the server updates on its own time.
 */
#include "peers/common/LoopbackWebSocketServer.h"

#include <gtest/gtest.h>

#include <mutex>

#include "PeerTestClients.h"

namespace vek {
namespace {

using namespace std::chrono_literals;
using peertest::RawWebSocketClient;
using peertest::waitFor;

// Records what the server's handlers see; answers "ping" with "pong" to the sender.
class LoopbackWebSocketServerTest : public ::testing::Test {
protected:
    LoopbackWebSocketHandlers handlers() {
        LoopbackWebSocketHandlers h;
        h.onOpen = [this](int session, const std::string& target) {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back("open " + std::to_string(session) + " " + target);
        };
        h.onText = [this](int session, const std::string& text) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                log.push_back("text " + std::to_string(session) + " " + text);
            }
            // Sent after the lock is released, so the fixture's mutex is not held during a call
            // into the server. Otherwise a handler entered from that call would block on it.
            if (text == "ping") server.send(session, "pong");
        };
        h.onClose = [this](int session) {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back("close " + std::to_string(session));
        };
        return h;
    }

    // Returns a copy, so tests can walk through the log while handlers go on adding to it.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }

    size_t seenCount() { return seen().size(); }

    std::mutex mutex;
    std::vector<std::string> log;
    // Declared last so that it is destroyed before the mutex and the log that its handlers write
    // to.
    LoopbackWebSocketServer server{handlers()};
};

TEST_F(LoopbackWebSocketServerTest, SessionsGetTheirOwnMessages) {
    ASSERT_TRUE(server.start()) << server.lastError();
    EXPECT_EQ(server.url(), "ws://127.0.0.1:" + std::to_string(server.port()) + "/echo.ws");

    RawWebSocketClient first;
    RawWebSocketClient second;
    ASSERT_TRUE(first.connect(server.port(), "/echo.ws"));
    // Waiting here before the second client connects fixes the numbering: the first is session 1,
    // the second session 2. It also fixes the order of the "open" lines.
    ASSERT_TRUE(waitFor([&] { return server.sessions().size() == 1; }));
    ASSERT_TRUE(second.connect(server.port(), "/other"));
    ASSERT_TRUE(waitFor([&] { return server.sessions().size() == 2; }));
    EXPECT_EQ(server.sessions(), (std::vector<int>{1, 2}));

    ASSERT_TRUE(second.write("ping"));
    EXPECT_EQ(second.read(), "pong");
    EXPECT_TRUE(second.lastWasText());

    ASSERT_TRUE(server.send(1, "to first"));
    // 0xCC announces a two-byte UTF-8 character, but 0xE5 is not a valid second byte. WebSocket
    // text frames must hold UTF-8, so the server has to send this one as binary.
    ASSERT_TRUE(server.send(1, std::string("\xCC\xE5", 2)));
    EXPECT_EQ(first.read(), "to first");
    EXPECT_TRUE(first.lastWasText());
    EXPECT_EQ(first.read(), std::string("\xCC\xE5", 2));
    EXPECT_FALSE(first.lastWasText());  // not UTF-8: a binary frame

    // Sent as a binary frame, which reaches the same onText handler with its bytes unchanged.
    ASSERT_TRUE(first.write(std::string("\xC9\xD9", 2), false));
    // write() returns once the client has sent its data, not once the handler has run. Four lines
    // are due: two opens, the "ping" and this message.
    ASSERT_TRUE(waitFor([&] { return seenCount() >= 4; }));
    const std::vector<std::string> log = seen();
    EXPECT_EQ(log[0], "open 1 /echo.ws");
    EXPECT_EQ(log[1], "open 2 /other");
    EXPECT_EQ(log[2], "text 2 ping");
    EXPECT_EQ(log[3], "text 1 \xC9\xD9");

    EXPECT_FALSE(server.send(99, "nobody"));
}

TEST_F(LoopbackWebSocketServerTest, CloseAndDropEndSessionsOnce) {
    ASSERT_TRUE(server.start());
    RawWebSocketClient closed;
    RawWebSocketClient dropped;
    RawWebSocketClient leaving;
    ASSERT_TRUE(closed.connect(server.port(), "/echo.ws"));
    ASSERT_TRUE(dropped.connect(server.port(), "/echo.ws"));
    ASSERT_TRUE(leaving.connect(server.port(), "/echo.ws"));
    ASSERT_TRUE(waitFor([&] { return server.sessions().size() == 3; }));

    // The test relies on session numbers following the order of the connects, so 1 is `closed` and
    // 2 is `dropped`.
    ASSERT_TRUE(server.closeSession(1, "maintenance"));
    EXPECT_EQ(closed.read(), std::nullopt);
    EXPECT_EQ(closed.lastError(), peertest::websocket::error::closed);
    EXPECT_EQ(closed.closeReason(), "maintenance");

    ASSERT_TRUE(server.dropSession(2));
    EXPECT_EQ(dropped.read(), std::nullopt);
    // A dropped session ends without the closing handshake, so the client sees some other error
    // than the regular `closed` above.
    EXPECT_NE(dropped.lastError(), peertest::websocket::error::closed);

    leaving.close();
    ASSERT_TRUE(waitFor([&] { return server.sessions().empty(); }));
    // Leaves time for a surplus close notice to arrive; without the pause, a session reported
    // twice could go unnoticed.
    std::this_thread::sleep_for(50ms);
    int closes = 0;
    // rfind with position 0 tests whether the line starts with "close ". Three are expected: one
    // closed by the server, one dropped and one left by its client.
    for (const std::string& line : seen()) closes += line.rfind("close ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(server.send(1, "gone"));
    EXPECT_FALSE(server.closeSession(1));
}

TEST_F(LoopbackWebSocketServerTest, PlainHttpIsTurnedAway) {
    ASSERT_TRUE(server.start());
    peertest::RawHttpClient client;
    ASSERT_TRUE(client.connect(server.port()));
    // A request without the upgrade headers gets no HTTP response, opens no session and reaches no
    // handler.
    EXPECT_EQ(client.exchange("GET /echo.ws HTTP/1.1\r\nHost: x\r\n\r\n"), std::nullopt);
    EXPECT_TRUE(server.sessions().empty());
    EXPECT_TRUE(seen().empty());
}

TEST_F(LoopbackWebSocketServerTest, StopClosesSessionsAndRefusesNonLoopback) {
    LoopbackOptions wide;
    wide.bindAddress = "0.0.0.0";
    EXPECT_FALSE(server.start(wide));
    EXPECT_FALSE(server.isRunning());

    // The refused start above leaves the object usable, so the same server now starts with default
    // options.
    ASSERT_TRUE(server.start());
    RawWebSocketClient client;
    ASSERT_TRUE(client.connect(server.port(), "/echo.ws"));
    ASSERT_TRUE(waitFor([&] { return server.sessions().size() == 1; }));
    server.stop();
    EXPECT_FALSE(server.isRunning());
    EXPECT_TRUE(server.sessions().empty());
    EXPECT_EQ(client.read(1000ms), std::nullopt);
    EXPECT_EQ(seen().back(), "close 1");
}

// The client connects but sends nothing. An open session does not count as activity, so the idle
// limit still ends the server and the connection with it.
TEST_F(LoopbackWebSocketServerTest, StopsByItselfWhenIdleEvenWithASessionOpen) {
    LoopbackOptions options;
    options.idleTimeout = 200ms;
    ASSERT_TRUE(server.start(options));
    RawWebSocketClient client;
    ASSERT_TRUE(client.connect(server.port(), "/echo.ws"));
    EXPECT_TRUE(waitFor([&] { return !server.isRunning(); }, 3000ms));
    EXPECT_TRUE(server.stoppedWhenIdle());
    EXPECT_EQ(client.read(1000ms), std::nullopt);
}

TEST(LoopbackWebSocketServer, HandlerMayStopItsOwnServer) {
    // The handler needs the server, but the server is built from the handlers. The pointer breaks
    // that circle; it is set before start(), so no handler can run while it is still null.
    LoopbackWebSocketServer* self = nullptr;
    LoopbackWebSocketHandlers handlers;
    handlers.onText = [&self](int, const std::string& text) {
        // Called from inside a handler, stop() must not wait for that same handler to return, or
        // it would never finish.
        if (text == "quit") self->stop();
    };
    LoopbackWebSocketServer server{handlers};
    self = &server;
    ASSERT_TRUE(server.start());
    RawWebSocketClient client;
    ASSERT_TRUE(client.connect(server.port(), "/echo.ws"));
    ASSERT_TRUE(client.write("quit"));
    EXPECT_TRUE(waitFor([&] { return !server.isRunning(); }));
    EXPECT_EQ(client.read(1000ms), std::nullopt);
    // Stopping again from outside, after the handler's own stop, must return normally.
    server.stop();
}

}  // namespace
}  // namespace vek
