// The inner-method screen in the shipped client: the stones and their pages, the paging strip,
// the activation and its replies, and closing.

#include <gtest/gtest.h>

#include "core/EntryPoints.h"
#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"
#include "core/host/GuideClick.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Sprite.h"
#include "hub/HubLayoutRules.h"
#include "meridian/MeridianShared.h"
#include "meridian/MeridianWorld.h"
#include "xinfa/ShortagePrompt.h"
#include "xinfa/XinfaItem.h"
#include "xinfa/XinfaMainLayer.h"

namespace vek {
namespace {

using meridiantest::MeridianWorld;
using meridiantest::memberShown;
using meridiantest::memberEnabled;
using meridiantest::memberText;
using meridiantest::refusal;
using meridiantest::RoleFacts;
using testkit::json;

// White as a node colour leaves the picture's own colours unchanged, so it stands for "no tint" in
// the checks below.
constexpr Color3B kWhite{255, 255, 255};

// The default level 30 is above level 20, at which stage 3 opens, so with two stages active the
// next one can be requested. Tests about level limits pass their own level.
RoleFacts stages(int active, int level = 30) {
    RoleFacts facts;
    facts.xinfaLev = active;
    facts.level = level;
    return facts;
}

// The screen as the hub opens it, built one frame later.
Ref<XinfaMainLayer> openFromHub(MeridianWorld& w) {
    w.hub->onXinFa(Args());
    Ref<XinfaMainLayer> screen = testkit::EngineKit::findFirst<XinfaMainLayer>(w.scene());
    // Without this frame the screen exists but has no stones, strip or labels yet. The pointer may
    // be null here, and callers assert on it before use.
    w.kit.step(0.05);
    return screen;
}

// A finger dragged across the strip: forward moves left, back moves right.
void drag(MeridianWorld& w, XinfaMainLayer& screen, bool forward) {
    // The touch points come from the strip's box in world coordinates, so the drag hits it
    // wherever the layout puts it.
    const Rect frame = screen.getNode("rollBg")->worldBoundingBox();
    const double y = frame.origin.y + frame.size.height / 2;
    const double from = frame.origin.x + frame.size.width / 2;
    // The finger travels 200 in two equal moves. Starting at x = 400, a forward drag passes 300
    // and ends at 200, and a backward one passes 500 and ends at 600.
    const double to = from + (forward ? -200 : 200);
    w.kit.touchBegan(from, y);
    w.kit.touchMoved((from + to) / 2, y);
    w.kit.touchMoved(to, y);
    w.kit.touchEnded(to, y);
    // One more frame runs after the release, before any caller reads the page.
    w.kit.step(0.05);
}

// The page follows the next stage, with six stages to a page. With 6 active the next is stage 7,
// and (7 - 1) / 6 + 1 gives page 2, titled and priced for that stage at 4900. With 9 active there
// is no stage 10, so the last stage's page stays and the cost is 0. "pages" counts those reachable
// so far: with none active it is 1, although nine stages fill two.
TEST(XinfaMainLayer, OpensFromTheHubOnThePageOfTheNextStage) {
    struct Case {
        int active, page, pages;
        bool left, right;
        const char* title;
        const char* cost;
    };
    // The shipped chain has nine stages.
    const Case cases[] = {
        {0, 1, 1, false, false, "第一阶段", "100"},
        {6, 2, 2, true, false, "第二阶段", "4900"},
        {7, 2, 2, true, false, "第二阶段", "6400"},
        {9, 2, 2, true, false, "第二阶段", "0"},
    };
    for (const Case& c : cases) {
        MeridianWorld w(stages(c.active, 60));
        Ref<XinfaMainLayer> screen = openFromHub(w);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getZOrder(), 11);
        EXPECT_EQ(screen->getTag(), 700);
        EXPECT_EQ(w.hubButtons(), kButtonsHidden);
        ASSERT_TRUE(screen->built());
        EXPECT_EQ(screen->stageCount(), 9);
        EXPECT_EQ(screen->shownPage(), c.page) << c.active;
        EXPECT_EQ(screen->pageCount(), c.pages) << c.active;
        EXPECT_EQ(memberShown(*screen, "arrowLeft"), c.left) << c.active;
        EXPECT_EQ(memberShown(*screen, "arrowRight"), c.right) << c.active;
        EXPECT_EQ(memberText(*screen, "number"), c.title) << c.active;
        EXPECT_EQ(memberText(*screen, "cost"), c.cost) << c.active;
        EXPECT_EQ(memberText(*screen, "count"), "3000") << c.active;
        // The strip counts its pages from 0, the screen from 1.
        EXPECT_EQ(screen->strip()->currentPage(), c.page - 1) << c.active;
        for (int i = 1; i <= 9; ++i) {
            // Just the next stage carries the effect. With all nine active, active + 1 is 10,
            // which matches no stone, so none has it.
            EXPECT_EQ(screen->stone(i)->hasEffect(), i == c.active + 1) << c.active << " " << i;
            // Stones on the other page must be disabled, or a touch could reach a stage that is
            // not on view.
            EXPECT_EQ(screen->stoneItem(i)->isEnabled(), pageOfStage(i) == c.page) << c.active << " " << i;
        }
        const bool all = c.active == 9;
        // The button goes dead only when nothing is left to activate. Too low a level does not
        // disable it; that is answered when it is pressed.
        EXPECT_EQ(memberEnabled(*screen, "enableBtn"), !all) << c.active;
        if (all) {
            EXPECT_FALSE(memberShown(*screen, "btnAni"));
        }
    }
}

TEST(XinfaMainLayer, InactiveStonesAreGreyAndActiveOnesTakeTheirPagesTint) {
    MeridianWorld w(stages(7));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    for (int i = 1; i <= 9; ++i) {
        Ref<XinfaItem> stone = screen->stone(i);
        ASSERT_TRUE(stone) << i;
        // The place restarts on each page: stage 6 has place 6, stage 7 has place 1 and stage 9
        // has place 3.
        EXPECT_EQ(stone->place(), (i - 1) % 6 + 1) << i;
        const Ref<Node> pic = stone->getNode("pic");
        // Seven stages are active, so 8 and 9 are the grey ones. The picture and both name labels
        // must agree on this, each label with its own shade of grey.
        EXPECT_EQ(CColorUtil::isGray(pic), i > 7) << i;
        const Color3B name1 = stone->getNode("name1")->getColor();
        EXPECT_EQ(name1 == (Color3B{160, 160, 160}), i > 7) << i;
        EXPECT_EQ(stone->getNode("name2")->getColor() == (Color3B{230, 230, 230}), i > 7) << i;
        // Page 1 is tinted, page 2 keeps the picture's colours.
        EXPECT_EQ(pic->getColor(), (i <= 6 ? Color3B{242, 253, 194} : kWhite)) << i;
    }
    EXPECT_EQ(nodeText(screen->stone(1)->getNode("name1")), "吐纳");
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(screen->stone(1)->getNode("name2"))->getDimensions().width, 20);
    // The last stage, inactive, has a grey copy of "pic_xf6.png" behind its picture.
    const Ref<Node> lastPic = screen->stone(9)->getNode("pic");
    bool copy = false;
    // The copy is looked for among the picture's siblings by its frame. To count, it has to be
    // grey and stand 20 to the right of the picture.
    for (const Ref<Node>& sibling : lastPic->getParent()->getChildren()) {
        auto sprite = std::dynamic_pointer_cast<Sprite>(sibling);
        if (sprite && sprite->isFrameDisplayed("pic_xf6.png")) {
            copy = CColorUtil::isGray(sprite) && sprite->getPositionX() == lastPic->getPositionX() + 20;
        }
    }
    EXPECT_TRUE(copy);
    // The next stone is drawn above the others.
    EXPECT_GT(screen->stoneItem(8)->getZOrder(), screen->stoneItem(7)->getZOrder());
}

