/*
 * Runs an acceptor and an idle timer on an io_context driven by one thread. start() binds the port
 * and queues the first accept and timer wait before the thread begins, so that run() has work and
 * does not return at once. Idle expiry and stop() share shutdownOnThread(), which ends the loop;
 * the thread is joined and the asio objects are freed by stop() on another thread.
 */
#include "peers/common/LoopbackListener.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <exception>

namespace vek {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

LoopbackListener::~LoopbackListener() { stop(); }

std::string LoopbackListener::lastError() const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    return lastError_;
}

void LoopbackListener::setError(std::string error) {
    std::lock_guard<std::mutex> lock(errorMutex_);
    lastError_ = std::move(error);
}

bool LoopbackListener::start(const LoopbackOptions& options, AcceptHandler onAccept, std::function<void()> onShutdown) {
    // After an idle stop running_ is false but the thread is still joinable, so stop() must come
    // before a new start().
    if (thread_.joinable() || running_) {
        setError("already running");
        return false;
    }
    if (options.bindAddress != "127.0.0.1") {
        setError("refusing to listen on " + options.bindAddress + ": only 127.0.0.1 is allowed");
        return false;
    }
    // 0 becomes 1 ms and an hour becomes ten minutes.
    idleTimeout_ = std::clamp(options.idleTimeout, std::chrono::milliseconds(1), kMaxIdleTimeout);
    onAccept_ = std::move(onAccept);
    onShutdown_ = std::move(onShutdown);
    stoppedWhenIdle_ = false;
    io_ = std::make_unique<asio::io_context>();
    acceptor_ = std::make_unique<tcp::acceptor>(*io_);
    idleTimer_ = std::make_unique<asio::steady_timer>(*io_);

    error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), options.port);
    acceptor_->open(endpoint.protocol(), ec);
    // Each step runs only while ec is clear, so the first failure is the one reported.
    if (!ec) acceptor_->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_->bind(endpoint, ec);
    if (!ec) acceptor_->listen(asio::socket_base::max_listen_connections, ec);
    if (!ec) {
        // With port 0 the system picks the port, so the real one is read back.
        const tcp::endpoint bound = acceptor_->local_endpoint(ec);
        if (!ec) port_ = bound.port();
    }
    if (ec) {
        setError("cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + ec.message());
        acceptor_.reset();
        idleTimer_.reset();
        io_.reset();
        return false;
    }
    touch();
    armIdleTimer();
    doAccept();
    // Set before the thread starts, since the thread clears it on exit and a quick exit must not
    // be overwritten.
    running_ = true;
    thread_ = std::thread([this] {
        try {
            io_->run();
        } catch (const std::exception& error) {
            setError(std::string("server thread failed: ") + error.what());
        }
        running_ = false;
    });
    return true;
}

void LoopbackListener::doAccept() {
    acceptor_->async_accept([this](error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec != asio::error::operation_aborted && acceptor_->is_open()) doAccept();
            return;
        }
        touch();
        if (onAccept_) onAccept_(std::move(socket));
        doAccept();
    });
}

void LoopbackListener::armIdleTimer() {
    // touch() does not move the timer. With 30 s, armed at 0 and touched at 20, it fires at 30,
    // finds 10 s elapsed and re-arms for 50.
    idleTimer_->expires_at(lastActivity_ + idleTimeout_);
    idleTimer_->async_wait([this](error_code ec) {
        if (ec) return;
        if (std::chrono::steady_clock::now() - lastActivity_ >= idleTimeout_) {
            shutdownOnThread(true);
        } else {
            armIdleTimer();
        }
    });
}

void LoopbackListener::shutdownOnThread(bool idle) {
    if (idle) stoppedWhenIdle_ = true;
    error_code ignored;
    acceptor_->close(ignored);
    idleTimer_->cancel();
    if (onShutdown_) onShutdown_();
    running_ = false;
    io_->stop();
}

void LoopbackListener::stop() {
    if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) {
        // From a handler: stop the loop; the thread is joined by a later stop() or the destructor.
        shutdownOnThread(false);
        return;
    }
    if (thread_.joinable()) {
        // Posted because the acceptor and timer belong to the running thread. After an idle stop
        // the loop has ended, so this call does not run and join() returns.
        asio::post(*io_, [this] { shutdownOnThread(false); });
        thread_.join();
    }
    running_ = false;
    // Handlers still queued hold the connections; dropping them closes the connections while
    // everything they refer to is still alive.
    acceptor_.reset();
    idleTimer_.reset();
    // Freed last, since the acceptor and timer are built on it.
    io_.reset();
}

}  // namespace vek
