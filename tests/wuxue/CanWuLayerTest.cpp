/*
 * Runs the CanWuLayer screen inside a simulated world and checks what a player would see and what
 * goes out over the network. A test sets the free time, goods, quest or guide first, opens the
 * screen, presses a button, then answers or refuses the request and steps a virtual clock by hand.
 * The order matters: a reply needs a request before it, and the reveal moves on only as the clock
 * is stepped. The small helpers find labels, cells, the effect and the card again on each call, so
 * a check sees the present tree and not an earlier one.
 */
#include <gtest/gtest.h>

#include "chong/ChongWindow.h"
#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/host/GuideLayer.h"
#include "core/host/SpriteButton.h"
#include "core/host/TaskTrace.h"
#include "core/widgets/TipsLayer.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "hub/HubLayoutRules.h"
#include "wuxue/CanWuNewSkill.h"
#include "wuxue/CanWuWorld.h"

namespace vek {
namespace {

using wuxuetest::CanWuWorld;
using wuxuetest::drawnGoods;
using wuxuetest::kNow;

std::string text(const Ref<Node>& node) {
    auto label = std::dynamic_pointer_cast<Label>(node);
    return label ? label->getString() : "<none>";
}

// Positions count from 1, as the tag is the base plus the position. Without a reveal layer the
// result is null, so a caller that goes on to use the cell needs the layer to be there.
Ref<Node> cell(const CanWuLayer& screen, int position) {
    const Ref<CCBIDialogBase> layer = screen.animationLayer();
    return layer ? layer->getChildByTag(CanWuLayer::kCellTagBase + position) : nullptr;
}

// Tells the phases of the effect apart by the frame of its first sprite. "none" means the effect
// node is gone, while "?" means it is there without a sprite, so the two failures read
// differently.
std::string effectLayout(const CanWuLayer& screen) {
    const Ref<Node> effect = screen.getChildByTag(CanWuLayer::kEffectTag);
    if (!effect) return "none";
    const auto sprites = testkit::EngineKit::findAll<Sprite>(effect);
    return sprites.empty() ? "?" : sprites.front()->getDisplayFrameName();
}

// The card hangs on the screen itself, not on the reveal's layer as the cells do. The result is
// null when no card is up, which the tests use to see that a tap closed it.
Ref<CanWuNewSkill> card(const CanWuLayer& screen) {
    return std::dynamic_pointer_cast<CanWuNewSkill>(screen.getChildByTag(CanWuLayer::kCardTag));
}

TEST(CanWuScreen, OpensFromTheHubWithThePlainLayoutAndItsPrices) {
    CanWuWorld w;
    Ref<CanWuLayer> screen = w.openFromHub();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getParent(), w.kit().scene().get());
    EXPECT_EQ(screen->getZOrder(), 11);
    EXPECT_EQ(screen->getTag(), kNoTag);
    EXPECT_EQ(w.hubButtons(), kButtonsHidden);
    EXPECT_EQ(screen->layout(), canwu::Layout::Plain);
    EXPECT_EQ(text(screen->getNode("moneyLbOne")), "10000");
    EXPECT_EQ(text(screen->getNode("moneyLbTen")), "90000");
    EXPECT_EQ(text(screen->getNode("goldLbTen")), "900");
    // The plain layout has no node for the purchase price, so the lookup itself must come back
    // empty.
    EXPECT_FALSE(screen->getNode("buyCost"));
    EXPECT_FALSE(screen->isDefeatLayer());
    EXPECT_EQ(screen->guideState(), 0);
    EXPECT_EQ(screen->state(), CanWuLayer::State::Idle);
}

// The cases stand on both sides of the VIP 10 limit and add the guide, which holds even a VIP 10
// player on the plain layout. The goods are set in all cases, so the plain ones also show that
// goods alone do not bring the holders up.
TEST(CanWuScreen, LayoutByVipAndGuideWithTheFeaturedGoods) {
    struct Case {
        const char* name;
        int vip;
        bool guide;
        canwu::Layout layout;
    };
    for (const Case& c : {Case{"VIP 9", 9, false, canwu::Layout::Plain}, Case{"VIP 10 in the guide", 10, true, canwu::Layout::Plain},
                          Case{"VIP 10", 10, false, canwu::Layout::Vip}}) {
        SCOPED_TRACE(c.name);
        CanWuWorld w(c.vip);
        w.setBlock(c.vip, kNow + 3600, 7301, testkit::json("[8311, 0, 5001]"));
        // The guide has to be set before the screen opens, since the layout and the guide state
        // checked next are those of the opened screen.
        if (c.guide) GuideLayer::getInstance().setGuideArray("42");
        Ref<CanWuLayer> screen = w.openFromHub();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->layout(), c.layout);
        EXPECT_EQ(screen->guideState(), c.guide ? 1 : 0);
        if (c.layout == canwu::Layout::Plain) {
            // The plain layout lacks the holders altogether, so the case ends here; the checks
            // further down would work on null nodes.
            EXPECT_FALSE(screen->getNode("weekNd"));
            EXPECT_FALSE(w.kit().isConnected(*screen, "onBuy"));
            continue;
        }
        EXPECT_EQ(text(screen->getNode("buyCost")), "300");
        // Month: the icon at 0.6 with its badge and the long-press button tagged 100.
        const Ref<Node> month = screen->getNode("weekNd");
        const auto monthButtons = testkit::EngineKit::findAll<SpriteButton>(month);
        ASSERT_EQ(monthButtons.size(), 1u);
        EXPECT_EQ(monthButtons[0]->getTag(), 100);
        EXPECT_DOUBLE_EQ(monthButtons[0]->getScale(), 0.6);
        EXPECT_EQ(monthButtons[0]->getSprite()->getDisplayFrameName(), "ico_7301.png");
        const auto monthSprites = testkit::EngineKit::findAll<Sprite>(month);
        EXPECT_TRUE(std::any_of(monthSprites.begin(), monthSprites.end(), [](const Ref<Sprite>& s) {
            return s->getDisplayFrameName() == "sign_suipian.png" && s->getScale() == 0.3;
        }));
        // Day: a goods at position 1 and 3; the 0 at position 2 adds nothing.
        const auto dayButtons = [&](const char* holder) {
            return testkit::EngineKit::findAll<SpriteButton>(screen->getNode(holder));
        };
        ASSERT_EQ(dayButtons("todayNd1").size(), 1u);
        // The tag is 100 plus the place in the list, not a running number of the buttons shown.
        // With [8311, 0, 5001] the buttons get 101 and 103, and 102 stays unused.
        EXPECT_EQ(dayButtons("todayNd1")[0]->getTag(), 101);
        EXPECT_TRUE(screen->getNode("todayNd2")->getChildren().empty());
        ASSERT_EQ(dayButtons("todayNd3").size(), 1u);
        EXPECT_EQ(dayButtons("todayNd3")[0]->getTag(), 103);
    }
}

