// The mnemonic panel: its rules as tables, then the panel over the real detail window and book
// on the virtual clock, with the pushed points block.

#include <gtest/gtest.h>

#include <limits>

#include "core/GlobalData.h"
#include "core/host/CColorUtil.h"
#include "core/host/SpriteButton.h"
#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "host/engine/Scheduler.h"
#include "host/services/text/TextConversion.h"
#include "host/ui/StockDialog.h"
#include "peers/common/TimeText.h"
#include "wuxue/InfoWorld.h"
#include "wuxue/KJSJLayer.h"

namespace vek {
namespace {

using wuxuetest::InfoWorld;

// A point comes every 300 seconds up to a limit of 10. Once the due time has passed, one point is
// added for it and one more for each full 300 seconds since. With 3 stored and 610 seconds past
// due that is 3 + 1 + 2 = 6, and the 10 seconds left over leave 290 to the next. A stored figure
// of 10 or more gives 10 and no countdown, whatever the due time, whereas points that reach the
// limit by counting keep their seconds, as in the row of 8.
TEST(KJSJRules, PointsCountForwardFromTheStoredFigureAndTheDueTime) {
    const long long now = 1'000'000;
    const struct {
        long long stored;
        std::optional<long long> due;
        MnemonicPoints expected;
    } cases[] = {
        {10, now - 5000, {10, std::nullopt}},
        {12, now + 50, {10, std::nullopt}},
        {3, now + 120, {3, 120}},
        {3, now, {4, 300}},
        {3, now - 10, {4, 290}},
        {3, now - 610, {6, 290}},
        {2, now - 600, {5, 300}},
        {8, now - 900, {10, 300}},  // not 12
        {0, now + 30, {0, 30}},
        // Bad input: below 0 counts as 0; no readable due time, the stored points and no countdown.
        {-4, now + 30, {0, 30}},
        {4, std::nullopt, {4, std::nullopt}},
        {0, std::nullopt, {0, std::nullopt}},
        // Times far apart stay in range.
        {1, std::numeric_limits<long long>::min(), {10, 300 - std::numeric_limits<long long>::max() % 300}},
        {1, std::numeric_limits<long long>::max(), {1, std::numeric_limits<long long>::max() - now}},
    };
    // The trace names the failing row, since the cases share one expectation.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(countMnemonicPoints(cases[i].stored, cases[i].due, now), cases[i].expected);
    }
}

TEST(KJSJRules, CountdownGainValueTooltipAndPriceTexts) {
    // Minutes are not carried into hours: 6001 seconds are 100 minutes and 1 second.
    const std::pair<long long, const char*> times[] = {{300, "05 : 00"}, {290, "04 : 50"}, {59, "00 : 59"}, {0, "00 : 00"}, {6001, "100 : 01"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(mnemonicCountdownText(seconds), text) << seconds;

    // Proportional values are ten-thousandths.
    const struct {
        // The gain is the distance between the two values, so a reduction growing from -500 to
        // -800 reads as 3%, without a sign. Flat values print as they are, trailing zeros dropped
        // and cut at 14 significant digits, as 1/3 shows.
        double before, current;
        bool proportional;
        const char* text;
    } gains[] = {
        {0, 500, true, "5%"},       {-500, -800, true, "3%"}, {500, 800, true, "3%"}, {0, 550, true, "5.5%"},
        {10, 25, false, "15"},      {0, 0.05, false, "0.05"}, {-3, -7, false, "4"},   {0, 1.0 / 3, false, "0.33333333333333"},
    };
    for (const auto& g : gains) {
        EXPECT_EQ(mnemonicValueText(mnemonicGain(g.before, g.current), g.proportional), g.text) << g.before << " → " << g.current;
    }
    EXPECT_EQ(mnemonicGain(700, 700), 0);

    // From level 1 the text is split at the first %s into the part before, the value and the part
    // after, so the value can be drawn in its own colour. In the rest %% becomes %, while %d stays
    // as written. At level 0 just the first line remains, and a text without %s comes back whole
    // with the value left out.
    const std::string desp = "洞察破绽。\n命中提高%s，持续%d回合%%";
    EXPECT_EQ(mnemonicTooltip(desp, 2, "8%"), (MnemonicTooltip{"洞察破绽。\n命中提高", "8%", "，持续%d回合%"}));
    EXPECT_EQ(mnemonicTooltip("真气护体。\n受到的伤害降低", 1, "5%").text(), "真气护体。\n受到的伤害降低");
    EXPECT_EQ(mnemonicTooltip(desp, 0, "8%"), (MnemonicTooltip{"洞察破绽。", "", ""}));
    EXPECT_EQ(mnemonicTooltip("%s%s", 1, "%s").text(), "%s%s");  // the value goes in once, never read as a format

    // The price is 10 for the first refill and 10 more for each one already bought, so 2 bought
    // give 30. A negative count is treated as 0.
    EXPECT_EQ(refillPrice(0), 10);
    EXPECT_EQ(refillPrice(2), 30);
    EXPECT_EQ(refillPrice(-5), 10);
}

// "open" is the art tier from which a slot can be used. The entries of _money and _lev belong to
// level 1 onwards, so level 2 of 5001 costs _money[1] = 200. 5004 has neither _money nor
// _attrIndex; its slot stays locked in these tests, where the art is at tier 4.
constexpr const char* kMnemonics = R"({
    "5001": {"open": 1, "name": "开山诀", "desp": "拳劲开山。\n外攻提高%s点", "_money": [100, 200, 300],
             "_lev": [7, 14, 21], "_ratio": 0, "_attrIndex": 0, "attribute": "外攻"},
    "5002": {"open": 2, "name": "洞微诀", "desp": "洞察破绽。\n命中提高%s", "_money": [150, 250],
             "_lev": [500, 800], "_ratio": 1, "_attrIndex": 7, "attribute": "命中"},
    "5003": {"open": 4, "name": "护体诀", "desp": "真气护体。\n受到的伤害降低", "_money": [300],
             "_lev": [-500, -800], "_ratio": 1, "_attrIndex": -1, "attribute": "减伤"},
    "5004": {"open": 7, "name": "疾风诀", "desp": "身法如风。\n速度提高", "_lev": [2], "_ratio": 0, "attribute": "速度"}})";

// 2026-12-26 00:00:00 UTC.
constexpr long long kNow = 1'798'243'200;

// Art 101 at tier 4 level 2 with mnemonic levels 2, 1, 0, 0; the server time kNow.
struct PanelWorld {
    // The order matters. InfoWorld sets a koujue.data of its own and puts recorders in place of
    // the pop-ups, so the table and the real openers must be set after it. The window is opened
    // last, when table, time and points are in place. The recorders below hold this, so the object
    // must not be copied or moved.
    explicit PanelWorld(long long stored, std::optional<long long> dueIn, int bought = 0) : iw({{101, 4, 2}, {201, 3, 1}}, {2, 1, 0, 0}) {
        registerWuxueInfoChildOpeners();
        shareMap().setTable("koujue.data", testkit::json(kMnemonics));
        shareVekMgr().setServerTime(kNow);
        pushPoints(stored, dueIn);  // due times from kNow
        iw.w.net().push("g.buyJinengNum", Value(bought));
        for (const char* name : {"MainUILayer.reLoadMoney", "MainUILayer.onRecharge"}) {
            std::string opener = name;
            registerOpener(opener, [this, opener](const Args&) { hub.push_back(opener); });
        }
        window = iw.openRow(101);
    }
    void pushPoints(long long stored, std::optional<long long> dueIn) {
        Value block = Value::object().set("jineng", Value(stored)).set("zhiye", 1);
        // Without a due time an empty string is sent, which the panel has to take as unreadable
        // and show no countdown for.
        block.set("jinengCD", dueIn ? Value(utcTimeText(kNow + *dueIn)) : Value(""));
        iw.w.net().push("g.base2", block);
    }
    // Opens the panel with the server time set at that moment, so whole seconds fall on ticks.
    Ref<KJSJLayer> open() {
        shareVekMgr().setServerTime(kNow);
        // The panel is searched for below the detail window, and the result is null if the press
        // opened none.
        iw.w.kit().press(*window, "onShenji");
        return testkit::EngineKit::findFirst<KJSJLayer>(window);
    }
    // A missing member counts as not shown, so a false result does not prove that the node exists.
    static bool shown(const Ref<KJSJLayer>& panel, const char* member) {
        return panel->getNode(member) && panel->getNode(member)->isVisible();
    }
    // The texts come in drawing order: for an open slot the name, the level and the cost, which
    // tests pick by index. Texts floating over the slot are in the list as well.
    static std::vector<std::string> slotTexts(const Ref<KJSJLayer>& panel, int k) {
        return testkit::EngineKit::texts(panel->getNode("kjValue" + std::to_string(k)));
    }
    // "<hidden>" stands for a label that is missing or invisible, so an empty points area differs
    // from one that shows "0".
    static std::string number(const Ref<KJSJLayer>& panel) {
        Ref<Node> n = panel->getNode("dianNode")->getChildByTag(KJSJLayer::kNumberTag);
        return n && n->isVisible() ? std::static_pointer_cast<Label>(n)->getString() : "<hidden>";
    }
    // Visibility is read from timeNode, the parent, because the label itself may still exist while
    // the whole area is hidden.
    static std::string countdown(const Ref<KJSJLayer>& panel) {
        Ref<Node> t = panel->getNode("timeNode")->getChildByTag(KJSJLayer::kCountdownTag);
        return t && panel->getNode("timeNode")->isVisible() ? std::static_pointer_cast<Label>(t)->getString() : "<hidden>";
    }
    // The server's answer to a 254 as the peer sends it: the art, the points block, the reply.
    void answerUpgrade(std::array<int, 4> kj, long long stored, long long dueIn) {
        // The new art and points go out before the reply, so the panel finds the new state when it
        // handles the answer. The other way round it could redraw the old levels.
        Value arts = Value::array();
        for (SkillBase art : shareVekMgr().getPlayerData().gOutKF) {
            if (art._id == 101) art._kj = kj;
            arts.append(art.toJson());
        }
        iw.w.net().serverMessage(Value::object().set("playerData", Value::object().set("gOutKF", arts)));
        pushPoints(stored, dueIn);
        // A failed ASSERT leaves just this helper; the calling test runs on and may report further
        // failures.
        ASSERT_TRUE(iw.w.net().replyToLast(KJSJLayer::KJ_UP_CMD, Value::object().set("result", 0)));
    }

