/*
 * Checks that modules registered by name load once each, in registration order, when requirequl()
 * runs, and that a later call takes up just the ones added since.
 */
#include "core/ModuleList.h"

#include <gtest/gtest.h>

#include "host/base/Runtime.h"

namespace vek {
namespace {

TEST(ModuleList, LoadsEachModuleOnceInRegistrationOrder) {
    Runtime runtime;
    std::vector<std::string> loads;
    EXPECT_TRUE(registerModule("VekBit", [&] { loads.push_back("VekBit"); }));
    EXPECT_TRUE(registerModule("pack", [&] { loads.push_back("pack"); }));
    // A name already taken is refused and its first loader stays, so "VekBit again" is missing
    // from the list below.
    EXPECT_FALSE(registerModule("VekBit", [&] { loads.push_back("VekBit again"); }));
    EXPECT_TRUE(registerModule("VekDefine", [&] { loads.push_back("VekDefine"); }));

    EXPECT_EQ(requirequl(), 3);
    EXPECT_EQ(requirequl(), 0);
    EXPECT_EQ(loads, (std::vector<std::string>{"VekBit", "pack", "VekDefine"}));
    EXPECT_TRUE(rt().get<ModuleList>().isLoaded("pack"));
}

TEST(ModuleList, ModulesRegisteredLaterOrFromALoadAreLoadedOnTheirTurn) {
    Runtime runtime;
    std::vector<std::string> loads;
    registerModule("base", [&] {
        loads.push_back("base");
        // Registering from inside a load is allowed: the running requirequl() reaches the new
        // module too and so returns 2.
        registerModule("screens", [&] { loads.push_back("screens"); });
    });
    EXPECT_EQ(requirequl(), 2);
    registerModule("late", [&] { loads.push_back("late"); });
    EXPECT_FALSE(rt().get<ModuleList>().isLoaded("late"));
    EXPECT_EQ(requirequl(), 1);
    EXPECT_EQ(loads, (std::vector<std::string>{"base", "screens", "late"}));
}

}  // namespace
}  // namespace vek
