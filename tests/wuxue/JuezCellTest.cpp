/*
 * Checks the rows of the book's ultimates page: what their slots draw, and what pressing a slot
 * sends or opens. A test opens the book through BookWorld, finds a row by its ultimate and presses
 * a slot handler. It then reads either request 256, whose kfId names the art to learn, or the
 * recorded call of an opener. Replies are played back through answerStudy. Learning replaces the
 * page, and its new rows appear over time, so a test must step the clock before it looks a row up
 * again.
 */
#include <gtest/gtest.h>

#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "wuxue/BookWorld.h"
#include "wuxue/StudySkill.h"

namespace vek {
namespace {

using wuxuetest::BookWorld;
using wuxuetest::Learned;

std::string text(const Ref<Node>& node) {
    auto label = std::dynamic_pointer_cast<Label>(node);
    return label ? label->getString() : "<none>";
}

Value arts(const std::vector<Learned>& learned) { return wuxuetest::bookRole(learned)["gOutKF"]; }

// Slot 0 holds the ultimate and the components follow from slot 1, so a component's id finds no
// row. The result is null while the page has not staged its rows yet; most callers dereference it
// directly and rely on the row being there.
Ref<JuezCell> rowOf(const WuxueLayer& book, int ultimate) {
    for (const Ref<JuezCell>& row : book.ultimateRows()) {
        if (row->entry().slots[0].id() == ultimate) return row;
    }
    return nullptr;
}

// The last component is joined with 和 and the earlier ones with 、, so two components give "A和B"
// and three give "A、B和D".
TEST(JuezReleaseCondition, NamesTheComponentsAndTheUltimate) {
    EXPECT_EQ(releaseConditionText({"A", "B"}, "C"), "释放条件：\n战斗中同时释放A和B时可自动合成C。");
    EXPECT_EQ(releaseConditionText({"A", "B", "D"}, "C"), "释放条件：\n战斗中同时释放A、B和D时可自动合成C。");
}

TEST(JuezCellRow, ShowsThreeOrFourSlotsLearnedOrWithTheirProgress) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    Ref<JuezCell> two = rowOf(*book, 501);    // 101 learned, 102 at 4/10
    Ref<JuezCell> three = rowOf(*book, 502);  // 201 learned, 202 at 8/8, 103 at 2/5
    ASSERT_TRUE(two && three);
    // 501 has two components and must hide the whole fourth slot, addIcon included; 502 has three
    // and shows it.
    for (const char* fourth : {"icon4", "lbChong4", "labDesp4", "labNeed4", "bgA4", "bgB4", "addIcon"}) {
        EXPECT_FALSE(two->getNode(fourth)->isVisible()) << fourth;
        // 103 is not learned: its tier label is hidden, the rest of the fourth slot shows.
        EXPECT_EQ(three->getNode(fourth)->isVisible(), std::string(fourth) != "lbChong4") << fourth;
    }
    // No slot has been pressed yet. After a press this is the zero-based slot, while the handlers
    // count from 1: onSkill_3 leaves 2.
    EXPECT_EQ(two->nCurSel, -1);

    // Slot 1 (the ultimate, not learned), slot 2 (101 learned, tier 2), slot 3 (102 at 4/10).
    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(two->slotIcon(1))->isFrameDisplayed("ico_501_1.png"));
    EXPECT_EQ(text(two->getNode("labNeed1")), "（0/20）");
    EXPECT_FALSE(two->getNode("lbChong1")->isVisible());
    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(two->slotIcon(2))->isFrameDisplayed("ico_101.png"));
    EXPECT_EQ(text(two->getNode("labDesp2")), "铁拳");
    EXPECT_EQ(text(two->getNode("lbChong2")), "2");
    EXPECT_FALSE(two->getNode("labNeed2")->isVisible());
    // The learned slot 2 hides its fragment count and has its name 9 higher than slot 3, where the
    // count is shown.
    EXPECT_DOUBLE_EQ(two->getNode("labDesp2")->getPositionY(), two->getNode("labDesp3")->getPositionY() + 9);
    EXPECT_EQ(text(two->getNode("labNeed3")), "（4/10）");
    // 4 of 10 fragments leave the slot dark, while 8 of 8 light it, so reaching the exact number
    // is already enough.
    EXPECT_FALSE(two->slotGlows(3));
    EXPECT_TRUE(three->slotGlows(3)) << "202 has exactly the fragments it needs";
    EXPECT_EQ(three->conditionText(), "释放条件：\n战斗中同时释放青锋剑、追风剑和碎石拳时可自动合成三才剑阵。");
}

