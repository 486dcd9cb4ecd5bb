/*
 * Checks the window that shows one art in detail, first its text and layout rules and then the
 * window over a running book. InfoWorld builds the book with the given arts, openRow opens the
 * window from a learned row, press runs a handler by name and answer plays the server's reply to
 * request 250 (practice) or 253 (star-up). The values after the art id are tier, level, grade and
 * result. An accepted reply must reach the window, the book's learned row and the ultimate rows
 * that hold the art; after closing it must change nothing.
 */
#include <gtest/gtest.h>

#include "core/ArtRecord.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog1.h"
#include "wuxue/InfoWorld.h"
#include "wuxue/WuxueInfo.h"

namespace vek {
namespace {

using wuxuetest::InfoWorld;

// The value is cut, not rounded: 1.25 gives 1.2 and 12.99 gives 12.9. A zero decimal is dropped,
// so 0.05 reads as 0. The doubles nearest 1.2 and 2.3 lie slightly below those numbers, and the
// cut must still not fall to 1.1 or 2.2.
TEST(WuxueInfoRules, CooldownIsCutToOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {2, "2秒"}, {1.5, "1.5秒"}, {1.25, "1.2秒"}, {1.2, "1.2秒"}, {2.3, "2.3秒"}, {0, "0秒"}, {0.05, "0秒"}, {12.99, "12.9秒"}};
    for (const auto& [cd, text] : cases) EXPECT_EQ(cooldownText(cd), text) << cd;
}

TEST(WuxueInfoRules, PipsSitInFiveEqualCellsBetweenTheMargins) {
    // A 164 wide bar with 7 at each end: cells of 30.
    EXPECT_DOUBLE_EQ(levelPipX(164, 7, 0), 22);
    // A pip stands at the centre of its cell, counted from 0: 7 + 30 * 4.5 = 142. Below, (156 - 6)
    // / 5 is again 30, and 3 + 30 * 2.5 = 78.
    EXPECT_DOUBLE_EQ(levelPipX(164, 7, 4), 142);
    EXPECT_DOUBLE_EQ(levelPipX(156, 3, 2), 78);
}

TEST(WuxueInfo, OpensFromALearnedRowWithTheArtsStateAndMnemonics) {
    InfoWorld iw;  // 101 at tier 2 level 3, mnemonic slot 1 at level 2 (+14 on attribute 0)
    Ref<WuxueInfo> window = iw.openRow(101);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getParent(), iw.book.get());
    EXPECT_EQ(window->learnedRow(), iw.book->learnedRow(101));
    EXPECT_FALSE(iw.book->getNode("quanBtn")->isVisible());
    EXPECT_EQ(iw.text(window, "titleLb"), "铁拳");
    EXPECT_EQ(iw.text(window, "lbCostDesp"), "消耗铁拳残卷：");
    EXPECT_EQ(iw.text(window, "leixingLb"), "拳法");
    EXPECT_EQ(iw.text(window, "cdLb"), "1.2秒");
    EXPECT_EQ(iw.text(window, "countLb"), "3");
    EXPECT_EQ(iw.text(window, "xiaohaoLb"), "12");
    EXPECT_EQ(iw.text(window, "lbCost"), "6/5");  // tier 2 + level 3
    EXPECT_EQ(window->getNodeAs<ControlButton>("btnXiuLiang")->getTitle(), "修炼");
    Ref<Node> bar = window->getNode("chongSp");
    ASSERT_EQ(iw.pips(bar), 3u);
    // Pip tags count from 0, so base + 2 is the third and last pip at level 3. The window uses a
    // margin of 7, the book's row one of 3.
    EXPECT_DOUBLE_EQ(bar->getChildByTag(WuxueInfo::kPipTagBase + 2)->getPosition().x, levelPipX(bar->getContentSize().width, 7, 2));
    // 200 + 15 + 14 and 20 + 15.
    EXPECT_EQ(iw.text(window, "nengliLb1"), artAttributeLabel(0));
    // The mnemonic acts on attribute 0 alone, which is why the second value gains 15 and not 29.
    EXPECT_EQ(iw.text(window, "zhanliLb1"), "229");
    EXPECT_EQ(iw.text(window, "zhanliLb2"), "35");
    EXPECT_TRUE(window->getNode("cdLb")->isVisible());

    // An ordinary art's ultimate button shows its "assembledsc"; closing restores the book.
    iw.w.kit().press(*window, "onJuezhao");
    auto dialog = testkit::EngineKit::findFirst<Dialog1>(iw.w.kit().scene());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), "合击之术");
    iw.w.kit().press(*window, "onExit");
    // The window is no longer reachable through getWuxueInfo, but the local reference keeps the
    // object alive so that its parent can still be asked for.
    EXPECT_FALSE(getWuxueInfo());
    EXPECT_FALSE(window->getParent());
    EXPECT_TRUE(iw.book->getNode("quanBtn")->isVisible());
}

