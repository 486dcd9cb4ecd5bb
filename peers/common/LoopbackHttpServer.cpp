/*
 * Serves HTTP on the listener's thread with one Connection for each accepted socket. A connection
 * alternates between reading a request and writing its reply: the parsed request goes through
 * answer() to the handler, and the next read starts when the write is done. Pending asynchronous
 * operations own the connection, while the server keeps weak references to close the live ones at
 * shutdown.
 */
#include "peers/common/LoopbackHttpServer.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <chrono>
#include <exception>

namespace vek {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Set once per request, so the same deadline covers the wait for a request, its read and the write
// of the reply.
constexpr std::chrono::seconds kReadTimeout{10};

}  // namespace

class LoopbackHttpServer::Connection : public std::enable_shared_from_this<LoopbackHttpServer::Connection> {
public:
    Connection(LoopbackHttpServer& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

    void start() { readRequest(); }

    void close() {
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

private:
    void readRequest() {
        // A Beast parser handles a single message, so each request needs a new one. buffer_ is
        // kept, as it may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(kMaxBodyBytes);
        stream_.expires_after(kReadTimeout);
        // The captured pointer keeps the connection alive until the read completes; the server's
        // list does not.
        auto self = shared_from_this();
        http::async_read(stream_, buffer_, *parser_, [self](error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(const error_code& ec) {
        if (ec) {
            // The rest of an oversized request is still unread and would be taken for the next
            // one, so the connection closes after this reply.
            if (ec == http::error::body_limit || ec == http::error::header_limit) {
                respond(413, "request too large", false);
                return;
            }
            close();
            return;
        }
        server_.listener_.touch();
        const http::request<http::string_body>& raw = parser_->get();
        LoopbackHttpRequest request;
        request.method = std::string(raw.method_string());
        const std::string_view target(raw.target().data(), raw.target().size());
        // For "/a?x=1" mark is 2, giving path "/a" and fields from "x=1". Without "?" substr()
        // takes the whole target and query stays empty.
        const size_t mark = target.find('?');
        request.path = std::string(target.substr(0, mark));
        if (mark != std::string_view::npos) request.query = parseUrlFields(target.substr(mark + 1));
        request.body = raw.body();
        const auto type = raw.find(http::field::content_type);
        if (type != raw.end()) request.contentType = std::string(type->value());
        // Matches only the start, so parameters such as a charset may follow.
        if (request.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
            request.form = parseUrlFields(request.body);
        }
        const LoopbackHttpReply reply = server_.answer(request);
        respond(reply.status, reply.body, raw.keep_alive(), reply.contentType);
    }

    void respond(int status, const std::string& body, bool keepAlive,
                 const std::string& contentType = "text/plain; charset=utf-8") {
        auto response = std::make_shared<http::response<http::string_body>>();
        response->version(11);
        response->result(static_cast<unsigned>(std::clamp(status, 100, 599)));
        response->set(http::field::server, "vek-loopback");
        response->set(http::field::content_type, contentType);
        response->body() = body;
        response->keep_alive(keepAlive);
        // Derives Content-Length from the body, so it must come after the body is set.
        response->prepare_payload();
        auto self = shared_from_this();
        // async_write does not copy the message, so the lambda holds the response until the write
        // ends.
        http::async_write(stream_, *response, [self, response, keepAlive](error_code ec, size_t) {
            if (ec || !keepAlive) {
                self->close();
                return;
            }
            self->readRequest();
        });
    }

    LoopbackHttpServer& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

bool LoopbackHttpServer::start(const LoopbackOptions& options) {
    return listener_.start(
        options,
        [this](tcp::socket socket) {
            // Forgets finished connections, or the list would grow with each one accepted.
            connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                              [](const std::weak_ptr<Connection>& c) { return c.expired(); }),
                               connections_.end());
            auto connection = std::make_shared<Connection>(*this, std::move(socket));
            connections_.push_back(connection);
            connection->start();
        },
        [this] {
            for (const std::weak_ptr<Connection>& weak : connections_) {
                if (auto connection = weak.lock()) connection->close();
            }
            connections_.clear();
        });
}

void LoopbackHttpServer::stop() { listener_.stop(); }

std::string LoopbackHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

LoopbackHttpReply LoopbackHttpServer::answer(const LoopbackHttpRequest& request) {
    // Counted before the handler runs, so failed requests count too; those refused with 413 do not
    // get here.
    ++requests_;
    if (!handler_) return LoopbackHttpReply{404, "no handler", "text/plain; charset=utf-8"};
    try {
        return handler_(request);
    } catch (const std::exception& error) {
        // Caught here because an exception that left the handler would end the listener's loop for
        // all connections.
        listener_.setError(std::string("handler failed: ") + error.what());
    } catch (...) {
        listener_.setError("handler failed");
    }
    return LoopbackHttpReply{500, "internal error", "text/plain; charset=utf-8"};
}

}  // namespace vek