// Here the holders exist and are empty, unlike the plain layout, where they are missing. The
// layout is asserted first because the loop uses each holder without a null check.
TEST(CanWuScreen, NoFeaturedGoodsForAMonthOfZeroOrNoDayList) {
    CanWuWorld w(12);
    w.setBlock(12, kNow + 3600, 0);
    Ref<CanWuLayer> screen = w.openFromHub();
    ASSERT_EQ(screen->layout(), canwu::Layout::Vip);
    for (const char* holder : {"weekNd", "todayNd1", "todayNd2", "todayNd3"}) {
        SCOPED_TRACE(holder);
        EXPECT_TRUE(screen->getNode(holder)->getChildren().empty());
    }
}

// In the list [0, 5001] the goods stands second, so its button sits in the second day holder while
// the first stays empty.
TEST(CanWuScreen, ALongPressOnAFeaturedGoodsShowsItsTooltipUntilItEnds) {
    CanWuWorld w(10);
    w.setBlock(10, kNow + 3600, 7301, testkit::json("[0, 5001]"));
    Ref<CanWuLayer> screen = w.openFromHub();
    const Ref<Node> holder = screen->getNode("todayNd2");
    // Touches are given as points on the screen, so the middle is worked out from the holder's box
    // in world coordinates and not from its position in its parent.
    const Rect box = holder->worldBoundingBox();
    const Point at{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};

    w.kit().touch(at.x, at.y);  // a short tap does nothing
    EXPECT_FALSE(holder->getChildByTag(CanWuLayer::kTipsTag));

    w.kit().touchBegan(at.x, at.y);
    // Holding for half a second is enough to count as a long press. The tooltip is then looked up
    // under the holder, not under the screen.
    w.kit().stepFor(0.5);
    const Ref<TipsLayer> tips = std::dynamic_pointer_cast<TipsLayer>(holder->getChildByTag(CanWuLayer::kTipsTag));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->getGoodsRecord()["n"].asString(), "金创药");
    EXPECT_EQ(tips->getZOrder(), 1);
    w.kit().touchEnded(at.x, at.y);
    // Lifting the finger takes the tooltip away at once; no clock step is needed in between.
    EXPECT_FALSE(holder->getChildByTag(CanWuLayer::kTipsTag));
}

