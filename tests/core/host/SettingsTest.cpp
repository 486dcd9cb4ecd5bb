/*
 * Sets environment variables and checks the Settings read from them, where an unset text is empty.
 */
#include "core/host/Settings.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(Settings, ComeFromTheEnvironment) {
    setenv("VEK_QUDAO", "102", 1);
    setenv("VEK_LOGIN_TICKET", "from-env", 1);
    unsetenv("VEK_PLAT_URL");
    Settings settings = Settings::fromEnvironment();
    EXPECT_EQ(settings.quDaoType, 102);
    EXPECT_EQ(settings.loginTicket, "from-env");
    EXPECT_EQ(settings.platUrl, "");
    // Trailing text spoils the whole number, so "12x" gives 0, not 12.
    setenv("VEK_QUDAO", "12x", 1);
    EXPECT_EQ(Settings::fromEnvironment().quDaoType, 0);
    unsetenv("VEK_QUDAO");
    unsetenv("VEK_LOGIN_TICKET");
}

}  // namespace
}  // namespace vek
