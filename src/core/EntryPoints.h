#pragma once
// The host's entry points into the logic (besides the request road, RequestRoad.h, and the
// pushes, GlobalCache.h) and the two return roads of a fight: the result dialog chosen by the
// fight kind, and the screen reopened once the player is back in the city.
//
// Each entry point only decides which screen opens, with which arguments, at which z-order and
// tag. Core includes no subsystem: every screen is reached through an opener that its owning
// subsystem registers under one of the names below (Openers.h). A screen whose opener is not
// registered yet opens nothing: the hub keeps its buttons and the player gets the toast
// "此功能暂未开放", so each road works the moment its screen lands.
//
// registerEntryPoints() registers the entry points themselves as openers under their own names
// ("addUIType", "addQulFightResult", ...), which is how the fight scene and the result dialogs
// reach them; "addQulFightResult" answers whether anything followed on screen.
// "StartFightScene" and "addQulFightTalk" are the fight module's openers; the entry points of
// those names forward to them.

#include <optional>
#include <string>

#include "host/base/Args.h"
#include "host/base/Object.h"
#include "host/base/Value.h"
#include "host/engine/Node.h"

namespace vek {

class Scene;

// ---------------------------------------------------------------------------------------------
// Names the return roads open by, and what each opener gets.
//
// A window opener gets (z-order, tag or kNoTag, the window's init arguments...) and adds the
// window to the running scene, as the hub's openers do (hub/HubOpeners.h). A window reopened
// for a defeat advice (codes 1001 to 1006) gets one more argument, true: the opener calls
// setIsDefeatLayer(true) after init.
namespace entryopen {

// Result dialogs: (0, kNoTag, result record); new(), init(record).
inline constexpr const char* FactionFightResult = "FactionFightResult";
inline constexpr const char* ArenaFightResult = "ArenaFightResult";
inline constexpr const char* FubenFightResult = "FubenFightResult";
inline constexpr const char* BronzeFightResult = "BronzeFightResult";  // trial and sparring
inline constexpr const char* WudouFightResult = "WudouFightResult";

// Screens reopened by addUIType.
inline constexpr const char* ArenaMainLayer = "ArenaMainLayer";      // (15, kNoTag)
inline constexpr const char* BronzeMainLayer = "BronzeMainLayer";    // (15, kNoTag)
inline constexpr const char* LetterLayer = "LetterLayer";            // (15, 1001, friend-request tab false)
inline constexpr const char* FactionMainLayer = "FactionMainLayer";  // (15, 200)
inline constexpr const char* WudouLayer = "WudouLayer";              // (15, kNoTag)
inline constexpr const char* CanWuLayer = "CanWuLayer";              // (15, kNoTag, true)
inline constexpr const char* ShopWindow = "ShopWindow";              // (15, kNoTag, "medicine", true)
inline constexpr const char* JmWindow = "JmWindow";                  // (15, 600, tab 0 meridians, true)
inline constexpr const char* WuxueLayer = "WuxueLayer";              // (15, 100, true)
inline constexpr const char* QhWindow = "QhWindow";                  // (15, 300, tab 1 enhancement, true)
inline constexpr const char* XinfaMainLayer = "XinfaMainLayer";      // (15, 700, true)

// World: the maps, the stage window, the NPC dialogue and the tracer.
// (0, kNoTag, stage): init(stage); the opener stores the map in the hub's _transcriptMap.
inline constexpr const char* TranscriptMap = "TranscriptMap";
// (z-order, kNoTag): init(); the opener stores the map in the hub's _map.
inline constexpr const char* WorldMap = "WorldMap";
// (map node): the map's onExit().
inline constexpr const char* CloseWorldMap = "WorldMap.onExit";
// On the open world map: (city id) as goToCity's element 1; (city id, stage) for goToTranscript.
inline constexpr const char* WorldMapGoToCity = "WorldMap.goToCity";
inline constexpr const char* WorldMapGoToTranscript = "WorldMap.goToTranscript";
// (101, kNoTag, fid, star, count, jingStar, fightCount, buyCount): setFubenData(six), init().
inline constexpr const char* FubenWLayer = "FubenWLayer";
// (): closes the stage window last set up, when there was one (getFubenLayer()->onExit()).
inline constexpr const char* CloseFubenWindow = "FubenWLayer.onExit";
// (map node): the map's onExit().
inline constexpr const char* CloseTranscriptMap = "TranscriptMap.onExit";
// (11, 2000, npcId, headId, name, say): init(npcId, headId, name, say).
inline constexpr const char* NpcDialog = "NpcDialog";
// A new Trace, init(), then traceTranscript(fid) / traceNPC(sceneId, npcId).
inline constexpr const char* TraceTranscript = "Trace.traceTranscript";
inline constexpr const char* TraceNpc = "Trace.traceNPC";
// (OpenerAnswer, chapter): the answer's number is getCity(chapter) of a new Trace, unset for none.
inline constexpr const char* TraceGetCity = "Trace.getCity";

// The hub (hub/HubModule.h): its button rows and its map slots.
inline constexpr const char* HideAllBtn = "MainUILayer.hideAllBtn";
inline constexpr const char* HideMapBtn = "MainUILayer.hideMapBtn";
inline constexpr const char* ShowAllBtn = "MainUILayer.showAllBtn";
inline constexpr const char* ShowMapBtn = "MainUILayer.showMapBtn";
inline constexpr const char* OnChongSpecial = "MainUILayer.onChongSpecial";
// (node or nothing).
inline constexpr const char* SetMap = "MainUILayer.setMap";
inline constexpr const char* SetTranscriptMap = "MainUILayer.setTranscriptMap";
// (OpenerAnswer): the answer's node is the hub's _map / _transcriptMap.
inline constexpr const char* GetMap = "MainUILayer.getMap";
inline constexpr const char* GetTranscriptMap = "MainUILayer.getTranscriptMap";

// Combat: the fight module's own entry points.
inline constexpr const char* StartFightScene = "StartFightScene";  // (fight scene)
inline constexpr const char* AddQulFightTalk = "addQulFightTalk";  // (dialog id, talk type)

}  // namespace entryopen

// What an opener that answers a question writes back.
class OpenerAnswer : public Object {
public:
    Ref<Node> node;
    std::optional<int> number;
};

// The hub's open world map and chapter map; null when none is open or no hub answers.
Ref<Node> hubWorldMap();
Ref<Node> hubTranscriptMap();

// ---------------------------------------------------------------------------------------------
// Rules of the return roads, over plain data.

// Screens addUIType opens for a return-screen code.
struct ReturnScreen {
    enum class HubFirst { Nothing, HideAllBtn, HideMapBtn };
    std::string opener;  // empty: nothing opens
    HubFirst hubFirst = HubFirst::Nothing;
    int zOrder = 15;
    int tag = kNoTag;
    Args args;            // the window's own init arguments, the defeat flag last
    bool clearTrialState = false;
};
// Code 12 and unknown codes give no fixed screen (code 12 is the chapter-map decision below).
// `pvpType` is the cache's getPvpType, read for code 15 only.
ReturnScreen returnScreenFor(int code, int pvpType);

// The guide check of addUIType: the unlock model is asked only when all three hold.
bool returnAsksUnlockModel(int quest, int guideMark, bool lastDungeonWon);

// Code 12 reopens the chapter map unless a quest trace to a dungeon runs that did not come
// from a where-to-obtain link.
bool returnOpensChapterMap(bool isTraceFuben, bool isTraceGoods);

// The opener of a fight result's dialog by its "fType"; empty for a kind without one (13 sends
// the next enemy's start command instead).
std::string resultDialogFor(int fType);

// The city of a chapter as the tracer lists it; none for another chapter. Used while no tracer
// answers "Trace.getCity".
std::optional<int> defaultChapterCity(int chapter);

// What addQulOpenDoor does, over plain data.
struct DoorDecision {
    enum class Map { None, Chapter, World };
    Map map = Map::None;
    int chapterStage = 0;             // the stage a chapter map opens at
    std::optional<int> goToCity;      // world map: goToCity with this city
    std::optional<int> goToTranscriptCity;  // world map: goToTranscript(city, stage)
    int goToTranscriptStage = 0;
    std::optional<bool> setTraceFuben;
};
struct DoorFacts {
    int fid = 0;
    int sceneId = 0;
    int npcId = 0;
    int cityShown = 0;
    std::optional<int> stageCity;  // the city of the stage's chapter, none when unknown
    int nowFightFubenId = 0;       // the role's current dungeon stage
    bool chapterMapOpen = false;
    bool worldMapOpen = false;
};
DoorDecision openDoorDecision(const DoorFacts& facts);

// The normal stage whose record holds a stage's chapter: fid − 10000 for elite stages.
int normalStageOf(int fid);

// ---------------------------------------------------------------------------------------------
// The entry points.
namespace entry {

void addUIType(int code);
// Whether something follows on screen: a result dialog opened, or the next enemy's fight was
// asked for (13). False for a kind without a dialog and for a dialog whose screen is not there;
// the fight scene then takes the player back to the city itself.
bool addQulFightResult(const Value& record);
void addQulFubenData(int fid, int star, int count, int jingStar, int fightCount, int buyCount);
void addQulTask(int npcId, int headId, const std::string& name, const std::string& say);
void addQulHideMapBtn();
void addQulTraceFuben(int fid);
void addQulTraceNpc(int sceneId, int npcId);
void addQulOpenDoor(int fid, int sceneId, int npcId);
void videoEnd();
void StartFightScene(const Ref<Scene>& fightScene);
void addQulFightTalk(int fubenID, int talkType);
void ClickScenePlayer(int head, const std::string& name, int group, int level, int enemyid);
void exitClearData();

}  // namespace entry

// Registers the entry points as openers under their own names: "addUIType" (code),
// "addQulFightResult" (record), "addQulFubenData" (six values), "addQulTask" (four values),
// "addQulHideMapBtn", "addQulTraceFuben" (fid), "addQulTraceNpc" (scene, npc),
// "addQulOpenDoor" (fid, scene, npc), "videoEnd", "ClickScenePlayer" (five values),
// "exitClearData".
void registerEntryPoints();
// The module "EntryPoints" of the load list, whose load function is registerEntryPoints.
void registerEntryPointsModule();

}  // namespace vek
