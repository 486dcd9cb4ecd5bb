/*
 * Decides what an enhancement try costs and whether it may go ahead. enhanceStepAt reads the step
 * for a level, stepNeed scales it by the type's factor, and both the ready mark and enhanceCheck
 * compare that scaled need, so they agree on material and copper. The rest turns counts, rates and
 * quest progress into what the window shows.
 */
#include "forge/ForgeRules.h"

#include <algorithm>
#include <cstdio>

#include "hub/RedDotRules.h"

namespace vek {

int enhanceLevelOf(int q) { return std::clamp(q, 0, kMaxEnhanceLevel); }

std::optional<EnhanceStep> enhanceStepAt(ValueRef qianghua, int level) {
    // The last step starts at +14, so 15 has no entry to look up.
    if (level < 0 || level >= kMaxEnhanceLevel) return std::nullopt;
    const ValueRef entry = qianghua[level];
    if (!entry.isObject()) return std::nullopt;
    return EnhanceStep{entry["prop"].asInt(0),  entry["count"].asInt(0), entry["money"].asInt(0),
                       entry["baohu"].asInt(0), entry["lucky"].asInt(0), entry["sucRate"].asInt(0)};
}

double costFactorOf(ValueRef xiaofei, int type) { return xiaofei[std::to_string(type)].asDouble(0.0); }

StepNeed stepNeed(const EnhanceStep& step, double factor) {
    return StepNeed{scaledCost(step.count, factor), scaledCost(step.money, factor)};
}

bool stepAffordable(const EnhanceStep& step, double factor, int materialHeld, int copper) {
    const StepNeed need = stepNeed(step, factor);
    return need.material <= materialHeld && need.copper <= copper;
}

SetCounts setCounts(const std::array<std::optional<int>, 8>& levels) {
    SetCounts counts;
    for (const std::optional<int>& level : levels) {
        if (!level) continue;
        // The counts overlap: a +12 piece adds to plus5 and plus10 but not to plus15.
        counts.plus5 += *level >= 5 ? 1 : 0;
        counts.plus10 += *level >= 10 ? 1 : 0;
        counts.plus15 += *level >= 15 ? 1 : 0;
    }
    return counts;
}

int setCountAt(const SetCounts& counts, int level) {
    switch (level) {
        case 5: return counts.plus5;
        case 10: return counts.plus10;
        case 15: return counts.plus15;
        default: return 0;
    }
}

// Each early Send means there is nothing to ask: the piece is at +0, its luck equals the step's
// maximum, the step takes no charm, or the player has no charm and too little gold for one. With
// no charm held, 50 gold and a price of 60, the try goes straight out. Past those, the charm
// switch picks the question, and each question has its own quiet flag.
EnhanceCheck charmQuestion(const EnhanceStep& step, const EnhanceFacts& facts) {
    if (facts.level == 0 || facts.luck == step.lucky) return EnhanceCheck::Send;
    if (step.baohu == 0) return EnhanceCheck::Send;
    if (facts.charmHeld <= 0 && facts.gold < facts.charmPrice) return EnhanceCheck::Send;
    if (facts.charmOn) return facts.haveBhfQuiet ? EnhanceCheck::Send : EnhanceCheck::AskWithCharm;
    return facts.noBhfQuiet ? EnhanceCheck::Send : EnhanceCheck::AskWithoutCharm;
}

EnhanceCheck enhanceCheck(const std::optional<EnhanceStep>& step, const EnhanceFacts& facts) {
    // The empty step is ruled out here, before it is read below.
    if (!step || facts.level >= kMaxEnhanceLevel) return EnhanceCheck::MaxLevel;
    const StepNeed need = stepNeed(*step, facts.factor);
    // Copper is tested before material, so a player short of both hears about copper.
    if (facts.copper < need.copper) return EnhanceCheck::CopperShort;
    if (facts.materialHeld < need.material) return EnhanceCheck::MaterialShort;
    return charmQuestion(*step, facts);
}

const char* enhanceCheckKey(EnhanceCheck check) {
    switch (check) {
        case EnhanceCheck::MaxLevel: return "qh_max_level";
        case EnhanceCheck::CopperShort: return "dialog_money";
        case EnhanceCheck::MaterialShort: return "qh_no_cl";
        case EnhanceCheck::AskWithCharm: return "qh_have_bhf";
        case EnhanceCheck::AskWithoutCharm: return "qh_no_bhf";
        case EnhanceCheck::Send: break;
    }
    return "";
}

std::string successRateText(int sucRate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", sucRate / 1000.0 * 100);
    return text;
}

// The cast prevents whole-number division: 30 of 120 gives 25, where integers would give 0.
double luckPercent(int luck, int maximum) { return maximum > 0 ? static_cast<double>(luck) / maximum * 100 : 0.0; }

std::string countText(int held, int need) { return std::to_string(held) + "/" + std::to_string(need); }

int forgeTabFor(std::optional<int> hint, int quest) {
    // Quest 1012 overrides the hint, so hint 2 still opens enhancement then. An absent hint equals
    // neither tab and falls through to enhancement.
    if (hint == kTabEnhance || quest == 1012) return kTabEnhance;
    return hint == kTabAdvance ? kTabAdvance : kTabEnhance;
}

// The state matters on quest 1028 alone: 1028 in state 1 hides the button, 1029 shows it in any
// state.
bool tierButtonShown(int quest, int questState) { return quest > 1028 || (quest == 1028 && questState == 2); }

std::string setCountText(int count) { return "( " + std::to_string(count) + " / 8 )"; }

SetColour setValueColour(int count) { return count == 8 ? SetColour{156, 255, 0} : SetColour{187, 187, 187}; }

}  // namespace vek
