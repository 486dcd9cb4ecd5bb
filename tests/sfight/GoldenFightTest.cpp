// Whole fights compared with their reviewed record streams and end messages. Set
// VEK_SFIGHT_UPDATE_GOLDEN=1 to write the files anew (then review them before committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>

#include "SfightKit.h"
#include "testkit/TestKit.h"

namespace vek::sfight::testing {
namespace {

// One scripted command; key and value are its single argument, and the 57 taps carry a null key.
struct Tap {
    double at;  // seconds after the scene reported loaded
    int cmd;
    const char* key;
    int value;
};

// Plays a whole fight at 60 frames a second with the player's taps and answers the end message.
void playInto(ScriptedEnv& env, std::uint64_t seed, const Value& reply, const std::vector<Tap>& taps) {
    FightDriver driver(fixtureTables(), env, seed);
    // The order matters to the script: server command, start reply, then command 55, which marks
    // the scene as loaded and so starts the clock that tap times are measured on.
    driver.setServerCommand(command(381, 2, "fid", 1011));
    driver.onFightSim(reply);
    driver.toSimFightCmd(command(55, 3));
    // Ids 2 and 3 are used above, so taps count on from 4. The ids appear in the reply lines of
    // the golden files, so inserting a tap renumbers the replies after it.
    int id = 4;
    size_t next = 0;
    // The cap of 12000 frames, 200 s of fight time, keeps a duel that never reaches its ending
    // status from hanging the test.
    for (int frame = 0; frame < 60 * 200 && driver.status() != s_status_ending; ++frame) {
        // Only the next tap is looked at, so the list must be in ascending time. A tap at 2.0 s is
        // sent before the tick of frame 120, and several that are due go out in the same frame.
        while (next < taps.size() && taps[next].at * 60 <= frame) {
            const Tap& t = taps[next++];
            driver.toSimFightCmd(command(t.cmd, id++, t.key, t.value));
        }
        driver.onSimFightTick(1.0 / 60);
    }
    // Half a second more is played after the end, so anything the driver still emits then is
    // captured too.
    for (int frame = 0; frame < 30; ++frame) driver.onSimFightTick(1.0 / 60);
    Value finish = Value::object();
    finish.set("s", 5);
    // The scripted finish answer takes its winner from the driver, so it agrees with the fight
    // just simulated.
    finish.set("fo", Value::object().set("win", driver.aIsWin() == 1 ? 1 : 0).set("fType", 12));
    Value answer = Value::object();
    answer.set("result", 0);
    answer.set("FinishCourse", finish);
    driver.onFinishFight(answer);
}

// The same, giving everything the fight produced as lines of text.
std::string play(std::uint64_t seed, const Value& reply, const std::vector<Tap>& taps) {
    ScriptedEnv env;
    playInto(env, seed, reply, taps);
    std::ostringstream out;
    // Output is grouped by kind, not interleaved: a golden file shows the order within records,
    // replies and requests but not between them.
    for (const Value& r : env.records) out << "record " << r.toCompactString() << "\n";
    for (const auto& [n, r] : env.replies) out << "reply " << n << " " << r.toCompactString() << "\n";
    for (const Value& r : env.requests) out << "request " << r.toCompactString() << "\n";
    return out.str();
}

void compareWithGolden(const std::string& name, const std::string& got) {
    const std::string path = testkit::dataPath("sfight/" + name);
    // Only the exact value 1 rewrites the file; any other value still compares.
    if (const char* update = std::getenv("VEK_SFIGHT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << got;
        // The test is reported as skipped rather than passed, since nothing was compared.
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream want;
    want << in.rdbuf();
    if (want.str() == got) return;
    std::istringstream a(want.str()), b(got);
    std::string wantLine, gotLine;
    // Walks both texts to report the first differing line. The two flags are compared as well,
    // because an extra blank line at the end of one text would look equal to the empty string left
    // by the other.
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(a, wantLine));
        const bool gotMore = static_cast<bool>(std::getline(b, gotLine));
        if (!more && !gotMore) break;
        if (wantLine != gotLine || more != gotMore) {
            FAIL() << name << " differs at line " << line << "\nwant: " << wantLine << "\ngot:  " << gotLine;
        }
    }
    // Reached when the lines agree but the texts do not, for example when one lacks the final
    // newline.
    FAIL() << name << " differs";
}

// The same taps as in the first golden test below, so the bleed test replays that duel with the
// same seed.
const std::vector<Tap> kDuelTaps = {
    {1.0, 52, "zid", 301}, {2.0, 57, nullptr, 0},  {5.0, 52, "zid", 303}, {5.3, 52, "zid", 301},
    {6.3, 57, nullptr, 0}, {9.0, 51, "pos", 0},    {12.0, 52, "zid", 302}, {13.0, 57, nullptr, 0},
    {14.0, 51, "pos", 3},  {15.0, 52, "zid", 999},
};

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
    // Picks are paid from this pool, so it is raised to let the three picks at 0.8, 1.0 and 1.2 s
    // be afforded together.
    reply.mutableJson()["role1"]["_blue"] = 1000;
    const std::vector<Tap> taps = {
        {0.8, 52, "zid", 301}, {1.0, 52, "zid", 303}, {1.2, 52, "zid", 304}, {1.3, 51, "pos", 1},
        {6.0, 52, "zid", 302}, {7.0, 57, nullptr, 0},
    };
    compareWithGolden("golden_combo.txt", play(4242, reply, taps));
}

// A bleed record shows the bars as of its own time, without the blows dealt ahead of it but
// stamped later: played in time order, the blow after a bleed never shows more health.
TEST(GoldenFight, InTimeOrderABlowAfterABleedNeverShowsMoreHealth) {
    struct Run {
        const char* what;
        std::uint64_t seed;
        Value reply;
        std::vector<Tap> taps;
    };
    Value bleeding = startReply();
    bleeding.mutableJson()["role1"]["_blue"] = 1000;
    const Run runs[] = {
        {"duel", 20240611, startReply(), kDuelTaps},
        {"lose", 99, startReply("start_lose.json"), {{8.0, 52, "zid", 304}, {8.1, 52, "zid", 304}, {9.0, 57, nullptr, 0}}},
        {"combo", 4242, bleeding, {{0.8, 52, "zid", 301}, {1.0, 52, "zid", 303}, {1.2, 52, "zid", 304}}},
    };
    int bleeds = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        ScriptedEnv env;
        playInto(env, run.seed, run.reply, run.taps);
        // Health is compared per fighter, as the two health bars are unrelated.
        std::map<int, std::vector<Value>> byFighter;
        for (const Value& r : env.records) {
            if (r["s"].asInt() == s_type_role_instant) byFighter[r["r"].asInt()].push_back(r);
        }
        for (auto& [fighter, states] : byFighter) {
            // A stable sort keeps records with equal times in the order they were emitted, which
            // decides what counts as coming right after a bleed.
            std::stable_sort(states.begin(), states.end(),
                             [](const Value& a, const Value& b) { return a["t"].asInt() < b["t"].asInt(); });
            for (size_t i = 1; i < states.size(); ++i) {
                const Value& before = states[i - 1];
                const Value& now = states[i];
                const int style = now["m"].asInt();
                const bool blow = (style == m_hit || style == m_jueZhaoHit) && now["f"].asInt() > 0;
                const bool afterBleed = before["m"].asInt() == m_overTime;
                // Counted before the blow check, so a bleed followed by another kind of state
                // counts as well.
                bleeds += afterBleed ? 1 : 0;
                if (!blow || !afterBleed) continue;
                EXPECT_LE(now["h"].asInt(), before["h"].asInt())
                    << "fighter " << fighter << ": " << before.toCompactString() << " then " << now.toCompactString();
            }
        }
    }
    // Without this, runs with no bleeding would pass the test while comparing nothing.
    EXPECT_GT(bleeds, 0) << "the runs must bleed";
}

}  // namespace
}  // namespace vek::sfight::testing
