#pragma once
// The rules of the synthesis window and the fragment panel over plain data: reading the recipe
// table, the makeable count, a category's list (filtered and sorted) and the checks both
// panels make before they send command 307.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Value.h"
#include "package/PackageRules.h"

namespace vek::hcrules {

inline constexpr int kNoLimit = 99999;      // makeable count of a recipe without materials
inline constexpr int kMaxMaterials = 4;     // the panel has layouts for one to four
inline constexpr int kFragmentCap = 999;    // the fragment panel's maximum
inline constexpr long long kFeeShownCap = 999999999999LL;  // a fee label never shows more
inline constexpr int kFragmentType = 33;
inline constexpr const char* kCopperText = "铜钱不足，无法合成！";

struct Material {
    int id = 0;
    int num = 0;
    bool operator==(const Material&) const = default;
};

struct Recipe {
    int goodsId = 0;
    int yinbi = 0;
    std::vector<Material> materials;
    bool operator==(const Recipe&) const = default;
};

// The entries of one sub-list that make a row: an object with a "goodsId", one to four
// materials each with a "materialId" and a "num" above 0. Every other entry is left out and
// named in `warnings` (if given). A sub-list that is not an array gives nothing.
std::vector<Recipe> readSubList(ValueRef list, std::vector<std::string>* warnings = nullptr);

// The sub-list keys of category 1 (group "2": "4", "5") and category 2 (group "3": "6".."14").
std::string categoryGroup(int category);
std::vector<std::string> categorySubLists(int category);

// The smallest whole part of own / num over the materials, from kNoLimit; a material with a
// "num" of 0 or less counts as unmakeable (0).
int makeableCount(const std::vector<Material>& materials, const std::function<int(int)>& bagCount);

// A category's order: the indices of `counts` kept (all, or with craftableOnly those above 0),
// largest count first; equal counts keep table order.
std::vector<size_t> listOrder(const std::vector<int>& counts, bool craftableOnly);

// The synthesis panel's maximum: the makeable count, 0 raised to 1, no cap.
int panelMax(int makeable);
// The fee of `count` syntheses in 64 bits; the label text capped at kFeeShownCap.
long long fee(long long count, int yinbi);
std::string feeText(long long count, int yinbi);
// The synthesis panel's refusal key, checked in order: "input_num", "hc_input_num_too_small",
// "no_cl"; none when the count may be sent.
std::optional<std::string> panelRefusal(const TypedCount& typed, int makeable);

// --- The fragment panel.
struct FragmentRecipe {
    int materialsId = 0;
    int needNum = 0;
    int needMoney = 0;
    bool operator==(const FragmentRecipe&) const = default;
};
// The recipe of `bookId` in sub-list `lx` of group `lb`: its first material and fee. None when
// no entry names the manual, it has no usable first material or its "num" is 0 or less.
std::optional<FragmentRecipe> findFragmentRecipe(ValueRef table, int lb, int lx, int bookId);
// held / needed, 0 raised to 1, capped at 999; none without a usable recipe (needNum < 1).
std::optional<int> fragmentMax(int bagNum, int needNum);
// The fragment panel's refusal key, in order: "no_cl" (held below needed), "input_num",
// "hc_input_num_too_small" (below 1), "hc_input_num_too_big", "hc_no_meney" (copper below one fee).
std::optional<std::string> fragmentRefusal(int bagNum, int needNum, const TypedCount& typed, long long copper,
                                           int needMoney);

}  // namespace vek::hcrules
