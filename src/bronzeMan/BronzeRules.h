#pragma once
// The bronze-men trial's rules over plain data: the trial state read from a reply or from the
// cache and written back in the cache's shape, the strip's two drawing passes, the scroll to
// the arrow, the health bar, what an enemy or box tap leads to, and the award's entries and
// slots.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

inline constexpr int kTrialStages = 18;
// An enemy record keeps at most this many arts; the card shows those its holders fit.
inline constexpr size_t kTrialArtLimit = 32;
// An award's goods list is read up to this many entries.
inline constexpr size_t kAwardGoodsLimit = 64;
inline constexpr int kAwardSlots = 4;

struct TrialBox {
    std::optional<int> id;  // "i", sent when opening; none when missing or not above 0
    int canOpen = 0;        // "c": 1 once the stage is cleared
    int opened = 0;         // "r": 1 once opened
    int money = 0;          // "m": the copper the closed-box preview shows
    bool openable() const { return canOpen == 1 && opened == 0; }
};

struct TrialArt {
    int id = 0;
    int lev = 0;
};

struct TrialEnemy {
    std::string name;       // "p" as received (GB2312, with its server suffix)
    std::string shortName;  // before the first "."
    int lev = 0;
    int head = 0;
    std::optional<int> round;  // 1 to 18; none out of range
    std::vector<TrialArt> kf;
};

struct TrialState {
    int gold = 0;   // the price of one more reset
    int count = 0;  // resets left
    std::optional<int> round;  // stages cleared, 0 to 18; none out of range
    int hp = 0;
    int maxHp = 0;
    std::vector<TrialBox> box;       // by stage, at most 18
    std::vector<TrialEnemy> enemys;  // by stage, at most 18
    std::map<int, int> surplus;      // uses left by art id

    // The stage that can be fought (round + 1); none without a round.
    std::optional<int> fightableStage() const;
};

// The state of a 480 or 482 reply: uses left for every learned art (the reply's "surplus"
// member of its id's decimal text; missing or not an integer, 0).
TrialState trialStateOfReply(ValueRef reply, const std::vector<int>& learnedArts);
// The state as the cache holds it (null or anything else reads as far as it goes).
TrialState trialStateOf(ValueRef stored);
// The cache's shape: "surplus" keyed by the art id's decimal text.
Value trialStateValue(const TrialState& state);

// --- The strip

// What stays on the strip between redraws.
struct StripMarks {
    std::array<bool, kTrialStages> stageMark{};  // a stage mark stands on the enemy
    bool finalMark = false;                      // stage 18's final mark stands
    std::array<bool, kTrialStages> boxOpenable{};
};

struct StripDraw {
    enum class Arrow { Stays, OverEnemy, OverBox, Hidden };
    StripMarks marks;  // after the redraw
    std::array<bool, kTrialStages> enemyEnabled{};
    std::array<bool, kTrialStages> giftEnabled{};
    std::array<int, kTrialStages> boxTimeline{};  // the box mark's timeline index (0 to 3)
    std::array<int, kTrialStages> newStageMark{};  // 0: none made; else the timeline it plays (1, 2)
    bool newFinalMark = false;                    // the final mark is made and plays "1"
    Arrow arrow = Arrow::Stays;
    int arrowStage = 0;  // 1 to 18, for OverEnemy and OverBox
};

// Both passes over the stages. A stage without a box record shows a closed box whose button
// is disabled.
StripDraw drawStrip(const StripMarks& before, const std::vector<TrialBox>& boxes, size_t enemies, int hp);

struct StripScroll {
    double offsetX = 0;
    double contentWidth = 0;
};
// The slide that brings the arrow 450 points left of the view's right edge.
StripScroll scrollToArrow(double viewWidth, double arrowPos);

// The health bar's percentage: empty for a maximum of 0 or below, full at most.
double hpPercent(int hp, int maxHp);

// --- Taps

enum class EnemyTap { Ignored, Fallen, BoxWaiting, Card };
struct EnemyTapResult {
    EnemyTap what = EnemyTap::Ignored;
    bool fightable = false;  // the card may be entered
};
EnemyTapResult enemyTapFor(const TrialState& state, int stage);

enum class BoxTap { Ignored, Open, Preview };
struct BoxTapResult {
    BoxTap what = BoxTap::Ignored;
    int bid = 0;
};
BoxTapResult boxTapFor(const TrialState& state, int stage);

// --- The award of an opened box

struct AwardEntry {
    std::string icon;  // frame name without ".png"; empty: no icon
    long long count = 0;
};
// Copper, dragon scales, then the goods in order; `iconOf` gives a goods' "iconId" (0 or
// below: none).
std::vector<AwardEntry> awardEntries(ValueRef award, const std::function<int(int goodsId)>& iconOf);

struct AwardSlot {
    std::string text;   // "x" and the count; empty for an empty slot
    std::string frame;  // empty: no sprite
};
std::array<AwardSlot, kAwardSlots> awardSlots(const std::vector<AwardEntry>& entries);

}  // namespace vek
