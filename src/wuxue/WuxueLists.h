#pragma once
// The martial-arts book's lists and the places and times of its rows, as pure functions over
// the catalogue, the records, the learned arts and the bag. The book only places rows.

#include <functional>
#include <vector>

#include "core/host/SkillBase.h"
#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek {

inline constexpr int kGuideFistArt = 10059;  // leads the fist arts while a tutorial guide runs

// An art not learned: its fragments held and needed.
struct UnlearnedEntry {
    int id = 0;
    int held = 0;
    int needed = 0;
    bool learnable() const { return held >= needed; }
};

// One slot of an ultimate row: the learned entry of its art, or its unlearned entry.
struct UltimateSlot {
    bool learned = false;
    SkillBase art;          // when learned
    UnlearnedEntry missing;  // when not
    int id() const { return learned ? art._id : missing.id; }
};

// Slot 0 is the ultimate itself, then its components in "assemble" order.
struct UltimateEntry {
    std::vector<UltimateSlot> slots;
    bool learned() const { return !slots.empty() && slots.front().learned; }
    // Learned components, plus 1 when every component is learned.
    int score() const;
};

struct WuxueFacts {
    std::vector<int> catalogue;                 // "tujian.data", in catalogue order
    std::function<ValueRef(int artId)> record;  // "out.data" by art id; null for no art
    std::vector<SkillBase> learned;             // gOutKF
    std::function<int(int goodsId)> bag;        // bag counts
    int school = 0;                             // "zhiye"
    bool guideRunning = false;
};

struct WuxueLists {
    std::vector<SkillBase> arts;             // the arts page's learned rows, in order
    std::vector<UnlearnedEntry> unlearned;   // its unlearned rows, in order
    std::vector<UltimateEntry> ultimates;    // the ultimates page, in order
    std::vector<SkillBase> swordArts;        // learned sword arts open to the school
    std::vector<SkillBase> bladeArts;        // learned blade arts open to the school
    int bestTier = 0;                        // the best tier, raised by the learned arts
    // Learned arts of the player's school (sword or blade): S of the row times.
    int schoolArtCount() const { return static_cast<int>(swordArts.size() + bladeArts.size()); }
};

// The re-read. `bestTier` is the best tier kept so far; the result's is never lower. A catalogue
// id without a record, a second listing of an art in the catalogue or among the learned arts
// and an id of 0 or less are left out.
WuxueLists readWuxueLists(const WuxueFacts& facts, int bestTier);

// A learned entry: the record copied, a stored tier of 0 or less as tier 1.
SkillBase learnedEntryOf(const SkillBase& stored);

// --- Places and times (the arts page is a grid of two columns, lines 100 high)

inline constexpr double kBookLineHeight = 100;
inline constexpr double kBookMargin = 30;
inline constexpr double kBookHeaderBand = 30;
inline constexpr double kArtsRowStep = 0.04;
inline constexpr double kUltimateRowStep = 0.15;

int evenUp(int n);
// Lines of the arts page: the learned rows' then the unlearned rows'.
int artsLines(int learnedCount, int unlearnedCount);
// 90 + 100 per line.
double artsContentHeight(int learnedCount, int unlearnedCount);
// Centre of the cell at grid position p (from 0; the unlearned part starts at evenUp(learned)).
Point artsCellCentre(int position, int learnedCount, double width, double contentHeight);
// Centre of the not-learned header's band.
Point artsHeaderCentre(int learnedCount, double width, double contentHeight);
double ultimatesContentHeight(int count);
Point ultimateRowCentre(int index, double width, double contentHeight);

double learnedRowDelay(int n);
double unlearnedRowDelay(int position, int schoolArts);
// Q: the arts page's grid positions minus 1, plus S made even.
int ultimateStageBase(int learnedCount, int unlearnedCount, int schoolArts);
double ultimateRowDelay(int index, int stageBase);

// The container offset after the content height changed: back to the top when empty space
// would show above the first line, else unchanged.
Point offsetAfterResize(Point offset, double viewHeight, double contentHeight);
// The offset that shows the top of the content.
Point topOffset(double viewHeight, double contentHeight);

}  // namespace vek