TEST(JuezCellRow, AManualIsEnoughHereWhileTheArtsPageLooksAtFragmentsAlone) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    book->onJian();
    Ref<JuezCell> three = rowOf(*book, 502);
    w.kit().press(*three, "onSkill_4");  // 103: 2 of 5 fragments, its manual held
    EXPECT_EQ(three->nCurSel, 3);
    ASSERT_EQ(w.sent(256), 1);
    EXPECT_EQ(w.net().lastRequest(256)["kfId"].asInt(), 103);

    Ref<JuezCell> two = rowOf(*book, 501);
    w.kit().press(*two, "onSkill_3");  // 102: 4 of 10, no manual
    // The count stays at 1 from the press before: without enough fragments or a manual, no learn
    // request goes out and the search window opens instead. Its last argument equals the 4
    // fragments held.
    EXPECT_EQ(w.sent(256), 1);
    ASSERT_EQ(w.opened().size(), 1u);
    const Args& find = w.opened()[0].args;
    EXPECT_EQ(w.opened()[0].name, "FindLayer");
    EXPECT_EQ(find.as<WuxueLayer>(1), book);
    EXPECT_EQ(find.integer(2), 100);
    EXPECT_EQ(find.integer(3), 8102);
    EXPECT_EQ(find.integer(4), 4);
}

TEST(JuezCellRow, LearningAComponentAddsItsLearnedRowAndShowsTheRebuiltPage) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    book->onJian();
    // Kept to compare identity later: learning 202 must add a row to the arts page without
    // rebuilding the row of 101.
    const Ref<MenuItemSprite> kept = w.artRow(*book, 101);
    w.kit().press(*rowOf(*book, 502), "onSkill_3");  // 202, 8 of 8
    w.answerStudy(202, arts({{101, 2, 3}, {201, 3, 1}, {301, 1, 0}, {202, 1, 0}}), testkit::json("[]"));
    EXPECT_TRUE(w.isLearnedRow(*book, 202));
    EXPECT_EQ(w.artRow(*book, 101), kept);
    EXPECT_TRUE(testkit::EngineKit::findFirst<StudySkill>(w.kit().scene()));
    EXPECT_TRUE(book->ultimatesPage()->isVisible()) << "the rebuilt ultimates page is shown";
    EXPECT_FALSE(book->artsPage()->isVisible());
    EXPECT_TRUE(book->ultimateRows().empty()) << "the new page stages its rows again";
    // Lets the new page stage its rows; before this rowOf would return null. Slot 2 of 502 is its
    // second component, 202.
    w.kit().stepFor(1.0);
    EXPECT_TRUE(rowOf(*book, 502)->entry().slots[2].learned);
}

