/*
 * Installs in-memory stores and an HTTP client in the engine's runtime and keeps access to them
 * for the test. open() has to come first, because field(), type() and the one-argument press() use
 * the layer it stores. With the scripted client, requests are recorded; answer() and fail() pick
 * the newest one for a path, complete it and step the engine, so a test can check the result right
 * after the call.
 */
#pragma once
// A login road under test: a fresh engine and game manager with a scripted game connection,
// scripted HTTP, in-memory stores and SDK settings; helpers to press, type and answer the
// platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/host/GameDataSingle.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/EditBox.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/MemoryCredentialStore.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "serverList/LoginAndServerListLayer.h"
#include "serverList/LoginEntryPoints.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::testkit {

// Serves both as the base address in the settings and as the prefix that lastTo() and countTo()
// put before a path, so the two have to stay the same text.
inline constexpr const char* kPlatUrl = "http://plat.test:18080";

inline Settings loginSettings(int channel) {
    Settings settings = NetKit::scriptedSettings();
    settings.quDaoType = channel;
    settings.platUrl = kPlatUrl;
    settings.stringTableFile = dataPath("login/string.data");
    return settings;
}

class LoginWorld {
public:
    explicit LoginWorld(int channel = 0, SdkSettings sdk = defaultSdk())
        : LoginWorld(loginSettings(channel), std::make_unique<ScriptedHttpClient>(), std::move(sdk)) {}

    // A world over another HTTP client (the real one, against a loopback peer).
    LoginWorld(Settings settings, std::unique_ptr<HttpClient> client, SdkSettings sdk = defaultSdk())
        : net_(std::move(settings)),
          client_(client.get()),
          http_(dynamic_cast<ScriptedHttpClient*>(client.get())),
          store_(install<KeyValueStore, MemoryKeyValueStore>()),
          credentials_(install<CredentialStore, MemoryCredentialStore>()) {
        // Ownership moves to the runtime here. The raw pointers were taken from the client in the
        // initialiser list, before it was moved away.
        kit_.runtime().put<HttpClient>(std::move(client));
        HttpClient* http = client_;
        // Ties the client to the engine's steps. Without a poller a completed request would not be
        // handed on when a test steps the kit.
        kit_.director().addPoller([http] { http->poll(); });
        // Has to happen before open(), because the login screen picks its layout from these
        // settings.
        kit_.runtime().get<VEKSDKTools>().configure(std::move(sdk));
    }

    static SdkSettings defaultSdk() {
        SdkSettings sdk;
        sdk.appVersion = "2.3.1";
        sdk.deviceId = "device-0001";
        sdk.imsi = "imsi-0001";
        return sdk;
    }

    EngineKit& kit() { return kit_; }
    NetKit& net() { return net_; }
    // The scripted client; only for worlds made with one.
    ScriptedHttpClient& http() { return *http_; }
    MemoryKeyValueStore& store() { return store_; }
    MemoryCredentialStore& credentials() { return credentials_; }
    VekMgr& mgr() { return shareVekMgr(); }
    GameDataSingle& books() { return kit_.runtime().get<GameDataSingle>(); }
    VEKSDKTools& sdk() { return kit_.runtime().get<VEKSDKTools>(); }

    // Opens the login scene and lets it enter.
    Ref<LoginAndServerListLayer> open() {
        // The world holds on to this layer even after it leaves the scene, so a test can still
        // compare it with a newer one.
        layer_ = getLoginAndServerList();
        kit_.step(0.02);
        return layer_;
    }
    const Ref<LoginAndServerListLayer>& layer() const { return layer_; }

    Ref<EditBox> field(const std::string& name) { return layer_->getNodeAs<EditBox>(name); }
    void type(const std::string& name, const std::string& text) {
        Ref<EditBox> box = field(name);
        // This leaves type() only, not the calling test: a missing field is recorded as a failure
        // and the test runs on.
        ASSERT_TRUE(box) << name;
        box->setText(text);
    }
    bool press(LayoutScreen& screen, const std::string& callback) { return kit_.press(screen, callback); }
    bool press(const std::string& callback) { return kit_.press(*layer_, callback); }

    // The newest request to a platform path ("/user/..."), or null.
    const RecordedHttpRequest* lastTo(const std::string& path) const {
        const std::string full = std::string(kPlatUrl) + path;
        // Goes backwards so that the newest request wins. The second comparison lets a caller
        // write the path with a trailing question mark: "/user/a.php?" also finds a request
        // recorded as "/user/a.php". The result points into the client's own list and is not a
        // copy.
        for (auto it = http_->requests().rbegin(); it != http_->requests().rend(); ++it) {
            if (it->path == full || it->path + "?" == full) return &*it;
        }
        return nullptr;
    }
    size_t countTo(const std::string& path) const {
        const std::string full = std::string(kPlatUrl) + path;
        size_t n = 0;
        // Each match adds 1, and answered requests still count, so the number is a total and not
        // what is pending.
        for (const RecordedHttpRequest& r : http_->requests()) n += (r.path == full || r.path + "?" == full);
        return n;
    }
    // Answers the newest unanswered request to `path` and lets the reply arrive.
    void answer(const std::string& path, const std::string& text) {
        const RecordedHttpRequest* request = lastTo(path);
        ASSERT_TRUE(request) << "no request to " << path;
        ASSERT_TRUE(http_->answerText(request->request.id, text)) << path;
        kit_.step(0.01);
    }
    // Ends the request with a transport error and no reply text, which is a different case from a
    // reply that carries a refusing code.
    void fail(const std::string& path) {
        const RecordedHttpRequest* request = lastTo(path);
        ASSERT_TRUE(request) << "no request to " << path;
        ASSERT_TRUE(http_->answerFailure(request->request.id, "Couldn't connect to server")) << path;
        kit_.step(0.01);
    }

    // Gives false before open(), when there is no layer to ask.
    bool overlayShown() const { return layer_ && layer_->getChildByTag(LoginAndServerListLayer::kWaitTag) != nullptr; }

    // Logs in as `user` through the account check, answering with `platName`.
    void loginOwnAccount(const std::string& user, const std::string& password, const std::string& platName,
                         const std::string& ticket = "tk-check") {
        // Needs the layout with account fields. It stops after the account check, so the role list
        // request that follows is left for the test to answer.
        type("username", user);
        type("password", password);
        ASSERT_TRUE(press("toLogin"));
        // The name and the ticket are put into the JSON text unescaped, so they must not contain
        // quotes or backslashes.
        answer("/user/usercheck.php", R"({"code":1,"msg":{"game_plat_name":")" + platName + R"(","ticket":")" +
                                          ticket + R"(","time":1700000000}})");
    }

private:
    // Installs a scripted service under its interface type.
    template <class Interface, class Scripted>
    Scripted& install() {
        auto owned = std::make_unique<Scripted>();
        // Taken before the move; it stays valid because moving a unique_ptr does not move the
        // object behind it.
        Scripted& ref = *owned;
        kit_.runtime().put<Interface>(std::move(owned));
        return ref;
    }

    // Declared first because members are built in declaration order: install() puts the stores
    // into this kit's runtime while store_ and credentials_ are being initialised. It is also
    // destroyed last.
    EngineKit kit_;
    NetKit net_;
    HttpClient* client_;
    // Null if the world was given another kind of client, since the dynamic_cast then finds no
    // scripted one.
    ScriptedHttpClient* http_;
    MemoryKeyValueStore& store_;
    MemoryCredentialStore& credentials_;
    Ref<LoginAndServerListLayer> layer_;
};

}  // namespace vek::testkit
