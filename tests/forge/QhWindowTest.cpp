// The forge window in the shipped client: its openers, the tab it opens on, the tier tab's
// button and registration, closing in both modes, and the window getter.

#include <gtest/gtest.h>

#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/base/CCBIUIBase.h"
#include "forge/ForgeWorld.h"
#include "hub/HubLayoutRules.h"

namespace vek {
namespace {

using forgetest::ForgeWorld;
using forgetest::RoleFacts;

// Listens for the event that closing the window sends. It has to derive from Object to be a
// handler target, and its count tells one delivery from none or several.
struct ShowMainBts : Object {
    int count = 0;
    void onShow() { ++count; }
};

// A missing node, or one that is not a menu item, counts as not enabled. An expected false
// therefore does not prove that the button exists; the tests pair it with an expected true on the
// same member elsewhere.
bool enabled(LayoutScreen& screen, const std::string& member) {
    auto item = std::dynamic_pointer_cast<MenuItem>(screen.getNode(member));
    return item && item->isEnabled();
}

// Gives false for a missing node as well as for a hidden one.
bool shown(LayoutScreen& screen, const std::string& member) {
    Ref<Node> node = screen.getNode(member);
    return node && node->isVisible();
}

// A stand-in tier tab for the registration.
class TierTab : public CCBIUIBase {
public:
    const char* kind() const override { return "TierTab"; }
};

TEST(QhWindow, TheEquipmentButtonOpensTheEnhancementTabOverHiddenButtons) {
    ForgeWorld w;
    Ref<QhWindow> window = w.open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getParent(), w.scene().get());
    // The normal mode stands at order 11; the defeat mode, opened through UI type 1005 in a later
    // test, stands at 15 under the same tag 300.
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(window->getTag(), 300);
    EXPECT_FALSE(window->getIsDefeatLayer());
    EXPECT_EQ(w.hubButtons(), kButtonsHidden);
    ASSERT_TRUE(w.tab());
    EXPECT_EQ(window->shownTab(), w.tab());
    // The button of the tab on show is the disabled one, so a tap cannot rebuild the tab the
    // player is already looking at.
    EXPECT_FALSE(enabled(*window, "btnQianghua"));
    EXPECT_TRUE(enabled(*window, "btnJinjie"));
    EXPECT_TRUE(shown(*window, "btnJinjie"));
}

TEST(QhWindow, TheHintAndTheQuestChooseTheTabAndTheTierTabWaitsForItsRegistration) {
    const struct {
        const char* what;
        int task;
        Args args;
        // What the arguments and the quest ask for. The tier tab really opens when this is true
        // and a maker is registered; otherwise the enhancement tab takes its place.
        bool tier;
    } cases[] = {
        {"hint 2", 1040, Args::of(11, 300, 2), true},
        {"hint 2 on quest 1012", 1012, Args::of(11, 300, 2), false},
        {"hint 1", 1040, Args::of(11, 300, 1), false},
        {"hint 0", 1040, Args::of(11, 300, 0), false},
        {"no hint (the daily helper)", 1040, Args::of(11, 300), false},
    };
    // The five cases run once without a maker and once with it, so the fallback is checked with
    // the same arguments as the tier tab.
    for (const bool registered : {false, true}) {
        for (const auto& c : cases) {
            RoleFacts facts;
            facts.task = c.task;
            ForgeWorld w(facts);
            if (registered) {
                setTierTabMaker([] { return std::static_pointer_cast<Node>(makeScreen<TierTab>()); });
            } else {
                setTierTabMaker(nullptr);  // the shipped forge module registers its own
            }
            ASSERT_TRUE(openScreenWith("QhWindow", c.args)) << c.what;
            Ref<QhWindow> window = getQhWindow();
            ASSERT_TRUE(window) << c.what;
            const bool tier = c.tier && registered;
            // Exactly one of the two tab tags must be present, which is why the next check uses
            // the negated value.
            EXPECT_EQ(window->getChildByTag(QhWindow::kAdvanceTabTag) != nullptr, tier) << c.what << registered;
            EXPECT_EQ(window->getChildByTag(QhWindow::kEnhanceTabTag) != nullptr, !tier) << c.what << registered;
            // The enabled button belongs to the tab that is not on show: with the tier tab open it
            // is btnQianghua, otherwise btnJinjie.
            EXPECT_EQ(enabled(*window, "btnQianghua"), tier) << c.what << registered;
            EXPECT_EQ(enabled(*window, "btnJinjie"), !tier) << c.what << registered;
            if (c.tier && !registered) {
                EXPECT_TRUE(w.kit.logContains("tier-advance tab is not there")) << c.what;
            }
        }
    }
}

TEST(QhWindow, SwitchingTabsBuildsEachAnew) {
    ForgeWorld w;
    setTierTabMaker([] { return std::static_pointer_cast<Node>(makeScreen<TierTab>()); });
    Ref<QhWindow> window = w.open();
    // Holding this reference keeps the replaced tab alive, so the new tab cannot get the same
    // address and the later inequality check means something.
    const Ref<QiangHuaLayer> first = w.tab();
    ASSERT_TRUE(first);
    window->onJinJie();
    EXPECT_FALSE(first->getParent());
    ASSERT_TRUE(std::dynamic_pointer_cast<TierTab>(window->getChildByTag(QhWindow::kAdvanceTabTag)));
    EXPECT_TRUE(enabled(*window, "btnQianghua"));
    EXPECT_FALSE(enabled(*window, "btnJinjie"));
    window->onQiangHua();
    EXPECT_FALSE(window->getChildByTag(QhWindow::kAdvanceTabTag));
    ASSERT_TRUE(w.tab());
    EXPECT_NE(w.tab(), first);
    // Takes the TierTab maker out again, so that it is not left registered after this test.
    setTierTabMaker(nullptr);
}

TEST(QhWindow, TheTierButtonShowsFromQuest1028InState2) {
    const struct {
        // The state matters at quest 1028 alone: 1027 hides the button even in state 2, and 1029
        // shows it even in state 0.
        int task, state;
        bool shown;
    } cases[] = {{1027, 2, false}, {1028, 1, false}, {1028, 2, true}, {1029, 0, true}};
    for (const auto& c : cases) {
        RoleFacts facts;
        facts.task = c.task;
        facts.taskState = c.state;
        ForgeWorld w(facts);
        Ref<QhWindow> window = w.open();
        ASSERT_TRUE(window);
        EXPECT_EQ(shown(*window, "btnJinjie"), c.shown) << c.task << " " << c.state;
        // A hidden button stays hidden whatever its enabled state.
        window->onQiangHua();
        EXPECT_EQ(shown(*window, "btnJinjie"), c.shown) << c.task << " " << c.state;
    }
}

TEST(QhWindow, ClosingGivesTheHubItsButtonsAndHintBackUnlessInDefeatMode) {
    for (const bool defeat : {false, true}) {
        RoleFacts facts;
        facts.bag = {};  // nothing can be enhanced
        ForgeWorld w(facts);
        // Refreshes the hub's hint with the empty bag, so that it starts at 0 and a later positive
        // value can come from nothing but the close.
        w.hub->updateDuanzhao(false);
        ASSERT_EQ(w.hub->tabFunction(2), 0);
        auto listener = std::make_shared<ShowMainBts>();
        EventDispatcher::getInstance().addEventHandler(Event::showMainBts, &ShowMainBts::onShow, listener.get());
        if (defeat) {
            // UI type 1005 opens the same window in defeat mode, without going through the
            // equipment button.
            entry::addUIType(1005);
        } else {
            w.open();
        }
        Ref<QhWindow> window = getQhWindow();
        ASSERT_TRUE(window) << defeat;
        EXPECT_EQ(window->getIsDefeatLayer(), defeat);
        EXPECT_EQ(window->getZOrder(), defeat ? 15 : 11);
        EXPECT_EQ(window->getTag(), 300);
        EXPECT_TRUE(w.tab()) << "the enhancement tab";
        // Taken while the window is open: in defeat mode the close must leave the hub's buttons
        // exactly here, whereas the normal close moves them to the shown position.
        const Point before = w.hubButtons();
        // Material arrives meanwhile: the close's fresh hint sees it, unless in defeat mode.
        w.changeTo(RoleFacts());
        window->onExit();
        EXPECT_FALSE(window->getParent());
        EXPECT_FALSE(getQhWindow());
        // The event goes out once in both modes; what depends on the mode is the hub's buttons and
        // its hint.
        EXPECT_EQ(listener->count, 1) << defeat;
        EXPECT_EQ(w.hubButtons(), defeat ? before : kButtonsShown) << defeat;
        EXPECT_EQ(w.hub->tabFunction(2) > 0, !defeat) << defeat;
        // The dispatcher was given a raw pointer, so the handler has to go before the listener is
        // destroyed at the end of this pass.
        EventDispatcher::getInstance().remove(Event::showMainBts, &ShowMainBts::onShow, listener.get());
    }
}

TEST(QhWindow, TheGetterGivesTheLastWindowOnlyWhileItStands) {
    ForgeWorld w;
    EXPECT_FALSE(getQhWindow());
    Ref<QhWindow> first = w.open();
    ASSERT_TRUE(first);
    // The where-to-obtain dialog closes the window by its tag: the getter gives nothing then.
    w.scene()->removeChildByTag(QhWindow::kRootWindowTag);
    // The window was removed without onExit, so the getter cannot rely on that call to learn that
    // the window is gone.
    EXPECT_FALSE(getQhWindow());
    // The first window is still referenced here, so a different pointer proves that a new one was
    // built.
    Ref<QhWindow> second = w.open();
    EXPECT_NE(second, first);
    EXPECT_EQ(getQhWindow(), second);
}

}  // namespace
}  // namespace vek
