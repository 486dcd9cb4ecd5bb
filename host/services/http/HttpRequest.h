#pragma once
// One request of the HTTP client, as its reply callback reads it back.

#include <functional>
#include <string>

namespace vek {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    int id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;  // the form body of a POST, already encoded
    std::string tag;   // free text of the caller, handed back with the reply
};

// The reply: `success` is true when the transfer completed with an HTTP status of 200 to 299;
// `text` is the response body whatever the status; `status` is 0 when no response arrived;
// `error` says why `success` is false and is empty otherwise.
using HttpReplyCallback = std::function<void(const HttpRequest& request, bool success, const std::string& text,
                                             int status, const std::string& error)>;

const char* httpMethodName(HttpMethod method);

}  // namespace vek