// The draw is free only when the free time is strictly earlier than now. At the same second the
// price of 100 still stands and a clock is shown with 0 left, so equality is a case of its own.
TEST(CanWuScreen, FreeDrawStateByTheFreeTime) {
    struct Case {
        const char* name;
        long long freeAt;
        const char* goldOne;
        int countdown;  // -1: no clock
    };
    for (const Case& c : {Case{"one second before", kNow - 1, "免费", -1}, Case{"equal", kNow, "100", 0},
                          Case{"one hour after", kNow + 3600, "100", 3600}}) {
        SCOPED_TRACE(c.name);
        CanWuWorld w;
        w.setBlock(2, c.freeAt);
        Ref<CanWuLayer> screen = w.openFromHub();
        EXPECT_EQ(text(screen->getNode("goldLbOne")), c.goldOne);
        const Ref<Node> note = screen->getNode("freeDesNd2");
        if (c.countdown < 0) {
            // A free draw leaves nothing in the note, neither clock nor label, and the loop must
            // skip the checks that use the clock.
            EXPECT_TRUE(note->getChildren().empty());
            EXPECT_FALSE(screen->freeClock());
            continue;
        }
        ASSERT_TRUE(screen->freeClock());
        EXPECT_EQ(screen->freeClock()->getNum(), c.countdown);
        // A clock that starts at 0 need not be counting, so only the case with time left has to
        // prove that it runs.
        EXPECT_TRUE(screen->freeClock()->isCounting() || c.countdown == 0);
        // The order of the two children counts: the label is read at index 1, behind the clock.
        ASSERT_EQ(note->getChildren().size(), 2u);
        EXPECT_EQ(text(note->getChildren()[1]), "后免费");
        const auto label = std::dynamic_pointer_cast<Label>(note->getChildren()[1]);
        EXPECT_EQ(label->getColor(), (Color3B{0, 0, 0}));
        EXPECT_DOUBLE_EQ(label->getFontSize(), 20);
        // The pair is centred in the holder.
        const double clockWidth = screen->freeClock()->getContentSize().width;
        const double total = clockWidth + label->getContentSize().width;
        // The clock's x is the left edge of the pair. With a holder 200 wide, a clock of 60 and a
        // label of 40, the total is 100 and the clock starts at 100 - 50 = 50.
        EXPECT_DOUBLE_EQ(screen->freeClock()->getPositionX(), note->getContentSize().width / 2 - total / 2);
    }
}

// The free time equals the opening time, so the clock starts at 0 while the draw still has its
// price. Working the state out again in that same second would give 0 once more; it has to wait
// until time has moved past the free time.
TEST(CanWuScreen, TheCountdownsZeroWorksTheStateOutAgainOnce) {
    CanWuWorld w;
    w.setBlock(2, kNow);
    Ref<CanWuLayer> screen = w.openFromHub();
    ASSERT_TRUE(screen->freeClock());
    w.kit().stepFor(0.5);
    EXPECT_EQ(text(screen->getNode("goldLbOne")), "100");  // no zero from inside the start
    // This brings the total to 1.1 s, past the first full second, so now is later than the free
    // time and the draw turns free.
    w.kit().stepFor(0.6);
    EXPECT_EQ(text(screen->getNode("goldLbOne")), "免费");
    EXPECT_FALSE(screen->freeClock());
    EXPECT_TRUE(screen->getNode("freeDesNd2")->getChildren().empty());
}

// Each button gets a world of its own, because a screen that waits for a reply sends nothing more.
// VIP 10 is needed for the last button, which the plain layout does not connect.
TEST(CanWuScreen, EachDrawButtonSendsItsCommandAndNothingElse) {
    const std::pair<const char*, int> buttons[] = {
        {"onMoneyWu1", 303}, {"onMoneyWu10", 304}, {"onGoldWu1", 305}, {"onGoldWu10", 306}, {"onBuy", 299}};
    for (const auto& [button, cmd] : buttons) {
        SCOPED_TRACE(button);
        CanWuWorld w(10);
        Ref<CanWuLayer> screen = w.openFromHub();
        ASSERT_TRUE(w.kit().press(*screen, button));
        const Value request = w.net().lastRequest(cmd);
        ASSERT_FALSE(request.isNull());
        EXPECT_EQ(request.size(), 3u);  // "cmd", "id", "cid"
        EXPECT_TRUE(screen->isInSending());
    }
}

