// The program's module load list.

#include "app/Modules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "host/base/Runtime.h"

namespace vek {
namespace {

// Loads the whole module list into a fresh Runtime, then checks the recorded names, their relative
// order and the openers that must be registered afterwards. The order check works on positions
// from indexOf, which gives names.size() for a name that is not in the list.
size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(Modules, LoadInOrderOnceAndLeaveTheEntryPointsRegistered) {
    Runtime runtime;
    const int loaded = loadAllModules();
    const std::vector<std::string> names = rt().get<ModuleList>().names();
    ASSERT_EQ(static_cast<size_t>(loaded), names.size());
    EXPECT_EQ(names.front(), "UiOpenData");
    const std::vector<std::string> order = {"UiOpenData", "createRole/CreateRoleLayer", "sfight/CommFight",
                                            "EntryPoints", "MainUILayer", "fight/FightModule", "FightPrep",
                                            "wuxue/WuxueLayer"};
    for (size_t i = 1; i < order.size(); ++i) {
        // Presence is asserted first: a missing name's position is larger than that of any loaded
        // one, so it would pass the order check below.
        ASSERT_LT(indexOf(names, order[i]), names.size()) << order[i];
        // Only the relative order of neighbours in `order` counts; other modules may load between
        // them.
        EXPECT_LT(indexOf(names, order[i - 1]), indexOf(names, order[i])) << order[i];
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "UiOpenData"), 1);

    EXPECT_EQ(loadAllModules(), 0);  // nothing loads twice
    for (const char* opener : {"getLoginAndServerList", "gotoScene", "backToLogin", "addQulCreateRole", "getMainUI",
                               "StartFightScene", "videoEnd", "addUIType", "BronzeReadyFightLayer", "MineLayer",
                               "WuxueLayer", "StudySkill", "CanWuLayer", "ZhiYeLayer"}) {
        // Looked up by string, so a renamed opener shows here by name.
        EXPECT_TRUE(rt().get<Openers>().has(opener)) << opener;
    }
    EXPECT_TRUE(genSimFight());
    EXPECT_TRUE(GlobalData::getInstance().getMainUIData());
}

}  // namespace
}  // namespace vek
