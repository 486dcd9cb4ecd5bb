// The payment stand-in: what it posts for "SDK_PAY", where it refuses to post, and that only
// the server's {"code": 0} counts as a payment made.

#include "app/PaymentStandIn.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/services/crypto/HmacSha256.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

constexpr const char* kKey = "stand-in-key-91c2";

// The role name holds a space, & and =, which would split a form body if they were not encoded, as
// well as text outside ASCII.
std::string paymentText(const std::string& notifyUrl) {
    return R"({"role_level":23,"price":3000,"user_id":90001,"quantity":1,"role_name":"逍遥 子&=","order_no":"E1","notify_url":")" +
           notifyUrl + R"(","server_id":1,"plat_name":"qk","submit_time":""})";
}

class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        auto client = std::make_unique<ScriptedHttpClient>();
        // The raw pointer is taken before ownership moves to the runtime; it stays usable only
        // while the runtime keeps this client.
        http = client.get();
        kit.runtime().put<HttpClient>(std::move(client));
        installPaymentStandIn(kKey);
    }
    void pay(const std::string& text) {
        kit.runtime().get<VEKSDKTools>().InvokeVoidMethod("SDK_PAY", text);
        kit.runtime().get<VEKSDKTools>().poll();
    }
    const std::vector<PaymentStandIn::Payment>& payments() { return kit.runtime().get<PaymentStandIn>().payments(); }

    // Members are built in this order and destroyed in reverse, so the kit outlives `net`.
    testkit::EngineKit kit;
    testkit::NetKit net{[] {
        Settings settings = testkit::NetKit::scriptedSettings();
        // The tests' accepted notify address lies under this one.
        settings.domainUrl = "http://127.0.0.1:8081";
        return settings;
    }()};
    ScriptedHttpClient* http = nullptr;
};

TEST_F(StandIn, PostsThePaymentTextSignedToTheGameToolsServerAndCountsOnlyItsYes) {
    const std::string text = paymentText("http://127.0.0.1:8081/gametool/pay/notify.php");
    pay(text);
    const RecordedHttpRequest* post = http->last();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->request.method, HttpMethod::Post);
    EXPECT_EQ(post->path, "http://127.0.0.1:8081/gametool/pay/notify.php");
    EXPECT_EQ(post->formValue("data"), text);
    // The signature covers the JSON text exactly as handed to the SDK, so re-serialising it before
    // signing would break the match.
    EXPECT_EQ(post->formValue("sign"), hmacSha256Hex(kKey, text));
    ASSERT_EQ(payments().size(), 1u);
    EXPECT_EQ(payments()[0].orderNo, "E1");
    // Posting alone settles nothing: the outcome stays NotSent until a reply has been polled.
    EXPECT_EQ(payments()[0].outcome, PaymentStandIn::Outcome::NotSent);

    // Any code but 0 must not count, even with a message that speaks of a credit.
    http->answerText(post->request.id, R"({"code": 6, "msg": "already credited"})");
    http->poll();
    EXPECT_EQ(payments()[0].outcome, PaymentStandIn::Outcome::Refused);

    // Paying the same order again makes a second entry, hence index 1 below.
    pay(text);
    http->answerText(http->last()->request.id, R"({"code": 0, "msg": "credited"})");
    http->poll();
    EXPECT_EQ(payments()[1].outcome, PaymentStandIn::Outcome::Credited);
    for (const std::string& line : kit.logLines()) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(hmacSha256Hex(kKey, text)), std::string::npos) << line;
    }
}

TEST_F(StandIn, NothingIsPostedElsewhereOrWithoutAKey) {
    // The third address begins with the whole accepted one and goes on after the port, so a bare
    // prefix comparison would let it through; the fourth differs only in its scheme.
    for (const std::string& text : {paymentText(""), paymentText("http://127.0.0.2:8081/gametool/pay/notify.php"),
                                    paymentText("http://127.0.0.1:8081.evil/x"), paymentText("https://127.0.0.1:8081/x"),
                                    std::string("not json")}) {
        pay(text);
        EXPECT_EQ(payments().back().outcome, PaymentStandIn::Outcome::Refused) << text;
    }
    // The address used next is the one accepted in the test above, so the refusal can come only
    // from the key.
    installPaymentStandIn("");
    pay(paymentText("http://127.0.0.1:8081/gametool/pay/notify.php"));
    EXPECT_EQ(payments().back().outcome, PaymentStandIn::Outcome::Refused);
    EXPECT_TRUE(http->requests().empty());
    // Other SDK calls are not a payment.
    kit.runtime().get<VEKSDKTools>().InvokeVoidMethod("SDK_LOGIN", "");
    kit.runtime().get<VEKSDKTools>().poll();
    // Five refused texts and one payment without a key make six; the login call adds none, and
    // installing again kept the earlier entries.
    EXPECT_EQ(payments().size(), 6u);
}

}  // namespace
}  // namespace vek
