/*
 * Sends a platform request as POST or GET to the game manager's base address, after storing and
 * logging its redacted description. The HTTP client's reply is reshaped into the handler's five
 * arguments.
 */
#include "serverList/host/LoginServices.h"

#include "core/host/GameDataSingle.h"
#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/services/http/HttpClient.h"
#include "serverList/PlatformRequest.h"

namespace vek::loginhost {

void sendPlatformRequest(const PlatformRequest& request, Callback handler, const std::string& what) {
    const std::string base = shareVekMgr().m_plat_url();
    const std::string description = request.redacted(base);
    rt().get<GameDataSingle>().setCurArg(description);
    logInfo("login: " + what + " " + description);
    // The handler is captured by value, so it outlives this call if the reply comes later. The tag
    // is read from the request that was sent, which lets a handler recognise an outdated answer.
    HttpReplyCallback deliver = [handler](const HttpRequest& sent, bool success, const std::string& text, int status,
                                          const std::string& error) { handler(sent.tag, success, text, status, error); };
    HttpClient& http = hostHttp();
    if (request.method == HttpMethod::Post) {
        http.post(request.url(base), request.body(), request.tag, std::move(deliver));
    } else {
        http.get(request.url(base), request.tag, std::move(deliver));
    }
}

}  // namespace vek::loginhost