TEST(XinfaMainLayer, AllActiveShowsNoEffectNoGlowAndNoGreyCopy) {
    MeridianWorld w(stages(9, 60));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    // With stage 9 active its picture is in full colour and the copy from the test above must be
    // absent.
    const Ref<Node> lastPic = screen->stone(9)->getNode("pic");
    for (const Ref<Node>& sibling : lastPic->getParent()->getChildren()) {
        auto sprite = std::dynamic_pointer_cast<Sprite>(sibling);
        EXPECT_FALSE(sprite && sprite->isFrameDisplayed("pic_xf6.png"));
    }
    EXPECT_FALSE(CColorUtil::isGray(lastPic));
    // The handler is called directly, past the disabled button, and must still refuse to send when
    // no stage remains.
    screen->onEnable();
    EXPECT_EQ(w.sent(XinfaMainLayer::XINFA_ID), 0);
}

TEST(XinfaMainLayer, TheGlowShowsWhenLevelAndMartialSoulSuffice) {
    struct Case {
        int level, soul;
        bool glow;
    };
    // Stage 3: level 20, 900 martial soul.
    for (const Case& c : {Case{30, 3000, true}, Case{19, 3000, false}, Case{30, 899, false}, Case{20, 900, true}}) {
        MeridianWorld w(stages(2, c.level));
        // The soul is pushed before the screen opens, so the glow is judged on this amount when
        // the screen is built.
        w.pushBase2("huen", Value(c.soul));
        Ref<XinfaMainLayer> screen = openFromHub(w);
        ASSERT_TRUE(screen);
        EXPECT_EQ(memberShown(*screen, "btnAni"), c.glow) << c.level << " " << c.soul;
        // The glow is only a hint, and the button stays enabled in all four cases.
        EXPECT_TRUE(memberEnabled(*screen, "enableBtn"));
    }
}

