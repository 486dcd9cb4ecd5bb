/*
 * The two-argument form is the bare rule; the other feeds it this build's values.
 */
#include "core/host/OwnAccounts.h"

#include "core/VekDefine.h"
#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/services/sdk/VEKSDKTools.h"

namespace vek {

bool useSelfAccounts(int channel, bool isThirdPlat) {
    // These channels use own accounts even when the third-platform flag is set.
    if (channel == QD_WIN || channel == QD_ADRD_SELF || channel == QD_IOS_SELF) return true;
    return !isThirdPlat;
}

bool useSelfAccounts() { return useSelfAccounts(shareVekMgr().getQuDaoType(), hostSdk().getIsThirdPlat()); }

}  // namespace vek
