// Thousands of seeded fights with a random player: every fight ends within the limit, health
// stays within its bounds, and the end message's digest matches its text.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SfightKit.h"
#include "sfight/FightDigest.h"

namespace vek::sfight::testing {
namespace {

// Checks every typed record as it comes; keeps only what the end needs.
class CheckingEnv final : public FightEnv {
public:
    // Only the end message passes through here; the test later requires exactly one per fight.
    void sendRequest(const Value& command) override { requests.push_back(command); }
    bool sendAsynPacket(const std::string&) override { return true; }
    bool isConnectionOk() override { return true; }
    void deliverReply(int, const Value&) override { ++replies; }
    void forwardStartReply(ValueRef) override {}
    void addFightRecord(Course record) override {
        if (const auto* s = std::get_if<InstantCourse>(&record)) {
            // Healing over time raises the fighter's allowance before the check, so the record
            // that reports it may already exceed the starting maximum: with a maximum of 3000 and
            // 50 healed, up to 3050 passes.
            if (s->m == m_overTime && s->f > 0) healed[s->r] += s->f;
            const double cap = maxHealth[s->r] + healed[s->r];
            if (s->h < 0 || s->h > cap) ++outOfBounds;
        }
        // Record kinds without a fighter field give -1, which the check below skips. The
        // compile-time test is needed because naming r on such a kind would not compile.
        const int r = std::visit([](const auto& c) {
            if constexpr (requires { c.r; }) return c.r;
            return -1;
        }, record);
        if (r != -1 && !maxHealth.count(r)) ++strangers;
        ++records;
    }
    void endSimFight() override {}
    void returnCityScene() override {}
    std::string fightSalt() override { return kTestSalt; }
    std::string toServerText(std::string_view utf8) override { return std::string(utf8); }
    void log(LogLevel, std::string_view) override {}

    std::map<int, double> maxHealth;
    std::map<int, double> healed;
    std::vector<Value> requests;
    int outOfBounds = 0;
    int strangers = 0;
    int records = 0;
    int replies = 0;
};

TEST(FightProperty, EveryFightEndsInTimeWithinBoundsAndWithAMatchingDigest) {
    const Value replies[] = {startReply("start_duel.json"), startReply("start_lose.json"),
                             startReply("start_long.json")};
    const int moves[] = {301, 302, 303, 304, 311, 999};
    int timeOuts = 0, wins = 0, losses = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        // Multiples of 50 take the long fight (40 seeds), other even seeds the duel (960) and odd
        // seeds the losing one (1000).
        const Value& reply = replies[seed % 50 == 0 ? 2 : seed % 2];
        CheckingEnv env;
        for (const char* role : {"role1", "role2"})
            env.maxHealth[reply[role]["_id"].asInt()] = reply[role]["_maxHealth"].asDouble();
        FightDriver driver(fixtureTables(), env, seed);
        // A separate generator, so the player's rolls do not shift the fight's own draws. Both
        // derive from the seed, so a reported seed replays the same fight.
        SeededRandom player(seed * 7919);
        driver.onFightSim(reply);
        driver.toSimFightCmd(command(55, 3));
        int id = 4;
        double wall = 0;
        // The 200 second cap ends the loop for a fight that never finishes, leaving the status
        // assertion to report its seed.
        while (driver.status() != s_status_ending && wall < 200) {
            // Of 1000 rolls, 12 send command 52, 6 send 57 and 2 send 51 with a position from -1
            // to 4. Each roll also runs a frame: 8 to 49 ms, or 500 ms for the top three.
            const int roll = player.getRandom(1000);
            if (roll < 12) driver.toSimFightCmd(command(52, id++, "zid", moves[player.getRandom(6)]));
            else if (roll < 18) driver.toSimFightCmd(command(57, id++));
            else if (roll < 20) driver.toSimFightCmd(command(51, id++, "pos", player.getRandom(6) - 1));
            // Mostly ordinary frames; now and then a stall of half a second.
            const double frame = roll >= 997 ? 0.5 : (8 + player.getRandom(42)) / 1000.0;
            driver.onSimFightTick(frame);
            wall += frame;
        }
        ASSERT_EQ(driver.status(), s_status_ending) << "seed " << seed;
        ASSERT_LT(driver.fightTime(), FightDriver::kTotalTime + 2000) << "seed " << seed;
        ASSERT_EQ(env.outOfBounds, 0) << "seed " << seed;
        ASSERT_EQ(env.strangers, 0) << "seed " << seed;
        ASSERT_EQ(env.requests.size(), 1u) << "seed " << seed;
        const std::string c = env.requests[0]["c"].asString();
        // Uses the text as sent, not the parsed summary, since writing the JSON again could change
        // its bytes and so the digest.
        ASSERT_EQ(env.requests[0]["s"].asString(), fightDigest(c, kTestSalt)) << "seed " << seed;
        Value summary;
        ASSERT_TRUE(Value::parse(c, summary)) << "seed " << seed;
        const int outcome = summary["aIsWin"].asInt();
        ASSERT_EQ(outcome, driver.aIsWin()) << "seed " << seed;
        if (outcome == 0) {
            ASSERT_GE(driver.fightTime(), FightDriver::kTotalTime) << "seed " << seed;
            ++timeOuts;
        } else {
            // Outcome 1 means A won, so B must have no health left; for -1 it is A.
            ASSERT_LE((outcome == 1 ? driver.roleB() : driver.roleA()).getHealth(), 0) << "seed " << seed;
            ++(outcome == 1 ? wins : losses);
        }
    }
    // The fixtures are meant to give every outcome.
    EXPECT_GT(wins, 0);
    // A zero count would mean that outcome's assertions above never ran.
    EXPECT_GT(losses, 0);
    EXPECT_GT(timeOuts, 0);
}

}  // namespace
}  // namespace vek::sfight::testing
