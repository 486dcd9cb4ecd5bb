#pragma once
// The host services the hub's dialogs talk through, found in the runtime by their interface
// type; a program that installed none gets the real ones on first use (the libcurl client,
// polled by the director every frame, and the settings file). Tests install scripted and
// in-memory ones with rt().put<HttpClient>(...) and the like.

namespace vek {

class HttpClient;
class KeyValueStore;
class VEKSDKTools;

namespace hubhost {

HttpClient& hubHttp();
KeyValueStore& hubStore();
VEKSDKTools& hubSdk();

}  // namespace hubhost
}  // namespace vek