    // Declared first, so the world is built before the window reference and outlives it on
    // destruction.
    InfoWorld iw;
    Ref<WuxueInfo> window;
    std::vector<std::string> hub;
};

TEST(KJSJLayer, OpensWithTheSlotsOfTheArtsTierAndThePointsCountingDown) {
    PanelWorld w(3, 120);
    Ref<KJSJLayer> panel = w.open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), w.window.get());
    // The panel carries the book's row of the art, which is how an upgrade can reach that row's
    // entry.
    EXPECT_EQ(panel->getUserObject(), w.iw.book->learnedRow(101));
    EXPECT_EQ(panel->getPosition(), (Point{250, 35}));
    // Open slots: name, level, cost at that level (level 0 costs 0) and an upgrade button.
    EXPECT_EQ(w.slotTexts(panel, 1), (std::vector<std::string>{"开山诀", "Lv.2", "200"}));
    EXPECT_EQ(w.slotTexts(panel, 2), (std::vector<std::string>{"洞微诀", "Lv.1", "150"}));
    // The table asks 300 for level 1 of this mnemonic, but the cost shown belongs to the current
    // level, and level 0 has none.
    EXPECT_EQ(w.slotTexts(panel, 3), (std::vector<std::string>{"护体诀", "Lv.0", "0"}));
    for (int k = 1; k <= 3; ++k) {
        auto up = std::dynamic_pointer_cast<ControlButton>(panel->getNode("kjValue" + std::to_string(k))->getChildByTag(KJSJLayer::kUpgradeTag));
        ASSERT_TRUE(up) << k;
        EXPECT_EQ(up->getBackgroundFrame(), "btn_normal5_on.png");
    }
    // Slot 4 opens at tier 7: locked, grey, no button.
    EXPECT_EQ(w.slotTexts(panel, 4), (std::vector<std::string>{"第7重后学习"}));
    Ref<Node> lockedArea = panel->getNode("kjValue4");
    EXPECT_FALSE(lockedArea->getChildByTag(KJSJLayer::kUpgradeTag));
    EXPECT_EQ(lockedArea->getChildren()[0]->getColor(), (Color3B{0, 0, 0}));
    // Node names count from 1 and button tags from 0, hence k - 1.
    auto face = [&](int k) {
        return std::static_pointer_cast<SpriteButton>(panel->getNode("kjNode" + std::to_string(k))->getChildByTag(k - 1))->getSprite();
    };
    EXPECT_FALSE(CColorUtil::isGray(face(1)));
    EXPECT_TRUE(CColorUtil::isGray(face(4)));
    EXPECT_EQ(face(2)->getDisplayFrameName(), "5002.png");
    // Two slots upgraded: their backgrounds enabled, the others not.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(panel->getNodeAs<ControlButton>("kjBg" + std::to_string(k))->isEnabled(), k <= 2) << k;

    // 3 points, the next in 120 s.
    EXPECT_EQ(panel->points(), 3);
    EXPECT_EQ(w.number(panel), "3");
    EXPECT_TRUE(w.shown(panel, "shenLabel"));
    EXPECT_TRUE(w.shown(panel, "houLabel"));
    EXPECT_FALSE(w.shown(panel, "manLabel"));
    EXPECT_FALSE(w.shown(panel, "btnBuy"));
    // The seconds are known at once, but the label keeps its placeholder until the first tick a
    // second later, when 120 has become 119.
    EXPECT_EQ(w.countdown(panel), "?? : ??");
    EXPECT_TRUE(panel->countdownRunning());
    w.iw.w.kit().stepFor(1.0);
    EXPECT_EQ(w.countdown(panel), "01 : 59");
}

