#pragma once
// One request to the platform web service, as plain data: method, path, query and form
// fields in the platform's order. It makes the URL and body to send, and the redacted text
// that alone may reach a log line or the host's bookkeeping.

#include <string>
#include <vector>

#include "host/base/Value.h"
#include "host/services/http/HttpRequest.h"
#include "host/services/http/UrlEncoding.h"

namespace vek {

struct PlatformRequest {
    HttpMethod method = HttpMethod::Get;
    std::string path;  // "/user/..." as the platform names it, "?" included where it wants one
    std::vector<FormField> query;
    std::vector<FormField> form;
    std::string tag;

    // Base address + path + the encoded query.
    std::string url(const std::string& base) const;
    // The encoded form body of a POST.
    std::string body() const;
    // Method, URL and field names; the values of secret fields are left out.
    std::string redacted(const std::string& base) const;
};

// Fields whose values never leave the request itself ("sn", "plat_args" and tickets).
bool isSecretField(const std::string& name);

PlatformRequest accountCheckRequest(const std::string& userName, const std::string& password);
PlatformRequest accountCreateRequest(const std::string& userName, const std::string& password);
PlatformRequest roleListRequest(const std::string& platType, ValueRef accountMessage);
PlatformRequest lastInfoRequest(const std::string& appVersion);
PlatformRequest serverListRequest(const std::string& appVersion);
PlatformRequest redirectRequest(const std::string& platType, const std::string& serverId,
                                const std::string& platName, ValueRef accountMessage);

}  // namespace vek
