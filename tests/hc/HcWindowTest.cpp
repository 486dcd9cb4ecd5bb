// The synthesis window opened through its opener as the hub does, on the shipped recipe and
// goods tables, against a scripted game connection on the virtual clock. The hub's entry
// points it calls and the where-to-obtain dialog are recorded.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "hc/HcLayer.h"
#include "hc/HcModule.h"
#include "hc/HcWindow.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "testkit/CityKit.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

class HcWorld : public ::testing::Test {
protected:
    // Also called by hand from a test that needs the starting bag back, so it must be able to run
    // twice on one fixture.
    void SetUp() override {
        for (const char* name : {"MainUILayer.showAllBtn", "MainUILayer.onAddMoney", "FindLayer"}) {
            const std::string opener = name;
            registerOpener(opener, [this, opener](const Args& a) {
                hub.push_back(opener);
                // Arguments 2 to 4 are kept as numbers so that a test can compare the whole
                // request at once.
                if (opener == "FindLayer") found = {a.integer(2), a.integer(3), a.integer(4)};
            });
        }
        registerHcOpeners();
        // The expected counts in the tests come from this bag: recipe 5004 needs four of 5001 and
        // two of 5002, so 16 and 8 allow 4.
        setBag({{5001, 16}, {5002, 8}, {6100, 30}, {6001, 25}, {6002, 6}, {2020, 25}, {7311, 7}, {7314, 12}, {6201, 9}});
    }
    // Replaces the whole player record, not just the bag: money and level are set again each time.
    // An open window shows the change after its next rebuild or reply, which the tests trigger
    // themselves.
    void setBag(const std::vector<std::pair<int, int>>& bag) {
        Value record = json(R"({"gBase": {"money": 5000}, "gRole": {"lev": 30}})");
        Value entries = Value::array();
        for (auto [id, count] : bag) entries.append(Value::object().set("i", id).set("c", count));
        record.set("bag", std::move(entries));
        shareVekMgr().setPlayerData(PlayerData(record));
    }
    Ref<HcWindow> open() {
        EXPECT_TRUE(openScreen("HcWindow", 11, 500));
        return getHcWindow();
    }
    // The product ids and shown counts of the rows, filled rows only.
    static std::vector<std::pair<int, std::string>> rows(const HcType& type) {
        std::vector<std::pair<int, std::string>> out;
        // A row object exists before its contents do, as category two fills its rows over time, so
        // unfilled ones are skipped.
        for (const Ref<HcItem>& row : type.items)
            if (row->isFilled()) out.emplace_back(row->getId(), text(row->getNode("numTf")));
        return out;
    }
    static std::string text(const Ref<Node>& node) {
        auto label = std::dynamic_pointer_cast<Label>(node);
        // A missing node or one that is not a label gives a marker text, so a comparison fails
        // with a readable message instead of crashing.
        return label ? label->getString() : "<none>";
    }
    void openCategory(HcType& type, int n) {
        n == 1 ? type.onBtn1() : type.onBtn2();
        // The rows are built when the header's move ends, so the clock is taken just past it.
        kit.step(HcType::kOpenMove + 0.001);
    }
    void tapRow(HcType& type, size_t index) {
        // ASSERT leaves this helper but not the calling test, so callers check for the panel
        // themselves.
        ASSERT_LT(index, type.items.size());
        type.items[index]->onTouched();
    }

    // Members are built in the order they are declared and destroyed in reverse, so the engine is
    // there before the connection and outlives it.
    EngineKit kit;
    testkit::NetKit net{testkit::shippedSettings()};
    std::vector<std::string> hub;
    std::vector<int> found;
};

using Rows = std::vector<std::pair<int, std::string>>;

