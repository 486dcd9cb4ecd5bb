#pragma once
// The medicine-belt editor over plain data: the candidate drugs with their units, the edited
// belt, the selection, the slot edit and the packing of the shown candidates.
//
// A candidate counts its bag units plus one for each stored-belt slot that holds it; the fill
// then puts the edited belt back into its slots, so a candidate shows the units still free. A
// candidate whose units reach 0 hides; the shown ones always fill the first places in
// candidate order (position numbers from 1; a hidden candidate may hold any number).

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "fight/KfSchemeModel.h"

namespace vek {

struct BeltCandidate {
    int id = 0;        // goods id
    int count = 0;     // free units
    int position = 0;  // position number; its home is the grid place position − 1
    bool shown = true;
};

// Drugs in bag order as {goods id, units in the bag}; a goods id met again adds nothing new.
// Then each non-zero id of the stored belt adds one unit to its candidate, or a candidate of
// one unit when the bag has none.
std::vector<BeltCandidate> beltCandidates(const std::vector<std::pair<int, int>>& bagDrugs, const SlotIds& storedBelt);

class BronzeReadyFightBelt {
public:
    // Builds the candidates and fills the edited belt (the stored belt when none is given)
    // into its slots.
    BronzeReadyFightBelt(const std::vector<std::pair<int, int>>& bagDrugs, const SlotIds& storedBelt,
                         const std::optional<SlotIds>& editedBelt);

    const SlotIds& belt() const { return belt_; }
    const std::vector<BeltCandidate>& candidates() const { return candidates_; }
    std::optional<size_t> selected() const { return selected_; }

    // Selects a shown candidate; false for a hidden one or an index past the list.
    bool select(size_t index);

    struct Edit {
        int slot = 0;
        int oldId = 0;
        int newId = 0;
        std::optional<size_t> from;  // the candidate the new drug came from
    };
    // Slot `slot` (1 to 5) takes the selected drug, or is emptied when none is selected. None
    // when nothing changes (both ids 0, or a slot out of range).
    std::optional<Edit> editSlot(int slot);

private:
    void take(int slot, int newId, int oldId);
    void showAgain(size_t index);
    void hide(size_t index);

    SlotIds belt_{};
    std::vector<BeltCandidate> candidates_;
    std::optional<size_t> selected_;
};

}  // namespace vek
