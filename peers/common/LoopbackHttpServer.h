#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for test peers. Each request goes to one handler, on
// the server's own thread, with its query and form fields decoded.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peers/common/LoopbackListener.h"
#include "peers/common/UrlFields.h"

namespace vek {

struct LoopbackHttpRequest {
    std::string method;              // "GET", "POST", ...
    std::string path;                // the target up to "?", as sent
    std::vector<UrlField> query;     // decoded, in order
    std::vector<UrlField> form;      // decoded fields of an application/x-www-form-urlencoded body
    std::string body;
    std::string contentType;

    std::optional<std::string> queryValue(std::string_view name) const { return findUrlField(query, name); }
    std::optional<std::string> formValue(std::string_view name) const { return findUrlField(form, name); }
};

struct LoopbackHttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

class LoopbackHttpServer {
public:
    // Runs on the server's thread; a handler that throws answers 500.
    using Handler = std::function<LoopbackHttpReply(const LoopbackHttpRequest&)>;

    static constexpr size_t kMaxBodyBytes = 1024 * 1024;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool start(const LoopbackOptions& options = {});
    void stop();

    bool isRunning() const { return listener_.isRunning(); }
    bool stoppedWhenIdle() const { return listener_.stoppedWhenIdle(); }
    uint16_t port() const { return listener_.port(); }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    size_t requestCount() const { return requests_.load(); }
    std::string lastError() const { return listener_.lastError(); }

private:
    class Connection;
    friend class Connection;

    LoopbackHttpReply answer(const LoopbackHttpRequest& request);

    Handler handler_;
    std::atomic<size_t> requests_{0};
    std::vector<std::weak_ptr<Connection>> connections_;  // server thread only
    LoopbackListener listener_;  // last: stopped and destroyed first
};

}  // namespace vek