TEST_F(HcWorld, OpensWithTheFlagOnAndCategoryOneListsMakeableRecipesLargestFirst) {
    Ref<HcWindow> window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getParent(), kit.scene().get());
    EXPECT_EQ(window->getTag(), 500);
    EXPECT_TRUE(window->bToggle);
    // The check mark is a child of the toggle image found by its tag; its presence is how the flag
    // shows.
    EXPECT_TRUE(window->toggleImage()->getChildByTag(HcWindow::kCheckTag));
    HcType& type = *window->accordion();
    EXPECT_EQ(type.chooseType, 0);
    EXPECT_TRUE(type.items.empty());
    EXPECT_FALSE(type.header(3)->isVisible());

    type.onBtn1();
    EXPECT_FALSE(type.header(2)->isVisible());
    EXPECT_TRUE(type.items.empty());  // the list is built once the header is at the top
    kit.step(HcType::kOpenMove + 0.001);
    // 5004 (4), 6201 (3), 6101 (3), 2021 (2), 8402 (1); 5003 and 2023 cannot be made.
    EXPECT_EQ(rows(type), (Rows{{5004, "4"}, {6101, "3"}, {6201, "3"}, {2021, "2"}, {8402, "1"}}));

    // The toggle with a category open rebuilds the list at once.
    window->onToggle();
    EXPECT_FALSE(window->toggleImage()->getChildByTag(HcWindow::kCheckTag));
    // With the flag off the two recipes that cannot be made join the five that can, and they sort
    // to the end with a count of 0.
    EXPECT_EQ(type.items.size(), 7u);
    EXPECT_EQ(rows(type).back().second, "0");

    // Closing drops the rows, moves the headers back and shows the other one after its move.
    type.onBtn1();
    EXPECT_EQ(type.chooseType, 0);
    EXPECT_TRUE(type.items.empty());
    kit.step(HcType::kOpenMove + 0.001);
    EXPECT_TRUE(type.header(2)->isVisible());
    // With none open the toggle only changes the check mark.
    window->onToggle();
    EXPECT_TRUE(window->toggleImage()->getChildByTag(HcWindow::kCheckTag));
    EXPECT_TRUE(type.items.empty());

    window->onExit();
    // Leaving the window calls the hub once, to bring its buttons back.
    EXPECT_EQ(hub, std::vector<std::string>{"MainUILayer.showAllBtn"});
    EXPECT_FALSE(getHcWindow());
}

TEST_F(HcWorld, CategoryTwoFillsRowByRowAndStopsAtAClose) {
    Ref<HcWindow> window = open();
    HcType& type = *window->accordion();
    // The flag starts on, so one toggle turns the filter off and gives a list long enough to be
    // caught half filled.
    window->onToggle();  // all recipes
    openCategory(type, 2);
    const size_t total = type.items.size();
    ASSERT_GT(total, 3u);
    EXPECT_TRUE(rows(type).empty());
    tapRow(type, 0);  // not filled yet: nothing
    EXPECT_FALSE(type.hcLayer());
    // The first row is filled after kFirstFill and the following ones kFillStep apart, so each
    // step here brings exactly one.
    kit.step(HcType::kFirstFill + 0.001);
    EXPECT_EQ(rows(type).size(), 1u);
    kit.step(HcType::kFillStep + 0.001);
    EXPECT_EQ(rows(type).size(), 2u);
    // Two rows are filled and at least two are still due, so the fill is cut off in the middle.
    // Running the clock on must not touch the dropped rows.
    type.onBtn2();  // close
    kit.stepFor(0.5);
    EXPECT_TRUE(type.items.empty());
    EXPECT_EQ(type._curOpen, 0);

    openCategory(type, 2);
    // A fill that was cut off must leave nothing behind that stops a later one from reaching the
    // last row.
    kit.stepFor(1.0);
    EXPECT_EQ(rows(type).size(), total);
}

TEST_F(HcWorld, EmptyRebuildKeepsThePanelInCategoryOneAndRemovesItInCategoryTwo) {
    for (int category : {1, 2}) {
        Ref<HcWindow> window = open();
        HcType& type = *window->accordion();
        openCategory(type, category);
        // Category two needs this time to fill its first row, since a tap on an unfilled row does
        // nothing.
        kit.stepFor(0.5);
        ASSERT_FALSE(type.items.empty()) << category;
        tapRow(type, 0);
        ASSERT_TRUE(type.hcLayer()) << category;
        setBag({});
        // The flag is on at open, so it takes two toggles to rebuild with it on. The bag is empty
        // by then, which makes the second list empty while the panel is still open.
        window->onToggle();  // off: everything listed
        window->onToggle();  // on: nothing makeable
        EXPECT_TRUE(type.items.empty()) << category;
        EXPECT_EQ(type.hcLayer() != nullptr, category == 1) << category;
        window->onExit();
        // Puts the bag back for the second category, since this pass emptied it and the fixture is
        // shared by both.
        SetUp();
    }
}

