/*
 * Fixes the order in which the game's subsystems enter the module list, then has requirequl() load
 * that list. The order of the calls is the load order, so moving a line changes which modules are
 * already loaded when another one loads. Where a name is registered twice, the earlier place and
 * loader win.
 */
#include "app/Modules.h"

#include "arena/ArenaModule.h"
#include "bronzeMan/BronzeModule.h"
#include "celebrate/KaiFuModule.h"
#include "chat/ChatModule.h"
#include "chong/ChongModule.h"
#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "faction/FactionActivitiesModule.h"
#include "faction/FactionModule.h"
#include "fight/FightModule.h"
#include "fight/FightPrepModule.h"
#include "forge/ForgeModule.h"
#include "fuben/FubenModule.h"
#include "hub/HubModule.h"
#include "hub/UiOpenData.h"
#include "huodong/DailyModule.h"
#include "huodong/FirstRechargeModule.h"
#include "letter/LetterModule.h"
#include "mail/MailModule.h"
#include "map/MapModule.h"
#include "meridian/MeridianModule.h"
#include "mining/MiningModule.h"
#include "hc/HcModule.h"
#include "package/PackageModule.h"
#include "serverList/LoginModule.h"
#include "sfight/SimFightModule.h"
#include "toplist/TopListModule.h"
#include "shop/ShopModule.h"
#include "sign/SignModule.h"
#include "task/TaskModule.h"
#include "wudou/WudouModule.h"
#include "wuxue/WuxueModule.h"
#include "xinfa/XinfaModule.h"

namespace vek {

// The unlock model's entry nests two functions: the outer one runs when the entry loads and only
// stores the inner one, which creates a UiOpenData when it is called.
void registerAllModules() {
    // The hub registers the same module with the hub's own; ours comes first in the order.
    registerModule("UiOpenData", [] { GlobalData::setUnlockModelMaker([] { return UiOpenData::create(); }); });
    // registerLoginModule is passed as this entry's loader and not called here, unlike the plain
    // calls below, which run at once.
    registerModule("createRole/CreateRoleLayer", [] { registerLoginModule(); });
    sfight::registerSimFight();
    registerEntryPointsModule();
    registerHubModule();
    registerModule("fight/FightModule", [] { registerFightModule(); });
    registerFightPrepModule();
    registerMiningModule();
    registerFubenModule();
    registerMapModule();
    registerTaskModule();
    registerWuxueModule();
    registerMeridianModule();
    registerXinfaModule();
    registerChatModule();
    registerArenaModule();
    registerBronzeModule();
    registerWudouModule();
    registerPackageModule();
    registerForgeModule();
    registerHcModule();
    registerChongModule();
    registerFirstRechargeModule();
    registerDailyModule();
    registerSignModule();
    registerShopModule();
    registerFactionModule();
    registerFactionActivitiesModule();
    registerKaiFuModule();
    registerMailModule();
    registerLetterModule();
    registerTopListModule();
}

// Registering again is harmless because known names are skipped; the result is the count from
// requirequl().
int loadAllModules() {
    registerAllModules();
    return requirequl();
}

}  // namespace vek
