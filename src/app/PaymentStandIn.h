#pragma once
// The headless client's payment provider: the SDK bridge's answer to "SDK_PAY". It reads the
// payment text and POSTs it, signed with HMAC-SHA256 under the payment key, to the text's
// "notify_url" as the form fields "data" and "sign". It only ever posts to the game-tools
// server the client is configured with (getDomain), and a payment counts as made only when that
// server answers {"code": 0}; the logic hears nothing either way: the credit comes back as the
// game server's pushes. The key comes from the program's settings and never reaches a log.

#include <string>
#include <vector>

namespace vek {

class PaymentStandIn {
public:
    enum class Outcome { Credited, Refused, NotSent };
    struct Payment {
        std::string orderNo;
        Outcome outcome = Outcome::NotSent;
        std::string reason;  // why it was not credited
    };

    void setPaymentKey(std::string key) { key_ = std::move(key); }

    // The SDK bridge's answer handler; calls other than "SDK_PAY" are not its business.
    void answer(const std::string& name, const std::string& args);

    // Payments handed over, in order; an entry's outcome is NotSent until the reply came.
    const std::vector<Payment>& payments() const { return payments_; }

private:
    void finish(size_t index, Outcome outcome, std::string reason);

    std::string key_;
    std::vector<Payment> payments_;
};

// Makes the runtime's stand-in answer the SDK bridge, with `key` as its payment key.
void installPaymentStandIn(const std::string& key);

}  // namespace vek
