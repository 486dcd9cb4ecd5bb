/*
 * Sends touches through a scene held by the test kit and reads who got them from a log that the
 * recording layers append to as they are called. The first tests fix the order in which handlers
 * are offered a touch and what a swallowing claim does to that offer. The menu tests share a
 * fixture with a plain recording layer under the menu, so a touch the menu leaves alone shows up
 * in the log. The last tests turn to a scroll view, dragged by touches and then moved by a timed
 * slide that the kit steps forward.
 */
#include <gtest/gtest.h>

#include "host/engine/Layer.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemImage.h"
#include "host/engine/ScrollView.h"
#include "host/engine/TouchDispatcher.h"
#include "host/ui/VekDialogLayer.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

// A layer whose touch callback records "<name>:<phase>".
Ref<Layer> recorder(std::vector<std::string>& log, const std::string& name, int priority, bool swallows) {
    auto layer = Layer::create();
    // The log is captured by reference and must outlive the touches sent to the layer; the name is
    // copied, since callers pass temporaries. Argument 1 carries the phase.
    layer->registerScriptTouchHandler(Callback([&log, name](const Args& a) { log.push_back(name + ":" + a.text(1)); }),
                                      priority, swallows);
    return layer;
}

TEST(Touch, LowerPriorityFirstAndASwallowingClaimStopsTheOffer) {
    EngineKit kit;
    std::vector<std::string> log;
    // Added first but with the higher number, so the log shows that priority decides: -10 is asked
    // before 0.
    kit.scene()->addChild(recorder(log, "late", 0, false));
    kit.scene()->addChild(recorder(log, "early", -10, false));
    kit.touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"early:began", "late:began", "early:ended", "late:ended"}));

    log.clear();
    // The two earlier recorders are still in the scene; -127 comes before both, and its claim
    // keeps the whole touch from them, not just the began phase.
    kit.scene()->addChild(recorder(log, "modal", -127, true));
    kit.touchBegan(10, 10);
    kit.touchMoved(20, 20);
    kit.touchEnded(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"modal:began", "modal:moved", "modal:ended"}));
}

