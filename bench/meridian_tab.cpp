// The meridian tab's per-frame update while it is open: the points, the buttons and the
// countdown to the next point, with the server time moving on by one second every 60 frames.
//   BM_MeridianFrame            a point awaited: the countdown changes once a second
//   BM_MeridianFrameFullPoints  ten points: no countdown
//   BM_MeridianFramePassed      the next-point time passed with no newer push: the time text is
//                               read again every frame
// Each is meant to stay under 2 µs.

#include <benchmark/benchmark.h>

#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/ui/BaseScene.h"
#include "meridian/JmLayer.h"
#include "meridian/MeridianShared.h"

namespace {

using namespace vek;

constexpr long long kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

Ref<JmLayer> standingTab(int points, const char* nextPoint) {
    Value role = Value::object();
    role.set("gRole", Value::object().set("lev", 50).set("mai", Value::array()));
    role.set("gBase", Value::object());
    shareVekMgr().setPlayerData(PlayerData(role));
    shareVekMgr().setServerTime(kNow);
    Base2Data& base2 = GlobalData::getInstance().getBase2Data();
    base2.qi = 5000;
    base2.xiulian = points;
    base2.xiulianCD = nextPoint;
    loadPositionNames();
    rt().get<Director>().runWithScene(BaseScene::create());
    Ref<JmLayer> tab = JmLayer::create();
    rt().get<Director>().getRunningScene()->addChild(tab);
    tab->initLayer();
    return tab;
}

void run(benchmark::State& state, int points, const char* nextPoint) {
    Runtime runtime;
    Ref<JmLayer> tab = standingTab(points, nextPoint);
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) shareVekMgr().setServerTime(kNow + frame / 60);
        tab->updateTime();
    }
    state.counters["cdTime"] = static_cast<double>(tab->cdTime());
}

void BM_MeridianFrame(benchmark::State& state) { run(state, 3, "2023-11-14 23:13:20"); }
BENCHMARK(BM_MeridianFrame);

void BM_MeridianFrameFullPoints(benchmark::State& state) { run(state, 10, "2023-11-14 23:13:20"); }
BENCHMARK(BM_MeridianFrameFullPoints);

void BM_MeridianFramePassed(benchmark::State& state) { run(state, 3, "2023-11-14 21:13:20"); }
BENCHMARK(BM_MeridianFramePassed);

}  // namespace

BENCHMARK_MAIN();