TEST_F(HcWorld, PanelCountsFeeMaximumAndRefusals) {
    Ref<HcWindow> window = open();
    HcType& type = *window->accordion();
    openCategory(type, 1);
    tapRow(type, 0);  // 5004: 5001 x4, 5002 x2, fee 200, makeable 4
    Ref<HcLayer> panel = type.hcLayer();
    ASSERT_TRUE(panel);
    EXPECT_EQ(text(panel->getNode("ownTf1")), "16/4");
    EXPECT_EQ(text(panel->getNode("ownTf2")), "8/2");
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
    EXPECT_EQ(text(panel->getNode("costTf")), "200");  // the fee follows the count from the start
    panel->onMax();
    EXPECT_EQ(panel->countInput()->getRealString(), "4");
    EXPECT_EQ(text(panel->getNode("costTf")), "800");

    struct Case {
        const char* typed;
        const char* toastKey;  // empty: sent
        const char* fee;
    };
    // The cases depend on their order: empty and non-numeric texts leave the fee alone, so they
    // still show the 0 of the first case. Five pieces cost 5 × 200 = 1000, and the huge count
    // would cost 19999999999800 but stops at the display cap.
    const Case cases[] = {
        {"0", "hc_input_num_too_small", "0"},
        {"", "input_num", "0"},     // the fee keeps its value
        {"x", "input_num", "0"},
        {"5", "no_cl", "1000"},
        {"99999999999", "no_cl", "999999999999"},
    };
    for (const Case& c : cases) {
        panel->countInput()->setRealString(c.typed);
        panel->onChangeNum();
        EXPECT_EQ(text(panel->getNode("costTf")), c.fee) << c.typed;
        // Cleared for each case so that the count below belongs to this press alone.
        net.clearRequests();
        panel->onHc();
        // Makes sure the key has a text, as the toast comparison would mean little against an
        // empty one.
        EXPECT_FALSE(shareVekMgr().getStringFromKey(c.toastKey).empty()) << c.toastKey;
        EXPECT_EQ(kit.lastToast(), shareVekMgr().getStringFromKey(c.toastKey)) << c.typed;
        EXPECT_EQ(net.requestCount(), 0u) << c.typed;
    }

    // A count equal to the makeable count is sent once until the reply.
    panel->countInput()->setRealString("4");
    panel->onHc();
    // The second press comes before the reply and must not send again.
    panel->onHc();
    EXPECT_EQ(net.requestCount(), 1u);
    const Value sent = net.lastRequest(HcLayer::HC_CMD);
    EXPECT_EQ(sent["goodsId"].asInt(), 5004);
    EXPECT_EQ(sent["maxNum"].asInt(), 4);
    // The bag changes before the reply arrives, because the reply is what makes the panel and the
    // rows read their counts again.
    setBag({{5001, 0}, {5002, 0}, {6100, 30}});
    // The reply's message travels as GB2312 and is shown as UTF-8, so the test encodes it here and
    // compares the plain text below.
    net.replyToLast(HcLayer::HC_CMD, json(R"({"result": 0})").set("desp", UtilTools::UTF8ToGB2312("合成成功")));
    EXPECT_EQ(kit.lastToast(), "合成成功");
    EXPECT_EQ(text(panel->getNode("ownTf1")), "0/4");
    // The reply updates the counts in place. A rebuild with the flag on would have dropped this
    // row.
    EXPECT_EQ(rows(type).front(), (std::pair<int, std::string>{5004, "0"}));  // fallen to 0, still listed
    EXPECT_EQ(panel->countInput()->getRealString(), "4");
    panel->onMax();
    EXPECT_EQ(panel->countInput()->getRealString(), "1");  // 0 raised to 1

    // A material button opens where to obtain it, under the panel, with its bag count.
    panel->onCl2_2();
    EXPECT_EQ(found, (std::vector<int>{500, 5002, 0}));
}

TEST_F(HcWorld, OnlyTheExactCopperTextOpensTheCopperPrompt) {
    // The texts differ in a comma, an exclamation mark or its absence: full-width marks against
    // ASCII ones. One different character is enough to turn the prompt into a plain toast.
    const std::pair<const char*, bool> cases[] = {
        {"铜钱不足，无法合成！", true},
        {"铜钱不足,无法合成！", false},
        {"铜钱不足，无法合成!", false},
        {"铜钱不足，无法合成", false},
    };
    for (auto [desp, prompt] : cases) {
        Ref<HcWindow> window = open();
        HcType& type = *window->accordion();
        openCategory(type, 1);
        tapRow(type, 0);
        type.hcLayer()->onHc();
        net.replyToLast(HcLayer::HC_CMD, json(R"({"result": 1})").set("desp", UtilTools::UTF8ToGB2312(desp)));
        EXPECT_EQ(kit.topDialog() != nullptr, prompt) << desp;
        if (prompt) {
            kit.answerDialog(true);
            EXPECT_FALSE(getHcWindow());
            // The order matters: the window closes and the hub's buttons return before the copper
            // purchase opens.
            EXPECT_EQ(hub, (std::vector<std::string>{"MainUILayer.showAllBtn", "MainUILayer.onAddMoney"}));
        } else {
            EXPECT_EQ(kit.lastToast(), desp);
            window->onExit();
        }
        // Both branches close the window and so record a hub call, which would otherwise be
        // counted in the next pass.
        hub.clear();
    }
}

