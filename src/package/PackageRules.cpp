/*
 * Holds the rules behind the bag and equipment screens as free functions that work on their
 * arguments and constant tables and touch no nodes. Some translate between slots and screen
 * positions, some filter the goods and lay out the grid, some parse and check a typed sale count,
 * and the rest supply text keys, colours and figures. Input outside a table's range gives a
 * neutral result such as 0 or an empty string, which callers have to expect.
 */
#include "package/PackageRules.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/PlayerProperty.h"

namespace vek {

namespace {

// Screen position by slot 1 to 8.
constexpr std::array<int, kWornSlotCount> kPositionOfSlot = {8, 4, 1, 7, 3, 5, 2, 6};

constexpr std::array<const char*, kWornSlotCount> kSlotKeys = {
    "jinjie_wuqi", "jinjie_huwan", "jinjie_maozi", "jinjie_yifu",
    "jinjie_kuzi", "jinjie_xiezi", "jinjie_xianglian", "jinjie_jiezhi"};

constexpr std::array<const char*, 12> kAttrKeys = {
    "attr_waigong", "attr_neigong", "attr_waifang", "attr_neifang", "attr_xue", "attr_bao",
    "attr_shan",    "attr_zhong",   "attr_ge",      "attr_shou",    "attr_po",  "attr_speed"};

}  // namespace

int wornSlotPosition(int slot) {
    return slot >= 1 && slot <= kWornSlotCount ? kPositionOfSlot[static_cast<size_t>(slot - 1)] : 0;
}

// Searches the table that wornSlotPosition reads, so the two stay inverse when it changes:
// position 1 gives slot 3, and slot 3 gives position 1. An unknown position gives 0.
int wornSlotAtPosition(int position) {
    for (int slot = 1; slot <= kWornSlotCount; ++slot) {
        if (kPositionOfSlot[static_cast<size_t>(slot - 1)] == position) return slot;
    }
    return 0;
}

bool passesFilter(int code, int goodsType) {
    switch (code) {
        case kFilterAll: return true;
        case kFilterChip: return goodsType == 33;
        case kFilterMedicine: return goodsType == 12;
        // Takes what the chip and medicine filters leave out, so each goods falls under exactly
        // one of the three.
        case kFilterOther: return goodsType != 12 && goodsType != 33;
        default: return false;
    }
}

std::vector<int> filterBag(int code, const std::vector<int>& bagGoods, const std::function<int(int)>& typeOf) {
    std::vector<int> grid;
    for (int goodsId : bagGoods) {
        if (passesFilter(code, typeOf(goodsId))) grid.push_back(goodsId);
    }
    return grid;
}

// Rounds up to whole rows: if a row held 4, then 4 goods would need one row and 5 would need two.
int gridRows(int goods) { return goods <= 0 ? 0 : (goods - 1) / kGridColumns + 1; }

Point gridEntryCorner(int index, int rows) {
    // Index 0 belongs in the top row, but y grows upwards, so the row number is flipped: of 3 rows
    // the first lies at two pitches and the last at 0.
    return {(index % kGridColumns) * kGridPitch, (rows - 1 - index / kGridColumns) * kGridPitch};
}

// Without the test, an empty grid would get a height of -10.
double gridContentHeight(int rows) { return rows <= 0 ? 0.0 : rows * kGridPitch - 10; }

bool gridShowsHint(int goods) { return goods > kGridHintAbove; }

TypedCount parseTypedCount(std::string_view text) {
    size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        at = 1;
    }
    // An empty text or a sign alone gives the same default result as a stray character.
    if (at == text.size()) return {};
    // Digits are summed as a magnitude that stops growing once it has left the int range.
    constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<int>::max()) + 2;
    // The cap must lie above 2147483648, the magnitude of the lowest int. With a cap of just that,
    // "-21474836480" would stop growing there and pass as a whole number.
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // Tested even after the magnitude has stopped growing, so a letter at the end of a very
        // long number still spoils it.
        if (c < '0' || c > '9') return {};
        if (magnitude < kBeyond) magnitude = magnitude * 10 + (c - '0');
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) return {TypedCount::Kind::TooLarge, 0};
    if (value < std::numeric_limits<int>::min()) return {TypedCount::Kind::TooSmall, 0};
    return {TypedCount::Kind::Whole, static_cast<int>(value)};
}

// Returns the key of the refusal text, or nullopt when the sale may go on. With 3 in the bag, 4 is
// too big, 0 is too small, and 1 to 3 pass.
std::optional<std::string> saleRefusal(const TypedCount& typed, int inBag) {
    switch (typed.kind) {
        case TypedCount::Kind::NotANumber: return "input_num";
        case TypedCount::Kind::TooLarge: return "sale_input_num_too_big";
        case TypedCount::Kind::TooSmall: return "sale_input_num_too_small";
        case TypedCount::Kind::Whole: break;
    }
    if (typed.value > inBag) return "sale_input_num_too_big";
    if (typed.value < 1) return "sale_input_num_too_small";
    return std::nullopt;
}

std::optional<Rgb> tierColour(int tier) {
    switch (tier) {
        case 1:
        case 2: return Rgb{0, 215, 0};
        case 3:
        case 4: return Rgb{0, 0, 215};
        case 5:
        case 6: return Rgb{139, 0, 255};
        case 7:
        case 8: return Rgb{251, 216, 96};
        case 9: return Rgb{255, 97, 0};
        default: return std::nullopt;
    }
}

const char* slotNameKey(int slot) { return slot >= 1 && slot <= kWornSlotCount ? kSlotKeys[static_cast<size_t>(slot - 1)] : ""; }

const char* attrNameKey(int index) { return index >= 0 && index < 12 ? kAttrKeys[static_cast<size_t>(index)] : ""; }

// The indices fit attrNameKey and keep its order; a missing entry reads as 0 and is left out.
std::vector<int> positiveAttrs(ValueRef attr) {
    std::vector<int> indices;
    for (int index = 0; index < 12; ++index) {
        if (attr[index].asInt(0) > 0) indices.push_back(index);
    }
    return indices;
}

std::vector<int> detailRows(ValueRef attr) {
    std::vector<int> rows = positiveAttrs(attr);
    // Three or more positive attributes give no rows at all, not the first two.
    if (rows.size() > 2) rows.clear();
    return rows;
}

int detailValue(int base, int q, int tier, int type, ValueRef pinjie, ValueRef xiaoguo) {
    const double shown = base + gradeBonus(pinjie, xiaoguo, q, tier, type);
    // The total is clamped before the cast, because converting a double outside the int range is
    // undefined in C++.
    if (shown >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (shown <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(shown);
}

double expPercent(long long current, long long maximum) {
    // A maximum of 0 or less gives 0 instead of a division by zero. The result is not capped: 150
    // of 100 gives 150.
    return maximum > 0 ? static_cast<double>(current) / static_cast<double>(maximum) * 100.0 : 0.0;
}

}  // namespace vek
