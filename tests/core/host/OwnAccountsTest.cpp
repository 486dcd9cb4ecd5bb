/*
 * Checks the rule that decides whether a build uses its own accounts, first with the inputs passed
 * directly and then with them taken from the settings and the SDK.
 */
#include "core/host/OwnAccounts.h"

#include <gtest/gtest.h>

#include "core/VekDefine.h"
#include "host/base/Runtime.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

TEST(OwnAccounts, ChannelTable) {
    struct Row {
        int channel;
        bool thirdPlat;
        bool own;
    };
    // The first three channels use own accounts even on a third platform; the SDK channels and 7
    // do so only when that flag is false.
    const Row rows[] = {
        {QD_WIN, true, true},      {QD_ADRD_SELF, true, true}, {QD_IOS_SELF, true, true},
        {QD_ADRD_SDK, true, false}, {QD_IOS_SDK, true, false}, {QD_ADRD_SDK, false, true},
        {QD_IOS_SDK, false, true},  {7, true, false},          {7, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.channel << " third platform " << row.thirdPlat);
        EXPECT_EQ(useSelfAccounts(row.channel, row.thirdPlat), row.own);

        // Each row gets a new runtime, so no channel or SDK setting carries over. The channel is
        // set before NetKit takes the settings.
        Runtime runtime;
        Settings settings = testkit::NetKit::scriptedSettings();
        settings.quDaoType = row.channel;
        testkit::NetKit net(settings);
        SdkSettings sdk;
        sdk.isThirdPlat = row.thirdPlat;
        runtime.get<VEKSDKTools>().configure(sdk);
        EXPECT_EQ(useSelfAccounts(), row.own) << "the build's rule reads the channel and the SDK";
    }
}

}  // namespace
}  // namespace vek
