// The realm tab of the meridian window in the shipped client: the rings and the selected
// realm's numbers, the protection switch, the raise road through its reminder and price
// dialogs, the outcomes of a raise and the reminder that outlives the tab.

#include <gtest/gtest.h>

#include "core/host/DataMap.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Dialog3.h"
#include "meridian/JingJieLayer.h"
#include "meridian/JmAddLayer.h"
#include "meridian/JmHelpLayer.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianShared.h"
#include "meridian/MeridianWorld.h"

namespace vek {
namespace {

using meridiantest::bagOf;
using meridiantest::MeridianWorld;
using meridiantest::memberEnabled;
using meridiantest::memberText;
using meridiantest::refusal;
using meridiantest::RoleFacts;
using testkit::json;

// The item the raises use up; the tab's icon for it is 6100.png.
constexpr int kGoods = 6100;

// Takes one level for each of the nine realms, by position. The default of 30 goods covers the
// raises made here without a count of their own.
RoleFacts realmRole(std::vector<int> realms, int goods = 30) {
    RoleFacts facts;
    facts.jingjie = std::move(realms);
    facts.bag = bagOf({{kGoods, goods}});
    return facts;
}

// The window on the realm tab, as the hub opens it when a realm can be raised.
Ref<JingJieLayer> openRealms(MeridianWorld& w) {
    Ref<JmWindow> window = JmWindow::create();
    window->init(1);
    // Later calls to openJmWindow() find the window added here.
    w.scene()->addChild(window, 11, JmWindow::kRootWindowTag);
    // Gives null if another tab is shown, so callers assert the result before using it.
    return std::dynamic_pointer_cast<JingJieLayer>(window->tab());
}

// A missing tick and a hidden one both count as off. This is what the player sees, which can
// differ from the stored switchOn().
bool ticked(JingJieLayer& tab) {
    Ref<Node> tick = tab.getNode("btnProtect")->getChildByTag(JingJieLayer::kTickTag);
    return tick && tick->isVisible();
}
// onSelect takes the position counted from one, followed by the touched button: position 0 is sent
// as 1.
void select(JingJieLayer& tab, int position) { tab.onSelect(Args::of(position + 1, tab.button(position))); }
std::string str(const char* key) { return shareVekMgr().getStringFromKey(key); }

// The peer's answer to 422: the change of the realm and the bag, then the reply.
void answer(MeridianWorld& w, const std::vector<int>& realms, int goodsLeft, const char* reply) {
    // The change has to arrive before the reply, because the tab reads level and goods again when
    // the reply comes. goodsLeft is what remains, not what was spent.
    w.change(Value::object().set("gRole", Value::object().set("jingjie", meridiantest::intList(realms))).set("bag", bagOf({{kGoods, goodsLeft}})));
    // A failed assertion here leaves just this helper; the calling test goes on.
    ASSERT_TRUE(w.net.replyToLast(JingJieLayer::LVUP_CMD, json(reply)));
}

TEST(RealmTab, ShowsTheRingsAndTheSelectedRealmsRows) {
    // Levels 1, 10, 0 and 20 cover a start, a middle, an empty and a full ring, with one good too
    // few for the first raise.
    MeridianWorld w(realmRole({1, 10, 0, 0, 0, 0, 0, 0, 20}, 2));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->curPos(), 0);
    EXPECT_EQ(nodeText(tab->button(1)->getChildByTag(1)), "Lv10");
    auto ring = [&](int p) { return std::dynamic_pointer_cast<ProgressTimer>(tab->ring(p)); };
    ASSERT_TRUE(ring(1));
    // A ring fills by level out of 20: 1 gives 5, 10 gives 50 and 20 gives 100.
    EXPECT_DOUBLE_EQ(ring(0)->getPercentage(), 5);
    EXPECT_DOUBLE_EQ(ring(1)->getPercentage(), 50);
    EXPECT_DOUBLE_EQ(ring(8)->getPercentage(), 100);
    EXPECT_EQ(ring(1)->getType(), ProgressType::Radial);
    EXPECT_TRUE(ring(1)->getSprite()->isFrameDisplayed("jingmai_4.png"));
    // Attack at 1 (row 1: +5%) towards row 2 (+10%, certain, three of the goods, two held).
    EXPECT_EQ(testkit::EngineKit::texts(tab->getNode("effectNd")), (std::vector<std::string>{"攻击", "+5%", "+10%"}));
    EXPECT_EQ(memberText(*tab, "rateNd"), "100%");
    EXPECT_EQ(memberText(*tab, "needNd"), "3");
    EXPECT_EQ(memberText(*tab, "ownNd"), "2");
    EXPECT_EQ(tab->need(), 3);
    EXPECT_EQ(tab->own(), 2);
    Ref<Sprite> icon = testkit::EngineKit::findFirst<Sprite>(tab->getNode("iconNd"));
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isFrameDisplayed("6100.png"));
    // Holding two of the three goods does not grey the button. The shortage is told when it is
    // touched.
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));

    // Level 0 shows +0%; level 20 shows row 20 and cannot be raised.
    select(*tab, 2);
    EXPECT_EQ(testkit::EngineKit::texts(tab->getNode("effectNd")), (std::vector<std::string>{"气血", "+0%", "+5%"}));
    select(*tab, 8);
    // With no row past 20, the present and the next value are both row 20's, and so are the rate
    // and the price below.
    EXPECT_EQ(testkit::EngineKit::texts(tab->getNode("effectNd")), (std::vector<std::string>{"破防", "+100%", "+100%"}));
    EXPECT_EQ(memberText(*tab, "rateNd"), "15%");
    EXPECT_EQ(memberText(*tab, "needNd"), "21");
    EXPECT_FALSE(memberEnabled(*tab, "btnLvUp"));
    EXPECT_FALSE(tab->canUseProtect());
    // Several realms have been selected by now, so a single sprite shows that the icon is replaced
    // and not stacked.
    EXPECT_EQ(testkit::EngineKit::findAll<Sprite>(tab->getNode("iconNd")).size(), 1u);
}

