// One dungeon fight from its preparation to the result road: the preparation window saves the
// changed scheme, starts the fight once the save is accepted, the client simulation plays the
// duel on the host's frames, the fight scene plays its records, and its end opens the dungeon's
// result dialog; confirming that dialog reopens the chapter map in the city at the stage's chapter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneHost.h"
#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/CityScene.h"
#include "core/host/FightScene.h"
#include "core/host/TaskTrace.h"
#include "fight/BronzeReadyFightKf.h"
#include "fight/BronzeReadyFightLayer.h"
#include "fight/FightModule.h"
#include "fight/FightPrepKit.h"
#include "fight/FightPrepModule.h"
#include "fuben/FubenFightResult.h"
#include "fuben/FubenModule.h"
#include "map/MapModule.h"
#include "map/TranscriptMap.h"
#include "fight/FightKit.h"
#include "fight/FightLayer.h"
#include "sfight/FightSettings.h"
#include "sfight/SimFightModule.h"

namespace vek {
namespace {

using preptest::cellIndexOf;
using preptest::PrepWorld;
using testkit::json;

struct Opened {
    std::string name;
    Args args;
};

class PrepToResult : public ::testing::Test, public PrepWorld {
protected:
    PrepToResult() {
        sfight::FightSettings& settings = rt().get<sfight::FightSettings>();
        settings.fightSalt = "scenariosalt0000111122223333444455556666";
        settings.nextSeed = [] { return 77; };
        installFightTables();
        setRole(json(R"({
            "gBase": {"task": 1040, "taskState": 1, "sign": 0},
            "gRole": {"lev": 30, "player": "hero.s1"},
            "gOutKF": [{"_id": 301, "_bigLev": 1}, {"_id": 302, "_bigLev": 1}, {"_id": 303, "_bigLev": 1},
                       {"_id": 304, "_bigLev": 1}],
            "bag": [{"i": 5001, "c": 2}], "belt": [5001, 0, 0, 0, 0]})"));
        GlobalData::getInstance().setKf(1, {301, 302, 303, 0, 0});
        shareMap().setTable("fuben.data", json(R"({"10010": {"fset": 1, "times": 1, "setName": "青石镇外"}})"));

        sfight::registerSimFight();
        registerEntryPointsModule();
        registerModule("fight/FightModule", [] { registerFightModule(); });
        registerFightPrepModule();
        registerFubenModule();
        registerMapModule();
        requirequl();
        rt().get<SceneHost>().install();
        for (const char* name : {entryopen::HideAllBtn, entryopen::SetTranscriptMap}) {
            registerOpener(name, [this, name](const Args& a) { opened.push_back({name, a}); });
        }
    }

    // The simulation's fixture tables, with the names and goods kinds the preparation reads.
    static void installFightTables() {
        const Value bundle = fighttest::readRecords("sfight/tables.json");
        for (const char* name : {"daiji_noweapon", "daiji_weapon", "yidong", "pregedang_noweapon", "pregedang_weapon",
                                 "huifu", "siwang", "basezhaoshi", "gongjizhaoshi", "buff"}) {
            shareMap().setTable(std::string(name) + ".data", Value(bundle[name]));
        }
        Value out = Value(bundle["out"]);
        for (const std::string& id : out.keys()) out.update(id, [&](Value& art) { art.set("_kfName", "art " + id); });
        shareMap().setTable("out.data", out);
        Value prop = Value(bundle["prop"]);
        for (const char* id : {"5001", "5002", "5003"}) prop.update(id, [](Value& goods) { goods.set("t", 12); });
        shareMap().setTable("prop.data", prop);
    }

    // Frames of the host until `done` answers true (at most `limit` seconds of virtual time).
    template <class Done>
    bool runUntil(Done done, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return true;
            kit.step(1.0 / 60);
        }
        return done();
    }
    const Opened* find(const std::string& name) const {
        for (const Opened& o : opened) {
            if (o.name == name) return &o;
        }
        return nullptr;
    }

