#pragma once
// Plain clients for testing the loopback servers from the test thread. Every operation runs
// the client's own io_context for a bounded time, so a silent server fails a test instead of
// hanging it.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vek::peertest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr std::chrono::milliseconds kLimit{5000};

template <class Done>
bool waitFor(Done&& done, std::chrono::milliseconds limit = kLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The outcome of one asynchronous step; shared with its handler, which may outlive a timed-out
// wait.
struct Step {
    bool done = false;
    error_code error;
};

inline std::shared_ptr<Step> newStep() { return std::make_shared<Step>(); }

// Runs `io` until the step is done or the limit passes; true when done without error.
inline bool finish(asio::io_context& io, const std::shared_ptr<Step>& step, std::chrono::milliseconds limit = kLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!step->done && std::chrono::steady_clock::now() < deadline) {
        io.restart();
        io.run_for(std::chrono::milliseconds(10));
    }
    return step->done && !step->error;
}

// One keep-alive HTTP connection that sends raw request text.
class RawHttpClient {
public:
    bool connect(uint16_t port) {
        auto step = newStep();
        stream_.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), [step](error_code ec) {
            step->error = ec;
            step->done = true;
        });
        return finish(io_, step);
    }

    // Sends `raw` as it stands and reads one response; none on error or time-out.
    std::optional<http::response<http::string_body>> exchange(const std::string& raw) {
        auto step = newStep();
        auto text = std::make_shared<std::string>(raw);
        auto response = std::make_shared<http::response<http::string_body>>();
        asio::async_write(stream_, asio::buffer(*text), [this, step, text, response](error_code ec, size_t) {
            if (ec) {
                step->error = ec;
                step->done = true;
                return;
            }
            http::async_read(stream_, buffer_, *response, [step, response](error_code readEc, size_t) {
                step->error = readEc;
                step->done = true;
            });
        });
        if (!finish(io_, step)) return std::nullopt;
        return std::move(*response);
    }

    // True when the server has closed the connection.
    bool closedByServer() {
        auto step = newStep();
        auto byte = std::make_shared<char>(0);
        stream_.async_read_some(asio::buffer(byte.get(), 1), [step, byte](error_code ec, size_t) {
            step->error = ec;
            step->done = true;
        });
        finish(io_, step);
        return step->done && step->error;
    }

private:
    asio::io_context io_;
    beast::tcp_stream stream_{io_};
    beast::flat_buffer buffer_;
};

// A WebSocket client with bounded operations.
class RawWebSocketClient {
public:
    bool connect(uint16_t port, const std::string& target) {
        auto step = newStep();
        beast::get_lowest_layer(ws_).async_connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), [this, step, port, target](error_code ec) {
                if (ec) {
                    step->error = ec;
                    step->done = true;
                    return;
                }
                ws_.async_handshake("127.0.0.1:" + std::to_string(port), target, [step](error_code handshaken) {
                    step->error = handshaken;
                    step->done = true;
                });
            });
        return finish(io_, step);
    }

    bool write(const std::string& text, bool asText = true) {
        auto step = newStep();
        auto copy = std::make_shared<std::string>(text);
        ws_.text(asText);
        ws_.async_write(asio::buffer(*copy), [step, copy](error_code ec, size_t) {
            step->error = ec;
            step->done = true;
        });
        return finish(io_, step);
    }

    // The next message; none when the connection ended or nothing came in time (after which
    // the client is closed).
    std::optional<std::string> read(std::chrono::milliseconds limit = kLimit) {
        auto step = newStep();
        ws_.async_read(buffer_, [step](error_code ec, size_t) {
            step->error = ec;
            step->done = true;
        });
        const bool ok = finish(io_, step, limit);
        lastError_ = step->error;
        if (!ok) {
            if (!step->done) {
                error_code ignored;
                beast::get_lowest_layer(ws_).socket().close(ignored);
            }
            return std::nullopt;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        lastWasText_ = ws_.got_text();
        return text;
    }

    bool lastWasText() const { return lastWasText_; }
    error_code lastError() const { return lastError_; }
    std::string closeReason() const { return std::string(ws_.reason().reason.c_str()); }

    void close() {
        auto step = newStep();
        ws_.async_close(websocket::close_code::normal, [step](error_code ec) {
            step->error = ec;
            step->done = true;
        });
        finish(io_, step, std::chrono::milliseconds(1000));
    }

private:
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_{io_};
    beast::flat_buffer buffer_;
    error_code lastError_;
    bool lastWasText_ = false;
};

}  // namespace vek::peertest
