/*
 * Each getter asks the runtime first and puts the default in only when nothing is found, so an
 * instance installed before the first call wins. No reference is cached here.
 */
#include "core/host/HostServices.h"

#include <memory>

#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/http/CurlHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/FileCredentialStore.h"
#include "host/services/store/FileKeyValueStore.h"

namespace vek {

HttpClient& hostHttp() {
    if (HttpClient* http = rt().find<HttpClient>()) return *http;
    HttpClient& http = rt().put<HttpClient>(std::make_unique<CurlHttpClient>());
    // Added only where the client is created, so repeated calls do not add a second poller.
    rt().get<Director>().addPoller([] {
        // Looks the client up on each poll instead of capturing the reference, which would dangle
        // once the client is gone.
        if (HttpClient* client = rt().find<HttpClient>()) client->poll();
    });
    return http;
}

KeyValueStore& hostStore() {
    if (KeyValueStore* store = rt().find<KeyValueStore>()) return *store;
    return rt().put<KeyValueStore>(std::make_unique<FileKeyValueStore>());
}

CredentialStore& hostCredentials() {
    if (CredentialStore* store = rt().find<CredentialStore>()) return *store;
    return rt().put<CredentialStore>(std::make_unique<FileCredentialStore>());
}

VEKSDKTools& hostSdk() { return rt().get<VEKSDKTools>(); }

}  // namespace vek
