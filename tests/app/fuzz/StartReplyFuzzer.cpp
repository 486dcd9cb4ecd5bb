// libFuzzer target: each input makes the reply to a dungeon fight's start (381) that the client
// simulates, then the duel is played as the fight scene plays it (command 55, frames of 1/60 s,
// now and then a long frame or a special-move pick). Whatever the reply, the duel must end
// within the 180-second limit; the target traps otherwise. An input that is a JSON object is
// the reply itself; any other input seeds changes to the sample start reply. Only clang builds
// it and CI does not run it:
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
//         -DVEK_SANITIZE=ON -DVEK_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-Wno-error=unused-const-variable
//   cmake --build build/fuzz --target fuzz_start_reply && ./build/fuzz/tests/fuzz_start_reply -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/FuzzInput.h"
#include "app/fuzz/FuzzClient.h"
#include "core/RequestRoad.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "sfight/CommFight.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// The duel's limit, and the most a last frame may carry past it.
constexpr double kLimitMs = 180000;
constexpr double kSlackMs = 100;

vek::Value sampleReply() {
    std::ifstream in(std::string(VEK_TEST_DATA_DIR) + "/sfight/start_duel.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vek::Value reply;
    if (!vek::Value::parse(text, reply) || !reply.isObject()) reply = vek::Value::object().set("result", 0);
    return reply;
}

// The sample reply with members of its set-up and fighter records replaced by arbitrary values.
vek::Value changedReply(const vek::Value& sample, vek::fuzz::FuzzInput& in) {
    vek::Value reply = sample;
    for (int changes = in.below(8) + 1; changes > 0; --changes) {
        const char* records[] = {"kf", "role1", "role2"};
        const char* record = records[in.below(3)];
        reply.update(record, [&](vek::Value& r) {
            const std::vector<std::string> names = r.keys();
            const std::string name = names.empty() || in.chance(20) ? in.text()
                                                                    : names[static_cast<size_t>(in.below(static_cast<int>(names.size())))];
            r.set(name, in.chance(50) ? in.integer() : in.json(2));
        });
    }
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vek::fuzz::FuzzClient* client = new vek::fuzz::FuzzClient();  // one for the whole run, as the program has
    static const vek::Value sample = sampleReply();
    uint64_t seed = 0;
    std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
    vek::fuzz::FuzzInput in(seed);
    vek::Value reply;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!vek::Value::parse(text, reply) || !reply.isObject()) reply = changedReply(sample, in);

    vek::sendMsgFromQulToQul(vek::Value::object().set("cmd", 381).set("fid", 10010).set("strong", 0),
                             vek::Callback([](const vek::Args&) {}));
    const int id = vek::rt().get<vek::RequestRoad>().Net_CommandId();
    reply.set("id", id);
    vek::shareVekMgr().setTempComm(reply);
    vek::onCommandResp();

    const auto fight = std::dynamic_pointer_cast<vek::sfight::CommFight>(vek::s_simFight());
    if (fight && fight->takenOver()) {
        vek::sendMsgFromQulToQul(vek::Value::object().set("cmd", 55), vek::Callback([](const vek::Args&) {}), false);
        vek::sfight::FightDriver& driver = fight->driver();
        // 200 s of frames: more than the limit allows.
        for (int frame = 0; frame < 200 * 60 && driver.status() <= vek::sfight::s_status_fighting; ++frame) {
            if (in.chance(2)) {
                vek::sendMsgFromQulToQul(vek::Value::object().set("cmd", 52).set("zid", in.below(400)),
                                         vek::Callback([](const vek::Args&) {}), false);
            }
            vek::rt().get<vek::RequestRoad>().tickSimFight(in.chance(1) ? 3.0 : kFrame);
        }
        if (driver.status() <= vek::sfight::s_status_fighting) __builtin_trap();  // the duel never ended
        if (driver.fightTime() > kLimitMs + kSlackMs) __builtin_trap();          // it ended past the limit
    }
    // Every input starts from a client with nothing waiting or queued.
    vek::rt().get<vek::RequestRoad>().endSimFight(vek::s_simFight().get());
    client->reset();
    return 0;
}