TEST(RealmTab, ProtectionIsOfferedOnlyWhereTheNextRowFalls) {
    // Levels 0 and 3 look ahead to rows 1 and 4, which cannot fall. Level 4 looks ahead to row 5,
    // which can, and level 20 has no next row.
    MeridianWorld w(realmRole({0, 3, 4, 0, 0, 0, 0, 0, 20}));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    struct Case {
        int position;
        bool available;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, false}}) {
        select(*tab, c.position);
        EXPECT_EQ(tab->canUseProtect(), c.available) << c.position;
        // Counted before the touch, since an unavailable switch must add exactly one notice and an
        // available one none.
        const size_t toasts = w.kit.toasts().size();
        tab->onProtect();
        // Where protection is unavailable the touch leaves the switch off, so the stored state and
        // the tick agree in all four cases.
        EXPECT_EQ(tab->switchOn(c.position), c.available) << c.position;
        EXPECT_EQ(ticked(*tab), c.available) << c.position;
        EXPECT_EQ(w.kit.toasts().size(), toasts + (c.available ? 0 : 1)) << c.position;
        if (!c.available) {
            EXPECT_EQ(w.kit.lastToast(), str("jj_unuse_bhf"));
        }
    }
    // Each realm keeps its own switch; touching again turns it off.
    select(*tab, 0);
    EXPECT_FALSE(ticked(*tab));
    select(*tab, 2);
    EXPECT_TRUE(ticked(*tab));
    tab->onProtect();
    EXPECT_FALSE(tab->switchOn(2));
    EXPECT_FALSE(ticked(*tab));
}