TEST(KJSJLayer, FullAndEmptyPointsAreas) {
    {
        // The due time 100 seconds ahead must be ignored, because 10 stored points are already
        // full.
        PanelWorld w(10, 100);
        Ref<KJSJLayer> panel = w.open();
        EXPECT_EQ(w.number(panel), "10");
        EXPECT_TRUE(w.shown(panel, "manLabel"));
        EXPECT_FALSE(w.shown(panel, "houLabel"));
        EXPECT_FALSE(w.shown(panel, "timeNode"));
        EXPECT_FALSE(panel->countdownRunning());
    }
    {
        // An empty due time with fewer than 10: the stored points and no countdown.
        PanelWorld w(4, std::nullopt);
        Ref<KJSJLayer> panel = w.open();
        EXPECT_EQ(w.number(panel), "4");
        EXPECT_FALSE(w.shown(panel, "timeNode"));
        EXPECT_FALSE(panel->countdownRunning());
    }
    PanelWorld w(0, 40);
    // At 0 the number and its caption give way to the buy button, while the countdown to the next
    // point goes on.
    Ref<KJSJLayer> panel = w.open();
    EXPECT_EQ(w.number(panel), "<hidden>");
    EXPECT_FALSE(w.shown(panel, "shenLabel"));
    EXPECT_FALSE(w.shown(panel, "manLabel"));
    EXPECT_TRUE(w.shown(panel, "houLabel"));
    EXPECT_TRUE(w.shown(panel, "btnBuy"));
    EXPECT_EQ(w.countdown(panel), "?? : ??");
    // Two redraws at 0 points leave one countdown, with the new seconds.
    Scheduler& scheduler = rt().get<Scheduler>();
    // Taken with one countdown running. A redraw that scheduled another without stopping the first
    // would raise the count, and the seconds would then fall twice as fast.
    const size_t timers = scheduler.count();
    w.pushPoints(0, 200);
    panel->refreshPoints();
    panel->refreshPoints();
    EXPECT_EQ(scheduler.count(), timers);
    EXPECT_EQ(panel->secondsToNext(), 200);
    // An upgrade without points is refused on the spot.
    panel->onUpgrade(0);
    EXPECT_EQ(w.iw.w.kit().lastToast(), KJSJLayer::kTextNoPoints);
    EXPECT_EQ(w.iw.w.sent(KJSJLayer::KJ_UP_CMD), 0);
}

