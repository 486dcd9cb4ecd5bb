#pragma once
// The fight simulation's module: its load function reads the settings and registers the maker
// of simulations with the request road. The fight tables are read from the data store at the
// first fight and kept once they load.

#include <memory>

#include "core/SimFight.h"
#include "sfight/FightTables.h"

namespace vek::sfight {

// Registers the module "sfight/CommFight" in the module load list.
void registerSimFight();

// The fight tables of the runtime's data store, loaded on first use; null (the error logged)
// while they fail to load.
std::shared_ptr<const FightTables> simFightTables();

// A new simulation over the host, seeded from the settings.
Ref<SimFight> makeSimFight();

}  // namespace vek::sfight