// Two separate states block a press: waiting for the reply, and the reveal that follows it. The
// request count must stay at 1 through both, also for the button that sent the first request.
TEST(CanWuScreen, ASecondPressWhileSendingOrRevealingSendsNothing) {
    CanWuWorld w;
    Ref<CanWuLayer> screen = w.openFromHub();
    w.kit().press(*screen, "onMoneyWu1");
    for (const char* button : {"onMoneyWu1", "onMoneyWu10", "onGoldWu1", "onGoldWu10"}) w.kit().press(*screen, button);
    EXPECT_EQ(w.net().requestCount(), 1u);
    ASSERT_TRUE(w.answerDraw(303, drawnGoods({{7301, 5}})));
    EXPECT_EQ(screen->state(), CanWuLayer::State::Revealing);
    w.kit().press(*screen, "onGoldWu1");
    w.kit().stepFor(1.0);
    w.kit().press(*screen, "onMoneyWu10");
    EXPECT_EQ(w.net().requestCount(), 1u);
    // After the reveal the layer takes the touch that would reach a button.
    w.kit().stepFor(3.0);
    // The clock stands at 4.0 s. A single cell shows at 2.9 + 0.2 = 3.1 s and is full size at 3.3
    // s, so the reveal has ended by now.
    EXPECT_EQ(screen->state(), CanWuLayer::State::Idle);
    ASSERT_TRUE(screen->animationLayer());
    EXPECT_TRUE(screen->animationLayer()->isTouchEnabled());
}

// Walks one reveal of six goods from the reply to the last cell, checking shortly before and
// shortly after each change. The steps add up, so altering one of them moves all the later checks.
TEST(CanWuScreen, TheRevealOnTheVirtualClock) {
    CanWuWorld w;
    Ref<CanWuLayer> screen = w.openFromHub();
    w.kit().press(*screen, "onMoneyWu10");
    ASSERT_TRUE(w.answerDraw(304, drawnGoods({{7301, 5}, {5001, 1}, {7311, 1}, {6100, 2}, {5001, 3}, {7301, 1}})));
    ASSERT_TRUE(screen->animationLayer());
    EXPECT_EQ(screen->animationLayer()->getTag(), 100);
    // The layer lets touches through while the cells appear. It takes them only once the reveal
    // has ended and the screen waits for a tap.
    EXPECT_FALSE(screen->animationLayer()->takesTouches());
    EXPECT_EQ(screen->goodsCount(), 6);
    EXPECT_EQ(effectLayout(*screen), "fx_canwu_1.png");
    EXPECT_EQ(screen->getChildByTag(CanWuLayer::kEffectTag)->getPosition(), (Point{480, 320}));
    const Point six[] = {{300, 300}, {480, 300}, {660, 300}, {300, 160}, {480, 160}, {660, 160}};
    for (int k = 1; k <= 6; ++k) {
        const Ref<Node> c = cell(*screen, k);
        ASSERT_TRUE(c) << k;
        // All cells are created with the reply, hidden and at scale 0, so they can be looked up
        // long before their turn comes.
        EXPECT_FALSE(c->isVisible());
        EXPECT_DOUBLE_EQ(c->getScale(), 0);
        EXPECT_EQ(c->getPosition(), six[k - 1]);
    }
    // A fragment with 5: its "ico_" icon with the badge at half size, "+5", no glow.
    const Ref<Node> fragment = cell(*screen, 1);
    const auto icon = std::dynamic_pointer_cast<Sprite>(fragment->getChildByTag(CanWuLayer::kCellIconTag));
    EXPECT_EQ(icon->getDisplayFrameName(), "ico_7301.png");
    ASSERT_EQ(icon->getChildren().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(icon->getChildren()[0])->getDisplayFrameName(), "sign_suipian.png");
    EXPECT_DOUBLE_EQ(icon->getChildren()[0]->getScale(), 0.5);
    EXPECT_EQ(text(fragment->getChildByTag(CanWuLayer::kCellNameTag)), "开山掌残页");
    EXPECT_FALSE(fragment->getChildByTag(CanWuLayer::kCellGlowTag)->isVisible());
    EXPECT_NE(std::find(testkit::EngineKit::texts(fragment).begin(), testkit::EngineKit::texts(fragment).end(), "+5"),
              testkit::EngineKit::texts(fragment).end());
    // Other goods: the plain icon; a single one without the count or the glow.
    const Ref<Node> medicine = cell(*screen, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(medicine->getChildByTag(CanWuLayer::kCellIconTag))->getDisplayFrameName(),
              "5001.png");
    EXPECT_FALSE(medicine->getChildByTag(CanWuLayer::kCellGlowTag)->isVisible());
    // The name is the only text in the cell, which proves that a count of 1 adds no "+1".
    EXPECT_EQ(testkit::EngineKit::texts(medicine), (std::vector<std::string>{"金创药"}));

    // The checks at 1.49 s and 1.51 s close in on the change to the second effect at 1.5 s.
    w.kit().stepFor(1.49);
    EXPECT_EQ(effectLayout(*screen), "fx_canwu_1.png");
    w.kit().stepFor(0.02);
    EXPECT_EQ(effectLayout(*screen), "fx_canwu_2.png");
    w.kit().stepFor(1.38);  // 2.89 s
    EXPECT_EQ(effectLayout(*screen), "fx_canwu_2.png");
    // At 2.91 s the effect node is gone, not just hidden. The loop over the cells starts from this
    // point of the clock.
    w.kit().stepFor(0.02);
    EXPECT_EQ(effectLayout(*screen), "none");
    // Cell k shows 0.2 × k s after 2.9 s and grows over 0.2 s.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        w.kit().stepFor(0.17);
        // The loop starts at 2.91 s and adds 0.2 s per round. Cell 1 is checked at 3.08 s and at
        // 3.11 s, around its time of 3.1 s; cell 6 at 4.08 s and 4.11 s, around 4.1 s.
        EXPECT_FALSE(cell(*screen, k)->isVisible());
        w.kit().stepFor(0.03);
        EXPECT_TRUE(cell(*screen, k)->isVisible());
        EXPECT_LT(cell(*screen, k)->getScale(), 1.0);
    }
    EXPECT_EQ(screen->state(), CanWuLayer::State::Revealing);
    // Cell 6 appeared at 4.1 s and needs until 4.3 s to grow. This step leads from 4.11 s to 4.32
    // s, and only then is the screen idle again.
    w.kit().stepFor(0.21);
    EXPECT_DOUBLE_EQ(cell(*screen, 6)->getScale(), 1.0);
    EXPECT_EQ(screen->state(), CanWuLayer::State::Idle);
    const std::vector<std::string> shown = testkit::EngineKit::texts(screen->animationLayer());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "点击屏幕任意处继续"), shown.end());
}

