#pragma once
// The rules of the bag-and-character window, the character sheet and the worn-piece pop-up,
// as free functions over plain data: where the worn slots stand on screen, which goods each
// bag filter shows and where the grid puts them, how a typed count reads and what a sale
// count is refused with, and how the pop-up names, colours and values a piece.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek {

// --- Worn slots around the figure. Slot numbers are the pieces' item types (s_type_wuQi 1 to
// s_type_jieZhi 8); the slot buttons and icon holders of the windows are numbered by screen
// position: 1 hat, 2 necklace, 3 trousers, 4 wrist guard, 5 shoes, 6 ring, 7 clothes, 8 weapon.
inline constexpr int kWornSlotCount = 8;
// The screen position of a slot; 0 for a number that is no slot.
int wornSlotPosition(int slot);
// The slot shown at a screen position; 0 for a number that is no position.
int wornSlotAtPosition(int position);

// --- Bag filters, by the code the filter buttons pass.
inline constexpr int kFilterAll = 0;
inline constexpr int kFilterChip = 33;       // fragments
inline constexpr int kFilterMedicine = 12;
inline constexpr int kFilterOther = 999;     // neither medicine nor fragments
bool passesFilter(int code, int goodsType);
// The goods ids of the grid in bag order, one per bag position whose goods passes.
std::vector<int> filterBag(int code, const std::vector<int>& bagGoods, const std::function<int(int goodsId)>& typeOf);

// --- The grid: four columns 100 points apart, the first goods at the top left.
inline constexpr int kGridColumns = 4;
inline constexpr double kGridPitch = 100;
inline constexpr double kGridEntrySide = 90;
inline constexpr int kGridHintAbove = 16;  // the hint shows with more goods than this
int gridRows(int goods);
// The lower-left corner of entry `index` (from 0) in the scroll content.
Point gridEntryCorner(int index, int rows);
double gridContentHeight(int rows);
bool gridShowsHint(int goods);

// --- Typed counts: a whole decimal number with an optional sign and nothing else.
struct TypedCount {
    enum class Kind { NotANumber, Whole, TooLarge, TooSmall };
    Kind kind = Kind::NotANumber;
    int value = 0;  // Whole only
    bool operator==(const TypedCount&) const = default;
};
// Above the int range reads TooLarge, below it TooSmall.
TypedCount parseTypedCount(std::string_view text);

// The string-table key a sale of `typed` units out of `inBag` is refused with ("input_num",
// "sale_input_num_too_big", "sale_input_num_too_small"), checked in that order; none when the
// count may be sold.
std::optional<std::string> saleRefusal(const TypedCount& typed, int inBag);

// --- The worn-piece pop-up.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
// The name's colour by tier 1 to 9; none for any other tier (the label keeps its own).
std::optional<Rgb> tierColour(int tier);
inline constexpr Rgb kAttrValueColour{156, 255, 0};
// The string-table keys of a slot's name and an attribute's name; "" outside their ranges.
const char* slotNameKey(int slot);
const char* attrNameKey(int index);
// The attribute indices 0 to 11 whose value in `attr` is above 0, in order.
std::vector<int> positiveAttrs(ValueRef attr);
// The rows the pop-up fills: one or two indices; none when there are none or more than two.
std::vector<int> detailRows(ValueRef attr);
// The shown value of a base value: base plus the grade bonus of the worn level `q` at the shown
// goods' tier and type.
int detailValue(int base, int q, int tier, int type, ValueRef pinjie, ValueRef xiaoguo);

// --- The character sheet's experience bar.
// current / maximum × 100 when the maximum is above 0, else 0.
double expPercent(long long current, long long maximum);

}  // namespace vek
