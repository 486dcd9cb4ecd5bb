/*
 * Runs WebSocket sessions on the listener's thread. A Session reads the upgrade request, accepts
 * it, then loops reading messages while its outbox sends queued texts one at a time. The public
 * send, close and drop calls find the session under the mutex and post the work to the listener's
 * thread, so a session's own state needs no lock. Sessions finish through abort() and end(), which
 * report the close once if the session was opened. open_ lists opened sessions for callers; all_
 * also covers those still in the handshake, for shutdown.
 */
#include "peers/common/LoopbackWebSocketServer.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <string_view>

namespace vek {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Limits the read of the upgrade request and, as Beast's handshake_timeout, the accept and the
// closing handshake.
constexpr std::chrono::seconds kHandshakeTimeout{10};

// Takes each sequence's length from its lead byte, then checks the bytes that follow. Empty text
// is valid.
bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        // Range of the second byte, narrowed for some leads to reject overlong forms, surrogates
        // and values above U+10FFFF. E0 80 80 fails because 80 is below A0, and ED A0 80 because
        // A0 is above 9F.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Rejects a sequence cut off by the end of the text before its bytes are read.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// Skips an unset callback and records an exception as the last error, so that a failing handler
// does not end the listener's thread.
template <class Callback, class... Args>
void callSafely(LoopbackListener& listener, const Callback& callback, Args&&... args) {
    if (!callback) return;
    try {
        callback(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        listener.setError(std::string("handler failed: ") + error.what());
    } catch (...) {
        listener.setError("handler failed");
    }
}

}  // namespace

class LoopbackWebSocketServer::Session : public std::enable_shared_from_this<LoopbackWebSocketServer::Session> {
public:
    Session(LoopbackWebSocketServer& server, int id, tcp::socket socket)
        : server_(server), id_(id), ws_(std::move(socket)) {}

    void start() {
        // Read the upgrade request first, to learn its path.
        beast::get_lowest_layer(ws_).expires_after(kHandshakeTimeout);
        auto self = shared_from_this();
        http::async_read(beast::get_lowest_layer(ws_), buffer_, upgrade_, [self](error_code ec, size_t) {
            // A plain HTTP request is dropped without a reply. opened_ is still false, so onClose
            // is not called.
            if (ec || !websocket::is_upgrade(self->upgrade_)) {
                self->abort();
                return;
            }
            self->accept();
        });
    }

    // A stream allows one pending write at a time, so a text waits in the outbox while another is
    // being written.
    void queue(std::string text) {
        if (ended_ || closing_) return;
        const bool asText = isValidUtf8(text);
        outbox_.emplace_back(std::move(text), asText);
        if (!writing_) doWrite();
    }

    // Texts queued earlier still go out: when a write is pending, its completion starts the close
    // once the outbox is empty. Later texts are ignored.
    void closeGracefully(std::string reason) {
        if (ended_ || closing_) return;
        closing_ = true;
        closeReason_ = std::move(reason);
        if (!writing_) doClose();
    }

    // Can run more than once, because closing the socket makes pending operations fail and their
    // handlers call it again; end() ignores the repeats.
    void abort() {
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
        end();
    }

private:
    void accept() {
        // The WebSocket stream has its own timeouts, so the one on the TCP stream is turned off.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = kHandshakeTimeout;
        // A quiet session is not cut by itself, but the listener's idle timer still ends it with
        // the whole server.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(kMaxMessageBytes);
        auto self = shared_from_this();
        ws_.async_accept(upgrade_, [self](error_code ec) {
            if (ec) {
                self->abort();
                return;
            }
            // Set before the handler runs: if onOpen calls stop(), this session is aborted at once
            // and end() must report its close.
            self->opened_ = true;
            const std::string target(self->upgrade_.target().data(), self->upgrade_.target().size());
            self->server_.opened(self->id_, self, target);
            self->doRead();
        });
    }

