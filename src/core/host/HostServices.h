#pragma once
// The host services the screens talk through, found in the runtime by their interface type. A
// program that installed none gets the real ones on first use: the libcurl client (polled by
// the director every frame), the settings file and the sealed credential file. Tests install
// scripted and in-memory ones with rt().put<HttpClient>(...) and the like.

namespace vek {

class HttpClient;
class KeyValueStore;
class CredentialStore;
class VEKSDKTools;

HttpClient& hostHttp();
KeyValueStore& hostStore();
CredentialStore& hostCredentials();
VEKSDKTools& hostSdk();

}  // namespace vek
