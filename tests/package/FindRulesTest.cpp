/*
 * Checks the rules behind the where-to-obtain lists as plain functions: goods ids, tables and
 * progress numbers go in, and rows, order, gates or rectangles come out. No scene or connection is
 * built and no state is shared, so the tests can run in any order. The rules follow on from one
 * another: a role's school gives a weapon class, the class picks entries from the table, progress
 * splits them into reached and locked, and the row count fixes the layout.
 */
#include <gtest/gtest.h>


#include "package/FindRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using namespace findrules;
using testkit::json;

// The type is looked at before the catalogue: 8314 stands in array "1", yet its manual type gives
// CanWu, not ShopTool. Only then does array "1" win over array "2".
TEST(FindRules, FirstRowByTypeThenToolsThenMedicine) {
    const Value catalogue = json(R"({"1": [6001, 8314, 5001, "7000", 7000.5], "2": [5001, 5002, 7311]})");
    struct Case {
        int goods, type;
        FirstRow dialog, panel;
    };
    const Case cases[] = {
        {8314, kManualType, FirstRow::CanWu, FirstRow::CanWu},       // a manual in the tools array
        {7311, kFragmentType, FirstRow::CanWu, FirstRow::CanWu},     // a fragment in the medicine array
        {5001, 12, FirstRow::ShopTool, FirstRow::None},              // in both arrays: tools
        {5002, 12, FirstRow::ShopMedicine, FirstRow::None},
        {6001, 14, FirstRow::ShopTool, FirstRow::None},
        {6002, 14, FirstRow::None, FirstRow::None},                   // in neither
        {7000, 14, FirstRow::None, FirstRow::None},                   // only as a text and a real
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogFirstRow(c.goods, c.type, catalogue), c.dialog) << c.goods;
        // The panel's rule gets no catalogue, so goods such as 5001 that have a shop row in the
        // dialog have no first row here.
        EXPECT_EQ(panelFirstRow(c.type), c.panel) << c.goods;
    }
    // Catalogues that are not arrays of integers match nothing.
    for (const char* bad : {R"({"1": 6001, "2": {"a": 6001}})", R"([6001])", R"("6001")", "null"}) {
        // 6001 appears in some of these shapes, but as a bare number, under an object key or in a
        // top-level array. The lookup has to check the shape at each level instead of searching
        // for the number.
        EXPECT_EQ(dialogFirstRow(6001, 14, json(bad)), FirstRow::None) << bad;
    }
}

TEST(FindRules, QuestGatesOfTheFirstRows) {
    EXPECT_EQ(dialogGate(FirstRow::ShopTool), 1012);
    EXPECT_EQ(dialogGate(FirstRow::ShopMedicine), 1012);
    EXPECT_EQ(dialogGate(FirstRow::CanWu), 1009);
    // One quest later than the dialog's gate for the same kind of row: at quest 1009 the dialog's
    // row is open and the panel's is still shut.
    EXPECT_EQ(kPanelCanWuGate, 1010);
    EXPECT_FALSE(gateOpen(1011, 1012));
    // The gate's own quest already counts as open.
    EXPECT_TRUE(gateOpen(1012, 1012));
    EXPECT_TRUE(gateOpen(1013, 1012));
}

