#pragma once
// The start panel over the login layer: shows the server about to be entered; its start
// button checks the opening time and asks the platform for the redirect, and on a grant opens
// the game connection; its all-servers button swaps it for the full server list.

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "serverList/LoginAndServerListLayer.h"

namespace vek {

class StartGameLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "serverlist/c_startgame.ccbi";

    static Ref<StartGameLayer> create();
    void init();
    // Keeps the record (shared with the login layer) and shows its name.
    void setServer(ServerRecord record);
    const ServerRecord& server() const { return server_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> serverName;

    void onEnterGame(const Args& args);
    void toRedirect();
    void onRedirect(const Args& args);
    void onEnterGameImpl(const std::string& address);
    void onAllServers(const Args& args);

    ServerRecord server_;
};

}  // namespace vek