TEST(KJSJLayer, TheCountdownsEndAddsAPointOrFillsThePoints) {
    {
        PanelWorld w(9, 2);
        Ref<KJSJLayer> panel = w.open();
        // Steps of a quarter second let the one-second ticks fire in turn. The second tick ends
        // the countdown, and 9 + 1 = 10 stops it for good.
        w.iw.w.kit().stepFor(2.0, 0.25);
        EXPECT_EQ(panel->points(), 10);
        EXPECT_TRUE(w.shown(panel, "manLabel"));
        EXPECT_FALSE(panel->countdownRunning());
    }
    PanelWorld w(5, 2);
    Ref<KJSJLayer> panel = w.open();
    w.iw.w.kit().stepFor(2.0, 0.25);
    // No new block was pushed: the panel adds the point on its own and starts again at 300, so one
    // second later it reads "04 : 59".
    EXPECT_EQ(panel->points(), 6);
    EXPECT_EQ(w.number(panel), "6");
    EXPECT_TRUE(panel->countdownRunning());
    EXPECT_EQ(panel->secondsToNext(), 300);
    w.iw.w.kit().stepFor(1.0, 0.25);
    EXPECT_EQ(w.countdown(panel), "04 : 59");
}

TEST(KJSJLayer, AnUpgradeRedrawsTheSlotsThePointsAndTheBooksRowThenFloatsTheGain) {
    PanelWorld w(3, 120);
    Ref<KJSJLayer> panel = w.open();
    Ref<Node> up = panel->getNode("kjValue2")->getChildByTag(KJSJLayer::kUpgradeTag);
    ASSERT_TRUE(up);
    std::static_pointer_cast<ControlButton>(up)->activate();
    const Value request = w.iw.w.net().lastRequest(KJSJLayer::KJ_UP_CMD);
    EXPECT_EQ(request["kfId"].asInt(), 101);
    // The index sent counts from 0, so the second slot is 1.
    EXPECT_EQ(request["kjIndex"].asInt(), 1);
    EXPECT_EQ(panel->upgradedSlot(), 1);

    w.answerUpgrade({2, 2, 0, 0}, 2, 300);
    EXPECT_EQ(w.slotTexts(panel, 2)[1], "Lv.2");
    // The cost follows the new level: level 2 of 5002 reads _money[1], 250.
    EXPECT_EQ(w.slotTexts(panel, 2)[2], "250");
    EXPECT_EQ(panel->points(), 2);
    EXPECT_EQ(w.number(panel), "2");
    EXPECT_EQ(w.iw.book->learnedRow(101)->entry()._kj, (std::array<int, 4>{2, 2, 0, 0}));
    // 500 then 800 ten-thousandths: "3%" beside "命中", both gone after the float.
    std::vector<std::string> texts = w.slotTexts(panel, 2);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "命中"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3%"), texts.end());
    // Runs past the end of the float. The gain texts hang on the slot, so leftovers would still be
    // found among its texts.
    w.iw.w.kit().stepFor(1.6);
    texts = w.slotTexts(panel, 2);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "3%"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "命中"), texts.end());
    EXPECT_FALSE(panel->upgradedSlot());

    // A refusal: a toast, nothing redrawn.
    panel->onUpgrade(0);
    // The server's text is GB2312 and has to be converted before it is shown, so the toast is
    // compared with the UTF-8 form.
    ASSERT_TRUE(w.iw.w.net().replyToLast(KJSJLayer::KJ_UP_CMD,
                                        Value::object().set("result", 1).set("desp", UTF8ToGB2312("铜钱不足"))));
    EXPECT_EQ(w.iw.w.kit().lastToast(), "铜钱不足");
    EXPECT_EQ(w.slotTexts(panel, 1)[1], "Lv.2");
    EXPECT_EQ(panel->points(), 2);
}

