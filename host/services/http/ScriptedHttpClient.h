#pragma once
// HTTP client for tests: records every request and answers only what the test tells it to.
// An answer is delivered at the next poll(), like a real reply.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/services/http/HttpClient.h"
#include "host/services/http/UrlEncoding.h"

namespace vek {

struct RecordedHttpRequest {
    HttpRequest request;
    std::string path;               // the url up to "?" (scheme and host included)
    std::vector<FormField> query;   // decoded, in order
    std::vector<FormField> form;    // decoded body of a POST, in order
    bool answered = false;
    bool cancelled = false;

    std::optional<std::string> queryValue(std::string_view name) const { return findField(query, name); }
    std::optional<std::string> formValue(std::string_view name) const { return findField(form, name); }
};

struct HttpAnswer {
    bool success = true;
    std::string text;
    int status = 200;
    std::string error;
};

class ScriptedHttpClient final : public HttpClient {
public:
    int get(const std::string& url, const std::string& tag, HttpReplyCallback callback) override;
    int post(const std::string& url, const std::string& formBody, const std::string& tag,
             HttpReplyCallback callback) override;
    bool cancel(int requestId) override;
    void poll() override;
    size_t pendingCount() const override;

    // Every request made, in order, answered or not.
    const std::vector<RecordedHttpRequest>& requests() const { return requests_; }
    // The request with this id, or null.
    const RecordedHttpRequest* find(int requestId) const;
    // The latest request, or null when none was made.
    const RecordedHttpRequest* last() const;
    // The ids of requests neither answered nor cancelled, oldest first.
    std::vector<int> unanswered() const;

    // Answer a recorded request; delivered at the next poll(). False when the request is
    // unknown, already answered or cancelled.
    bool answer(int requestId, HttpAnswer answer);
    bool answerText(int requestId, std::string text) { return answer(requestId, HttpAnswer{true, std::move(text), 200, ""}); }
    bool answerFailure(int requestId, std::string error) { return answer(requestId, HttpAnswer{false, "", 0, std::move(error)}); }

private:
    int record(HttpRequest request, HttpReplyCallback callback);
    std::optional<size_t> indexOf(int requestId) const;
    RecordedHttpRequest* findMutable(int requestId);

    struct Queued {
        int requestId;
        HttpAnswer answer;
    };

    std::vector<RecordedHttpRequest> requests_;
    std::vector<HttpReplyCallback> callbacks_;  // parallel to requests_
    std::deque<Queued> queued_;
    int nextId_ = 1;
};

}  // namespace vek