TEST(Touch, EqualPrioritiesGoTopmostFirstAndHiddenNodesTakeNone) {
    EngineKit kit;
    std::vector<std::string> log;
    auto below = recorder(log, "below", 0, true);
    auto above = recorder(log, "above", 0, true);
    // Added first yet with z-order 5 against 1, so a win for "above" comes from its z-order and
    // not from the order of adding.
    kit.scene()->addChild(above, 5);
    kit.scene()->addChild(below, 1);
    kit.touch(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:ended"}));

    log.clear();
    auto holder = Node::create();
    // Priority -50 would put this layer first, but its parent is hidden: a handler is passed over
    // when an ancestor is invisible, not just the node itself.
    holder->addChild(recorder(log, "inHidden", -50, true));
    holder->setVisible(false);
    kit.scene()->addChild(holder);
    above->setVisible(false);
    kit.touch(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST(Touch, HandlersArrivingDuringATouchAreNotOfferedIt) {
    EngineKit kit;
    std::vector<std::string> log;
    auto layer = recorder(log, "l", 0, false);
    kit.scene()->addChild(layer);
    kit.touchBegan(5, 5);
    auto other = recorder(log, "late", -1, false);  // arrives after began: not offered this touch
    kit.scene()->addChild(other);
    // Priority -1 would rank the newcomer ahead of "l", so its absence even from the ended phase
    // comes from its late arrival alone.
    kit.touchEnded(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"l:began", "l:ended"}));
}

// The item's callback captures `this`, so the fixture has to stay where it was built.
struct MenuFixture {
    EngineKit kit;
    std::vector<std::string> log;
    Ref<MenuItemImage> item;
    Ref<Menu> menu;
    Args lastArgs;

    MenuFixture() {
        // Does not swallow and sits below the menu: an "under" entry in the log means the menu did
        // not claim the touch.
        kit.scene()->addChild(recorder(log, "under", 0, false));
        item = MenuItemImage::create("b.png", "b_sel.png", Callback([this](const Args& a) {
                                         lastArgs = a;
                                         log.push_back("item");
                                     }));
        item->setContentSize({50, 50});
        item->setPosition(100, 100);  // covers 75..125
        menu = Menu::create();
        // With the menu at the origin, the item's position is also its place in the scene, which
        // the touch points in the tests rely on.
        menu->setPosition(0, 0);
        // The tag 9 comes back as argument 1 of the item's callback, the item itself as argument
        // 2.
        menu->addChild(item, 0, 9);
        kit.scene()->addChild(menu);
    }
};

TEST(Touch, MenuFiresItsItemWhenTheTouchEndsOnIt) {
    MenuFixture f;
    f.kit.touch(110, 90);
    EXPECT_EQ(f.log, (std::vector<std::string>{"item"}));  // the menu swallowed the touch
    EXPECT_EQ(f.lastArgs.integer(1), 9);
    EXPECT_EQ(f.lastArgs.as<MenuItemImage>(2), f.item);

    f.log.clear();
    f.kit.touchBegan(110, 90);
    EXPECT_TRUE(f.item->isSelected());
    EXPECT_EQ(f.item->shownFrame(), "b_sel.png");
    // (300, 300) lies outside 75..125, so the touch ends without firing the item and its selection
    // is dropped.
    f.kit.touchMoved(300, 300);
    f.kit.touchEnded(300, 300);
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(f.item->isSelected());
}

TEST(Touch, DisabledOrHiddenItemsLetTheTouchThrough) {
    MenuFixture f;
    f.item->setEnabled(false);
    f.kit.touch(100, 100);
    f.item->setEnabled(true);
    f.item->setVisible(false);
    f.kit.touch(100, 100);
    EXPECT_EQ(f.log, (std::vector<std::string>{"under:began", "under:ended", "under:began", "under:ended"}));
}

TEST(Touch, AModalDialogBlocksWhatLiesBelowButNotItsOwnMenu) {
    MenuFixture f;
    auto dialog = VekDialogLayer::create();
    int pressed = 0;
    auto ok = MenuItemImage::create("ok.png", "", Callback([&](const Args&) { ++pressed; }));
    ok->setContentSize({40, 40});
    ok->setPosition(480, 320);
    auto menu = Menu::create({ok});
    menu->setPosition(0, 0);
    dialog->addChild(menu);
    f.kit.scene()->addChild(dialog, 100);

    f.kit.touch(100, 100);  // the menu of the hub below sits at the same priority, but under the dialog
    f.kit.touch(480, 320);
    // Neither the item beneath nor "under" logged anything, so the dialog held back both touches,
    // while the second still reached the dialog's own button.
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(pressed, 1);
}

TEST(Touch, ScrollViewDragsWithinItsBounds) {
    EngineKit kit;
    auto view = ScrollView::create({100, 100});
    view->setDirection(ScrollDirection::Vertical);
    view->setContentSize({100, 300});
    view->setPosition(10, 10);
    kit.scene()->addChild(view);
    // The lowest offset is view height less content height, 100 - 300 = -200. As y grows upwards,
    // the upper edges of content and view then meet.
    view->setContentOffset({0, view->minContainerOffset().y});  // top of the content
    EXPECT_EQ(view->getContentOffset(), (Point{0, -200}));
    EXPECT_EQ(view->getContentSize(), (Size{100, 300}));

    kit.touchBegan(50, 50);
    kit.touchMoved(70, 120);  // vertical only
    kit.touchEnded(70, 120);
    // The finger rose by 120 - 50 = 70, so -200 + 70 = -130; the 20 sideways are dropped.
    EXPECT_EQ(view->getContentOffset(), (Point{0, -130}));
    kit.touchBegan(50, 20);
    kit.touchMoved(50, 500);
    kit.touchEnded(50, 500);
    // A rise of 480 from -130 would give 350, so the offset stops at its upper bound, 0.
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
    kit.touchBegan(500, 500);  // outside the view: not taken
    kit.touchMoved(500, 100);
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
}

TEST(Touch, ScrollViewSlidesToAnOffsetAndAnImmediateOffsetEndsTheSlide) {
    EngineKit kit;
    auto view = ScrollView::create({100, 100});
    view->setDirection(ScrollDirection::Horizontal);
    view->setContentSize({400, 100});
    kit.scene()->addChild(view);
    view->setContentOffsetInDuration({-200, 0}, 0.5);
    kit.stepFor(0.25);
    // Half of the 0.5 seconds gives half of the way to -200, so the slide is linear; the tolerance
    // allows for rounding in the steps.
    EXPECT_NEAR(view->getContentOffset().x, -100, 1e-6);
    kit.stepFor(0.25);
    EXPECT_EQ(view->getContentOffset(), (Point{-200, 0}));

    view->setContentOffsetInDuration({0, 0}, 0.5);
    kit.stepFor(0.25);
    view->setContentOffset({-50, 0});
    // Long enough for the second slide to have reached 0 if setting the offset had not ended it.
    kit.stepFor(0.5);
    EXPECT_EQ(view->getContentOffset(), (Point{-50, 0}));
}

}  // namespace
}  // namespace vek