    std::vector<Opened> opened;
};

TEST_F(PrepToResult, FromThePreparationWindowThroughASimulatedFightToTheResultRoad) {
    // The stage window opens the preparation for stage 10010, normal difficulty.
    ASSERT_TRUE(openScreen("BronzeReadyFightLayer", Ref<Node>(), 1, 10010, 0));
    auto window = testkit::EngineKit::findFirst<BronzeReadyFightLayer>(kit.scene());
    ASSERT_TRUE(window);
    auto tab = std::dynamic_pointer_cast<BronzeReadyFightKf>(window->getCurShowLayer());
    ASSERT_TRUE(tab);
    tapCell(*tab->cells()[static_cast<size_t>(cellIndexOf(*tab, 304))]);
    tapSlot(*tab, 4);
    ASSERT_TRUE(kit.press(*tab, "onFight"));

    // The changed scheme is saved first; the fight starts once the save is accepted.
    ASSERT_EQ(sentCommands(), std::vector<int>{260});
    EXPECT_EQ(net.lastRequest(260)["kf"].asString(), "301,302,303,304,0");
    net.replyToLast(260, json(R"({"result": 0})"));
    const Value start = net.lastRequest(381);
    ASSERT_FALSE(start.isNull());
    EXPECT_EQ(start["fid"].asInt(), 10010);
    EXPECT_EQ(start["strong"].asInt(), 0);
    ASSERT_NE(s_simFight(), nullptr);

    // The server's start reply goes to the simulation, which queues the set-up records; the
    // host turns them into a fight scene on its next frame.
    Value startReply = fighttest::readRecords("sfight/start_duel.json");
    net.replyToLast(381, startReply);
    EXPECT_TRUE(kit.toasts().empty());
    ASSERT_TRUE(runUntil([] { return std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene()) != nullptr; }, 1));
    auto fightScene = std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene());
    ASSERT_TRUE(testkit::EngineKit::findFirst<FightLayer>(fightScene));

    // The duel plays on the host's frames until the simulation sends its end message.
    ASSERT_TRUE(runUntil([this] { return !net.lastRequest(99).isNull(); }, 240)) << "the duel never ended";
    net.replyToLast(99, json(R"({"result": 0, "FinishCourse": {"s": 5, "fo": {"win": 1, "fType": 12, "star": 3,
                                 "health": 100, "maxHealth": 3200, "exp": 40, "money": 90, "fid": 10010}}})"));
    EXPECT_EQ(s_simFight(), nullptr);
    EXPECT_EQ(sentCommands(), (std::vector<int>{260, 381, 99}));  // the in-fight commands stayed local

    // The playback reaches the finish record and opens the dungeon's result dialog.
    Ref<FubenFightResult> dialog;
    ASSERT_TRUE(runUntil([&] {
        dialog = testkit::EngineKit::findFirst<FubenFightResult>(rt().get<Director>().getRunningScene());
        return dialog != nullptr;
    }, 30)) << "no result dialog";
    EXPECT_EQ(dialog->getResultList().fType, 12);
    EXPECT_EQ(dialog->getResultList().star, 3);
    EXPECT_EQ(dialog->getNodeAs<Label>("exp")->getString(), "40");
    EXPECT_EQ(dialog->getNodeAs<Label>("money")->getString(), "90");

    // The dialog's OK returns to the city, where the dungeon's chapter map opens again.
    TaskTrace::getInstance().lastTranscriptId = 10010;
    ASSERT_TRUE(kit.press(*dialog, "onSure"));
    EXPECT_EQ(rt().get<Director>().getRunningScene()->getName(), "city");
    ASSERT_NE(find(entryopen::HideAllBtn), nullptr);
    const Opened* stored = find(entryopen::SetTranscriptMap);
    ASSERT_NE(stored, nullptr);
    auto map = std::dynamic_pointer_cast<TranscriptMap>(stored->args.as<Node>(1));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getParent(), rt().get<Director>().getRunningScene().get());
    EXPECT_EQ(map->openingStage(), 10010);
    EXPECT_EQ(map->currentChapter(), 1);
}

}  // namespace
}  // namespace vek
