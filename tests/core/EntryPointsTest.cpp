/*
 * Drives the entry points that other parts of the game call to come back from a fight, show a
 * result, open a door or start a scene, and checks which screens they open and with which
 * arguments. Every screen is replaced by a recorder, and a recorded call keeps its name and
 * arguments in order. Openers that ask for something, such as the open map, answer through an
 * OpenerAnswer and are not recorded. The state behind the decisions lives in shared objects: role
 * data, the quest tracer, the city shown and the global data. Tests set it before the call,
 * because the entry points read it while they run. For screens, argument 1 is the z order and 2
 * the tag, and their own values start at 3.
 */
#include "core/EntryPoints.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// One recorded opener call, with its own copy of the arguments, so they can be checked after the
// entry point has returned.
struct Opened {
    std::string name;
    Args args;
};

// An unlock model that records its questions and answers as told.
class FakeUnlockModel : public GlobalData::UnlockModel {
public:
    bool updateOpenUi(int num) override {
        asked.push_back(num);
        return answer;
    }
    std::vector<int> asked;
    // True lets a return go on to its screen; false says that a guide has started, and the return
    // then opens nothing.
    bool answer = true;
};

// A city with a hub whose map slots the recording openers keep, the tracer's chapter table,
// and a recorder in place of every screen of the other subsystems.
class ReturnRoads : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the recorders, so that a recorder wins wherever both register the same
        // name.
        registerEntryPoints();
        const char* recorded[] = {
            entryopen::FactionFightResult, entryopen::ArenaFightResult, entryopen::FubenFightResult,
            entryopen::BronzeFightResult,  entryopen::WudouFightResult, entryopen::ArenaMainLayer,
            entryopen::BronzeMainLayer,    entryopen::LetterLayer,      entryopen::FactionMainLayer,
            entryopen::WudouLayer,         entryopen::CanWuLayer,       entryopen::ShopWindow,
            entryopen::JmWindow,           entryopen::WuxueLayer,       entryopen::QhWindow,
            entryopen::XinfaMainLayer,     entryopen::WorldMapGoToCity, entryopen::WorldMapGoToTranscript,
            entryopen::FubenWLayer,        entryopen::TraceTranscript,  entryopen::TraceNpc,
            entryopen::HideAllBtn,         entryopen::HideMapBtn,       entryopen::StartFightScene,
            entryopen::AddQulFightTalk,
        };
        for (const char* name : recorded) record(name);
        // Besides recording, it creates a node, so a later GetTranscriptMap in the same call finds
        // the map open. The world map below works the same way.
        registerOpener(entryopen::TranscriptMap, [this](const Args& a) {
            opened.push_back({entryopen::TranscriptMap, a});
            transcriptMap = Node::create();
        });
        registerOpener(entryopen::WorldMap, [this](const Args& a) {
            opened.push_back({entryopen::WorldMap, a});
            worldMap = Node::create();
        });
        // A null node in the answer tells the entry point that the map is closed.
        registerOpener(entryopen::GetMap, [this](const Args& a) {
            if (auto answer = a.as<OpenerAnswer>(1)) answer->node = worldMap;
        });
        registerOpener(entryopen::GetTranscriptMap, [this](const Args& a) {
            if (auto answer = a.as<OpenerAnswer>(1)) answer->node = transcriptMap;
        });
        // Adds a real child with the tag it was given, because the replacement of an open dialogue
        // is done on the scene's children and a mere record could not show it.
        registerOpener(entryopen::NpcDialog, [this](const Args& a) {
            opened.push_back({entryopen::NpcDialog, a});
            kit.scene()->addChild(Node::create(), a.integer(1), a.integer(2));
        });
        // The stage table: "fset" is the chapter of a stage. 10990 names chapter 42, for which no
        // city is known, and 12345 is left out on purpose for the case without a record.
        shareMap().setTable("fuben.data", json(R"({
            "10010": {"fset": 1}, "10230": {"fset": 3}, "10470": {"fset": 6}, "10480": {"fset": 6},
            "10610": {"fset": 7}, "10990": {"fset": 42}})"));
        // Quest 1040 lies past 1030, so the unlock model is not asked unless a test sets an
        // earlier quest.
        setRole(1040, 0);
        // The maker hands out the fixture's own model, so a test can change the answer and read
        // the questions afterwards.
        GlobalData::setUnlockModelMaker([this] { return unlock; });
    }

    void record(const char* name) {
        // Keeps the pointer, not a copy of the text, so the name has to outlive the opener; the
        // constants passed here do.
        registerOpener(name, [this, name](const Args& a) { opened.push_back({name, a}); });
    }

    // Replaces the whole player data, not just the two quest members. The default stage 10230 is
    // the one on which the chapter map opens when a door call names no stage.
    void setRole(int task, int sign, int nowFightFubenId = 10230) {
        Value role = json(R"({"gBase": {}, "gRole": {"lev": 20}})");
        role.update("gBase", [&](Value& base) {
            base.set("task", task);
            base.set("sign", sign);
        });
        role.set("nowFightFubenId", nowFightFubenId);
        shareVekMgr().setPlayerData(PlayerData(role));
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Opened& o : opened) out.push_back(o.name);
        return out;
    }
    // Gives the first call of that name, or null. The pointer leads into the vector, so it is good
    // only until the next opener call or clear.
    const Opened* find(const std::string& name) const {
        for (const Opened& o : opened) {
            if (o.name == name) return &o;
        }
        return nullptr;
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    std::vector<Opened> opened;
    Ref<Node> worldMap;
    Ref<Node> transcriptMap;
    Ref<FakeUnlockModel> unlock = std::make_shared<FakeUnlockModel>();
};