TEST(XinfaMainLayer, PagingMovesWithinTheReachablePages) {
    // With six active the next stage is 7, so the screen opens on page 2 of two reachable pages.
    MeridianWorld w(stages(6));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    drag(w, *screen, true);  // forward from the last page: nothing
    EXPECT_EQ(screen->shownPage(), 2);
    drag(w, *screen, false);
    EXPECT_EQ(screen->shownPage(), 1);
    EXPECT_EQ(memberText(*screen, "number"), "第一阶段");
    // The arrows swap as the page turns: on page 1 of 2 only the right one shows, on page 2 only
    // the left one.
    EXPECT_FALSE(memberShown(*screen, "arrowLeft"));
    EXPECT_TRUE(memberShown(*screen, "arrowRight"));
    // Enabling moves with the page: stage 1 becomes touchable and stage 7, the next stage, stops
    // being so until the strip returns to page 2.
    EXPECT_TRUE(screen->stoneItem(1)->isEnabled());
    EXPECT_FALSE(screen->stoneItem(7)->isEnabled());
    drag(w, *screen, true);
    EXPECT_EQ(screen->shownPage(), 2);
    EXPECT_TRUE(memberShown(*screen, "arrowLeft"));
    EXPECT_FALSE(memberShown(*screen, "arrowRight"));
}

TEST(XinfaMainLayer, AnEmptyChainShowsPageOneWithNothingToActivate) {
    MeridianWorld w(stages(0));
    // The table is replaced before the screen opens, since the stages are counted when it is
    // built. With no rows the page must still be 1 rather than 0, so the title remains valid.
    shareMap().setTable("xinfa.data", Value::array());
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->stageCount(), 0);
    EXPECT_EQ(screen->shownPage(), 1);
    EXPECT_EQ(memberText(*screen, "number"), "第一阶段");
    EXPECT_EQ(memberText(*screen, "cost"), "0");
    EXPECT_FALSE(memberEnabled(*screen, "enableBtn"));
    EXPECT_FALSE(memberShown(*screen, "arrowLeft"));
    EXPECT_FALSE(memberShown(*screen, "arrowRight"));
}

TEST(XinfaMainLayer, MoreThan36StagesShowTheFirst36) {
    // All 36 usable stages are active, so the screen opens on the last page: (36 - 1) / 6 + 1 = 6.
    // The four rows beyond them create no stones and no seventh page.
    MeridianWorld w(stages(36, 200));
    Value chain = Value::array();
    for (int i = 0; i < 40; ++i) chain.append(Value::object().set("name", "第" + std::to_string(i)).set("soul", 10).set("openLev", 1));
    shareMap().setTable("xinfa.data", chain);
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->stageCount(), 36);
    EXPECT_EQ(screen->pageCount(), 6);
    EXPECT_EQ(memberText(*screen, "number"), "第六阶段");
    EXPECT_TRUE(screen->stone(36));
    EXPECT_FALSE(screen->stone(37));
    // Stage 19 is the first of page 4, stage 13 the first of page 3 and stage 25 the first of page
    // 5. Pages 3 and 4 have tints of their own, page 5 has none.
    EXPECT_EQ(screen->stone(19)->getNode("pic")->getColor(), (Color3B{255, 199, 191}));
    EXPECT_EQ(screen->stone(13)->getNode("pic")->getColor(), (Color3B{255, 199, 247}));
    EXPECT_EQ(screen->stone(25)->getNode("pic")->getColor(), kWhite);
}

TEST(XinfaMainLayer, ALevelBelowTheStagesOpeningLevelToastsAndSendsNothing) {
    // Level 19 is one short of stage 3's opening level. The screen finds this out itself, so the
    // toast names the level and no request is made.
    MeridianWorld w(stages(2, 19));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    screen->onEnable();
    EXPECT_EQ(w.kit.lastToast(), "等级20可激活！");
    EXPECT_EQ(w.sent(XinfaMainLayer::XINFA_ID), 0);
}

