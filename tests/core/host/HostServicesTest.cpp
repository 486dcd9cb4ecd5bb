/*
 * Puts in-memory services into a Runtime and checks that the host lookup functions return those
 * same objects. Addresses are compared first, then a value written through a lookup is read back
 * through the installed object.
 */
#include "core/host/HostServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/base/Runtime.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/MemoryCredentialStore.h"
#include "host/services/store/MemoryKeyValueStore.h"

namespace vek {
namespace {

TEST(HostServices, InstalledServicesAreTheOnesFound) {
    Runtime runtime;
    // The template argument is the interface, which is the type the service is found under; the
    // runtime takes ownership.
    HttpClient& http = runtime.put<HttpClient>(std::make_unique<ScriptedHttpClient>());
    KeyValueStore& store = runtime.put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
    CredentialStore& credentials = runtime.put<CredentialStore>(std::make_unique<MemoryCredentialStore>());
    EXPECT_EQ(&hostHttp(), &http);
    EXPECT_EQ(&hostStore(), &store);
    EXPECT_EQ(&hostCredentials(), &credentials);
    // The SDK tools are available without a put.
    EXPECT_EQ(&hostSdk(), &runtime.get<VEKSDKTools>());

    hostStore().setIntegerForKey("SHOW_PLAYER", 25);
    EXPECT_EQ(store.getIntegerForKey("SHOW_PLAYER"), 25);
    EXPECT_TRUE(hostCredentials().set("LOGIN_PASSWORD", "pw"));
    EXPECT_EQ(credentials.get("LOGIN_PASSWORD"), "pw");
}

}  // namespace
}  // namespace vek