// A slot takes a real tap inside the list area, and none once its row is scrolled out of it.
TEST(JuezCellRow, ASlotScrolledOutsideTheListAreaTakesNoTap) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    book->onJian();
    Ref<JuezCell> three = rowOf(*book, 502);
    ASSERT_TRUE(three);
    const std::vector<Ref<Node>> slot = three->connectedControls("onSkill_3");  // 202, 8 of 8
    ASSERT_EQ(slot.size(), 1u);
    const Rect area = book->listArea();
    const Point top = book->ultimatesPage()->getContentOffset();
    // The distance from the slot's centre to a point 10 below the list's lower edge. With the
    // centre 60 above that edge the shift is 70, and lowering the offset by 70 puts the centre 10
    // outside.
    const double shift = slot[0]->worldBoundingBox().midY() - area.minY() + 10;
    book->ultimatesPage()->setContentOffset({top.x, top.y - shift});
    const Rect moved = slot[0]->worldBoundingBox();
    // Makes sure the scroll really took the slot out of the area; otherwise the tap below would
    // hit an ordinary visible slot.
    ASSERT_FALSE(area.contains({moved.midX(), moved.midY()}));
    w.kit().tapNode(*slot[0]);
    EXPECT_EQ(w.sent(256), 0);
    EXPECT_EQ(three->nCurSel, -1);

    // The same control works again at the old offset, which shows that its place outside the area
    // blocked the tap, not the slot itself.
    book->ultimatesPage()->setContentOffset(top);
    w.kit().tapNode(*slot[0]);
    EXPECT_EQ(w.sent(256), 1);
    EXPECT_EQ(w.net().lastRequest(256)["kfId"].asInt(), 202);
    EXPECT_EQ(three->nCurSel, 2);
}

TEST(JuezCellRow, LearningTheUltimateLeavesTheArtsPageAsItWas) {
    BookWorld w;
    Value bag = testkit::json(R"([{"i": 8102, "c": 4}, {"i": 8202, "c": 8}, {"i": 9501, "c": 1}])");
    Value role = wuxuetest::bookRole(wuxuetest::defaultArts());
    role.set("bag", bag);
    shareVekMgr().setPlayerData(PlayerData(role));
    Ref<WuxueLayer> book = w.openFromHub();
    // Tag and position of the fist rows, in child order, so an added, removed, moved or reordered
    // row makes the later comparison fail.
    std::vector<std::pair<int, Point>> before;
    for (const Ref<Node>& row : book->quanMenu->getChildren()) before.push_back({row->getTag(), row->getPosition()});

    w.kit().press(*rowOf(*book, 501), "onSkill_1");  // the manual of the ultimate itself
    ASSERT_EQ(w.net().lastRequest(256)["kfId"].asInt(), 501);
    // The bag goes back unchanged, so the learned list, now with 501, is the difference the book
    // has to deal with.
    w.answerStudy(501, arts({{101, 2, 3}, {201, 3, 1}, {301, 1, 0}, {501, 1, 0}}), bag);
    std::vector<std::pair<int, Point>> after;
    for (const Ref<Node>& row : book->quanMenu->getChildren()) after.push_back({row->getTag(), row->getPosition()});
    EXPECT_EQ(after, before);
    EXPECT_TRUE(book->ultimatesPage()->isVisible());
    w.kit().stepFor(1.0);
    EXPECT_EQ(book->ultimateRows()[0]->entry().slots[0].id(), 501) << "a learned ultimate leads";
    EXPECT_TRUE(book->ultimateRows()[0]->entry().learned());
}

