// Whole fights compared with their reviewed record streams and end messages. Set
// VEK_SFIGHT_UPDATE_GOLDEN=1 to write the files anew (then review them before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SfightKit.h"
#include "testkit/TestKit.h"

namespace vek::sfight::testing {
namespace {

struct Tap {
    double at;  // seconds after the scene reported loaded
    int cmd;
    const char* key;
    int value;
};

// Plays a whole fight at 60 frames a second with the player's taps, answers the end message,
// and gives everything the fight produced as lines of text.
std::string play(std::uint64_t seed, const Value& reply, const std::vector<Tap>& taps) {
    ScriptedEnv env;
    FightDriver driver(fixtureTables(), env, seed);
    driver.setServerCommand(command(381, 2, "fid", 1011));
    driver.onFightSim(reply);
    driver.toSimFightCmd(command(55, 3));
    int id = 4;
    size_t next = 0;
    for (int frame = 0; frame < 60 * 200 && driver.status() != s_status_ending; ++frame) {
        while (next < taps.size() && taps[next].at * 60 <= frame) {
            const Tap& t = taps[next++];
            driver.toSimFightCmd(command(t.cmd, id++, t.key, t.value));
        }
        driver.onSimFightTick(1.0 / 60);
    }
    for (int frame = 0; frame < 30; ++frame) driver.onSimFightTick(1.0 / 60);
    Value finish = Value::object();
    finish.set("s", 5);
    finish.set("fo", Value::object().set("win", driver.aIsWin() == 1 ? 1 : 0).set("fType", 12));
    Value answer = Value::object();
    answer.set("result", 0);
    answer.set("FinishCourse", finish);
    driver.onFinishFight(answer);

    std::ostringstream out;
    for (const Value& r : env.records) out << "record " << r.toCompactString() << "\n";
    for (const auto& [n, r] : env.replies) out << "reply " << n << " " << r.toCompactString() << "\n";
    for (const Value& r : env.requests) out << "request " << r.toCompactString() << "\n";
    return out.str();
}

void compareWithGolden(const std::string& name, const std::string& got) {
    const std::string path = testkit::dataPath("sfight/" + name);
    if (const char* update = std::getenv("VEK_SFIGHT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << got;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream want;
    want << in.rdbuf();
    if (want.str() == got) return;
    std::istringstream a(want.str()), b(got);
    std::string wantLine, gotLine;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(a, wantLine));
        const bool gotMore = static_cast<bool>(std::getline(b, gotLine));
        if (!more && !gotMore) break;
        if (wantLine != gotLine || more != gotMore) {
            FAIL() << name << " differs at line " << line << "\nwant: " << wantLine << "\ngot:  " << gotLine;
        }
    }
    FAIL() << name << " differs";
}

TEST(GoldenFight, PlayerWinsWithPicksACombinationAndMedicine) {
    const std::vector<Tap> taps = {
        {1.0, 52, "zid", 301}, {2.0, 57, nullptr, 0},  {5.0, 52, "zid", 303}, {5.3, 52, "zid", 301},
        {6.3, 57, nullptr, 0}, {9.0, 51, "pos", 0},    {12.0, 52, "zid", 302}, {13.0, 57, nullptr, 0},
        {14.0, 51, "pos", 3},  {15.0, 52, "zid", 999},
    };
    compareWithGolden("golden_duel.txt", play(20240611, startReply(), taps));
}

TEST(GoldenFight, SwordsmanLosesToAStrongerBlade) {
    const std::vector<Tap> taps = {
        {0.5, 52, "zid", 311}, {1.5, 52, "zid", 304}, {2.5, 57, nullptr, 0}, {6.0, 51, "pos", 2},
        {8.0, 52, "zid", 304}, {8.1, 52, "zid", 304}, {9.0, 57, nullptr, 0}, {11.0, 51, "pos", 0},
    };
    compareWithGolden("golden_lose.txt", play(99, startReply("start_lose.json"), taps));
}

TEST(GoldenFight, ThreeMoveCombinationStunsTheOpponent) {
    Value reply = startReply();
    reply.mutableJson()["role1"]["_blue"] = 1000;
    const std::vector<Tap> taps = {
        {0.8, 52, "zid", 301}, {1.0, 52, "zid", 303}, {1.2, 52, "zid", 304}, {1.3, 51, "pos", 1},
        {6.0, 52, "zid", 302}, {7.0, 57, nullptr, 0},
    };
    compareWithGolden("golden_combo.txt", play(4242, reply, taps));
}

}  // namespace
}  // namespace vek::sfight::testing
