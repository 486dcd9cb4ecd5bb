// The chat panel in the city with its hub, its world and private views full (20 rows each).
//   BM_PullPrivateMessage  one frame's pull of a private message: the hub's ticker line, a row
//                          in the private view and one in the world view, and the oldest row of
//                          each full view dropped; meant to stay under 0.2 ms.

#include <benchmark/benchmark.h>

#include "BenchKit.h"
#include "chat/ChatLayer.h"
#include "core/Pack.h"
#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"

namespace {

using namespace vek;

Value privateMessage() {
    Value m = Value::object();
    m.set("t", chat_private);
    m.set("s", UtilTools::UTF8ToGB2312("萧远山.s1"));
    m.set("r", "hero.s1");
    m.set("c", UtilTools::UTF8ToGB2312("少侠，今晚子时城外一叙/smile012，不见不散"));
    return m;
}

void BM_PullPrivateMessage(benchmark::State& state) {
    Runtime runtime;
    benchkit::enterCity(runtime, benchkit::cityRole(1010, 12));
    Director& director = runtime.get<Director>();
    const Ref<Node> hub = director.getRunningScene() ? director.getRunningScene()->getChildByTag(MainUILayer::kTag) : nullptr;
    const auto panel = hub ? std::dynamic_pointer_cast<ChatLayer>(std::static_pointer_cast<MainUILayer>(hub)->mChatLayer) : nullptr;
    if (!panel) {
        state.SkipWithError("the hub has no chat panel");
        return;
    }
    const Value message = privateMessage();
    VekMgr& mgr = shareVekMgr();
    for (int i = 0; i < 2 * kChatRowsPerView; ++i) {
        mgr.pushChatValue(message);
        panel->update();
    }
    for (auto _ : state) {
        state.PauseTiming();
        mgr.pushChatValue(message);
        state.ResumeTiming();
        panel->update();
    }
    state.counters["worldRows"] = static_cast<double>(panel->rowsOf(ChatView::World).size());
    state.counters["privateRows"] = static_cast<double>(panel->rowsOf(ChatView::Private).size());
}
BENCHMARK(BM_PullPrivateMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
