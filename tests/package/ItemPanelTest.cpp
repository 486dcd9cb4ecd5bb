/*
 * Drives the bag's item panel and its sale panel through real presses, with the server's side
 * scripted. A test opens the window, taps a grid entry, presses a button, inspects the request (41
 * for a sale, 39 for a use), then feeds a reply and checks panel, grid and toasts. The reply has
 * to follow the press, since it answers a request already sent. Every test builds its own
 * BagWorld, so bag counts and selection never carry over.
 */
#include <gtest/gtest.h>

#include "core/host/InputLabel.h"
#include "host/ui/PopupLog.h"
#include "package/BagWorld.h"
#include "wuxue/StudySkill.h"

namespace vek {
namespace {

using bagtest::Bag;
using bagtest::BagWorld;
using bagtest::bagRole;
using bagtest::textOf;

// Holds strong references, so a panel removed from the screen can still be examined. info is the
// panel found when it was read; after another cell is tapped it has to be fetched again from bag.
struct Panel {
    Ref<PackageAttribute> window;
    Ref<PackageLayer> bag;
    Ref<GoodsInfo> info;
};

// The window open with the item panel of grid entry `index`.
Panel openPanel(BagWorld& w, int index) {
    Panel p;
    p.window = w.open();
    p.bag = p.window->packageLayer;
    w.tapCell(*p.bag, index);
    p.info = p.bag->itemPanel();
    return p;
}

// Expects that info is the current item panel. The press is checked with EXPECT because the fatal
// ASSERT macros cannot be used in a function that returns a value.
Ref<SaleLayer> openSale(BagWorld& w, const Panel& p) {
    EXPECT_TRUE(w.kit().press(*p.info, "onSale"));
    return w.kit().findFirst<SaleLayer>(w.kit().scene());
}

// Replaces the whole text, so typing "2" over the initial "1" gives 2 and not 12.
void type(SaleLayer& sale, const std::string& text) { sale.getNodeAs<InputLabel>("inputNum")->setRealString(text); }

TEST(SalePanel, ShowsTheGoodsAndRefusesCountsItCannotSell) {
    struct Case {
        const char* typed;
        const char* toast;
    };
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass as a valid count. "-3" is
    // a number and gets the minimum text, while "1.5" is refused as no number instead of being
    // rounded down to 1.
    const Case cases[] = {
        {"0", "出售数量至少为1"},          {"-3", "出售数量至少为1"},
        {"6", "出售数量超过拥有数量"},     {"4294967297", "出售数量超过拥有数量"},
        {"", "请输入数字"},                {"abc", "请输入数字"},
        {"1.5", "请输入数字"},
    };
    BagWorld w;
    Panel p = openPanel(w, 0);  // 5 of 5001
    Ref<SaleLayer> sale = openSale(w, p);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->getParent(), p.info->saleHolder().get());
    EXPECT_EQ(sale->getAllowRect(), SaleLayer::kAllowRect);
    EXPECT_EQ(sale->num, 5);
    EXPECT_EQ(textOf(sale->getNode("goodsNum")), "5");
    EXPECT_EQ(textOf(sale->getNode("goodsName")), "金创药");
    EXPECT_EQ(textOf(sale->getNode("saleMoney")), "50");
    // The field starts at 1, not at the count held, so tests that press onSureSale without typing
    // sell one.
    EXPECT_EQ(sale->getNodeAs<InputLabel>("inputNum")->getRealString(), "1");
    // One panel serves all cases, which works because a refusal sends nothing, leaves the panel
    // open and does not block the next press.
    for (const Case& c : cases) {
        type(*sale, c.typed);
        ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
        EXPECT_EQ(w.kit().lastToast(), c.toast) << c.typed;
        EXPECT_EQ(w.sent(41), 0) << c.typed;
        EXPECT_TRUE(sale->getParent()) << c.typed;
    }
}

TEST(SalePanel, SellsOnceUntilTheReplyAndRedrawsTheCounts) {
    BagWorld w;
    Panel p = openPanel(w, 0);
    Ref<SaleLayer> sale = openSale(w, p);
    type(*sale, "2");
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));  // ignored while 41 waits
    ASSERT_EQ(w.sent(41), 1);
    const Value request = w.net().lastRequest(41);
    EXPECT_EQ(request["pid"].asInt(), 5001);
    EXPECT_EQ(request["count"].asInt(), 2);

    // The bag as the server would hold it after the sale: 5 - 2 = 3.
    std::vector<Bag> after = bagtest::mixedBag();
    after[0].c = 3;
    // Counted before the reply, because silence can only be shown by an unchanged count;
    // lastToast() would still return an older text.
    const size_t toasts = w.kit().toasts().size();
    w.answer(41, after, testkit::json(R"({"result": 0})"));
    // The test's own reference keeps the node alive, so having no parent is the sign that it
    // closed.
    EXPECT_FALSE(sale->getParent());
    EXPECT_EQ(textOf(p.info->getNode("selGoodsNum")), "3");
    EXPECT_EQ(textOf(p.bag->cells()[0]->getNode("goodsNum")), "3");
    EXPECT_EQ(w.kit().toasts().size(), toasts);  // no text on success

    // A new sale panel takes presses again.
    sale = openSale(w, p);
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
    // The total for the whole test: one from the first panel, none for the ignored press, one from
    // this panel.
    EXPECT_EQ(w.sent(41), 2);
}

