/*
 * Covers the SDK bridge as the host provides it. Device questions are answered directly from an
 * SdkSettings value, whereas InvokeVoidMethod only records its call and leaves it for poll() to
 * pass to the answer handler. A call made from inside that handler joins the queue for the
 * following poll.
 */
#include "host/services/sdk/VEKSDKTools.h"

#include <gtest/gtest.h>

#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {
namespace {

// The values all differ, width and height included, so a getter that reads the wrong setting fails
// its check.
SdkSettings deviceSettings() {
    SdkSettings settings;
    settings.appVersion = "2.3.1";
    settings.deviceId = "device-42";
    settings.imsi = "460001234567890";
    settings.sysName = "Android";
    settings.screenWidth = 1280;
    settings.screenHeight = 720;
    settings.isThirdPlat = true;
    settings.metaData = {{"PHP_ORDER_URL", "pay/order.php"}, {"PHP_NOTIFY_URL", "pay/notify.php"}};
    return settings;
}

TEST(VEKSDKTools, AnswersDeviceFactsFromSettings) {
    const VEKSDKTools sdk(deviceSettings());
    EXPECT_EQ(sdk.GetAppVersion(), "2.3.1");
    EXPECT_EQ(sdk.GetDeviceId(), "device-42");
    EXPECT_EQ(sdk.GetImsi(), "460001234567890");
    EXPECT_EQ(sdk.getSysName(), "Android");
    EXPECT_EQ(sdk.getScreenSizeWidth(), 1280);
    EXPECT_EQ(sdk.getScreenSizeHeight(), 720);
    EXPECT_TRUE(sdk.getIsThirdPlat());
    EXPECT_EQ(sdk.getMetaData("PHP_ORDER_URL"), "pay/order.php");
    EXPECT_EQ(sdk.getMetaData("PHP_NOTIFY_URL"), "pay/notify.php");
    // An unknown key gives an empty string, so a caller cannot tell it from a key set to nothing.
    EXPECT_EQ(sdk.getMetaData("UNKNOWN"), "");
    EXPECT_EQ(sdk.md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(VEKSDKTools, CallsAreRecordedAndAnsweredAtPollOnly) {
    // The log is read through rt() at the end. Being declared before sdk, the runtime also
    // outlives it.
    Runtime runtime;
    VEKSDKTools sdk(deviceSettings());
    std::vector<SdkCall> answered;
    sdk.setAnswerHandler([&](std::string name, std::string args) {
        answered.push_back({name, args});
        // A scripted SDK that calls back into the bridge: that call waits for the next poll.
        if (name == "SDK_LOGIN") sdk.InvokeVoidMethod("TO_USER_CENTER", "");
    });

    sdk.InvokeVoidMethod("SDK_LOGIN", "");
    sdk.InvokeVoidMethod("SDK_PAY", R"({"order":"A1","ticket":"t-secret"})");
    EXPECT_TRUE(answered.empty());
    ASSERT_EQ(sdk.calls().size(), 2u);
    EXPECT_EQ(sdk.calls()[1].name, "SDK_PAY");
    EXPECT_EQ(sdk.calls()[1].args, R"({"order":"A1","ticket":"t-secret"})");

    sdk.poll();
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].name, "SDK_LOGIN");
    EXPECT_EQ(answered[1].args, R"({"order":"A1","ticket":"t-secret"})");
    // The call made by the handler is recorded at once, hence three calls, but only two have been
    // answered so far.
    EXPECT_EQ(sdk.calls().size(), 3u);

    sdk.poll();
    ASSERT_EQ(answered.size(), 3u);
    EXPECT_EQ(answered[2].name, "TO_USER_CENTER");
    // A further poll with nothing queued shows that a call is not answered twice.
    sdk.poll();
    EXPECT_EQ(answered.size(), 3u);

    EXPECT_TRUE(rt().get<Log>().contains("SDK_PAY"));
    // The log names the method but must not carry the ticket from its arguments.
    EXPECT_FALSE(rt().get<Log>().contains("t-secret"));
}

}  // namespace
}  // namespace vek
