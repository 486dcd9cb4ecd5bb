#pragma once
// The host's scene manager: the ways out of the game to the login screen and to the server
// choice. Both hand over to the login road through its openers ("backToLogin",
// "backToServerList"), which the login module registers.

namespace vek {

class SceneMgr {
public:
    // Back to the login screen, the device ticket kept: backToLogin(false).
    static bool onBackLogin();
    // Back to the server choice of the account logged in.
    static bool onBackServer();
};

}  // namespace vek