TEST(SalePanel, SellingTheWholeCountRebuildsTheGridUnderItsFilter) {
    BagWorld w;
    Panel p = openPanel(w, 0);
    ASSERT_TRUE(w.kit().press(*p.bag, "onMedicine"));
    // Cell indexes follow the current filter, so 1 is the second medicine and not the second entry
    // of the bag.
    w.tapCell(*p.bag, 1);  // 5002, 2 in the bag
    // Fetched again, because openPanel stored the panel of the goods tapped before.
    p.info = p.bag->itemPanel();
    Ref<SaleLayer> sale = openSale(w, p);
    ASSERT_TRUE(w.kit().press(*sale, "onMax"));
    EXPECT_EQ(sale->getNodeAs<InputLabel>("inputNum")->getRealString(), "2");
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
    EXPECT_EQ(w.net().lastRequest(41)["count"].asInt(), 2);

    std::vector<Bag> after = bagtest::mixedBag();
    // Index 4 is the place of 5002 in the unfiltered bag, though it is cell 1 under the medicine
    // filter.
    after.erase(after.begin() + 4);
    w.answer(41, after, testkit::json(R"({"result": 0})"));
    EXPECT_FALSE(p.bag->itemPanel());
    EXPECT_EQ(p.bag->curBtn, PackageLayer::btnMedicine);
    EXPECT_EQ(p.bag->typeTable, (std::vector<int>{5001}));
    // The rebuilt grid has new cells, so both the remembered position and the remembered cell must
    // be cleared; otherwise the next tap would act on a cell that is gone.
    EXPECT_EQ(p.bag->oldPos, PackageLayer::kNoPos);
    EXPECT_FALSE(p.bag->oldCell.lock());
    for (int pos = 1; pos <= 8; ++pos) EXPECT_TRUE(p.window->slotButton(pos)->isEnabled());
}

TEST(SalePanel, ARefusedSaleClosesThePanelFirstThenShowsTheText) {
    BagWorld w;
    Panel p = openPanel(w, 0);
    Ref<SaleLayer> sale = openSale(w, p);
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
    Value reply = Value::object();
    reply.set("result", 3);
    // Server texts travel as GB2312, while the toast is compared as UTF-8, so the text has to be
    // converted on arrival.
    reply.set("desp", UtilTools::UTF8ToGB2312("不可出售"));
    // Only the reply is sent, with no new bag, so the count below has to stay at 5.
    ASSERT_TRUE(w.net().replyToLast(41, reply));
    EXPECT_FALSE(sale->getParent());
    EXPECT_EQ(w.kit().lastToast(), "不可出售");
    EXPECT_EQ(p.bag->itemPanel(), p.info);
    EXPECT_EQ(textOf(p.info->getNode("selGoodsNum")), "5");
}

TEST(SalePanel, ASaleAnsweredAfterATouchClosedThePanelStillRedrawsTheItemPanel) {
    BagWorld w;
    Panel p = openPanel(w, 0);
    Ref<SaleLayer> sale = openSale(w, p);
    ASSERT_TRUE(w.kit().press(*sale, "onSureSale"));
    w.kit().touch(100, 600);  // outside the sale panel
    EXPECT_FALSE(sale->getParent());
    // Drops the test's reference, so the reply arrives without the test keeping the closed panel
    // alive. The redraw must not depend on that panel.
    sale.reset();
    std::vector<Bag> after = bagtest::mixedBag();
    after[0].c = 4;
    w.answer(41, after, testkit::json(R"({"result": 0})"));
    EXPECT_EQ(textOf(p.info->getNode("selGoodsNum")), "4");
}

