/*
 * Checks the node tree: child order, parent links, stage events, lifetime, geometry, the text dump
 * and label measuring. Most of it rests on two ideas. A node takes part in events, actions and
 * timers while its tree is running, that is, attached to the live scene. Leaving the tree either
 * keeps these attachments paused or, with clean-up, drops them for the whole subtree. Parents own
 * their children, while a child's link to its parent and a registered callback's link to its node
 * do not keep the other alive.
 */
#include <gtest/gtest.h>

#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "host/engine/Layer.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scheduler.h"
#include "host/engine/Sprite.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

// Lists the tags in the order the parent stores its children, which is the order under test.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Ref<Node>& c : parent.getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST(NodeTree, ChildrenOrderByZThenInsertion) {
    EngineKit kit;
    auto parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    // The z values are 5, -1, 5 and 0 for tags 1 to 4. Sorted they give -1, 0, 5, 5, and the two
    // equals, tags 1 and 3, keep the order in which they were added.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    parent->reorderChild(parent->getChildByTag(1), 5);  // a reordered child goes after its equals
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 3, 1}));
    // Setting z on the child must re-sort the parent's list too: with z 9 tag 2 moves from first
    // to last.
    parent->getChildByTag(2)->setZOrder(9);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 3, 1, 2}));

    parent->removeChildByTag(3);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(parent->getChildByTag(3), nullptr);
    EXPECT_EQ(parent->getChildByTag(kNoTag), nullptr);
}

TEST(NodeTree, RefusesSecondParentAndCycles) {
    EngineKit kit;
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    auto other = Node::create();
    // A refused addChild() changes neither side: the node stays with its first parent and the
    // other gains no child.
    other->addChild(b);  // already has a parent
    EXPECT_EQ(b->getParent(), a.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // Since b is already below a, accepting this would close a loop of nodes that own each other.
    b->addChild(a);  // its own ancestor
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_TRUE(kit.logContains("addChild"));
}

struct EventLog : Layer {
    std::vector<std::string> events;
    // The second argument carries the event as an object, and its "name" is what gets logged.
    void onEvent(const Args& args) { events.push_back(args.value(1)["name"].asString()); }
};

TEST(NodeTree, EnterAndExitEventsFollowTheRunningTree) {
    EngineKit kit;
    auto screen = std::make_shared<EventLog>();
    auto child = std::make_shared<EventLog>();
    screen->registerScriptHandler(register_(screen, &EventLog::onEvent));
    child->registerScriptHandler(register_(child, &EventLog::onEvent));
    screen->addChild(child);
    EXPECT_FALSE(screen->isRunning());

    kit.scene()->addChild(screen);
    EXPECT_TRUE(screen->isRunning());
    EXPECT_TRUE(child->isRunning());
    // Without clean-up the handlers stay registered, so the second stay on the stage is logged as
    // well.
    screen->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    kit.scene()->addChild(screen);
    // The exit event goes out before clean-up drops the handler; in the other order the fourth
    // entry would be lost.
    screen->removeFromParentAndCleanup(true);
    EXPECT_EQ(screen->events, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
    EXPECT_EQ(child->events, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));

    kit.scene()->addChild(screen);  // clean-up dropped the handler: no more events
    EXPECT_EQ(screen->events.size(), 4u);
}

// Holds the findings outside the node, because the node no longer exists when the test reads them.
struct RemovalProbe {
    int calls = 0;
    bool parentGoneInside = false;
    int tagAfterRemoval = 0;
};

struct SelfRemover : Layer {
    // Not owned: the probe belongs to the test and must outlive the node.
    RemovalProbe* probe = nullptr;
    void onTap(const Args&) {
        ++probe->calls;
        removeFromParentAndCleanup(true);
        probe->parentGoneInside = getParent() == nullptr;
        probe->tagAfterRemoval = getTag();  // still alive: the running callback holds it
    }
};

TEST(NodeLifetime, RemovalInsideOwnCallbackKeepsTheNodeUntilItReturns) {
    EngineKit kit;
    RemovalProbe probe;
    WeakRef<SelfRemover> weak;
    Callback tap;
    {
        auto node = std::make_shared<SelfRemover>();
        node->probe = &probe;
        node->setTag(42);
        weak = node;
        // The callback outlives this block but does not own the node. If it did, the weak
        // reference would never expire and the second call would still reach onTap().
        tap = register_(node, &SelfRemover::onTap);
        kit.scene()->addChild(node);  // the scene is the only owner now
    }
    ASSERT_FALSE(weak.expired());
    tap();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.parentGoneInside);
    EXPECT_EQ(probe.tagAfterRemoval, 42);
    EXPECT_TRUE(weak.expired());  // gone once the callback returned
    tap();                        // and a later call is dropped
    EXPECT_EQ(probe.calls, 1);
}

