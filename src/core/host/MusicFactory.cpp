/*
 * Moves the two switches between memory and the key-value store, and records music requests.
 * Setting a switch changes memory only until the matching save call.
 */
#include "core/host/MusicFactory.h"

#include "core/host/HostServices.h"
#include "host/base/Runtime.h"
#include "host/services/store/KeyValueStore.h"

namespace vek {

namespace {
// A missing key reads as 1, so on; any nonzero number also counts as on.
bool storedSwitch(const char* key) { return hostStore().getIntegerForKey(key, 1) != 0; }
}  // namespace

MusicFactory& MusicFactory::getInstance() { return rt().get<MusicFactory>(); }

bool MusicFactory::getSaveIsAllowBgMusic() {
    allowBgMusic_ = storedSwitch(kBgMusicKey);
    return allowBgMusic_;
}

bool MusicFactory::getSaveIsAllowEffect() {
    allowEffect_ = storedSwitch(kEffectKey);
    return allowEffect_;
}

void MusicFactory::saveIsAllowBgMusic() { hostStore().setIntegerForKey(kBgMusicKey, allowBgMusic_ ? 1 : 0); }
void MusicFactory::saveIsAllowEffect() { hostStore().setIntegerForKey(kEffectKey, allowEffect_ ? 1 : 0); }

// Unlike the getSave pair, these leave the switches in memory untouched.
bool MusicFactory::savedBgMusic() const { return storedSwitch(kBgMusicKey); }
bool MusicFactory::savedEffect() const { return storedSwitch(kEffectKey); }

void MusicFactory::playBgMusic(int id) {
    // Repeated ids are appended again, and the switch is not consulted.
    played_.push_back(id);
    state_ = MusicState::Playing;
}

}  // namespace vek