TEST(KJSJLayer, ALongPressOnAnIconShowsItsValueUntilItEnds) {
    PanelWorld w(3, 120);
    Ref<KJSJLayer> panel = w.open();
    // Touches the button and holds it for half a second without letting go, since the release
    // removes the tooltip. The point is returned so that the caller can lift the touch at the same
    // place.
    auto press = [&](int k) {
        const Ref<Node> button = panel->getNode("kjNode" + std::to_string(k))->getChildByTag(k - 1);
        const Point at = button->convertToWorldSpace({0, 0});
        w.iw.w.kit().touchBegan(at.x, at.y);
        w.iw.w.kit().stepFor(0.5);
        return at;
    };
    auto tipTexts = [&] { return testkit::EngineKit::texts(panel->getChildByTag(KJSJLayer::kTooltipTag)); };
    Point at = press(2);  // level 1 of 500: "5%" in the slot
    ASSERT_TRUE(panel->getChildByTag(KJSJLayer::kTooltipTag));
    // The third part is empty because nothing follows %s in this text, yet its label is still
    // there.
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"洞察破绽。\n命中提高", "5%", ""}));
    EXPECT_EQ(std::static_pointer_cast<Label>(panel->getChildByTag(KJSJLayer::kTooltipTag)->getChildByTag(1))->getColor(),
              (Color3B{0, 255, 0}));
    w.iw.w.kit().touchEnded(at.x, at.y);
    EXPECT_FALSE(panel->getChildByTag(KJSJLayer::kTooltipTag));
    at = press(3);  // level 0: the first sentence
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"真气护体。"}));
    w.iw.w.kit().touchEnded(at.x, at.y);
    EXPECT_FALSE(panel->getChildByTag(KJSJLayer::kTooltipTag));
}