TEST(RealmTab, TheRaiseRoadGoesThroughTheReminderOrThePriceOrStraight) {
    // Realm 0 at 4 faces row 5, which can fall, so its raise is protectable. Realm 1 at 1 faces
    // row 2, which cannot.
    MeridianWorld w(realmRole({4, 1, 0, 0, 0, 0, 0, 0, 0}));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    // Protectable, switch off, reminder on: the reminder; its cancel sends nothing.
    tab->onLvUp();
    Ref<StockDialog> dialog = w.kit.topDialog();
    // The reminder is a Dialog3 and the price question a Dialog2, so the type tells which way the
    // raise went.
    ASSERT_TRUE(std::dynamic_pointer_cast<Dialog3>(dialog));
    EXPECT_EQ(dialog->getText(), str("jj_no_bhf"));
    w.kit.answerDialog(false);
    EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 0);
    // Its OK sends the raise without protection.
    tab->onLvUp();
    w.kit.answerDialog(true);
    ASSERT_EQ(w.sent(JingJieLayer::LVUP_CMD), 1);
    // The request counts positions from zero, unlike onSelect.
    EXPECT_EQ(w.net.lastRequest(JingJieLayer::LVUP_CMD)["pos"].asInt(), 0);
    EXPECT_EQ(w.net.lastRequest(JingJieLayer::LVUP_CMD)["baohu"].asInt(), 0);
    // The button stays off while the request is out, so a second touch cannot send another raise.
    // The reply turns it on again.
    EXPECT_FALSE(memberEnabled(*tab, "btnLvUp"));
    answer(w, {5, 1, 0, 0, 0, 0, 0, 0, 0}, 25, R"({"result": 0, "success": true, "isDown": false})");
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));

    // Switch on: the price of row 6 (30 gold), also once the reminder is off.
    tab->onProtect();
    tab->onLvUp();
    dialog = w.kit.topDialog();
    ASSERT_TRUE(std::dynamic_pointer_cast<Dialog2>(dialog));
    // The price comes from the row being raised to: the realm is now at 5, so row 6 applies.
    EXPECT_EQ(dialog->getText(), "使用保护需要花费30元宝，是否继续？");
    w.kit.answerDialog(true);
    ASSERT_EQ(w.sent(JingJieLayer::LVUP_CMD), 2);
    // Confirming the price is what sends the raise with protection; the reminder's OK above sent
    // 0.
    EXPECT_EQ(w.net.lastRequest(JingJieLayer::LVUP_CMD)["baohu"].asInt(), 1);
    answer(w, {5, 1, 0, 0, 0, 0, 0, 0, 0}, 19, R"({"result": 0, "success": false, "isDown": false})");
    EXPECT_TRUE(tab->switchOn(0));  // a raise leaves the switch as it was

    // Not protectable (realm 1 at 1): straight to the request.
    select(*tab, 1);
    tab->onLvUp();
    // Realm 0's switch is still on, yet it does not touch realm 1: no dialog stands between the
    // touch and the request.
    EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 3);
    EXPECT_EQ(w.net.lastRequest(JingJieLayer::LVUP_CMD)["pos"].asInt(), 1);
}

TEST(RealmTab, ShortOfGoodsToastsAndSendsNothingWhileEnoughGoesAhead) {
    // Three goods serve both halves: one short for realm 1 and exactly enough for realm 0, so
    // holding the needed number counts as enough.
    MeridianWorld w(realmRole({1, 2, 0, 0, 0, 0, 0, 0, 0}, 3));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    select(*tab, 1);  // row 3 needs 4
    tab->onLvUp();
    EXPECT_EQ(w.kit.lastToast(), str("nd_no_enough"));
    EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 0);
    select(*tab, 0);  // row 2 needs 3, exactly held
    tab->onLvUp();
    EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 1);
}

// The level shown comes from the changed role data and the text from the reply's flags, so each
// case supplies both.
TEST(RealmTab, EachOutcomeShowsItsTextAndTheTabReadsTheLevelAgain) {
    struct Case {
        const char* reply;
        const char* key;
        int level;
    };
    // The third reply has a trailing blank in its key, and it must be read as a fall like the
    // second. The fourth has no such key and counts as a plain failure.
    const Case cases[] = {
        {R"({"result": 0, "success": true, "isDown": false})", "jj_lv_up", 7},
        {R"({"result": 0, "success": false, "isDown": true})", "jj_lv_down", 5},
        {R"({"result": 0, "success": false, "isDown ": true})", "jj_lv_down", 5},
        {R"({"result": 0, "success": false})", "jj_lv_fail", 6},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that no toast or level carries over from the one before.
        MeridianWorld w(realmRole({6, 0, 0, 0, 0, 0, 0, 0, 0}));
        Ref<JingJieLayer> tab = openRealms(w);
        ASSERT_TRUE(tab);
        // Keeps the reminder from standing between the touch and the request. It is set after the
        // world is built, because a new world starts with the reminder on.
        setRealmReminder(false);
        tab->onLvUp();
        answer(w, {c.level, 0, 0, 0, 0, 0, 0, 0, 0}, 22, c.reply);
        EXPECT_EQ(w.kit.lastToast(), str(c.key)) << c.reply;
        EXPECT_EQ(nodeText(tab->button(0)->getChildByTag(1)), "Lv" + std::to_string(c.level)) << c.reply;
        EXPECT_EQ(memberText(*tab, "ownNd"), "22") << c.reply;
    }
}