    void doRead() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](error_code ec, size_t) {
            if (ec) {
                self->abort();
                return;
            }
            const std::string text = beast::buffers_to_string(self->buffer_.data());
            // async_read appends to the buffer, so without this the next message would begin with
            // the current one.
            self->buffer_.consume(self->buffer_.size());
            self->server_.text(self->id_, text);
            self->doRead();
        });
    }

    void doWrite() {
        writing_ = true;
        ws_.text(outbox_.front().second);
        auto self = shared_from_this();
        // The buffer only points at the text, so the entry stays in the outbox until the write
        // completes. Adding to the back of a deque does not move the front.
        ws_.async_write(asio::buffer(outbox_.front().first), [self](error_code ec, size_t) {
            self->writing_ = false;
            if (ec) {
                self->abort();
                return;
            }
            self->outbox_.pop_front();
            if (!self->outbox_.empty()) {
                self->doWrite();
            } else if (self->closing_) {
                self->doClose();
            }
        });
    }

    void doClose() {
        auto self = shared_from_this();
        websocket::close_reason reason(websocket::close_code::normal);
        reason.reason = closeReason_;
        // abort() follows whether or not the handshake succeeds, to close the socket and report
        // the end.
        ws_.async_close(reason, [self](error_code) { self->abort(); });
    }

    void end() {
        if (ended_) return;
        // Set before the server is told, so that a nested abort() from onClose does not report the
        // close twice.
        ended_ = true;
        if (opened_) server_.ended(id_);
    }

    LoopbackWebSocketServer& server_;
    int id_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> upgrade_;
    // Each text with its frame type, true for text and false for binary. The front entry is the
    // one being written while writing_ is true.
    std::deque<std::pair<std::string, bool>> outbox_;
    std::string closeReason_;
    bool opened_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

LoopbackWebSocketServer::LoopbackWebSocketServer(LoopbackWebSocketHandlers handlers) : handlers_(std::move(handlers)) {}

LoopbackWebSocketServer::~LoopbackWebSocketServer() { stop(); }

bool LoopbackWebSocketServer::start(const LoopbackOptions& options) {
    return listener_.start(
        options,
        [this](tcp::socket socket) {
            all_.erase(std::remove_if(all_.begin(), all_.end(),
                                      [](const std::weak_ptr<Session>& s) { return s.expired(); }),
                       all_.end());
            // Sockets that fail the handshake use up a number too, so the ids of opened sessions
            // can have gaps.
            auto session = std::make_shared<Session>(*this, nextId_++, std::move(socket));
            all_.push_back(session);
            session->start();
        },
        [this] {
            for (const std::weak_ptr<Session>& weak : all_) {
                if (auto session = weak.lock()) session->abort();
            }
            all_.clear();
        });
}

void LoopbackWebSocketServer::stop() {
    // Called without holding mutex_: ended() locks it on the listener's thread, and joining that
    // thread with the lock held would deadlock.
    listener_.stop();
    std::lock_guard<std::mutex> lock(mutex_);
    open_.clear();
}

std::string LoopbackWebSocketServer::url(const std::string& path) const {
    return "ws://127.0.0.1:" + std::to_string(port()) + path;
}

std::shared_ptr<LoopbackWebSocketServer::Session> LoopbackWebSocketServer::findSession(int session) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(session);
    return it == open_.end() ? nullptr : it->second.lock();
}

// True means the text was handed over, not delivered; queue() drops it if the session has ended or
// is closing by then.
bool LoopbackWebSocketServer::send(int session, std::string text) {
    std::shared_ptr<Session> found = findSession(session);
    if (!found || !listener_.isRunning()) return false;
    // Posted even when called from a handler, so it runs after that handler returns. The captured
    // pointer keeps the session alive until then.
    asio::post(listener_.io(), [found, text = std::move(text)]() mutable { found->queue(std::move(text)); });
    return true;
}

bool LoopbackWebSocketServer::closeSession(int session, std::string reason) {
    std::shared_ptr<Session> found = findSession(session);
    if (!found || !listener_.isRunning()) return false;
    asio::post(listener_.io(), [found, reason = std::move(reason)]() mutable { found->closeGracefully(std::move(reason)); });
    return true;
}

bool LoopbackWebSocketServer::dropSession(int session) {
    std::shared_ptr<Session> found = findSession(session);
    if (!found || !listener_.isRunning()) return false;
    asio::post(listener_.io(), [found] { found->abort(); });
    return true;
}

std::vector<int> LoopbackWebSocketServer::sessions() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> ids;
    // The map iterates by ascending id, which is the order in which the sockets were accepted.
    for (const auto& [id, weak] : open_) ids.push_back(id);
    return ids;
}

void LoopbackWebSocketServer::opened(int id, const std::shared_ptr<Session>& session, const std::string& target) {
    listener_.touch();
    {
        // Registered before onOpen so that the handler can already send, and unlocked before it
        // because send() takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        open_[id] = session;
    }
    callSafely(listener_, handlers_.onOpen, id, target);
}

void LoopbackWebSocketServer::text(int id, const std::string& text) {
    listener_.touch();
    callSafely(listener_, handlers_.onText, id, text);
}

void LoopbackWebSocketServer::ended(int id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Removed before onClose, so a send() to this session from the handler returns false.
        open_.erase(id);
    }
    callSafely(listener_, handlers_.onClose, id);
}

}  // namespace vek
