#pragma once
// The login scene's layer: from an own or channel-SDK account, through the platform web
// service, to a chosen server record on the start panel. One exists while the login scene is
// up (loginAndServerListInstance()).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/CCBIDialogBase.h"
#include "host/base/Value.h"
#include "host/engine/EditBox.h"
#include "serverList/RetryPolicy.h"

namespace vek {

class AllServerLayer;
class StartGameLayer;
struct PlatformReply;

// A server record shared by the login layer and the start panel, so that what the redirect
// check writes into it is seen through both.
using ServerRecord = std::shared_ptr<Value>;

class LoginAndServerListLayer : public CCBIDialogBase {
public:
    static constexpr const char* kSelfLayout = "loginscene/c_login_login.ccbi";
    static constexpr const char* kSdkLayout = "loginscene/c_login_login_2.ccbi";
    static constexpr const char* kWaitLayout = "dialog/dialogwait.ccbi";
    static constexpr int kWaitTag = 888;
    static constexpr int kListWaitZOrder = 128;

    static Ref<LoginAndServerListLayer> create();
    void initLayer();

    // The channel SDK's answer (addQuDaoLogin).
    void onQudaoLogin(const std::string& platType, const std::string& message);

    // What the start panel and the full list use.
    void openStartGame();
    void toGetUser_list();
    void addWaitOverlay(int zOrder = 0);
    void removeWaitOverlay();
    // Repeats a failed platform request after a growing pause, then asks the player; OK sends
    // again, cancel runs `giveUp` (when given).
    void repeatLater(int& repeats, std::function<void()> send, std::function<void()> giveUp = {});
    // Giving up the role-list or last-info repeats: back to the start panel when a server was
    // chosen before (closing the full list when it asked); otherwise the account panel shown
    // stays, free for another login.
    void giveUpListRepeat();
    // repeatLater for the role list or last info, whose give-up is giveUpListRepeat.
    void repeatListRequest(int& repeats, void (LoginAndServerListLayer::*send)());

    ServerRecord currentServer;
    std::optional<Value> userList;
    Ref<StartGameLayer> startLayer;
    Ref<AllServerLayer> allServerLayer;

protected:
    void bindings(LayoutBindings& b) override;

private:
    // Layout members of the own-account layout (the panels are in both).
    Ref<EditBox> username;
    Ref<EditBox> password;
    Ref<EditBox> username2;
    Ref<EditBox> password2;
    Ref<EditBox> password3;
    Ref<Node> loginPanel;
    Ref<Node> registPanel;

    void onNodeEvent(const Args& args);
    void onEnterScene();
    void onExitScene();
    void funcStartLogin();

    // Own accounts.
    void toLogin(const Args& args);
    void toRigister(const Args& args);
    void returnLogin(const Args& args);
    void registNow(const Args& args);
    void sendAccountRequest(bool create, const std::string& user, const std::string& secret);
    void onAccountReply(const Args& args);
    bool loginPanelShown() const;
    void rememberAccount();

    // After either road.
    void afterLogin();
    void onGetUser_list(const Args& args);
    void toGetLastinfo();
    void onGetLastinfo(const Args& args);
    void showMessage(const std::string& text);

    bool selfRoad_ = true;
    int roleListRepeats_ = 0;
    int lastInfoRepeats_ = 0;
    RetryPolicy retry_;
};

}  // namespace vek
