#pragma once
// The main quest as the tracker, the quest window and the NPC dialogue read it: one typed
// record of "task.data" and the decisions taken over it, as free functions over plain data.
//
// "task.data" is an object keyed by the quest id's decimal text. A key a record lacks reads 0
// or empty; a text member that is not a text reads empty; a line list that is not an array
// holds no lines; a line that is not an object reads as a line of no order and no time. The
// lists are bounded (kMaxLines, kMaxGoods) so that a table cannot make a dialogue endless.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/widgets/KaiFuGoodsCell.h"
#include "host/base/Value.h"

namespace vek::task {

inline constexpr const char* kTaskTable = "task.data";
inline constexpr size_t kMaxLines = 200;
inline constexpr size_t kMaxGoods = 50;
// The longest a line stays before the dialogue goes on by itself.
inline constexpr double kMaxDelaySeconds = 3600;

// Orders of a dialogue line, and the speaker id of the player himself.
inline constexpr int kOrderSpoken = 4;
inline constexpr int kOrderArt = 5;
inline constexpr int kOrderGoods = 6;
inline constexpr int kPlayerSpeaker = 100;

// Quest states as the server keeps them.
inline constexpr int kStateNotAccepted = 0;
inline constexpr int kStateAccepted = 1;
inline constexpr int kStateFulfilled = 2;

// A talk quest; any other genre is a stage quest.
inline constexpr int kGenreTalk = 1;

struct TaskLine {
    int order = 0;
    int npcId = 0;
    double delayTime = 0;  // seconds, within [0, kMaxDelaySeconds]
    std::string dialogMsg;
};

struct TaskRecord {
    std::string taskName;
    std::string taskDesc;
    int tasklve = 0;
    int genre = 0;
    int identifier = 0;
    int jieSceneId = 0;
    int jieNPCId = 0;
    int jiaoSceneId = 0;
    int jiaoNPCId = 0;
    std::vector<TaskLine> jieTaskDialog;
    std::vector<TaskLine> jiaoTaskDialog;
    std::string jiaoTaskBeforeDialog;
    long long gold = 0;
    long long copper = 0;
    long long wu = 0;
    std::vector<GoodsEntry> prop;
};

// One line of a dialogue array.
TaskLine taskLineOf(ValueRef line);
// A line array (at most kMaxLines lines; none when it is not an array).
std::vector<TaskLine> taskLinesOf(ValueRef lines);
// One record; a value that is not an object reads as a record of zeros.
TaskRecord taskRecordOf(ValueRef record);
// The record of a quest id in the table; none when the table holds no object under its key.
std::optional<TaskRecord> findTaskRecord(ValueRef table, int questId);
// The same from the static data ("task.data" of DataMap).
std::optional<TaskRecord> loadTaskRecord(int questId);

// --- Tracker and quest window

// " (未领取)", " (未完成)" or " (已完成)" (any other state).
std::string stateSuffix(int state);
// The record's "taskName" followed by the state's suffix; the suffix alone without a record.
std::string taskTitle(const std::optional<TaskRecord>& record, int state);

// What a tap on the tracker (passed by its guard) or the quest window's find button does.
struct TaskRoute {
    enum class Kind { None, LevelToast, Npc, Fuben };
    Kind kind = Kind::None;
    int city = 0;
    int npc = 0;
    int stage = 0;
    std::string toast;  // LevelToast only
    bool operator==(const TaskRoute&) const = default;
};
// No record routes nothing.
TaskRoute routeFor(const std::optional<TaskRecord>& record, int state, int roleLevel, int nowFightFubenId);
// "需要" N "等级才能接取该任务".
std::string levelToastText(int tasklve);

// The tracker's glow and pointer stand up to this quest id.
inline constexpr int kLastGuidedQuest = 1027;
bool trackerShowsGuide(int questId);

// --- NPC dialogue

enum class DialogMode { Default, Quest };
// Quest mode when the level reaches "tasklve" and the NPC is the giving NPC in its city, the
// receiving NPC in its city, or the player himself (npc 100) anywhere. No record: default.
DialogMode dialogModeFor(const std::optional<TaskRecord>& record, int npcId, int sceneId, int roleLevel);

// The hint under a line: "（点击继续）" while lines follow (`talkTimes` 1-based, `talkCount`
// lines), else "（点击领取任务）" for the accept lines (state 0) and "（点击完成任务）" for
// the hand-in lines.
std::string nextLineHint(int talkTimes, int talkCount, int state);
inline constexpr const char* kHintClose = "（点击取消）";

// A line's text: the displayed name in for the first "%s"; every other "%" shows as it is.
std::string fillDialogMsg(const std::string& dialogMsg, const std::string& displayedName);

// The reward toast of a handed-in quest: " 获得", then "  元宝 " gold when above 0, "  铜钱 "
// copper when above 0, then "  " name "  " count per goods. Empty when nothing was listed.
using GoodsName = std::function<std::string(int goodsId)>;
std::string rewardToastText(const TaskRecord& record, const GoodsName& goodsName);

// How long a reveal overlay waits after its animation of `animationSeconds`: never negative.
double revealWait(double delayTime, double animationSeconds);
inline constexpr double kArtRevealAnimation = 0.21;
inline constexpr double kGoodsRevealAnimation = 0.11;

}  // namespace vek::task