TEST(KJSJLayer, RefillAsksForItsPriceAndFillsThePoints) {
    // Two refills already bought make this one cost 10 × 3 = 30.
    PanelWorld w(0, 100, 2);
    Ref<KJSJLayer> panel = w.open();
    w.iw.w.kit().press(*panel, "onBuy");
    ASSERT_TRUE(w.iw.w.kit().topDialog());
    EXPECT_EQ(w.iw.w.kit().topDialog()->getText(), "您是否确认花费30元宝恢复满口诀点");
    w.iw.w.kit().answerDialog(false);
    EXPECT_EQ(w.iw.w.sent(KJSJLayer::KJ_BUY_CMD), 0);
    w.iw.w.kit().press(*panel, "onBuy");
    w.iw.w.kit().answerDialog(true);
    // The refill is for the player's points and not for one art, so the request must not name an
    // art.
    EXPECT_EQ(w.iw.w.net().lastRequest(KJSJLayer::KJ_BUY_CMD).toCompactString().find("kfId"), std::string::npos);
    // Pushed ahead of the reply, so the full points are there when the panel redraws.
    w.pushPoints(10, std::nullopt);
    ASSERT_TRUE(w.iw.w.net().replyToLast(KJSJLayer::KJ_BUY_CMD, Value::object().set("result", 0)));
    EXPECT_EQ(w.hub, (std::vector<std::string>{"MainUILayer.reLoadMoney"}));
    EXPECT_EQ(panel->points(), 10);
    EXPECT_TRUE(w.shown(panel, "manLabel"));
    EXPECT_FALSE(w.shown(panel, "btnBuy"));
}