// ---- addUIType

struct ReturnCase {
    int code;
    // Only code 15 is tried with two kinds: 1 leads to the letters, 2 to the faction screen.
    int pvpType;
    std::vector<std::string> opens;  // in order, the hub's calls included
    int zOrder;
    int tag;
    bool defeatMode;
};

TEST_F(ReturnRoads, EachCodeOpensItsScreenAtZ15WithItsTag) {
    const ReturnCase cases[] = {
        {10, 1, {entryopen::HideAllBtn, entryopen::ArenaMainLayer}, 15, kNoTag, false},
        {14, 1, {entryopen::HideAllBtn, entryopen::BronzeMainLayer}, 15, kNoTag, false},
        {15, 1, {entryopen::HideAllBtn, entryopen::LetterLayer}, 15, 1001, false},
        {15, 2, {entryopen::HideAllBtn, entryopen::FactionMainLayer}, 15, 200, false},
        {2, 1, {entryopen::HideMapBtn, entryopen::FactionMainLayer}, 15, 200, false},
        {16, 1, {entryopen::WudouLayer}, 15, kNoTag, false},
        {1001, 1, {entryopen::CanWuLayer}, 15, kNoTag, true},
        {1002, 1, {entryopen::ShopWindow}, 15, kNoTag, true},
        {1003, 1, {entryopen::JmWindow}, 15, 600, true},
        {1004, 1, {entryopen::WuxueLayer}, 15, 100, true},
        {1005, 1, {entryopen::QhWindow}, 15, 300, true},
        {1006, 1, {entryopen::XinfaMainLayer}, 15, 700, true},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " pvp " + std::to_string(c.pvpType));
        opened.clear();
        // Has to be set before the call, which picks the screen for code 15 by it.
        GlobalData::getInstance().setPvpType(c.pvpType);
        entry::addUIType(c.code);
        // An ASSERT rather than an EXPECT, since the next line reads the last element and needs
        // one to be there.
        ASSERT_EQ(names(), c.opens);
        const Args& args = opened.back().args;
        EXPECT_EQ(args.integer(1), c.zOrder);
        EXPECT_EQ(args.integer(2), c.tag);
        // The defeat flag is the last argument of a window reopened from the defeat advice.
        EXPECT_EQ(args.size() > 2 && args.boolean(args.size()), c.defeatMode);
    }
}

