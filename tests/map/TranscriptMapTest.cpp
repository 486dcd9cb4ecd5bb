// The chapter map on the shipped chapter maps and stage tables: opening, the stage buttons and
// the pointer, paging on the virtual clock, the mode tabs, opening a stage and closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"
#include "core/host/GuideLayer.h"
#include "core/host/TaskTrace.h"
#include "fuben/FubenILayer.h"
#include "fuben/FubenWLayer.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Sprite.h"
#include "host/tilemap/TileMapCache.h"
#include "map/TranscriptHead.h"
#include "map/MapWorld.h"

namespace vek {
namespace {

using maptest::MapWorld;
using maptest::mapRole;
using testkit::EngineKit;

// Drives a chapter map through its openers, controls and stage buttons and checks pages, locks,
// stars, pointer, slides and closing. Progress comes from the role data, so a test that needs
// other progress sets the role before it opens a map. Opening builds one page at once and the
// reachable neighbours a moment later, so tests step the clock before they look at a neighbour. A
// slide also runs on that clock, and its effects are split between its start and its end. This
// constant is one frame at 60 per second, the step used to play slides.
constexpr double kFrame = 1.0 / 60;

// Joins the map world to the test fixture, so each test starts with a fresh engine, the default
// role and an empty map slot, and can use kit, open and setRole directly.
class TranscriptMapTest : public ::testing::Test, public MapWorld {
protected:
    // The stage button of a stage on a built page; null when the page has none.
    Ref<MenuItem> button(const TranscriptMap& map, int chapter, int stage) {
        // Buttons are tagged with the normal stage id in both modes, so an elite stage such as
        // 20030 is looked up as 10030.
        Ref<TileMap> page = map.page(chapter);
        return page ? std::dynamic_pointer_cast<MenuItem>(EngineKit::findByTag(page, stage)) : nullptr;
    }
    // Null when the stage has no button and also when its button carries no portrait.
    Ref<TranscriptHead> head(const TranscriptMap& map, int chapter, int stage) {
        Ref<MenuItem> square = button(map, chapter, stage);
        return square ? EngineKit::findFirst<TranscriptHead>(square) : nullptr;
    }
    // Where the stage pointer stands: the stage of the button that holds it; 0 when none shows.
    int pointedStage(const Ref<TranscriptMap>& map) {
        // The result is a button tag and therefore a normal id: a map opened at elite stage 20030
        // gives 10030.
        Ref<Node> pointer = EngineKit::findByName(map, TranscriptMap::kPointerName);
        if (!pointer) return 0;
        return pointer->getParent()->getTag();
    }
    std::vector<int> visiblePages(const TranscriptMap& map) {
        std::vector<int> out;
        for (const auto& [chapter, page] : map.pages()) {
            if (page->isVisible()) out.push_back(chapter);
        }
        return out;
    }
    // Lists hidden pages too, unlike visiblePages. Comparing the two tells a page that was built
    // ahead from one that is on show.
    std::vector<int> builtPages(const TranscriptMap& map) {
        std::vector<int> out;
        for (const auto& [chapter, page] : map.pages()) out.push_back(chapter);
        return out;
    }
    std::string title(const TranscriptMap& map) { return map.getNodeAs<Label>("chapterName")->getString(); }
    Ref<MenuItem> control(const TranscriptMap& map, const char* name) { return map.getNodeAs<MenuItem>(name); }
    bool shown(const TranscriptMap& map, const char* name) { return control(map, name)->isVisible(); }
    bool enabled(const TranscriptMap& map, const char* name) { return control(map, name)->isEnabled(); }
    Ref<FubenWLayer> stageWindow() { return EngineKit::findFirst<FubenWLayer>(kit.scene()); }
};

TEST_F(TranscriptMapTest, OpensModalAtTheStagesChapterWithOnlyThatPageBuiltThenItsNeighboursHidden) {
    Ref<TranscriptMap> map = open(10120);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getParent(), kit.scene().get());
    EXPECT_EQ(map->getZOrder(), 0);
    EXPECT_EQ(map->getVEKTouchedPriority(), -127);
    EXPECT_EQ(map->shownMode(), transcript::Mode::Normal);
    EXPECT_EQ(map->currentChapter(), 2);
    EXPECT_EQ(title(*map), "落霞山");
    EXPECT_EQ(builtPages(*map), std::vector<int>{2});
    // Pages lie side by side, 880 apart, and the strip moves the other way. Chapter 2 sits at 880
    // plus a margin of 20, so the strip stands at -(2 - 1) * 880 = -880.
    EXPECT_EQ(map->strip()->getPosition(), (Point{-880, 0}));
    EXPECT_EQ(map->page(2)->getPosition(), (Point{880 + 20, 20}));
    EXPECT_TRUE(shown(*map, "btnLeft"));
    EXPECT_TRUE(shown(*map, "btnRight"));
    EXPECT_EQ(map->leftArrow()->getPosition(), (Point{43, 32}));
    EXPECT_EQ(map->rightArrow()->getPosition(), (Point{848, 32}));

