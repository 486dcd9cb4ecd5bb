/*
 * Leads from login to the start panel. Own accounts and channel logins both end in afterLogin,
 * which starts from the cached server or asks for the role list; an account without roles goes on
 * to the last info request for a recommended server. Each step leaves its result in VekMgr or
 * currentServer for the next one, so the login data must be stored before the role list is
 * requested and currentServer before openStartGame. While the full server list is open, replies
 * serve that list instead of opening a start panel.
 */
#include "serverList/LoginAndServerListLayer.h"

#include "core/host/GameDataSingle.h"
#include "core/host/HostServices.h"
#include "core/host/MusicFactory.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/EaseInOut.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/Sequence.h"
#include "host/layout/LayoutReader.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/CredentialStore.h"
#include "host/services/store/KeyValueStore.h"
#include "host/ui/Dialog1.h"
#include "host/ui/Dialog2.h"
#include "serverList/AllServerLayer.h"
#include "serverList/LoginEntryPoints.h"
#include "serverList/LoginRules.h"
#include "serverList/PlatformRequest.h"
#include "serverList/StartGameLayer.h"
#include "serverList/host/LoginServices.h"

namespace vek {

namespace {

GameDataSingle& bookkeeping() { return rt().get<GameDataSingle>(); }

}  // namespace

Ref<LoginAndServerListLayer> LoginAndServerListLayer::create() {
    Ref<LoginAndServerListLayer> layer = makeScreen<LoginAndServerListLayer>();
    layer->initLayer();
    return layer;
}

void LoginAndServerListLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("username", username);
    b.member("password", password);
    b.member("username2", username2);
    b.member("password2", password2);
    b.member("password3", password3);
    b.member("loginPanel", loginPanel);
    b.member("registPanel", registPanel);
    b.handler("toLogin", &LoginAndServerListLayer::toLogin);
    b.handler("toRigister", &LoginAndServerListLayer::toRigister);
    b.handler("returnLogin", &LoginAndServerListLayer::returnLogin);
    b.handler("registNow", &LoginAndServerListLayer::registNow);
}

void LoginAndServerListLayer::initLayer() {
    // AllServerLayer and its table callbacks find this layer through the registered instance.
    setLoginAndServerListInstance(std::static_pointer_cast<LoginAndServerListLayer>(refOf(this)));
    selfRoad_ = getUseSelfOrSDK();
    if (selfRoad_) {
        CCBReaderLoad(kSelfLayout);
    } else {
        CCBReaderLoad(kSdkLayout);
        WeakRef<LoginAndServerListLayer> weak = std::static_pointer_cast<LoginAndServerListLayer>(refOf(this));
        // Started from an action so that the SDK login runs after create has returned the layer.
        // The weak reference keeps the layer's own action from holding the layer.
        runAction(Sequence::create({DelayTime::create(0.01), CallFunc::create([weak] {
                                        if (auto self = weak.lock()) self->funcStartLogin();
                                    })}));
    }
    registerScriptHandler(register_(this, &LoginAndServerListLayer::onNodeEvent));
}

// Does nothing on a channel without an SDK. On the SDK road toLogin calls it again, so the player
// can start the login once more by hand.
void LoginAndServerListLayer::funcStartLogin() {
    if (isSdkChannel(shareVekMgr().getQuDaoType())) hostSdk().InvokeVoidMethod("SDK_LOGIN", "");
}

void LoginAndServerListLayer::onNodeEvent(const Args& args) {
    const std::string name = args.value(1).get("name").asString();
    if (name == "enter") onEnterScene();
    if (name == "exit") onExitScene();
}