TEST(WuxueInfo, APracticeIsSentOnceAndRedrawsTheWindowAndTheBooksRow) {
    InfoWorld iw;
    Ref<WuxueInfo> window = iw.openRow(101);
    Ref<KongfuCell> row = iw.book->learnedRow(101);
    iw.w.kit().press(*window, "onXiulian");
    iw.w.kit().press(*window, "onXiulian");  // while the first runs: ignored
    EXPECT_EQ(iw.w.sent(250), 1);
    // The reply carries the new state, tier 2 and level 4, and the window takes its level from it.
    // The next cost is then 2 + 4 = 6, and the first value rises by 5, from 229 to 234.
    iw.answer(250, 101, 2, 4);
    EXPECT_EQ(window->level(), 4);
    EXPECT_EQ(iw.pips(window->getNode("chongSp")), 4u);
    EXPECT_EQ(iw.text(window, "lbCost"), "6/6");
    EXPECT_EQ(iw.text(window, "zhanliLb1"), "234");
    EXPECT_EQ(window->getNodeAs<Label>("zhanliLb1")->getColor(), (Color3B{0, 255, 0}));
    // The same row, redrawn in place with the window's pips.
    EXPECT_EQ(iw.book->learnedRow(101), row);
    EXPECT_EQ(row->entry()._lev, 4);
    Ref<Node> lvSp = row->getNode("lvSp");
    ASSERT_EQ(iw.pips(lvSp), 4u);
    const double w = lvSp->getContentSize().width;
    EXPECT_DOUBLE_EQ(lvSp->getChildByTag(KongfuCell::kPipTagBase + 3)->getPosition().x, levelPipX(w, 3, 3));

    // A second practice goes out once the first has been answered; a refusal changes nothing.
    iw.w.kit().press(*window, "onXiulian");
    EXPECT_EQ(iw.w.sent(250), 2);
    // The last argument is the result, here 1 for a refusal. The reply also names level 5, yet
    // window and row must stay at 4: values in a refused reply are not applied.
    iw.answer(250, 101, 2, 5, 2, 1);
    EXPECT_EQ(iw.w.kit().lastToast(), "残卷不足");
    EXPECT_EQ(window->level(), 4);
    EXPECT_EQ(row->entry()._lev, 4);
}

TEST(WuxueInfo, LevelFiveOpensThePreviewAndTierNineIsFull) {
    // Each entry is art id, tier, level: 101 stands at the last level of tier 2, and 201 is at the
    // top tier with its level still at 3.
    InfoWorld iw({{101, 2, 5}, {201, 9, 3}});
    Ref<WuxueInfo> window = iw.openRow(101);
    EXPECT_EQ(window->getNodeAs<ControlButton>("btnXiuLiang")->getTitle(), "突破");
    EXPECT_EQ(iw.text(window, "lbCost"), "6/20");  // the breakthrough's fragments
    iw.w.kit().press(*window, "onXiulian");
    // At level five the same button opens the preview and sends nothing.
    EXPECT_EQ(iw.w.sent(250), 0);
    ASSERT_EQ(iw.opened.size(), 1u);
    EXPECT_EQ(iw.opened[0].name, "WuxueTupuLayer");
    EXPECT_EQ(iw.opened[0].args.as<WuxueInfo>(1), window);
    EXPECT_EQ(iw.opened[0].args.integer(2), 101);
    // The level comes before the tier in these arguments.
    EXPECT_EQ(iw.opened[0].args.integer(3), 5);
    EXPECT_EQ(iw.opened[0].args.integer(4), 2);
    iw.w.kit().press(*window, "onExit");

    Ref<WuxueInfo> full = iw.openRow(201);
    Ref<ControlButton> button = full->getNodeAs<ControlButton>("btnXiuLiang");
    EXPECT_EQ(button->getTitle(), "已满级");
    EXPECT_FALSE(button->isEnabled());
    // All five pips are lit although the level is 3: at tier 9 the tier alone decides.
    EXPECT_EQ(iw.pips(full->getNode("chongSp")), 5u);
    EXPECT_EQ(iw.text(full, "lbCost"), "0/0");
    // The handler is run by name even though the button is disabled, so it has to hold back the
    // request itself.
    iw.w.kit().press(*full, "onXiulian");
    EXPECT_EQ(iw.w.sent(250), 0);
}

