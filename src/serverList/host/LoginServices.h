#pragma once
// The login road's platform requests, sent through the host's HTTP client (HostServices).

#include <string>

#include "host/base/Callback.h"

namespace vek {

struct PlatformRequest;

namespace loginhost {

// Sends a platform request to the base address of the game manager and hands its reply to
// `handler` as (request tag, success, text, status, error). The redacted description goes to
// the bookkeeping and an information line; the URL itself, which may carry the password,
// goes nowhere else.
void sendPlatformRequest(const PlatformRequest& request, Callback handler, const std::string& what);

}  // namespace loginhost
}  // namespace vek
