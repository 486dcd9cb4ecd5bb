/*
 * Runs a whole fight in memory through the simulation's driver, with no server or scene behind it.
 * The tables are loaded once and shared by each fight, while the start reply is read anew per call
 * and rescaled. playFight feeds reply and taps to the driver, and the driver writes its records
 * into the caller's BenchEnv, where they stay after the fight until the next one clears them.
 */
#pragma once
// The simulated duel the benchmarks share: the test tables, a start reply whose fighters last
// as long as asked, a recording environment and a scripted player who picks, confirms and
// drinks over each 10 seconds of the duel.

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sfight/Course.h"
#include "sfight/FightDriver.h"
#include "sfight/FightEnv.h"
#include "sfight/FightTables.h"

namespace duel {

using namespace vek;
using namespace vek::sfight;

inline Value readJson(const std::string& name) {
    std::ifstream in(std::string(VEK_RESOURCE_DIR) + "/../tests/data/sfight/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Value out;
    Value::parse(text.str(), out);
    return out;
}

inline const Value& bundle() {
    static const Value b = readJson("tables.json");
    return b;
}

// The first call pays for reading and loading the file; later calls only copy the shared pointer.
inline std::shared_ptr<const FightTables> tables() {
    static const std::shared_ptr<const FightTables> t = loadFightTables(FightTableData::fromBundle(bundle())).tables;
    return t;
}

// A start reply whose fighters last about `seconds` against each other.
inline Value reply(double healthScale) {
    Value r = readJson("start_duel.json");
    for (const char* role : {"role1", "role2"}) {
        Json::Value& f = r.mutableJson()[role];
        // The maximum is scaled first and current health copied from it, so both fighters start
        // full: 500 at scale 40 becomes 20000 in both fields. The reply is freshly parsed, so
        // scales never compound over calls.
        f["_maxHealth"] = f["_maxHealth"].asDouble() * healthScale;
        f["_health"] = f["_maxHealth"];
    }
    return r;
}

// Nothing answers the driver here: packets report success and are dropped, and requests are only
// counted.
class BenchEnv : public FightEnv {
public:
    // Room for 16384 records up front keeps vector growth out of timed ticks.
    BenchEnv() { records.reserve(1 << 14); }
    void sendRequest(const Value& command) override {
        ++requests;
        benchmark::DoNotOptimize(command);
    }
    bool sendAsynPacket(const std::string&) override { return true; }
    bool isConnectionOk() override { return true; }
    void deliverReply(int, const Value& reply) override { benchmark::DoNotOptimize(reply); }
    void forwardStartReply(ValueRef) override {}
    void addFightRecord(Course record) override { records.push_back(std::move(record)); }
    void endSimFight() override {}
    void returnCityScene() override {}
    std::string fightSalt() override { return "benchsalt00001111222233334444555566667"; }
    std::string toServerText(std::string_view utf8) override { return std::string(utf8); }
    void log(LogLevel, std::string_view) override {}

    std::vector<Course> records;
    int requests = 0;
};

inline Value command(int cmd, int id, const char* key = nullptr, int value = 0) {
    Value c = Value::object();
    c.set("cmd", cmd);
    c.set("id", id);
    if (key) c.set(key, value);
    return c;
}

// The player's taps over each 10 seconds of the duel.
struct Tap {
    double at;
    int cmd;
    const char* key;
    int value;
};
// Times must ascend and stay below 10, since playFight stops at the first tap not yet due.
inline const Tap kTaps[] = {
    {1.0, 52, "zid", 301}, {2.0, 57, nullptr, 0}, {4.5, 52, "zid", 303}, {4.8, 52, "zid", 301},
    {5.8, 57, nullptr, 0}, {7.0, 51, "pos", 0},   {8.0, 52, "zid", 302}, {9.0, 57, nullptr, 0},
};

struct Played {
    size_t records = 0;
    double fightTime = 0;
};

// A whole fight at 60 frames a second; with `tickTimes`, each tick's time in seconds is kept.
inline Played playFight(const Value& start, std::uint64_t seed, double limitSeconds, BenchEnv& env,
                 std::vector<double>* tickTimes = nullptr) {
    // Clearing keeps the capacity for a reused env; requests runs on across fights.
    env.records.clear();
    FightDriver driver(tables(), env, seed);
    driver.onFightSim(start);
    driver.toSimFightCmd(command(55, 3));
    Played played;
    // Ids go on from the start command's 3.
    int id = 4;
    const int frames = static_cast<int>(limitSeconds * 60);
    size_t next = 0;
    for (int frame = 0; frame < frames && driver.status() <= s_status_fighting; ++frame) {
        const double second = frame / 60.0;
        const double inCycle = second - 10.0 * static_cast<int>(second / 10.0);
        // Rewinds once the cycle restarts: at second 10.0 inCycle is 0, below the first tap's 1.0,
        // so that tap fires again at 11.0.
        if (next == std::size(kTaps) && inCycle < kTaps[0].at) next = 0;
        while (next < std::size(kTaps) && kTaps[next].at <= inCycle) {
            driver.toSimFightCmd(command(kTaps[next].cmd, id++, kTaps[next].key, kTaps[next].value));
            ++next;
        }
        if (tickTimes) {
            const auto begin = std::chrono::steady_clock::now();
            driver.onSimFightTick(1.0 / 60);
            // The clock is read before push_back runs, so growing tickTimes isn't measured.
            tickTimes->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        } else {
            driver.onSimFightTick(1.0 / 60);
        }
    }
    played.records = env.records.size();
    played.fightTime = driver.fightTime();
    return played;
}

}  // namespace duel
