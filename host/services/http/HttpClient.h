#pragma once
// The asynchronous HTTP client the logic talks to the web services with. Replies are delivered
// on the caller's thread, from inside poll(), never from inside get() or post().

#include <cstddef>
#include <string>

#include "host/services/http/HttpRequest.h"

namespace vek {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Start a request and return its id (always > 0). A request that cannot even start is
    // answered like a failed transfer at the next poll(). Values in `url` and `formBody` must
    // already be percent-encoded (see UrlEncoding.h).
    virtual int get(const std::string& url, const std::string& tag, HttpReplyCallback callback) = 0;
    virtual int post(const std::string& url, const std::string& formBody, const std::string& tag,
                     HttpReplyCallback callback) = 0;

    // Forget a request: its callback is never called. False when it is unknown or already
    // delivered.
    virtual bool cancel(int requestId) = 0;

    // Advance transfers and deliver the replies that are ready. Callbacks may start or cancel
    // requests.
    virtual void poll() = 0;

    // Requests started and not yet delivered or cancelled.
    virtual size_t pendingCount() const = 0;
};

}  // namespace vek
