/*
 * Loads the two stored sound switches, counting a missing key as 1 and any nonzero number as on,
 * and caches the results for the const getters.
 */
#include "serverList/host/MusicFactory.h"

#include "host/services/store/KeyValueStore.h"
#include "serverList/host/LoginServices.h"

namespace vek::loginhost {

bool MusicFactory::getSaveIsAllowBgMusic() {
    allowBgMusic_ = loginStore().getIntegerForKey(kBgMusicKey, 1) != 0;
    return allowBgMusic_;
}

bool MusicFactory::getSaveIsAllowEffect() {
    allowEffect_ = loginStore().getIntegerForKey(kEffectKey, 1) != 0;
    return allowEffect_;
}

}  // namespace vek::loginhost