void LoginAndServerListLayer::onEnterScene() {
    // Start of the span that onGetUser_list ends with setRegisterTimeEnd.
    bookkeeping().setRegisterTimeStart(UtilTools::getNow());
    auto& music = MusicFactory::getInstance();
    music.getSaveIsAllowBgMusic();
    music.getSaveIsAllowEffect();
    music.playBgMusic(1);
    // What follows styles and prefills the fields of the own-account form.
    if (!selfRoad_) return;
    for (const Ref<EditBox>& field : {username, password, username2, password2, password3}) {
        if (field) field->setFontColor(Color3B{0, 0, 0});
    }
    VekMgr& mgr = shareVekMgr();
    if (username) {
        username->setPlaceHolder(mgr.getStringFromKey("inputusername"));
        username->setText(hostStore().getStringForKey(kLoginUserKey));
    }
    if (password) {
        password->setPlaceHolder(mgr.getStringFromKey("inputpassword"));
        // rememberAccount writes both values: the user name to the key-value store, the password
        // to the credential store. With no stored password the field starts empty.
        password->setText(hostCredentials().get(kLoginPasswordName).value_or(""));
    }
}

void LoginAndServerListLayer::onExitScene() {
    // The engine keeps no textures, so there is nothing of the login scene's to release.
}

// ---- own accounts

void LoginAndServerListLayer::toLogin(const Args&) {
    if (!selfRoad_) {
        funcStartLogin();
        return;
    }
    sendAccountRequest(false, username ? username->getText() : "", password ? password->getText() : "");
}

// Both panels stay loaded and trade places: the active one stands at x 0, the other at x 1000. The
// position is also the state: after this call loginPanel is at 1000, loginPanelShown returns
// false, and rememberAccount reads username2 and password2. A changed offset must stay different
// from 0.
void LoginAndServerListLayer::toRigister(const Args&) {
    if (registPanel) registPanel->setPosition(0, 0);
    if (loginPanel) loginPanel->setPosition(1000, 0);
}

void LoginAndServerListLayer::returnLogin(const Args&) {
    if (loginPanel) loginPanel->setPosition(0, 0);
    if (registPanel) registPanel->setPosition(1000, 0);
}

void LoginAndServerListLayer::registNow(const Args&) {
    const std::string user = username2 ? username2->getText() : "";
    const std::string secret = password2 ? password2->getText() : "";
    const std::string repeated = password3 ? password3->getText() : "";
    // Both checks return before sendAccountRequest, so a rejected form leaves the stored name and
    // password in VekMgr as they were.
    if (user.empty() || secret.empty()) {
        showMessage("账户或密码不能为空!");
        return;
    }
    if (secret != repeated) {
        showMessage("两次输入的密码不同!");
        return;
    }
    sendAccountRequest(true, user, secret);
}

void LoginAndServerListLayer::sendAccountRequest(bool create, const std::string& user, const std::string& secret) {
    VekMgr& mgr = shareVekMgr();
    // Stored before the reply because onAccountReply builds the account message from them; after a
    // refusal they still hold the refused input.
    mgr.m_user_name = user;
    mgr.m_sn = secret;
    const PlatformRequest request = create ? accountCreateRequest(user, secret) : accountCheckRequest(user, secret);
    // Creation and check share one reply handler, so a new account is logged in at once without a
    // second request.
    loginhost::sendPlatformRequest(request, register_(this, &LoginAndServerListLayer::onAccountReply),
                                   create ? "account creation" : "account check");
    addWaitOverlay();
}

