// The simulated duel under a realistic load: two level-30 fighters with special moves that put
// on buffs, and a scripted player who picks, confirms and drinks. The simulation alone keeps its
// records in a vector; the client's path hands each to the game manager's fight-record queue,
// as the program does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

#include "CountingNew.h"
#include "DuelFixture.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"

namespace {

using namespace duel;

// Whole fights, a new seed each; the counters are means per fight.
void runFight(benchmark::State& state, double healthScale) {
    const Value start = reply(healthScale);
    BenchEnv env;
    double records = 0, fightTime = 0;
    long long allocations = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const long long before = benchalloc::count();
        const Played played = playFight(start, seed++, 200, env);
        allocations += benchalloc::count() - before;
        records += static_cast<double>(played.records);
        fightTime += played.fightTime;
    }
    state.counters["records"] = benchmark::Counter(records, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_duel"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["fight_ms"] = benchmark::Counter(fightTime, benchmark::Counter::kAvgIterations);
}

// About a minute, ended by a knock-out: the fighters' health raised 4.7 times.
void BM_Fight60s(benchmark::State& state) { runFight(state, 4.7); }
BENCHMARK(BM_Fight60s)->Unit(benchmark::kMicrosecond);

// The whole 180 s, ended by the time limit.
void BM_Fight180s(benchmark::State& state) { runFight(state, 40.0); }
BENCHMARK(BM_Fight180s)->Unit(benchmark::kMicrosecond);

// Hands a record to the queue the way the program's environment does.
template <class Mgr>
void handToQueue(Mgr& mgr, Course&& record) {
    if constexpr (requires { mgr.addFightRecord(std::move(record)); }) {
        mgr.addFightRecord(std::move(record));
    } else {
        mgr.addFightValue(courseToValue(std::move(record)));
    }
}

template <class Mgr>
void drainQueue(Mgr& mgr) {
    while (!mgr.isEmptyFightValue()) {
        if constexpr (requires { mgr.popFightRecord(); }) {
            mgr.popFightRecord();
        } else {
            mgr.popFightValue();
        }
    }
}

class QueueEnv final : public BenchEnv {
public:
    void addFightRecord(Course record) override {
        ++queued;
        handToQueue(shareVekMgr(), std::move(record));
    }
    size_t queued = 0;
};

// The client's path of the whole 180 s: the simulation and every record handed to the
// fight-record queue. The queue is emptied between fights, untimed.
void BM_ClientPathFight180s(benchmark::State& state) {
    Runtime runtime;
    const Value start = reply(40.0);
    QueueEnv env;
    double records = 0;
    long long allocations = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        env.queued = 0;
        const long long before = benchalloc::count();
        playFight(start, seed++, 200, env);
        allocations += benchalloc::count() - before;
        records += static_cast<double>(env.queued);
        state.PauseTiming();
        drainQueue(shareVekMgr());
        state.ResumeTiming();
    }
    state.counters["records"] = benchmark::Counter(records, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_duel"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClientPathFight180s)->Unit(benchmark::kMicrosecond);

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
    const long long before = benchalloc::count();
    for (auto _ : state) driver.onSimFightTick(0.0);
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(benchalloc::count() - before), benchmark::Counter::kAvgIterations);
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
