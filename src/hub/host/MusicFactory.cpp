/*
 * Hands out the music state that the runtime keeps.
 */
#include "hub/host/MusicFactory.h"

#include "host/base/Runtime.h"

namespace vek::hubhost {

MusicFactory& MusicFactory::getInstance() { return rt().get<MusicFactory>(); }

}  // namespace vek::hubhost
