#pragma once
// The listening half shared by the loopback test servers: a TCP acceptor on 127.0.0.1 only,
// run by its own thread, that stops itself after a bounded time without traffic.
//
// Everything given to start() runs on the listener's thread, which must not touch the
// caller's Runtime (its log included).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

namespace vek {

struct LoopbackOptions {
    std::string bindAddress = "127.0.0.1";  // nothing else is accepted
    uint16_t port = 0;                      // 0: any free port (see port())
    // Stops by itself after this long without a connection, request or message; at most
    // LoopbackListener::kMaxIdleTimeout.
    std::chrono::milliseconds idleTimeout{30000};
};

class LoopbackListener {
public:
    using AcceptHandler = std::function<void(boost::asio::ip::tcp::socket)>;
    static constexpr std::chrono::milliseconds kMaxIdleTimeout{10 * 60 * 1000};

    LoopbackListener() = default;
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Bind, listen and start the thread. `onAccept` gets each new connection; `onShutdown` runs
    // on the thread when the listener stops (close every connection there). False, with
    // lastError(), when the address is refused, the port cannot be bound or it already runs.
    bool start(const LoopbackOptions& options, AcceptHandler onAccept, std::function<void()> onShutdown);
    // Stop and join the thread (also after an idle stop). Safe to call twice. Called from the
    // listener's own thread it only stops the loop; the thread is joined later.
    void stop();

    bool isRunning() const { return running_.load(); }
    bool stoppedWhenIdle() const { return stoppedWhenIdle_.load(); }
    uint16_t port() const { return port_.load(); }
    std::string lastError() const;
    void setError(std::string error);

    // Listener thread only.
    boost::asio::io_context& io() { return *io_; }
    void touch() { lastActivity_ = std::chrono::steady_clock::now(); }

private:
    void doAccept();
    void armIdleTimer();
    void shutdownOnThread(bool idle);

    std::unique_ptr<boost::asio::io_context> io_;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    std::unique_ptr<boost::asio::steady_timer> idleTimer_;
    std::thread thread_;
    AcceptHandler onAccept_;
    std::function<void()> onShutdown_;
    std::chrono::milliseconds idleTimeout_{30000};
    std::chrono::steady_clock::time_point lastActivity_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stoppedWhenIdle_{false};
    std::atomic<uint16_t> port_{0};
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

}  // namespace vek
