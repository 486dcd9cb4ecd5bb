/*
 * Runs one server entry from button press to opened game connection, in the order onEnterGame(),
 * toRedirect(), onRedirect(), onEnterGameImpl(). A server that has not opened yet stops the road
 * at the first step with a toast; otherwise the platform is asked for a redirect, and only a
 * granted answer with a usable address goes on to the socket. The panel works on one shared server
 * record, into which the granted host and port are written, and on the game manager's account
 * data, which the connection step also updates. A wait overlay on the login layer covers the
 * request and is put up again for the connection.
 */
#include "serverList/StartGameLayer.h"

#include <charconv>

#include "core/host/GameDataSingle.h"
#include "core/host/HostServices.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/services/store/KeyValueStore.h"
#include "host/ui/Toast1.h"
#include "serverList/AllServerLayer.h"
#include "serverList/LoginEntryPoints.h"
#include "serverList/LoginRules.h"
#include "serverList/PlatformRequest.h"
#include "serverList/ServerRules.h"
#include "serverList/host/LoginServices.h"

namespace vek {

namespace {

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }
// A failed redirect stays up longer than other messages.
void failureToast(const std::string& text) {
    Toast1::createFromCCBI()->addWithStringAndFade(text, kRedirectFailedSeconds);
}

}  // namespace

Ref<StartGameLayer> StartGameLayer::create() {
    Ref<StartGameLayer> layer = makeScreen<StartGameLayer>();
    layer->init();
    return layer;
}

void StartGameLayer::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("serverName", serverName);
    b.handler("onEnterGame", &StartGameLayer::onEnterGame);
    b.handler("onAllServers", &StartGameLayer::onAllServers);
}

void StartGameLayer::init() { CCBReaderLoad(kLayout); }

void StartGameLayer::setServer(ServerRecord record) {
    // A null record becomes an empty object, so server_ can be dereferenced after any call of
    // setServer(); onEnterGame() guards only the case where it was never called.
    server_ = record ? std::move(record) : std::make_shared<Value>(Value::object());
    if (serverName) serverName->setString(server_->get("s_name").asString());
}

void StartGameLayer::onEnterGame(const Args&) {
    if (!server_) return;
    const std::optional<long long> open = openingTime(*server_);
    // The comparison is strict: with an opening time of 1000, a device clock of 999 is turned away
    // and 1000 enters. A record without an opening time counts as open.
    if (open && deviceUnixTime() < *open) {
        toast(notOpenText(*open));
        return;
    }
    toRedirect();
}

void StartGameLayer::toRedirect() {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (!login) return;
    login->addWaitOverlay();
    const VekMgr& mgr = shareVekMgr();
    const PlatformRequest request =
        redirectRequest(mgr.m_userInfo.get("plat_type").asString(), server_->get("s_id").asString(),
                        mgr.m_userInfo.get("game_plat_name").asString(), mgr.m_userInfo.get("msg"));
    loginhost::sendPlatformRequest(request, register_(this, &StartGameLayer::onRedirect), "redirect check");
}

void StartGameLayer::onRedirect(const Args& args) {
    if (Ref<LoginAndServerListLayer> login = loginAndServerListInstance()) login->removeWaitOverlay();
    // setServer() may have changed the record while the request was under way, so the request tag,
    // argument 1, must match the current "s_id". The overlay is taken down before this test, or a
    // dropped answer would leave it up.
    if (args.text(1) != server_->get("s_id").asString()) {
        logInfo("login: redirect answer for server " + args.text(1) + " dropped");
        return;
    }
    const PlatformReply reply = readPlatformReply(args.text(3), 0);
    const RedirectVerdict verdict = redirectVerdict(args.boolean(2), reply.json, reply.code);
    VekMgr& mgr = shareVekMgr();
    KeyValueStore& store = hostStore();
    const ValueRef msg = reply.body.get("msg");
    // The platform's account name is taken over for any positive code, so a maintenance answer
    // (13) renames too. An empty or unchanged name is not stored again.
    if (reply.json && reply.code > 0) {
        const std::string platName = msg.get("game_plat_name").asString();
        if (!platName.empty() && platName != mgr.m_game_plat_name) {
            logInfo("login: the platform renamed the account to " + platName);
            mgr.m_game_plat_name = platName;
            store.setStringForKey(kLastPlatNameKey, platName);
            store.flush();
        }
    }
    if (verdict == RedirectVerdict::Maintenance) {
        toast(maintenanceText(msg.get("remain_maintain_time").asInt64(0)));
        return;
    }
    if (verdict == RedirectVerdict::Failed) {
        logError("login: redirect refused, code " + std::to_string(reply.code) + ", status " +
                 std::to_string(args.integer(4)));
        failureToast(kRedirectFailedText);
        return;
    }
    const std::string host = msg.get("server_url").asString();
    const std::string port = msg.get("server_port").asString();
    const std::optional<std::string> address = gameConnectionAddress(host, port);
    if (!address) {
        logError("login: the redirect named no usable game-server address");
        failureToast(kBadServerAddressText);
        return;
    }
    // The record is shared with the login layer, so the granted address shows there as well;
    // onEnterGameImpl() reads "server_url" back from it.
    server_->set("server_url", host);
    server_->set("server_port", port);
    mgr.m_userInfo.set("game_plat_name", mgr.m_game_plat_name);
    mgr.m_userInfo.update("msg", [&](Value& message) {
        // A ticket already in the message is kept. A missing one is looked up under the current
        // account name, so after a rename the key is built from the new name.
        if (message.get("imei_ticket").isNull()) {
            message.set("imei_ticket", store.getStringForKey(deviceTicketKey(mgr.m_game_plat_name)));
        }
        message.set("game_plat_name", mgr.m_game_plat_name);
    });
    onEnterGameImpl(*address);
}

void StartGameLayer::onEnterGameImpl(const std::string& address) {
    auto& books = rt().get<GameDataSingle>();
    books.setSelectSercerCount(books.getSelectSercerCount() + 1);
    VekMgr& mgr = shareVekMgr();
    mgr.m_serverDomain = server_->get("server_url").asString();
    if (Ref<LoginAndServerListLayer> login = loginAndServerListInstance()) login->addWaitOverlay();
    const std::string serverId = server_->get("s_id").asString();
    int number = 0;
    // Only leading digits count and a failed parse gives 0: "12" and "12a" both give 12, while
    // "s12", an empty text or a number too large for int gives 0. The full text is still kept as
    // "server_id".
    const auto parsed = std::from_chars(serverId.data(), serverId.data() + serverId.size(), number);
    mgr.m_serverId = parsed.ec == std::errc() ? number : 0;
    mgr.m_userInfo.set("server_id", serverId);
    logInfo("login: opening the game connection to " + address);
    mgr.initSocket(address);
    books.setCurServerId(serverId);

    KeyValueStore& store = hostStore();
    store.setStringForKey(lastServerIdKey(mgr.m_game_plat_name), serverId);
    store.setStringForKey(lastServerNameKey(mgr.m_game_plat_name), server_->get("s_name").asString());
    store.setStringForKey(kLastPlatNameKey, mgr.m_game_plat_name);
    store.flush();
}

void StartGameLayer::onAllServers(const Args&) {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (!login) return;
    Ref<AllServerLayer> list = AllServerLayer::create();
    login->allServerLayer = list;
    login->addChild(list, 0, AllServerLayer::kTag);
    login->startLayer = nullptr;
    // Removal comes last: with startLayer cleared, the parent's reference may be the last one to
    // this panel, so no member should be touched afterwards.
    removeFromParentAndCleanup(true);
}

}  // namespace vek
