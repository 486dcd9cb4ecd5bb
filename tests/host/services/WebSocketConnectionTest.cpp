/*
 * Runs the WebSocket client over loopback against servers living in the same process. The tests
 * drive connection.poll() through pollUntil, and the client callbacks fill events and messages
 * along the way. Those two lists have no lock, which relies on the callbacks running on the
 * polling thread. The server handlers may run on another thread, so what they record is guarded by
 * the mutex. Tests that expect exactly one event keep polling for a while afterwards, to give a
 * duplicate the chance to appear.
 */
#include "host/services/net/WebSocketConnection.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <mutex>
#include <thread>

#include "PollUntil.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "peers/common/LoopbackWebSocketServer.h"

namespace vek {
namespace {

using namespace std::chrono_literals;
using servicetest::pollUntil;

// A game-server stand-in that echoes every message and records its sessions.
class WebSocketConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start is a fatal failure in SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(server.start()) << server.lastError();
        connection.setOnOpen([this] { events.push_back("open"); });
        connection.setOnMessage([this](std::string text) { messages.push_back(std::move(text)); });
        connection.setOnClose([this](std::string reason) { events.push_back("close " + reason); });
    }

    // Called while server is still being initialised. The handlers may refer to it already,
    // because they only use it once a session sends text.
    LoopbackWebSocketHandlers echoHandlers() {
        LoopbackWebSocketHandlers handlers;
        handlers.onOpen = [this](int session, const std::string& target) {
            std::lock_guard<std::mutex> lock(mutex);
            targets.push_back(target);
            lastSession = session;
            ++serverOpens;
        };
        handlers.onText = [this](int session, const std::string& text) { server.send(session, text); };
        handlers.onClose = [this](int) {
            std::lock_guard<std::mutex> lock(mutex);
            ++serverCloses;
        };
        return handlers;
    }

    // Polls before each check, since conditions on events, messages or isOpen() would not move on
    // without it. Returns false when the limit passes, so callers have to assert the result.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return pollUntil([&] { connection.poll(); }, done, limit);
    }

    // Open, and wait until the server has seen the session too (its handler may run after the
    // client already sees the connection open).
    bool openConnection() {
        // Comparing with the count taken before open() keeps an earlier session from satisfying
        // the wait: on a second opening the count must go from 1 to 2.
        const int opensBefore = serverOpenCount();
        if (!connection.open(server.url("/echo.ws"))) return false;
        return waitFor([&] { return connection.isOpen() && serverOpenCount() > opensBefore; });
    }

    int serverOpenCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return serverOpens;
    }

    // Gives the session that opened last, which is the current one once openConnection() has
    // returned true.
    int serverSession() {
        std::lock_guard<std::mutex> lock(mutex);
        return lastSession;
    }

    int serverCloseCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return serverCloses;
    }

    Runtime runtime;
    std::mutex mutex;
    std::vector<std::string> targets;
    int lastSession = 0;
    int serverOpens = 0;
    int serverCloses = 0;
    // Has to stay below the mutex and the records. Members are destroyed in reverse order, so the
    // server goes before the state its handlers write to.
    LoopbackWebSocketServer server{echoHandlers()};
    WebSocketConnection connection;
    std::vector<std::string> events;
    std::vector<std::string> messages;
};

// A server that completes the opening handshake and then neither reads nor writes: pings from
// the client are never answered.
class SilentServer {
public:
    // Port 0 lets the system choose a free port, which url() reads back from the acceptor.
    SilentServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        // Started in the constructor body, when all members, stop_ included, are initialised.
        // After the handshake the loop keeps the socket in scope, so the client meets silence and
        // not a disconnect.
        thread_ = std::thread([this] {
            boost::system::error_code ec;
            boost::asio::ip::tcp::socket socket(io_);
            acceptor_.accept(socket, ec);
            if (ec) return;
            boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws(std::move(socket));
            ws.accept(ec);
            while (!stop_) std::this_thread::sleep_for(5ms);
        });
    }
    ~SilentServer() {
        // Must be set before join(), because the holding loop ends only when it sees the flag. The
        // join itself is needed too: destroying a std::thread that is still joinable terminates
        // the program.
        stop_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        thread_.join();
    }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/echo.ws"; }

