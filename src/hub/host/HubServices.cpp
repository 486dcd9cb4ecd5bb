/*
 * Looks services up in the runtime by type and installs a default for HTTP and storage when none
 * is found, so one put there earlier wins.
 */
#include "hub/host/HubServices.h"

#include <memory>

#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/http/CurlHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/FileKeyValueStore.h"

namespace vek::hubhost {

HttpClient& hubHttp() {
    if (HttpClient* http = rt().find<HttpClient>()) return *http;
    HttpClient& http = rt().put<HttpClient>(std::make_unique<CurlHttpClient>());
    // The poller looks the client up anew on each call, so it follows a replacement and does
    // nothing when none is installed.
    rt().get<Director>().addPoller([] {
        if (HttpClient* client = rt().find<HttpClient>()) client->poll();
    });
    return http;
}

KeyValueStore& hubStore() {
    if (KeyValueStore* store = rt().find<KeyValueStore>()) return *store;
    return rt().put<KeyValueStore>(std::make_unique<FileKeyValueStore>());
}

VEKSDKTools& hubSdk() { return rt().get<VEKSDKTools>(); }

}  // namespace vek::hubhost
