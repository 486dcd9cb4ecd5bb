#pragma once
// The own-account rule: whether a build logs in with the game's own accounts or through its
// channel SDK. The login road and the hub's system menu both ask it.

namespace vek {

// Own accounts on channels 0, 1 and 101; elsewhere only when the build is no third platform.
bool useSelfAccounts(int channel, bool isThirdPlat);
// The rule for this build: the game manager's channel and the SDK's third-platform flag.
bool useSelfAccounts();

}  // namespace vek
