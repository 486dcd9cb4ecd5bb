// The ranking dialog with a reply of 500 rows on its combat-power page.
//   BM_TopListReply      the page's reply handler (the cache reset and filled, the own place
//                        found by comparing converted names, the view made, 500 timed rows
//                        queued; the rows themselves excluded); meant to cost no more than
//   BM_ParseReplyText    parsing the same reply text with the JSON reader.
//   BM_OneTimedRow       one row's timed action; meant to cost at most twice
//   BM_RowLabels         building that row's labels alone.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchKit.h"
#include "app/Modules.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/Scene.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "toplist/TopListLayer.h"

namespace {

using namespace vek;

constexpr int kRows = 500;

Value topReply() {
    Value rows = Value::array();
    for (int i = 1; i <= kRows; ++i) {
        Value row = Value::object();
        row.set("rank", i);
        row.set("player", UtilTools::UTF8ToGB2312("江湖侠客第" + std::to_string(i) + "位") + ".s1");
        row.set("lev", 80 - i / 10);
        row.set("power", 900000 - i * 7);
        rows.append(row);
    }
    Value reply = Value::object();
    reply.set("id", 9);
    reply.set("result", 0);
    reply.set("cd", "2026-12-27 05:00:00");
    reply.set("rank", rows);
    return reply;
}

// The dialog on a running scene with the combat-power page chosen; null when it did not open.
Ref<TopListLayer> openDialog(Runtime& runtime) {
    runtime.put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
    loadAllModules();
    Value role = Value::object();
    role.set("gRole", Value::object().set("player", UtilTools::UTF8ToGB2312("逍遥子.s1")).set("lev", 20));
    shareVekMgr().setPlayerData(PlayerData(role));
    Director& director = runtime.get<Director>();
    director.runWithScene(Scene::create());
    if (!openScreen("TopListLayer", 11, kNoTag)) return nullptr;
    for (const Ref<Node>& child : director.getRunningScene()->getChildren()) {
        if (auto dialog = std::dynamic_pointer_cast<TopListLayer>(child)) return dialog;
    }
    return nullptr;
}

void BM_TopListReply(benchmark::State& state) {
    Runtime runtime;
    const Ref<TopListLayer> dialog = benchkit::orSkip(state, openDialog(runtime), "no ranking dialog");
    if (!dialog) return;
    const Args args = Args::of(0, topReply());
    for (auto _ : state) {
        dialog->powerTopBack(args);
        state.PauseTiming();
        dialog->stopAllActions();  // the queued rows are not part of the handler
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(GlobalData::getInstance().getPowerListTable().topListTable.size());
}
BENCHMARK(BM_TopListReply)->Unit(benchmark::kMicrosecond);

void BM_ParseReplyText(benchmark::State& state) { benchkit::parseText(state, topReply().toCompactString()); }
BENCHMARK(BM_ParseReplyText)->Unit(benchmark::kMicrosecond);

void BM_OneTimedRow(benchmark::State& state) {
    Runtime runtime;
    const Ref<TopListLayer> dialog = benchkit::orSkip(state, openDialog(runtime), "no ranking dialog");
    if (!dialog) return;
    const Args args = Args::of(0, topReply());
    dialog->powerTopBack(args);
    dialog->stopAllActions();
    size_t i = 0;
    for (auto _ : state) {
        if (i >= static_cast<size_t>(kRows)) {
            state.PauseTiming();
            dialog->powerTopBack(args);
            dialog->stopAllActions();
            i = 0;
            state.ResumeTiming();
        }
        dialog->addRow(TopPage::Power, dialog->generation(TopPage::Power), i++);
    }
}
BENCHMARK(BM_OneTimedRow)->Unit(benchmark::kMicrosecond);

void BM_RowLabels(benchmark::State& state) {
    Runtime runtime;
    const Value reply = topReply();
    std::vector<std::vector<std::string>> rows;
    for (int k = 0; k < kRows; ++k) rows.push_back(topRowCells(TopPage::Power, reply["rank"][static_cast<size_t>(k)]));
    size_t i = 0;
    for (auto _ : state) {
        const std::vector<std::string>& cells = rows[i++ % kRows];
        Ref<Node> row = Node::create();
        for (size_t k = 0; k < cells.size(); ++k) {
            Ref<Label> text = Label::create(cells[k], TopListLayer::kLabelFont, TopListLayer::kTextSize);
            text->setColor(TopListLayer::kRowColour);
            text->setPosition(100.0 * static_cast<double>(k), TopListLayer::kTextSize);
            row->addChild(text);
        }
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_RowLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
