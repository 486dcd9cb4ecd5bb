// The friends page with a list of 100 friends.
//   BM_FriendListReply   the page's handler of the reply: the records read and the 100 rows made
//                        again (the old list dropped); meant to cost at most 1.5 times
//   BM_LoadRowLayouts    loading the row layout 100 times alone.

#include <benchmark/benchmark.h>

#include "BenchKit.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "letter/FriendCell.h"
#include "letter/FriendLetterLayer.h"
#include "letter/LetterLayer.h"

namespace {

using namespace vek;

constexpr int kRows = 100;

Value listReply() {
    Value rows = Value::array();
    for (int i = 1; i <= kRows; ++i) {
        Value row = Value::object();
        row.set("head", 84 + i % 9).set("lev", 10 + i % 50).set("vipLev", i % 8);
        row.set("name", UtilTools::UTF8ToGB2312("江湖客" + std::to_string(i)) + ".s1");
        row.set("online", i % 2 == 0).set("energy", i % 3 == 0 ? 5 : 0).set("gift", i % 4 == 0);
        rows.append(row);
    }
    return Value::object().set("id", 9).set("result", 0).set("list", rows).set("maxCount", 150);
}

// The city with its hub and an open friends window; its friends page, or null.
Ref<FriendLetterLayer> openFriends(Runtime& runtime) {
    if (!benchkit::enterCity(runtime, benchkit::cityRole(1040, 20))) return nullptr;
    if (!openScreen("LetterLayer", 11, LetterLayer::kRootTag, false)) return nullptr;
    const auto window = std::dynamic_pointer_cast<LetterLayer>(
        rt().get<Director>().getRunningScene()->getChildByTag(LetterLayer::kRootTag));
    return window ? window->friendPage() : nullptr;
}

void BM_FriendListReply(benchmark::State& state) {
    Runtime runtime;
    const Ref<FriendLetterLayer> page = benchkit::orSkip(state, openFriends(runtime), "no friends page");
    if (!page) return;
    const Value reply = listReply();
    const Args args = Args::of(0, reply);
    for (auto _ : state) page->onListBack(args);
    state.counters["rows"] = static_cast<double>(page->records().size());
}
BENCHMARK(BM_FriendListReply)->Unit(benchmark::kMicrosecond);

void BM_LoadRowLayouts(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(UtilTools::loadCCBIFromFile(FriendCell::kLayout));
    }
}
BENCHMARK(BM_LoadRowLayouts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
