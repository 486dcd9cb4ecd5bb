// The simulated duel under a realistic load: two level-30 fighters with special moves that put
// on buffs, and a scripted player who picks, confirms and drinks. Records stay typed, as the
// simulation produces them; the queue's JSON is measured on its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "sfight/Course.h"
#include "sfight/FightDriver.h"
#include "sfight/FightEnv.h"
#include "sfight/FightTables.h"

// The counting operator new below pairs with free(); GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Heap allocations made by this program, for the no-allocation check of the idle tick.
std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vek;
using namespace vek::sfight;

Value readJson(const std::string& name) {
    std::ifstream in(std::string(VEK_RESOURCE_DIR) + "/../tests/data/sfight/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Value out;
    Value::parse(text.str(), out);
    return out;
}

const Value& bundle() {
    static const Value b = readJson("tables.json");
    return b;
}

std::shared_ptr<const FightTables> tables() {
    static const std::shared_ptr<const FightTables> t = loadFightTables(FightTableData::fromBundle(bundle())).tables;
    return t;
}

// A start reply whose fighters last about `seconds` against each other.
Value reply(double healthScale) {
    Value r = readJson("start_duel.json");
    for (const char* role : {"role1", "role2"}) {
        Json::Value& f = r.mutableJson()[role];
        f["_maxHealth"] = f["_maxHealth"].asDouble() * healthScale;
        f["_health"] = f["_maxHealth"];
    }
    return r;
}

class BenchEnv final : public FightEnv {
public:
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

Value command(int cmd, int id, const char* key = nullptr, int value = 0) {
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
const Tap kTaps[] = {
    {1.0, 52, "zid", 301}, {2.0, 57, nullptr, 0}, {4.5, 52, "zid", 303}, {4.8, 52, "zid", 301},
    {5.8, 57, nullptr, 0}, {7.0, 51, "pos", 0},   {8.0, 52, "zid", 302}, {9.0, 57, nullptr, 0},
};

struct Played {
    size_t records = 0;
    double fightTime = 0;
};

// A whole fight at 60 frames a second; with `tickTimes`, each tick's time in seconds is kept.
Played playFight(const Value& start, std::uint64_t seed, double limitSeconds, BenchEnv& env,
                 std::vector<double>* tickTimes = nullptr) {
    env.records.clear();
    FightDriver driver(tables(), env, seed);
    driver.onFightSim(start);
    driver.toSimFightCmd(command(55, 3));
    Played played;
    int id = 4;
    const int frames = static_cast<int>(limitSeconds * 60);
    size_t next = 0;
    for (int frame = 0; frame < frames && driver.status() <= s_status_fighting; ++frame) {
        const double second = frame / 60.0;
        const double inCycle = second - 10.0 * static_cast<int>(second / 10.0);
        if (next == std::size(kTaps) && inCycle < kTaps[0].at) next = 0;
        while (next < std::size(kTaps) && kTaps[next].at <= inCycle) {
            driver.toSimFightCmd(command(kTaps[next].cmd, id++, kTaps[next].key, kTaps[next].value));
            ++next;
        }
        if (tickTimes) {
            const auto begin = std::chrono::steady_clock::now();
            driver.onSimFightTick(1.0 / 60);
            tickTimes->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        } else {
            driver.onSimFightTick(1.0 / 60);
        }
    }
    played.records = env.records.size();
    played.fightTime = driver.fightTime();
    return played;
}

// Whole fights, a new seed each; the counters are means per fight.
void runFight(benchmark::State& state, double healthScale) {
    const Value start = reply(healthScale);
    BenchEnv env;
    double records = 0, fightTime = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const Played played = playFight(start, seed++, 200, env);
        records += static_cast<double>(played.records);
        fightTime += played.fightTime;
    }
    state.counters["records"] = benchmark::Counter(records, benchmark::Counter::kAvgIterations);
    state.counters["fight_ms"] = benchmark::Counter(fightTime, benchmark::Counter::kAvgIterations);
}

// About a minute, ended by a knock-out: the fighters' health raised 4.7 times.
void BM_Fight60s(benchmark::State& state) { runFight(state, 4.7); }
BENCHMARK(BM_Fight60s)->Unit(benchmark::kMicrosecond);

// The whole 180 s, ended by the time limit.
void BM_Fight180s(benchmark::State& state) { runFight(state, 40.0); }
BENCHMARK(BM_Fight180s)->Unit(benchmark::kMicrosecond);

// The slowest single tick of a 180 s fight. The same seeded fight is replayed; each tick keeps
// its fastest time over the replays (what the code costs, not what the machine interrupted),
// and the slowest of those is reported, with the slowest raw time beside it.
void BM_WorstTickOf180sFight(benchmark::State& state) {
    const Value start = reply(40.0);
    BenchEnv env;
    std::vector<double> fastest, times;
    double raw = 0;
    for (auto _ : state) {
        times.clear();
        playFight(start, 1, 200, env, &times);
        if (fastest.empty()) fastest.assign(times.size(), 1e9);
        for (size_t i = 0; i < times.size() && i < fastest.size(); ++i) {
            fastest[i] = std::min(fastest[i], times[i]);
            raw = std::max(raw, times[i]);
        }
    }
    state.counters["worst_tick_us"] = *std::max_element(fastest.begin(), fastest.end()) * 1e6;
    state.counters["worst_raw_us"] = raw * 1e6;
}
BENCHMARK(BM_WorstTickOf180sFight)->Unit(benchmark::kMillisecond)->Iterations(30);

// A running duel in which nothing is due: no think, no buff ends, no health change.
void BM_IdleTick(benchmark::State& state) {
    BenchEnv env;
    FightDriver driver(tables(), env, 5);
    driver.onFightSim(reply(1.0));
    driver.toSimFightCmd(command(55, 3));
    driver.onSimFightTick(0);
    FRole& b = driver.roleB();
    b.addBuff(driver, *b.AssembleOutKF[0].kjBuff, 0);  // a running bleed, its next step a second away
    b.lastXueTime = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) driver.onSimFightTick(0.0);
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleTick);

// One think of the fighter that holds the token: an ordinary strike that lands, with the
// defender's stance, reaction, blow and the token drawn anew.
void BM_StrikeThink(benchmark::State& state) {
    BenchEnv env;
    FightDriver driver(tables(), env, 11);
    driver.onFightSim(reply(1000.0));
    driver.toSimFightCmd(command(55, 3));
    driver.onSimFightTick(0);
    FRole& a = driver.roleA();
    FRole& b = driver.roleB();
    const ZhaoShi* idleA = tables()->daiJiNoWeapon[0];
    const ZhaoShi* idleB = tables()->daiJiWeapon[0];
    for (auto _ : state) {
        env.records.clear();
        a.x = 0;
        a.pCurrentZhaoShi.set(0, idleA, false, nullptr);
        b.x = 100;
        b.pCurrentZhaoShi.set(0, idleB, true, nullptr);
        a.currentSpeed = a.speed;
        a.selectAttackZhaoShi(driver, b, 600);
        benchmark::DoNotOptimize(env.records.data());
    }
}
BENCHMARK(BM_StrikeThink);

// The end message: the summary's text, its digest and the send.
void BM_EndMessage(benchmark::State& state) {
    BenchEnv env;
    FightDriver driver(tables(), env, 3);
    driver.onFightSim(reply(1.0));
    driver.toSimFightCmd(command(55, 3));
    driver.onSimFightTick(0);
    for (auto _ : state) driver.finishFight();
}
BENCHMARK(BM_EndMessage)->Unit(benchmark::kMicrosecond);

// The edge: a 180 s fight's typed records turned into the queue's JSON.
void BM_RecordsToJson180s(benchmark::State& state) {
    BenchEnv env;
    playFight(reply(40.0), 1, 200, env);
    for (auto _ : state) {
        for (const Course& c : env.records) benchmark::DoNotOptimize(courseToValue(c));
    }
    state.counters["records"] = static_cast<double>(env.records.size());
}
BENCHMARK(BM_RecordsToJson180s)->Unit(benchmark::kMicrosecond);

// Parsing and checking the tables, done once per run of the game.
void BM_LoadTables(benchmark::State& state) {
    const FightTableData data = FightTableData::fromBundle(bundle());
    for (auto _ : state) benchmark::DoNotOptimize(loadFightTables(data));
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