TEST(ItemPanel, UseShowsTheServerTextOrTheLearnedPopUp) {
    struct Case {
        int index;            // in the all filter
        int left;             // count after the use
        bool learnedPopup;
    };
    // Entry 0 is a stack of 5 that drops to 4; entry 2 is a single manual, so its use both teaches
    // the skill and empties the entry.
    const Case cases[] = {{0, 4, false}, {2, 0, true}};
    for (const Case& c : cases) {
        BagWorld w;
        Panel p = openPanel(w, c.index);
        const int goods = p.info->goodsId();
        ASSERT_TRUE(w.kit().press(*p.info, "onUse"));
        const Value request = w.net().lastRequest(39);
        EXPECT_EQ(request["pid"].asInt(), goods);
        std::vector<Bag> after;
        // Copies the bag with the used goods at its new count, or without it when none is left,
        // since a used-up entry disappears instead of staying at 0.
        for (const Bag& b : bagtest::mixedBag()) {
            if (b.i != goods) after.push_back(b);
            else if (c.left > 0) after.push_back({b.i, c.left});
        }
        const size_t toasts = w.kit().toasts().size();
        Value reply = Value::object();
        reply.set("result", 0);
        reply.set("desp", UtilTools::UTF8ToGB2312("使用成功"));
        w.answer(39, after, reply);
        Ref<StudySkill> learned = w.kit().findFirst<StudySkill>(w.kit().scene());
        // Both cases get the same successful reply with the same text, so the choice between
        // pop-up and toast has to come from the goods used.
        EXPECT_EQ(learned != nullptr, c.learnedPopup) << goods;
        if (c.learnedPopup) {
            EXPECT_EQ(textOf(learned->getNode("wgName")), "追风剑秘籍");
            EXPECT_EQ(w.kit().toasts().size(), toasts);
            // The last unit: the panel goes at once, the grid is rebuilt without it.
            EXPECT_FALSE(p.bag->itemPanel());
            EXPECT_EQ(p.bag->typeTable.size(), 7u);
            EXPECT_EQ(p.bag->oldPos, PackageLayer::kNoPos);
        } else {
            EXPECT_EQ(w.kit().lastToast(), "使用成功");
            EXPECT_EQ(p.bag->itemPanel(), p.info);
            EXPECT_EQ(textOf(p.info->getNode("selGoodsNum")), "4");
            // The count is drawn in two places, the panel and the grid cell, and both must follow
            // the new bag.
            EXPECT_EQ(textOf(p.bag->cells()[0]->getNode("goodsNum")), "4");
        }
    }
}

TEST(ItemPanel, ARefusedUseLeavesThePanelAsItWas) {
    BagWorld w;
    Panel p = openPanel(w, 3);
    ASSERT_TRUE(w.kit().press(*p.info, "onUse"));
    Value reply = Value::object();
    reply.set("result", 1);
    reply.set("desp", UtilTools::UTF8ToGB2312("该物品不能使用"));
    ASSERT_TRUE(w.net().replyToLast(39, reply));
    EXPECT_EQ(w.kit().lastToast(), "该物品不能使用");
    EXPECT_EQ(p.bag->itemPanel(), p.info);
    // The selection stays on the tapped cell, in step with the panel that is still open.
    EXPECT_EQ(p.bag->oldPos, 3);
}

TEST(ItemPanel, WhereToObtainOpensOverTheSalePanel) {
    BagWorld w;
    Panel p = openPanel(w, 1);
    Ref<SaleLayer> sale = openSale(w, p);
    // Pressed on the item panel while the sale panel is still open above it.
    ASSERT_TRUE(w.kit().press(*p.info, "onGet"));
    ASSERT_EQ(w.opened().size(), 1u);
    const Args& args = w.opened()[0].args;
    // The list is given the same holder the sale panel hangs on. The arguments after it are the
    // window's scene tag, the goods id, the count held and a flag that is false here.
    EXPECT_EQ(args.as<Node>(1), p.info->saleHolder());
    EXPECT_EQ(args.integer(2), 400);
    EXPECT_EQ(args.integer(3), 7311);
    EXPECT_EQ(args.integer(4), 3);
    EXPECT_FALSE(args.boolean(5));
    EXPECT_TRUE(sale->getParent());  // stays beneath
}

}  // namespace
}  // namespace vek
