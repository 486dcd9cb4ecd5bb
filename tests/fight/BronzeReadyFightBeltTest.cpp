/*
 * Checks the belt model without any UI: five slot ids, 0 for an empty slot, and a candidate list
 * that tracks each drug's free units. Units in the bag and the stored belt are counted first; then
 * the stored belt, or an edited one given in its place, is filled and its units are taken off.
 * After that, select picks a candidate and editSlot puts it into a slot or, with nothing selected,
 * empties that slot. The tests compare belt, free counts, positions and visibility after such
 * steps.
 */
#include "fight/BronzeReadyFightBelt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek {
namespace {

// {id, count, position, shown} of every candidate, for one comparison per case.
std::vector<std::vector<int>> rows(const BronzeReadyFightBelt& belt) {
    std::vector<std::vector<int>> out;
    // A position is the number of shown candidates up to and including this one, so a hidden row
    // repeats the place of the shown row before it, or has 0 at the head of the list.
    for (const BeltCandidate& c : belt.candidates()) out.push_back({c.id, c.count, c.position, c.shown ? 1 : 0});
    return out;
}

TEST(BeltCandidates, BagUnitsPlusOneForEachStoredSlot) {
    const std::vector<BeltCandidate> candidates = beltCandidates({{501, 2}, {502, 1}, {501, 2}}, {501, 0, 504, 504, 0});
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].id, 501);
    EXPECT_EQ(candidates[0].count, 3);  // two in the bag, one in the belt; the bag's second entry adds nothing
    EXPECT_EQ(candidates[1].id, 502);
    EXPECT_EQ(candidates[1].count, 1);
    EXPECT_EQ(candidates[2].id, 504);  // only in the belt
    EXPECT_EQ(candidates[2].count, 2);
    // Places count from 1 in the order the ids first appear, bag before belt, so 504 comes last.
    for (size_t i = 0; i < candidates.size(); ++i) EXPECT_EQ(candidates[i].position, static_cast<int>(i) + 1);
}

TEST(BronzeReadyFightBelt, TheFillPutsTheBeltBackAndHidesDrugsWithoutFreeUnits) {
    // 504 has no unit in the bag: listed for its belt slot, hidden once the fill put it back.
    const BronzeReadyFightBelt belt({{501, 2}, {502, 1}}, {501, 0, 504, 0, 0}, std::nullopt);
    EXPECT_EQ(belt.belt(), (SlotIds{501, 0, 504, 0, 0}));
    EXPECT_EQ(rows(belt), (std::vector<std::vector<int>>{{501, 2, 1, 1}, {502, 1, 2, 1}, {504, 0, 2, 0}}));
}

TEST(BronzeReadyFightBelt, AnEditedBeltIsFilledInPlaceOfTheStoredOne) {
    const BronzeReadyFightBelt belt({{501, 2}, {502, 1}}, {501, 0, 0, 0, 0}, SlotIds{0, 502, 0, 0, 0});
    EXPECT_EQ(belt.belt(), (SlotIds{0, 502, 0, 0, 0}));
    // 501: two in the bag and one in the stored belt, all free now; 502's only unit is placed.
    EXPECT_EQ(rows(belt), (std::vector<std::vector<int>>{{501, 3, 1, 1}, {502, 0, 1, 0}}));
}

struct BeltTap {
    enum Kind { Select, Slot } kind;
    // For Select a 0-based index into the candidate list, hidden ones included; for Slot a slot
    // number from 1 to 5.
    int at;
};
struct BeltCase {
    const char* what;
    std::vector<BeltTap> taps;
    SlotIds belt;
    std::vector<std::vector<int>> candidates;
    // Putting a drug back onto its own slot counts too, though nothing differs afterwards: 501
    // goes from 2 free units to 3 and back to 2.
    int edits;  // slot taps that changed something
};

