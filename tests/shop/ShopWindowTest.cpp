// The shop window opened through its opener as the hub, the defeat advice and the
// where-to-obtain dialog open it, on the shipped tables ("shangCheng.data": eight tools goods,
// four medicine goods), against a scripted game connection on the virtual clock. The hub's
// entry points it leads to are recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "shop/ShopBuy.h"
#include "shop/ShopCell.h"
#include "shop/ShopModule.h"
#include "shop/ShopWindow.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

constexpr int kTools = ShopWindow::TAG_TOOLS;
constexpr int kMedicine = ShopWindow::TAG_MEDICINE;

// The shipped string table, whose texts the shop shows.
Settings shippedStrings() {
    Settings settings = testkit::NetKit::scriptedSettings();
    settings.stringTableFile.clear();
    return settings;
}

// The members are built in the order of their declaration, so the engine kit stands before the
// connection and is destroyed after it. Each test gets a fresh fixture, and with it an empty hub
// record.
class ShopWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The hub's entry points are replaced by recorders that push their own name, so a test can
        // check both which were called and in what order. They capture the fixture and are valid
        // only while it lives.
        for (const char* name : {"MainUILayer.showAllBtn", "MainUILayer.onRecharge", "MainUILayer.onAddMoney"}) {
            const std::string opener = name;
            registerOpener(opener, [this, opener](const Args&) { hub.push_back(opener); });
        }
        registerShopOpeners();
        requirequl();
        setPurse(860, 128000);
    }
    // Replaces the whole player record, with gold and copper under gBase. Call it before the step
    // that reads the purse.
    void setPurse(int gold, int money) {
        Value record = json(R"({"gBase": {}, "gRole": {"lev": 30}})");
        record.update("gBase", [&](Value& base) { base.set("gold", gold).set("money", money); });
        shareVekMgr().setPlayerData(PlayerData(record));
    }
    // Goes through the registered opener and then looks the window up in the scene. The check
    // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value;
    // callers assert the returned window themselves.
    Ref<ShopWindow> open(const char* tab = "tools", bool defeat = false, int traced = 0) {
        EXPECT_TRUE(openScreen("ShopWindow", 11, kNoTag, tab, defeat, traced));
        return EngineKit::findFirst<ShopWindow>(kit.scene());
    }
    static std::string text(const Ref<Node>& node) {
        auto label = std::dynamic_pointer_cast<Label>(node);
        return label ? label->getString() : "<none>";
    }
    static std::vector<bool> filled(const ShopWindow& window, int tab) {
        std::vector<bool> out;
        for (size_t i = 0; i < window.cellCount(tab); ++i) out.push_back(window.cell(tab, static_cast<int>(i))->isFilled());
        return out;
    }
    // A real tap on grid item `index` of the current tab.
    void tapGoods(const ShopWindow& window, int index) {
        // The tap goes to the cell's parent, the grid item, and not to the cell itself. A failed
        // ASSERT here leaves this helper but not the calling test, which goes on to its own
        // checks.
        Ref<Node> item = window.cell(window.currentTab(), index)->getParent() ? refOf(window.cell(window.currentTab(), index)->getParent()) : nullptr;
        ASSERT_TRUE(item);
        kit.tapNode(*item);
    }
    // Sets the field's text directly, so even text that is no number reaches the check made on
    // buying.
    void type(const ShopWindow& window, const std::string& amount) { window.buyPanel()->amountInput()->setRealString(amount); }

    EngineKit kit;
    testkit::NetKit net{shippedStrings()};
    std::vector<std::string> hub;
};

