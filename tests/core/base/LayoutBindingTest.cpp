/*
 * Checks how a screen loads a layout file, ties the named nodes to its members and connects the
 * controls to its handlers. The test classes list their names in bindings(), which CCBReaderLoad
 * relies on, so members stay null until a load. Handlers are looked up during that load and not
 * again. The later tests cover what the different base classes do with the loaded root: its size,
 * anchor and position, whether its timelines are kept, and whether the new screen takes touches.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/base/CCBBaseScene.h"
#include "core/base/CCBICellBase.h"
#include "core/base/CCBIContentDialogBase.h"
#include "core/base/CCBIDialogBase.h"
#include "core/base/CCBIDialogWithAni.h"
#include "core/base/CCBIUIBase.h"
#include "core/base/TouchRemoveLayerBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

class BindingDialog : public CCBIDialogBase {
public:
    // Handlers that are to be added by name must be there before the load, so tests that need them
    // call makeScreen and CCBReaderLoad themselves.
    static Ref<BindingDialog> create(const std::string& path) {
        auto dialog = makeScreen<BindingDialog>();
        dialog->CCBReaderLoad(path);
        return dialog;
    }

    Ref<Label> m_title;
    Ref<Label> m_icon;  // the layout's m_icon is a sprite: stays null
    Ref<Node> btnOk;
    std::vector<std::string> calls;
    Args lastArgs;

    void onSure(const Args& args) {
        calls.push_back("onSure");
        lastArgs = args;
    }
    void onClash(const Args&) { calls.push_back("onClash"); }

protected:
    // The type of each member decides what may be bound to it: a node of another kind leaves the
    // member null and is logged.
    void bindings(LayoutBindings& b) override {
        b.member("m_title", m_title);
        b.member("m_icon", m_icon);
        b.member("btnOk", btnOk);
        b.handler("onSure", &BindingDialog::onSure);
        b.handler("onClash", &BindingDialog::onClash);
    }
};

TEST(LayoutBinding, MembersBindInReaderOrderWithTheLaterDuplicateWinning) {
    EngineKit kit;
    auto dialog = BindingDialog::create("test/binding.ccbi");
    ASSERT_NE(dialog->m_title, nullptr);
    // The layout uses this name twice, and the node read later replaces the earlier one.
    EXPECT_EQ(dialog->m_title->getString(), "second");
    EXPECT_EQ(dialog->getNode("m_title"), dialog->m_title);
    EXPECT_EQ(dialog->m_icon, nullptr);
    EXPECT_NE(dialog->getNodeAs<Sprite>("m_icon"), nullptr);  // still bound under its name
    EXPECT_TRUE(kit.logContains("member \"m_icon\" is of kind Sprite"));
    EXPECT_EQ(dialog->getNode("nothing"), nullptr);
    ASSERT_EQ(dialog->layoutRoots().size(), 1u);
    EXPECT_EQ(dialog->layoutRoots()[0]->getParent(), dialog.get());
}

TEST(LayoutBinding, ControlsCallTheirHandlerWithTheControlAtPositionTwo) {
    EngineKit kit;
    auto dialog = BindingDialog::create("test/binding.ccbi");
    kit.scene()->addChild(dialog);
    ASSERT_TRUE(kit.press(*dialog, "onSure"));
    EXPECT_EQ(dialog->calls, (std::vector<std::string>{"onSure"}));
    EXPECT_EQ(dialog->lastArgs.integer(1), 11);  // the control's tag
    // Position 1 carries the tag and position 2 the control itself, so one handler can serve
    // several controls.
    EXPECT_EQ(dialog->lastArgs.as<Node>(2), dialog->btnOk);

    kit.tapNode(*dialog->btnOk);  // the same by touch
    EXPECT_EQ(dialog->calls.size(), 2u);
}

TEST(LayoutBinding, AMemberOfTheSameNameHidesTheHandler) {
    EngineKit kit;
    auto dialog = BindingDialog::create("test/binding.ccbi");
    EXPECT_FALSE(kit.isConnected(*dialog, "onClash"));
    EXPECT_FALSE(kit.isConnected(*dialog, "onMissing"));
    // "onClash" has a method but loses to the member of that name, while "onMissing" and "onAdded"
    // have no handler at all. The names come in a fixed order, so the whole list can be compared.
    EXPECT_EQ(dialog->unconnectedCallbacks(), (std::vector<std::string>{"onClash", "onMissing", "onAdded"}));
    // Pressing an unconnected callback is itself a test failure in the kit, so it is caught here
    // as the expected result.
    EXPECT_NONFATAL_FAILURE(kit.press(*dialog, "onClash"), "connected to the layout callback \"onClash\"");
    EXPECT_TRUE(dialog->calls.empty());
}

TEST(LayoutBinding, HandlersAreLookedUpOnceAtLoad) {
    EngineKit kit;
    auto dialog = makeScreen<BindingDialog>();
    std::vector<std::string> added;
    // Added before the load, so it is found; 14 is the tag of the control.
    dialog->addEventHandler("onAdded", [&](const Args& a) { added.push_back("before:" + std::to_string(a.integer(1))); });
    dialog->addEventHandler("onSure", [&](const Args&) { added.push_back("field beats method"); });
    dialog->CCBReaderLoad("test/binding.ccbi");
    // The lookup is over by now: this name stays unconnected, and the replacement for "onAdded"
    // below does not reach the control either.
    dialog->addEventHandler("onMissing", [&](const Args&) { added.push_back("too late"); });
    dialog->addEventHandler("onAdded", [&](const Args&) { added.push_back("replaced too late"); });

    EXPECT_TRUE(kit.press(*dialog, "onAdded"));
    EXPECT_TRUE(kit.press(*dialog, "onSure"));
    EXPECT_FALSE(kit.isConnected(*dialog, "onMissing"));
    EXPECT_EQ(added, (std::vector<std::string>{"before:14", "field beats method"}));
    EXPECT_TRUE(dialog->calls.empty());
}

TEST(LayoutBinding, ASecondLoadAddsARootAndRebindsOnlyItsNames) {
    EngineKit kit;
    auto dialog = BindingDialog::create("test/binding.ccbi");
    // Kept from the first load to show that names absent from the second file still point to the
    // same nodes.
    const Ref<Node> ok = dialog->btnOk;
    const Ref<Node> icon = dialog->getNode("m_icon");
    dialog->CCBReaderLoad("test/second.ccbi");
    ASSERT_EQ(dialog->layoutRoots().size(), 2u);
    EXPECT_EQ(dialog->getChildrenCount(), 2u);
    EXPECT_EQ(dialog->m_title->getString(), "from second");
    EXPECT_EQ(dialog->btnOk, ok);
    EXPECT_EQ(dialog->getNode("m_icon"), icon);
    EXPECT_EQ(dialog->connectedControls("onSure").size(), 2u);
}

TEST(LayoutBinding, AMissingFileLoadsAndBindsNothing) {
    EngineKit kit;
    auto dialog = BindingDialog::create("test/absent.ccbi");
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
    EXPECT_EQ(dialog->m_title, nullptr);
    EXPECT_EQ(dialog->getNode("m_title"), nullptr);
    EXPECT_TRUE(dialog->layoutRoots().empty());
    EXPECT_TRUE(kit.logContains("layout not found: test/absent.ccbi"));
}

class Cell : public CCBICellBase {
public:
    Ref<Label> m_name;

protected:
    void bindings(LayoutBindings& b) override { b.member("m_name", m_name); }
};

TEST(LayoutPlacement, ACellTakesTheRootsSizeAndAnchorAndCoversOneFrame) {
    EngineKit kit;
    auto cell = makeScreen<Cell>();
    cell->CCBReaderLoad("test/cell.ccbi");
    EXPECT_EQ(cell->getContentSize(), (Size{200, 100}));
    EXPECT_EQ(cell->getAnchorPoint(), (Point{0.5, 0.5}));
    auto root = cell->getChildByTag(CCBICellBase::kRootTag);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getZOrder(), 0);
    // The root is placed at the anchor times the size, 0.5 * 200 and 0.5 * 100, so that with the
    // same anchor it covers the cell exactly.
    EXPECT_EQ(root->getPosition(), (Point{100, 50}));
    EXPECT_EQ(cell->getRootSize(), (Size{200, 100}));
    ASSERT_NE(cell->m_name, nullptr);
    EXPECT_EQ(cell->m_name->getString(), "row");
    // A cell that has loaded nothing reports a zero size instead of failing on the absent root.
    EXPECT_EQ(makeScreen<Cell>()->getRootSize(), (Size{0, 0}));
}

class Popup : public CCBIContentDialogBase {};

TEST(LayoutPlacement, AContentDialogFollowsTheRootsIgnoreAnchorFlag) {
    EngineKit kit;
    auto ignoring = makeScreen<Popup>();
    ignoring->CCBReaderLoad("test/content_ignore.ccbi");
    EXPECT_TRUE(ignoring->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(ignoring->getContentSize(), (Size{300, 200}));
    // With the flag set the position means the lower left corner, so the root needs no offset.
    EXPECT_EQ(ignoring->layoutRoots()[0]->getPosition(), (Point{0, 0}));

    auto anchored = makeScreen<Popup>();
    anchored->CCBReaderLoad("test/content_anchor.ccbi");
    EXPECT_FALSE(anchored->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(anchored->getAnchorPoint(), (Point{0.5, 0.5}));
    // Here the position means the anchor point, so the root is moved by half of a 300 by 200 size
    // to fill the dialog.
    EXPECT_EQ(anchored->layoutRoots()[0]->getPosition(), (Point{150, 100}));
}

class Panel : public CCBIUIBase {};
class ResultDialog : public CCBIDialogWithAni {};
class Plain : public CCBIDialogBase {};
class Info : public TouchRemoveLayerBase {};
class StartScene : public CCBBaseScene {};

TEST(LayoutPlacement, OnlyTheAnimatedBasesKeepTheTimelines) {
    EngineKit kit;
    auto panel = makeScreen<Panel>();
    panel->CCBReaderLoad("test/timeline.ccbi");
    ASSERT_NE(panel->getAnimationMgr(), nullptr);
    EXPECT_EQ(panel->getAnimationMgr()->getSequenceDuration("win"), 1.5);
    auto result = makeScreen<ResultDialog>();
    result->CCBReaderLoad("test/timeline.ccbi");
    ASSERT_NE(result->getAnimationMgr(), nullptr);
    kit.scene()->addChild(result);
    result->getAnimationMgr()->runAnimations("lose");
    // Long enough for "lose" to run out; the name asked for below is that of a completed sequence,
    // not of a started one.
    kit.step(2);
    EXPECT_EQ(result->getAnimationMgr()->getLastCompletedSequenceName(), "lose");

    auto plain = makeScreen<Plain>();
    plain->CCBReaderLoad("test/timeline.ccbi");
    // The file has timelines, but this base keeps no manager for them, so the lookup by the root
    // finds none.
    EXPECT_EQ(AnimationManager::forNode(*plain->layoutRoots()[0]), nullptr);
}

TEST(LayoutPlacement, TouchInputAtCreationFollowsTheBase) {
    EngineKit kit;
    EXPECT_TRUE(makeScreen<Plain>()->takesTouches());
    EXPECT_TRUE(makeScreen<Panel>()->takesTouches());
    EXPECT_TRUE(makeScreen<ResultDialog>()->takesTouches());
    EXPECT_TRUE(makeScreen<Popup>()->takesTouches());
    EXPECT_TRUE(makeScreen<Info>()->takesTouches());
    // Cells and base scenes start without touch input, unlike the dialog and panel bases above.
    EXPECT_FALSE(makeScreen<Cell>()->takesTouches());
    EXPECT_FALSE(makeScreen<StartScene>()->takesTouches());
}

}  // namespace
}  // namespace vek
