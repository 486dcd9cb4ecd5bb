/*
 * Checks the book of arts as a player meets it: opening from the hub, rows arriving in stages,
 * learning an art, scrolling, closing and replies that come early or late. BookWorld supplies hub,
 * network and role; openFromHub returns a book whose pages are built, tapNode touches a row and
 * answerStudy plays the reply to request 256 with the new learned list and goods. Expected places
 * come from the same layout functions throughout, such as artsContentHeight and artsCellCentre, so
 * most tests state only the counts and the order of rows. The last two cover the pop-up for a
 * learned art and the guide it starts.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/host/GuideLayer.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/ui/PopupLog.h"
#include "wuxue/BookWorld.h"
#include "wuxue/StudySkill.h"

namespace vek {
namespace {

using wuxuetest::BookWorld;
using wuxuetest::Learned;

// The hub's buttons are at {0, 0} while shown and at {0, -640} while put away, so this position
// tells whether the hub has them back.
Point hubButtons(BookWorld& w) { return w.hub()->getNode("allBtnNd")->getPosition(); }

// Grid position of a row from its place: 0, 1 for the first line and so on.
Point rowPlace(BookWorld& w, const WuxueLayer& book, int artId) {
    // An art without a row gives {-1, -1}, so a comparison of places fails with a readable value
    // instead of following a null pointer.
    Ref<MenuItemSprite> row = w.artRow(book, artId);
    return row ? row->getPosition() : Point{-1, -1};
}

std::string labelText(const Ref<Node>& node) {
    auto label = std::dynamic_pointer_cast<Label>(node);
    return label ? label->getString() : "<none>";
}

// The learned list in the form the role data holds it, ready to be handed to answerStudy as the
// server's new list.
Value arts(const std::vector<Learned>& learned) { return wuxuetest::bookRole(learned)["gOutKF"]; }

TEST(WuxueBook, OpensFromTheHubWithItsPagesInOrder) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getParent(), w.kit().scene().get());
    EXPECT_EQ(book->getZOrder(), 11);
    EXPECT_EQ(book->getTag(), 100);
    EXPECT_EQ(hubButtons(w), (Point{0, -640}));
    // The button of the page being shown is disabled and the other one enabled; onJian below swaps
    // the two.
    EXPECT_FALSE(book->getNodeAs<MenuItem>("quanBtn")->isEnabled());
    EXPECT_TRUE(book->getNodeAs<MenuItem>("jianBtn")->isEnabled());
    EXPECT_TRUE(book->artsPage()->isVisible());
    EXPECT_FALSE(book->ultimatesPage()->isVisible());

    // School 1: the sword art first, then the fist art; the blade art is absent.
    const double h = artsContentHeight(2, 4);
    // One line for the two learned arts and two lines for the four unlearned ones, with 90 more
    // for the rest: 90 + 100 * 3 = 390.
    EXPECT_DOUBLE_EQ(book->artsPage()->getContentSize().height, h);
    EXPECT_EQ(rowPlace(w, *book, 201), artsCellCentre(0, 2, 800, h));
    EXPECT_EQ(rowPlace(w, *book, 101), artsCellCentre(1, 2, 800, h));
    EXPECT_FALSE(w.artRow(*book, 301));
    // Unlearned: 202 (8 of 8), 102 (4), 103 (2), 203 (0).
    const int unlearned[] = {202, 102, 103, 203};
    // The learned arts fill places 0 and 1, so the unlearned ones count on from place 2.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rowPlace(w, *book, unlearned[k]), artsCellCentre(2 + k, 2, 800, h)) << k;
    EXPECT_EQ(book->header()->getPosition(), artsHeaderCentre(2, 800, h));
    // 500 is the height of the list's view, and h that of the content.
    EXPECT_EQ(book->artsPage()->getContentOffset(), topOffset(500, h));

    // The learned row: icon, name, tier text, three of five pips.
    Ref<KongfuCell> fist = book->learnedRow(101);
    ASSERT_TRUE(fist);
    EXPECT_TRUE(fist->getNodeAs<Sprite>("iconSp")->isFrameDisplayed("ico_101.png"));
    EXPECT_EQ(labelText(fist->getNode("nameLb")), "铁拳");
    EXPECT_EQ(labelText(fist->getNode("lvLb")), "第2重");
    EXPECT_EQ(fist->getNode("lvSp")->getChildrenCount(), 3u);
    // The unlearned rows: count text and the glow of the learnable one only.
    auto unstudy = [&](int id) { return std::dynamic_pointer_cast<KongfuUnstudyCell>(w.artRow(*book, id)->getNormalImage()); };
    EXPECT_EQ(labelText(unstudy(102)->getNode("countLb")), "4/10");
    EXPECT_TRUE(unstudy(202)->glows());
    EXPECT_FALSE(unstudy(102)->glows());
    EXPECT_TRUE(unstudy(202)->getNodeAs<Sprite>("iconSp")->isFrameDisplayed("ico_202_1.png"));

    // Ultimates page: 501 and 502 (both one component learned), no blade ultimate.
    const std::vector<Ref<JuezCell>> rows = book->ultimateRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->entry().slots[0].id(), 501);
    EXPECT_EQ(rows[1]->entry().slots[0].id(), 502);
    book->onJian();
    EXPECT_TRUE(book->ultimatesPage()->isVisible());
    EXPECT_FALSE(book->artsPage()->isVisible());
    EXPECT_TRUE(book->getNodeAs<MenuItem>("quanBtn")->isEnabled());
    EXPECT_FALSE(book->getNodeAs<MenuItem>("jianBtn")->isEnabled());
    // The school's learned sword arts have a page of their own that nothing shows.
    EXPECT_EQ(book->swordPage()->getChildrenCount(), 1u);
    EXPECT_FALSE(book->swordPage()->isVisible());
    EXPECT_EQ(book->bladePage()->getChildrenCount(), 0u);
}

TEST(WuxueBook, BestTierIsRaisedAtTheReRead) {
    BookWorld w({{101, 0, 0}, {301, 6, 0}});
    // The stored best starts below the role's real best, so the 6 expected below can only come
    // from reading the arts again.
    GlobalData::getInstance().setBestChong(2);
    Ref<WuxueLayer> book = w.openFromHub();
    EXPECT_EQ(GlobalData::getInstance().getBestChong(), 6);  // a blade art of another school counts
    // An art at tier 0 is shown as the first tier. The number used for the best tier stays 0, as
    // the second world shows.
    EXPECT_EQ(labelText(book->learnedRow(101)->getNode("lvLb")), "第1重");

    BookWorld zero({{101, 0, 0}});
    zero.openFromHub();
    EXPECT_EQ(GlobalData::getInstance().getBestChong(), 0);
}

// When each row first stands, counted from the page build, on 60 Hz frames.
struct Arrivals {
    // Seconds from the page build to the first sight of a row. The key is "arts" or "ultimate" and
    // the art's id, because both kinds of row are kept in one map.
    std::map<std::string, double> at;
    int mostInAFrame = 0;
};

// Steps one frame at a time and looks for rows not seen before. The clock starts in the frame in
// which the arts page first exists, so a row built together with the page gets time 0.
Arrivals stage(BookWorld& w, const Ref<WuxueLayer>& book, double seconds) {
    Arrivals out;
    double built = -1;
    std::map<std::string, bool> seen;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        w.kit().stepFrames(1);
        if (built < 0 && book->artsPage()) built = w.kit().now();
        // Before the page exists there is no menu whose children could be read.
        if (built < 0) continue;
        int arts = 0, ultimates = 0;
        for (const Ref<Node>& row : book->quanMenu->getChildren()) {
            const std::string key = "arts " + std::to_string(row->getTag());
            // Looking up a new key inserts false, so the branch runs once for each row and later
            // frames do not overwrite its time.
            if (!seen[key]) {
                seen[key] = true;
                out.at[key] = w.kit().now() - built;
                ++arts;
            }
        }
        for (const Ref<JuezCell>& row : book->ultimateRows()) {
            const std::string key = "ultimate " + std::to_string(row->entry().slots[0].id());
            if (!seen[key]) {
                seen[key] = true;
                out.at[key] = w.kit().now() - built;
                ++ultimates;
            }
        }
        // The arts and the ultimates are counted apart: one row of each kind may share a frame,
        // but two of the same kind may not.
        EXPECT_LE(arts, 1) << "at " << w.kit().now();
        EXPECT_LE(ultimates, 1) << "at " << w.kit().now();
        out.mostInAFrame = std::max(out.mostInAFrame, arts + ultimates);
    }
    return out;
}

TEST(WuxueBook, RowsArriveAtTheirStagedTimes) {
    BookWorld w;
    // Opened through the hub's handler with no frame stepped, because stage has to see the page
    // being built.
    w.hub()->onWuXue(Args());
    Ref<WuxueLayer> book = getWuXueLayer();
    EXPECT_FALSE(book->artsPage()) << "the page is built 0.01 s after init";
    const Arrivals a = stage(w, book, 1.0);
    // L 2, U 4, S 1 (one sword art), Q = 2 + 4 - 1 + 2 = 7.
    const std::map<std::string, double> due = {
        {"arts 201", 0.0},       {"arts 101", 0.04},        {"arts 202", 0.04 * 3},  {"arts 102", 0.04 * 4},
        {"arts 103", 0.04 * 5},  {"arts 203", 0.04 * 6},    {"ultimate 501", 0.28}, {"ultimate 502", 0.43}};
    // The arts step by 0.04 s, with step 2 (0.08) left without a row. The first ultimate is due at
    // step Q, 7 * 0.04 = 0.28, and the second 0.15 s later. Equal sizes rule out rows that nobody
    // expects.
    ASSERT_EQ(a.at.size(), due.size());
    for (const auto& [row, time] : due) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(a.at.count(row));
        // A row may not come early and may be late by less than one frame, since it can only be
        // noticed at a frame's end. The 1e-9 absorbs rounding in the summed times.
        EXPECT_GE(a.at.at(row), time - 1e-9);
        EXPECT_LT(a.at.at(row), time + 1.0 / 60 + 1e-9);
    }
    EXPECT_LE(a.mostInAFrame, 2);
}

TEST(WuxueBook, AnOddLearnedCountLeavesTheRightCellEmptyAndTheHeaderStandsWithNoUnlearnedArt) {
    // Three learned: 202 and 201 (sword) and 101; every other open art learned too but 203.
    BookWorld w({{101, 1, 0}, {201, 2, 0}, {202, 1, 0}});
    Ref<WuxueLayer> book = w.openFromHub();
    const double h = artsContentHeight(3, 3);
    // Three learned arts need two lines and three unlearned ones two more, which makes four.
    EXPECT_DOUBLE_EQ(book->artsPage()->getContentSize().height, 90 + 100 * 4);
    // Place 2 is the left cell of the second line. Place 3 stays empty, and the unlearned rows
    // start at place 4.
    EXPECT_EQ(rowPlace(w, *book, 101), artsCellCentre(2, 3, 800, h));
    EXPECT_EQ(rowPlace(w, *book, 102), artsCellCentre(4, 3, 800, h)) << "the unlearned rows begin a new line";
    // 202 heads the learned rows at place 0, so an equal x puts 102 in the left column as well.
    EXPECT_EQ(rowPlace(w, *book, 102).x, rowPlace(w, *book, 202).x);

    BookWorld all({{101, 1, 0}, {102, 1, 0}, {103, 1, 0}, {201, 1, 0}, {202, 1, 0}, {203, 1, 0}});
    Ref<WuxueLayer> full = all.openFromHub();
    // Six learned arts fill three lines. The 90 is still added with nothing unlearned, so the
    // header has its room.
    EXPECT_DOUBLE_EQ(full->artsPage()->getContentSize().height, 90 + 100 * 3);
    ASSERT_TRUE(full->header());
    EXPECT_EQ(full->header()->getPosition(), artsHeaderCentre(6, 800, 390));
}

TEST(WuxueBook, LearningFromTheArtsPageMovesTheRowsAndBuildsOnlyTheNewRow) {
    // L 3 (odd), U 3: 90 + 4 lines; after the learn L 4, U 2: 90 + 3 lines, so the page scrolls
    // back to its top.
    BookWorld w({{101, 1, 0}, {201, 2, 0}, {102, 1, 0}});
    Ref<WuxueLayer> book = w.openFromHub();
    // Both pointers are kept to compare identity after the learn; equal positions alone would not
    // show that a row had survived.
    const Ref<MenuItemSprite> kept = w.artRow(*book, 101);
    const Ref<MenuItemSprite> unlearned103 = w.artRow(*book, 103);
    EXPECT_EQ(book->artsPage()->getContentOffset(), topOffset(500, 490));

    w.kit().tapNode(*w.artRow(*book, 202));  // 8 of 8 fragments
    ASSERT_EQ(w.sent(256), 1);
    EXPECT_EQ(w.net().lastRequest(256)["kfId"].asInt(), 202);
    EXPECT_TRUE(w.isUnlearnedRow(*book, 202)) << "the row waits for the reply";

    // The new list adds 202 at tier 1. The goods name only what 103 has, two fragments and a
    // manual.
    w.answerStudy(202, arts({{101, 1, 0}, {201, 2, 0}, {102, 1, 0}, {202, 1, 0}}),
                  testkit::json(R"([{"i": 8103, "c": 2}, {"i": 9103, "c": 1}])"));
    const double h = artsContentHeight(4, 2);
    EXPECT_TRUE(w.isLearnedRow(*book, 202));
    EXPECT_EQ(w.artRow(*book, 101), kept) << "rows are moved, not rebuilt";
    EXPECT_EQ(w.artRow(*book, 103), unlearned103);
    // Sword arts 201 (2), 202 (1) head the page as 202, 201; then 101, 102.
    EXPECT_EQ(rowPlace(w, *book, 202), artsCellCentre(0, 4, 800, h));
    EXPECT_EQ(rowPlace(w, *book, 201), artsCellCentre(1, 4, 800, h));
    EXPECT_EQ(rowPlace(w, *book, 101), artsCellCentre(2, 4, 800, h));
    // Four learned arts fill two lines, so the unlearned rows now begin at place 4 and no cell is
    // left empty between them.
    EXPECT_EQ(rowPlace(w, *book, 103), artsCellCentre(4, 4, 800, h));
    EXPECT_EQ(rowPlace(w, *book, 203), artsCellCentre(5, 4, 800, h));
    EXPECT_EQ(book->header()->getPosition(), artsHeaderCentre(4, 800, h));
    EXPECT_DOUBLE_EQ(book->artsPage()->getContentSize().height, h);
    EXPECT_EQ(book->artsPage()->getContentOffset(), topOffset(500, h));
    // One row for each of the six arts: the new row of 202 has replaced the old one and does not
    // stand beside it.
    EXPECT_EQ(book->quanMenu->getChildrenCount(), 6u);

    // The pop-up with the art's name; the ultimates page rebuilt with the arts page shown.
    Ref<StudySkill> popup = testkit::EngineKit::findFirst<StudySkill>(w.kit().scene());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getZOrder(), 128);
    EXPECT_EQ(labelText(popup->getNode("wgName")), "追风剑");
    EXPECT_TRUE(book->artsPage()->isVisible());
    EXPECT_FALSE(book->ultimatesPage()->isVisible());
    // The rebuilt ultimates page brings its rows in stages again, so they are counted only after a
    // second.
    w.kit().stepFor(1.0);
    ASSERT_EQ(book->ultimateRows().size(), 2u);
    EXPECT_TRUE(book->ultimateRows()[1]->entry().slots[2].learned) << "502's component 202 is learned now";
}

TEST(WuxueBook, AScrolledPageKeepsItsOffsetWhenNoEmptySpaceWouldShow) {
    BookWorld w({{101, 1, 0}, {201, 2, 0}});
    Ref<WuxueLayer> book = w.openFromHub();
    // 2 learned, 4 unlearned: 90 + 3 lines = 390 < 500; grow the learned part instead.
    const Point before = book->artsPage()->getContentOffset();
    w.kit().tapNode(*w.artRow(*book, 202));
    w.answerStudy(202, arts({{101, 1, 0}, {201, 2, 0}, {202, 1, 0}}), testkit::json("[]"));
    // With three learned and three unlearned arts the lines go from 1 + 2 to 2 + 2, and the height
    // from 390 to 490.
    EXPECT_DOUBLE_EQ(book->artsPage()->getContentSize().height, 490);
    EXPECT_EQ(book->artsPage()->getContentOffset(), before) << "the content grew: nothing to scroll back";
}

// The scroll view does not clip touches: a row the page has scrolled out of the list area
// takes no tap there, and takes one again once scrolled back.
TEST(WuxueBook, RowsScrolledOutsideTheListAreaTakeNoTap) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    const Rect area = book->listArea();
    // The area is given in world coordinates, the same ones used by the row boxes it is compared
    // with below.
    ASSERT_EQ(area, book->getNode("scrollNd")->worldBoundingBox());
    ASSERT_GT(area.size.height, 0);
    const Point top = book->artsPage()->getContentOffset();
    const struct {
        int art;
        double by;  // the scroll that takes the row's centre out of the area
        const char* what;
    } cases[] = {{201, 1, "learned row pushed below"}, {202, -1, "learnable row pushed above"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<MenuItemSprite> item = w.artRow(*book, c.art);
        ASSERT_TRUE(item);
        const Rect box = item->worldBoundingBox();
        // The distance that puts the row's centre 10 beyond the edge. With the lower edge at 100
        // and a centre at 400, the shift is 310 and the centre lands at 90. The upper edge works
        // the same way with the signs turned.
        const double shift = c.by > 0 ? box.midY() - area.minY() + 10 : area.maxY() - box.midY() + 10;
        book->artsPage()->setContentOffset({top.x, top.y - c.by * shift});
        const Rect moved = item->worldBoundingBox();
        // Makes sure the row really is outside; otherwise a tap without effect would prove
        // nothing.
        ASSERT_FALSE(area.contains({moved.midX(), moved.midY()}));
        // A learned row opens a screen and a learnable one sends request 256. The sum of both
        // counts lets one check serve either kind.
        const size_t before = w.opened().size() + static_cast<size_t>(w.sent(256));
        w.kit().tapNode(*item);
        EXPECT_EQ(w.opened().size() + static_cast<size_t>(w.sent(256)), before);
        book->artsPage()->setContentOffset(top);
        w.kit().tapNode(*item);
        // The same tap works after scrolling back, which shows that the position alone had kept
        // the row silent.
        EXPECT_EQ(w.opened().size() + static_cast<size_t>(w.sent(256)), before + 1);
    }
    // Over both cases there is one request, from 202, and one opened screen, from 201.
    EXPECT_EQ(w.sent(256), 1);  // 202 has its fragments
    EXPECT_EQ(w.opened().back().name, "WuxueInfo");
}

TEST(WuxueBook, TooFewFragmentsOpenWhereToObtainAndARefusalShowsTheServersText) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    w.kit().tapNode(*w.artRow(*book, 103));  // 2 of 5, a manual held: the arts page looks at fragments alone
    EXPECT_EQ(w.sent(256), 0);
    ASSERT_EQ(w.opened().size(), 1u);
    const Args& find = w.opened()[0].args;
    EXPECT_EQ(w.opened()[0].name, "FindLayer");
    EXPECT_EQ(find.as<WuxueLayer>(1), book);
    EXPECT_EQ(find.integer(2), 100);
    // The id of the fragments to look for, not the id of the art.
    EXPECT_EQ(find.integer(3), 8103);
    EXPECT_EQ(find.integer(4), 0);
    EXPECT_FALSE(find.boolean(5, true));

    w.kit().tapNode(*w.artRow(*book, 202));
    Value refusal = testkit::json(R"({"result": 1})");
    // The raw bytes are set on the value rather than written into the JSON text, where they would
    // not be valid UTF-8. The toast must show them converted.
    refusal.set("desp", std::string("\xB2\xD0\xBE\xED\xB2\xBB\xD7\xE3"));  // GB2312 of 残卷不足
    ASSERT_TRUE(w.net().replyToLast(256, refusal));
    EXPECT_EQ(w.kit().lastToast(), "残卷不足");
    // A refusal leaves the row as it was and brings no pop-up.
    EXPECT_TRUE(w.isUnlearnedRow(*book, 202));
    EXPECT_FALSE(testkit::EngineKit::findFirst<StudySkill>(w.kit().scene()));
}

TEST(WuxueBook, ALearnedRowOpensTheDetailWindowAndHidesTheTabs) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    w.kit().tapNode(*w.artRow(*book, 101));
    ASSERT_EQ(w.opened().size(), 1u);
    const Args& info = w.opened()[0].args;
    EXPECT_EQ(w.opened()[0].name, "WuxueInfo");
    EXPECT_EQ(info.as<WuxueLayer>(1), book);
    // The window receives the row itself, then the art's id, tier and level, so 101 arrives as 2
    // and 3.
    EXPECT_EQ(info.as<KongfuCell>(2), book->learnedRow(101));
    EXPECT_EQ(info.integer(3), 101);
    EXPECT_EQ(info.integer(4), 2);
    EXPECT_EQ(info.integer(5), 3);
    EXPECT_FALSE(info.boolean(7, true));
    EXPECT_FALSE(book->getNode("quanBtn")->isVisible());
    EXPECT_FALSE(book->getNode("jianBtn")->isVisible());
    // The detail window's closing reaches the book through this call; made directly here, it must
    // bring the tabs back.
    book->onExitWuxueInfo();
    EXPECT_TRUE(book->getNode("quanBtn")->isVisible());
}

TEST(WuxueBook, ClosingShowsTheHubsButtonsUnlessInDefeatMode) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    EXPECT_EQ(getWuXueLayer(), book);
    w.kit().press(*book, "onExit");
    // The local reference keeps the closed book alive, so its parent can be checked while
    // getWuXueLayer already returns null.
    EXPECT_FALSE(book->getParent());
    EXPECT_FALSE(getWuXueLayer());
    EXPECT_EQ(hubButtons(w), (Point{0, 0}));
    // The red dot was worked out again: 202 has as many fragments as it needs.
    EXPECT_TRUE(w.hub()->getIndicateState(w.hub()->getNode("btnWuXue")));

    // The buttons are put away by hand because this opening does not go through the hub. In defeat
    // mode closing must leave them there, so the last check still finds -640.
    w.hub()->hideAllBtn();
    ASSERT_TRUE(openScreen("WuxueLayer", 15, 100, true));  // the return after a lost fight
    Ref<WuxueLayer> defeat = getWuXueLayer();
    ASSERT_TRUE(defeat);
    EXPECT_TRUE(defeat->isDefeatLayer());
    EXPECT_EQ(defeat->getZOrder(), 15);
    w.kit().stepFor(1.0);
    w.kit().press(*defeat, "onExit");
    EXPECT_FALSE(defeat->getParent());
    EXPECT_EQ(hubButtons(w), (Point{0, -640}));
}

TEST(WuxueBook, AReplyAfterTheBookHasGoneDoesNothing) {
    BookWorld w;
    Ref<WuxueLayer> book = w.openFromHub();
    w.kit().tapNode(*w.artRow(*book, 202));
    // The test still holds the book, so the reply meets an object that lives but has no parent.
    // The second half lets go of it as well.
    book->removeFromParent();  // the where-to-obtain dialog closes the book by its tag
    w.answerStudy(202, arts({{101, 2, 3}, {201, 3, 1}, {202, 1, 0}}), testkit::json("[]"));
    EXPECT_FALSE(testkit::EngineKit::findFirst<StudySkill>(w.kit().scene()));
    EXPECT_TRUE(w.isUnlearnedRow(*book, 202));

    Ref<WuxueLayer> second = w.openFromHub();
    w.kit().tapNode(*w.artRow(*second, 202));
    // The reference has to be dropped before the removal; otherwise the book would outlive it and
    // the case would repeat the first one.
    second = nullptr;
    w.kit().scene()->removeChildByTag(100);  // gone altogether
    w.answerStudy(202, arts({{101, 2, 3}, {201, 3, 1}, {202, 1, 0}}), testkit::json("[]"));
    EXPECT_FALSE(testkit::EngineKit::findFirst<StudySkill>(w.kit().scene()));
}

TEST(WuxueBook, AReplyBeforeThePageIsBuiltOnlyReReads) {
    BookWorld w;
    w.hub()->onWuXue(Args());
    Ref<WuxueLayer> book = getWuXueLayer();
    Value reply = testkit::json(R"({"result": 0, "kfId": 202})");
    // The role changes before the reply is handed over, so the re-read already finds 202 among the
    // learned arts.
    shareVekMgr().setPlayerData(PlayerData(wuxuetest::bookRole({{101, 2, 3}, {201, 3, 1}, {202, 1, 0}})));
    // Both calls come before the arts page exists and must not touch its rows. The page built
    // later shows 202 as learned, with six rows and none doubled.
    book->onSuccessStudy(reply);
    book->updateJueLayer(0);
    w.kit().stepFor(1.0);
    EXPECT_TRUE(w.isLearnedRow(*book, 202));
    EXPECT_EQ(book->quanMenu->getChildrenCount(), 6u);
}

TEST(StudySkillPopup, GuideSeventyStartsOnceBetweenTwoClearings) {
    // The last argument is the quest number. The guide belongs to 1009, and the next test uses
    // 1010.
    BookWorld w({{101, 2, 3}, {201, 3, 1}}, 1, 1009);
    // A reference to the live list, so later sizes include guides started in the meantime; the
    // starting size is therefore copied.
    const std::vector<std::string>& guides = GuideLayer::getInstance().startedGuides();
    const size_t before = guides.size();
    Ref<WuxueLayer> book = w.openFromHub();
    w.kit().tapNode(*w.artRow(*book, 202));
    w.answerStudy(202, arts({{101, 2, 3}, {201, 3, 1}, {202, 1, 0}}), testkit::json("[]"));
    Ref<StudySkill> popup = testkit::EngineKit::findFirst<StudySkill>(w.kit().scene());
    ASSERT_TRUE(popup);
    w.kit().touch(480, 320);  // inside the book: stays
    EXPECT_TRUE(popup->getParent());
    // A touch outside the book closes the pop-up, and the guide starts with that closing.
    w.kit().touch(10, 10);
    EXPECT_FALSE(popup->getParent());
    ASSERT_EQ(guides.size(), before + 1);
    EXPECT_EQ(guides.back(), "70");

    // The item window's road: the opener with the manual's name, not again before a clearing.
    ASSERT_TRUE(openScreen("StudySkill", std::string("碎石拳秘籍")));
    w.kit().touch(10, 10);
    EXPECT_EQ(guides.size(), before + 1);
    // Clearing the global data also forgets that the guide has run, so the next pop-up may start
    // it once more.
    GlobalData::clearGlobleData();
    ASSERT_TRUE(openScreen("StudySkill", std::string("碎石拳秘籍")));
    Ref<StudySkill> again = testkit::EngineKit::findFirst<StudySkill>(w.kit().scene());
    ASSERT_TRUE(again);
    EXPECT_EQ(labelText(again->getNode("wgName")), "碎石拳秘籍");
    EXPECT_DOUBLE_EQ(again->getNode("wgName")->getContentSize().width, 16);
    w.kit().touch(10, 10);
    ASSERT_EQ(guides.size(), before + 2);
    EXPECT_EQ(guides.back(), "70");
}

TEST(StudySkillPopup, NoGuideOutsideQuest1009) {
    BookWorld w({{101, 2, 3}}, 1, 1010);
    const size_t before = GuideLayer::getInstance().startedGuides().size();
    ASSERT_TRUE(openScreen("StudySkill", std::string("x")));
    w.kit().touch(10, 10);
    // The pop-up is opened and touched outside as before, but under another quest neither the
    // guide list nor the counter moves.
    EXPECT_EQ(GuideLayer::getInstance().startedGuides().size(), before);
    EXPECT_EQ(GlobalData::getInstance().getReTaskCount(), 0);
}

}  // namespace
}  // namespace vek
