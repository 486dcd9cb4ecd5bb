/*
 * Carries out named calls that open or restore screens: the way back after a fight, fight results,
 * stage windows, dialogues and doors. registerEntryPoints binds the names to functions in the
 * entry namespace. Those gather the current state, let rule functions such as returnScreenFor and
 * openDoorDecision choose, and then open the result. The rules only look at their arguments.
 * Screens that take the hub's place go through openOverHub, which gives the hub its buttons back
 * when nothing opens.
 */
#include "core/EntryPoints.h"

#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "core/Pack.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

constexpr int kStageWindowZOrder = 101;
constexpr int kDialogueZOrder = 11;
constexpr int kDialogueTag = 2000;
constexpr int kGuideQuestLimit = 1030;
constexpr int kGuideCheckStep = 10;
constexpr int kIntroStage = 10010;
constexpr int kDoorCity = 6602;

// openScreen does not hand back a node, so the opener writes it into an answer object that both
// sides share.
Ref<Node> askHubSlot(const char* name) {
    auto answer = std::make_shared<OpenerAnswer>();
    openScreen(name, answer);
    return answer->node;
}

std::optional<int> chapterCity(int chapter) {
    auto answer = std::make_shared<OpenerAnswer>();
    // A registered opener has the last word: when it leaves the number empty, the result is empty
    // too. The default table is used only when no such opener exists.
    if (rt().get<Openers>().has(entryopen::TraceGetCity)) {
        openScreen(entryopen::TraceGetCity, answer, chapter);
        return answer->number;
    }
    return defaultChapterCity(chapter);
}

// Opens a screen of another subsystem, making room on the hub first as `hubFirst` says. The
// hub gives up its buttons only for a screen that is there; when none opens the buttons stay
// (or come back) and the player is told the feature is not open.
bool openOverHub(ReturnScreen::HubFirst hubFirst, const std::string& name, const Args& args) {
    using H = ReturnScreen::HubFirst;
    // Checked before the hub is touched, so a missing screen does not make the buttons vanish and
    // return.
    if (!rt().get<Openers>().has(name)) {
        logWarn("return road: no screen \"" + name + "\" to open");
        toastFeatureClosed();
        return false;
    }
    if (hubFirst == H::HideAllBtn) openScreen(entryopen::HideAllBtn);
    if (hubFirst == H::HideMapBtn) openScreen(entryopen::HideMapBtn);
    // A registered opener can still fail. The hub then gets back exactly what was hidden above, by
    // the show call that matches the hide call.
    if (openScreenWith(name, args)) return true;
    if (hubFirst == H::HideAllBtn) openScreen(entryopen::ShowAllBtn);
    if (hubFirst == H::HideMapBtn) openScreen(entryopen::ShowMapBtn);
    toastFeatureClosed();
    return false;
}

bool openWindow(ReturnScreen::HubFirst hubFirst, const std::string& name, int zOrder, int tag, const Args& extra = {}) {
    Args args = Args::of(zOrder, tag);
    // Args count from 1, hence the loop's bounds. The extras follow z-order and tag, so the first
    // of them arrives as argument 3.
    for (size_t i = 1; i <= extra.size(); ++i) args.push(extra.at(i));
    return openOverHub(hubFirst, name, args);
}

void openChapterMap(int stage) {
    // The stage is the third argument, after z-order and tag, the same layout openWindow builds.
    openOverHub(ReturnScreen::HubFirst::HideAllBtn, entryopen::TranscriptMap, Args::of(0, kNoTag, stage));
}

PlayerData& player() { return shareVekMgr().getPlayerData(); }

}  // namespace

Ref<Node> hubWorldMap() { return askHubSlot(entryopen::GetMap); }
Ref<Node> hubTranscriptMap() { return askHubSlot(entryopen::GetTranscriptMap); }

// ---------------------------------------------------------------------------------------------
// Rules

