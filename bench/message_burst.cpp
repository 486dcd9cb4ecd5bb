// A burst of n replies and n pushes handled in one frame, for n from 100 to 10 000. The frame
// first files n requests with waiting overlays (as screens do), then the connection delivers,
// in one poll: n replies (most answer a filed request in reverse order, the rest are unclaimed
// with one of two texts to show) and n pushes (counters and kept values under 64 names).
// items/s counts the 2n messages; the cost per message must stay flat as n grows.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/GlobalCache.h"
#include "core/RequestRoad.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/net/ScriptedConnection.h"
#include "host/ui/BaseScene.h"
#include "host/ui/PopupLog.h"

namespace {

using namespace vek;

void BM_MessageBurst(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime runtime;
    rt().get<Director>().runWithScene(BaseScene::create());
    auto owned = std::make_unique<ScriptedConnection>();
    ScriptedConnection* connection = owned.get();
    shareVekMgr().setConnection(std::move(owned));
    connection->open("ws://127.0.0.1:1/echo.ws");
    connection->acceptOpen();
    connection->poll();
    RequestRoad& road = rt().get<RequestRoad>();
    Director& director = rt().get<Director>();

    int answered = 0;
    const Callback handler([&answered](const Args&) { ++answered; });
    std::vector<std::string> pushes;
    for (int k = 0; k < n; ++k) {
        pushes.push_back(k % 2 == 0 ? R"({"push":"g.mailTips","value":)" + std::to_string(k) + "}"
                                    : R"({"push":"g.kept)" + std::to_string(k % 64) + R"(","value":{"n":)" +
                                          std::to_string(k) + "}}");
    }
    for (auto _ : state) {
        const int first = road.Net_CommandId() + 1;
        const int claimed = n - n / 5;
        for (int k = 0; k < claimed; ++k) road.sendMsgFromQulToQul(Value::object().set("cmd", 47), handler);
        for (int k = claimed - 1; k >= 0; --k) {
            connection->inject(R"({"id":)" + std::to_string(first + k) + R"(,"result":0})");
        }
        for (int k = claimed; k < n; ++k) {
            connection->inject(k % 2 == 0 ? R"({"id":0,"result":1,"desp":"a"})" : R"({"id":0,"result":1,"desp":"b"})");
        }
        for (const std::string& push : pushes) connection->inject(push);
        director.step(1.0 / 60);
        state.PauseTiming();
        connection->clearSent();
        rt().get<PopupLog>().clear();
        state.ResumeTiming();
    }
    if (answered != static_cast<int>(state.iterations()) * (n - n / 5)) state.SkipWithError("a reply missed its handler");
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_MessageBurst)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
