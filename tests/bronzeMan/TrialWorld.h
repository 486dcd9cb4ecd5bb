#pragma once
// The trial screen on the shipped client: reached through the return road of a trial fight
// (addUIType 14) or the daily tasks' opener over the real hub, with four learned arts and
// replies built from a run's plain numbers.

#include <string>

#include "arena/ShippedWorld.h"
#include "bronzeMan/BronzeMainLayer.h"
#include "core/Openers.h"
#include "core/host/SkillBase.h"
#include "host/services/text/TextConversion.h"

namespace vek::trialtest {

// A 480 reply: `enemies` revealed, boxes 1 to `opened` opened and `canOpen` more cleared, the
// hero at `hp` of 1000, 2 resets at 30 gold, every learned art with 4 uses but 303 missing.
inline Value stateReply(int enemies, int opened, int canOpen, int hp) {
    Value reply = testkit::json(R"({"result": 0, "gold": 30, "maxHp": 1000, "count": 2, "buy": true,
        "surplus": {"301": 4, "302": 4, "311": 0}})");
    reply.set("hp", hp);
    reply.set("round", enemies - 1);
    Value box = Value::array();
    for (int stage = 1; stage <= 18; ++stage) {
        box.append(Value::object()
                       .set("i", 200 + stage)
                       .set("c", stage <= opened + canOpen ? 1 : 0)
                       .set("r", stage <= opened ? 1 : 0)
                       .set("m", 100 * stage));
    }
    reply.set("box", box);
    Value enemys = Value::array();
    for (int stage = 1; stage <= enemies; ++stage) {
        Value kf = Value::array();
        kf.append(Value::object().set("id", 301).set("lev", 2));
        kf.append(Value::object().set("id", 302 + stage % 3).set("lev", 1));
        enemys.append(Value::object()
                          .set("p", UTF8ToGB2312("铜人" + std::to_string(stage) + ".s2"))
                          .set("lev", 20 + stage)
                          .set("head", stage)
                          .set("round", stage)
                          .set("kf", kf));
    }
    reply.set("enemys", enemys);
    return reply;
}

class TrialWorld : public arenatest::ShippedWorld {
public:
    TrialWorld() {
        for (const int id : {301, 302, 303, 311}) {
            shareVekMgr().getPlayerData().gOutKF.push_back(
                SkillBase::fromJson(Value::object().set("_id", id).set("_lev", 1)));
        }
    }

    // The return road of a trial fight; the screen standing.
    Ref<BronzeMainLayer> open() {
        EXPECT_TRUE(openScreen("addUIType", 14));
        return testkit::EngineKit::findFirst<BronzeMainLayer>(scene());
    }
    Ref<BronzeMainLayer> openWith(const Value& reply) {
        Ref<BronzeMainLayer> trial = open();
        EXPECT_TRUE(net.replyToLast(BronzeMainLayer::MAIN_ID, reply));
        return trial;
    }
    // The daily tasks' road, which keeps the cached state.
    Ref<BronzeMainLayer> reopen() {
        EXPECT_TRUE(openScreen("BronzeMainLayer", 11, kNoTag));
        return testkit::EngineKit::findFirst<BronzeMainLayer>(scene());
    }

    static std::string text(const LayoutScreen& screen, const char* member) {
        auto label = screen.getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
};

}  // namespace vek::trialtest
