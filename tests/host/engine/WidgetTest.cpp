/*
 * Checks a table view and an edit box. A table asks its source, here a set of lambdas, for the
 * number of rows, their sizes and their cells, and hands touched cells back to it. The layout and
 * reload tests share one fixture, while the test of a table that closes during its fill builds its
 * own source and watches the table through a weak pointer. The edit box is fed text directly and
 * reports through a script callback.
 */
#include <gtest/gtest.h>

#include "host/engine/EditBox.h"
#include "host/engine/TableView.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

// Rows of 200 by 50 in a view of 200 by 120 at (100, 100), so two whole rows fit. The touch
// callback captures `this`, so the fixture must stay where it was built.
struct RowsFixture {
    EngineKit kit;
    std::vector<int> touched;
    Ref<TableView> table;

    explicit RowsFixture(int rows) {
        TableViewSource source;
        source.cellCount = [rows](TableView&) { return rows; };
        source.cellSize = [](TableView&, int) { return Size{200, 50}; };
        source.cellAtIndex = [](TableView& t, int) {
            // No old cell may be on offer for reuse, during a reload either, so each row gets a
            // new one.
            EXPECT_EQ(t.dequeueCell(), nullptr);
            return TableViewCell::create();
        };
        source.cellTouched = [this](TableView&, TableViewCell& cell) { touched.push_back(cell.getIdx()); };
        table = TableView::create(source, {200, 120});
        table->setPosition(100, 100);
        kit.scene()->addChild(table);
        table->reloadData();
    }
};

TEST(TableView, LaysRowsOutFromTheTopAndShowsTheFirstRows) {
    RowsFixture f(4);
    ASSERT_EQ(f.table->numberOfCells(), 4);
    EXPECT_EQ(f.table->getContentSize(), (Size{200, 200}));
    // Y grows upwards, so row 0 sits highest, with its lower edge at 200 - 50 = 150.
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), (Point{0, 150}));
    EXPECT_EQ(f.table->cellAtIndex(3)->getPosition(), (Point{0, 0}));
    // View height less content height: 120 - 200 = -80.
    EXPECT_EQ(f.table->getContentOffset(), (Point{0, -80}));  // row 0 at the view's top
    EXPECT_EQ(f.table->cellAtIndex(4), nullptr);

    // Row 0 spans world y 170..220 in a view from 100 to 220; a tap on it and a drag.
    f.kit.touch(150, 200);
    f.kit.touchBegan(150, 200);
    f.kit.touchMoved(150, 150);
    f.kit.touchEnded(150, 150);
    // One entry, from the tap: the drag began on row 0 but moved 50 down, and so touched no cell.
    EXPECT_EQ(f.touched, (std::vector<int>{0}));
    // Goes through the same source callback as a tap; an index past the last row returns false and
    // reports nothing.
    EXPECT_TRUE(f.table->touchCell(2));
    EXPECT_FALSE(f.table->touchCell(9));
    EXPECT_EQ(f.touched, (std::vector<int>{0, 2}));
}

TEST(TableView, ReloadReplacesTheRows) {
    RowsFixture f(3);
    // Holding the old cell keeps it alive across the reload, so a new cell cannot take its address
    // and make the comparison below misleading.
    const Ref<TableViewCell> before = f.table->cellAtIndex(0);
    f.table->reloadData();
    EXPECT_EQ(f.table->numberOfCells(), 3);
    EXPECT_NE(f.table->cellAtIndex(0), before);
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(f.table->getContainer()->getChildrenCount(), 3u);
}

// A row builder that closes its window (the table is cleaned up, its source dropped) while the
// table is being filled: the fill ends safely with the rows it asked for.
TEST(TableView, ASourceThatClosesTheTableWhileItFillsIsSafe) {
    EngineKit kit;
    const std::vector<std::string> rows{"first", "second", "third"};
    std::vector<std::string> built;
    TableViewSource source;
    source.cellCount = [rows](TableView&) { return static_cast<int>(rows.size()); };
    source.cellSize = [](TableView&, int) { return Size{200, 50}; };
    source.cellAtIndex = [rows, &built](TableView& t, int i) {
        // Takes the table out of the scene while its own fill is still running, at the second of
        // three rows.
        if (i == 1) t.removeFromParentAndCleanup(true);
        built.push_back(rows[static_cast<size_t>(i)]);  // reads what the function holds
        return TableViewCell::create();
    };
    {
        auto table = TableView::create(source, {200, 120});
        kit.scene()->addChild(table);
    }
    auto table = std::dynamic_pointer_cast<TableView>(kit.scene()->getChildren().back());
    ASSERT_NE(table, nullptr);
    std::weak_ptr<TableView> weak = table;
    // From here the scene owns the table. The temporary from lock() keeps it alive until the
    // reload statement ends, although row 1 removes it from the scene; after that nothing owns it
    // and the weak pointer expires.
    table.reset();
    weak.lock()->reloadData();
    EXPECT_EQ(built, rows);
    EXPECT_TRUE(weak.expired());
}

TEST(EditBox, TypingKeepsTheMaximumLengthInCharactersAndReportsEachEvent) {
    EngineKit kit;
    auto box = EditBox::create({200, 40});
    box->setMaxLength(3);
    std::vector<std::string> events;
    box->registerScriptEditBoxHandler(Callback([&](const Args& a) {
        events.push_back(a.text(1) + ":" + a.as<EditBox>(2)->getText());
    }));
    box->typeText("\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97\xe5\x90\x97");  // four Chinese characters
    // Three characters remain, which take nine bytes in UTF-8.
    EXPECT_EQ(box->getText(), "\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97");
    EXPECT_EQ(events.size(), 4u);
    // "began" is reported before the text changes, hence nothing after the colon; "return" comes
    // last and sees the shortened text.
    EXPECT_EQ(events.front(), "began:");
    EXPECT_EQ(events.back(), "return:\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97");
    // A maximum of 0 means no limit.
    box->setMaxLength(0);
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcdef");
}

}  // namespace
}  // namespace vek