private:
    // Declared before the acceptor, which is constructed from it and must be destroyed first.
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(WebSocketConnectionTest, ASilentServerIsLostAfterTheIdleLimitAndALiveOneIsKept) {
    WebSocketOptions options;
    options.idleTimeout = 400ms;
    std::vector<std::string> closes;
    {
        // The echo server answers the pings, so a quiet connection stays open past the limit.
        WebSocketConnection live(options);
        live.setOnClose([&](std::string reason) { closes.push_back(reason); });
        ASSERT_TRUE(live.open(server.url("/echo.ws")));
        ASSERT_TRUE(pollUntil([&] { live.poll(); }, [&] { return live.isOpen(); }));
        // The condition is never true, so this simply polls for 1500 ms, more than three times the
        // idle limit. The false result is expected and not checked.
        pollUntil([&] { live.poll(); }, [] { return false; }, 1500ms);
        EXPECT_TRUE(live.isOpen());
        EXPECT_TRUE(closes.empty());
    }
    SilentServer silent;
    WebSocketConnection quiet(options);
    quiet.setOnClose([&](std::string reason) { closes.push_back(reason); });
    ASSERT_TRUE(quiet.open(silent.url()));
    ASSERT_TRUE(pollUntil([&] { quiet.poll(); }, [&] { return quiet.isOpen(); }));
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(pollUntil([&] { quiet.poll(); }, [&] { return !closes.empty(); }, 5000ms));
    // The bound is below the 400 ms limit because opened is read only after the client has noticed
    // the open, when part of the idle time may already have passed.
    EXPECT_GE(std::chrono::steady_clock::now() - opened, 300ms);
    // The list is shared with the live connection, so a single entry also shows that the live one
    // reported nothing, even when it was destroyed.
    EXPECT_EQ(closes, (std::vector<std::string>{"connection lost: the server was silent for 400 ms"}));
    EXPECT_FALSE(quiet.isOpen());
}

TEST_F(WebSocketConnectionTest, OpensAndEchoesMessagesInOrder) {
    ASSERT_TRUE(openConnection());
    EXPECT_EQ(events, (std::vector<std::string>{"open"}));
    {
        // The server's onOpen handler writes targets, possibly on another thread, so the list is
        // read under the same mutex.
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(targets, (std::vector<std::string>{"/echo.ws"}));
    }
    const std::vector<std::string> sent = {
        R"({"cmd":4,"sex":1,"id":1})",
        "体力不足!",
        std::string("\xCC\xE5\xC1\xA6", 4),  // GB2312 bytes travel as a binary frame
        "",
        std::string(200000, 'x'),
    };
    // Everything is sent before any echo is awaited, so the comparison below checks order as well
    // as content, including the empty message and the one of 200000 bytes.
    for (const std::string& text : sent) EXPECT_TRUE(connection.send(text));
    ASSERT_TRUE(waitFor([&] { return messages.size() >= sent.size(); }));
    EXPECT_EQ(messages, sent);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WebSocketConnectionTest, ServerCloseIsReportedOnce) {
    ASSERT_TRUE(openConnection());
    // The session id is valid here because openConnection() also waits for the server's own
    // onOpen.
    ASSERT_TRUE(server.closeSession(serverSession(), "maintenance"));
    ASSERT_TRUE(waitFor([&] { return events.size() >= 2; }));
    pollUntil([&] { connection.poll(); }, [] { return false; }, 100ms);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "close closed by the server: maintenance");
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(connection.send("after close"));
}

