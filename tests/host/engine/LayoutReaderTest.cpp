/*
 * Checks how layout files become node trees and how their timelines play. A path is resolved
 * against the search roots, read with limits on location, size and node count, and built into
 * nodes together with lists of named members and callbacks; a file that fails gives null and a
 * logged warning. With animations on, the tree also gets an AnimationManager, which advances by
 * the kit's clock steps while the holder is on the stage. Some tests write their own layout files
 * into a temporary directory and add it as a search root before opening them.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "host/engine/Label.h"
#include "host/engine/MenuItemImage.h"
#include "host/engine/Sprite.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/CCBINode.h"
#include "host/layout/LayoutCache.h"
#include "host/layout/LayoutReader.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

// Keeps order and duplicates, so a comparison also shows a name that was reported twice or out of
// place.
std::vector<std::string> namesOf(const std::vector<LayoutMember>& members) {
    std::vector<std::string> names;
    for (const auto& m : members) names.push_back(m.name);
    return names;
}

TEST(LayoutReader, BuildsTheTreeAndReportsMembersAndCallbacksInDocumentOrder) {
    EngineKit kit;
    auto reader = LayoutReader::open("test/binding.ccbi");
    ASSERT_NE(reader, nullptr);
    // Repeated names are reported once per node and not merged: m_title comes twice. The name
    // onClash is in this list and in the callbacks below, so the two lists do not exclude each
    // other.
    EXPECT_EQ(namesOf(reader->members()), (std::vector<std::string>{"m_title", "m_icon", "m_title", "onClash", "btnOk"}));
    std::vector<std::string> callbacks;
    for (const auto& c : reader->callbacks()) callbacks.push_back(c.name);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"onSure", "onClash", "onMissing", "onAdded"}));

    // Index 0 is the first of the two m_title entries, hence the text "first".
    auto title = std::dynamic_pointer_cast<Label>(reader->members()[0].node);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "first");
    EXPECT_EQ(title->getPosition(), (Point{480, 500}));
    auto ok = std::dynamic_pointer_cast<MenuItemImage>(reader->callbacks()[0].control);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTag(), 11);
    EXPECT_EQ(ok->getContentSize(), (Size{100, 40}));
    EXPECT_EQ(reader->root()->getChildrenCount(), 5u);
}

TEST(LayoutReader, UnreadableFilesGiveNoReaderAndAWarning) {
    // The warning is a piece of the expected log text, so some cases give the full message and
    // others just its beginning.
    struct Case {
        const char* path;
        const char* warning;
    };
    const Case cases[] = {
        {"test/absent.ccbi", "layout not found: test/absent.ccbi"},
        {"test/malformed.ccbi", "layout malformed: test/malformed.ccbi"},
        {"test/noroot.ccbi", "layout malformed: test/noroot.ccbi"},
        {"", "layout not found"},
        {"/etc/passwd", "layout refused: \"/etc/passwd\""},
        {"../layouts/test/dialog.ccbi", "layout refused"},
        {"test/../../../etc/hosts", "layout refused"},
        {"test\\..\\x.ccbi", "layout refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh kit for each case keeps a warning logged by an earlier path from satisfying the
        // check for this one.
        EngineKit kit;
        EXPECT_EQ(LayoutReader::open(c.path), nullptr);
        EXPECT_EQ(LayoutReader::readNode(c.path), nullptr);
        EXPECT_TRUE(kit.logContains(c.warning));
    }
}

TEST(LayoutReader, RegisteredKindsAreBuiltByTheirMakerAndTheEnginesOwnStay) {
    EngineKit kit;
    // This maker reads just the label's own members. Position and content size are applied by the
    // reader after the maker returns, which is why the badge ends up at (5, 6) with size 30 by 30.
    registerLayoutKind("TestBadge", {[](ValueRef d) -> Ref<Node> {
                                         auto label = std::make_shared<Label>();
                                         readLabelMembers(*label, d);
                                         return label;
                                     }});
    // The trailing true marks the kind as measured: the size set by the maker, 1 by 2, is kept
    // instead of being overwritten by the common members.
    registerLayoutKind("TestMeasured", {[](ValueRef) -> Ref<Node> {
                                            auto node = Node::create();
                                            node->setContentSize({1, 2});
                                            return node;
                                        },
                                        true});
    // Registering a name the engine already has must change nothing; if this maker won, the third
    // member would be a plain Node and the cast to Label below would give null.
    registerLayoutKind("Label", {[](ValueRef) { return Node::create(); }});
    auto reader = LayoutReader::open("test/registered.ccbi");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->members().size(), 3u);
    auto badge = std::dynamic_pointer_cast<Label>(reader->members()[0].node);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getString(), "7");
    EXPECT_EQ(badge->getPosition(), (Point{5, 6}));
    EXPECT_EQ(badge->getContentSize(), (Size{30, 30})) << "the common members follow the maker";
    EXPECT_EQ(reader->members()[1].node->getContentSize(), (Size{1, 2})) << "a measured kind keeps its size";
    auto label = std::dynamic_pointer_cast<Label>(reader->members()[2].node);
    ASSERT_NE(label, nullptr) << "an engine kind is not replaced";
    EXPECT_EQ(label->getContentSize(), (Size{10, 10}));
    EXPECT_FALSE(kit.logContains("unknown node kind"));
}

TEST(LayoutReader, AFileOverSixteenMegabytesIsMalformed) {
    EngineKit kit;
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vek_layouts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "big.ccbi.json") << R"({"root": {}})"; }
    // 16u << 20 is 16,777,216 bytes, so the file is one byte longer than sixteen megabytes.
    std::filesystem::resize_file(dir / "big.ccbi.json", (16u << 20) + 1);  // sparse
    // The new root lets the bare name "big.ccbi" resolve to big.ccbi.json in the temporary
    // directory.
    kit.runtime().get<LayoutCache>().addSearchPath(dir.string());
    EXPECT_EQ(LayoutReader::open("big.ccbi"), nullptr);
    EXPECT_TRUE(kit.logContains("layout malformed: big.ccbi"));
    std::filesystem::remove_all(dir);
}

TEST(LayoutReader, OneLoadBuildsABoundedNumberOfNodesAndStaysInsideItsRoots) {
    EngineKit kit;
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("vek_layout_bounds_" + std::to_string(::getpid()));
    const std::filesystem::path dir = base / "root";
    std::filesystem::create_directories(dir);
    // Writes a layout whose root holds the same child text count times. The comma goes before each
    // copy but the first, which keeps the JSON array valid.
    const auto write = [&](const std::string& name, const std::string& child, int count) {
        std::string children;
        for (int k = 0; k < count; ++k) children += (k ? ", " : "") + child;
        std::ofstream(dir / (name + ".ccbi.json")) << R"({"root": {"children": [)" + children + "]}}";
    };
    // A leaf is its root plus 100 children, 101 nodes. A mid is 1 + 100 * 101 = 10,101, below the
    // limit of 20,000. A top would be 1 + 100 * 10,101 = 1,010,101. No single file is large, so
    // the limit has to count across nested layouts.
    write("leaf", R"({"kind": "Node"})", 100);
    write("mid", R"({"kind": "Layout", "file": "leaf.ccbi"})", 100);  // 10 101 nodes
    write("top", R"({"kind": "Layout", "file": "mid.ccbi"})", 100);   // a million
    kit.runtime().get<LayoutCache>().addSearchPath(dir.string());

    EXPECT_NE(LayoutReader::open("mid.ccbi"), nullptr);
    EXPECT_EQ(LayoutReader::open("top.ccbi"), nullptr);
    EXPECT_TRUE(kit.logContains("layout malformed: top.ccbi builds more than 20000 nodes"));

    // A link inside the root that leads out of it is not followed.
    { std::ofstream(base / "outside.ccbi.json") << R"({"root": {}})"; }
    // The link's target is a well-formed layout, so the refusal comes from where it lies and not
    // from what it holds. The check happens while the path is resolved, before any reading.
    std::filesystem::create_symlink(base / "outside.ccbi.json", dir / "escape.ccbi.json");
    EXPECT_EQ(kit.runtime().get<LayoutCache>().resolve("escape.ccbi"), "");
    EXPECT_EQ(LayoutReader::open("escape.ccbi"), nullptr);
    std::filesystem::remove_all(base);
}

TEST(LayoutReader, BadNodesBecomePlainNodesAndNestingCannotLoop) {
    EngineKit kit;
    auto root = LayoutReader::readNode("test/nested.ccbi");
    ASSERT_NE(root, nullptr);
    // A bad child is replaced by a plain node and not dropped, so the count of children stays as
    // the document has it.
    ASSERT_EQ(root->getChildrenCount(), 4u);
    auto cell = root->getChildByTag(5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), (Size{200, 100}));  // the nested layout's root
    // The node for the self-reference stays in the tree but gets no content. Without this stop the
    // file would nest itself without end.
    EXPECT_EQ(root->getChildByTag(6)->getChildrenCount(), 0u);  // itself: refused
    EXPECT_STREQ(root->getChildByTag(7)->kind(), "Node");
    EXPECT_TRUE(kit.logContains("unknown node kind \"Mystery\""));
    EXPECT_TRUE(kit.logContains("cannot nest \"test/nested.ccbi\""));
    EXPECT_TRUE(kit.logContains("a node is not an object"));
}

TEST(LayoutReader, ExtraSearchPathsComeFirst) {
    EngineKit kit;
    LayoutCache& cache = kit.runtime().get<LayoutCache>();
    const std::vector<std::string> roots = cache.searchPaths();
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots.front(), std::string(VEK_TEST_DATA_DIR) + "/layouts");
    EXPECT_EQ(cache.resolve("test/cell.ccbi"), std::string(VEK_TEST_DATA_DIR) + "/layouts/test/cell.ccbi.json");
    // This layout is found through a later root: the search goes on when the first root lacks the
    // file.
    EXPECT_NE(LayoutReader::readNode("dialog/c_dialogwait_2.ccbi"), nullptr);  // from the resources
}

TEST(Timelines, RunOnTheClockCompleteChainAndRecordWhatRan) {
    EngineKit kit;
    auto holder = CCBINode::create();
    ASSERT_TRUE(holder->loadCCBIWithAnimation("test/timeline.ccbi"));
    kit.scene()->addChild(holder);
    auto manager = holder->getAnimationManager();
    ASSERT_NE(manager, nullptr);
    // The length of a timeline can be asked before it runs; an unknown name gives 0 and not an
    // error.
    EXPECT_EQ(holder->getAnimationTime("win"), 1.5);
    EXPECT_EQ(holder->getAnimationTime("nothing"), 0);
    std::vector<std::string> completed;
    // The callback gets the name of the finished timeline as its second argument, index 1.
    manager->setCompletedAnimationCallback(Callback([&](const Args& a) { completed.push_back(a.text(1)); }));

    // The timeline starts by this call. The returned action just lasts as long as the timeline, so
    // that a caller can put it into a sequence; it is not run here.
    Ref<Action> wait = holder->runAnimationsReturnTime("win");
    EXPECT_EQ(wait->getDuration(), 1.5);
    EXPECT_EQ(manager->getRunningSequenceName(), "win");
    auto mover = EngineKit::findFirst<Sprite>(holder);
    ASSERT_NE(mover, nullptr);
    // The steps add up to 0.25, 0.5, 1.0 and 1.5 s: the sprite is visible at the first, opaque at
    // the second, at (100, 0) at the third and at (100, 50) when "win" ends.
    kit.step(0.25);
    EXPECT_TRUE(mover->isVisible());
    kit.step(0.25);
    EXPECT_EQ(mover->getOpacity(), 255);
    kit.step(0.5);
    EXPECT_EQ(mover->getPosition(), (Point{100, 0}));
    kit.step(0.5);
    EXPECT_EQ(mover->getPosition(), (Point{100, 50}));
    EXPECT_EQ(completed, (std::vector<std::string>{"win"}));
    // The chained timeline starts in the same step that completes "win", so the next 0.5 s belong
    // to "idle" in full and finish it.
    EXPECT_EQ(manager->getRunningSequenceName(), "idle");  // "next" of win
    kit.step(0.5);
    EXPECT_EQ(mover->getRotation(), 90);
    EXPECT_EQ(completed, (std::vector<std::string>{"win", "idle"}));
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "idle");
    EXPECT_EQ(manager->played(), (std::vector<std::string>{"win", "idle"}));

    manager->runAnimations("lose");
    holder->pauseAnimations();
    kit.step(5);
    EXPECT_EQ(completed.size(), 2u);  // stopped: never completes
    manager->runAnimations("unknown");
    EXPECT_TRUE(kit.logContains("no timeline named \"unknown\""));
    // The record holds win, idle and lose. A timeline is recorded when it starts, even if it is
    // stopped later, while an unknown name leaves no entry.
    EXPECT_EQ(manager->played().size(), 3u);
}

TEST(Timelines, FirstKeyframesTakeEffectWhenTheTimelineStarts) {
    EngineKit kit;
    auto holder = CCBINode::create();
    ASSERT_TRUE(holder->loadCCBIWithAnimation("test/timeline.ccbi"));
    kit.scene()->addChild(holder);
    auto mover = EngineKit::findFirst<Sprite>(holder);
    ASSERT_NE(mover, nullptr);
    // Moves the sprite off the first keyframe's place, so that the jump back to (0, 0) shows the
    // keyframe was applied by the start itself, before any clock step.
    mover->setPosition(40, 40);
    holder->runAnimations("win");
    EXPECT_FALSE(mover->isVisible());
    EXPECT_EQ(mover->getOpacity(), 0);
    EXPECT_EQ(mover->getPosition(), (Point{0, 0}));
    kit.step(0.5);
    EXPECT_TRUE(mover->isVisible());
    EXPECT_EQ(mover->getOpacity(), 255);
    // Halfway in time between (0, 0) at 0 s and (100, 0) at 1.0 s, so the position is interpolated
    // linearly.
    EXPECT_EQ(mover->getPosition(), (Point{50, 0}));
}

TEST(Timelines, AutoPlayStartsAtLoadAndWaitsForTheStage) {
    EngineKit kit;
    auto holder = CCBINode::create();
    ASSERT_TRUE(holder->loadCCBIWithAnimation("test/autoplay.ccbi"));
    auto manager = holder->getAnimationManager();
    EXPECT_EQ(manager->played(), (std::vector<std::string>{"glow"}));
    // The timeline lasts no more than 0.75 s, as the steps below show, so this second would have
    // finished it if its clock ran off the stage.
    kit.step(1);
    EXPECT_EQ(manager->getRunningSequenceName(), "glow");  // not on stage yet
    kit.scene()->addChild(holder);
    kit.step(0.5);
    EXPECT_EQ(manager->getRunningSequenceName(), "glow");
    kit.step(0.25);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "glow");
    // The manager can also be found from the root node, and it is the same object the holder gives
    // out.
    EXPECT_EQ(AnimationManager::forNode(*holder->getRoot()), manager);
}

TEST(Timelines, ReadingWithoutAnimationsKeepsNoManager) {
    EngineKit kit;
    // The second argument turns animations off: the tree is still built, but neither the reader
    // nor the root node has a manager to ask.
    auto reader = LayoutReader::open("test/timeline.ccbi", false);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->animationManager(), nullptr);
    EXPECT_EQ(AnimationManager::forNode(*reader->root()), nullptr);
    EXPECT_FALSE(CCBINode::create()->loadCCBIWithAnimation("test/absent.ccbi"));
}

}  // namespace
}  // namespace vek