    // The neighbours come after a short delay: 0.005 s is still too early, and 0.005 + 0.006 =
    // 0.011 s is enough.
    kit.step(0.005);
    EXPECT_EQ(builtPages(*map), std::vector<int>{2});
    kit.step(0.006);
    EXPECT_EQ(builtPages(*map), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(visiblePages(*map), std::vector<int>{2});
    EXPECT_FALSE(map->page(4));  // further pages wait for a slide next to them
}

TEST_F(TranscriptMapTest, NormalStageButtonsFollowTheProgressAndThePointerMarksTheOpeningStage) {
    // The furthest stage is in chapter 3 while the map opens in chapter 2. Chapter 3 is thus a
    // neighbour page, which exists only after the step below.
    setRole(mapRole(1040, 0, 10250));
    Ref<TranscriptMap> map = open(10120);
    kit.step(0.02);
    // Chapter 3 around the furthest stage 10250.
    Ref<MenuItem> passed = button(*map, 3, 10230);
    Ref<MenuItem> current = button(*map, 3, 10250);
    Ref<MenuItem> ahead = button(*map, 3, 10260);
    ASSERT_TRUE(passed && current && ahead);
    auto frameOf = [](const Ref<MenuItem>& item) {
        return std::dynamic_pointer_cast<Sprite>(std::dynamic_pointer_cast<MenuItemSprite>(item)->getNormalImage())
            ->getDisplayFrameName();
    };
    auto grayWhenDisabled = [](const Ref<MenuItem>& item) {
        return CColorUtil::isGray(std::dynamic_pointer_cast<MenuItemSprite>(item)->getDisabledImage());
    };
    // Among minor battles only the current one can be tapped. 10230 is behind it and shows the
    // dead picture, 10260 is ahead and keeps the battle picture, and both are disabled.
    EXPECT_EQ(frameOf(passed), "pic_dead.png");
    EXPECT_FALSE(passed->isEnabled());
    EXPECT_TRUE(grayWhenDisabled(passed));
    EXPECT_EQ(frameOf(current), "pic_battle.png");
    EXPECT_TRUE(current->isEnabled());
    EXPECT_EQ(frameOf(ahead), "pic_battle.png");
    EXPECT_FALSE(ahead->isEnabled());

    // Big stages: a 100 px square with the portrait, stars up to the furthest stage.
    Ref<MenuItem> big = button(*map, 3, 10240);
    ASSERT_TRUE(big);
    // Unlike a minor battle, a big stage stays open once it is passed, so it can be fought again.
    EXPECT_TRUE(big->isEnabled());
    EXPECT_EQ(big->getContentSize(), (Size{100, 100}));
    const tilemap::TileObject& object = map->page(3)->getObjectGroup("base")->objects[1];
    EXPECT_EQ(object.record()["id"].asInt(), 10240);
    // The button's place is the map object's position less 50 on both axes, half of its 100 px
    // square.
    EXPECT_EQ(big->getPosition(), (Point{object.x - 50, object.y - 50}));
    EXPECT_EQ(head(*map, 3, 10240)->litStars(), 1);
    EXPECT_TRUE(head(*map, 3, 10240)->starRow()->isVisible());
    // 10270 lies beyond 10250, so its button is disabled, portrait and frame are gray and the star
    // row is hidden instead of showing zero stars.
    Ref<TranscriptHead> locked = head(*map, 3, 10270);
    EXPECT_FALSE(button(*map, 3, 10270)->isEnabled());
    EXPECT_TRUE(CColorUtil::isGray(locked->headSprite()));
    EXPECT_TRUE(CColorUtil::isGray(locked->frameSprite()));
    EXPECT_FALSE(locked->starRow()->isVisible());
    // The boss of 10120 is its last enemy's portrait.
    EXPECT_EQ(head(*map, 2, 10120)->headSprite()->getDisplayFrameName(),
              "head" + std::to_string(shareMap().getRoleFromId(110)["head"].asInt()) + ".png");
    EXPECT_EQ(head(*map, 2, 10120)->litStars(), 3);

    EXPECT_EQ(pointedStage(map), 10120);
    // The middle of the 100 px square. The position is relative to the button, since the pointer
    // is its child.
    EXPECT_EQ(EngineKit::findByName(map, TranscriptMap::kPointerName)->getPosition(), (Point{50, 50}));
}

TEST_F(TranscriptMapTest, ThePointerOnTheCurrentMinorBattleAndNoPageButtonsInChapterOne) {
    // With the furthest stage in chapter 1 there is no other page to go to, on either side.
    setRole(mapRole(1040, 0, 10020, 0));
    Ref<TranscriptMap> map = open(10020);
    EXPECT_FALSE(shown(*map, "btnLeft"));
    EXPECT_FALSE(shown(*map, "btnRight"));
    EXPECT_FALSE(enabled(*map, "btnRight"));
    // Besides hiding the buttons, the arrows are parked below the window at y -100; when paging is
    // possible they stand at y 32.
    EXPECT_EQ(map->leftArrow()->getPosition().y, -100);
    EXPECT_EQ(map->rightArrow()->getPosition().y, -100);
    EXPECT_EQ(pointedStage(map), 10020);
    EXPECT_EQ(EngineKit::findByName(map, TranscriptMap::kPointerName)->getPosition(), (Point{20, 20}));
    kit.step(0.02);
    // The delay has passed, yet chapter 2 is not built, because progress has not reached it.
    EXPECT_EQ(builtPages(*map), std::vector<int>{1});
}

TEST_F(TranscriptMapTest, EveryStagePassedShowsChapterTenWithoutARightButton) {
    // Both progress values point past the last stage, so the map has to pull them back to 10960
    // and 20960 instead of looking for a chapter 11.
    setRole(mapRole(1040, 0, 10970, 20970));
    Ref<TranscriptMap> map = open(10970);
    EXPECT_EQ(kit.lastToast(), "此副本暂未开放");
    EXPECT_EQ(map->openingStage(), 10960);
    EXPECT_EQ(map->getNowPTId(), 10960);
    EXPECT_EQ(map->currentChapter(), 10);
    EXPECT_EQ(title(*map), "天山之巅");
    EXPECT_TRUE(shown(*map, "btnLeft"));
    EXPECT_FALSE(shown(*map, "btnRight"));
    EXPECT_EQ(pointedStage(map), 10960);
    EXPECT_FALSE(button(*map, 10, 10950)->isEnabled());
    // Closing empties the slot that open() reads, so the next open cannot hand back this map.
    map->onExit();

    Ref<TranscriptMap> elite = open(21000);
    EXPECT_EQ(kit.lastToast(), "此副本暂未开放");
    EXPECT_EQ(elite->getNowJYId(), 20960);
    EXPECT_EQ(elite->shownMode(), transcript::Mode::Elite);
    EXPECT_EQ(elite->currentChapter(), 10);
    // The elite progress is 20960, but the pointer's button carries the normal id.
    EXPECT_EQ(pointedStage(elite), 10960);
}

TEST_F(TranscriptMapTest, EliteModeShowsOnlyBigStagesLockedByEliteProgressWithEliteStars) {
    Ref<TranscriptMap> map = open(20030);  // behind the elite progress 20120
    EXPECT_EQ(map->shownMode(), transcript::Mode::Elite);
    EXPECT_EQ(map->currentChapter(), 1);
    EXPECT_EQ(pointedStage(map), 10030);
    EXPECT_FALSE(button(*map, 1, 10010));  // minor battles have no button
    EXPECT_EQ(head(*map, 1, 10030)->litStars(), 3);  // the elite stage's stars, not the normal 2
    EXPECT_TRUE(shown(*map, "btnRight"));  // elite chapter 2 is reached
    // Chapter 2 is a neighbour here and must be built before its buttons can be checked.
    kit.step(0.02);
    EXPECT_TRUE(button(*map, 2, 10120)->isEnabled());
    EXPECT_EQ(head(*map, 2, 10120)->litStars(), 2);
    // 10160 stands for elite stage 20160, which is beyond the elite progress 20120 and so locked,
    // although the normal progress is long past 10160.
    EXPECT_FALSE(button(*map, 2, 10160)->isEnabled());
    EXPECT_FALSE(map->page(3));  // the elite mode reaches chapter 2 only

    map->onExit();
    // 20240 belongs to chapter 3, but elite progress ends in chapter 2, so chapter 2 is shown and
    // there is no page to the right.
    Ref<TranscriptMap> atProgress = open(20240);  // at or beyond it: the furthest elite stage's chapter
    EXPECT_EQ(atProgress->currentChapter(), 2);
    EXPECT_FALSE(shown(*atProgress, "btnRight"));
}

TEST_F(TranscriptMapTest, TabsByQuestAndTheEliteTutorialAtQuest1027) {
    setRole(mapRole(1026));
    Ref<TranscriptMap> map = open(10120);
    EXPECT_TRUE(shown(*map, "btnNormal"));
    // The tab of the mode on show is visible but disabled, so it cannot be tapped again.
    EXPECT_FALSE(enabled(*map, "btnNormal"));
    EXPECT_FALSE(shown(*map, "btnElite"));
    EXPECT_FALSE(enabled(*map, "btnElite"));
    map->onExit();

    // At quest 1027 with state 1 the tutorial starts as the map opens, so the role has to be set
    // before open.
    setRole(mapRole(1027, 1));
    map = open(10120);
    EXPECT_TRUE(map->isEliteGuide());
    EXPECT_EQ(GuideLayer::getInstance().startedGuides(), std::vector<std::string>{"64|65|60|63"});
    // No stage pointer is shown while the tutorial runs, and switching to the elite tab below does
    // not bring it back.
    EXPECT_EQ(pointedStage(map), 0);
    EXPECT_TRUE(shown(*map, "btnElite"));
    EXPECT_TRUE(enabled(*map, "btnElite"));
    EXPECT_FALSE(enabled(*map, "btnNormal"));
    ASSERT_TRUE(kit.press(*map, "onBtnElite"));
    EXPECT_EQ(map->shownMode(), transcript::Mode::Elite);
    EXPECT_EQ(pointedStage(map), 0);
    EXPECT_TRUE(enabled(*map, "btnNormal"));
    EXPECT_FALSE(enabled(*map, "btnElite"));
}

TEST_F(TranscriptMapTest, DuringASlideTapsAndPageButtonsAreIgnoredAndAtItsEndOnlyThePageReachedShows) {
    Ref<TranscriptMap> map = open(10310);
    kit.step(0.02);
    ASSERT_TRUE(kit.press(*map, "onLeft"));
    EXPECT_TRUE(map->isSliding());
    // The chapter number changes as the slide starts, while the title waits for the end. Both
    // pages must be visible in between.
    EXPECT_EQ(map->currentChapter(), 3);
    EXPECT_EQ(visiblePages(*map), (std::vector<int>{3, 4}));  // the page left and the page reached

    // Had these calls been taken, the chapter would have moved on to 2 or back to 4.
    map->onLeft();
    map->onRight();
    EXPECT_EQ(map->currentChapter(), 3);
    kit.stepFor(0.25, kFrame);
    Ref<MenuItem> boss = button(*map, 3, 10240);
    // Calls the handler directly, so the refusal must come from the slide check and not from the
    // tap missing a moving button.
    map->fightTranscript(Args::of(10240, boss));
    EXPECT_FALSE(stageWindow());
    EXPECT_EQ(title(*map), "铁剑门");  // the title changes at the slide's end

    // With the 0.25 s already played this makes 0.55 s, by which the slide has to be over.
    kit.stepFor(0.3, kFrame);
    EXPECT_FALSE(map->isSliding());
    EXPECT_EQ(map->strip()->getPosition(), (Point{-2 * 880.0, 0}));
    EXPECT_EQ(title(*map), "断魂谷");
    EXPECT_EQ(visiblePages(*map), std::vector<int>{3});
    // Page 2 joins on arrival as the new left neighbour. Page 4 is kept but hidden, so going back
    // needs no new build.
    EXPECT_EQ(builtPages(*map), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(shown(*map, "btnRight"));

    // Buttons of a hidden page take no taps; those of the page shown do.
    kit.tapNode(*button(*map, 4, 10310));
    EXPECT_FALSE(stageWindow());
    // The button fetched during the slide still works here, so the page was not rebuilt when the
    // slide ended.
    kit.tapNode(*boss);
    ASSERT_TRUE(stageWindow());
    EXPECT_EQ(stageWindow()->getFid(), 10240);
}

TEST_F(TranscriptMapTest, ATabTapDuringASlideRebuildsTheViewAndDropsTheSlide) {
    Ref<TranscriptMap> map = open(10310);
    // No step has run yet, so page 3 does not exist; the slide must build its target page itself
    // before moving.
    ASSERT_TRUE(kit.press(*map, "onLeft"));  // before the neighbours were built
    EXPECT_TRUE(map->isSliding());
    EXPECT_TRUE(map->page(3));
    // Holding a reference keeps the old strip alive, so the new one cannot get the same address
    // and the comparison below means something.
    const Ref<Node> oldStrip = map->strip();
    ASSERT_TRUE(kit.press(*map, "onBtnElite"));
    EXPECT_FALSE(map->isSliding());
    EXPECT_NE(map->strip(), oldStrip);
    EXPECT_EQ(map->shownMode(), transcript::Mode::Elite);
    // The elite mode opens at its own progress, 20120 in chapter 2, and takes no notice of where
    // the dropped slide was going.
    EXPECT_EQ(map->currentChapter(), 2);
    EXPECT_EQ(builtPages(*map), std::vector<int>{2});
    // Long enough for the old slide to have ended. If it were still running, its end would change
    // the chapter or the title of the rebuilt view.
    kit.stepFor(1.0, kFrame);
    EXPECT_EQ(map->currentChapter(), 2);
    EXPECT_EQ(title(*map), "落霞山");
    EXPECT_EQ(builtPages(*map), (std::vector<int>{1, 2}));
    EXPECT_EQ(visiblePages(*map), std::vector<int>{2});
}

TEST_F(TranscriptMapTest, AStageTapOpensTheStageWindowByModeWithTheSixValues) {
    // Sets a trace target first, so the check for Kind::None below shows that tapping a stage
    // clears it.
    TaskTrace::getInstance().taskTraceFuben(10240);
    Ref<TranscriptMap> map = open(10120);
    kit.tapNode(*button(*map, 2, 10120));
    Ref<FubenWLayer> window = stageWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 101);
    // The 3 equals the star count of 10120 in the default role, and the last three numbers equal
    // star 2, fight 2 and buy 1 of its elite partner 20120.
    EXPECT_EQ(window->getFubenData(), (std::array<int, 6>{10120, 3, 1, 2, 2, 1}));
    EXPECT_EQ(window->shownPanel(), window->normalPanel());
    EXPECT_EQ(TaskTrace::getInstance().lastTranscriptId, 10120);
    EXPECT_EQ(TaskTrace::getInstance().target().kind, TraceTarget::Kind::None);
    EXPECT_EQ(map->getParent(), kit.scene().get());  // the map stays beneath
    // The first window must be gone before the second tap, since stageWindow returns the first one
    // it finds.
    window->onExit(Args());

    ASSERT_TRUE(kit.press(*map, "onBtnElite"));
    kit.tapNode(*button(*map, 2, 10120));
    window = stageWindow();
    ASSERT_TRUE(window);
    // The same six values go to the window in both modes, with the normal id in front. The mode
    // shows in the panel chosen and in the id remembered, 10120 + 10000 = 20120.
    EXPECT_EQ(window->getFubenData(), (std::array<int, 6>{10120, 3, 1, 2, 2, 1}));
    EXPECT_EQ(window->shownPanel(), window->elitePanel());
    EXPECT_EQ(TaskTrace::getInstance().lastTranscriptId, 20120);
}

TEST_F(TranscriptMapTest, ClosingResetsTheTraceGivesTheHubItsButtonsAndClearsItsField) {
    Ref<TranscriptMap> map = open(10120);
    TaskTrace::getInstance().lastTranscriptId = 10120;
    TaskTrace::getInstance().isTraceGoods = true;
    // Drops the opener calls made while opening, so the list checked below holds those of the
    // close alone.
    opened.clear();
    ASSERT_TRUE(kit.press(*map, "onExit"));
    EXPECT_EQ(TaskTrace::getInstance().lastTranscriptId, 0);
    EXPECT_FALSE(TaskTrace::getInstance().isTraceGoods);
    // The order counts too: the hub gets its buttons back first and its map field is set last.
    // That last call carries no node, which is what empties the slot.
    EXPECT_EQ(names(), (std::vector<std::string>{entryopen::ShowAllBtn, entryopen::SetTranscriptMap}));
    EXPECT_FALSE(chapterMap);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_TRUE(kit.logContains("showMainBts"));

    // The hub's onDialog2Sure road closes a map through the close opener.
    map = open(10120);
    ASSERT_TRUE(openScreen(entryopen::CloseTranscriptMap, Ref<Node>(map)));
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_FALSE(chapterMap);
}

TEST_F(TranscriptMapTest, AnOpeningThatWouldShowNothingOpensAtTheFurthestStage) {
    // The default role's furthest stage is 10310. A zero, a number between stages and a stage
    // beyond the progress must all end there and not on an empty window.
    for (int stage : {0, 10125, 10610}) {
        SCOPED_TRACE(stage);
        Ref<TranscriptMap> map = open(stage);
        EXPECT_EQ(map->openingStage(), 10310);
        EXPECT_EQ(map->currentChapter(), 4);
        EXPECT_TRUE(map->page(4));
        EXPECT_EQ(pointedStage(map), 10310);
        // Closes the map so that the next stage in the loop opens a new one.
        map->onExit();
    }
}

TEST_F(TranscriptMapTest, TheEliteTabBeforeAnyEliteStageShowsChapterOneAllLocked) {
    // An elite progress of 0 belongs to no chapter, so the elite tab has to fall back to chapter 1
    // instead of keeping chapter 2 from the normal view.
    setRole(mapRole(1040, 0, 10310, 0));
    Ref<TranscriptMap> map = open(10120);
    ASSERT_TRUE(kit.press(*map, "onBtnElite"));
    EXPECT_EQ(map->currentChapter(), 1);
    ASSERT_TRUE(map->page(1));
    EXPECT_EQ(title(*map), "青石镇外");
    for (int big : {10030, 10060, 10100}) {
        ASSERT_TRUE(button(*map, 1, big)) << big;
        EXPECT_FALSE(button(*map, 1, big)->isEnabled()) << big;
    }
    // Minor battles have no button in elite mode, so this one is absent and not merely locked.
    EXPECT_FALSE(button(*map, 1, 10010));
    EXPECT_FALSE(shown(*map, "btnLeft"));
    EXPECT_FALSE(shown(*map, "btnRight"));
    EXPECT_EQ(pointedStage(map), 0);
}

TEST_F(TranscriptMapTest, AChapterMapThatCannotBeReadBuildsNoPageAndTheWindowStaysUsable) {
    // The process id in the folder name keeps test runs going on at the same time from sharing the
    // broken map.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("vek_badmap_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "map");
    // The tag is never closed, so reading stops at the XML stage, which is the refusal that the
    // log check expects.
    std::ofstream(root / "map" / "fuben3.tmx") << "<map orientation=\"orthogonal\" width=\"2\"";
    // Added before the map opens, because the page of chapter 3 is read during opening; this makes
    // the broken file the one found.
    rt().get<TileMapCache>().addSearchPath(root.string());

    Ref<TranscriptMap> map = open(10240);
    // The chapter is still set although its page is missing, so paging can count on from 3. Only
    // the page and the title stay empty.
    EXPECT_EQ(map->currentChapter(), 3);
    EXPECT_FALSE(map->page(3));
    EXPECT_EQ(title(*map), "");
    EXPECT_TRUE(kit.logContains("tile map \"map/fuben3.tmx\" refused: not XML"));
    kit.step(0.02);
    // The failed page does not stop its neighbours from being built, which is what lets the player
    // page away from it.
    EXPECT_EQ(builtPages(*map), (std::vector<int>{2, 4}));
    ASSERT_TRUE(kit.press(*map, "onRight"));
    kit.stepFor(0.6, kFrame);
    EXPECT_EQ(map->currentChapter(), 4);
    EXPECT_EQ(title(*map), "铁剑门");
    ASSERT_TRUE(kit.press(*map, "onExit"));
    EXPECT_FALSE(chapterMap);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vek