TEST(JuezCellRow, LearnedSlotsOpenTheDetailWindow) {
    BookWorld w({{101, 2, 3}, {201, 3, 1}, {501, 4, 2}}, 0);
    // Adds 504, an ultimate that mixes the sword art 201 with the fist art 101. Its first
    // component is learned but has no row on the arts page in this setup.
    shareMap().setTable("out.data", [] {
        Value table = testkit::json(wuxuetest::kArts);
        table.set("504", testkit::json(R"({"_kfName": "剑拳", "_weaponType": 0, "assemble": [201, 101]})"));
        return table;
    }());
    shareMap().setTable("tujian.data", testkit::json("[101, 102, 201, 501, 504]"));
    shareVekMgr().setPlayerData(PlayerData(wuxuetest::bookRole({{101, 2, 3}, {201, 3, 1}, {501, 4, 2}})));
    Ref<WuxueLayer> book = w.openFromHub();
    // 502 is left out of the list above, so the rows are those of 501 and 504.
    ASSERT_EQ(book->ultimateRows().size(), 2u);

    Ref<JuezCell> ultimate = rowOf(*book, 501);
    w.kit().press(*ultimate, "onSkill_1");
    ASSERT_EQ(w.opened().size(), 1u);
    const Args& a = w.opened()[0].args;
    EXPECT_EQ(w.opened()[0].name, "WuxueInfo");
    EXPECT_EQ(a.as<WuxueLayer>(1), book);
    EXPECT_FALSE(a.as<Node>(2)) << "the ultimate has no arts-page row";
    EXPECT_EQ(a.integer(3), 501);
    EXPECT_EQ(a.integer(4), 4);
    EXPECT_EQ(a.integer(5), 2);
    EXPECT_TRUE(a.boolean(7));
    EXPECT_EQ(a.value(8)["_id"].asInt(), 501);
    EXPECT_EQ(a.text(9), "释放条件：\n战斗中同时释放铁拳和流云手时可自动合成开山流云。");
    EXPECT_FALSE(book->getNode("quanBtn")->isVisible());
    // The detail window is a recorder here and cannot close itself, so the book is told directly
    // before the next slot is pressed.
    book->onExitWuxueInfo();

    // A component on the arts page hands its row over; a learned sword art of a player without
    // a school has none.
    w.kit().press(*ultimate, "onSkill_2");
    EXPECT_EQ(w.opened()[1].args.as<KongfuCell>(2), book->learnedRow(101));
    EXPECT_FALSE(w.opened()[1].args.boolean(7, true));
    EXPECT_EQ(w.opened()[1].args.text(9), "");
    Ref<JuezCell> mixed = rowOf(*book, 504);
    w.kit().press(*mixed, "onSkill_2");
    ASSERT_EQ(w.opened().size(), 3u);
    EXPECT_EQ(w.opened()[2].args.integer(3), 201);
    EXPECT_FALSE(w.opened()[2].args.as<Node>(2));
    EXPECT_EQ(mixed->nCurSel, 1);
}

TEST(JuezCellRow, UpdateInfoTakesTheNewTierInTheFirstMatchingSlot) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    Ref<JuezCell> two = rowOf(*book, 501);
    Ref<JuezCell> three = rowOf(*book, 502);
    // The call goes to the rows without checking which of them contain 101; a row has to find the
    // art among its own slots or leave its data alone.
    for (const Ref<JuezCell>& row : book->ultimateRows()) row->updateInfo(101, 5, 1);
    EXPECT_EQ(two->entry().slots[1].art._bigLev, 5);
    EXPECT_EQ(two->entry().slots[1].art._lev, 1);
    EXPECT_EQ(text(two->getNode("lbChong2")), "5");
    EXPECT_EQ(three->entry().slots[1].art._bigLev, 3) << "a row without the art ignores the call";
    EXPECT_EQ(text(three->getNode("lbChong2")), "3");
}

TEST(JuezCellRow, AReplyAfterTheRowHasGoneDoesNothing) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    book->onJian();
    w.kit().press(*rowOf(*book, 502), "onSkill_3");
    book->updateJueLayer(0);  // another learn replaced the page and its rows
    w.kit().stepFor(1.0);
    // The reply does report 202 as learned, but the row that asked is gone: no pop-up appears, the
    // arts page keeps 202 as unlearned and the visible page does not change.
    w.answerStudy(202, arts({{101, 2, 3}, {201, 3, 1}, {202, 1, 0}}), testkit::json("[]"));
    EXPECT_FALSE(testkit::EngineKit::findFirst<StudySkill>(w.kit().scene()));
    EXPECT_TRUE(w.isUnlearnedRow(*book, 202));
    EXPECT_TRUE(book->artsPage()->isVisible());
}

}  // namespace
}  // namespace vek