TEST(XinfaMainLayer, AnAcceptedActivationMovesToTheNextStage) {
    MeridianWorld w(stages(5, 60));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    // With five active the next stage is 6, the last one on page 1, so accepting it also has to
    // turn the page.
    EXPECT_EQ(screen->shownPage(), 1);
    screen->onEnable();
    ASSERT_EQ(w.sent(XinfaMainLayer::XINFA_ID), 1);
    EXPECT_EQ(w.net.lastRequest(XinfaMainLayer::XINFA_ID).size(), 3u);  // "cmd", "id", "cid"
    // The push leaves 3000 - 3600 = -600. The reply's "huen" of 400 comes later and must replace
    // it both in the shared data and on the screen.
    w.pushBase2("huen", Value(3000 - 3600));
    // The reply's text is encoded in GB2312 as the peer sends it, while the toast is compared in
    // UTF-8, so it has to be converted on the way.
    ASSERT_TRUE(w.net.replyToLast(XinfaMainLayer::XINFA_ID,
                                  Value::object().set("result", 0).set("desp", UtilTools::UTF8ToGB2312("激活成功")).set("inLev", 6).set("huen", 400)));
    EXPECT_EQ(w.kit.lastToast(), "激活成功");
    EXPECT_EQ(screen->level(), 6);
    // The new level must reach the shared manager as well as the screen, because other code reads
    // it there.
    EXPECT_EQ(shareVekMgr().getPlayerXinfaLev(), 6);
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().huen, 400);
    EXPECT_EQ(memberText(*screen, "count"), "400");
    EXPECT_EQ(screen->shownPage(), 2);
    EXPECT_TRUE(screen->stone(7)->hasEffect());
    // The effect passes from stone 6 to stone 7, and stone 6 turns from grey to full colour
    // without the screen being reopened.
    EXPECT_FALSE(screen->stone(6)->hasEffect());
    EXPECT_FALSE(CColorUtil::isGray(screen->stone(6)->getNode("pic")));
    EXPECT_EQ(memberText(*screen, "cost"), "4900");
}

TEST(XinfaMainLayer, RepliesThatMoveNothingChangeNothing) {
    struct Case {
        const char* reply;
        bool toast;
        bool logged;
    };
    const Case cases[] = {
        {R"({"result": 0, "inLev": 2, "huen": 10})", false, false},  // the level as it stands: only the toast
        {R"({"result": 0, "inLev": 10, "huen": 10})", false, true},  // beyond the chain
        {R"({"result": 0, "inLev": -1})", false, true},
        {R"({"result": 0, "inLev": "3"})", false, true},
    };
    // The level decides whether a reply counts. If it is unchanged, out of range or not an
    // integer, the reply's "huen" is ignored too, so the count stays at 3000 instead of 10. A
    // string "3" is not converted, although 3 would be the next level.
    for (const Case& c : cases) {
        MeridianWorld w(stages(2));
        Ref<XinfaMainLayer> screen = openFromHub(w);
        ASSERT_TRUE(screen);
        screen->onEnable();
        Value reply = json(c.reply);
        reply.set("desp", UtilTools::UTF8ToGB2312("激活成功"));
        ASSERT_TRUE(w.net.replyToLast(XinfaMainLayer::XINFA_ID, reply));
        // The toast depends on the result and the text, not on the level, so it appears in each
        // case.
        EXPECT_EQ(w.kit.lastToast(), "激活成功") << c.reply;
        EXPECT_EQ(screen->level(), 2) << c.reply;
        EXPECT_EQ(shareVekMgr().getPlayerXinfaLev(), 2) << c.reply;
        EXPECT_EQ(memberText(*screen, "count"), "3000") << c.reply;
        EXPECT_TRUE(screen->stone(3)->hasEffect()) << c.reply;
        // An unchanged level is lawful and leaves no log line; a level that is refused does.
        EXPECT_EQ(w.kit.logContains("inner method: reply level"), c.logged) << c.reply;
    }
}

TEST(XinfaMainLayer, ARefusalForMartialSoulOpensThePromptAndOthersToast) {
    MeridianWorld w(stages(2));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    screen->onEnable();
    // The text of the refusal decides: this one, about martial soul, opens the prompt, and the one
    // about the level further down is only toasted.
    ASSERT_TRUE(w.net.replyToLast(XinfaMainLayer::XINFA_ID, refusal("你的武魂值不足，无法激活！")));
    Ref<XinfaPrompt> prompt = testkit::EngineKit::findFirst<XinfaPrompt>(screen);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->getParent(), screen.get());
    // The first prompt is removed before the second refusal, so the search at the end would find
    // only a newly opened one.
    prompt->onCancel();
    screen->onEnable();
    ASSERT_TRUE(w.net.replyToLast(XinfaMainLayer::XINFA_ID, refusal("等级不足，无法激活！")));
    EXPECT_EQ(w.kit.lastToast(), "等级不足，无法激活！");
    EXPECT_FALSE(testkit::EngineKit::findFirst<XinfaPrompt>(screen));
    EXPECT_EQ(screen->level(), 2);
}

