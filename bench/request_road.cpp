// The request road against bare jsoncpp. One round trip through the road: a request is
// numbered, its handler filed, the request serialised and sent on a scripted connection; the
// reply text is parsed, routed by its "id" and handed to the handler. The baseline serialises
// the same request and parses the same reply text with jsoncpp alone, with one writer and one
// reader built once with the road's own settings. A blocking round trip also puts up the
// waiting overlay on the running scene and takes it down with the reply.

#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/writer.h>

#include "core/RequestRoad.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/net/ScriptedConnection.h"

namespace {

using namespace vek;

Value makeRequest() {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", 47);
    VekMgr::addJsonInt(request, "page", 1);
    VekMgr::addJsonString(request, "type", "all");
    return request;
}

std::string replyText(int id) {
    return R"({"id":)" + std::to_string(id) +
           R"(,"result":0,"desp":"","list":[{"mid":1,"t":"a"},{"mid":2,"t":"b"},{"mid":3,"t":"c"}]})";
}

// A runtime whose game connection is an open scripted one, with a running scene.
struct Road {
    Road() {
        auto owned = std::make_unique<ScriptedConnection>();
        connection = owned.get();
        shareVekMgr().setConnection(std::move(owned));
        connection->open("ws://127.0.0.1:1/echo.ws");
        connection->acceptOpen();
        connection->poll();
        runtime.get<Director>().runWithScene(Scene::create());
    }
    Runtime runtime;
    ScriptedConnection* connection = nullptr;
};

void roundTrips(benchmark::State& state, bool block) {
    Road world;
    RequestRoad& road = rt().get<RequestRoad>();
    int answered = 0;
    const Callback handler([&answered](const Args& args) { answered += args.value(2)["result"].asInt(1) == 0; });
    for (auto _ : state) {
        road.sendMsgFromQulToQul(makeRequest(), handler, block);
        shareVekMgr().onServerMessage(replyText(road.Net_CommandId()));
        world.connection->clearSent();
    }
    if (answered != static_cast<int>(state.iterations())) state.SkipWithError("a reply missed its handler");
    if (rt().get<Director>().getRunningScene()->getChildrenCount() != 0) state.SkipWithError("an overlay stayed up");
    state.SetItemsProcessed(state.iterations());
}

void BM_RoadRoundTrip(benchmark::State& state) { roundTrips(state, false); }
BENCHMARK(BM_RoadRoundTrip);

void BM_RoadBlockingRoundTrip(benchmark::State& state) { roundTrips(state, true); }
BENCHMARK(BM_RoadBlockingRoundTrip);

// The same two messages with jsoncpp alone: the road's writer settings (indented, texts' bytes
// kept, 17 significant digits) and reader settings, each built once.
void BM_BareJsoncpp(benchmark::State& state) {
    Json::StreamWriterBuilder writerBuilder;
    writerBuilder["indentation"] = "  ";
    writerBuilder["emitUTF8"] = true;
    writerBuilder["precision"] = 17;
    writerBuilder["precisionType"] = "significant";
    const std::unique_ptr<Json::StreamWriter> writer(writerBuilder.newStreamWriter());
    Json::CharReaderBuilder readerBuilder;
    readerBuilder["collectComments"] = false;
    readerBuilder["stackLimit"] = 256;
    readerBuilder["allowSpecialFloats"] = false;
    readerBuilder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(readerBuilder.newCharReader());
    int id = 1;
    for (auto _ : state) {
        ++id;
        Json::Value request = makeRequest().json();
        request["id"] = id;
        request["cid"] = 2005;
        std::ostringstream out;
        writer->write(request, &out);
        const std::string text = out.str() + "\n";
        benchmark::DoNotOptimize(text.data());
        const std::string reply = replyText(id);
        Json::Value parsed;
        std::string errors;
        reader->parse(reply.data(), reply.data() + reply.size(), &parsed, &errors);
        benchmark::DoNotOptimize(parsed["result"].asInt());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareJsoncpp);

}  // namespace

BENCHMARK_MAIN();
