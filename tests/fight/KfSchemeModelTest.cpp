/*
 * Checks the rules behind the skill scheme editor without opening a window: which arts the grid
 * offers and in what order, how the grid is laid out, and how taps change the five slots.
 * KfSchemeModel is built from a scheme and the offered ids; choose picks by grid index, and place
 * then fills, replaces or empties a slot and returns the change, if there was one. The last tests
 * cover the scheme's text and value forms and the check for used-up trial arts. An id of 0 stands
 * for an empty slot throughout.
 */
#include "fight/KfSchemeModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Builds arts that carry nothing but their id, in the order given.
std::vector<SkillBase> learned(std::initializer_list<int> ids) {
    std::vector<SkillBase> out;
    for (int id : ids) {
        SkillBase art;
        art._id = id;
        out.push_back(art);
    }
    return out;
}

std::vector<int> idsOf(const std::vector<SkillBase>& arts) {
    std::vector<int> out;
    for (const SkillBase& art : arts) out.push_back(art._id);
    return out;
}

TEST(KfOffer, GridOrderByEditor) {
    // Only 9 is an ultimate, since its "assemble" is a non-empty array. The empty array of 4 and
    // the string of 5 do not count, and 7 has no record at all.
    const Value table = json(R"({"1": {"_kfName": "A"}, "2": {"_kfName": "B"}, "3": {"_kfName": "C"},
                                 "9": {"_kfName": "U", "assemble": [1, 2]},
                                 "4": {"_kfName": "D", "assemble": []}, "5": {"_kfName": "E", "assemble": "1,2"}})");
    struct Case {
        const char* what;
        std::vector<int> learnedOrder;
        SlotIds scheme;
        KfOffer offer;
        std::vector<int> grid;
    };
    // In an offer the first flag admits ultimates and the second is the tutorial order. There,
    // learned 1, 3, 2 with 1 and 2 in the scheme gives 2, 1, 3: 1 goes to the front, 3 stays
    // behind it, then 2 goes in front of 1.
    const Case cases[] = {
        {"learned order, no ultimate", {1, 9, 3, 2}, {0, 0, 0, 0, 0}, {}, {1, 3, 2}},
        {"ultimates too", {1, 9, 3, 2}, {0, 0, 0, 0, 0}, {true, false}, {1, 9, 3, 2}},
        {"tutorial: the scheme's arts first, the last met foremost", {1, 3, 2}, {1, 2, 0, 0, 0}, {false, true}, {2, 1, 3}},
        {"tutorial with an empty scheme keeps learned order", {1, 3, 2}, {0, 0, 0, 0, 0}, {false, true}, {1, 3, 2}},
        {"an art without a record is no ultimate", {7, 1}, {0, 0, 0, 0, 0}, {}, {7, 1}},
        {"an empty or mistyped assemble is no ultimate", {4, 9, 5}, {0, 0, 0, 0, 0}, {}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SkillBase> arts;
        // learned() takes an initializer list, which a vector cannot be passed as, so the arts are
        // made one at a time.
        for (int id : c.learnedOrder) arts.push_back(learned({id})[0]);
        EXPECT_EQ(idsOf(offeredArts(arts, table, c.scheme, c.offer)), c.grid);
    }
}

TEST(KfGrid, TwelveCellsFitThirteenScrollFromTheFirstRow) {
    const Size background{440, 350};
    const KfGrid twelve = kfGridFor(background, 12);
    // The view is 10 narrower and 20 lower than the background. Four columns make twelve cells
    // three rows of 110, which fill the height of 330 exactly.
    EXPECT_FALSE(twelve.scrolls);
    EXPECT_DOUBLE_EQ(twelve.view.width, 430);
    EXPECT_DOUBLE_EQ(twelve.view.height, 330);
    EXPECT_DOUBLE_EQ(twelve.contentHeight, 330);

    const KfGrid thirteen = kfGridFor(background, 13);
    EXPECT_TRUE(thirteen.scrolls);
    EXPECT_DOUBLE_EQ(thirteen.contentHeight, 440);  // four rows
    // The content is 110 taller than the view, so an offset of -110 brings the first row into
    // sight.
    EXPECT_DOUBLE_EQ(kfFirstRowOffset(thirteen).y, 330 - 440);
    EXPECT_DOUBLE_EQ(kfFirstRowOffset(thirteen).x, 0);

    struct Case {
        size_t index;
        double x, y;
    };
    // Columns are 103 apart and rows 110, counted down from the top. Index 12 is column 0 of row
    // 3, so y is 390 - 3 * 110 = 60.
    for (const Case& c : {Case{0, 60, 390}, Case{3, 369, 390}, Case{4, 60, 280}, Case{12, 60, 60}}) {
        const Point p = kfCellPosition(c.index, 440);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.index;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.index;
    }
}

// One tap after another on a model whose grid offers arts 1, 2, 3 (2 sits in slot 2).
struct Tap {
    enum Kind { Choose, Slot } kind;
    int at;
};
struct EditCase {
    const char* what;
    std::vector<Tap> taps;
    // The scheme expected after the last tap.
    SlotIds scheme;
    std::vector<std::optional<KfSchemeModel::Change>> changes;  // one per slot tap
};

