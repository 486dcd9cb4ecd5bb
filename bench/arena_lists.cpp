// The arena's lists (a top list of 100 entries, records of 100).
//   BM_TopListRow        one staged row of the top list: its layout read, bound, filled and
//                        placed; meant to stay under 50 µs, so the 0.01 s steps never weigh on
//                        a frame.
//   BM_RecordsDialog100  the records dialog built with all its rows at once for 100 records
//                        (its release not timed); meant to stay under 5 ms.

#include <benchmark/benchmark.h>

#include "arena/ArenaTopList.h"
#include "arena/FightRecord.h"
#include "host/base/DeviceClock.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/ui/BaseScene.h"

namespace {

using namespace vek;

constexpr int kEntries = 100;

std::vector<ArenaPlayer> topEntries() {
    std::vector<ArenaPlayer> entries;
    for (int i = 1; i <= kEntries; ++i) {
        ArenaPlayer p;
        p.rank = i;
        p.name = "player" + std::to_string(i) + ".s" + std::to_string(i % 9);
        p.shortName = "player" + std::to_string(i);
        p.lev = i % 80;
        p.head = i % 7;
        p.power = 1000 * i;
        p.wins = i % 50;
        entries.push_back(p);
    }
    return entries;
}

std::vector<ArenaRecord> records(int n) {
    std::vector<ArenaRecord> out;
    for (int i = 0; i < n; ++i) {
        ArenaRecord r;
        r.status = i % 2;
        r.change = i % 5 - 2;
        r.head = i % 7;
        r.lev = 20 + i % 30;
        r.name = "rival" + std::to_string(i) + ".s1";
        r.shortName = "rival" + std::to_string(i);
        r.time = 1798286400.0 - 97.0 * i;
        out.push_back(r);
    }
    return out;
}

void BM_TopListRow(benchmark::State& state) {
    Runtime runtime;
    rt().get<Director>().runWithScene(BaseScene::create());
    const std::vector<ArenaPlayer> entries = topEntries();
    Ref<ArenaTopList> list = ArenaTopList::create();
    list->init(entries);
    for (auto _ : state) {
        if (!list->addRow()) {
            state.PauseTiming();
            list = ArenaTopList::create();
            list->init(entries);
            state.ResumeTiming();
            list->addRow();
        }
    }
    state.counters["rows"] = static_cast<double>(list->rows().size());
}
BENCHMARK(BM_TopListRow)->Unit(benchmark::kMicrosecond);

void BM_RecordsDialog100(benchmark::State& state) {
    Runtime runtime;
    rt().get<DeviceClock>().setFixed(1798286400);
    rt().get<Director>().runWithScene(BaseScene::create());
    const std::vector<ArenaRecord> list = records(100);
    size_t rows = 0;
    for (auto _ : state) {
        Ref<arena::FightRecord> dialog = arena::FightRecord::create();
        dialog->init(list);
        rows = dialog->rows().size();
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        dialog.reset();  // its release is not part of the build
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RecordsDialog100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
