// The fight scene playing a whole 180-second record stream on the virtual clock, with nothing
// drawn: the stream a simulated duel wrote (set-up, roles, begin, the duel, the finish record)
// reaches the fight-record queue as the duel goes on, each record once the fight clock has
// reached its time, and the layer plays it to its result at 60 frames a second.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "CountingNew.h"
#include "DuelFixture.h"
#include "core/Openers.h"
#include "core/host/FightScene.h"
#include "core/host/VekMgr.h"
#include "fight/FightDefs.h"
#include "fight/FightLayer.h"
#include "fight/FightModule.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/net/ScriptedConnection.h"

namespace {

using namespace duel;

// The records of one 180 s duel, in the order the simulation wrote them, then its finish.
const std::vector<Course>& stream() {
    static const std::vector<Course> records = [] {
        BenchEnv env;
        playFight(reply(40.0), 1, 200, env);
        Value finish = Value::object();
        finish.set("s", 5);
        finish.set("fo", Value::object().set("win", 1).set("fType", 12));
        env.records.push_back(ServerCourse{finish});
        return env.records;
    }();
    return records;
}

template <class Mgr>
void queue(Mgr& mgr, Course record) {
    if constexpr (requires { mgr.addFightRecord(std::move(record)); }) {
        mgr.addFightRecord(std::move(record));
    } else {
        mgr.addFightValue(courseToValue(std::move(record)));
    }
}

// A runtime with an open scripted connection and a running fight scene whose layer waits.
struct Stage {
    Stage() {
        auto owned = std::make_unique<ScriptedConnection>();
        ScriptedConnection* connection = owned.get();
        shareVekMgr().setConnection(std::move(owned));
        connection->open("ws://127.0.0.1:1/echo.ws");
        connection->acceptOpen();
        Value player = Value::object();
        player.set("gBase", Value::object().set("task", 1030).set("taskState", 2));
        player.set("gRole", Value::object().set("lev", 10).set("player", "hero.").set("head", 1).set("bone", 1));
        shareVekMgr().setPlayerData(PlayerData(player));
        registerOpener("addQulFightResult", [this](const Args&) { ++results; });
        scene = FightScene::create(true, 3);
        runtime.get<Director>().runWithScene(scene);
        StartFightScene(scene);
        layer = s_fightLayer();
    }
    Runtime runtime;
    Ref<FightScene> scene;
    Ref<FightLayer> layer;
    int results = 0;
};

// The fight time of a record, in seconds; none for the server's own records.
double recordSeconds(const Course& record) {
    return std::visit(
        [](const auto& r) -> double {
            if constexpr (requires { r.t; }) {
                return static_cast<double>(r.t) / 1000.0;
            } else {
                return -1.0;
            }
        },
        record);
}

void BM_FightScenePlays180sStream(benchmark::State& state) {
    const std::vector<Course>& records = stream();
    double frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>();
        Director& director = stage->runtime.get<Director>();
        VekMgr& mgr = shareVekMgr();
        state.ResumeTiming();
        const long long before = benchalloc::count();
        size_t next = 0;
        double fightSeconds = -1;  // from the begin record on
        int frame = 0;
        for (; frame < 60 * 240 && stage->layer->getFightStatus() != ft_status_end; ++frame) {
            while (next < records.size() && recordSeconds(records[next]) <= fightSeconds) {
                queue(mgr, records[next++]);
            }
            if (fightSeconds < 0 && next < records.size()) {
                // The set-up, roles and begin records come at once, as the start reply does.
                while (next < records.size() && !std::holds_alternative<BeginCourse>(records[next])) {
                    queue(mgr, records[next++]);
                }
                if (next < records.size()) queue(mgr, records[next++]);
                fightSeconds = 0;
            }
            director.step(1.0 / 60);
            if (stage->layer->getFightStatus() == ft_status_fight) fightSeconds += 1.0 / 60;
        }
        allocations += benchalloc::count() - before;
        frames += frame;
        state.PauseTiming();
        if (stage->results != 1 || next != records.size()) state.SkipWithError("the stream did not play to its result");
        stage.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(records.size());
    state.counters["records"] = n;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    // CPU time of the whole playback over the records: what each record costs the scene.
    state.counters["us_per_record"] =
        benchmark::Counter(n * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_stream"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightScenePlays180sStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