// The first cell is filled while the window opens, before any step of the clock. The rest follow
// one for each delay, which is why the checks alternate between reading the cells and moving the
// clock.
TEST_F(ShopWorld, FromTheHubTheFirstToolsGoodsIsSelectedAndTheRestFillOnePerStep) {
    Ref<ShopWindow> window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTab(), kTools);
    // A position is the tab's base plus the index in the grid, so one number tells both the tab
    // and the goods.
    EXPECT_EQ(window->selectedPosition(), ShopWindow::TOOLS_BASE);
    ASSERT_TRUE(window->buyPanel());
    EXPECT_EQ(window->buyPanel()->getParent(), window.get());
    EXPECT_EQ(window->buyPanel()->amountInput()->getRealString(), "1");
    EXPECT_EQ(text(window->buyPanel()->getNode("selGoodsName")), "扫荡券");
    EXPECT_FALSE(window->getNodeAs<MenuItem>("toolsBtn")->isEnabled());
    EXPECT_TRUE(window->getNodeAs<MenuItem>("medicineBtn")->isEnabled());
    EXPECT_TRUE(window->getNode("aniNode")->isVisible());  // eight goods
    EXPECT_EQ(filled(*window, kTools), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(window->cell(kTools, 0)->getNodeAs<Sprite>("bgSprite")->getColor(), ShopCell::kSelected);

    // The extra millisecond carries the clock just past one delay, so exactly one more cell is
    // filled.
    kit.step(ShopWindow::kFillDelay + 0.001);
    EXPECT_EQ(filled(*window, kTools), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    kit.stepFor(0.2);
    EXPECT_EQ(filled(*window, kTools), std::vector<bool>(8, true));
    // Gold and copper prices on the cells.
    EXPECT_EQ(text(window->cell(kTools, 2)->getNode("cost")), "10");
    // The icon tells the currency: the third goods costs 10 gold and shows resource_1, the fourth
    // costs 500 copper and shows resource_2.
    EXPECT_EQ(window->cell(kTools, 2)->getNodeAs<Sprite>("moneyType")->getDisplayFrameName(), "resource_1.png");
    EXPECT_EQ(text(window->cell(kTools, 3)->getNode("cost")), "500");
    EXPECT_EQ(window->cell(kTools, 3)->getNodeAs<Sprite>("moneyType")->getDisplayFrameName(), "resource_2.png");
    EXPECT_EQ(window->cell(kTools, 3)->getNode("cost")->getColor(), (Color3B{255, 255, 255}));

    // Closing from the hub shows its buttons; a close stops the chain of a fresh window.
    window->onExit();
    EXPECT_EQ(hub, std::vector<std::string>{"MainUILayer.showAllBtn"});
    Ref<ShopWindow> again = open();
    // The Ref keeps the window alive after it has left the scene, so its progress can still be
    // read below. It stays at 1, the cell filled on opening, although twenty frames have passed.
    again->onExit();
    kit.stepFrames(20);
    EXPECT_EQ(again->fillProgress(kTools), 1u);
}

// Each goods tab keeps its own cells and its own selected index. The buy panel is shared between
// them, so it has to be taken off and put back for the goods of the tab that is entered.
TEST_F(ShopWorld, TabsAreBuiltOnceAndKeepTheirSelection) {
    Ref<ShopWindow> window = open();
    ASSERT_TRUE(window);
    window->onMedicine();
    EXPECT_FALSE(window->getNode("aniNode")->isVisible());  // four medicine goods
    EXPECT_FALSE(window->getNode("toolsScrollView")->isVisible());
    EXPECT_TRUE(window->getNode("medicineScrollView")->isVisible());
    EXPECT_FALSE(window->scrollView(kMedicine)->isTouchEnabled());  // two rows fit
    tapGoods(*window, 2);
    EXPECT_EQ(window->selectedPosition(), ShopWindow::MEDICINE_BASE + 2);
    // The cell and the panel are held by Ref here, so that they can be compared and examined after
    // the tab has changed.
    const Ref<ShopCell> third = window->cell(kMedicine, 2);
    const Ref<ShopBuy> panel = window->buyPanel();

    window->onTools();
    EXPECT_FALSE(panel->getParent());  // every tab change removes the panel
    // White is the colour of a cell that is not selected. The highlight goes when the tab is left,
    // yet the index is remembered for the return.
    EXPECT_EQ(third->getNodeAs<Sprite>("bgSprite")->getColor(), (Color3B{255, 255, 255}));
    window->onMedicine();
    EXPECT_EQ(window->selectedPosition(), ShopWindow::MEDICINE_BASE + 2);
    // This compares pointers: a rebuilt cell with the same goods would fail.
    EXPECT_EQ(window->cell(kMedicine, 2), third);  // nothing built anew
    EXPECT_EQ(text(window->buyPanel()->getNode("selGoodsName")), "九花玉露");

    // The VIP tab: no goods and no panel; back on tools its remembered goods.
    window->onVip();
    EXPECT_FALSE(window->buyPanel());
    EXPECT_FALSE(window->getNode("toolsScrollView")->isVisible());
    EXPECT_FALSE(window->getNode("medicineScrollView")->isVisible());
    // With no goods to select the position is -1, which lies in neither tab's range.
    EXPECT_EQ(window->selectedPosition(), -1);
    window->onTools();
    EXPECT_EQ(window->selectedPosition(), ShopWindow::TOOLS_BASE);
}

TEST_F(ShopWorld, TappingMovesTheHighlightAndRefillsTheOnePanel) {
    Ref<ShopWindow> window = open();
    ASSERT_TRUE(window);
    kit.stepFrames(10);
    const Ref<ShopBuy> panel = window->buyPanel();
    type(*window, "7");
    // The typed 7 would fall back to 1 if this tap were handled as a new selection.
    tapGoods(*window, 0);  // the selected goods again: nothing
    EXPECT_EQ(panel->amountInput()->getRealString(), "7");
    tapGoods(*window, 4);
    // The panel is the same object, refilled for goods 2020 with its amount back at 1, so an
    // amount typed for one goods does not carry over to the next.
    EXPECT_EQ(window->buyPanel(), panel);
    EXPECT_EQ(panel->goodsId(), 2020);
    EXPECT_EQ(panel->amountInput()->getRealString(), "1");
    EXPECT_EQ(window->cell(kTools, 0)->getNodeAs<Sprite>("bgSprite")->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(window->cell(kTools, 4)->getNodeAs<Sprite>("bgSprite")->getColor(), ShopCell::kSelected);
    // The last row starts below the list area: a tap there is the scroll view's, not a goods's.
    tapGoods(*window, 7);
    // The panel still shows the goods of index 4, since the tap outside the list area selected
    // nothing.
    EXPECT_EQ(panel->goodsId(), 2020);
}

TEST_F(ShopWorld, TheTracedGoodsFillsAtOnceAndIsScrolledToAndSelected) {
    Ref<ShopWindow> window = open("tools", false, 6002);  // index 6, the last row
    ASSERT_TRUE(window);
    // The traced cell is filled out of turn together with the first one. The cells between them
    // wait for the chain.
    EXPECT_EQ(filled(*window, kTools), (std::vector<bool>{true, false, false, false, false, false, true, false}));
    EXPECT_EQ(window->selectedPosition(), ShopWindow::TOOLS_BASE + 6);
    // The offset is read after 0.6 s, once the list has come to rest.
    kit.stepFor(0.6);
    const double listHeight = window->getNode("toolsScrollView")->getContentSize().height;
    // Index 6 is in the last row, whose trace height is 36, and 36 + 310 gives the 346.
    EXPECT_DOUBLE_EQ(window->scrollView(kTools)->getContentOffset().y, listHeight - 346);

    // In another row: H - h - 129. A goods the tab does not hold changes nothing.
    window->selectedTraceGoods(6201);  // index 2, trace height 396
    kit.stepFor(0.6);
    EXPECT_DOUBLE_EQ(window->scrollView(kTools)->getContentOffset().y, listHeight - 396 - 129);
    EXPECT_EQ(window->selectedPosition(), ShopWindow::TOOLS_BASE + 2);
    // Goods 5001 is not on the tools tab, so the selection stays where the previous trace put it.
    window->selectedTraceGoods(5001);
    EXPECT_EQ(window->selectedPosition(), ShopWindow::TOOLS_BASE + 2);
}

TEST_F(ShopWorld, AGoodsListedTwiceIsTracedToItsLaterPlaceAndAMissingRecordGivesAnEmptyCell) {
    // Key 1 holds the tools list and key 2 the medicine list, here a string instead of a list.
    // Goods 424242 has no record. The table has to be replaced before the window opens and builds
    // its cells from it.
    shareMap().setTable("shangCheng.data", json(R"({"1": [6201, 424242, 6201], "2": "x"})"));
    Ref<ShopWindow> window = open("tools", false, 6201);
    ASSERT_TRUE(window);
    // Goods 6201 stands at index 0 and at index 2, and the later one wins.
    EXPECT_EQ(window->selectedPosition(), ShopWindow::TOOLS_BASE + 2);
    tapGoods(*window, 1);
    EXPECT_EQ(window->buyPanel()->goodsId(), 424242);
    EXPECT_EQ(text(window->cell(kTools, 1)->getNode("name")), "");
    EXPECT_EQ(text(window->cell(kTools, 1)->getNode("cost")), "");
    // Without a record there is no price, so the funds test passes and the request goes out with
    // the bare id.
    window->buyPanel()->onSureBuy();  // no funds test without a price
    EXPECT_EQ(net.lastRequest(40)["pid"].asInt(), 424242);
    window->onMedicine();  // not a list: an empty tab
    EXPECT_EQ(window->cellCount(kMedicine), 0u);
    EXPECT_FALSE(window->buyPanel());
}

TEST_F(ShopWorld, BuyingSendsTheTypedAmountAndShowsTheOutcome) {
    Ref<ShopWindow> window = open();
    ASSERT_TRUE(window);
    tapGoods(*window, 2);  // 6201 at 10 gold
    struct Typed {
        const char* amount;
        const char* toast;
    };
    // Amounts are checked before anything is sent: after each of these the connection has seen no
    // request 40, for which lastId gives 0.
    for (const Typed& t : {Typed{"0", "购买数量至少为1"}, Typed{"abc", "请输入数字"}, Typed{"2.5", "请输入数字"},
                           Typed{"99999999999", "请输入数字"}}) {
        type(*window, t.amount);
        window->buyPanel()->onSureBuy();
        EXPECT_EQ(kit.lastToast(), t.toast) << t.amount;
        EXPECT_EQ(net.lastId(40), 0) << t.amount;
    }
    // 500 units at 10 gold cost 5000, far above the purse of 860, and the request still goes out.
    // The client tests the price of one unit; the answer to the whole sum comes from the server.
    type(*window, "500");
    kit.press(*window->buyPanel(), "onSureBuy");
    const Value request = net.lastRequest(40);
    EXPECT_EQ(request["pid"].asInt(), 6201);
    EXPECT_EQ(request["count"].asInt(), 500);
    // The count has to travel as a number, not as the text that was typed.
    EXPECT_TRUE(request["count"].isInt());
    // A result other than 0 is a refusal. Its text arrives in GB2312 and has to be converted
    // before it is shown, and the typed amount stays in the field for another try.
    Value refused = json(R"({"result": 1})");
    refused.set("desp", UtilTools::UTF8ToGB2312("元宝不足"));
    ASSERT_TRUE(net.replyToLast(40, refused));
    EXPECT_EQ(kit.lastToast(), "元宝不足");
    EXPECT_EQ(window->buyPanel()->amountInput()->getRealString(), "500");

    type(*window, "2");
    window->buyPanel()->onSureBuy();
    ASSERT_TRUE(net.replyToLast(40, json(R"({"result": 0})")));
    EXPECT_EQ(kit.lastToast(), "购买成功");
}

TEST_F(ShopWorld, ShortOfOneUnitAsksForGoldOrCopperAndOkLeavesTheShop) {
    struct Case {
        int gold, money, index;
        const char* prompt;
        const char* road;
    };
    // In the first case 5 gold is less than the unit price of 10, in the second 100 copper is less
    // than 500. The other currency is plentiful both times and does not count.
    for (const Case& c : {Case{5, 128000, 2, "元宝不足，是否前往充值？", "MainUILayer.onRecharge"},
                          Case{860, 100, 3, "铜钱不足，是否前往购买？", "MainUILayer.onAddMoney"}}) {
        SCOPED_TRACE(c.road);
        // The record and the purse are set anew for each case, or the names from the first pass
        // would stand in the second one's list.
        hub.clear();
        setPurse(c.gold, c.money);
        Ref<ShopWindow> window = open();
        ASSERT_TRUE(window);
        kit.stepFrames(10);
        tapGoods(*window, c.index);
        window->buyPanel()->onSureBuy();
        EXPECT_EQ(net.lastId(40), 0);
        ASSERT_TRUE(kit.topDialog());
        EXPECT_EQ(kit.topDialog()->getText(), c.prompt);
        ASSERT_TRUE(kit.answerDialog(true));
        EXPECT_FALSE(window->getParent());
        // The order matters: the shop closes first, which brings back the hub's buttons, and then
        // the road to more gold or copper opens.
        EXPECT_EQ(hub, (std::vector<std::string>{"MainUILayer.showAllBtn", c.road}));
    }
    // Maximum: 45 gold at 10 a unit.
    setPurse(45, 0);
    Ref<ShopWindow> window = open();
    tapGoods(*window, 2);
    // 45 / 10 is rounded down to 4, well under the cap of 99.
    window->buyPanel()->onMax();
    EXPECT_EQ(window->buyPanel()->amountInput()->getRealString(), "4");
}

TEST_F(ShopWorld, InDefeatModeTheMedicineTabOpensAndClosingLeavesTheHubsButtons) {
    // The second argument turns on defeat mode. The window then opens on the medicine tab that was
    // asked for, with its first goods selected.
    Ref<ShopWindow> window = open("medicine", true);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isDefeatLayer());
    EXPECT_EQ(window->currentTab(), kMedicine);
    EXPECT_EQ(window->selectedPosition(), ShopWindow::MEDICINE_BASE);
    EXPECT_EQ(getShopWindow(), window);
    // Pressed through the button, so its binding is tested along with the handler. The hub record
    // stays empty because closing in this mode does not call for the hub's buttons.
    kit.press(*window, "onExit");
    EXPECT_FALSE(window->getParent());
    EXPECT_TRUE(hub.empty());
}

}  // namespace
}  // namespace vek