TEST(KJSJLayer, ShortOfGoldTheRefillLeadsToRechargeAndOtherRefusalsToAToast) {
    PanelWorld w(0, 100);
    Ref<KJSJLayer> panel = w.open();
    w.iw.w.kit().press(*panel, "onBuy");
    w.iw.w.kit().answerDialog(true);
    ASSERT_TRUE(w.iw.w.net().replyToLast(KJSJLayer::KJ_BUY_CMD, Value::object().set("result", 1).set("desp", UTF8ToGB2312("其他原因"))));
    EXPECT_EQ(w.iw.w.kit().lastToast(), "其他原因");
    EXPECT_EQ(panel->points(), 0);

    w.iw.w.kit().press(*panel, "onBuy");
    w.iw.w.kit().answerDialog(true);
    // The refusal has the same result code as the one before; its text alone sends the player to
    // the recharge question instead of a toast.
    ASSERT_TRUE(w.iw.w.net().replyToLast(KJSJLayer::KJ_BUY_CMD,
                                        Value::object().set("result", 1).set("desp", UTF8ToGB2312(KJSJLayer::kTextNoGold))));
    ASSERT_TRUE(w.iw.w.kit().topDialog());
    EXPECT_EQ(w.iw.w.kit().topDialog()->getText(), shareVekMgr().getStringFromKey("dialog_gold"));
    // Nothing happens in the hub until the question is answered with yes. Then the book closes,
    // the countdown stops and the recharge window is asked for.
    EXPECT_TRUE(w.hub.empty());
    w.iw.w.kit().answerDialog(true);
    EXPECT_FALSE(getWuXueLayer());
    EXPECT_FALSE(panel->countdownRunning());
    EXPECT_EQ(w.hub, (std::vector<std::string>{"MainUILayer.onRecharge"}));
}

TEST(KJSJLayer, TheSlideInPanelClosesBackSoTheButtonWorksAgain) {
    PanelWorld w(3, 120);
    w.iw.w.kit().press(*w.window, "onKoujue");
    Ref<Node> kjNd = w.window->getNode("kjNd");
    Ref<KJSJLayer> panel = std::dynamic_pointer_cast<KJSJLayer>(kjNd->getChildByTag(1));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getZOrder(), -1);
    EXPECT_TRUE(w.window->slideIn());
    // Lets the slide finish: the info area ends 180 to the right and the panel's node at 0, coming
    // from 300.
    w.iw.w.kit().stepFor(0.3);
    EXPECT_EQ(w.window->getNode("infoNd")->getPosition(), (Point{180, 0}));
    EXPECT_EQ(kjNd->getPosition(), (Point{0, 8}));

    w.iw.w.kit().press(*panel, "onExit");
    // The panel leaves its parent and the flag falls at once; the 0.3 seconds after that just move
    // the two nodes back.
    EXPECT_FALSE(panel->getParent());
    EXPECT_FALSE(panel->countdownRunning());
    EXPECT_FALSE(w.window->slideIn());
    w.iw.w.kit().stepFor(0.3);
    EXPECT_EQ(w.window->getNode("infoNd")->getPosition(), (Point{0, 0}));
    EXPECT_EQ(kjNd->getPosition(), (Point{300, 8}));

    // The button opens it again, and a second press while it is in closes it.
    w.iw.w.kit().press(*w.window, "onKoujue");
    ASSERT_TRUE(kjNd->getChildByTag(1));
    // No time passes between the two presses, so the second must close the panel even in the
    // middle of its slide.
    w.iw.w.kit().press(*w.window, "onKoujue");
    EXPECT_FALSE(kjNd->getChildByTag(1));
    EXPECT_FALSE(w.window->slideIn());
}

TEST(KJSJLayer, ClosingTheBookStopsTheCountdownAndDropsLateReplies) {
    PanelWorld w(3, 120);
    Ref<KJSJLayer> panel = w.open();
    ASSERT_TRUE(panel->countdownRunning());
    // Leaves an upgrade request open when the book closes.
    panel->onUpgrade(0);
    w.iw.book->onExit();
    EXPECT_FALSE(panel->countdownRunning());
    // The reply is still delivered, with level 3 and 2 points. The test's own reference keeps the
    // closed panel alive, so the old figures below show that it ignored the answer.
    w.answerUpgrade({3, 1, 0, 0}, 2, 300);
    EXPECT_EQ(panel->points(), 3);
    EXPECT_EQ(panel->levels(), (std::array<int, 4>{2, 1, 0, 0}));
}

}  // namespace
}  // namespace vek