// A manual drawn with a count of 1 glows and brings up a card that stops the cells behind it. The
// third goods is a manual too, but with a count of 3, so it must show neither glow nor card.
TEST(CanWuScreen, AManualAloneHaltsTheRevealUnderItsCardUntilTapped) {
    CanWuWorld w;
    Ref<CanWuLayer> screen = w.openFromHub();
    w.kit().press(*screen, "onGoldWu10");
    ASSERT_TRUE(w.answerDraw(306, drawnGoods({{8311, 1}, {7301, 2}, {8301, 3}})));
    EXPECT_TRUE(cell(*screen, 1)->getChildByTag(CanWuLayer::kCellGlowTag)->isVisible());
    EXPECT_FALSE(cell(*screen, 3)->getChildByTag(CanWuLayer::kCellGlowTag)->isVisible());  // a manual of 3
    // Cell 1 is due at 2.9 + 0.2 = 3.1 s, and the card comes with it. The tiny extra keeps
    // rounding in the summed steps from leaving the clock just short of that moment.
    w.kit().stepFor(3.1 + 1e-6);
    const Ref<CanWuNewSkill> shown = card(*screen);
    ASSERT_TRUE(shown);
    EXPECT_EQ(text(shown->getNode("wgName")), "青锋剑秘籍");
    EXPECT_EQ(text(shown->getNode("typeName")), "剑法");
    const auto stars = testkit::EngineKit::findAll<Sprite>(shown);
    std::vector<Point> starsAt;
    for (const Ref<Sprite>& s : stars) {
        if (s->getDisplayFrameName() == "star2.png") starsAt.push_back(s->getPosition());
    }
    // Two stars lie 50 apart around x 480, hence 455 and 505. Other sprites of the card are sorted
    // out by their frame name first.
    EXPECT_EQ(starsAt, (std::vector<Point>{{455, 180}, {505, 180}}));

    // Halted: the next cell does not show and the tap waits a second.
    w.kit().stepFor(0.9);
    EXPECT_FALSE(cell(*screen, 2)->isVisible());
    EXPECT_FALSE(shown->takesTouchesNow());
    w.kit().touch(480, 320);
    // At 0.9 s the card does not take touches yet, so this early tap must leave it in place.
    EXPECT_TRUE(card(*screen));
    w.kit().stepFor(0.2);
    EXPECT_TRUE(shown->takesTouchesNow());
    w.kit().stepFor(5.0);
    // Five more seconds change nothing: the halt has no time limit and ends only with a tap.
    EXPECT_FALSE(cell(*screen, 2)->isVisible());
    EXPECT_EQ(screen->state(), CanWuLayer::State::Revealing);

    w.kit().touch(480, 320);  // the card takes it before the reveal's layer
    EXPECT_FALSE(card(*screen));
    // The tap is used up by the card, so the reveal's layer below it must still be there.
    ASSERT_TRUE(screen->animationLayer());
    // The cells go on from where they stood: cell 2 had 0.2 s of its 0.4 s left.
    w.kit().stepFor(0.15);
    // The cells' own time stopped at 3.1 s and cell 2 is due at 3.3 s. After 0.15 s it is still
    // hidden, after 0.25 s it shows.
    EXPECT_FALSE(cell(*screen, 2)->isVisible());
    w.kit().stepFor(0.1);
    EXPECT_TRUE(cell(*screen, 2)->isVisible());
    // This makes 0.85 s since the tap. Cell 3 shows 0.4 s after it and is full size at 0.6 s, so
    // the reveal is over.
    w.kit().stepFor(0.6);
    EXPECT_EQ(screen->state(), CanWuLayer::State::Idle);
    EXPECT_FALSE(card(*screen));  // the manual of 3 has no card
}

