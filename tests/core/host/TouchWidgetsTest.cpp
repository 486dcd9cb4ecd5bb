/*
 * Drives scroll lists, pages, clips and buttons with simulated touches and checks who receives
 * them and how far the content moves. Touches go in through the kit in screen coordinates and come
 * back as callbacks that the tests count or collect. The two world structs build a scene whose
 * geometry the expected numbers rest on, so a change to a size or position there shifts the touch
 * points in the tests that use it.
 */
#include <gtest/gtest.h>

#include "core/host/AutoScrollView.h"
#include "core/host/CCScrollMenuEx.h"
#include "core/host/ClipNode.h"
#include "core/host/SpriteButton.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Layer.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

// Sends two moves, the first to the midpoint, so the widget sees a path and not a single jump.
// With equal end points it is a touch that never moves.
void drag(testkit::EngineKit& kit, Point from, Point to) {
    kit.touchBegan(from.x, from.y);
    kit.touchMoved((from.x + to.x) / 2, (from.y + to.y) / 2);
    kit.touchMoved(to.x, to.y);
    kit.touchEnded(to.x, to.y);
}

// A list area at (100, 100), 200 x 100, showing the top row of three 100-high rows.
struct ScrollMenuWorld {
    // Members are built in declaration order, so the kit exists before the view and menu are
    // created and outlives them.
    testkit::EngineKit kit;
    Ref<ScrollView> view = ScrollView::create({200, 100});
    Ref<CCScrollMenuEx> menu = CCScrollMenuEx::create();
    std::vector<int> taps;

    explicit ScrollMenuWorld(bool withRect = true) {
        view->setDirection(ScrollDirection::Vertical);
        view->setPosition(100, 100);
        view->setContentSize({200, 300});
        view->setContentOffset({0, -200});
        menu->setPosition(0, 0);
        for (int row = 1; row <= 3; ++row) {
            // The callback holds this, so a world must stay where it was built; a copy would still
            // report its taps to the first one.
            Ref<MenuItem> item = MenuItem::create(Callback([this](const Args& a) { taps.push_back(a.integer(1)); }));
            item->setContentSize({200, 100});
            // Row centres lie at 250, 150 and 50 in the content. With the view at y 100 and an
            // offset of -200, row 1 is centred at 100 - 200 + 250 = 150 on the screen and row 2 at
            // 50, below the list area.
            item->setPosition(100, 350 - 100 * row);
            item->setTag(row);
            menu->addChild(item);
        }
        view->addChild(menu);
        kit.scene()->addChild(view);
        if (withRect) menu->setTouchRect(Rect{{100, 100}, {200, 100}});
    }
};

TEST(CCScrollMenuEx, TakesTapsOnlyInsideItsTouchRectangle) {
    ScrollMenuWorld w;
    w.kit.touch(200, 150);  // row 1, shown
    w.kit.touch(200, 50);   // row 2, scrolled out below the list area
    EXPECT_EQ(w.taps, (std::vector<int>{1}));

    ScrollMenuWorld plain(false);
    plain.kit.touch(200, 50);
    EXPECT_EQ(plain.taps, (std::vector<int>{2})) << "without a rectangle the hidden row takes the tap";
}

TEST(CCScrollMenuEx, ADragOnARowScrollsTheListAndTapsNothing) {
    ScrollMenuWorld w;
    // The finger goes up by 60, so the offset goes from -200 to -140.
    drag(w.kit, {200, 120}, {200, 180});
    EXPECT_TRUE(w.taps.empty());
    EXPECT_DOUBLE_EQ(w.view->getContentOffset().y, -140);
    // a small wobble is still a tap
    w.kit.touchBegan(200, 150);
    w.kit.touchMoved(203, 155);
    w.kit.touchEnded(203, 155);
    ASSERT_EQ(w.taps.size(), 1u);
}

struct PagingWorld {
    testkit::EngineKit kit;
    Ref<AutoScrollView> view;
    int ends = 0;

    PagingWorld(ScrollDirection direction, Size viewSize, Size page, Size content) : view(AutoScrollView::create(viewSize)) {
        view->setDirection(direction);
        view->setCellSize(page);
        view->setContentSize(content);
        // Starts a vertical list at its top. Content is measured from the bottom, so the top shows
        // at the lowest offset: view height minus content height, for example 200 - 500 = -300.
        if (direction == ScrollDirection::Vertical) view->setContentOffset(view->minContainerOffset());
        view->setTouchEndCallback(Callback([this](const Args& a) {
            EXPECT_EQ(a.as<AutoScrollView>(1), view);
            ++ends;
        }));
        kit.scene()->addChild(view);
    }
};

TEST(AutoScrollView, HorizontalDragsMoveOnePageAndTellTheDirection) {
    PagingWorld w(ScrollDirection::Horizontal, {300, 100}, {300, 100}, {900, 100});
    EXPECT_EQ(w.view->pageCount(), 3);
    struct Step {
        Point from, to;
        int direction, page;
    };
    // The steps share one view, so each starts on the page the last one left: 0, 1, 2, 2, 1, 1.
    // The direction reports the swipe and not the result, so the third step still says forward
    // though the page stays at 2.
    const Step steps[] = {
        {{250, 50}, {100, 50}, AutoScrollView::kMoveForward, 1},
        {{250, 50}, {200, 50}, AutoScrollView::kMoveForward, 2},  // a short swipe is a page too
        {{250, 50}, {10, 50}, AutoScrollView::kMoveForward, 2},   // no page after the last
        {{100, 50}, {250, 50}, AutoScrollView::kMoveBack, 1},
        {{150, 50}, {150, 50}, AutoScrollView::kNoMove, 1},
    };
    int ends = 0;
    for (const Step& s : steps) {
        drag(w.kit, s.from, s.to);
        // The end callback comes once per touch, even for the last step, where the finger never
        // moves and no page turns.
        EXPECT_EQ(++ends, w.ends);
        EXPECT_EQ(w.view->getMoveDirect(), s.direction);
        EXPECT_EQ(w.view->currentPage(), s.page);
        EXPECT_DOUBLE_EQ(w.view->getContentOffset().x, -300.0 * s.page);
    }
}

