#pragma once
// The rules of the skill-scheme slot editors over plain data: which learned arts a grid offers
// and in which order, the grid's geometry, the choice of an art and the change of a slot, the
// trial's exhausted marks, and the scheme as request text and as a packed list element.
//
// The five editors (two tabs, three windows) share this model; their screens only draw what it
// decides.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/host/SkillBase.h"
#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek {

// Five ids in slot order, 0 for an empty slot: a skill scheme or a medicine belt.
using SlotIds = std::array<int, 5>;

// "a,b,c,d,e" in decimal, no blanks.
std::string joinSlotIds(const SlotIds& ids);
// The ids as a JSON array, the element a tab hands its window.
Value slotIdsToValue(const SlotIds& ids);
// Five ids from an array (missing or mistyped elements read 0); none when `value` is no array.
std::optional<SlotIds> slotIdsFromValue(ValueRef value);

// Which arts a grid offers.
struct KfOffer {
    bool ultimates = false;    // ultimates too (isUltimate; the contest's window editor)
    bool schemeFirst = false;  // during a tutorial: the scheme's arts first, the last met foremost
};

// The learned arts a grid offers, in grid order. `artTable` is "out.data" (records by art id
// text); an art without a record counts as no ultimate.
std::vector<SkillBase> offeredArts(const std::vector<SkillBase>& learned, ValueRef artTable, const SlotIds& scheme,
                                   KfOffer offer);

// An art's display name, "" when the table has none.
std::string kfName(ValueRef artTable, int artId);
// The sprite frame of an art's icon.
std::string kfIconFrame(int artId);

// The trial's uses left of an art are 0 (`surplus` of the trial data, keyed by art id text);
// an art without an entry is not exhausted.
bool kfExhausted(ValueRef trialData, int artId);

// The grid: a vertical list inside the background, four cells to a row of 110.
struct KfGrid {
    Size view;             // background less 10 across and 20 up
    Point origin{5, 10};   // inside the background
    double contentHeight;  // the view's height for 12 cells or fewer
    bool scrolls;          // more than 12 cells
};
KfGrid kfGridFor(Size background, size_t cellCount);
// The position point of cell `index` (from 0) in a content of that height.
Point kfCellPosition(size_t index, double contentHeight);
// The content offset that shows the first row of a scrolling grid.
Point kfFirstRowOffset(const KfGrid& grid);

// One slot editor's state: the edited scheme, the offered arts and the chosen one.
class KfSchemeModel {
public:
    KfSchemeModel() = default;
    KfSchemeModel(const SlotIds& scheme, std::vector<int> offered);

    const SlotIds& scheme() const { return usingKf_; }
    const std::vector<int>& offered() const { return offered_; }
    // selectKfFlag: the grid index of the chosen art, none while waiting.
    std::optional<size_t> chosen() const { return selectKfFlag_; }
    // The art at a grid index sits in one of the slots (its cell takes no touches).
    bool isUsing(size_t index) const;
    bool inScheme(int artId) const;

    // Chooses the art at `index` (moves a choice made before); false for an index past the
    // grid or an art already in the scheme, which cannot be chosen twice.
    bool choose(size_t index);

    // What one tap on a slot changed.
    struct Change {
        int slot = 0;   // 1 to 5
        int newId = 0;  // the art placed, 0 when the slot was emptied
        int oldId = 0;  // the art that left, 0 when the slot was empty
    };
    // Slot `slot` (1 to 5) takes the chosen art, or is emptied when none is chosen; the editor
    // returns to waiting. None when nothing changes (an empty slot tapped with nothing chosen,
    // or a slot number out of range).
    std::optional<Change> place(int slot);

private:
    SlotIds usingKf_{};
    std::vector<int> offered_;
    std::optional<size_t> selectKfFlag_;
};

}  // namespace vek
