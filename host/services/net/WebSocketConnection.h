#pragma once
// The program's game connection: a WebSocket client over TCP. Asynchronous and without a
// thread of its own; poll() runs whatever network work is ready (io_context::poll) and then
// delivers the callbacks. Text that is valid UTF-8 goes as a text frame, anything else as a
// binary frame; frames of both kinds arrive as text.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "host/services/net/GameConnection.h"

namespace vek {

struct WebSocketOptions {
    std::chrono::milliseconds connectTimeout{10000};    // name lookup and TCP connect
    std::chrono::milliseconds handshakeTimeout{10000};  // WebSocket opening and closing handshakes
    size_t maxMessageBytes = 16 * 1024 * 1024;          // a longer incoming message drops the connection
    // Once open: after half of this without anything from the server a ping goes out, and with
    // nothing at all for the whole of it the connection is lost (reported through onClose).
    std::chrono::milliseconds idleTimeout{30000};
    // Messages delivered by one poll(); the rest wait for the next, so a flood cannot hold a frame.
    size_t maxMessagesPerPoll = 4096;
};

class WebSocketConnection final : public GameConnection {
public:
    explicit WebSocketConnection(WebSocketOptions options = {});
    ~WebSocketConnection() override;
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    bool open(const std::string& url) override;
    bool send(const std::string& text) override;
    void close() override;
    bool isOpen() const override;
    void poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vek