TEST(FindRules, EntriesOfTheRolesClassInArrayOrder) {
    const Value table = json(R"({
        "6001": {"20": [{"fid": 10400, "setName": "铁剑门", "name": "铁剑门·40", "strong": 0},
                        {"fid": 20030, "setName": "青石镇外", "name": "精英", "strong": 1}],
                 "21": [{"fid": 10500, "setName": "苍龙岭", "name": "苍龙岭·50"}]}})");
    const std::vector<TraceEntry> sword = traceEntries(table, 6001, kSwordClass);
    // Fatal on a wrong size, because the next lines index both elements.
    ASSERT_EQ(sword.size(), 2u);
    EXPECT_EQ(sword[0], (TraceEntry{10400, "铁剑门", "铁剑门·40", 0}));
    EXPECT_EQ(sword[1], (TraceEntry{20030, "青石镇外", "精英", 1}));
    // No weapon reads as the sword class; a missing "strong" as 0.
    EXPECT_EQ(traceEntries(table, 6001, 0), sword);
    EXPECT_EQ(traceEntries(table, 6001, kBladeClass), (std::vector<TraceEntry>{{10500, "苍龙岭", "苍龙岭·50", 0}}));
    // A goods or a class missing reads as no entries.
    EXPECT_TRUE(traceEntries(table, 6002, kSwordClass).empty());
    // The fallback to the sword class is for 0 alone; an unknown class such as 22 gives nothing.
    EXPECT_TRUE(traceEntries(table, 6001, 22).empty());
    EXPECT_EQ(weaponTypeOfSchool(1), 20);
    EXPECT_EQ(weaponTypeOfSchool(2), 21);
    // A school without a weapon class gives 0, which traceEntries reads as the sword class, so
    // such a role still gets a list.
    EXPECT_EQ(weaponTypeOfSchool(0), 0);
    EXPECT_EQ(weaponTypeOfSchool(7), 0);
}

TEST(FindRules, MalformedEntriesAndStagesOutsideTheRangesGiveNoEntry) {
    // The first fourteen elements each break one rule: not an object, a field of the wrong type, a
    // fractional fid, or a fid that is no stage. Stage ids are the multiples of 10 from 10010 to
    // 10960 and from 20010 to 20960, so 10105 fails on the step and 19990 on the range. The last
    // two elements sit on the outer bounds and must survive.
    const Value table = json(R"({"6001": {"20": [
        7,
        "x",
        {"fid": "10100", "setName": "a", "name": "b"},
        {"fid": 10100, "setName": 3, "name": "b"},
        {"fid": 10100, "setName": "a", "name": null},
        {"fid": 10100.5, "setName": "a", "name": "b"},
        {"fid": 10000, "setName": "a", "name": "b"},
        {"fid": 10970, "setName": "a", "name": "b"},
        {"fid": 10105, "setName": "a", "name": "b"},
        {"fid": 19990, "setName": "a", "name": "b"},
        {"fid": 20000, "setName": "a", "name": "b"},
        {"fid": 20970, "setName": "a", "name": "b"},
        {"fid": 5, "setName": "a", "name": "b"},
        {"fid": -10100, "setName": "a", "name": "b"},
        {"fid": 10010, "setName": "first", "name": "b", "strong": "1"},
        {"fid": 20960, "setName": "last", "name": "b", "strong": 2}]},
        "6002": {"20": {"fid": 10100, "setName": "a", "name": "b"}},
        "6003": [1, 2]})");
    // A "strong" of the wrong type does not drop its entry: the text "1" reads as 0, just as a
    // missing one does.
    EXPECT_EQ(traceEntries(table, 6001, kSwordClass),
              (std::vector<TraceEntry>{{10010, "first", "b", 0}, {20960, "last", "b", 2}}));
    // One level is malformed in each check: the class holds an object, the goods holds an array,
    // the whole table is an array.
    EXPECT_TRUE(traceEntries(table, 6002, kSwordClass).empty());
    EXPECT_TRUE(traceEntries(table, 6003, kSwordClass).empty());
    EXPECT_TRUE(traceEntries(json("[1]"), 6001, kSwordClass).empty());
    for (int fid : {10010, 10960, 20010, 20960, 10500}) EXPECT_TRUE(isStageId(fid)) << fid;
    for (int fid : {0, 10000, 10970, 10015, 20000, 20970, 30010}) EXPECT_FALSE(isStageId(fid)) << fid;
}