TEST(RealmTab, ARefusedRaiseToastsAndChangesNothing) {
    MeridianWorld w(realmRole({1, 0, 0, 0, 0, 0, 0, 0, 0}));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    tab->onLvUp();
    // The refusal comes without a change of role or bag, so the level stays at 1. Its text goes to
    // the toast as it was sent.
    ASSERT_TRUE(w.net.replyToLast(JingJieLayer::LVUP_CMD, refusal("元宝不足")));
    EXPECT_EQ(w.kit.lastToast(), "元宝不足");
    EXPECT_EQ(nodeText(tab->button(0)->getChildByTag(1)), "Lv1");
    // A refusal has to release the button just as a success does, or the player could not try
    // again.
    EXPECT_TRUE(memberEnabled(*tab, "btnLvUp"));
}

// The switch is stored for each realm and survives a raise, while its effect also depends on the
// next row. The test moves a realm from a row that can fall to one that cannot, with the switch
// still on.
TEST(RealmTab, ASwitchCountsAsOnOnlyWhileProtectionIsAvailable) {
    // Row 5 falls, row 6 does not.
    MeridianWorld w(realmRole({4, 0, 0, 0, 0, 0, 0, 0, 0}));
    Value table = Value::array();
    // Row 0 is included so that a row's index equals its level.
    for (int level = 0; level <= 20; ++level) {
        table.append(Value::object().set("raise", 100 * level).set("probability", 5000).set("propId", kGoods).set("count", 1)
                         .set("isDown", level == 5).set("gold", 40));
    }
    // Put in place before the tab opens, so that the tab works from these rows.
    shareMap().setTable("jingjie.data", table);
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    tab->onProtect();
    ASSERT_TRUE(tab->switchOn(0));
    tab->onLvUp();
    // Accepts the price question that the switch brings up at level 4.
    w.kit.answerDialog(true);
    EXPECT_EQ(w.net.lastRequest(JingJieLayer::LVUP_CMD)["baohu"].asInt(), 1);
    answer(w, {5, 0, 0, 0, 0, 0, 0, 0, 0}, 29, R"({"result": 0, "success": true})");
    // At 5 the next raise cannot fall: no tick, no price, "baohu" 0.
    EXPECT_FALSE(ticked(*tab));
    // Counted first, so that the check below shows the raise opened no dialog of its own.
    const size_t dialogs = w.kit.openDialogs().size();
    tab->onLvUp();
    EXPECT_EQ(w.kit.openDialogs().size(), dialogs);
    EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 2);
    // The stored switch is still on here, but availability is checked when the request is built,
    // so no protection is asked for.
    EXPECT_EQ(w.net.lastRequest(JingJieLayer::LVUP_CMD)["baohu"].asInt(), 0);
    // Touching the switch there turns it off with the notice.
    tab->onProtect();
    EXPECT_EQ(w.kit.lastToast(), str("jj_unuse_bhf"));
    // Unlike a touch on a switch that was off, this one has something to clear: the notice appears
    // and the stored value goes off too.
    EXPECT_FALSE(tab->switchOn(0));
}

