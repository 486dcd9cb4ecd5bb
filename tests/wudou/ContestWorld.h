#pragma once
// The contest screen on the shipped client with the shipped string table: a role of school 1
// with 420 contest points and a filled contest scheme, reached from the hub's contest button
// or by the return road of a contest fight (addUIType 16).

#include <string>

#include "arena/ShippedWorld.h"
#include "core/Openers.h"
#include "core/host/GameDataSingle.h"
#include "testkit/CityKit.h"
#include "wudou/WudouLayer.h"

namespace vek::contesttest {

class ContestWorld : public arenatest::ShippedWorld {
public:
    ContestWorld() : ShippedWorld(0, testkit::shippedSettings()) {
        net.push("g.base2", testkit::json(R"({"zhiye": 1, "wudou": 420})"));
        setScheme({311, 0, 0, 0, 0});
        net.clearRequests();
    }

    void setScheme(const std::array<int, 5>& ids) {
        Value list = Value::array();
        for (const int id : ids) list.append(id);
        net.push("g.kf", Value::object().set("7", list));
    }
    void setPurse(int money, int gold) {
        shareVekMgr().getPlayerData().gBase.set("money", money);
        shareVekMgr().getPlayerData().gBase.set("gold", gold);
    }

    // The hub's contest button; the screen standing.
    Ref<WudouLayer> openFromHub() {
        hub->onWulin();
        return contest();
    }
    // The return road of a contest fight.
    Ref<WudouLayer> openAfterFight() {
        EXPECT_TRUE(openScreen("addUIType", 16));
        return contest();
    }
    Ref<WudouLayer> contest() { return testkit::EngineKit::findFirst<WudouLayer>(scene()); }
    // An opened screen whose 507 was answered with a rate of 1.
    Ref<WudouLayer> opened() {
        Ref<WudouLayer> screen = openFromHub();
        EXPECT_TRUE(net.replyToLast(WudouLayer::INFO_ID, testkit::json(R"({"result": 0, "rate": 1})")));
        return screen;
    }
    // A search under way: an entry of `pid` answered with `searchTime`.
    void search(WudouLayer& screen, int pid, int searchTime) {
        setPurse(100000, 1000);
        if (pid == kGoldArena) {
            screen.onRight();
        } else {
            screen.onLeft();
        }
        EXPECT_TRUE(net.replyToLast(WudouLayer::ENTER_ID, Value::object().set("result", 0).set("searchTime", searchTime)));
    }
    void match(const Value& enemy) {
        if (!enemy.isNull()) net.serverMessage(Value::object().set("enemyInfo", enemy));
        net.notice("g.wdBegin");
    }

    static bool hold() { return rt().get<GameDataSingle>().getIsDelayFight(); }
    static std::string text(const LayoutScreen& screen, const char* member) {
        auto label = screen.getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
};

}  // namespace vek::contesttest
