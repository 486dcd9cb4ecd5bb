#pragma once
// The rules of the forge's enhancement tab and its set pop-up, as free functions over plain
// data: the step a piece's level takes, its scaled costs, the slot dot and the ready glow, the
// set counts, the checks before a try and the charm question, the texts the panel shows, and
// which tab the window opens on. Costs are scaled with the hub's scaledCost; attribute values
// use the core's grade bonus (detailValue of the bag rules).

#include <array>
#include <optional>
#include <string>

#include "host/base/Value.h"

namespace vek {

inline constexpr int kMaxEnhanceLevel = 15;

// A level from the server held to 0 .. 15.
int enhanceLevelOf(int q);

// The entry of the enhancement table for the step from +level to +level + 1.
struct EnhanceStep {
    int prop = 0;     // material goods id
    int count = 0;    // base material count
    int money = 0;    // base copper
    int baohu = 0;    // protection charm goods id; 0: the step takes no charm
    int lucky = 0;    // luck maximum
    int sucRate = 0;  // success rate, per mille
};
// None at +15 (and above), and when the table has no object for the level: no next step.
// Members that are missing read 0.
std::optional<EnhanceStep> enhanceStepAt(ValueRef qianghua, int level);

// The cost factor of an item type, a real number; 0 when the table lacks it.
double costFactorOf(ValueRef xiaofei, int type);

// What one step costs once scaled.
struct StepNeed {
    int material = 0;
    int copper = 0;
    bool operator==(const StepNeed&) const = default;
};
StepNeed stepNeed(const EnhanceStep& step, double factor);

// The slot dot and the ready glow: the scaled material and copper are both held.
bool stepAffordable(const EnhanceStep& step, double factor, int materialHeld, int copper);

// Pieces at +5, +10 and +15 or more, over the slots that give a record (levels, none for the
// others).
struct SetCounts {
    int plus5 = 0;
    int plus10 = 0;
    int plus15 = 0;
    bool operator==(const SetCounts&) const = default;
};
SetCounts setCounts(const std::array<std::optional<int>, 8>& levels);
// The count shown by the pop-up of `level` (5, 10 or 15); 0 for another level.
int setCountAt(const SetCounts& counts, int level);

// --- A try (the enhance button), the first rule that applies deciding.
enum class EnhanceCheck {
    MaxLevel,        // toast "qh_max_level"
    CopperShort,     // the copper dialog "dialog_money"
    MaterialShort,   // toast "qh_no_cl"
    Send,
    AskWithCharm,    // Dialog3 "qh_have_bhf"
    AskWithoutCharm  // Dialog3 "qh_no_bhf"
};
struct EnhanceFacts {
    int level = 0;
    int luck = 0;
    int copper = 0;
    int gold = 0;
    int materialHeld = 0;
    int charmHeld = 0;   // of the step's charm
    int charmPrice = 0;  // its "g"
    double factor = 0;
    bool charmOn = false;
    bool haveBhfQuiet = false;  // m_qh_haveBhf
    bool noBhfQuiet = false;    // m_qh_noBhf
};
EnhanceCheck enhanceCheck(const std::optional<EnhanceStep>& step, const EnhanceFacts& facts);
// The charm question alone (the seven rows, in order): Send, AskWithCharm or AskWithoutCharm.
EnhanceCheck charmQuestion(const EnhanceStep& step, const EnhanceFacts& facts);
// The string-table key of a check's toast or dialog; "" for Send.
const char* enhanceCheckKey(EnhanceCheck check);

// --- Texts and figures of the panel.
// "%.1f%%" of sucRate / 10: 955 → "95.5%".
std::string successRateText(int sucRate);
// The luck bar's fill: luck / maximum × 100, 0 when the maximum is not above 0.
double luckPercent(int luck, int maximum);
// "held/need".
std::string countText(int held, int need);

// --- The window.
inline constexpr int kTabEnhance = 1;
inline constexpr int kTabAdvance = 2;
// The enhancement tab for hint 1 or on quest 1012, else the tier tab for hint 2, else enhancement.
int forgeTabFor(std::optional<int> hint, int quest);
// The tier tab's button shows from quest 1028 in state 2 on.
bool tierButtonShown(int quest, int questState);

// --- The set pop-up.
// "( count / 8 )".
std::string setCountText(int count);
struct SetColour {
    int r = 0, g = 0, b = 0;
    bool operator==(const SetColour&) const = default;
};
// Green when all eight reach the level, grey otherwise.
SetColour setValueColour(int count);

}  // namespace vek