TEST(NodeLifetime, AChildHeldElsewhereForgetsAParentThatIsGone) {
    EngineKit kit;
    // The test owns this node itself. When the block ends, screen and root are destroyed but the
    // member lives on, and its parent link has to read as null instead of pointing at freed
    // memory.
    const Ref<Node> member = Node::create();
    {
        auto screen = Layer::create();
        auto root = Node::create();
        screen->addChild(root);
        root->addChild(member);
    }
    EXPECT_EQ(member->getParent(), nullptr);
    EXPECT_EQ(member->getParentRef(), nullptr);
    member->removeFromParentAndCleanup(true);  // nothing to leave
    auto next = Node::create();
    next->addChild(member);
    EXPECT_EQ(member->getParent(), next.get());
}

TEST(NodeLifetime, CleanUpStopsActionsTimersAndCallbacksOfTheSubtree) {
    EngineKit kit;
    auto screen = Layer::create();
    auto item = MenuItem::create(Callback([](const Args&) {}));
    auto deep = Node::create();
    screen->addChild(item);
    item->addChild(deep);
    kit.scene()->addChild(screen);

    int fired = 0;
    // The action would fire after 1 s and the timer every 0.5 s, so the two-second step after the
    // screen returns to the stage is long enough to expose either of them. Both hang on a
    // grandchild, which shows that clean-up goes all the way down.
    deep->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++fired; })}));
    deep->schedule(Callback([&](const Args&) { ++fired; }), 0.5);
    screen->registerScriptTouchHandler(Callback([&](const Args&) { ++fired; }));
    ASSERT_EQ(deep->numberOfRunningActions(), 1u);

    screen->removeFromParentAndCleanup(true);
    EXPECT_EQ(deep->numberOfRunningActions(), 0u);
    EXPECT_EQ(kit.runtime().get<Scheduler>().count(), 0u);
    EXPECT_FALSE(item->activate());  // its callback is gone
    kit.scene()->addChild(screen);
    kit.step(2);
    EXPECT_EQ(fired, 0);

    // Without clean-up the actions only pause and go on once the node runs again.
    auto kept = Node::create();
    kit.scene()->addChild(kept);
    kept->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++fired; })}));
    // Half of the one-second delay passes here. The 5 s off the stage do not count, and the last
    // 0.5 s complete the delay, so the call comes exactly then.
    kit.step(0.5);
    kept->removeFromParentAndCleanup(false);
    kit.step(5);
    EXPECT_EQ(fired, 0);
    kit.scene()->addChild(kept);
    kit.step(0.5);
    EXPECT_EQ(fired, 1);
}