TEST(RealmTab, TheReminderStaysOffInEveryTabUntilTheRuntimeEnds) {
    {
        // This world lives in an inner block so that it is gone before the next one is built. That
        // stands for the end of one run and the start of another.
        MeridianWorld w(realmRole({4, 0, 0, 0, 0, 0, 0, 0, 0}));
        Ref<JingJieLayer> tab = openRealms(w);
        ASSERT_TRUE(tab);
        tab->onLvUp();
        Ref<StockDialog> reminder = w.kit.topDialog();
        ASSERT_TRUE(reminder);
        // The dialog's own toggle turns the reminder off.
        ASSERT_TRUE(reminder->pressToggle());
        // The choice holds even though the dialog is then cancelled; the cancel just stops this
        // raise.
        w.kit.answerDialog(false);
        EXPECT_FALSE(realmReminderOn());
        tab->onLvUp();
        EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 1);  // straight

        // Another tab, after a return to login's cache reset: still no reminder.
        GlobalData::clearGlobleData();
        // Closes the first window, so that openRealms puts up a new one with a new tab. The
        // setting must therefore live outside both.
        openJmWindow()->onExit();
        Ref<JingJieLayer> again = openRealms(w);
        ASSERT_TRUE(again);
        again->onLvUp();
        // The count runs over the whole world, so two means one more raise went out, again without
        // a dialog.
        EXPECT_EQ(w.sent(JingJieLayer::LVUP_CMD), 2);
    }
    // A new run starts with it on.
    MeridianWorld fresh(realmRole({4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(realmReminderOn());
}

TEST(RealmTab, LeavingTheTabDropsTheSwitches) {
    // Realms 0 and 1 both stand at 4, where protection is available, so both switches can be
    // turned on.
    MeridianWorld w(realmRole({4, 4, 0, 0, 0, 0, 0, 0, 0}));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    tab->onProtect();
    select(*tab, 1);
    tab->onProtect();
    ASSERT_TRUE(tab->switchOn(0) && tab->switchOn(1));
    Ref<JmWindow> window = openJmWindow();
    window->onJingMai();
    // The local reference keeps the old tab alive after the window drops it, so the comparison
    // with the rebuilt tab below is between two live objects.
    EXPECT_FALSE(tab->getParent());
    window->onJingJie();
    Ref<JingJieLayer> rebuilt = std::dynamic_pointer_cast<JingJieLayer>(window->tab());
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, tab);
    // The old tab was left on position 1. The selection is lost with it, just like the switches.
    EXPECT_EQ(rebuilt->curPos(), 0);
    for (int p = 0; p < kPositions; ++p) EXPECT_FALSE(rebuilt->switchOn(p)) << p;
    EXPECT_FALSE(ticked(*rebuilt));
}

TEST(RealmTab, TheTotalsPopUpAndTheRulesDialog) {
    // Each level is worth 5 percent: 1, 3, 0 and 20 give 5, 15, 0 and 100.
    MeridianWorld w(realmRole({1, 3, 0, 0, 0, 0, 0, 0, 20}));
    Ref<JingJieLayer> tab = openRealms(w);
    ASSERT_TRUE(tab);
    tab->onAdd();
    Ref<JingJieAddLayer> totals = testkit::EngineKit::findFirst<JingJieAddLayer>(tab);
    ASSERT_TRUE(totals);
    // The pop-up's fields count from one, so attrTf1 belongs to position 0 and attrTf9 to position
    // 8.
    EXPECT_EQ(memberText(*totals, "attrTf1"), "+5%");
    EXPECT_EQ(memberText(*totals, "attrTf2"), "+15%");
    EXPECT_EQ(memberText(*totals, "attrTf3"), "+0%");
    EXPECT_EQ(memberText(*totals, "attrTf9"), "+100%");
    // A touch near the corner of the screen is enough to close the pop-up.
    w.kit.touch(5, 5);
    EXPECT_FALSE(totals->getParent());

    tab->onHelp();
    Ref<JingJieHelpLayer> help = testkit::EngineKit::findFirst<JingJieHelpLayer>(tab);
    ASSERT_TRUE(help);
    const std::vector<std::string> lines = testkit::EngineKit::texts(help->getTxtLayer());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "境界规则说明：");
    // The content is the lines plus 50, shown from its top.
    const Ref<ScrollView>& area = help->getTxtLayer();
    const double height = area->getContentSize().height;
    EXPECT_GT(height, 50);
    // The offset is that of the content's lower edge, so showing the top needs view height minus
    // content height. A view of 300 over a content of 500 would give -200.
    EXPECT_EQ(area->getContentOffset().y, area->getViewSize().height - height);
}

}  // namespace
}  // namespace vek