TEST(BronzeReadyFightBelt, SlotEdits) {
    // Bag: 501 × 2, 502 × 1, 505 × 1; stored belt 501 in slot 1 (so 501 counts 3, 2 free).
    const BeltCase cases[] = {
        {"an empty slot with nothing selected does nothing", {{BeltTap::Slot, 2}}, {501, 0, 0, 0, 0},
         {{501, 2, 1, 1}, {502, 1, 2, 1}, {505, 1, 3, 1}}, 0},
        {"a filled slot with nothing selected empties and returns the unit", {{BeltTap::Slot, 1}}, {0, 0, 0, 0, 0},
         {{501, 3, 1, 1}, {502, 1, 2, 1}, {505, 1, 3, 1}}, 1},
        {"a selected drug replaces another, which comes back",
         {{BeltTap::Select, 1}, {BeltTap::Slot, 1}},
         {502, 0, 0, 0, 0},
         {{501, 3, 1, 1}, {502, 0, 1, 0}, {505, 1, 2, 1}},
         1},
        {"one drug fills several slots and hides at its last unit; later ones close up",
         {{BeltTap::Select, 0}, {BeltTap::Slot, 2}, {BeltTap::Select, 0}, {BeltTap::Slot, 3}},
         {501, 501, 501, 0, 0},
         {{501, 0, 0, 0}, {502, 1, 1, 1}, {505, 1, 2, 1}},
         2},
        {"a hidden drug shows again in its place when a unit comes back",
         {{BeltTap::Select, 1}, {BeltTap::Slot, 4}, {BeltTap::Slot, 4}},
         {501, 0, 0, 0, 0},
         {{501, 2, 1, 1}, {502, 1, 2, 1}, {505, 1, 3, 1}},
         2},
        {"a hidden drug cannot be selected",
         {{BeltTap::Select, 2}, {BeltTap::Slot, 5}, {BeltTap::Select, 2}, {BeltTap::Slot, 4}},
         {501, 0, 0, 0, 505},
         {{501, 2, 1, 1}, {502, 1, 2, 1}, {505, 0, 2, 0}},
         1},
        {"the same drug tapped onto its own slot keeps its count",
         {{BeltTap::Select, 0}, {BeltTap::Slot, 1}},
         {501, 0, 0, 0, 0},
         {{501, 2, 1, 1}, {502, 1, 2, 1}, {505, 1, 3, 1}},
         1},
    };
    for (const BeltCase& c : cases) {
        SCOPED_TRACE(c.what);
        BronzeReadyFightBelt belt({{501, 2}, {502, 1}, {505, 1}}, {501, 0, 0, 0, 0}, std::nullopt);
        int edits = 0;
        for (const BeltTap& tap : c.taps) {
            if (tap.kind == BeltTap::Select) {
                // A hidden candidate leaves nothing selected: once 505 is used up in slot 5, the
                // later tap on empty slot 4 changes nothing and the count stays 1.
                belt.select(static_cast<size_t>(tap.at));
            } else if (belt.editSlot(tap.at)) {
                // The condition has already made the edit, which also drops the selection. The
                // case that fills two slots therefore selects 501 again in between, and its free
                // units go from 2 to 1 to 0.
                ++edits;
                EXPECT_FALSE(belt.selected().has_value());
            }
        }
        EXPECT_EQ(belt.belt(), c.belt);
        EXPECT_EQ(rows(belt), c.candidates);
        EXPECT_EQ(edits, c.edits);
    }
}

TEST(BronzeReadyFightBelt, AnEditNamesItsSidesAndTheCandidateItCameFrom) {
    BronzeReadyFightBelt belt({{501, 2}, {502, 1}}, {501, 0, 0, 0, 0}, std::nullopt);
    ASSERT_TRUE(belt.select(1));
    const auto edit = belt.editSlot(1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->slot, 1);
    EXPECT_EQ(edit->oldId, 501);
    EXPECT_EQ(edit->newId, 502);
    // The index passed to select, 1, not the 1-based position, which was 2 for 502.
    EXPECT_EQ(edit->from, std::optional<size_t>(1));
    // Slot numbers run from 1 to 5; one step outside either end gives no edit.
    EXPECT_FALSE(belt.editSlot(0));
    EXPECT_FALSE(belt.editSlot(6));
}

TEST(BronzeReadyFightBelt, AnEmptiedBeltIsFiveZeros) {
    BronzeReadyFightBelt belt({}, {501, 502, 0, 0, 0}, std::nullopt);
    belt.editSlot(1);
    belt.editSlot(2);
    // Empty slots stay in the text as 0, so the joined form keeps its five fields.
    EXPECT_EQ(joinSlotIds(belt.belt()), "0,0,0,0,0");
}

}  // namespace
}  // namespace vek
