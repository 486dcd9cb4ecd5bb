// The ranking dialog on the real hub over a scripted connection and the virtual clock: which
// page asks and which builds from its cache, the own place, the views kept per opening, rows
// added one by one into their own page's view, and replies that come for a page no longer
// chosen or after the dialog closed.

#include <gtest/gtest.h>

#include <ctime>

#include "core/host/CColorUtil.h"
#include "core/host/UtilTools.h"
#include "host/engine/MenuItem.h"
#include "hub/HubWorld.h"
#include "testkit/EngineKit.h"
#include "toplist/TopListLayer.h"
#include "toplist/TopListModule.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

// The server times and dated cd texts below are offsets from this value, so the side of cd on
// which the clock stands can be read off the numbers.
constexpr long long kNow = 1'798'330'000LL;  // a server time in 2026

// Names travel in replies as GB2312 bytes, while the texts read back from labels are compared with
// plain literals.
std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// A server time text "YYYY-MM-DD HH:MM:SS" (UTC).
std::string timeText(long long seconds) {
    // gmtime_r writes into the local `parts` and ignores the machine's time zone. The first test
    // needs that: the cd it formats must be read back as exactly kNow + 1800.
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    // The text is 19 characters and a terminator, which fits the 32 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// n rows; the player ("hero.s1") at position `own` (0: absent). Level rows carry their level in
// "lev" as 100 + position, so a row's page can be told from its texts.
Value topReply(int n, int own, const std::string& cd) {
    // Each row carries the fields of all three pages, so the same builder answers 335, 336 and
    // 337. "rank" is 10 + position, which keeps the two apart: the player at position 3 has rank
    // 13.
    Value rows = Value::array();
    for (int i = 1; i <= n; ++i) {
        // i starts at 1, so own = 0 matches no row and the player is absent.
        const std::string name = i == own ? "hero.s1" : gb("侠客") + std::to_string(i) + ".s1";
        rows.append(Value::object()
                        .set("rank", 10 + i)
                        .set("player", name)
                        .set("lev", 100 + i)
                        .set("power", 5000 + i)
                        .set("groupname", gb("帮派") + std::to_string(i))
                        .set("leader", name)
                        .set("level", 3)
                        .set("prestige", 900 + i));
    }
    return Value::object().set("result", 0).set("cd", cd).set("rank", rows);
}

// A hub with the ranking opener registered and the server clock at kNow. Tests open the dialog
// through open(), answer its requests through w.net() and let rows arrive by stepping w.kit(). The
// helpers that read pages use `dialog`, the one opened last.
struct TopWorld {
    TopWorld() : w(1200, 0, 30) {
        registerTopListOpeners();
        hub = w.enterCity();
        shareVekMgr().setServerTime(kNow);
    }
    // Hides the hub's buttons before opening, so that a test can see closing bring them back.
    // `dialog` is null when the opener put no such layer on the scene, hence the ASSERT_TRUE in
    // tests that go on to use it.
    Ref<TopListLayer> open() {
        hub->hideAllBtn();
        EXPECT_TRUE(openScreen(kTopListOpener, 11, kNoTag));
        dialog = EngineKit::findFirst<TopListLayer>(w.kit().scene());
        return dialog;
    }
    // Counts over the whole recorded traffic, which no test here clears: a second opening that
    // asks again gives 2, one served from the cache leaves 1. The comparison adds 1 or 0 per
    // request.
    int count(int cmd) {
        int n = 0;
        for (const Value& request : w.net().requests()) n += request["cmd"].asInt() == cmd;
        return n;
    }
    // A button that is not a MenuItem reads as disabled.
    bool enabled(TopPage page) const {
        auto* item = dynamic_cast<MenuItem*>(dialog->pageButton(page).get());
        return item && item->isEnabled();
    }
    // Rows come over time, so an index not reached yet gives an empty list instead of reading past
    // the children. The page must already have a view.
    std::vector<std::string> rowTexts(TopPage page, size_t i) const {
        const Ref<ScrollView> view = dialog->view(page);
        const auto& rows = view->getContainer()->getChildren();
        return i < rows.size() ? EngineKit::texts(rows[i]) : std::vector<std::string>{};
    }
    // Declared before the two references, so it is destroyed after them and the hub and dialog are
    // let go while the world still stands.
    hubtest::HubWorld w;
    Ref<MainUILayer> hub;
    Ref<TopListLayer> dialog;
};

// Follows one page from the request through the reply and the cache record to the rows, then
// closes the dialog.
TEST(TopList, TheFirstOpeningAsksForCombatPowerAndShowsThePlayersPosition) {
    TopWorld t;
    const Ref<TopListLayer> dialog = t.open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(t.count(336), 1);
    EXPECT_EQ(t.count(335) + t.count(337), 0);
    EXPECT_EQ(t.w.net().lastRequest(336).size(), 3u) << "cmd, id and cid only";
    EXPECT_EQ(dialog->chosen(), TopPage::Power);
    // A page is chosen at once but counts as showing when its reply has been built.
    EXPECT_FALSE(dialog->showing());
    EXPECT_FALSE(t.enabled(TopPage::Power));
    EXPECT_TRUE(t.enabled(TopPage::Level) && t.enabled(TopPage::Group));
    for (const TopPage page : kTopPages) EXPECT_TRUE(CColorUtil::lookOf(dialog->pageButton(page)).grayWhenNormal);

    t.w.net().replyToLast(336, topReply(3, 3, timeText(kNow + 1800)));
    EXPECT_EQ(dialog->showing(), TopPage::Power);
    // The place is the row's position, 3, not its "rank" field, which is 13.
    EXPECT_EQ(dialog->myRankLabel()->getString(), "我的排名：3");
    EXPECT_TRUE(dialog->myRankLabel()->isVisible());
    EXPECT_EQ(dialog->headings(), (std::vector<std::string>{"排名", "玩家名称", "战斗力"}));
    const TopListData& cache = GlobalData::getInstance().getPowerListTable();
    EXPECT_EQ(cache.cdTime, kNow + 1800);
    EXPECT_EQ(cache.myRank, 3);
    EXPECT_EQ(cache.topListTable.size(), 3u);
    // The reply builds the view at once but adds no row yet. Rows follow about 0.04 s apart, so
    // 0.2 s is enough for three.
    EXPECT_EQ(dialog->rowsAdded(TopPage::Power), 0u);
    t.w.kit().stepFor(0.2);
    EXPECT_EQ(dialog->rowsAdded(TopPage::Power), 3u);
    // The cells are the rank 10 + 3, the name without its ".s1" and the power 5000 + 3.
    EXPECT_EQ(t.rowTexts(TopPage::Power, 2), (std::vector<std::string>{"13", "hero", "5003"}));
    // Two rows' worth fill less than the area: the content is the area's height.
    EXPECT_DOUBLE_EQ(dialog->view(TopPage::Power)->getContentSize().height,
                     dialog->getNode("topBg")->getContentSize().height);

    // Closing shows the hub's buttons again.
    ASSERT_TRUE(t.w.kit().press(*dialog, "onExit"));
    // The local reference keeps the closed dialog alive, so it can still be asked for its parent.
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(t.hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

TEST(TopList, ASecondOpeningWithinCdBuildsFromTheCacheAlsoAtEquality) {
    TopWorld t;
    t.open();
    // The cd of one minute is stored outside the dialog, in GlobalData, and so outlives the
    // closing that follows.
    t.w.net().replyToLast(336, topReply(5, 2, timeText(kNow + 60)));
    ASSERT_TRUE(t.w.kit().press(*t.dialog, "onExit"));

    shareVekMgr().setServerTime(kNow + 60);  // equal to cd: still the cache
    const Ref<TopListLayer> again = t.open();
    ASSERT_TRUE(again);
    EXPECT_EQ(t.count(336), 1);
    // No reply is given in this opening: the page shows straight from the cached record, with the
    // own place kept there.
    EXPECT_EQ(again->showing(), TopPage::Power);
    EXPECT_EQ(again->myRankLabel()->getString(), "我的排名：2");
    t.w.kit().stepFor(0.3);
    EXPECT_EQ(again->rowsAdded(TopPage::Power), 5u);
    ASSERT_TRUE(t.w.kit().press(*again, "onExit"));

    // One second past cd is the first moment at which the page asks again.
    shareVekMgr().setServerTime(kNow + 61);
    t.open();
    EXPECT_EQ(t.count(336), 2);
}

TEST(TopList, PagesSwitchAndAPageShownBeforeComesBackScrolledToTheTop) {
    TopWorld t;
    const Ref<TopListLayer> dialog = t.open();
    const std::string cd = timeText(kNow + 1800);
    t.w.net().replyToLast(336, topReply(50, 0, cd));
    EXPECT_EQ(dialog->myRankLabel()->getString(), "我的排名：未进榜");
    const Ref<ScrollView> powerView = dialog->view(TopPage::Power);
    // 50 rows of 35 each make 1750, more than the list area, so the content grows and can be
    // scrolled.
    EXPECT_DOUBLE_EQ(powerView->getContentSize().height, 1750);
    // At 1.98 s the 49th row has come and the 50th, due at 2 s, has not; the next 0.05 s steps
    // over that moment.
    t.w.kit().stepFor(1.98);
    EXPECT_EQ(dialog->rowsAdded(TopPage::Power), 49u);
    t.w.kit().stepFor(0.05);
    EXPECT_EQ(dialog->rowsAdded(TopPage::Power), 50u) << "the last row 2 s after the page was built";
    // Moves the list away from the top, so that the reset on coming back can be seen.
    powerView->setContentOffset({0, -300});

    ASSERT_TRUE(t.w.kit().press(*dialog, "groupTop"));
    EXPECT_FALSE(dialog->myRankLabel()->isVisible());
    EXPECT_FALSE(t.enabled(TopPage::Group));
    EXPECT_TRUE(t.enabled(TopPage::Power));
    t.w.net().replyToLast(337, topReply(2, 1, cd));
    EXPECT_EQ(dialog->headings().size(), 5u);
    EXPECT_FALSE(powerView->getParent()) << "taken out, still held";
    // The reply's first row bears the player's name, yet the faction page records no own place.
    EXPECT_FALSE(GlobalData::getInstance().getGroupListTable().myRank.has_value());

    ASSERT_TRUE(t.w.kit().press(*dialog, "powerTop"));
    EXPECT_EQ(t.count(336), 1) << "built from the cache";
    EXPECT_EQ(dialog->view(TopPage::Power), powerView);
    EXPECT_TRUE(powerView->getParent());
    // The minimum offset is the list's top. The earlier -300 would still be here if the page came
    // back as it was left.
    EXPECT_EQ(powerView->getContentOffset(), powerView->minContainerOffset());
    EXPECT_TRUE(dialog->myRankLabel()->isVisible());
    // The same view returns with its rows, so none is added a second time.
    EXPECT_EQ(dialog->rowsAdded(TopPage::Power), 50u);

    // Once cd has passed the page asks again and builds a new view.
    shareVekMgr().setServerTime(kNow + 1801);
    // The power button is disabled while its page is chosen, so the test goes through the level
    // page to be able to press it again.
    ASSERT_TRUE(t.w.kit().press(*dialog, "rankTop"));
    t.w.net().replyToLast(335, topReply(3, 0, cd));
    ASSERT_TRUE(t.w.kit().press(*dialog, "powerTop"));
    EXPECT_EQ(t.count(336), 2);
    t.w.net().replyToLast(336, topReply(4, 4, cd));
    // `powerView` still holds the old view, so the new one can't share its address and the
    // comparison is reliable.
    EXPECT_NE(dialog->view(TopPage::Power), powerView);
    EXPECT_EQ(dialog->myRankLabel()->getString(), "我的排名：4");
}

TEST(TopList, RowsLandInTheirOwnPagesViewWhenPagesSwitchWhileTheyCome) {
    TopWorld t;
    const Ref<TopListLayer> dialog = t.open();
    const std::string cd = timeText(kNow + 1800);
    t.w.net().replyToLast(336, topReply(30, 0, cd));
    // After 0.3 s about 7 of the 30 power rows have come; the rest are still due when the level
    // page takes over.
    t.w.kit().stepFor(0.3);
    ASSERT_TRUE(t.w.kit().press(*dialog, "rankTop"));
    t.w.net().replyToLast(335, topReply(20, 0, cd));
    t.w.kit().stepFor(1.5);
    EXPECT_EQ(dialog->rowsAdded(TopPage::Power), 30u);
    EXPECT_EQ(dialog->rowsAdded(TopPage::Level), 20u);
    // The view's own children are counted as well as rowsAdded(): a power row put into the level
    // view would give the right total in the wrong place.
    EXPECT_EQ(dialog->view(TopPage::Power)->getContainer()->getChildren().size(), 30u);
    EXPECT_EQ(dialog->view(TopPage::Level)->getContainer()->getChildren().size(), 20u);
    EXPECT_EQ(t.rowTexts(TopPage::Level, 19).back(), "120");   // a level
    EXPECT_EQ(t.rowTexts(TopPage::Power, 29).back(), "5030");  // a combat power
}

TEST(TopList, AReplyForAPageNoLongerChosenFillsItsCacheButLeavesTheChosenPageShown) {
    TopWorld t;
    const Ref<TopListLayer> dialog = t.open();
    const std::string cd = timeText(kNow + 1800);
    t.w.net().replyToLast(336, topReply(3, 1, cd));
    // The level request is left unanswered while the faction page is chosen, so two replies are
    // outstanding. replyToLast picks by command, which lets the older one be answered first.
    ASSERT_TRUE(t.w.kit().press(*dialog, "rankTop"));
    ASSERT_TRUE(t.w.kit().press(*dialog, "groupTop"));
    t.w.net().replyToLast(335, topReply(6, 2, cd));  // late: the faction page is chosen now
    EXPECT_EQ(dialog->chosen(), TopPage::Group);
    EXPECT_NE(dialog->showing(), TopPage::Level);
    EXPECT_FALSE(t.enabled(TopPage::Group));
    // The late reply still builds the level view, but the view stays out of the dialog until its
    // page is chosen.
    ASSERT_TRUE(dialog->view(TopPage::Level));
    EXPECT_FALSE(dialog->view(TopPage::Level)->getParent());
    EXPECT_EQ(GlobalData::getInstance().getLevelListTable().myRank, 2);
    EXPECT_FALSE(dialog->myRankLabel()->isVisible());
    t.w.kit().stepFor(0.5);
    EXPECT_EQ(dialog->rowsAdded(TopPage::Level), 6u) << "its rows still go into its own view";

    t.w.net().replyToLast(337, topReply(2, 0, cd));
    EXPECT_EQ(dialog->showing(), TopPage::Group);
    const Ref<ScrollView> levelView = dialog->view(TopPage::Level);
    ASSERT_TRUE(t.w.kit().press(*dialog, "rankTop"));
    // The late reply's cd lies ahead of the server time, so the level page needs no second request
    // and uses the view built in the background.
    EXPECT_EQ(t.count(335), 1);
    EXPECT_EQ(dialog->showing(), TopPage::Level);
    EXPECT_EQ(dialog->view(TopPage::Level), levelView);
    EXPECT_EQ(dialog->myRankLabel()->getString(), "我的排名：2");
}

TEST(TopList, AMalformedCdAsksAgainAndAReplyAfterClosingIsDropped) {
    TopWorld t;
    Ref<TopListLayer> dialog = t.open();
    t.w.net().replyToLast(336, topReply(40, 0, "soon"));
    // A cd that can't be read is stored as 0. The server time is past that, so the next opening
    // asks again although rows were received.
    EXPECT_EQ(GlobalData::getInstance().getPowerListTable().cdTime, 0);
    t.w.kit().stepFor(0.2);
    ASSERT_TRUE(t.w.kit().press(*dialog, "onExit"));
    // 40 rows need about 1.6 s and 0.2 s have passed. Stepping 2 s runs over every remaining due
    // time with the dialog gone.
    t.w.kit().stepFor(2);  // rows still pending are dropped with the dialog

    dialog = t.open();
    EXPECT_EQ(t.count(336), 2);
    // Closed with its request still open, so the reply below finds no taker: neither the cache nor
    // the dialog's view changes.
    ASSERT_TRUE(t.w.kit().press(*dialog, "onExit"));
    t.w.net().replyToLast(336, topReply(3, 1, timeText(kNow + 1800)));
    EXPECT_EQ(GlobalData::getInstance().getPowerListTable().cdTime, 0) << "nobody took the reply";
    EXPECT_EQ(dialog->view(TopPage::Power), nullptr);
}

}  // namespace
}  // namespace vek