ReturnScreen returnScreenFor(int code, int pvpType) {
    using H = ReturnScreen::HubFirst;
    // The opener stays empty unless a case sets it; addUIType takes an empty opener to mean that
    // no screen is to be opened.
    ReturnScreen s;
    switch (code) {
        case 10: s.opener = entryopen::ArenaMainLayer; s.hubFirst = H::HideAllBtn; break;
        case 14:
            s.opener = entryopen::BronzeMainLayer;
            s.hubFirst = H::HideAllBtn;
            s.clearTrialState = true;
            break;
        case 15:
            // A pvpType other than 1 or 2 sets hubFirst but no opener. As addUIType tests the
            // opener first, the hub's buttons are then not hidden.
            s.hubFirst = H::HideAllBtn;
            if (pvpType == 1) {
                s.opener = entryopen::LetterLayer;
                s.tag = 1001;
                s.args = Args::of(false);
            } else if (pvpType == 2) {
                s.opener = entryopen::FactionMainLayer;
                s.tag = 200;
            }
            break;
        case 2: s.opener = entryopen::FactionMainLayer; s.hubFirst = H::HideMapBtn; s.tag = 200; break;
        case 16: s.opener = entryopen::WudouLayer; break;
        case 1001: s.opener = entryopen::CanWuLayer; s.args = Args::of(true); break;
        case 1002: s.opener = entryopen::ShopWindow; s.args = Args::of("medicine", true); break;
        case 1003: s.opener = entryopen::JmWindow; s.tag = 600; s.args = Args::of(0, true); break;
        case 1004: s.opener = entryopen::WuxueLayer; s.tag = 100; s.args = Args::of(true); break;
        case 1005: s.opener = entryopen::QhWindow; s.tag = 300; s.args = Args::of(1, true); break;
        case 1006: s.opener = entryopen::XinfaMainLayer; s.tag = 700; s.args = Args::of(true); break;
        default: break;
    }
    return s;
}

bool returnAsksUnlockModel(int quest, int guideMark, bool lastDungeonWon) {
    // All three conditions must hold. Quest 1030 with guide mark 1020 after a win asks the model;
    // quest 1031 does not, nor does quest 1020, which equals the mark.
    return quest <= kGuideQuestLimit && quest != guideMark && lastDungeonWon;
}

// The map stays closed in one case: a stage is being traced and the trace is not for goods.
bool returnOpensChapterMap(bool isTraceFuben, bool isTraceGoods) { return !isTraceFuben || isTraceGoods; }

std::string resultDialogFor(int fType) {
    switch (fType) {
        case 2: return entryopen::FactionFightResult;
        case 10: return entryopen::ArenaFightResult;
        case 12: return entryopen::FubenFightResult;
        case 14:
        case 15: return entryopen::BronzeFightResult;
        case 16: return entryopen::WudouFightResult;
        default: return "";
    }
}

std::optional<int> defaultChapterCity(int chapter) {
    switch (chapter) {
        case 1:
        case 2: return 6601;
        case 3:
        case 4:
        case 5: return 6602;
        case 6:
        case 7:
        case 8: return 6000;
        case 9:
        case 10: return 10002;
        default: return std::nullopt;
    }
}

// 20470 becomes 10470, while 10470 stays as it is.
int normalStageOf(int fid) { return fid >= 20000 ? fid - 10000 : fid; }

