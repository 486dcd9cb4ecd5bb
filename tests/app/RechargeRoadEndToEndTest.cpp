// The recharge road as the shipped client plays it against the loopback peers: the wanderer
// opens the recharge window from the gold counter, buys the 30 yuan package, the order number
// comes from the game-tools peer, the payment stand-in notifies it, and the game server's
// pushes bring the new VIP level to the hub and the new total to the reopened window. Played
// with a known login ticket and payment key, neither reaches the log, nor does a signature.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/ClientProgram.h"
#include "app/PaymentStandIn.h"
#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Label.h"
#include "hub/MainUILayer.h"
#include "peers/game/GamePeer.h"
#include "peers/gametools/GameToolsPeer.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

constexpr const char* kLoginTicket = "road-login-ticket-3c9d51e0";
constexpr const char* kPaymentKey = "road-payment-key-a41f07b2";

// Sets an environment variable for one test.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~Environment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// True when `line` holds a run of 64 hex digits, the form of a signature.
bool holdsSignature(const std::string& line) {
    size_t run = 0;
    for (const char c : line) {
        run = std::isxdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
        if (run >= 64) return true;
    }
    return false;
}

TEST(RechargeRoadEndToEnd, APackageBoughtInTheWindowIsCreditedThroughThePeers) {
    Environment ticket("VEK_LOGIN_TICKET", kLoginTicket);
    Environment key("VEK_PAY_KEY", kPaymentKey);
    const ClientOptions options = testkit::roadOptions("recharge_road.json");
    std::ostringstream out;
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));

    // One order, issued and credited once, at the package's price.
    const std::vector<GameToolsPeer::Order> orders = program.gameToolsPeer()->orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].fen, 3000);
    EXPECT_TRUE(orders[0].credited);
    EXPECT_EQ(program.gameToolsPeer()->credits(), 1);
    const std::vector<PaymentStandIn::Payment>& payments = rt().get<PaymentStandIn>().payments();
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].orderNo, orders[0].number);
    EXPECT_EQ(payments[0].outcome, PaymentStandIn::Outcome::Credited);

    // The server's pushes: the purse, the total and the VIP level, on both sides.
    const std::optional<gamepeer::Role> role = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->record["gBase"]["pay"].asInt(), 900);
    EXPECT_EQ(shareVekMgr().getPlayerData().gBase["pay"].asInt(), 900);
    EXPECT_EQ(shareVekMgr().getPlayerData().gBase["gold"].asInt(), role->record["gBase"]["gold"].asInt());
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().vip, 3);
    EXPECT_EQ(GlobalData::getInstance().getFirstChargeState(1), 1);
    Ref<MainUILayer> hub = getMainUI();
    ASSERT_TRUE(hub);
    Ref<Label> vip = std::dynamic_pointer_cast<Label>(hub->getNode("vipLb"));
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->getString(), "3");

    for (const LogLine& line : rt().get<Log>().lines()) {
        EXPECT_EQ(line.text.find(kLoginTicket), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kPaymentKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("ticket="), std::string::npos) << line.text;
        EXPECT_FALSE(holdsSignature(line.text)) << line.text;
    }
    EXPECT_EQ(out.str().find(kLoginTicket), std::string::npos);
    EXPECT_EQ(out.str().find(kPaymentKey), std::string::npos);
}

}  // namespace
}  // namespace vek