TEST_F(HcWorld, AFragmentMaterialWearsTheBadgeAndAReplyForAClosedPanelDoesNothing) {
    Ref<HcWindow> window = open();
    HcType& type = *window->accordion();
    openCategory(type, 1);
    tapRow(type, 4);  // 8402 from two fragments
    Ref<HcLayer> panel = type.hcLayer();
    ASSERT_TRUE(panel);
    // Confirms that the fifth row is the recipe the badge checks rely on.
    ASSERT_EQ(panel->record()->getId(), 8402);
    for (const char* holder : {"clNd1", "clNd2"}) {
        Ref<Node> node = panel->getNode(holder);
        auto badge = std::dynamic_pointer_cast<Sprite>(node->getChildByTag(HcLayer::kBadgeTag));
        ASSERT_TRUE(badge) << holder;
        EXPECT_EQ(badge->getDisplayFrameName(), HcLayer::kBadgeFrame);
    }
    // The product's own holder gets no badge; the two material holders do.
    EXPECT_FALSE(type.hcLayer()->getNode("wpNd")->getChildByTag(HcLayer::kBadgeTag));
    panel->onHc();
    window->onExit();
    const size_t toasts = kit.toasts().size();
    // The test still holds the window and the panel, so the reply finds living objects. It is
    // their being closed that must keep the toast away.
    net.replyToLast(HcLayer::HC_CMD, json(R"({"result": 0})").set("desp", UtilTools::UTF8ToGB2312("合成成功")));
    EXPECT_EQ(kit.toasts().size(), toasts);
}

TEST_F(HcWorld, APanelKeptThroughARebuildFollowsTheBagAfterItsSynthesis) {
    Ref<HcWindow> window = open();
    HcType& type = *window->accordion();
    openCategory(type, 1);
    tapRow(type, 0);  // 5004, makeable 4
    Ref<HcLayer> panel = type.hcLayer();
    ASSERT_TRUE(panel);
    // The rows the panel was opened from are replaced here, so from now on the panel cannot lean
    // on its old row for counts.
    window->onToggle();  // the list is built anew; the panel stays
    ASSERT_EQ(type.hcLayer(), panel);
    panel->onMax();
    panel->onHc();
    // Four of 5001 allow one piece and eight of 5002 allow four, so the new maximum is 1.
    setBag({{5001, 4}, {5002, 8}, {6100, 30}});
    net.replyToLast(HcLayer::HC_CMD, json(R"({"result": 0})").set("desp", UtilTools::UTF8ToGB2312("合成成功")));
    EXPECT_EQ(text(panel->getNode("ownTf1")), "4/4");
    EXPECT_EQ(text(panel->getNode("ownTf2")), "8/2");
    panel->onMax();
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
    // What the panel now allows follows the bag: two would be one too many.
    panel->countInput()->setRealString("2");
    net.clearRequests();
    panel->onHc();
    EXPECT_EQ(kit.lastToast(), shareVekMgr().getStringFromKey("no_cl"));
    EXPECT_EQ(net.requestCount(), 0u);
}

TEST_F(HcWorld, ATouchOnARowsNameOpensItsPanelThroughTheList) {
    Ref<HcWindow> window = open();
    HcType& type = *window->accordion();
    openCategory(type, 1);
    // Index 4 is used below, so the list must have its five rows before any touch.
    ASSERT_EQ(type.items.size(), 5u);
    for (size_t index : {size_t{2}, size_t{0}, size_t{4}}) {
        // Unlike tapRow, this sends a real touch at the label's place, so it also proves that the
        // list passes touches on to its rows.
        kit.tapNode(*type.items[index]->getNode("nameTf"));
        ASSERT_TRUE(type.hcLayer()) << index;
        // Each touch must leave the panel on the touched row's record, also when a panel for
        // another row was already open.
        EXPECT_EQ(type.hcLayer()->record(), type.items[index]->record()) << index;
    }
}

}  // namespace
}  // namespace vek