TEST(NodeGeometry, BoundingBoxesHonourAnchorScaleAndIgnoreAnchor) {
    EngineKit kit;
    auto parent = Node::create();
    parent->setPosition(100, 50);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5, 0.5});
    child->setPosition(10, 10);
    child->setScale(2);
    parent->addChild(child);

    // Scale 2 makes the 40 by 20 node 80 by 40. Its centre is at (10, 10), so the bottom-left
    // corner is (10 - 40, 10 - 20) = (-30, -10). The parent's (100, 50) moves that to (70, 40) in
    // the world.
    EXPECT_EQ(child->boundingBox(), (Rect{{-30, -10}, {80, 40}}));
    EXPECT_EQ(child->worldBoundingBox(), (Rect{{70, 40}, {80, 40}}));
    // Going back, the offset from the corner is divided by the scale: ((110 - 70) / 2, (60 - 40) /
    // 2) = (20, 10). That is the anchor point in node units, so the AR variant, which measures
    // from the anchor, gives (0, 0).
    EXPECT_EQ(child->convertToNodeSpace({110, 60}), (Point{20, 10}));
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), (Point{70, 40}));
    EXPECT_EQ(child->convertToNodeSpaceAR({110, 60}), (Point{0, 0}));

    child->setScale(1);
    child->ignoreAnchorPointForPosition(true);  // the position is the bottom-left corner
    EXPECT_EQ(child->boundingBox(), (Rect{{10, 10}, {40, 20}}));

    auto turned = Node::create();
    turned->setContentSize({10, 20});
    // A clockwise quarter turn about the bottom-left corner takes (x, y) to (y, -x): the far
    // corner (10, 20) goes to (20, -10). The box is therefore 20 wide, 10 high and lies below the
    // origin. Sine and cosine round, hence the tolerances.
    turned->setRotation(90);  // clockwise
    const Rect box = turned->boundingBox();
    EXPECT_NEAR(box.minX(), 0, 1e-9);
    EXPECT_NEAR(box.minY(), -10, 1e-9);
    EXPECT_NEAR(box.size.width, 20, 1e-9);
    EXPECT_NEAR(box.size.height, 10, 1e-9);
}

TEST(NodeDescribe, DumpsTheSubtreeDeterministically) {
    EngineKit kit;
    auto root = Node::create();
    root->setName("root");
    auto label = Label::create("hi", "font.ttf", 20);
    label->setPosition(1.5, 2);
    root->addChild(label, 0, 3);
    auto sprite = Sprite::createWithSpriteFrameName("a.png");
    sprite->setVisible(false);
    root->addChild(sprite, -1);
    // Children follow in z order, so the sprite at -1 comes before the label at 0. Name, tag and
    // the hidden mark appear just where they are set.
    EXPECT_EQ(root->describe(),
              "Node name=\"root\" pos=(0,0)\n"
              "  Sprite pos=(0,0) hidden frame=\"a.png\"\n"
              "  Label tag=3 pos=(1.5,2) text=\"hi\"\n");
}

TEST(Label, MeasuresAsciiHalfWideAndOtherCharactersFullWide) {
    struct Case {
        const char* text;
        double size;
        Size expect;
    };
    // A half-wide glyph takes half the font size and a full-wide one all of it: "abcd" at 20 is 4
    // * 10 = 40, and the mixed text at 10 is 5 + 10 = 15. With a line break the widest line sets
    // the width and each line adds the font size to the height.
    const Case cases[] = {
        {"", 20, {0, 0}},
        {"abcd", 20, {40, 20}},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", 20, {40, 20}},  // two Chinese characters
        {"a\xe4\xbd\xa0", 10, {15, 10}},
        {"ab\nabcd", 10, {20, 20}},
    };
    EngineKit kit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Label::create(c.text, "", c.size)->getContentSize(), c.expect);
    }
    // At size 10 a glyph is 5 wide, so 20 holds four. Ten letters break into 4, 4 and 2, three
    // lines of 10.
    auto wrapped = Label::create("abcdefghij", "", 10, Size{20, 0}, TextHAlignment::Left);  // 4 glyphs per line
    EXPECT_EQ(wrapped->getContentSize(), (Size{20, 30}));
}

}  // namespace
}  // namespace vek