TEST(KfSchemeModel, ChoosePlaceReplaceEmpty) {
    using C = KfSchemeModel::Change;
    // A change lists slot, new id and old id: C{2, 0, 2} empties slot 2 of art 2, and C{5, 1, 0}
    // puts art 1 into the empty slot 5.
    const EditCase cases[] = {
        {"an empty slot with nothing chosen changes nothing", {{Tap::Slot, 1}}, {0, 2, 0, 0, 0}, {std::nullopt}},
        {"a filled slot with nothing chosen empties", {{Tap::Slot, 2}}, {0, 0, 0, 0, 0}, {C{2, 0, 2}}},
        {"a chosen art goes into an empty slot", {{Tap::Choose, 0}, {Tap::Slot, 5}}, {0, 2, 0, 0, 1}, {C{5, 1, 0}}},
        {"a chosen art replaces a filled slot", {{Tap::Choose, 2}, {Tap::Slot, 2}}, {0, 3, 0, 0, 0}, {C{2, 3, 2}}},
        {"choosing again moves the choice", {{Tap::Choose, 0}, {Tap::Choose, 2}, {Tap::Slot, 1}}, {3, 2, 0, 0, 0},
         {C{1, 3, 0}}},
        {"an art in use cannot be chosen", {{Tap::Choose, 1}, {Tap::Slot, 1}}, {0, 2, 0, 0, 0}, {std::nullopt}},
        {"an index past the grid chooses nothing", {{Tap::Choose, 3}, {Tap::Slot, 4}}, {0, 2, 0, 0, 0}, {std::nullopt}},
        {"a placed art returns the editor to waiting", {{Tap::Choose, 0}, {Tap::Slot, 1}, {Tap::Slot, 3}},
         {1, 2, 0, 0, 0}, {C{1, 1, 0}, std::nullopt}},
        {"an emptied art can be chosen again", {{Tap::Slot, 2}, {Tap::Choose, 1}, {Tap::Slot, 4}}, {0, 0, 0, 2, 0},
         {C{2, 0, 2}, C{4, 2, 0}}},
        {"slot numbers out of range", {{Tap::Slot, 0}, {Tap::Slot, 6}}, {0, 2, 0, 0, 0}, {std::nullopt, std::nullopt}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh model, so no choice carries over.
        KfSchemeModel model({0, 2, 0, 0, 0}, {1, 2, 3});
        std::vector<std::optional<KfSchemeModel::Change>> changes;
        for (const Tap& tap : c.taps) {
            if (tap.kind == Tap::Choose) {
                model.choose(static_cast<size_t>(tap.at));
            } else {
                changes.push_back(model.place(tap.at));
            }
        }
        EXPECT_EQ(model.scheme(), c.scheme);
        // The loop below indexes both lists with one counter, so a difference in length has to end
        // the test here.
        ASSERT_EQ(changes.size(), c.changes.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            ASSERT_EQ(changes[i].has_value(), c.changes[i].has_value()) << i;
            if (!changes[i]) continue;
            EXPECT_EQ(changes[i]->slot, c.changes[i]->slot);
            EXPECT_EQ(changes[i]->newId, c.changes[i]->newId);
            EXPECT_EQ(changes[i]->oldId, c.changes[i]->oldId);
        }
        // A last tap that changed a slot, by filling or emptying it, must leave nothing chosen.
        if (!changes.empty() && changes.back()) {
            EXPECT_FALSE(model.chosen().has_value()) << "back to waiting";
        }
    }
}

TEST(KfSchemeModel, InUseMarksFollowTheScheme) {
    // Art 7 sits in a slot but is not offered (an ultimate or an art no longer learned).
    KfSchemeModel model({7, 2, 0, 0, 0}, {1, 2, 3});
    // isUsing takes a grid index while inScheme takes an art id. Index 0 is art 1, which is in no
    // slot yet; index 5 lies past the grid and counts as not in use.
    EXPECT_FALSE(model.isUsing(0));
    EXPECT_TRUE(model.isUsing(1));
    EXPECT_FALSE(model.isUsing(5));
    ASSERT_TRUE(model.choose(0));
    const auto replaced = model.place(1);
    ASSERT_TRUE(replaced);
    // The replaced id is reported even though the grid never offered it.
    EXPECT_EQ(replaced->oldId, 7);
    EXPECT_TRUE(model.isUsing(0));
    EXPECT_FALSE(model.inScheme(7));
    // Slots 3 to 5 still hold 0, yet 0 marks an empty slot and is not an art in the scheme.
    EXPECT_FALSE(model.inScheme(0));
}

TEST(KfSchemeText, SlotOrderJoinedWithZerosForEmptySlots) {
    EXPECT_EQ(joinSlotIds({0, 0, 0, 0, 0}), "0,0,0,0,0");
    EXPECT_EQ(joinSlotIds({0, 102, 0, 101, 7}), "0,102,0,101,7");
    EXPECT_EQ(slotIdsFromValue(slotIdsToValue({5, 4, 3, 2, 1})), (SlotIds{5, 4, 3, 2, 1}));
    // Entries that are not numbers, and those past the end of a short array, read as 0. An object
    // in place of the array gives no scheme at all.
    EXPECT_EQ(slotIdsFromValue(json(R"([1, "x", null])")), (SlotIds{1, 0, 0, 0, 0}));
    EXPECT_FALSE(slotIdsFromValue(json(R"({"1": 2})")).has_value());
}

TEST(KfExhausted, OnlyAnEntryOfZeroUsesLeft) {
    const Value trial = json(R"({"surplus": {"101": 0, "102": 3, "103": "0"}})");
    EXPECT_TRUE(kfExhausted(trial, 101));
    EXPECT_FALSE(kfExhausted(trial, 102));
    EXPECT_FALSE(kfExhausted(trial, 103));  // not a number: no entry
    EXPECT_FALSE(kfExhausted(trial, 104));
    // A value without a "surplus" table has no entry either, so the art is not exhausted.
    EXPECT_FALSE(kfExhausted(Value(), 101));
}

}  // namespace
}  // namespace vek