void LoginAndServerListLayer::onAccountReply(const Args& args) {
    removeWaitOverlay();
    const int status = args.integer(4);
    if (!args.boolean(2)) {
        showMessage(kConnectFailedText);
        logError("login: account reply failed, status " + std::to_string(status));
        return;
    }
    const PlatformReply reply = readPlatformReply(args.text(3));
    if (!accountCodeSucceeded(reply.code)) {
        showMessage(accountRefusalText(reply));
        logError("login: account refused, code " + std::to_string(reply.code) + ", status " + std::to_string(status));
        return;
    }
    VekMgr& mgr = shareVekMgr();
    // Reads the fields of the panel in use, so it comes before afterLogin can lead to another
    // screen.
    if (selfRoad_) rememberAccount();

    const ValueRef msg = reply.body.get("msg");
    // toGetUser_list later reads plat_type and msg back from m_userInfo.
    mgr.m_userInfo.set("plat_type", "qk");
    mgr.m_game_plat_name = msg.get("game_plat_name").asString();
    KeyValueStore& store = hostStore();
    // Written and flushed before afterLogin, which reads its cached entry from the same store.
    store.setStringForKey(kLastPlatNameKey, mgr.m_game_plat_name);
    store.flush();

    Value message = ownAccountMessage(msg, mgr.m_user_name, mgr.m_sn);
    // The name is copied out before the message is moved on the next line; in the reverse order it
    // would be read from a moved-from value.
    mgr.m_userInfo.set("game_plat_name", message.get("game_plat_name").copy());
    mgr.m_userInfo.set("msg", std::move(message));
    mgr.m_token = msg.get("ticket").asString();
    mgr.m_tokenTime = msg.get("time").asInt64();
    logInfo("login: account accepted as " + mgr.m_game_plat_name);
    afterLogin();
}

// A layout without a login panel counts as showing it. The slide in openStartGame changes only y
// for the panel at x 0, so the answer stays the same after the start panel has opened.
bool LoginAndServerListLayer::loginPanelShown() const { return !loginPanel || loginPanel->getPositionX() == 0; }

void LoginAndServerListLayer::rememberAccount() {
    const bool login = loginPanelShown();
    const Ref<EditBox>& user = login ? username : username2;
    const Ref<EditBox>& secret = login ? password : password2;
    KeyValueStore& store = hostStore();
    store.setStringForKey(kLoginUserKey, user ? user->getText() : "");
    store.flush();
    // A failure here is only logged; the login goes on and the player types the password next
    // time.
    if (!hostCredentials().set(kLoginPasswordName, secret ? secret->getText() : "")) {
        logWarn("login: the password could not be remembered");
    }
}

// ---- channel SDK

void LoginAndServerListLayer::onQudaoLogin(const std::string& platType, const std::string& message) {
    VekMgr& mgr = shareVekMgr();
    // Cleared first so that no message of an earlier login remains when the channel has no SDK.
    mgr.m_userInfo.set("msg", Value());
    if (isSdkChannel(mgr.getQuDaoType())) {
        mgr.m_userInfo.set("msg", sdkAccountMessage(message));
        mgr.m_userInfo.set("plat_type", platType);
    }
    // Holds only until afterLogin moves on: a usable cached entry or the role list reply puts its
    // own platform name here.
    mgr.m_game_plat_name = "qk";
    logInfo("login: channel login of type " + platType);
    afterLogin();
}

// ---- cache test, role list and last info

void LoginAndServerListLayer::afterLogin() {
    const CachedEntry entry = readCachedEntry(hostStore());
    // With a usable entry the role list is not requested, which gives a quicker start but leaves
    // userList unfilled. AllServerLayer::init makes up for it by asking for the role list when the
    // full list is opened.
    if (!cachedEntryUsable(entry)) {
        toGetUser_list();
        return;
    }
    VekMgr& mgr = shareVekMgr();
    currentServer = std::make_shared<Value>(storedServerRecord(entry.serverId, entry.serverName));
    mgr.m_game_plat_name = entry.platName;
    mgr.m_userInfo.set("game_plat_name", entry.platName);
    logInfo("login: starting from the last server " + entry.serverId);
    openStartGame();
}

// Needs plat_type and msg in m_userInfo, so one of the two logins must have stored them before.
void LoginAndServerListLayer::toGetUser_list() {
    const VekMgr& mgr = shareVekMgr();
    const PlatformRequest request =
        roleListRequest(mgr.m_userInfo.get("plat_type").asString(), mgr.m_userInfo.get("msg"));
    loginhost::sendPlatformRequest(request, register_(this, &LoginAndServerListLayer::onGetUser_list), "role list");
    addWaitOverlay(kListWaitZOrder);
}

