/*
 * Both exits open a registered screen by name and return openScreen's result.
 */
#include "core/host/SceneMgr.h"

#include "core/Openers.h"

namespace vek {

bool SceneMgr::onBackLogin() { return openScreen("backToLogin", false); }

bool SceneMgr::onBackServer() { return openScreen("backToServerList"); }

}  // namespace vek