DoorDecision openDoorDecision(const DoorFacts& f) {
    using M = DoorDecision::Map;
    // The facts are tried in order of priority: a scene with an NPC, then a stage, then neither. A
    // map that is already open is not opened again, so the decision can be that no map opens.
    DoorDecision d;
    // Shared by the branches that want the chapter map; when it is already open, d.map keeps its
    // default.
    auto chapterMap = [&](int stage) {
        if (f.chapterMapOpen) return;
        d.map = M::Chapter;
        d.chapterStage = stage;
    };
    // Both ids are needed. With just one of them the door falls through to the stage or to the
    // last case. This branch leaves setTraceFuben unset, so the trace flag keeps its value.
    if (f.sceneId != 0 && f.npcId != 0) {
        // The player already stands in the NPC's city, so the chapter map is enough; otherwise the
        // world map leads there.
        if (f.sceneId == f.cityShown) {
            chapterMap(f.nowFightFubenId);
        } else if (!f.worldMapOpen) {
            d.map = M::World;
            d.goToCity = f.sceneId;
        }
        return d;
    }
    if (f.fid != 0) {
        d.setTraceFuben = true;
        // An unknown city matches nothing and so takes the world map road, unless the exception
        // below applies.
        if (f.stageCity && *f.stageCity == f.cityShown) {
            chapterMap(f.fid);
        } else if ((f.fid == 10470 || f.fid == 10480) && f.cityShown == kDoorCity) {
            // These two stages open from kDoorCity as well, whatever city their chapter belongs
            // to.
            chapterMap(f.fid);
        } else if (!f.worldMapOpen) {
            d.map = M::World;
            // stageCity may be empty here. The stage number is still passed on, so that
            // entry::addQulOpenDoor can tell an unknown city from no target and log it.
            d.goToTranscriptCity = f.stageCity;
            d.goToTranscriptStage = f.fid;
        }
        return d;
    }
    // With no target at all the trace flag is cleared, and the chapter map opens at the stage the
    // player data names.
    d.setTraceFuben = false;
    chapterMap(f.nowFightFubenId);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Entry points

namespace entry {

void addUIType(int code) {
    logInfo("restart layer--------------" + std::to_string(code));
    const ValueRef base = player().gBase;
    GlobalData& cache = GlobalData::getInstance();
    // A guide that starts here takes over, and the return to the former screen is given up.
    // Without a model the road goes on as usual.
    if (returnAsksUnlockModel(base["task"].asInt(0), base["sign"].asInt(0), cache.getFubenIsSuccess())) {
        if (Ref<GlobalData::UnlockModel> model = cache.getMainUIData()) {
            if (!model->updateOpenUi(kGuideCheckStep)) return;  // a tutorial guide started
        }
    }

    // Handled apart from returnScreenFor because the map needs the last stage from TaskTrace,
    // which that rule does not get.
    if (code == 12) {
        const TaskTrace& trace = TaskTrace::getInstance();
        if (returnOpensChapterMap(trace.isTraceFuben, trace.isTraceGoods)) openChapterMap(trace.lastTranscriptId);
        return;
    }

    const ReturnScreen screen = returnScreenFor(code, GlobalData::getInstance().getPvpType());
    // Must come before openWindow, so that the screen is built after the call and not before it.
    if (screen.clearTrialState) GlobalData::getInstance().setBroneData();
    if (!screen.opener.empty()) openWindow(screen.hubFirst, screen.opener, screen.zOrder, screen.tag, screen.args);
}

bool addQulFightResult(const Value& record) {
    logInfo("fight result: " + record.toCompactString());
    const int fType = record["fType"].asInt(0);
    // No dialog is shown for this type. The next attack is requested at once, and true tells the
    // caller that the result was handled.
    if (fType == 13) {
        Value next = Value::object();
        VekMgr::addJsonInt(next, "cmd", command_attackFubenNpc);
        shareVekMgr().sendMsgFromQul(next);
        return true;  // the next enemy's fight follows on the same fight scene
    }
    const std::string dialog = resultDialogFor(fType);
    // An unknown or missing "fType" ends here; false tells the caller that no dialog was opened.
    if (dialog.empty()) return false;
    if (!rt().get<Openers>().has(dialog)) {
        logWarn("fight result: no result dialog \"" + dialog + "\"");
        return false;
    }
    return openScreen(dialog, 0, kNoTag, record);
}

void addQulFubenData(int fid, int star, int count, int jingStar, int fightCount, int buyCount) {
    // The argument order is a contract with the opener: z-order, tag, stage, then the counters.
    // They are plain ints, so a swap would compile unnoticed.
    openOverHub(ReturnScreen::HubFirst::HideAllBtn, entryopen::FubenWLayer,
                Args::of(kStageWindowZOrder, kNoTag, fid, star, count, jingStar, fightCount, buyCount));
}

void addQulTask(int npcId, int headId, const std::string& name, const std::string& say) {
    // Clears all earlier dialogues and not just one, since several children of a scene can carry
    // the same tag. Without a running scene there is nothing to clear.
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) {
        while (scene->getChildByTag(kDialogueTag)) scene->removeChildByTag(kDialogueTag);
    }
    openScreen(entryopen::NpcDialog, kDialogueZOrder, kDialogueTag, npcId, headId, name, say);
}

void addQulHideMapBtn() { openScreen(entryopen::HideMapBtn); }

void addQulTraceFuben(int fid) { openScreen(entryopen::TraceTranscript, fid); }

void addQulTraceNpc(int sceneId, int npcId) { openScreen(entryopen::TraceNpc, sceneId, npcId); }

void addQulOpenDoor(int fid, int sceneId, int npcId) {
    logInfo("open door: fid " + std::to_string(fid) + " scene " + std::to_string(sceneId) + " npc " +
            std::to_string(npcId));
    // Everything the decision needs is collected first, so openDoorDecision itself makes no
    // lookups and changes nothing.
    DoorFacts facts;
    facts.fid = fid;
    facts.sceneId = sceneId;
    facts.npcId = npcId;
    facts.cityShown = corehost::CityScene::getCityScene().getSceneId();
    facts.nowFightFubenId = player().nowFightFubenId;
    facts.chapterMapOpen = hubTranscriptMap() != nullptr;
    facts.worldMapOpen = hubWorldMap() != nullptr;
    // The city is looked up only when the stage decides. With both scene and NPC given, the
    // decision never reads stageCity.
    if (fid != 0 && !(sceneId != 0 && npcId != 0)) {
        // Stage records are looked up by the normal number, so fid 20470 reads the record of
        // 10470; the decision itself still gets the fid unchanged.
        const ValueRef stage = shareMap().getNormalFubenFromKey(std::to_string(normalStageOf(fid)));
        facts.stageCity = chapterCity(stage["fset"].asInt(0));
    }

    const DoorDecision decision = openDoorDecision(facts);
    // The optional has three outcomes: set, clear, or leave the flag alone. It is applied before a
    // map opens.
    if (decision.setTraceFuben) TaskTrace::getInstance().isTraceFuben = *decision.setTraceFuben;
    switch (decision.map) {
        case DoorDecision::Map::None: break;
        case DoorDecision::Map::Chapter: openChapterMap(decision.chapterStage); break;
        case DoorDecision::Map::World:
            // When the world map does not open, the jumps below are skipped, since they would
            // address a map that is not there.
            if (!openOverHub(ReturnScreen::HubFirst::HideAllBtn, entryopen::WorldMap, Args::of(0, kNoTag))) break;
            if (decision.goToCity) openScreen(entryopen::WorldMapGoToCity, *decision.goToCity);
            if (decision.goToTranscriptCity) {
                openScreen(entryopen::WorldMapGoToTranscript, *decision.goToTranscriptCity, decision.goToTranscriptStage);
            } else if (decision.goToTranscriptStage != 0) {
                logWarn("open door: stage " + std::to_string(fid) + " has no known city");
            }
            break;
    }
}

void videoEnd() {
    // Both fields are set before the request goes out, so they are in place by the time its reply
    // is handled.
    corehost::CityScene::getCityScene().sFightMap = 1;
    TaskTrace::getInstance().isTraceFuben = true;
    Value start = Value::object();
    VekMgr::addJsonInt(start, "cmd", command_enterFuben);
    VekMgr::addJsonInt(start, "fid", kIntroStage);
    VekMgr::addJsonInt(start, "strong", 0);
    shareVekMgr().sendMsgFromQul(start);
}

void StartFightScene(const Ref<Scene>& fightScene) { openScreen(entryopen::StartFightScene, fightScene); }

void addQulFightTalk(int fubenID, int talkType) { openScreen(entryopen::AddQulFightTalk, fubenID, talkType); }

void ClickScenePlayer(int head, const std::string& name, int group, int level, int enemyid) {
    // Tapping a player in the scene leaves a log line and opens no screen.
    logInfo("scene player: head " + std::to_string(head) + " name " + name + " group " + std::to_string(group) +
            " level " + std::to_string(level) + " enemy " + std::to_string(enemyid));
}

// The qualifier is needed: an unqualified name would find this very function and recurse without
// end.
void exitClearData() { vek::exitClearData(); }

}  // namespace entry

