// The simulation behind the request road's seam.

#include <gtest/gtest.h>

#include "SfightKit.h"
#include "sfight/CommFight.h"

namespace vek::sfight::testing {
namespace {

// A scripted env whose simulation's last owner lets go of it when told it is no longer current.
class DroppingEnv final : public FightEnv {
public:
    void sendRequest(const Value& command) override { inner.sendRequest(command); }
    bool sendAsynPacket(const std::string& text) override { return inner.sendAsynPacket(text); }
    bool isConnectionOk() override { return true; }
    void deliverReply(int id, const Value& reply) override { inner.deliverReply(id, reply); }
    void forwardStartReply(ValueRef reply) override { inner.forwardStartReply(reply); }
    void addFightRecord(Course record) override { inner.addFightRecord(std::move(record)); }
    void endSimFight() override {
        ++*ended;
        owner->reset();
    }
    void returnCityScene() override {}
    std::string fightSalt() override { return kTestSalt; }
    std::string toServerText(std::string_view utf8) override { return std::string(utf8); }
    void log(LogLevel, std::string_view) override {}

    ScriptedEnv inner;
    Ref<SimFight>* owner = nullptr;
    int* ended = nullptr;
};

struct Held {
    Ref<SimFight> sim;
    DroppingEnv* env = nullptr;
    int ended = 0;
};

void make(Held& held) {
    auto env = std::make_unique<DroppingEnv>();
    held.env = env.get();
    env->owner = &held.sim;
    env->ended = &held.ended;
    held.sim = CommFight::create(fixtureTables(), 5, std::move(env));
}

TEST(CommFight, TakesRepliesAtPositionTwoAndRunsTheDuel) {
    Held held;
    make(held);
    held.sim->setServerCommand(command(381, 2, "fid", 1011));
    EXPECT_FALSE(held.sim->takenOver());
    held.sim->onFightSim(Args::of(Value(), startReply()));
    EXPECT_TRUE(held.sim->takenOver());
    held.sim->toSimFightCmd(command(55, 3));
    held.sim->onSimFightTick(1.0 / 60);
    EXPECT_EQ(held.env->inner.replies.size(), 1u);
    EXPECT_EQ(dynamic_cast<CommFight&>(*held.sim).driver().status(), s_status_fighting);
}

TEST(CommFight, OutlivesTheDropInsideItsOwnHandlers) {
    // The refused start: the road lets go of the simulation while it is still answering.
    Held refused;
    make(refused);
    Value no = Value::object();
    no.set("result", 1);
    refused.sim->onFightSim(Args::of(Value(), no));
    EXPECT_EQ(refused.ended, 1);
    EXPECT_EQ(refused.sim, nullptr);

    // The end reply, with commands still waiting to be answered after the drop.
    Held held;
    make(held);
    Ref<SimFight> sim = held.sim;
    auto& fight = dynamic_cast<CommFight&>(*sim);
    sim->onFightSim(Args::of(Value(), startReply()));
    sim->toSimFightCmd(command(55, 3));
    sim->onSimFightTick(0);
    fight.driver().roleB().setHealth(0, fight.driver().mask());
    fight.driver().onDead(fight.driver().roleB());
    for (int i = 0; i < 300 && fight.driver().status() == s_status_fighting; ++i) sim->onSimFightTick(1.0 / 60);
    ASSERT_EQ(fight.driver().status(), s_status_ending);
    sim->toSimFightCmd(command(51, 9, "pos", 0));
    CommFight* raw = &fight;
    sim.reset();  // only the road's reference is left
    Value answer = Value::object();
    answer.set("result", 0);
    raw->onFinishFight(Args::of(Value(), answer));  // drops the last reference mid-call
    EXPECT_EQ(held.ended, 1);
    EXPECT_EQ(held.sim, nullptr);
}

}  // namespace
}  // namespace vek::sfight::testing
