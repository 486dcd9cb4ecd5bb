/*
 * Holds the arithmetic and checks of synthesis apart from the screens. The readers turn server or
 * table values into recipes and drop entries they cannot use. The counting functions work out what
 * a bag can make, and the refusal functions return a text key for the first failed check, or
 * nothing when the request may go out. Nothing here keeps state between calls.
 */
#include "hc/HcRules.h"

#include <algorithm>
#include <numeric>

namespace vek::hcrules {

namespace {

// Returns a complete recipe or none; on none, why holds the reason for the caller's warning. One
// bad material rejects the whole recipe, since leaving it out would make the product look cheaper.
std::optional<Recipe> readEntry(ValueRef entry, std::string& why) {
    if (!entry.isObject()) {
        why = "an entry that is not an object";
        return std::nullopt;
    }
    Recipe recipe;
    recipe.goodsId = entry["goodsId"].asInt(0);
    if (recipe.goodsId <= 0) {
        why = "an entry without a goodsId";
        return std::nullopt;
    }
    // A missing or negative fee becomes 0 and does not reject the recipe.
    recipe.yinbi = std::max(0, entry["yinbi"].asInt(0));
    const ValueRef materials = entry["materials"];
    if (!materials.isArray() || materials.size() < 1 || materials.size() > kMaxMaterials) {
        why = "recipe " + std::to_string(recipe.goodsId) + " without one to four materials";
        return std::nullopt;
    }
    for (size_t i = 0; i < materials.size(); ++i) {
        const ValueRef m = materials[i];
        Material material{m["materialId"].asInt(0), m["num"].asInt(0)};
        if (!m.isObject() || material.id <= 0 || material.num <= 0) {
            why = "recipe " + std::to_string(recipe.goodsId) + " with a material lacking an id or a count above 0";
            return std::nullopt;
        }
        recipe.materials.push_back(material);
    }
    return recipe;
}

}  // namespace

// One bad entry does not spoil the list: it is skipped, with a warning if the caller gave a place
// for it, and the rest keep their order. A value that is not an array gives an empty list.
std::vector<Recipe> readSubList(ValueRef list, std::vector<std::string>* warnings) {
    std::vector<Recipe> out;
    if (!list.isArray()) return out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        std::string why;
        if (std::optional<Recipe> recipe = readEntry(list[i], why)) {
            out.push_back(std::move(*recipe));
        } else if (warnings) {
            warnings->push_back(std::move(why));
        }
    }
    return out;
}

std::string categoryGroup(int category) { return category == 1 ? "2" : category == 2 ? "3" : ""; }

// Category 1 has the lists 4 and 5, category 2 the lists 6 to 14; other categories have none.
std::vector<std::string> categorySubLists(int category) {
    if (category == 1) return {"4", "5"};
    std::vector<std::string> keys;
    if (category == 2)
        for (int k = 6; k <= 14; ++k) keys.push_back(std::to_string(k));
    return keys;
}

// Each material allows its bag count divided by the needed count, rounded down, and the smallest
// result wins: 7 owned at 3 and 9 owned at 2 allow 2 and 4, so 2. An empty list gives kNoLimit.
int makeableCount(const std::vector<Material>& materials, const std::function<int(int)>& bagCount) {
    int count = kNoLimit;
    for (const Material& m : materials) {
        // A needed count of 0 or less ends with 0, which also keeps the division below from
        // dividing by zero.
        if (m.num <= 0) return 0;
        count = std::min(count, std::max(0, bagCount(m.id)) / m.num);
    }
    return count;
}

// Returns indexes into counts, highest count first. The stable sort keeps equal counts in their
// given order: 0, 3, 5, 3 gives 2, 1, 3, 0, or 2, 1, 3 when craftableOnly is set.
std::vector<size_t> listOrder(const std::vector<int>& counts, bool craftableOnly) {
    std::vector<size_t> order;
    order.reserve(counts.size());
    for (size_t i = 0; i < counts.size(); ++i)
        if (!craftableOnly || counts[i] > 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] > counts[b]; });
    return order;
}

int panelMax(int makeable) { return makeable <= 0 ? 1 : makeable; }

// Widened before multiplying, so that two int-sized factors do not overflow.
long long fee(long long count, int yinbi) { return count * static_cast<long long>(yinbi); }

std::string feeText(long long count, int yinbi) {
    // Both factors stay within the int range, so the product fits in 64 bits.
    return std::to_string(std::clamp(fee(count, yinbi), -kFeeShownCap, kFeeShownCap));
}

// The kind is settled first, because the value is compared only for a whole number. With 0
// makeable, a typed 1 passes the lower check and is refused as lacking materials.
std::optional<std::string> panelRefusal(const TypedCount& typed, int makeable) {
    switch (typed.kind) {
        case TypedCount::Kind::NotANumber: return "input_num";
        case TypedCount::Kind::TooSmall: return "hc_input_num_too_small";
        case TypedCount::Kind::TooLarge: return "no_cl";
        case TypedCount::Kind::Whole: break;
    }
    if (typed.value < 1) return "hc_input_num_too_small";
    if (typed.value > makeable) return "no_cl";
    return std::nullopt;
}

// The first entry with the wanted goodsId decides: if its first material is unusable the search
// ends with none and later entries are not tried. Materials after the first are not read.
std::optional<FragmentRecipe> findFragmentRecipe(ValueRef table, int lb, int lx, int bookId) {
    const ValueRef list = table[std::to_string(lb)][std::to_string(lx)];
    // A missing lb or lx key leaves something that is not an array, and the loop then does not
    // run.
    for (size_t i = 0; i < list.size() && list.isArray(); ++i) {
        const ValueRef entry = list[i];
        if (!entry.isObject() || entry["goodsId"].asInt(0) != bookId) continue;
        const ValueRef first = entry["materials"][0];
        FragmentRecipe recipe{first["materialId"].asInt(0), first["num"].asInt(0), std::max(0, entry["yinbi"].asInt(0))};
        if (!first.isObject() || recipe.materialsId <= 0 || recipe.needNum <= 0) return std::nullopt;
        return recipe;
    }
    return std::nullopt;
}

std::optional<int> fragmentMax(int bagNum, int needNum) {
    if (needNum < 1) return std::nullopt;
    // The result is at least 1 even when the bag holds too few: 25 owned at 10 each give 2, and 5
    // owned still give 1. fragmentRefusal turns the latter away.
    return std::clamp(std::max(0, bagNum) / needNum, 1, kFragmentCap);
}

std::optional<std::string> fragmentRefusal(int bagNum, int needNum, const TypedCount& typed, long long copper,
                                           int needMoney) {
    // Checked before the typed text, so a bag too small for one synthesis is reported whatever was
    // typed.
    if (bagNum < needNum) return "no_cl";
    switch (typed.kind) {
        case TypedCount::Kind::NotANumber: return "input_num";
        case TypedCount::Kind::TooSmall: return "hc_input_num_too_small";
        case TypedCount::Kind::TooLarge: return "hc_input_num_too_big";
        case TypedCount::Kind::Whole: break;
    }
    if (typed.value < 1) return "hc_input_num_too_small";
    // The test for needNum comes first and guards the division. With 25 owned at 10 each, 2 passes
    // and 3 is too big.
    if (needNum < 1 || bagNum / needNum < typed.value) return "hc_input_num_too_big";
    if (copper < needMoney) return "hc_no_meney";
    return std::nullopt;
}

}  // namespace vek::hcrules