// A manual whose art is not known still gets its card, with the fist label as the fallback and no
// star sprites. A single goods also takes the middle place at (480, 260).
TEST(CanWuScreen, AManualOfAnUnknownArtShowsTheFistLabelAndNoStars) {
    CanWuWorld w;
    Ref<CanWuLayer> screen = w.openFromHub();
    w.kit().press(*screen, "onGoldWu1");
    ASSERT_TRUE(w.answerDraw(305, drawnGoods({{8312, 1}})));
    EXPECT_EQ(cell(*screen, 1)->getPosition(), (Point{480, 260}));
    w.kit().stepFor(3.11);
    const Ref<CanWuNewSkill> shown = card(*screen);
    ASSERT_TRUE(shown);
    EXPECT_EQ(text(shown->getNode("typeName")), "拳法");
    for (const Ref<Sprite>& s : testkit::EngineKit::findAll<Sprite>(shown)) EXPECT_NE(s->getDisplayFrameName(), "star2.png");
}

// Each tap that ends a reveal moves the guide on by one step. State 1 starts "43", the next round
// starts "44|25|10" and ends at state 0, and a third round must start nothing.
TEST(CanWuScreen, TheTapToContinueLayerTakesEveryTouchAndAdvancesTheGuide) {
    CanWuWorld w;
    GuideLayer::getInstance().setGuideArray("42");
    Ref<CanWuLayer> screen = w.openFromHub();
    ASSERT_EQ(screen->guideState(), 1);
    const char* expected[] = {"43", "44|25|10", nullptr};
    for (const char* guide : expected) {
        SCOPED_TRACE(guide ? guide : "none");
        // The list of started guides keeps growing over the rounds, so each round compares with
        // its size from before the draw.
        const size_t before = GuideLayer::getInstance().startedGuides().size();
        w.kit().press(*screen, "onMoneyWu1");
        ASSERT_TRUE(w.answerDraw(303, drawnGoods({{7301, 2}})));
        w.kit().stepFor(3.4);
        ASSERT_EQ(screen->state(), CanWuLayer::State::Idle);
        // The close button lies under the layer: the touch goes to the layer.
        const Ref<Node> close = screen->connectedControls("onExit").front();
        w.kit().tapNode(*close);
        // The screen is still in the scene, so the tap did not reach the close button; it only
        // removed the reveal's layer.
        EXPECT_TRUE(screen->getParent());
        EXPECT_FALSE(screen->animationLayer());
        const auto& started = GuideLayer::getInstance().startedGuides();
        if (guide) {
            ASSERT_EQ(started.size(), before + 1);
            EXPECT_EQ(started.back(), guide);
        } else {
            EXPECT_EQ(started.size(), before);
        }
    }
    EXPECT_EQ(screen->guideState(), 0);
}

// Three replies in a row on one screen: an empty list, a goods without a record and a list far too
// long. After each one the screen must be idle again, as the next draw depends on it.
TEST(CanWuScreen, AReplyWithoutGoodsOrWithTooManyEndsOrBoundsTheReveal) {
    CanWuWorld w;
    Ref<CanWuLayer> screen = w.openFromHub();
    w.kit().press(*screen, "onMoneyWu1");
    ASSERT_TRUE(w.answerDraw(303, Value::array()));
    EXPECT_EQ(screen->state(), CanWuLayer::State::Idle);
    EXPECT_FALSE(screen->animationLayer());

    // A goods without a record: a cell with an empty name and no icon.
    w.kit().press(*screen, "onMoneyWu1");
    ASSERT_TRUE(w.answerDraw(303, drawnGoods({{99999, 2}})));
    const Ref<Node> unknown = cell(*screen, 1);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(text(unknown->getChildByTag(CanWuLayer::kCellNameTag)), "");
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(unknown->getChildByTag(CanWuLayer::kCellIconTag))->getDisplayFrameName(), "");
    w.kit().stepFor(3.4);
    w.kit().touch(480, 320);
    // The tap has to remove the finished reveal before the next draw is pressed.
    ASSERT_FALSE(screen->animationLayer());

    w.kit().press(*screen, "onMoneyWu10");
    Value many = Value::array();
    for (int i = 0; i < 3000; ++i) many.append(Value::object().set("goodsId", 7301).set("num", 2));
    ASSERT_TRUE(w.answerDraw(304, many));
    // Only ten of the 3000 entries become cells, and the full number goes to the log instead.
    EXPECT_EQ(screen->goodsCount(), 10);
    EXPECT_TRUE(w.kit().logContains("3000"));
    w.kit().stepFor(2.9 + 0.2 * 10 + 0.25);
    // Ten cells need 2.9 + 0.2 × 10 = 4.9 s until the last one shows, and 0.2 s more to grow. The
    // step of 5.15 s covers that.
    EXPECT_EQ(screen->state(), CanWuLayer::State::Idle);
}

