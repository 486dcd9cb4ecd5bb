/*
 * Switches between the login scene and the game, and passes the answers of the game server and the
 * channel SDK to the current login layer. The layer is found through one shared weak slot:
 * gotoScene empties it once a login has succeeded, so a lookup can give null and is checked.
 * Leaving the game goes through leaveGame, which closes the connection and clears the old player's
 * state before a new login scene is built.
 */
#include "serverList/LoginEntryPoints.h"

#include "core/GlobalData.h"
#include "core/host/CityScene.h"
#include "core/host/GameDataSingle.h"
#include "core/host/HostServices.h"
#include "core/host/OwnAccounts.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "createRole/CreateRoleLayer.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/KeyValueStore.h"
#include "host/ui/Toast1.h"
#include "serverList/LoginAndServerListLayer.h"
#include "serverList/LoginRules.h"
#include "serverList/ServerRules.h"

namespace vek {

namespace {

// Holds the layer weakly, so the scene graph decides how long it lives and a removed layer reads
// as null.
struct LoginInstance {
    WeakRef<LoginAndServerListLayer> layer;
};

constexpr int kLoginLayerTag = 10;
constexpr int kLoginLayerZOrder = 10;

}  // namespace

Ref<LoginAndServerListLayer> loginAndServerListInstance() { return rt().get<LoginInstance>().layer.lock(); }

void setLoginAndServerListInstance(const Ref<LoginAndServerListLayer>& layer) {
    rt().get<LoginInstance>().layer = layer;
}

Ref<LoginAndServerListLayer> getLoginAndServerList() {
    Ref<Scene> scene = Scene::create();
    Ref<LoginAndServerListLayer> layer = LoginAndServerListLayer::create();
    scene->addChild(layer, kLoginLayerZOrder, kLoginLayerTag);
    Director& director = rt().get<Director>();
    // Only the first scene can be started with runWithScene; once one is running it has to be
    // replaced.
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    return layer;
}

// Not a query despite its name: each call builds and shows a new login scene.
Ref<LoginAndServerListLayer> isInServerListScene() { return getLoginAndServerList(); }

void gotoScene(int result, const std::string& desp) {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (login) login->removeWaitOverlay();
    auto& books = rt().get<GameDataSingle>();
    // Counted before the result is looked at, so refused logins raise it too.
    books.setChangeSercerCount(books.getChangeSercerCount() + 1);

    VekMgr& mgr = shareVekMgr();
    if (result != 0) {
        // The game server refused the login: stay here, the player may press start again.
        logError("login: the game server refused the login, result " + std::to_string(result));
        mgr.onCloseSocket();
        const std::string text = UtilTools::GB2312ToUTF8(desp);
        Toast1::createFromCCBI()->addWithStringAndFade(text.empty() ? kRedirectFailedText : text);
        return;
    }
    // A login without player data goes to role creation. The login layer is taken down and the
    // slot emptied first, so later lookups don't find it.
    if (mgr.getPlayerData().gPlayer.isNull()) {
        if (login) login->removeFromParentAndCleanup(true);
        setLoginAndServerListInstance(nullptr);
        addQulCreateRole();
        return;
    }
    // With the slot already empty, as after an earlier success, the city is not opened a second
    // time.
    if (!login) return;
    setLoginAndServerListInstance(nullptr);
    CityScene::firstToScene();
}

namespace {

Ref<LoginAndServerListLayer> leaveGame(bool clearImeiTick) {
    VekMgr& mgr = shareVekMgr();
    KeyValueStore& store = hostStore();
    if (clearImeiTick) store.setStringForKey(deviceTicketKey(mgr.m_game_plat_name), "");
    // Overwritten whatever clearImeiTick says, because readCachedEntry finds the last server
    // through this name.
    store.setStringForKey(kLastPlatNameKey, "");
    mgr.onCloseSocket();
    mgr.clearPlayerData();
    mgr.setEnemyInfo(Value::object());
    // A contest left by the return to login must not hold a later fight.
    rt().get<GameDataSingle>().setIsDelayFight(false);
    GlobalData::clearGlobleData();
    return getLoginAndServerList();
}

}  // namespace

void backToLogin(bool clearImeiTick) { leaveGame(clearImeiTick); }

void backToServerList() {
    // Read before leaveGame, which resets the player's state.
    const bool loggedIn = !shareVekMgr().m_userInfo.get("msg").isNull();
    Ref<LoginAndServerListLayer> login = leaveGame(false);
    // A channel SDK login starts again by itself and leads to the server choice.
    if (login && loggedIn && useSelfAccounts()) login->toGetUser_list();
}

void addQuDaoLogin(const std::string& platType, const std::string& message) {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (!login) {
        // The SDK answered with no login layer up: the game is left, and the slot is read again
        // because backToLogin returns nothing.
        backToLogin(true);
        login = loginAndServerListInstance();
    }
    if (login) login->onQudaoLogin(platType, message);
}

bool getUseSelfOrSDK() { return useSelfAccounts(); }

}  // namespace vek