TEST(FindRules, ReachedStagesFirstInTableOrderThenLockedOnes) {
    // A locked, B reached, C locked, D reached.
    const std::vector<TraceEntry> entries = {{10400, "A", "", 0}, {10100, "B", "", 0}, {20060, "C", "", 1}, {20030, "D", "", 1}};
    // With progress 10310 and 20030, 10400 and 20060 are still ahead and count as locked.
    const auto reached = [](int fid) { return isReached(fid, 10310, 20030); };
    std::vector<std::string> order;
    for (const TraceEntry& e : displayOrder(entries, reached)) order.push_back(e.upper);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "A", "C"}));

    struct Case {
        int fid, nowFight, nowElite;
        bool reached;
    };
    // Progress is inclusive, and each range is measured against its own number. 20010 stays locked
    // at normal progress 10960 while elite progress is 0, and 10010 stays locked the other way
    // round. A progress of 0 means nothing in that range is reached.
    const Case cases[] = {
        {10310, 10310, 0, true},      {10320, 10310, 0, false},    {20030, 10310, 20030, true},
        {20040, 10960, 20030, false}, {20010, 10960, 0, false},    {10010, 0, 20960, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isReached(c.fid, c.nowFight, c.nowElite), c.reached) << c.fid;
}

TEST(FindRules, EliteTriesLabel) {
    // The argument counts tries already used, while the label shows those left: 3 - 2 = 1.
    EXPECT_EQ(eliteTriesLabel(2), "(1/3)");
    EXPECT_EQ(eliteTriesLabel(0), "(3/3)");
    EXPECT_EQ(eliteTriesLabel(3), "(0/3)");
    EXPECT_TRUE(isEliteStage(20030));
    EXPECT_FALSE(isEliteStage(10960));
}

TEST(FindRules, ListGeometry) {
    struct Case {
        int n;
        bool first;
        double height;
        bool scrolls;
    };
    // Rows are 80 high with a gap of 10, and the first row counts as one more: 3 stages and a
    // first row give 4 * 90 - 10 = 350. No rows at all must give 0, where the formula would give
    // -10. Scrolling starts only above the view's 260.
    const Case cases[] = {
        {2, true, 260, false},   // fills the view exactly
        {3, true, 350, true},
        {3, false, 260, false},
        {1, false, 80, false},
        {0, true, 80, false},
        {0, false, 0, false},    // an empty list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contentHeight(c.n, c.first), c.height) << c.n << c.first;
        EXPECT_EQ(scrolls(c.height), c.scrolls) << c.n << c.first;
    }
    // Opening at the top: the content's top edge at the view's top edge.
    EXPECT_EQ(openingOffset(350), -90);
    // The offset is view height less content height: 260 - 350 = -90 above, and 0 when the content
    // just fills the view.
    EXPECT_EQ(openingOffset(260), 0);
    // Three stage rows under a first row: first on top, then 1, 2, 3 at a pitch of 90.
    EXPECT_EQ(firstRowY(3), 270);
    // Y grows upwards, so row i of n sits at (n - i) * 90 and the last stage row rests at 0.
    EXPECT_EQ(stageRowY(1, 3), 180);
    EXPECT_EQ(stageRowY(3, 3), 0);
    // The top row's upper edge must meet the content's height, 270 + 80 = 350, or the row would be
    // cut off or leave a gap.
    EXPECT_EQ(firstRowY(3) + kRowSize.height, contentHeight(3, true));
}

TEST(FindRules, TapRectangleAndTheBagShift) {
    const Point fuben{173, 240};
    const Point list{0, 0};
    const Point parent{54, -220};
    // The three positions are added up and (140, 150) is taken off: x is 173 + 0 + 54 - 140 = 87,
    // y is 240 + 0 - 220 - 150 = -130.
    const Rect plain = tapRect(fuben, list, parent, false);
    EXPECT_EQ(plain, (Rect{{87, -130}, {280, 260}}));
    const Rect bag = tapRect(fuben, list, parent, true);
    // The shift moves the rectangle to (343, 160) and leaves its size alone.
    EXPECT_EQ(bag.origin.x - plain.origin.x, 256);
    EXPECT_EQ(bag.origin.y - plain.origin.y, 290);
    EXPECT_EQ(bag.size, plain.size);
    // The panel beside the fragment synthesis panel: its (200, 0) counts, no shift.
    EXPECT_EQ(tapRect({150, 240}, {200, 0}, {10, 20}, false), (Rect{{220, 110}, {280, 260}}));
}

}  // namespace
}  // namespace vek
