// The faction list page with a reply of 500 factions.
//   BM_ListReply         the page's handler of the reply (read, rebuild, 500 timed rows queued;
//                        the rows themselves excluded); meant to cost no more than
//   BM_ParseReplyText    parsing the same reply text with the JSON reader.
//   BM_OneTimedRow       one row's timed action (its item and cell); meant to cost at most
//                        twice BM_LoadCellLayout, loading the row's cell layout alone.

#include <benchmark/benchmark.h>

#include "BenchKit.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionOther.h"
#include "faction/FactionOtherCell.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace {

using namespace vek;

constexpr int kRows = 500;

Value listReply() {
    Value groups = Value::array();
    for (int i = 1; i <= kRows; ++i) {
        Value row = Value::object();
        row.set("groupname", UtilTools::UTF8ToGB2312("江湖第" + std::to_string(i) + "帮"));
        row.set("level", 1 + i % 10);
        row.set("members", 10 + i % 40);
        row.set("prestige", 100000 - i);
        groups.append(row);
    }
    Value reply = Value::object();
    reply.set("id", 9);
    reply.set("result", 0);
    reply.set("groups", groups);
    reply.set("myApply", UtilTools::UTF8ToGB2312("江湖第7帮"));
    return reply;
}

// The city with its hub and an open faction window; the list page, or null.
Ref<FactionOther> openList(Runtime& runtime) {
    if (!benchkit::enterCity(runtime, benchkit::cityRole(1040, 20, 500))) return nullptr;
    if (!openScreen("FactionMainLayer", 11, FactionMainLayer::kRootTag)) return nullptr;
    const auto shell = std::dynamic_pointer_cast<FactionMainLayer>(
        rt().get<Director>().getRunningScene()->getChildByTag(FactionMainLayer::kRootTag));
    return shell && shell->home() ? shell->home()->otherPage() : nullptr;
}

void BM_ListReply(benchmark::State& state) {
    Runtime runtime;
    const Ref<FactionOther> list = benchkit::orSkip(state, openList(runtime), "no faction list");
    if (!list) return;
    const Value reply = listReply();
    const Args args = Args::of(0, reply);
    for (auto _ : state) list->onListBack(args);
    state.counters["rows"] = static_cast<double>(list->rowCount());
}
BENCHMARK(BM_ListReply)->Unit(benchmark::kMicrosecond);

void BM_ParseReplyText(benchmark::State& state) { benchkit::parseText(state, listReply().toCompactString()); }
BENCHMARK(BM_ParseReplyText)->Unit(benchmark::kMicrosecond);

void BM_OneTimedRow(benchmark::State& state) {
    Runtime runtime;
    const Ref<FactionOther> list = benchkit::orSkip(state, openList(runtime), "no faction list");
    if (!list) return;
    const Value reply = listReply();
    list->onListBack(Args::of(0, reply));
    int i = 0;
    for (auto _ : state) {
        if (++i > kRows) {
            state.PauseTiming();
            list->onListBack(Args::of(0, reply));
            i = 1;
            state.ResumeTiming();
        }
        list->addRow(i);
    }
}
BENCHMARK(BM_OneTimedRow)->Unit(benchmark::kMicrosecond);

void BM_LoadCellLayout(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) benchmark::DoNotOptimize(UtilTools::loadCCBIFromFile(FactionOtherCell::kLayout));
}
BENCHMARK(BM_LoadCellLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
