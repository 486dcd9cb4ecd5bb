#pragma once
// The host services the login road talks through, found in the runtime by their interface
// type. A program that installed none gets the real ones on first use: the libcurl client
// (polled by the director every frame), the settings file and the sealed credential file.
// Tests install scripted and in-memory ones with rt().put<HttpClient>(...) and the like.

#include <string>

#include "host/base/Callback.h"

namespace vek {

class HttpClient;
class KeyValueStore;
class CredentialStore;
class VEKSDKTools;
struct PlatformRequest;

namespace loginhost {

HttpClient& loginHttp();
KeyValueStore& loginStore();
CredentialStore& loginCredentials();
VEKSDKTools& loginSdk();

// Sends a platform request to the base address of the game manager and hands its reply to
// `handler` as (request tag, success, text, status, error). The redacted description goes to
// the bookkeeping and an information line; the URL itself, which may carry the password,
// goes nowhere else.
void sendPlatformRequest(const PlatformRequest& request, Callback handler, const std::string& what);

}  // namespace loginhost
}  // namespace vek
