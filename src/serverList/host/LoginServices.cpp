#include "serverList/host/LoginServices.h"

#include <memory>

#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/http/CurlHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/FileCredentialStore.h"
#include "host/services/store/FileKeyValueStore.h"
#include "serverList/PlatformRequest.h"
#include "serverList/host/GameDataSingle.h"

namespace vek::loginhost {

HttpClient& loginHttp() {
    if (HttpClient* http = rt().find<HttpClient>()) return *http;
    HttpClient& http = rt().put<HttpClient>(std::make_unique<CurlHttpClient>());
    rt().get<Director>().addPoller([] {
        if (HttpClient* client = rt().find<HttpClient>()) client->poll();
    });
    return http;
}

KeyValueStore& loginStore() {
    if (KeyValueStore* store = rt().find<KeyValueStore>()) return *store;
    return rt().put<KeyValueStore>(std::make_unique<FileKeyValueStore>());
}

CredentialStore& loginCredentials() {
    if (CredentialStore* store = rt().find<CredentialStore>()) return *store;
    return rt().put<CredentialStore>(std::make_unique<FileCredentialStore>());
}

VEKSDKTools& loginSdk() { return rt().get<VEKSDKTools>(); }

void sendPlatformRequest(const PlatformRequest& request, Callback handler, const std::string& what) {
    const std::string base = shareVekMgr().m_plat_url();
    const std::string description = request.redacted(base);
    rt().get<GameDataSingle>().setCurArg(description);
    logInfo("login: " + what + " " + description);
    HttpReplyCallback deliver = [handler](const HttpRequest& sent, bool success, const std::string& text, int status,
                                          const std::string& error) { handler(sent.tag, success, text, status, error); };
    HttpClient& http = loginHttp();
    if (request.method == HttpMethod::Post) {
        http.post(request.url(base), request.body(), request.tag, std::move(deliver));
    } else {
        http.get(request.url(base), request.tag, std::move(deliver));
    }
}

}  // namespace vek::loginhost
