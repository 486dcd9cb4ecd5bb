#pragma once
// Game connection for tests: records what the logic sends; the test decides whether an open
// succeeds, injects server messages and drops the connection. Everything injected is
// delivered at the next poll(), in order.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/services/net/GameConnection.h"

namespace vek {

class ScriptedConnection final : public GameConnection {
public:
    enum class State { Closed, Connecting, Open };

    bool open(const std::string& url) override;
    bool send(const std::string& text) override;
    void close() override;
    bool isOpen() const override { return state_ == State::Open; }
    void poll() override;

    State state() const { return state_; }
    // Every address opened (valid ones), in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Every message sent while open, in order.
    const std::vector<std::string>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    int ownerCloseCount() const { return ownerCloses_; }

    // Opens succeed at the next poll without acceptOpen() (off at first).
    void setAutoAccept(bool accept) { autoAccept_ = accept; }
    // Called with each message sent, right away (a scripted server answers through inject()).
    void setOnSent(std::function<void(const std::string&)> handler) { onSent_ = std::move(handler); }

    // The pending open succeeds, or fails with `reason`.
    void acceptOpen();
    void failOpen(std::string reason);
    // A message from the server (ignored unless the connection is open when it is delivered).
    void inject(std::string text);
    // The server or the network ends the connection.
    void drop(std::string reason);

private:
    struct Event {
        enum class Kind { Accept, Fail, Message, Drop };
        Kind kind;
        std::string text;
        int session;
    };

    State state_ = State::Closed;
    int session_ = 0;
    bool autoAccept_ = false;
    std::deque<Event> events_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> sent_;
    int ownerCloses_ = 0;
    std::function<void(const std::string&)> onSent_;
};

}  // namespace vek
