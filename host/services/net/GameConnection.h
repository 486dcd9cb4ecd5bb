#pragma once
// The game server connection: JSON text messages over one WebSocket. Everything is reported
// through the owner's callbacks from inside poll(), on the caller's thread.
//
// open() starts a connection; onOpen follows once it is established. A connection that fails
// to open, is closed by the server or is lost reports onClose exactly once. close() by the
// owner reports nothing. Callbacks may call send(), close() and open(), but must not destroy
// the connection.

#include <functional>
#include <string>

namespace vek {

class GameConnection {
public:
    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(std::string text)>;
    using CloseHandler = std::function<void(std::string reason)>;

    virtual ~GameConnection() = default;

    // False, with the reason logged, when `url` is not a valid "ws://<host>:<port>/<path>".
    // An earlier connection is closed first.
    virtual bool open(const std::string& url) = 0;
    // Queue one message; false unless the connection is open.
    virtual bool send(const std::string& text) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Advance the connection and deliver what arrived.
    virtual void poll() = 0;

    void setOnOpen(OpenHandler handler) { onOpen_ = std::move(handler); }
    void setOnMessage(MessageHandler handler) { onMessage_ = std::move(handler); }
    void setOnClose(CloseHandler handler) { onClose_ = std::move(handler); }

protected:
    // Copies first: a callback may replace the handlers while it runs.
    void notifyOpen() {
        const OpenHandler handler = onOpen_;
        if (handler) handler();
    }
    void notifyMessage(std::string text) {
        const MessageHandler handler = onMessage_;
        if (handler) handler(std::move(text));
    }
    void notifyClose(std::string reason) {
        const CloseHandler handler = onClose_;
        if (handler) handler(std::move(reason));
    }

private:
    OpenHandler onOpen_;
    MessageHandler onMessage_;
    CloseHandler onClose_;
};

}  // namespace vek
