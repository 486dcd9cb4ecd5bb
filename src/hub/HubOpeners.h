#pragma once
// Names of the openers through which the hub opens the windows of other subsystems, and the
// arguments it passes. A window opener gets (z-order, tag or kNoTag, then the window's own
// init arguments) and adds the window to the running scene; a hub passed as an argument is the
// standing MainUILayer. Until an opener is registered its button only logs.

namespace vek::hubopen {

// Windows: (z-order, tag, ...).
inline constexpr const char* PackageAttribute = "PackageAttribute";  // attribute tab (bool)
inline constexpr const char* QhWindow = "QhWindow";                  // forge hint: 2 tier-advance tab
inline constexpr const char* XinfaMainLayer = "XinfaMainLayer";
inline constexpr const char* WuxueLayer = "WuxueLayer";
inline constexpr const char* JmWindow = "JmWindow";                  // tab: 1 realm, 0 meridians
inline constexpr const char* HcWindow = "HcWindow";
inline constexpr const char* FactionMainLayer = "FactionMainLayer";
inline constexpr const char* LetterLayer = "LetterLayer";            // friend-request tab (bool)
inline constexpr const char* MailMainLayer = "MailMainLayer";
inline constexpr const char* CanWuLayer = "CanWuLayer";
inline constexpr const char* SignLayer = "SignLayer";
inline constexpr const char* DailyActivity = "DailyActivity";
inline constexpr const char* WorldMap = "WorldMap";                  // the opener sets the hub's _map
// Tab text "tools" or "medicine", then optionally the defeat flag and a traced goods id:
// setTraceGoodsId before init, setIsDefeatLayer after it, then onTools or onMedicine and
// selectedTraceGoods once the window stands.
inline constexpr const char* ShopWindow = "ShopWindow";
inline constexpr const char* KaiFuMainLayer = "KaiFuMainLayer";
inline constexpr const char* ChongWindow = "ChongWindow";            // VIP page (bool)
inline constexpr const char* FirstRechargeWin = "FirstRechargeWin";
inline constexpr const char* WudouLayer = "WudouLayer";
inline constexpr const char* MineLayer = "MineLayer";                // (z-order) only
inline constexpr const char* BronzeMainLayer = "BronzeMainLayer";
inline constexpr const char* ArenaMainLayer = "ArenaMainLayer";
inline constexpr const char* TopListLayer = "TopListLayer";
inline constexpr const char* ZhaoCaiJinBaoLayer = "ZhaoCaiJinBaoLayer";
inline constexpr const char* BuyEnergyLayer = "BuyEnergyLayer";      // mode, parent (the hub)
inline constexpr const char* TranscriptMap = "TranscriptMap";        // stage; the opener sets _transcriptMap

// Children of the hub: (hub).
inline constexpr const char* TaskLayer = "TaskLayer";              // the quest tracker, added to the hub
inline constexpr const char* ChatLayer = "ChatLayer";              // added at (-960, 0); sets mChatLayer
inline constexpr const char* PopChatLayer = "ChatLayer.popChatLayer";

// Closing the maps and the stage window: (the map node) or ().
inline constexpr const char* CloseWorldMap = "WorldMap.onExit";
inline constexpr const char* CloseTranscriptMap = "TranscriptMap.onExit";
inline constexpr const char* CloseFubenWindow = "FubenWLayer.onExit";

}  // namespace vek::hubopen