TEST(XinfaMainLayer, ATouchedStoneShowsItsStage) {
    MeridianWorld w(stages(2));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    // The handler takes the stage number and the touched menu item. Stage 3 then shows its own
    // row, with its cost of 900 as the third value.
    screen->onStone(Args::of(3, screen->stoneItem(3)));
    Ref<XinfaInfoLayer> info = testkit::EngineKit::findFirst<XinfaInfoLayer>(screen);
    ASSERT_TRUE(info);
    EXPECT_EQ(memberText(*info, "name"), "归元");
    EXPECT_EQ(memberText(*info, "value1"), "+150");
    EXPECT_EQ(memberText(*info, "value2"), "+4");
    EXPECT_EQ(memberText(*info, "value3"), "900");
    // A touch near the corner of the screen takes the info layer away.
    w.kit.touch(5, 5);
    EXPECT_FALSE(info->getParent());
}

TEST(XinfaMainLayer, ClosingShowsTheHubsButtonsUnlessInDefeatMode) {
    for (const bool defeat : {false, true}) {
        MeridianWorld w(stages(2));
        // With 3000 soul the hub marks tab 3 at this point. The soul drops to 0 just before
        // closing, so the mark can go back to 0 only if closing makes the hub judge it again.
        w.hub->updateXingfa(false);
        ASSERT_EQ(w.hub->tabFunction(3), 1);
        Ref<XinfaMainLayer> screen;
        if (defeat) {
            // The defeat road opens the same screen by its UI type instead of through the hub. It
            // keeps tag 700 but lies higher, at 15 instead of 11.
            entry::addUIType(1006);
            screen = testkit::EngineKit::findFirst<XinfaMainLayer>(w.scene());
            w.kit.step(0.05);
        } else {
            screen = openFromHub(w);
        }
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->isDefeatLayer(), defeat);
        EXPECT_EQ(screen->getZOrder(), defeat ? 15 : 11);
        EXPECT_EQ(screen->getTag(), 700);
        // In defeat mode the hub must be left as it was, so its button position is noted to
        // compare with after closing.
        const Point before = w.hubButtons();
        w.pushBase2("huen", Value(0));
        screen->onExit();
        EXPECT_FALSE(screen->getParent());
        EXPECT_EQ(w.hubButtons(), defeat ? before : kButtonsShown) << defeat;
        // After a normal close the mark is cleared. In defeat mode the hub is not refreshed and
        // the old 1 stays, even though the soul is gone.
        EXPECT_EQ(w.hub->tabFunction(3), defeat ? 1 : 0) << defeat;
        // No guide step is running here, so closing must not record one.
        EXPECT_EQ(w.sent(488), 0);
    }
}

TEST(XinfaMainLayer, ClosingAtGuideStep50603RecordsTheStepAndDropsThePointer) {
    MeridianWorld w(stages(2));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    // The guide step is set once the screen is open, so what follows comes from closing it.
    shareVekMgr().setGuideState(true, 50603);
    // The pointer has to exist first, otherwise finding none after the close would prove nothing.
    ASSERT_TRUE(GuideClick::shareGuide(-1));
    screen->onExit();
    EXPECT_FALSE(GuideClick::current());
    ASSERT_EQ(w.sent(488), 1);
    // The step recorded is 50699, not the 50603 that was running.
    EXPECT_EQ(w.net.lastRequest(488)["sign"].asInt(), 50699);
}

TEST(XinfaMainLayer, AReplyAfterTheScreenClosedIsDropped) {
    MeridianWorld w(stages(2));
    Ref<XinfaMainLayer> screen = openFromHub(w);
    ASSERT_TRUE(screen);
    screen->onEnable();
    screen->onExit();
    // Level 3 would be accepted on an open screen. The test still holds a reference to the closed
    // one, so the reply cannot be dropped merely because the object is gone.
    ASSERT_TRUE(w.net.replyToLast(XinfaMainLayer::XINFA_ID, json(R"({"result": 0, "inLev": 3, "huen": 5})")));
    EXPECT_EQ(shareVekMgr().getPlayerXinfaLev(), 2);
}

}  // namespace
}  // namespace vek
