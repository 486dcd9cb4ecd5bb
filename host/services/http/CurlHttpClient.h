#pragma once
// The program's HTTP client: libcurl's multi interface, driven by poll() from the main loop.
// No thread of its own; every callback runs inside poll().

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "host/services/http/HttpClient.h"

namespace vek {

struct CurlHttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};  // whole transfer, connection included
    size_t maxResponseBytes = 8 * 1024 * 1024;      // a longer body fails the request
    std::string userAgent = "vek";
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    int get(const std::string& url, const std::string& tag, HttpReplyCallback callback) override;
    int post(const std::string& url, const std::string& formBody, const std::string& tag,
             HttpReplyCallback callback) override;
    bool cancel(int requestId) override;
    void poll() override;
    size_t pendingCount() const override { return active_.size() + ready_.size(); }

private:
    struct Transfer;
    struct Finished {
        HttpRequest request;
        HttpReplyCallback callback;
        bool success = false;
        std::string text;
        int status = 0;
        std::string error;
        unsigned long long sequence = 0;
    };

    int start(HttpRequest request, HttpReplyCallback callback);
    void collectFinished();
    void fail(HttpRequest request, HttpReplyCallback callback, std::string error);
    void queue(Finished finished);

    CurlHttpOptions options_;
    void* multi_ = nullptr;  // CURLM*
    std::map<int, std::unique_ptr<Transfer>> active_;
    std::deque<Finished> ready_;
    int nextId_ = 1;
    unsigned long long nextSequence_ = 1;
};

}  // namespace vek