void LoginAndServerListLayer::onGetUser_list(const Args& args) {
    removeWaitOverlay();
    // Taken for failed replies too, so after repeats the time of the latest reply stands.
    bookkeeping().setRegisterTimeEnd(UtilTools::getNow());
    const PlatformReply reply = readPlatformReply(args.text(3));
    if (!args.boolean(2) || !reply.json) {
        logError("login: role list failed, status " + std::to_string(args.integer(4)));
        repeatListRequest(roleListRepeats_, &LoginAndServerListLayer::toGetUser_list);
        return;
    }
    roleListRepeats_ = 0;
    // A code of 0 or below is a final answer: it is logged and not repeated, and no start panel
    // opens from here.
    if (reply.code <= 0) {
        logError("login: role list refused, code " + std::to_string(reply.code) + ", status " +
                 std::to_string(args.integer(4)));
        return;
    }
    VekMgr& mgr = shareVekMgr();
    const ValueRef msg = reply.body.get("msg");
    mgr.m_game_plat_name = msg.get("game_plat_name").asString();
    mgr.m_userInfo.set("game_plat_name", mgr.m_game_plat_name);
    // Changes the stored message in place, so what the login put there remains the base for the
    // role list's data.
    mgr.m_userInfo.update("msg", [&msg](Value& message) { applyRoleListToMessage(message, msg); });
    mgr.m_token = msg.get("ticket").asString();
    mgr.m_tokenTime = msg.get("time").asInt64();
    if (selfRoad_ && remembersAccountAfterRoleList(mgr.getQuDaoType())) rememberAccount();

    userList = msg.get("rolelist").copy();
    // This reply may be the one the open full list is waiting for; then the list loads its servers
    // and currentServer stays as it was.
    if (allServerLayer) {
        allServerLayer->toGetAllServer();
    } else if (userList->size() == 0) {
        // No role on any server, so a recommended server has to be asked for.
        toGetLastinfo();
    } else {
        mgr.m_isNewUser = false;
        bookkeeping().setIsNewPlayer(false);
        // The last server is remembered per platform name, so m_game_plat_name must already hold
        // the name from this reply.
        const std::string lastId = hostStore().getStringForKey(lastServerIdKey(mgr.m_game_plat_name));
        currentServer = std::make_shared<Value>(userList->get(chooseRoleEntry(*userList, lastId)).copy());
        openStartGame();
    }
    // toGetLastinfo sets the flag before its own reply arrives, so an account without roles is
    // recorded in this same pass. With the full list open the flag keeps its earlier value.
    if (bookkeeping().getIsNewPlayer()) bookkeeping().recordRegister();
}

void LoginAndServerListLayer::toGetLastinfo() {
    shareVekMgr().m_isNewUser = true;
    bookkeeping().setIsNewPlayer(true);
    loginhost::sendPlatformRequest(lastInfoRequest(hostSdk().GetAppVersion()),
                                   register_(this, &LoginAndServerListLayer::onGetLastinfo), "last info");
    addWaitOverlay();
}

void LoginAndServerListLayer::onGetLastinfo(const Args& args) {
    removeWaitOverlay();
    const PlatformReply reply = readPlatformReply(args.text(3));
    if (!args.boolean(2) || !reply.json) {
        logError("login: last info failed, status " + std::to_string(args.integer(4)));
        repeatListRequest(lastInfoRepeats_, &LoginAndServerListLayer::toGetLastinfo);
        return;
    }
    lastInfoRepeats_ = 0;
    if (reply.code <= 0) {
        logError("login: last info refused, code " + std::to_string(reply.code));
        return;
    }
    currentServer = std::make_shared<Value>(chooseRecommendedServer(reply.body.get("msg")));
    // With the full list open the server is only stored; leaveForStartPanel can still use it when
    // the list is given up.
    if (!allServerLayer) openStartGame();
}

// ---- start panel

