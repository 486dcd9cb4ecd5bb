#pragma once
// The rules of a martial-art record ("out.data", one object per art) and of the mnemonic
// records of "koujue.data", as free functions over the records. Everything below core that
// shows or filters arts reads them here: the hub's red dot, the fight preparation, the
// martial-arts book and its windows.
//
// A member that is absent or of another type reads as 0, empty text or an empty list; a tier
// (1..9), level (0..5), grade (1..9) or slot outside its range reads every table as absent.
// Values are clamped to the int range, never wrapped.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

inline constexpr int kArtLastTier = 9;
inline constexpr int kArtBreakthroughLevel = 5;
inline constexpr int kArtAttributeCount = 14;  // role_WaiGong 0 .. role_Nei 13
inline constexpr int kBreakthroughGoodsLow = 2020;   // breakthrough from tiers 1 to 4
inline constexpr int kBreakthroughGoodsHigh = 2021;  // from tiers 5 to 8

// "_weaponType" values.
inline constexpr int kArtFist = 0;
inline constexpr int kArtSword = 20;
inline constexpr int kArtBlade = 21;

// An art is open to the weapon school ("zhiye": 0 none, 1 sword, 2 blade): fist arts to all,
// sword arts to school 1, blade arts to school 2, any other weapon type to nobody.
bool openToSchool(int weaponType, int school);
bool recordOpenToSchool(ValueRef record, int school);

// "剑法", "刀法", or "拳法" for every other weapon type.
std::string weaponLabel(int weaponType);

// The component arts of an ultimate: "assemble" as a list of one to three art ids (positive
// whole numbers). Anything else (absent, empty, longer, an element that is no id) is none.
std::vector<int> ultimateParts(ValueRef record);
// An art is an ultimate only when it has components.
bool isUltimate(ValueRef record);

// Fragments ("propId") that practice at tier t and level l costs: level 0..4 element l of
// "_lev_propNum"[t-1]; level 5 (breakthrough) "_chong_propC"[t-1]; tier 9 and anything out of
// range 0.
int practiceCost(ValueRef record, int tier, int level);
// The breakthrough material from tier t: 2020 below 5, 2021 from 5 to 8; 0 otherwise.
int breakthroughMaterial(int tier);

struct ArtAttribute {
    int index = 0;  // art-screen attribute order
    int value = 0;
    bool operator==(const ArtAttribute&) const = default;
};

// The shown bonus attributes at tier t and level l: the first two non-zero bases of
// "_chongshu"[t-1], each plus element l of its list in "_chongshuLev"["t"].
std::vector<ArtAttribute> bonusAttributes(ValueRef record, int tier, int level);

// Applies the mnemonics of the four slots (levels `kj`) to the shown values, slot 0 first:
// a flat one ("_ratio" 0) adds its value, a proportional one multiplies by 1 + v / 10000,
// rounded down. `mnemonics` is "koujue.data".
void applyMnemonics(std::vector<ArtAttribute>& shown, ValueRef record, ValueRef mnemonics, const std::array<int, 4>& kj);

struct BreakthroughValue {
    int index = 0;
    int before = 0;  // the bonus at level 5 of tier t
    int after = 0;   // the same attribute's base at tier t + 1
    bool operator==(const BreakthroughValue&) const = default;
};
std::vector<BreakthroughValue> breakthroughPreview(ValueRef record, int tier);

// Ratios by grade and by tier (1..9); 0 outside.
double gradeRatio(int grade);
double tierRatio(int tier);
// floor(base × grade ratio × tier ratio), within the int range.
int starValue(int base, int grade, int tier);

// The bases that star-up scales: the non-zero ones of "_waiGong", "_neiGong" and "_mingZhong"
// (attributes 0, 1 and 7); when "_waiGong" and "_neiGong" are both 0, the first two non-zero
// elements of the buff's "_count" instead.
std::vector<ArtAttribute> starBases(ValueRef record, ValueRef buff);

// The mnemonic a breakthrough from tier 2, 4 or 7 announces: "_kouJueId"[t / 2]; none else.
std::optional<int> newMnemonicAt(ValueRef record, int tier);

// Label of an attribute of the art-screen order ("外攻：" .. "内力："); empty outside.
std::string artAttributeLabel(int index);

// String-table key of a tier's name, "wuxue_chong_" + t; tiers below 1 read as 1.
std::string tierNameKey(int tier);

// Icon frames of a learned art and of one not learned.
std::string learnedArtFrame(int artId);
std::string unlearnedArtFrame(int artId);

}  // namespace vek