TEST_F(ReturnRoads, DefeatWindowsOpenOnTheTabsTheAdviceNames) {
    entry::addUIType(1002);
    entry::addUIType(1003);
    entry::addUIType(1005);
    ASSERT_EQ(opened.size(), 3u);
    // Argument 3, the first after z order and tag, chooses the tab: a name for the shop, an index
    // for the other two windows.
    EXPECT_EQ(opened[0].args.text(3), "medicine");
    EXPECT_EQ(opened[1].args.integer(3), 0);  // the meridian tab
    EXPECT_EQ(opened[2].args.integer(3), 1);  // the enhancement tab
}

// 13 is a known fight kind for addQulFightResult but not a return code. Code 15 with sparring kind
// 3 finds no screen either; the hub call that hides the buttons must then be left out, or the
// player would face an empty hub.
TEST_F(ReturnRoads, UnknownCodesAndUnknownSparringKindsOpenNothing) {
    entry::addUIType(0);
    entry::addUIType(13);
    entry::addUIType(99);
    GlobalData::getInstance().setPvpType(3);
    entry::addUIType(15);
    EXPECT_TRUE(names().empty()) << "no screen, so the hub hides nothing";
    EXPECT_TRUE(kit.toasts().empty());
    EXPECT_TRUE(kit.logContains("restart layer--------------99"));
}

TEST_F(ReturnRoads, TrialReturnClearsTheCachedTrialStateBeforeTheScreenOpens) {
    GlobalData::getInstance().setBroneData(json(R"({"surplus": {"101": 2}})"));
    bool clearedFirst = false;
    // Takes the place of the fixture's recorder for this name. The check has to run inside the
    // opener, because looking after the return could not tell whether the clearing came first.
    registerOpener(entryopen::BronzeMainLayer,
                   [&](const Args&) { clearedFirst = GlobalData::getInstance().getBroneData().isNull(); });
    entry::addUIType(14);
    EXPECT_TRUE(clearedFirst);
}

TEST_F(ReturnRoads, DungeonReturnReopensTheChapterMapUnlessAQuestTraceRuns) {
    struct Case {
        bool traceFuben;
        bool traceGoods;
        bool opens;
    };
    // Only a stage trace without a goods trace keeps the map closed; when both run it opens, as it
    // does with neither.
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.traceFuben) + std::to_string(c.traceGoods));
        opened.clear();
        TaskTrace& trace = TaskTrace::getInstance();
        trace.isTraceFuben = c.traceFuben;
        trace.isTraceGoods = c.traceGoods;
        // The stage on which the reopened map is expected, passed as its argument 3.
        trace.lastTranscriptId = 20130;
        entry::addUIType(12);
        if (!c.opens) {
            EXPECT_TRUE(opened.empty());
            continue;
        }
        ASSERT_EQ(names(), (std::vector<std::string>{entryopen::HideAllBtn, entryopen::TranscriptMap}));
        EXPECT_EQ(opened[1].args.integer(3), 20130);
    }
}