void registerEntryPoints() {
    // Arguments are read by position from 1, and each lambda must keep the order its callers use.
    registerOpener("addUIType", [](const Args& a) { entry::addUIType(a.integer(1)); });
    // Registered as a checked opener because its bool matters: the caller learns whether the
    // result was dealt with.
    registerCheckedOpener("addQulFightResult", [](const Args& a) { return entry::addQulFightResult(a.value(1).copy()); });
    registerOpener("addQulFubenData", [](const Args& a) {
        entry::addQulFubenData(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.integer(5), a.integer(6));
    });
    registerOpener("addQulTask",
                   [](const Args& a) { entry::addQulTask(a.integer(1), a.integer(2), a.text(3), a.text(4)); });
    registerOpener("addQulHideMapBtn", [](const Args&) { entry::addQulHideMapBtn(); });
    registerOpener("addQulTraceFuben", [](const Args& a) { entry::addQulTraceFuben(a.integer(1)); });
    registerOpener("addQulTraceNpc", [](const Args& a) { entry::addQulTraceNpc(a.integer(1), a.integer(2)); });
    registerOpener("addQulOpenDoor",
                   [](const Args& a) { entry::addQulOpenDoor(a.integer(1), a.integer(2), a.integer(3)); });
    registerOpener("videoEnd", [](const Args&) { entry::videoEnd(); });
    registerOpener("ClickScenePlayer", [](const Args& a) {
        entry::ClickScenePlayer(a.integer(1), a.text(2), a.integer(3), a.integer(4), a.integer(5));
    });
    registerOpener("exitClearData", [](const Args&) { entry::exitClearData(); });
}

// The openers are not bound here; the module gets a function that binds them when it is run.
void registerEntryPointsModule() { registerModule("EntryPoints", [] { registerEntryPoints(); }); }

}  // namespace vek
