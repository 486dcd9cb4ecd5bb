// The martial-arts book with a large catalogue: 400 arts (100 of them ultimates) and 150
// learned, school 1.
//   BM_ReRead            the lists read anew from the catalogue, the records, the learned arts
//                        and the bag (run at opening and at every learn); meant to stay under 1 ms.
//   BM_RearrangeAfterLearn  the arts page brought up to date after a learn, on the lists of the
//                        re-read: the unlearned row removed, the rows moved and the one new
//                        learned row built.
//   BM_BuildArtsPageAnew the whole arts page built from the same lists (what a learn must not
//                        do); the rearrangement is meant to stay under a tenth of it.

#include <random>

#include <benchmark/benchmark.h>

#include "core/GlobalData.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/ui/BaseScene.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/WuxueLists.h"

namespace {

using namespace vek;

constexpr int kOrdinary = 300;
constexpr int kUltimates = 100;
constexpr int kLearned = 150;
constexpr int kLearnedArt = 286;  // a sword art, learned by the benchmarked learn

struct BookData {
    Value arts = Value::object();
    Value catalogue = Value::array();
    Value before;  // the player before the learn
    Value after;   // and after it
};

const BookData& bookData() {
    static const BookData data = [] {
        BookData d;
        std::mt19937 random(7);
        const int types[] = {0, 20, 21};
        for (int id = 1; id <= kOrdinary + kUltimates; ++id) {
            Value art = Value::object();
            art.set("_kfName", "art " + std::to_string(id));
            art.set("_weaponType", types[id % 3]);
            art.set("propId", 10000 + id);
            art.set("studyNum", 10);
            if (id > kOrdinary) {
                Value parts = Value::array();
                const int count = 2 + id % 2;
                for (int k = 0; k < count; ++k) parts.append(1 + static_cast<int>(random() % kOrdinary));
                art.set("assemble", parts);
            } else {
                art.set("assemble", Value::array());
            }
            d.arts.set(std::to_string(id), art);
            d.catalogue.append(id);
        }
        Value learned = Value::array();
        for (int id = 1; id <= kLearned; ++id) {
            Value art = Value::object();
            art.set("_id", id * 2 - 1);
            art.set("_bigLev", 1 + static_cast<int>(random() % 9));
            art.set("_lev", static_cast<int>(random() % 6));
            learned.append(art);
        }
        Value bag = Value::array();
        for (int id = 1; id <= kOrdinary; ++id) {
            Value entry = Value::object();
            entry.set("i", 10000 + id);
            entry.set("c", static_cast<int>(random() % 15));
            bag.append(entry);
        }
        d.before = Value::object();
        d.before.set("gRole", Value::object());
        d.before.set("gBase", Value::object());
        d.before.set("gOutKF", learned);
        d.before.set("bag", bag);
        d.after = d.before;
        Value more = learned;
        Value art = Value::object();
        art.set("_id", kLearnedArt);
        art.set("_bigLev", 1);
        more.append(art);
        d.after.set("gOutKF", more);
        return d;
    }();
    return data;
}

void setUpRuntime() {
    const BookData& d = bookData();
    shareMap().setTable("out.data", d.arts);
    shareMap().setTable("tujian.data", d.catalogue);
    shareVekMgr().setPlayerData(PlayerData(d.before));
    GlobalData::getInstance().getBase2Data().zhiye = 1;
    rt().get<Director>().runWithScene(BaseScene::create());
}

Ref<WuxueLayer> standingBook() {
    Ref<WuxueLayer> book = WuxueLayer::create();
    book->init();
    rt().get<Director>().getRunningScene()->addChild(book, 11, 100);
    rt().get<Director>().step(0.02);  // the page build
    rt().get<Director>().step(60);    // every staged row
    return book;
}

void BM_ReRead(benchmark::State& state) {
    Runtime runtime;
    setUpRuntime();
    WuxueFacts facts;
    const ValueRef catalogue = shareMap().getTujian();
    for (size_t i = 0; i < catalogue.size(); ++i) facts.catalogue.push_back(catalogue[i].asInt());
    facts.record = [](int id) { return shareMap().getOutFromId(id); };
    facts.bag = [](int goods) { return shareVekMgr().getPlayerData().getGoodsNumFromBag(goods); };
    facts.learned = shareVekMgr().getPlayerData().gOutKF;
    facts.school = 1;
    size_t rows = 0;
    for (auto _ : state) {
        const WuxueLists lists = readWuxueLists(facts, 0);
        rows = lists.arts.size() + lists.unlearned.size() + lists.ultimates.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReRead)->Unit(benchmark::kMicrosecond);

void BM_RearrangeAfterLearn(benchmark::State& state) {
    Runtime runtime;
    setUpRuntime();
    Ref<WuxueLayer> book = standingBook();
    const BookData& d = bookData();
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the art unlearned, with its unlearned row, then the re-read of the learn.
        shareVekMgr().setPlayerData(PlayerData(d.before));
        book->initWuxueData();
        book->rearrangeArtsPage(kLearnedArt);
        if (book->learnedRow(kLearnedArt)) state.SkipWithError("the learned row stayed");
        book->quanMenu->addChild(Node::create(), 0, kLearnedArt);  // stands in for its unlearned row
        shareVekMgr().setPlayerData(PlayerData(d.after));
        book->initWuxueData();
        state.ResumeTiming();
        book->rearrangeArtsPage(kLearnedArt);
    }
    if (!book->learnedRow(kLearnedArt)) state.SkipWithError("the learned row is missing");
    state.counters["rows"] = static_cast<double>(book->quanMenu->getChildrenCount());
}
BENCHMARK(BM_RearrangeAfterLearn)->Unit(benchmark::kMicrosecond);

void BM_BuildArtsPageAnew(benchmark::State& state) {
    Runtime runtime;
    setUpRuntime();
    // The same arts page without the ultimates page: the catalogue's ordinary arts alone.
    Value ordinary = Value::array();
    for (int id = 1; id <= kOrdinary; ++id) ordinary.append(id);
    shareMap().setTable("tujian.data", ordinary);
    size_t rows = 0;
    Director& director = rt().get<Director>();
    for (auto _ : state) {
        state.PauseTiming();
        Ref<WuxueLayer> book = WuxueLayer::create();
        book->init();  // the re-read
        director.getRunningScene()->addChild(book, 11, 100);
        state.ResumeTiming();
        director.step(0.02);  // the page build
        director.step(60);    // every staged row
        state.PauseTiming();
        rows = book->quanMenu->getChildrenCount();
        book->removeFromParent();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildArtsPageAnew)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
