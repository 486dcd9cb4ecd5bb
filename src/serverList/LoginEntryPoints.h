#pragma once
// The host's entry points of the login road, and the login layer of the running login scene.

#include <string>

#include "host/base/Object.h"

namespace vek {

class LoginAndServerListLayer;

// The newest login layer, or null (none at start; cleared by gotoScene).
Ref<LoginAndServerListLayer> loginAndServerListInstance();
void setLoginAndServerListInstance(const Ref<LoginAndServerListLayer>& layer);

// Builds the login scene, replaces the running scene with it and gives its layer.
Ref<LoginAndServerListLayer> getLoginAndServerList();
Ref<LoginAndServerListLayer> isInServerListScene();
// The host logged in on the game connection. A failed login (`result` not 0) stays on the
// login scene and shows `desp` (a general failure text when it is empty); a success opens
// role creation or the city.
void gotoScene(int result, const std::string& desp);
// Leaves the game for a new login scene; `clearImeiTick` also forgets the device ticket of
// the current platform account.
void backToLogin(bool clearImeiTick);
// Leaves the game as backToLogin(false), then goes on to the server choice of the account that
// is logged in on the platform (its role list asked again).
void backToServerList();
// The channel SDK's answer to "SDK_LOGIN".
void addQuDaoLogin(const std::string& platType, const std::string& message);
// True for the own-account road.
bool getUseSelfOrSDK();

}  // namespace vek
