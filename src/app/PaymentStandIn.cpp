/*
 * Plays the payment provider for the client: it takes the SDK's pay call, signs the payment text
 * and posts it to the game-tools server, whose reply decides whether the order counts as credited.
 * Each pay call leaves one record, and every refusal or reply ends in finish().
 */
#include "app/PaymentStandIn.h"

#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/base/Value.h"
#include "host/services/crypto/HmacSha256.h"
#include "host/services/http/HttpClient.h"
#include "host/services/http/UrlEncoding.h"
#include "host/services/sdk/VEKSDKTools.h"

namespace vek {

namespace {

// The notify address must name the configured game-tools server: "http://<domain>/...".
bool isConfiguredServer(const std::string& url) {
    const std::string domain = shareVekMgr().getDomain();
    const std::string head = "http://" + domain + "/";
    return !domain.empty() && url.compare(0, head.size(), head) == 0;
}

}  // namespace

void PaymentStandIn::answer(const std::string& name, const std::string& args) {
    if (name != "SDK_PAY") return;
    Value payment;
    const bool parsed = Value::parse(args, payment) && payment.isObject();
    // Recorded before the checks, so refused payments show up too, with an empty order number when
    // the text did not parse.
    payments_.push_back(Payment{parsed ? payment["order_no"].asString() : std::string(), Outcome::NotSent, ""});
    // The reply comes later, when more payments may have been appended; an index still finds the
    // right record then.
    const size_t index = payments_.size() - 1;
    const std::string url = parsed ? payment["notify_url"].asString() : std::string();
    if (!parsed) return finish(index, Outcome::Refused, "the payment text is not a JSON object");
    if (key_.empty()) return finish(index, Outcome::Refused, "no payment key");
    if (!isConfiguredServer(url)) return finish(index, Outcome::Refused, "no notify address of the game-tools server");

    // The signature covers the very text sent as "data"; writing the parsed value out again could
    // change its bytes and break the match.
    const std::string body = encodeForm({{"data", args}, {"sign", hmacSha256Hex(key_, args)}});
    logInfo("payment: order " + payments_[index].orderNo + " sent for payment");
    hostHttp().post(url, body, "payment", [this, index](const HttpRequest&, bool success, const std::string& text, int status,
                                                        const std::string&) {
        Value reply;
        // Credit needs a delivered reply, valid JSON and an integer code 0. {"code":1,"msg":"bad
        // sign"} with status 200 gives the reason "status 200, bad sign".
        if (success && Value::parse(text, reply) && reply["code"].isInt() && reply["code"].asInt() == 0) {
            return finish(index, Outcome::Credited, "");
        }
        finish(index, Outcome::Refused, "status " + std::to_string(status) + ", " + reply["msg"].asString());
    });
}

void PaymentStandIn::finish(size_t index, Outcome outcome, std::string reason) {
    Payment& payment = payments_[index];
    payment.outcome = outcome;
    payment.reason = std::move(reason);
    if (outcome == Outcome::Credited) {
        logInfo("payment: order " + payment.orderNo + " credited by the server");
    } else {
        logWarn("payment: order " + payment.orderNo + " not credited: " + payment.reason);
    }
}

void installPaymentStandIn(const std::string& key) {
    PaymentStandIn& standIn = rt().get<PaymentStandIn>();
    standIn.setPaymentKey(key);
    hostSdk().setAnswerHandler([&standIn](std::string name, std::string args) { standIn.answer(name, args); });
}

}  // namespace vek
