/*
 * Connects the fight simulation to the host. The module's load step takes the salt from the
 * environment and registers a maker; each simulation made gets the shared tables, a fresh seed and
 * an environment of its own. The tables are cached in the runtime, so later fights reuse the first
 * successful load.
 */
#include "sfight/SimFightModule.h"

#include <cstdlib>
#include <cstring>
#include <random>

#include "core/ModuleList.h"
#include "core/RequestRoad.h"
#include "core/host/DataMap.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/services/crypto/SecureRandom.h"
#include "sfight/CommFight.h"
#include "sfight/CoreFightEnv.h"
#include "sfight/FightSettings.h"

namespace vek::sfight {

namespace {

// A type of its own, because rt().get finds the cached tables by type.
struct LoadedTables {
    std::shared_ptr<const FightTables> tables;
};

void readFightSettings() {
    FightSettings& settings = rt().get<FightSettings>();
    // A salt set by the program wins over the environment.
    if (!settings.fightSalt.empty()) return;
    if (const char* salt = std::getenv("VEK_FIGHT_SALT")) settings.fightSalt = salt;
}

std::uint64_t freshSeed() {
    const FightSettings& settings = rt().get<FightSettings>();
    if (settings.nextSeed) return settings.nextSeed();
    if (std::optional<std::string> bytes = secureRandomBytes(sizeof(std::uint64_t))) {
        std::uint64_t seed = 0;
        std::memcpy(&seed, bytes->data(), sizeof seed);
        return seed;
    }
    std::random_device device;
    // Each draw gives an unsigned int, so two are joined to fill 64 bits. The cast must come
    // before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

std::shared_ptr<const FightTables> simFightTables() {
    LoadedTables& loaded = rt().get<LoadedTables>();
    if (loaded.tables) return loaded.tables;
    DataMap& data = shareMap();
    FightTableData tables;
    tables.daiJiNoWeapon = data.getDaiJi_noWeapon();
    tables.daiJiWeapon = data.getDaiJi_weapon();
    tables.yiDong = data.getYiDongZhaoShiList();
    tables.preGeDangNoWeapon = data.getPreGeDang_noWeapon();
    tables.preGeDangWeapon = data.getPreGeDang_weapon();
    tables.huiFu = data.getHuiFu();
    tables.siWang = data.getSiWang();
    tables.baseZhaoShi = data.getDataFormFile("basezhaoshi.data");
    tables.gongJi = data.getDataFormFile("gongjizhaoshi.data");
    tables.buffs = data.getDataFormFile("buff.data");
    tables.outs = data.getDataFormFile("out.data");
    tables.props = data.getDataFormFile("prop.data");
    FightTablesResult result = loadFightTables(tables);
    // A refusal is not cached, so the next call reads the tables again.
    if (!result.ok()) {
        logError("fight tables refused: " + result.error);
        return nullptr;
    }
    loaded.tables = std::move(result.tables);
    return loaded.tables;
}

Ref<SimFight> makeSimFight() {
    auto env = std::make_unique<CoreFightEnv>();
    // Taken before env is moved away. The environment needs the finished fight and the fight needs
    // the environment, so attach() links them afterwards.
    CoreFightEnv* raw = env.get();
    Ref<CommFight> fight = CommFight::create(simFightTables(), freshSeed(), std::move(env));
    raw->attach(fight.get());
    return fight;
}

void registerSimFight() {
    registerModule("sfight/CommFight", [] {
        readFightSettings();
        registerSimFightMaker([] { return makeSimFight(); });
    });
}

}  // namespace vek::sfight
