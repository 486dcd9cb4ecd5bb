#pragma once
// The chapter map's decisions over plain data: stage ids and modes, the opening stage, the
// stage buttons by mode and progress, the stage pointer, the page buttons and the mode tabs.

#include <optional>

namespace vek::transcript {

inline constexpr int kFirstNormalStage = 10010;
inline constexpr int kLastNormalStage = 10960;
inline constexpr int kLastEliteStage = 20960;
inline constexpr int kEliteOffset = 10000;
inline constexpr int kFirstEliteId = 20000;
// From this main quest on both mode tabs show.
inline constexpr int kEliteTabQuest = 1027;

enum class Mode { Normal = 1, Elite = 2 };

// Normal below 20000, elite from 20000 up.
Mode modeOf(int stageId);
// The normal twin of a stage (itself for a normal id).
int normalIdOf(int stageId);
// The furthest stage of a mode lowered to the last stage of that mode.
int nowPTId(int nowFightFubenId);
int nowJYId(int nowJYFubenId);

// The opening stage: an id above the last stage of its mode becomes that last stage, with the
// toast "此副本暂未开放".
struct Opening {
    int stage = 0;
    bool notOpenToast = false;
};
Opening openingStage(int stageId);

// The stage a normal opening shows: itself when its chapter lies within the reached chapters,
// else the furthest normal stage (a stage of 0, one without a summary or one beyond the
// furthest chapter would leave an empty window). Elite openings are kept.
int mendedOpening(int opening, int openingChapter, int furthestNormal, int furthestNormalChapter);

// The stage the mode tabs show: normal the opening stage when it is normal, else the furthest
// normal stage; elite the opening stage when it is an elite id below the furthest elite
// stage, else the furthest elite stage; while no elite stage is reached, the first elite stage
// (its chapter shows with every stage locked).
int normalTabStage(int opening, int furthestNormal);
int eliteTabStage(int opening, int furthestElite);

// The chapter a showing opens at: the stage's own chapter when it lies in 1 to the furthest
// chapter, else the furthest chapter; chapter 1 while the mode has no reached chapter (the
// elite mode before the first elite stage shows chapter 1, every stage locked).
int furthestChapterOf(int furthestStageChapter);
int chapterToShow(int stageChapter, int furthestChapter);

// One stage's button on a page, by the mode shown, the stage's kind and its place against the
// furthest stage F of the mode (F in normal numbering for the elite mode).
struct StageButton {
    enum class Look { None, DeadMarker, BattleMarker, Portrait };
    Look look = Look::None;  // None: no button (minor battles in elite mode)
    bool gray = false;       // a marker's disabled image, or the portrait and its frame greyed
    bool stars = false;      // the portrait shows the stage's stars
    bool tappable = false;
    bool operator==(const StageButton&) const = default;
};
StageButton stageButton(Mode mode, bool bigStage, int normalId, int furthestNormalNumbering);
// "times" above 1 makes a big stage.
bool isBigStage(int times);

// The stage the pointer marks, in normal numbering; none while the elite guide runs.
std::optional<int> pointerStage(Mode shown, int opening, int furthestNormal, int furthestElite, bool eliteGuide);

// Page buttons and their arrows: shown (and enabled) or hidden (and disabled, the arrow off
// the window).
struct PageButtons {
    bool left = true;
    bool right = true;
    bool operator==(const PageButtons&) const = default;
};
PageButtons pageButtons(int chapter, int furthestChapter);
inline constexpr double kArrowShownY = 32;
inline constexpr double kArrowHiddenY = -100;

// The mode tabs by the main quest and the mode shown.
struct Tabs {
    bool normalShown = true;
    bool normalEnabled = true;
    bool eliteShown = true;
    bool eliteEnabled = true;
    bool operator==(const Tabs&) const = default;
};
Tabs tabsFor(int quest, Mode shown);

// The tutorial of the elite tab runs while quest 1027 is accepted and not completed.
bool startsEliteGuide(int quest, int questState);
inline constexpr const char* kEliteGuideSteps = "64|65|60|63";

}  // namespace vek::transcript
