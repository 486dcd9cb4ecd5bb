/*
 * Checks a connection double whose server side is played by the test itself. The fixture turns
 * every client callback into one line of events, so order and count can be compared as a single
 * list. A test scripts what the server does with acceptOpen, inject, drop or failOpen, then calls
 * poll() to have it delivered. The owner's own close() takes another road: it produces no callback
 * and discards what is still waiting.
 */
#include "host/services/net/ScriptedConnection.h"

#include <gtest/gtest.h>

#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {
namespace {

class ScriptedConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setOnOpen([this] { events.push_back("open"); });
        connection.setOnMessage([this](std::string text) { events.push_back("message " + text); });
        connection.setOnClose([this](std::string reason) { events.push_back("close " + reason); });
    }

    // Declared first, so it is built before the connection and destroyed after it.
    Runtime runtime;
    ScriptedConnection connection;
    std::vector<std::string> events;
};

TEST_F(ScriptedConnectionTest, EverythingArrivesAtPollInOrder) {
    ASSERT_TRUE(connection.open("ws://127.0.0.1:8000/echo.ws"));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(connection.send("too early"));
    connection.acceptOpen();
    connection.inject("{\"id\":1}");
    EXPECT_TRUE(events.empty());

    connection.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "message {\"id\":1}"}));
    EXPECT_TRUE(connection.isOpen());
    EXPECT_TRUE(connection.send("{\"cmd\":4}"));
    EXPECT_EQ(connection.sent(), (std::vector<std::string>{"{\"cmd\":4}"}));

    // The drop ends the stream. The message injected after it is discarded, which leaves three
    // events: the open, one message and the close.
    connection.drop("lost");
    connection.inject("after the drop");
    connection.poll();
    EXPECT_EQ(events.back(), "close lost");
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(connection.send("x"));
}

TEST_F(ScriptedConnectionTest, FailedOpenReportsCloseOnce) {
    ASSERT_TRUE(connection.open("ws://127.0.0.1:8000/echo.ws"));
    connection.failOpen("refused");
    // Only the first ending counts: this drop adds no second close, and no open is reported for
    // the refused attempt.
    connection.drop("again");
    connection.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"close refused"}));
}

TEST_F(ScriptedConnectionTest, OwnerCloseIsSilentAndDropsWhatWasQueued) {
    connection.setAutoAccept(true);
    ASSERT_TRUE(connection.open("ws://127.0.0.1:8000/echo.ws"));
    connection.poll();
    // This message is still queued when close() runs, so the next poll has nothing to deliver.
    connection.inject("late");
    connection.close();
    connection.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"open"}));
    EXPECT_EQ(connection.ownerCloseCount(), 1);

    // Reopening starts afresh; what was queued for the old connection stays away.
    connection.drop("old");
    ASSERT_TRUE(connection.open("ws://127.0.0.1:8001/echo.ws"));
    connection.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open"}));
    EXPECT_EQ(connection.openedUrls().size(), 2u);
}

TEST_F(ScriptedConnectionTest, BadAddressIsRefusedAndLogged) {
    // This address has no port. The refusal shows in the return value and the log, and no close
    // event follows.
    EXPECT_FALSE(connection.open("ws://127.0.0.1/echo.ws"));
    EXPECT_EQ(connection.state(), ScriptedConnection::State::Closed);
    EXPECT_TRUE(connection.openedUrls().empty());
    EXPECT_TRUE(rt().get<Log>().contains("refused address"));
    connection.poll();
    EXPECT_TRUE(events.empty());
}

TEST_F(ScriptedConnectionTest, ScriptedServerAnswersWhatIsSent) {
    connection.setAutoAccept(true);
    // The injected reply goes through the same queue as any server message, so it takes the poll
    // after send() to reach events.
    connection.setOnSent([this](const std::string& text) { connection.inject("echo " + text); });
    ASSERT_TRUE(connection.open("ws://127.0.0.1:8000/echo.ws"));
    connection.poll();
    connection.send("hello");
    connection.poll();
    EXPECT_EQ(events.back(), "message echo hello");
}

}  // namespace
}  // namespace vek