// The new free time is set between the press and the reply, so the label can only change if the
// reply makes the screen read it again. No clock step follows, which is why the countdown is still
// the full 86400.
TEST(CanWuScreen, ASuccessfulDrawWorksTheFreeStateOutAgain) {
    CanWuWorld w;
    w.setBlock(2, kNow - 10);
    Ref<CanWuLayer> screen = w.openFromHub();
    EXPECT_EQ(text(screen->getNode("goldLbOne")), "免费");
    w.kit().press(*screen, "onGoldWu1");
    w.setBlock(2, kNow + 86400);  // the server's "g.base2" push comes before the reply
    ASSERT_TRUE(w.answerDraw(305, drawnGoods({{7301, 2}})));
    EXPECT_EQ(text(screen->getNode("goldLbOne")), "100");
    ASSERT_TRUE(screen->freeClock());
    EXPECT_EQ(screen->freeClock()->getNum(), 86400);
}

// The text of a refusal decides what happens next. Each block has its own scope, so its world is
// gone before the next one is built.
TEST(CanWuScreen, ShortageFollowUps) {
    {
        SCOPED_TRACE("gold: the question, then the recharge window");
        CanWuWorld w;
        Ref<CanWuLayer> screen = w.openFromHub();
        w.kit().press(*screen, "onGoldWu10");
        ASSERT_TRUE(w.refuseDraw(306, "你的元宝不足!"));
        // A refusal must release the sending state, otherwise the screen would take no further
        // draw.
        EXPECT_FALSE(screen->isInSending());
        ASSERT_TRUE(w.kit().topDialog());
        EXPECT_EQ(w.kit().topDialog()->getText(), "元宝不足，是否前往充值？");
        w.kit().answerDialog(true);
        EXPECT_FALSE(screen->getParent());
        EXPECT_TRUE(testkit::EngineKit::findFirst<ChongWindow>(w.kit().scene()));
        // The hub's buttons stay hidden because another window takes the screen's place. The walk
        // to the stage in the next block brings them back.
        EXPECT_EQ(w.hubButtons(), kButtonsHidden);
    }
    {
        SCOPED_TRACE("points: the question, then the walk to the current stage");
        CanWuWorld w;
        Ref<CanWuLayer> screen = w.openFromHub();
        w.kit().press(*screen, "onMoneyWu1");
        ASSERT_TRUE(w.refuseDraw(303, "你的阅历值不足!"));
        EXPECT_EQ(w.kit().topDialog()->getText(), "阅历不足！");
        w.kit().answerDialog(true);
        EXPECT_FALSE(screen->getParent());
        EXPECT_EQ(TaskTrace::getInstance().target(), (TraceTarget{TraceTarget::Kind::Fuben, 10230, 0, 0}));
        EXPECT_EQ(w.hubButtons(), kButtonsShown);
    }
    {
        SCOPED_TRACE("copper at quest 1013: the question, then the money bowl");
        CanWuWorld w(2, 1013);
        Ref<CanWuLayer> screen = w.openFromHub();
        w.kit().press(*screen, "onMoneyWu10");
        ASSERT_TRUE(w.refuseDraw(304, "你的铜钱不足!"));
        EXPECT_EQ(w.kit().topDialog()->getText(), "铜钱不足，是否前往购买？");
        w.kit().answerDialog(false);  // cancel does nothing
        EXPECT_TRUE(screen->getParent());
        // Pressing again after the cancel shows that the screen is still usable and sends a second
        // request.
        w.kit().press(*screen, "onMoneyWu10");
        ASSERT_TRUE(w.refuseDraw(304, "你的铜钱不足!"));
        w.kit().answerDialog(true);
        EXPECT_FALSE(screen->getParent());
        EXPECT_TRUE(testkit::EngineKit::findFirst<ZhaoCaiJinBaoLayer>(w.kit().scene()));
    }
    {
        SCOPED_TRACE("copper at quest 1012: the toast, and the screen stays and draws again");
        CanWuWorld w(2, 1012);
        Ref<CanWuLayer> screen = w.openFromHub();
        w.kit().press(*screen, "onMoneyWu1");
        ASSERT_TRUE(w.refuseDraw(303, "你的铜钱不足!"));
        EXPECT_FALSE(w.kit().topDialog());
        EXPECT_EQ(w.kit().lastToast(), "此功能暂未开放");
        EXPECT_TRUE(screen->getParent());
        w.kit().press(*screen, "onMoneyWu1");
        // The second request goes out only because the first refusal ended the sending state.
        EXPECT_EQ(w.sent(303), 2);
    }
    {
        SCOPED_TRACE("any other text: its toast");
        CanWuWorld w;
        Ref<CanWuLayer> screen = w.openFromHub();
        w.kit().press(*screen, "onMoneyWu1");
        ASSERT_TRUE(w.refuseDraw(303, "今日参悟次数已满"));
        EXPECT_EQ(w.kit().lastToast(), "今日参悟次数已满");
        EXPECT_FALSE(w.kit().topDialog());
        EXPECT_TRUE(screen->getParent());
        EXPECT_FALSE(screen->isInSending());
    }
}

