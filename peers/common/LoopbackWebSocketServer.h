#pragma once
// A WebSocket server on 127.0.0.1 for test peers. Sessions are numbered from 1; the handlers
// run on the server's own thread. send(), closeSession() and dropSession() may be called from
// any thread, the handlers included, but not while another thread runs start() or stop().

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "peers/common/LoopbackListener.h"

namespace vek {

struct LoopbackWebSocketHandlers {
    std::function<void(int session, const std::string& target)> onOpen;  // target: path of the upgrade request
    std::function<void(int session, const std::string& text)> onText;    // text and binary frames alike
    std::function<void(int session)> onClose;                            // once per opened session
};

class LoopbackWebSocketServer {
public:
    static constexpr size_t kMaxMessageBytes = 16 * 1024 * 1024;

    explicit LoopbackWebSocketServer(LoopbackWebSocketHandlers handlers);
    ~LoopbackWebSocketServer();
    LoopbackWebSocketServer(const LoopbackWebSocketServer&) = delete;
    LoopbackWebSocketServer& operator=(const LoopbackWebSocketServer&) = delete;

    bool start(const LoopbackOptions& options = {});
    void stop();

    bool isRunning() const { return listener_.isRunning(); }
    bool stoppedWhenIdle() const { return listener_.stoppedWhenIdle(); }
    uint16_t port() const { return listener_.port(); }
    // "ws://127.0.0.1:<port><path>"
    std::string url(const std::string& path = "/echo.ws") const;
    std::string lastError() const { return listener_.lastError(); }

    // Queue a message to a session (a text frame when it is valid UTF-8, else a binary frame).
    // False when the session is not open.
    bool send(int session, std::string text);
    // End a session with a closing handshake (`reason` goes in the close frame).
    bool closeSession(int session, std::string reason = "");
    // End a session abruptly, as a lost network would.
    bool dropSession(int session);
    // Open sessions, oldest first.
    std::vector<int> sessions() const;

private:
    class Session;
    friend class Session;

    std::shared_ptr<Session> findSession(int session) const;
    void opened(int id, const std::shared_ptr<Session>& session, const std::string& target);
    void ended(int id);
    void text(int id, const std::string& text);

    LoopbackWebSocketHandlers handlers_;
    mutable std::mutex mutex_;
    std::map<int, std::weak_ptr<Session>> open_;  // guarded by mutex_
    std::vector<std::weak_ptr<Session>> all_;     // server thread only
    int nextId_ = 1;                              // server thread only
    LoopbackListener listener_;  // last: stopped and destroyed first
};

}  // namespace vek