// A pure rule, so no fixture is needed. Quest 1030 is the last that asks. From the asking case of
// 1020, 1019 and a win, changing the mark to 1020 or the win to a loss is enough to stop it, and
// so is quest 1031.
TEST(ReturnGuideCheck, AsksOnlyWhenAllThreeConditionsHold) {
    struct Case {
        int quest;
        int mark;
        bool won;
        bool asks;
    };
    const Case cases[] = {
        {1020, 1019, true, true},  {1030, 1019, true, true},  {1031, 1019, true, false},
        {1020, 1020, true, false}, {1020, 1019, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(returnAsksUnlockModel(c.quest, c.mark, c.won), c.asks) << c.quest << " " << c.mark << " " << c.won;
    }
}

TEST_F(ReturnRoads, AGuideStartedByTheUnlockModelReopensNothing) {
    setRole(1020, 1019);
    GlobalData::getInstance().setFubenIsSuccess(true);
    // Rules out the other reason for opening nothing: a running stage trace would also keep the
    // chapter map closed.
    TaskTrace::getInstance().isTraceFuben = false;
    unlock->answer = false;
    entry::addUIType(12);
    // The question put to the model is number 10, although the return code is 12.
    EXPECT_EQ(unlock->asked, std::vector<int>{10});
    EXPECT_TRUE(opened.empty());

    // The same return with the other answer opens the map, which shows that the answer alone made
    // the difference. The model is asked anew each time.
    unlock->answer = true;
    entry::addUIType(12);
    EXPECT_EQ(unlock->asked, (std::vector<int>{10, 10}));
    EXPECT_EQ(names(), (std::vector<std::string>{entryopen::HideAllBtn, entryopen::TranscriptMap}));
}

TEST_F(ReturnRoads, PastQuest1030TheUnlockModelIsNeverAsked) {
    setRole(1031, 1019);
    GlobalData::getInstance().setFubenIsSuccess(true);
    // A model that was asked would stop the return, so the arena screen opening confirms that the
    // quest check comes first.
    unlock->answer = false;
    entry::addUIType(10);
    EXPECT_TRUE(unlock->asked.empty());
    EXPECT_NE(find(entryopen::ArenaMainLayer), nullptr);
}

// ---- addQulFightResult

TEST_F(ReturnRoads, EachFightKindOpensItsResultDialogWithTheRecord) {
    // Kinds 14 and 15 share one dialog. The whole record is handed on as argument 3, so the dialog
    // can read members that the entry point itself does not look at.
    const std::pair<int, const char*> cases[] = {
        {2, entryopen::FactionFightResult}, {10, entryopen::ArenaFightResult},  {12, entryopen::FubenFightResult},
        {14, entryopen::BronzeFightResult}, {15, entryopen::BronzeFightResult}, {16, entryopen::WudouFightResult},
    };
    for (const auto& [fType, dialog] : cases) {
        SCOPED_TRACE(fType);
        opened.clear();
        Value record = json(R"({"win": 1, "star": 3})");
        record.set("fType", fType);
        EXPECT_TRUE(entry::addQulFightResult(record));
        ASSERT_EQ(names(), std::vector<std::string>{dialog});
        EXPECT_EQ(opened[0].args.integer(2), kNoTag);
        EXPECT_EQ(opened[0].args.value(3)["fType"].asInt(), fType);
        EXPECT_EQ(opened[0].args.value(3)["star"].asInt(), 3);
    }
    EXPECT_EQ(net.requestCount(), 0u);
}

// Kind 13 means the fight goes on: instead of a dialog the next enemy is requested, and the call
// still returns true because the record was handled.
TEST_F(ReturnRoads, AnotherEnemyFollowsWithCommand382AndNoDialog) {
    EXPECT_TRUE(entry::addQulFightResult(json(R"({"fType": 13, "win": 1})")));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(net.requestCount(), 1u);
    const Value next = net.lastRequest(382);
    EXPECT_EQ(next["cmd"].asInt(), 382);
    EXPECT_EQ(next.keys().size(), 3u) << next.toCompactString();  // cmd, id and cid only
    EXPECT_TRUE(kit.logContains("\"fType\":13"));
}

TEST_F(ReturnRoads, OtherFightKindsDoNothing) {
    // An unknown kind, 0, a record without a kind and a reply that is not an object all end the
    // same way, with false and no side effect.
    for (const char* record : {R"({"fType": 99})", R"({"fType": 0})", R"({})", R"([1, 2])"}) {
        EXPECT_FALSE(entry::addQulFightResult(json(record))) << record;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(net.requestCount(), 0u);
}

TEST_F(ReturnRoads, AResultDialogThatIsNotThereOpensNothingAndSaysSo) {
    // Registering null takes the recorder away, as if the dialog's module had never been set up.
    registerOpener(entryopen::FubenFightResult, nullptr);
    EXPECT_FALSE(entry::addQulFightResult(json(R"({"fType": 12, "win": 1})")));
    // The failure also has to come through the opener, so a caller that goes by name learns that
    // nothing was shown.
    EXPECT_FALSE(openScreen("addQulFightResult", json(R"({"fType": 12, "win": 1})")));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(kit.logContains("no result dialog"));
}

TEST_F(ReturnRoads, TheFightScenesOpenerReachesTheResultRoad) {
    // The fight scene knows this road only by its name, so the text must stay as it is registered.
    EXPECT_TRUE(openScreen("addQulFightResult", json(R"({"fType": 12, "win": 0})")));
    EXPECT_NE(find(entryopen::FubenFightResult), nullptr);
}

// ---- addQulOpenDoor

struct DoorCase {
    const char* what;
    int fid, sceneId, npcId, cityShown;
    bool chapterOpen, worldOpen;
    std::vector<std::string> opens;
    // Looked at only when a chapter map opens; 0 in the other cases is a filler.
    int chapterStage;          // when a chapter map opens
    // Empty when no walk is expected, and then not checked.
    std::vector<int> goTo;     // the arguments of the world map's walk
    int traceFuben;            // -1 unchanged, else the flag after the call
};

TEST_F(ReturnRoads, OpenDoorBranches) {
    const std::string H = entryopen::HideAllBtn, T = entryopen::TranscriptMap, W = entryopen::WorldMap;
    const std::string GC = entryopen::WorldMapGoToCity, GT = entryopen::WorldMapGoToTranscript;
    // A stage goes before an npc, and an npc counts only with a scene. What lies in the city shown
    // opens the chapter map, anything else the world map with a walk, and a map already open is
    // left alone. 20230 has no row in the table yet takes the road of 10230. Stages 10470 and
    // 10480 belong to city 6000 but open directly from 6602 as well; 10610, also of 6000, does
    // not. Naming a stage sets the trace flag, naming nothing clears it, and an npc leaves it as
    // it was.
    const DoorCase cases[] = {
        {"npc in the city shown", 0, 6602, 7, 6602, false, false, {H, T}, 10230, {}, -1},
        {"npc in the city shown, chapter map open", 0, 6602, 7, 6602, true, false, {}, 0, {}, -1},
        {"npc elsewhere", 0, 6000, 7, 6602, false, false, {H, W, GC}, 0, {6000}, -1},
        {"npc elsewhere, world map open", 0, 6000, 7, 6602, false, true, {}, 0, {}, -1},
        {"stage in the city shown", 10230, 0, 0, 6602, false, false, {H, T}, 10230, {}, 1},
        {"elite stage in the city shown", 20230, 0, 0, 6602, false, false, {H, T}, 20230, {}, 1},
        {"stage in the city shown, chapter map open", 10230, 0, 0, 6602, true, false, {}, 0, {}, 1},
        {"door stage 10470 in 6602", 10470, 0, 0, 6602, false, false, {H, T}, 10470, {}, 1},
        {"door stage 10480 in 6602", 10480, 0, 0, 6602, false, false, {H, T}, 10480, {}, 1},
        {"door stage 10470, chapter map open", 10470, 0, 0, 6602, true, false, {}, 0, {}, 1},
        {"door stage 10470 seen from 6601", 10470, 0, 0, 6601, false, false, {H, W, GT}, 0, {6000, 10470}, 1},
        {"other stage 10610 in 6602", 10610, 0, 0, 6602, false, false, {H, W, GT}, 0, {6000, 10610}, 1},
        {"stage elsewhere, world map open", 10610, 0, 0, 6602, false, true, {}, 0, {}, 1},
        {"stage whose chapter has no city", 10990, 0, 0, 6602, false, false, {H, W}, 0, {}, 1},
        {"stage without a record", 12345, 0, 0, 6602, false, false, {H, W}, 0, {}, 1},
        {"nothing named", 0, 0, 0, 6602, false, false, {H, T}, 10230, {}, 0},
        {"npc without a scene", 0, 0, 7, 6602, false, false, {H, T}, 10230, {}, 0},
        {"nothing named, chapter map open", 0, 0, 0, 6602, true, false, {}, 0, {}, 0},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        corehost::CityScene::getCityScene().setSceneId(c.cityShown);
        // Both maps are set anew for each case, because the recording openers of the case before
        // may have left one open.
        transcriptMap = c.chapterOpen ? Node::create() : nullptr;
        worldMap = c.worldOpen ? Node::create() : nullptr;
        // Starts from the opposite of the expected value, so a call that never touches the flag
        // cannot pass. For -1 it starts true and has to stay so.
        TaskTrace::getInstance().isTraceFuben = c.traceFuben == 1 ? false : true;
        const bool before = TaskTrace::getInstance().isTraceFuben;

        entry::addQulOpenDoor(c.fid, c.sceneId, c.npcId);

        ASSERT_EQ(names(), c.opens);
        if (const Opened* map = find(entryopen::TranscriptMap)) {
            EXPECT_EQ(map->args.integer(3), c.chapterStage);
        }
        if (!c.goTo.empty()) {
            // The walk is the last call made, after the world map has opened. Its values begin at
            // argument 1, with no z order or tag before them, hence i + 1.
            const Args& walk = opened.back().args;
            ASSERT_EQ(walk.size(), c.goTo.size());
            for (size_t i = 0; i < c.goTo.size(); ++i) EXPECT_EQ(walk.integer(i + 1), c.goTo[i]);
        }
        EXPECT_EQ(TaskTrace::getInstance().isTraceFuben, c.traceFuben == -1 ? before : c.traceFuben == 1);
    }
}

TEST_F(ReturnRoads, OpenDoorAsksTheTracerForTheChapterCityOnceOneAnswers) {
    std::vector<int> chapters;
    // Once this opener exists, its number replaces the default list. Argument 2 is the chapter, 7
    // for stage 10610. As the answer equals the city shown, the chapter map opens, where the same
    // stage led to a world map walk in the branches above.
    registerOpener(entryopen::TraceGetCity, [&](const Args& a) {
        chapters.push_back(a.integer(2));
        if (auto answer = a.as<OpenerAnswer>(1)) answer->number = 6602;
    });
    corehost::CityScene::getCityScene().setSceneId(6602);
    entry::addQulOpenDoor(10610, 0, 0);  // chapter 7: 6000 by the default list, 6602 by this tracer
    EXPECT_EQ(chapters, std::vector<int>{7});
    EXPECT_EQ(names(), (std::vector<std::string>{entryopen::HideAllBtn, entryopen::TranscriptMap}));
}

// ---- the other entry points

TEST_F(ReturnRoads, StageWindowGetsItsSixValuesAtZ101AfterTheHubHidesItsButtons) {
    entry::addQulFubenData(10230, 3, 2, 1, 4, 5);
    ASSERT_EQ(names(), (std::vector<std::string>{entryopen::HideAllBtn, entryopen::FubenWLayer}));
    const Args& a = opened[1].args;
    // Z order and tag, then the six values in the order of the call, which is why the loop below
    // starts at argument 3.
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a.integer(1), 101);
    const int values[] = {10230, 3, 2, 1, 4, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.integer(i + 3), values[i]);
}

TEST_F(ReturnRoads, ANewDialogueReplacesTheOneStillOpen) {
    entry::addQulTask(301, 12, "npc", "hello");
    entry::addQulTask(302, 13, "npc2", "again");
    int tagged = 0;
    // Counts the real children the NpcDialog recorder added. If the first dialogue were not
    // removed, there would be two with tag 2000.
    for (const Ref<Node>& child : kit.scene()->getChildren()) tagged += child->getTag() == 2000 ? 1 : 0;
    EXPECT_EQ(tagged, 1);
    ASSERT_EQ(opened.size(), 2u);
    const Args& a = opened[1].args;
    EXPECT_EQ(a.integer(1), 11);
    EXPECT_EQ(a.integer(2), 2000);
    // The second call's values have to arrive, not those of the dialogue it replaced.
    EXPECT_EQ(a.integer(3), 302);
    EXPECT_EQ(a.integer(4), 13);
    EXPECT_EQ(a.text(5), "npc2");
    EXPECT_EQ(a.text(6), "again");
}

TEST_F(ReturnRoads, VideoEndStartsTheFirstFightWithExactlyItsThreeMembers) {
    entry::videoEnd();
    EXPECT_EQ(corehost::CityScene::getCityScene().sFightMap, 1);
    EXPECT_TRUE(TaskTrace::getInstance().isTraceFuben);
    const Value start = net.lastRequest(381);
    EXPECT_EQ(start["fid"].asInt(), 10010);
    // The type is checked apart from the value, so a member of another type that merely reads as 0
    // would not pass.
    EXPECT_TRUE(start["strong"].isInt());
    EXPECT_EQ(start["strong"].asInt(), 0);
    std::vector<std::string> keys = start.keys();
    // Sorted because the order of the members is of no interest; the exact list also catches an
    // extra one. "cmd", "id" and "cid" come from the road, the other two from the call.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"cid", "cmd", "fid", "id", "strong"}));
}

TEST_F(ReturnRoads, ThinForwardersReachTheirOwners) {
    entry::addQulHideMapBtn();
    entry::addQulTraceFuben(10230);
    entry::addQulTraceNpc(6602, 7);
    // Held here so that the scene that arrives can be compared by identity.
    Ref<Scene> fightScene = Scene::create();
    entry::StartFightScene(fightScene);
    entry::addQulFightTalk(10010, 1);
    // One call each, in the order made: the forwarders add no hiding of buttons and open nothing
    // else.
    ASSERT_EQ(names(), (std::vector<std::string>{entryopen::HideMapBtn, entryopen::TraceTranscript,
                                                 entryopen::TraceNpc, entryopen::StartFightScene,
                                                 entryopen::AddQulFightTalk}));
    // These hand their values on from argument 1.
    EXPECT_EQ(opened[1].args.integer(1), 10230);
    EXPECT_EQ(opened[2].args.integer(1), 6602);
    EXPECT_EQ(opened[2].args.integer(2), 7);
    EXPECT_EQ(opened[3].args.as<Scene>(1), fightScene);
    EXPECT_EQ(opened[4].args.integer(1), 10010);
    EXPECT_EQ(opened[4].args.integer(2), 1);
}

TEST_F(ReturnRoads, ClickOnAPlayerOnlyLogsAndExitClearsTheCache) {
    entry::ClickScenePlayer(3, "rival", 2, 30, 77);
    EXPECT_TRUE(kit.logContains("rival"));
    EXPECT_TRUE(opened.empty());
    // Set to 2 because 1 is the value after clearing; starting from 1, the check below would pass
    // without any clearing.
    GlobalData::getInstance().setPvpType(2);
    openScreen("exitClearData");
    EXPECT_EQ(GlobalData::getInstance().getPvpType(), 1);
}

TEST_F(ReturnRoads, CityReturnReopensThroughAddUIType) {
    // The city scene keeps the code and passes it on to addUIType, which works only because SetUp
    // registered the entry points. 16 is a convenient code, as it opens a single screen without a
    // call to the hub.
    corehost::CityScene::returnSceneWihtType(16);
    EXPECT_EQ(corehost::CityScene::getCityScene().returnCodes(), std::vector<int>{16});
    EXPECT_NE(find(entryopen::WudouLayer), nullptr);
}

}  // namespace
}  // namespace vek