TEST(AutoScrollView, AVerticalListPagesDownFromItsTopByRows) {
    // The view shows two rows but a page is one row of 100, so a swipe moves the list by one row
    // and not by a screenful.
    PagingWorld w(ScrollDirection::Vertical, {100, 200}, {100, 100}, {100, 500});
    EXPECT_DOUBLE_EQ(w.view->getContentOffset().y, -300);
    EXPECT_EQ(w.view->currentPage(), 0);
    // The 150 of finger travel settles on one whole row, from -300 to -200; the 50 back below is
    // rounded up to a row as well.
    drag(w.kit, {50, 20}, {50, 170});  // finger up: later rows come into view
    EXPECT_EQ(w.view->getMoveDirect(), AutoScrollView::kMoveForward);
    EXPECT_DOUBLE_EQ(w.view->getContentOffset().y, -200);
    drag(w.kit, {50, 170}, {50, 120});
    EXPECT_EQ(w.view->getMoveDirect(), AutoScrollView::kMoveBack);
    EXPECT_DOUBLE_EQ(w.view->getContentOffset().y, -300);
}

TEST(AutoScrollView, ATouchOutsideTheViewIsNotItsAndAClosedViewCallsNothing) {
    PagingWorld w(ScrollDirection::Horizontal, {300, 100}, {300, 100}, {900, 100});
    // The view is 100 high, so a drag at y 150 passes above it.
    drag(w.kit, {250, 150}, {100, 150});
    EXPECT_EQ(w.ends, 0);
    // The touch starts inside the view, which then leaves the scene before the finger lifts. The
    // end must not be reported to a screen that has closed.
    w.kit.touchBegan(250, 50);
    w.view->removeFromParent();
    w.kit.touchEnded(100, 50);
    EXPECT_EQ(w.ends, 0);
}

TEST(ClipNode, TouchesOutsideItsRectangleDoNotReachItsChildren) {
    testkit::EngineKit kit;
    // Added before the clip, so it lies beneath it and sees just the touches the clip and its
    // button let through.
    Ref<Layer> below = Layer::create();
    int belowTouches = 0;
    below->registerScriptTouchHandler(Callback([&](const Args& a) { belowTouches += a.text(1) == "began"; }));
    kit.scene()->addChild(below);

    Ref<ClipNode> clip = ClipNode::create({100, 100});
    clip->setPosition(200, 200);
    Ref<ControlButton> button = ControlButton::create();
    button->setContentSize({300, 300});  // overhangs the clip on every side
    // The button spans 100 to 400 on the screen while the clip shows 200 to 300, so (350, 350) is
    // on the button but outside the clip. After the move to 300 the clip covers 300 to 400, and
    // the same point presses the button.
    button->setPosition(50, 50);
    int presses = 0;
    button->setCallback(Callback([&](const Args&) { ++presses; }));
    clip->addChild(button);
    kit.scene()->addChild(clip);

    kit.touch(250, 250);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(belowTouches, 0);
    kit.touch(350, 350);  // on the button, outside the clip
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(belowTouches, 1);
    clip->setPosition(300, 300);  // the rectangle moves with the node
    kit.touch(350, 350);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(clip->clipRect(), (Rect{{300, 300}, {100, 100}}));
}

TEST(SpriteButton, AShortTapCallsItsCallbackUnlessNotNeeded) {
    for (const bool need : {true, false}) {
        SCOPED_TRACE(need);
        testkit::EngineKit kit;
        Ref<Sprite> sprite = Sprite::create();
        sprite->setContentSize({80, 80});
        std::vector<std::string> calls;
        // Tags each call with its name and the button's tag, so one list shows both which
        // callbacks ran and in what order.
        const auto note = [&](const char* what) {
            return Callback([&calls, what](const Args& a) { calls.push_back(what + std::to_string(a.integer(1))); });
        };
        Ref<SpriteButton> button = SpriteButton::createByQul(sprite, note("begin"), note("end"), note("tap"));
        button->setTag(7);
        button->setPosition(100, 100);
        button->setIsNeedSingleClick(need);
        kit.scene()->addChild(button);

        kit.touch(100, 100);
        // This press is held past the long-press time, so it gives begin and end but no tap. The
        // touch before it was short and gives the tap, or nothing when single clicks are not
        // needed.
        kit.touchBegan(100, 100);
        kit.stepFor(SpriteButton::kLongPressSeconds + 0.1);
        kit.touchEnded(100, 100);
        const std::vector<std::string> expected =
            need ? std::vector<std::string>{"tap7", "begin7", "end7"} : std::vector<std::string>{"begin7", "end7"};
        EXPECT_EQ(calls, expected);
    }
}

}  // namespace
}  // namespace vek
