// The mail window with a list reply of 200 mails.
//   BM_ListReply         the window's handler of the reply (read the records, lay the list out,
//                        start the row timer; the rows themselves excluded); meant to cost no
//                        more than
//   BM_ParseReplyText    parsing the same reply text with the JSON reader.
//   BM_OneRowStep        one step of the row timer (one row made, drawn and placed); meant to
//                        cost at most 3 times BM_LoadRowLayout, loading the row's layout alone.

#include <benchmark/benchmark.h>

#include "BenchKit.h"
#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "mail/MailMainLayer.h"
#include "mail/MailTitleCell.h"

namespace {

using namespace vek;

constexpr int kMails = 200;

Value listReply() {
    Value list = Value::array();
    for (int i = 1; i <= kMails; ++i) {
        Value mail = Value::object();
        mail.set("id", i);
        mail.set("n", UtilTools::UTF8ToGB2312("江湖来信第" + std::to_string(i) + "封"));
        mail.set("s", UtilTools::UTF8ToGB2312("系统"));
        mail.set("d", "2026-12-27 12:00");
        mail.set("type", i % 3 == 0 ? 0 : 1);
        mail.set("v", i % 2);
        mail.set("get", i % 5 == 0 ? 1 : 0);
        list.append(mail);
    }
    Value reply = Value::object();
    reply.set("id", 47);
    reply.set("result", 0);
    reply.set("list", list);
    return reply;
}

// A new mail window on the running scene, its list not answered yet.
Ref<MailMainLayer> openWindow() {
    Ref<MailMainLayer> window = MailMainLayer::create();
    window->init();
    rt().get<Director>().getRunningScene()->addChild(window, 11);
    return window;
}

void BM_ListReply(benchmark::State& state) {
    Runtime runtime;
    if (!benchkit::enterCity(runtime, benchkit::cityRole(1040, 20, 500))) {
        state.SkipWithError("no city");
        return;
    }
    const Args args = Args::of(0, listReply());
    for (auto _ : state) {
        state.PauseTiming();
        const Ref<MailMainLayer> window = openWindow();
        state.ResumeTiming();
        window->listenMailListMsg(args);
        state.PauseTiming();
        window->onExit();
        state.ResumeTiming();
    }
    state.counters["mails"] = kMails;
}
BENCHMARK(BM_ListReply)->Unit(benchmark::kMicrosecond);

void BM_ParseReplyText(benchmark::State& state) { benchkit::parseText(state, listReply().toCompactString()); }
BENCHMARK(BM_ParseReplyText)->Unit(benchmark::kMicrosecond);

void BM_OneRowStep(benchmark::State& state) {
    Runtime runtime;
    if (!benchkit::enterCity(runtime, benchkit::cityRole(1040, 20, 500))) {
        state.SkipWithError("no city");
        return;
    }
    const Args args = Args::of(0, listReply());
    Ref<MailMainLayer> window;
    for (auto _ : state) {
        if (!window || !window->timerRunning() || window->rowsMade() >= kMails) {
            state.PauseTiming();
            if (window) window->onExit();
            window = openWindow();
            window->listenMailListMsg(args);
            state.ResumeTiming();
        }
        window->update();
    }
}
BENCHMARK(BM_OneRowStep)->Unit(benchmark::kMicrosecond);

void BM_LoadRowLayout(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) benchmark::DoNotOptimize(UtilTools::loadCCBIFromFile(MailTitleCell::kLayout));
}
BENCHMARK(BM_LoadRowLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
