/*
 * Loads the card's layout, then sets the dialog's allowed size.
 */
#include "faction/FactionMemberInfo.h"

namespace vek {

Ref<FactionMemberInfo> FactionMemberInfo::create() { return makeScreen<FactionMemberInfo>(); }

void FactionMemberInfo::init() {
    CCBReaderLoad(kLayout);
    setAllowSize(100, 100, 720, 460);
}

}  // namespace vek
