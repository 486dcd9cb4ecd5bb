#pragma once
// The login road's module: registers its entry points with the opener registry, under the
// names the host calls them by ("getLoginAndServerList", "isInServerListScene", "gotoScene",
// "backToLogin", "backToServerList", "addQuDaoLogin", "addQulCreateRole"). Run once from the
// module load list.

namespace vek {

void registerLoginModule();

}  // namespace vek
