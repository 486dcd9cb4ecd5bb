/*
 * Runs a WebSocket client on the caller's thread: pending network work completes only inside
 * poll(), which runs the ready handlers and then delivers the events they queued. A Session goes
 * through resolve, connect, handshake and a read loop, and pushes its events into the owner's
 * deque; WebSocketConnection turns them into state changes and callbacks. After close() or a new
 * open() an established Session is kept alive by its own handlers and finishes its goodbye during
 * later polls, with its sink cleared so that it reports nothing more.
 */
#include "host/services/net/WebSocketConnection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <exception>
#include <string_view>
#include <utility>

#include "host/base/Log.h"
#include "host/services/net/WsAddress.h"

namespace vek {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Takes the length from the lead byte, then checks the bytes after it. C3 A9 passes as a pair; C0
// and C1 are refused as leads because they could only start overlong forms of ASCII.
bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        // These limits narrow the second byte only. E0 needs at least A0 and F0 at least 90, or
        // the form would be overlong; F4 allows at most 8F, which keeps the value within U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text, and keeps the reads below in range.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (next < min || next > max) return false;
        }
        i += length;
    }
    return true;
}

struct Event {
    enum class Kind { Opened, Message, Closed };
    Kind kind;
    std::string text;
    int session;
};

// One connection attempt and its life. Its handlers keep it alive; it reports to `sink` until
// it is detached (owner's close, or after its one Closed report).
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(asio::io_context& io, WsAddress address, const WebSocketOptions& options, int id, std::deque<Event>* sink)
        : ws_(io), resolver_(io), timer_(io), address_(std::move(address)), options_(options), id_(id), sink_(sink) {}

    // Separate from the constructor because shared_from_this() works only once a shared_ptr owns
    // the object.
    void start() {
        auto self = shared_from_this();
        // One time limit covers both the name lookup and the connect; onConnect() cancels it, and
        // the handler then sees an error and does nothing.
        timer_.expires_after(options_.connectTimeout);
        timer_.async_wait([self](error_code ec) {
            if (ec) return;
            // Set before the cancels, so that connectFailure() says "timed out" and not the text
            // of the cancelled operation.
            self->timedOut_ = true;
            self->resolver_.cancel();
            beast::get_lowest_layer(self->ws_).cancel();
        });
        error_code ec;
        // A numeric address skips the resolver and is connected to directly.
        const asio::ip::address literal = asio::ip::make_address(address_.host, ec);
        if (!ec) {
            beast::get_lowest_layer(ws_).async_connect(tcp::endpoint(literal, address_.port),
                                                       [self](error_code connected) { self->onConnect(connected); });
            return;
        }
        resolver_.async_resolve(address_.host, std::to_string(address_.port),
                                [self](error_code resolved, tcp::resolver::results_type results) {
                                    self->onResolve(resolved, std::move(results));
                                });
    }

    void send(std::string text) {
        // Decided before the move empties the string. The protocol allows only valid UTF-8 in a
        // text frame, so other bytes go out as a binary frame.
        const bool asText = isValidUtf8(text);
        outbox_.emplace_back(std::move(text), asText);
        // A stream takes one write at a time; while one is running, onWrite() picks up the new
        // message.
        if (!writing_) doWrite();
    }

    // The owner's close: silent from now on, queued messages still go out, then the closing
    // handshake; all of it within the handshake time-out.
    void shutdown() {
        sink_ = nullptr;
        if (closing_) return;
        closing_ = true;
        // Without an established WebSocket there is no closing handshake to make.
        if (!opened_ || finished_) {
            abort();
            return;
        }
        auto self = shared_from_this();
        timer_.expires_after(options_.handshakeTimeout);
        timer_.async_wait([self](error_code ec) {
            if (!ec) self->abort();
        });
        // When a write is running, onWrite() sends the rest of the outbox and then calls doClose()
        // itself.
        if (!writing_) doClose();
    }

    // Immediate and silent.
    void abort() {
        // Closing the socket makes the pending operations complete with an error. Their handlers
        // still run in a later poll, find finished_ set and return, and the last one to go
        // releases the Session. Calling this twice does no harm.
        sink_ = nullptr;
        closing_ = true;
        finished_ = true;
        timer_.cancel();
        resolver_.cancel();
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void report(Event::Kind kind, std::string text) {
        if (sink_) sink_->push_back(Event{kind, std::move(text), id_});
    }

    // The report comes before abort(), which clears the sink. abort() also sets finished_, so a
    // read and a write that fail together give one Closed event.
    void fail(std::string reason) {
        if (finished_) return;
        report(Event::Kind::Closed, std::move(reason));
        abort();
    }

    std::string connectFailure(const error_code& ec) const {
        return "cannot connect to " + address_.host + ":" + std::to_string(address_.port) + ": " +
               (timedOut_ ? std::string("timed out") : ec.message());
    }

    void onResolve(const error_code& ec, tcp::resolver::results_type results) {
        if (finished_) return;
        if (ec) {
            fail(connectFailure(ec));
            return;
        }
        auto self = shared_from_this();
        beast::get_lowest_layer(ws_).async_connect(
            results, [self](error_code connected, const tcp::endpoint&) { self->onConnect(connected); });
    }

    void onConnect(const error_code& ec) {
        if (finished_) return;
        if (ec) {
            fail(connectFailure(ec));
            return;
        }
        // From here the stream's own timeouts take over from timer_, which is free for shutdown()
        // to use.
        timer_.cancel();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = options_.handshakeTimeout;
        timeouts.idle_timeout = options_.idleTimeout;
        // Pings let a quiet but living server stay connected; the idle time-out then means that it
        // did not answer those either.
        timeouts.keep_alive_pings = true;
        ws_.set_option(timeouts);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "vek"); }));
        ws_.read_message_max(options_.maxMessageBytes);
        // An IPv6 address contains colons and needs brackets before the port: "::1" with port 80
        // becomes "[::1]:80".
        const std::string host = address_.host.find(':') != std::string::npos ? "[" + address_.host + "]"
                                                                               : address_.host;
        auto self = shared_from_this();
        ws_.async_handshake(host + ":" + std::to_string(address_.port), address_.target,
                            [self](error_code handshaken) { self->onHandshake(handshaken); });
    }

    void onHandshake(const error_code& ec) {
        if (finished_) return;
        if (ec) {
            fail("WebSocket handshake failed: " + ec.message());
            return;
        }
        opened_ = true;
        report(Event::Kind::Opened, "");
        doRead();
    }

    // The next read starts only from onRead(), so messages keep their order and a completed read
    // queues at most one, which poll() relies on for its limit.
    void doRead() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(const error_code& ec) {
        if (finished_) return;
        if (ec) {
            if (ec == websocket::error::closed) {
                const std::string why(ws_.reason().reason.c_str());
                fail(why.empty() ? "closed by the server" : "closed by the server: " + why);
            } else if (ec == beast::error::timeout) {
                fail("connection lost: the server was silent for " +
                     std::to_string(options_.idleTimeout.count()) + " ms");
            } else {
                fail("connection lost: " + ec.message());
            }
            return;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        // Empties the buffer after the copy; otherwise the next message would be appended to this
        // one.
        buffer_.consume(buffer_.size());
        report(Event::Kind::Message, std::move(text));
        doRead();
    }

    void doWrite() {
        if (!opened_ || finished_ || outbox_.empty()) return;
        writing_ = true;
        ws_.text(outbox_.front().second);
        auto self = shared_from_this();
        // The buffer only points at the string, so the entry stays at the front until onWrite()
        // pops it. Adding to the back of a deque does not move it.
        ws_.async_write(asio::buffer(outbox_.front().first), [self](error_code ec, size_t) { self->onWrite(ec); });
    }

    void onWrite(const error_code& ec) {
        writing_ = false;
        if (finished_) return;
        if (ec) {
            fail("connection lost: " + ec.message());
            return;
        }
        outbox_.pop_front();
        // The outbox is emptied before closing: with three messages queued and shutdown() during
        // the first, the other two are still sent, then the close.
        if (!outbox_.empty()) {
            doWrite();
        } else if (closing_) {
            doClose();
        }
    }

    void doClose() {
        if (finished_) return;
        auto self = shared_from_this();
        // The result does not matter: the socket is closed whether or not the server answered the
        // handshake.
        ws_.async_close(websocket::close_code::normal, [self](error_code) { self->abort(); });
    }

    websocket::stream<beast::tcp_stream> ws_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::deque<std::pair<std::string, bool>> outbox_;  // text, sent as a text frame
    WsAddress address_;
    WebSocketOptions options_;
    int id_;
    // Points into the owner's Impl; it must be cleared before that goes away, as the Session can
    // outlive its owner's reference.
    std::deque<Event>* sink_;
    bool timedOut_ = false;
    bool opened_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace

struct WebSocketConnection::Impl {
    enum class State { Closed, Connecting, Open };

    explicit Impl(WebSocketOptions opts) : options(opts) {}
    // Aborts rather than shuts down, because no later poll would carry a closing handshake
    // through.
    ~Impl() {
        if (session) session->abort();
        session.reset();
    }

    // Drops only the owner's reference. The handlers hold the Session until its shutdown ends,
    // which needs further calls to poll().
    void detach() {
        if (session) session->shutdown();
        session.reset();
        state = State::Closed;
    }

    WebSocketOptions options;
    asio::io_context io;  // first: destroyed last, after everything that uses it
    std::deque<Event> events;
    std::shared_ptr<Session> session;
    int sessionId = 0;
    State state = State::Closed;
};

WebSocketConnection::WebSocketConnection(WebSocketOptions options) : impl_(std::make_unique<Impl>(options)) {}

WebSocketConnection::~WebSocketConnection() = default;

bool WebSocketConnection::open(const std::string& url) {
    // Checked before detach(), so a bad address leaves the present connection running.
    const WsAddressCheck check = checkWsAddress(url);
    if (!check.address) {
        logWarn("connection: refused address: " + check.error);
        return false;
    }
    impl_->detach();
    impl_->events.clear();
    const int id = ++impl_->sessionId;
    try {
        impl_->session = std::make_shared<Session>(impl_->io, *check.address, impl_->options, id, &impl_->events);
        impl_->state = Impl::State::Connecting;
        impl_->session->start();
    } catch (const std::exception& error) {
        logError(std::string("connection: cannot start: ") + error.what());
        // The timer may already be waiting with a handler that holds the Session, so letting go of
        // the pointer alone would not stop it.
        if (impl_->session) impl_->session->abort();
        impl_->session.reset();
        impl_->state = Impl::State::Closed;
        return false;
    }
    logInfo("connection: opening " + check.address->host + ":" + std::to_string(check.address->port));
    return true;
}

// True means that the message was queued; a later write failure shows up as onClose.
bool WebSocketConnection::send(const std::string& text) {
    if (impl_->state != Impl::State::Open || !impl_->session) return false;
    impl_->session->send(text);
    return true;
}

void WebSocketConnection::close() {
    impl_->detach();
    // Events already queued but not delivered are dropped too, which keeps the owner's close
    // silent.
    impl_->events.clear();
}

bool WebSocketConnection::isOpen() const { return impl_->state == Impl::State::Open; }

void WebSocketConnection::poll() {
    size_t messages = 0;
    // Messages left over from the last poll count towards the limit: with a limit of 100 and 30
    // left over, reading stops after 70 new ones.
    for (const Event& event : impl_->events) messages += event.kind == Event::Kind::Message;
    try {
        // An io_context that ran out of work stays stopped, and poll_one() would then run nothing.
        impl_->io.restart();
        // Each completed read queues one message; stop reading once a poll's worth is queued.
        while (messages < impl_->options.maxMessagesPerPoll) {
            const size_t before = impl_->events.size();
            // Runs one ready handler without waiting; 0 means that nothing is ready now.
            if (impl_->io.poll_one() == 0) break;
            for (size_t i = before; i < impl_->events.size(); ++i) messages += impl_->events[i].kind == Event::Kind::Message;
        }
    } catch (const std::exception& error) {
        logError(std::string("connection: network failure: ") + error.what());
        // The exception skipped the Session's own report, so a Closed event is queued for it here,
        // behind the messages that already arrived.
        if (impl_->session && impl_->state != Impl::State::Closed) {
            impl_->events.push_back(Event{Event::Kind::Closed, "network failure", impl_->sessionId});
        }
    }
    size_t count = impl_->events.size();
    size_t delivered = 0;
    // Only messages count towards the limit; what is left stays queued in order for the next poll.
    // The empty check covers a callback that calls close() or open(), which clears the deque.
    while (count-- > 0 && !impl_->events.empty() && delivered < impl_->options.maxMessagesPerPoll) {
        Event event = std::move(impl_->events.front());
        delivered += event.kind == Event::Kind::Message;
        impl_->events.pop_front();
        if (event.session != impl_->sessionId) continue;
        switch (event.kind) {
            case Event::Kind::Opened:
                if (impl_->state != Impl::State::Connecting) break;
                impl_->state = Impl::State::Open;
                notifyOpen();
                break;
            case Event::Kind::Message:
                if (impl_->state == Impl::State::Open) notifyMessage(std::move(event.text));
                break;
            case Event::Kind::Closed:
                if (impl_->state == Impl::State::Closed) break;
                // After fail() the Session has already aborted itself, but after the network
                // failure above it has not.
                if (impl_->session) impl_->session->abort();
                impl_->session.reset();
                // The session and state are settled before notifyClose(), so the callback can call
                // open() and its new connection is not overwritten afterwards.
                impl_->state = Impl::State::Closed;
                logWarn("connection: " + event.text);
                notifyClose(std::move(event.text));
                break;
        }
    }
}

}  // namespace vek