TEST(CanWuScreen, ClosingGivesTheHubItsButtonsAndDotBackOutsideDefeatMode) {
    CanWuWorld w;
    w.setBlock(2, kNow - 5);  // a free draw: the hub's dot shows once worked out again
    Ref<CanWuLayer> screen = w.openFromHub();
    w.kit().press(*screen, "onMoneyWu1");
    ASSERT_TRUE(w.answerDraw(303, drawnGoods({{7301, 2}})));
    // One second in, the first effect is still running and no cell has shown, so the close hits
    // the reveal while all its steps are pending.
    w.kit().stepFor(1.0);
    ASSERT_TRUE(w.kit().press(*screen, "onExit"));  // closing during the reveal takes it along
    EXPECT_FALSE(screen->getParent());
    EXPECT_FALSE(testkit::EngineKit::findFirst<CanWuLayer>(w.kit().scene()));
    EXPECT_EQ(w.hubButtons(), kButtonsShown);
    EXPECT_TRUE(w.hub()->getIndicateStateB(w.hub()->getNode("btnCanWu")));
    w.kit().stepFor(5.0);  // the reveal's steps are gone with it
}

// Opened with the defeat flag set, the screen must neither show the hub's buttons nor work out its
// dot when it closes.
TEST(CanWuScreen, DefeatModeLeavesTheHubAsItIs) {
    CanWuWorld w;
    w.setBlock(2, kNow - 5);
    // The buttons are hidden by hand so that a close which wrongly brought them back would be
    // noticed.
    w.hub()->hideAllBtn();
    ASSERT_TRUE(openScreen("CanWuLayer", 15, kNoTag, true));
    Ref<CanWuLayer> screen = testkit::EngineKit::findFirst<CanWuLayer>(w.kit().scene());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getZOrder(), 15);
    EXPECT_TRUE(screen->isDefeatLayer());
    // The dot is switched off although a free draw is due. If the close worked it out again it
    // would turn on, which is what the last check rules out.
    w.hub()->showIndicate(w.hub()->getNode("btnCanWu"), false);
    w.kit().press(*screen, "onExit");
    EXPECT_FALSE(screen->getParent());
    EXPECT_EQ(w.hubButtons(), kButtonsHidden);
    EXPECT_FALSE(w.hub()->getIndicateStateB(w.hub()->getNode("btnCanWu")));
}

// The test's own reference keeps the closed screen alive, so it can still be examined after it has
// left the scene. Both kinds of reply are tried.
TEST(CanWuScreen, AReplyAfterTheScreenClosedTouchesNothingOfIt) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "goods");
        CanWuWorld w;
        Ref<CanWuLayer> screen = w.openFromHub();
        w.kit().press(*screen, "onGoldWu10");
        w.kit().press(*screen, "onExit");
        ASSERT_TRUE(refused ? w.refuseDraw(306, "你的元宝不足!") : w.answerDraw(306, drawnGoods({{8311, 1}})));
        EXPECT_FALSE(screen->animationLayer());
        EXPECT_FALSE(screen->getChildByTag(CanWuLayer::kEffectTag));
        EXPECT_FALSE(w.kit().topDialog());
        // The flag stays set because the late reply no longer reaches the screen; a handler that
        // still ran would have cleared it.
        EXPECT_TRUE(screen->isInSending());
    }
}

}  // namespace
}  // namespace vek
