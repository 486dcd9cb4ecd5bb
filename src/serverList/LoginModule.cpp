/*
 * Connects the names the host calls with the login functions, unpacking the arguments, which are
 * read from index 1, and dropping returned layers.
 */
#include "serverList/LoginModule.h"

#include "core/Openers.h"
#include "createRole/CreateRoleLayer.h"
#include "serverList/LoginEntryPoints.h"

namespace vek {

void registerLoginModule() {
    registerOpener("getLoginAndServerList", [](const Args&) { getLoginAndServerList(); });
    registerOpener("isInServerListScene", [](const Args&) { isInServerListScene(); });
    // The fallback result is -1, which gotoScene treats as a refusal, so a call without a result
    // can't open the city.
    registerOpener("gotoScene", [](const Args& args) { gotoScene(args.integer(1, -1), args.text(2)); });
    registerOpener("backToLogin", [](const Args& args) { backToLogin(args.boolean(1)); });
    registerOpener("backToServerList", [](const Args&) { backToServerList(); });
    registerOpener("addQuDaoLogin", [](const Args& args) { addQuDaoLogin(args.text(1), args.text(2)); });
    registerOpener("addQulCreateRole", [](const Args&) { addQulCreateRole(); });
}

}  // namespace vek