TEST(WuxueInfo, AnUltimateViewShowsTheConditionAndPracticeUpdatesEveryUltimateRow) {
    InfoWorld iw({{101, 2, 3}, {201, 3, 1}, {501, 1, 0}, {502, 1, 0}});
    iw.book->onJian();
    // The ultimate rows arrive one after another, so time must pass before they can be counted.
    iw.w.kit().stepFor(2.0);
    std::vector<Ref<JuezCell>> rows = iw.book->ultimateRows();
    ASSERT_EQ(rows.size(), 2u);
    // Slot 0 holds the ultimate itself. Picking the row by that id keeps the test free of the
    // order of the two rows.
    Ref<JuezCell> first = rows[0]->entry().slots[0].id() == 501 ? rows[0] : rows[1];
    first->onSkill_1();
    Ref<WuxueInfo> window = getWuxueInfo();
    ASSERT_TRUE(window);
    // An ultimate has no row among the learned arts, so the window has none to redraw or to take
    // mnemonics from.
    EXPECT_FALSE(window->learnedRow());
    EXPECT_EQ(iw.text(window, "lbJuezhao"), "释放条件");
    EXPECT_FALSE(window->getNode("cdLb")->isVisible());
    EXPECT_FALSE(window->getNode("countLb")->isVisible());
    EXPECT_EQ(iw.text(window, "zhanliLb1"), "100");  // no mnemonic effect without a learned row
    iw.w.kit().press(*window, "onJuezhao");
    EXPECT_EQ(testkit::EngineKit::findFirst<Dialog1>(iw.w.kit().scene())->getText(), first->conditionText());
    iw.w.kit().press(*window, "onExit");

    // The component 101 opened from the 501 row: a breakthrough reaches both rows holding it and
    // the book's learned row.
    first->onSkill_2();
    window = getWuxueInfo();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->learnedRow(), iw.book->learnedRow(101));
    window->onXiulian();
    // Tier 3 with level 0 is the state after a breakthrough.
    iw.answer(250, 101, 3, 0);
    for (const Ref<JuezCell>& row : rows) {
        bool found = false;
        for (const UltimateSlot& slot : row->entry().slots) {
            if (slot.id() != 101) continue;
            found = true;
            EXPECT_EQ(slot.art._bigLev, 3);
            EXPECT_EQ(slot.art._lev, 0);
        }
        // Without this check a row lacking 101 would pass unnoticed, because the loop skips the
        // other slots.
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(iw.book->learnedRow(101)->entry()._bigLev, 3);
}

TEST(WuxueInfo, StarUpIsSentOnceAndOpensTheResultWithTheRaisedGrade) {
    InfoWorld iw;
    Ref<WuxueInfo> window = iw.openRow(101);
    iw.w.kit().press(*window, "onShenjie");
    iw.w.kit().press(*window, "onShenjie");
    EXPECT_EQ(iw.w.sent(253), 1);
    // Tier and level come back unchanged, and the last value is the new grade. Window and row must
    // both take it.
    iw.answer(253, 101, 2, 3, 3);
    EXPECT_EQ(window->grade(), 3);
    EXPECT_EQ(iw.book->learnedRow(101)->entry()._grade, 3);
    ASSERT_EQ(iw.opened.size(), 1u);
    const Args& result = iw.opened[0].args;
    EXPECT_EQ(iw.opened[0].name, "WuxueShenjieLayer");
    EXPECT_EQ(result.integer(2), 101);
    EXPECT_EQ(result.integer(3), 3);
    EXPECT_EQ(result.integer(4), 3);  // the count
    EXPECT_EQ(result.integer(5), 2);
}

TEST(WuxueInfo, SynthesisWhereToObtainAndLateRepliesAfterClosing) {
    InfoWorld iw;
    Ref<WuxueInfo> window = iw.openRow(201);  // a sword art: synthesis type 2
    iw.w.kit().press(*window, "onAdd");
    ASSERT_EQ(iw.opened.size(), 1u);
    EXPECT_EQ(iw.opened[0].name, "SuipianHechengLayer");
    EXPECT_EQ(iw.opened[0].args.as<Node>(1), window->getNode("hcNode"));
    EXPECT_EQ(iw.opened[0].args.integer(3), 2);
    EXPECT_EQ(iw.opened[0].args.integer(4), 9201);
    iw.w.kit().press(*window, "onFind");
    // This screen is read from the book world's own list, not from iw.opened; back() is the latest
    // entry.
    const wuxuetest::Opened& find = iw.w.opened().back();
    EXPECT_EQ(find.name, "FindLayer");
    EXPECT_EQ(find.args.integer(2), 100);
    EXPECT_EQ(find.args.integer(3), 8201);
    EXPECT_FALSE(find.args.boolean(5, true));

    Ref<KongfuCell> row = iw.book->learnedRow(201);
    iw.w.kit().press(*window, "onXiulian");
    iw.w.kit().press(*window, "onExit");
    // The reply brings tier 3 level 2 after the window has closed. Row and window both keep level
    // 1, and the reply does not bring the window back.
    iw.answer(250, 201, 3, 2);
    EXPECT_EQ(row->entry()._lev, 1);
    EXPECT_EQ(window->level(), 1);
    EXPECT_FALSE(getWuxueInfo());
}

}  // namespace
}  // namespace vek
