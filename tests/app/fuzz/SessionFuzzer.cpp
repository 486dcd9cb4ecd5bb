// libFuzzer target: each input is one message from the game server through the session's
// frame handling, and also the seed of one arbitrary call of the pushed cache, the notices or
// the reply road, with the modules loaded and requests waiting. Only clang builds it and CI
// does not run it:
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
//         -DVEK_SANITIZE=ON -DVEK_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-Wno-error=unused-const-variable
//   cmake --build build/fuzz --target fuzz_session && ./build/fuzz/tests/fuzz_session -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/FuzzInput.h"
#include "app/fuzz/FuzzClient.h"
#include "core/GlobalCache.h"
#include "core/RequestRoad.h"
#include "core/host/GameSession.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vek::fuzz::FuzzClient* client = new vek::fuzz::FuzzClient();  // one for the whole run, as the program has
    const std::string text(reinterpret_cast<const char*>(data), size);
    vek::rt().get<vek::GameSession>().onMessage(text);

    uint64_t seed = 0;
    std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
    vek::fuzz::FuzzInput in(seed);
    switch (in.below(3)) {
        case 0: vek::setGlobalCache(in.pushName(), in.json()); break;
        case 1: vek::dispatcherEvent(in.pushName()); break;
        default:
            vek::sendMsgFromQulToQul(vek::Value::object().set("cmd", 47), vek::Callback([](const vek::Args&) {}),
                                     in.chance(50));
            vek::shareVekMgr().setTempComm(in.serverMessage({vek::rt().get<vek::RequestRoad>().Net_CommandId()}));
            vek::onCommandResp();
            break;
    }
    // Every input starts from a client with nothing waiting or queued.
    client->reset();
    return 0;
}