TEST_F(WebSocketConnectionTest, LostConnectionIsReportedOnce) {
    ASSERT_TRUE(openConnection());
    ASSERT_TRUE(server.dropSession(serverSession()));
    ASSERT_TRUE(waitFor([&] { return events.size() >= 2; }));
    pollUntil([&] { connection.poll(); }, [] { return false; }, 100ms);
    ASSERT_EQ(events.size(), 2u);
    // rfind with position 0 tests for a prefix. The rest is left open, so the wording of the loss
    // may vary.
    EXPECT_EQ(events[1].rfind("close ", 0), 0u);
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(WebSocketConnectionTest, RefusedConnectionIsReportedOnce) {
    // Starting and stopping a server gives an address that is well formed but has no listener any
    // more.
    LoopbackWebSocketServer gone{LoopbackWebSocketHandlers{}};
    ASSERT_TRUE(gone.start());
    const std::string url = gone.url();
    gone.stop();

    // open() returns true since the address itself is acceptable; the failed attempt is reported
    // later, as a close event through poll().
    ASSERT_TRUE(connection.open(url));
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    pollUntil([&] { connection.poll(); }, [] { return false; }, 100ms);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("close cannot connect", 0), 0u) << events[0];
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(WebSocketConnectionTest, OwnerCloseIsSilentAndEndsTheServerSession) {
    ASSERT_TRUE(openConnection());
    connection.close();
    EXPECT_FALSE(connection.isOpen());
    // The wait keeps polling the client, so a close event wrongly raised by close() would show up
    // in the next check.
    ASSERT_TRUE(waitFor([&] { return serverCloseCount() == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"open"}));

    // The same object opens again.
    ASSERT_TRUE(openConnection());
    EXPECT_TRUE(connection.send("again"));
    ASSERT_TRUE(waitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages.back(), "again");
}

TEST_F(WebSocketConnectionTest, ReopenWhileOpenReplacesTheConnection) {
    ASSERT_TRUE(openConnection());
    ASSERT_TRUE(connection.open(server.url("/echo.ws")));
    // Directly after the second open() the old connection no longer counts and the new one is not
    // yet established.
    EXPECT_FALSE(connection.isOpen());
    ASSERT_TRUE(waitFor([&] { return connection.isOpen() && serverOpenCount() == 2; }));
    ASSERT_TRUE(waitFor([&] { return serverCloseCount() == 1; }));
    // Replacing a connection is as silent as closing it: the server sees one session end, but the
    // client gets no close event.
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open"}));
}

TEST_F(WebSocketConnectionTest, BadAddressesAreRefusedWithoutCallbacks) {
    // Most rows use the port of the running server, so their refusal must come from the address: a
    // missing port or path, another scheme, or a space. Port 70000 is beyond the largest possible,
    // 65535.
    const std::string port = std::to_string(server.port());
    const std::string refused[] = {
        "ws://127.0.0.1/echo.ws",
        "ws://127.0.0.1:0/echo.ws",
        "ws://127.0.0.1:70000/echo.ws",
        "wss://127.0.0.1:" + port + "/echo.ws",
        "http://127.0.0.1:" + port + "/echo.ws",
        "ws://127.0.0.1:" + port,
        "ws://bad host:" + port + "/echo.ws",
        "ws://127.0.0.1:" + port + "/echo ws",
    };
    for (const std::string& url : refused) {
        // Without clearing, the entry logged for the first address would satisfy the check for all
        // later ones.
        rt().get<Log>().clear();
        EXPECT_FALSE(connection.open(url)) << url;
        EXPECT_TRUE(rt().get<Log>().contains("refused address")) << url;
    }
    pollUntil([&] { connection.poll(); }, [] { return false; }, 50ms);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(WebSocketConnectionTest, ConnectsByHostName) {
    ASSERT_TRUE(connection.open("ws://localhost:" + std::to_string(server.port()) + "/echo.ws"));
    // localhost may name ::1 first, where nothing listens; the next address is tried then.
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    // Comparing the whole list also shows that a failed try at the first address leaves no close
    // event behind.
    EXPECT_EQ(events, (std::vector<std::string>{"open"}));
}

}  // namespace
}  // namespace vek
