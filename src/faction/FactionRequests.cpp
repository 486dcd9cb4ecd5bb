/*
 * Builds a command request and sends it through the shared manager, and shows a refusal's text as
 * a toast.
 */
#include "faction/FactionRequests.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionRules.h"
#include "host/ui/Toast1.h"

namespace vek {

void sendFactionCommand(int cmd, Callback handler, const Value& members) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    members.forEachMember([&](const std::string& key, ValueRef value) { request.set(key, Value(value)); });
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

void toastFactionDesp(ValueRef reply) {
    const ValueRef desp = reply["desp"];
    // The cut counts GB2312 bytes, so it comes before the conversion. A desp that is not a string
    // still shows a toast, with empty text.
    const std::string text = desp.isString() ? boundedGbText(desp.asString(), kMaxFactionNoticeBytes) : "";
    Toast1::createFromCCBI()->addWithStringAndFade(UtilTools::GB2312ToUTF8(text));
}

}  // namespace vek
