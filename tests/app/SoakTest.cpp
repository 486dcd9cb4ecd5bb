// The client plays the main road again and again against the peers on loopback, back to login
// between rounds, for a bounded number of rounds and time: every request is answered and the
// live heap does not grow from round to round.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "app/ClientProgram.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/GameSession.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/ui/PopupLog.h"
#include "peers/game/GamePeer.h"
#include "peers/platform/PlatformPeer.h"
#include "sfight/FightSettings.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live heap bytes (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace vek {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 12;
constexpr auto kTimeBound = std::chrono::seconds(60);
// Live heap growth allowed per round, as the slope of the heap over the rounds after the first
// (which fills the tables and caches): the records the peers, the session and the HTTP library
// keep of each exchange take less, with the allocator's noise; one screen left behind each
// round takes more.
constexpr double kGrowthPerRound = 8 * 1024;

size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(Soak, TheMainRoadAgainAndAgainLosesNoReplyAndKeepsItsMemory) {
    std::ostringstream out;
    ClientOptions options;
    options.startPeers = true;
    options.memoryStores = true;
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    std::uint64_t seed = 1;
    rt().get<sfight::FightSettings>().nextSeed = [&seed] { return seed++; };
    std::string error;
    const std::optional<Script> script =
        ScriptDriver::readScript(std::string(VEK_RESOURCE_DIR) + "/scripts/main_road.json", error);
    ASSERT_TRUE(script) << error;

    // One account for every round; the game server forgets its role after each, so every round
    // logs in, creates a role and fights its first fight, and the peers keep nothing per round.
    const std::string user = "soaker";
    const std::string password = "pw-" + std::to_string(Clock::now().time_since_epoch().count());
    program.platformPeer()->setPassword(user, password);

    const auto deadline = Clock::now() + kTimeBound;
    std::vector<size_t> heap;
    int rounds = 0;
    for (; rounds < kRounds && Clock::now() < deadline; ++rounds) {
        program.playScript(*script, {{"user", user}, {"password", password}});
        while (program.frame() && Clock::now() < deadline) {
        }
        ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << "round " << rounds << "\n" << out.str();

        // No lost reply: nothing filed, nothing awaited, every request of the round answered.
        EXPECT_TRUE(rt().get<RequestRoad>().m_CallFuns().empty()) << rounds;
        EXPECT_TRUE(rt().get<RequestRoad>().m_CallFuns0().empty()) << rounds;
        const GameSession& session = rt().get<GameSession>();
        EXPECT_EQ(session.awaitingReplies(), 0u) << rounds;
        for (const GameSession::Exchange& exchange : session.traffic()) {
            EXPECT_TRUE(!exchange.sent || (exchange.answered && exchange.result == 0))
                << "round " << rounds << " cmd " << exchange.cmd << " id " << exchange.id;
        }

        program.gamePeer()->forgetRole("qk_" + user, 2);
        openScreen("backToLogin", false);
        for (int frame = 0; frame < 30; ++frame) program.frame();
        rt().get<Log>().clear();
        rt().get<PopupLog>().clear();
        out.str("");
        heap.push_back(liveHeapBytes());
    }
    ASSERT_GE(rounds, 4) << "too few rounds in the time bound";
    const GamePeer::Counts counts = program.gamePeer()->counts();
    EXPECT_EQ(counts.rolesCreated, rounds);
    EXPECT_EQ(counts.fightEndsAccepted, rounds);
    EXPECT_EQ(counts.refused, 0);

    // The least-squares slope of the heap over the rounds from the second on.
    const size_t n = heap.size() - 1;
    double meanX = 0;
    double meanY = 0;
    for (size_t i = 0; i < n; ++i) {
        meanX += static_cast<double>(i) / static_cast<double>(n);
        meanY += static_cast<double>(heap[i + 1]) / static_cast<double>(n);
    }
    double covariance = 0;
    double variance = 0;
    for (size_t i = 0; i < n; ++i) {
        covariance += (static_cast<double>(i) - meanX) * (static_cast<double>(heap[i + 1]) - meanY);
        variance += (static_cast<double>(i) - meanX) * (static_cast<double>(i) - meanX);
    }
    std::string trace;
    for (size_t bytes : heap) trace += std::to_string(bytes) + " ";
    EXPECT_LT(covariance / variance, kGrowthPerRound) << "live heap after each round: " << trace;
}

}  // namespace
}  // namespace vek