void LoginAndServerListLayer::openStartGame() {
    // May be called again while a start panel is up, for instance after another server was chosen.
    // The old panel is removed and the new one slides in from x 960 as the form slides out by 640.
    removeWaitOverlay();
    const Ref<Node> shown = loginPanelShown() ? loginPanel : registPanel;
    if (shown) {
        // Stops a slide still running from an earlier call, which would otherwise move the panel
        // along with the new one.
        shown->stopAllActions();
        shown->runAction(MoveTo::create(0.15, Point{0, -640}));
    }
    if (startLayer) startLayer->removeFromParentAndCleanup(true);
    startLayer = StartGameLayer::create();
    startLayer->setPositionX(960);
    addChild(startLayer);
    startLayer->runAction(EaseInOut::create(MoveTo::create(0.15, Point{0, 0}), 1.9));
    // The panel is handed an empty object when no server is known, so it does not get a null
    // pointer.
    startLayer->setServer(currentServer ? currentServer : std::make_shared<Value>(Value::object()));
}

// ---- overlay, messages and repeats

void LoginAndServerListLayer::repeatListRequest(int& repeats, void (LoginAndServerListLayer::*send)()) {
    // The waiting action and the dialog hold only a weak reference, so a repeat that comes after
    // the layer is gone does nothing.
    WeakRef<LoginAndServerListLayer> weak = std::static_pointer_cast<LoginAndServerListLayer>(refOf(this));
    repeatLater(
        repeats,
        [weak, send] {
            if (auto self = weak.lock()) ((*self).*send)();
        },
        [weak] {
            if (auto self = weak.lock()) self->giveUpListRepeat();
        });
}

// Runs when the player declines another try. An open full list closes itself and shows the start
// panel; otherwise the panel opens only if a server is known, and without one the player stays on
// the login screen.
void LoginAndServerListLayer::giveUpListRepeat() {
    removeWaitOverlay();
    if (allServerLayer) {
        allServerLayer->leaveForStartPanel();
    } else if (currentServer) {
        openStartGame();
    }
}

void LoginAndServerListLayer::addWaitOverlay(int zOrder) {
    // At most one overlay exists, however many requests are out, so a single removal clears it.
    // The overlays are not counted: the first reply to arrive takes it away.
    removeChildByTag(kWaitTag);
    Ref<Node> overlay = LayoutReader::readNode(kWaitLayout, false);
    if (!overlay) overlay = Node::create();
    addChild(overlay, zOrder, kWaitTag);
}

void LoginAndServerListLayer::removeWaitOverlay() { removeChildByTag(kWaitTag); }

void LoginAndServerListLayer::showMessage(const std::string& text) { Dialog1::createFromCCBI()->addWithString(text); }

void LoginAndServerListLayer::repeatLater(int& repeats, std::function<void()> send, std::function<void()> giveUp) {
    if (!retry_.mayRepeat(repeats)) {
        // Back to 0 so that a confirmed retry gets a full new round: if that send fails as well,
        // the counter goes to 1 and the timed repeats begin again.
        repeats = 0;
        Ref<Dialog2> ask = Dialog2::createFromCCBI();
        Callback cancel;
        // Without a giveUp the cancel callback stays empty.
        if (giveUp) cancel = Callback([giveUp](const Args&) { giveUp(); });
        ask->setQulCallBack(Callback([send](const Args&) { send(); }), std::move(cancel));
        ask->addWithString(kRetryGiveUpText);
        return;
    }
    // Raised before the pause is looked up, so the first repeat asks for pauseBefore(1). The reply
    // handlers set the counter back to 0 on a readable reply.
    ++repeats;
    // The reply handler has just removed the overlay, so it is put back to cover the pause.
    addWaitOverlay(kListWaitZOrder);
    runAction(Sequence::create({DelayTime::create(retry_.pauseBefore(repeats)), CallFunc::create(std::move(send))}));
}

}  // namespace vek
