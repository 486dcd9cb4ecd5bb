// The trial's and the contest's shops on the shipped client, one suite over both: the opening
// with its placeholder, the grid, the buy road, the refresh, the later lists that hold more or
// fewer offers, and the buy dialog closed by a new list.

#include "arena/ModeShop.h"

#include <gtest/gtest.h>

#include "arena/ShopWorld.h"
#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"

namespace vek {
namespace {

using modeshop::ShopKind;
using shoptest::bought;
using shoptest::listReply;
using shoptest::Offer;
using shoptest::refused;
using shoptest::ShopWorld;
using testkit::EngineKit;

// Runs one set of typed tests over two shop classes, with a small traits struct per shop naming
// its class, its table kind, the node kinds it must build, how to open it and which screen it
// hangs on. The fixture opens the shop in a new world, answers its requests through the scripted
// connection, and presses cells and dialogs as a player would. A reply goes to the last request of
// its command, so the request has to be sent before it can be answered. Two plain tests at the end
// cover closing, where the two shops behave differently.
struct TrialShop {
    using Shop = BronzeShop;
    // The kind selects the table from which the fixture takes its list, refresh and buy commands.
    // It has to belong to the Shop above, or the tests would answer commands that this shop does
    // not send.
    static constexpr ShopKind kKind = ShopKind::DragonScale;
    static constexpr const char* kCellKind = "BronzeGoodsCell";
    static constexpr const char* kDialogKind = "BronzeBuyDialog";
    static constexpr const char* kConfirmKind = "BronzeShopRefleshDialog";
    static Ref<Shop> open(ShopWorld& w) { return w.openTrialShop(); }
    // A borrowed pointer, used only to compare with the shop's parent; the world keeps the
    // ownership.
    static Node* screen(ShopWorld& w) { return w.trial.get(); }
};
struct ContestShop {
    using Shop = WudouShop;
    static constexpr ShopKind kKind = ShopKind::Contest;
    static constexpr const char* kCellKind = "WudouGoodsCell";
    static constexpr const char* kDialogKind = "WudouBuyDialog";
    static constexpr const char* kConfirmKind = "WudouShopRefleshDialog";
    static Ref<Shop> open(ShopWorld& w) { return w.openContestShop(); }
    static Node* screen(ShopWorld& w) { return w.contest.get(); }
};

// Each test gets its own fixture and so a new world. The base class depends on T, so the test
// bodies must reach its members through this->.
template <class T>
class SelfListedShopTest : public ::testing::Test {
protected:
    using Shop = typename T::Shop;
    // Declared before the world and therefore bound first: the table lookup runs before any client
    // is loaded.
    const modeshop::ShopTable& table = modeshop::shopTableOf(T::kKind);

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failure the caller still receives the null shop and has to stop by itself.
    Ref<Shop> open() {
        Ref<Shop> shop = T::open(w);
        EXPECT_TRUE(shop);
        return shop;
    }
    // Opening already sends the list request, so the reply can follow at once. The amount is what
    // the cost label shows afterwards, 300 unless the test gives another.
    Ref<Shop> listed(const std::vector<Offer>& offers, int amount = 300) {
        Ref<Shop> shop = open();
        EXPECT_TRUE(w.net.replyToLast(table.listCmd, listReply(table, amount, offers)));
        return shop;
    }
    // Walks the whole refresh road: the shop's button, the confirmation, its OK, then the reply. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    void refresh(Shop& shop, const Value& reply) {
        ASSERT_TRUE(w.kit.press(shop, "onReflush"));
        // The search starts at the shop node, so a confirmation attached anywhere else would not
        // be found.
        Ref<ShopRefreshConfirm> confirm = EngineKit::findFirst<ShopRefreshConfirm>(refOf(static_cast<Node*>(&shop)));
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
        ASSERT_TRUE(w.net.replyToLast(table.refreshCmd, reply));
    }
    // Taps cell `n` (from 0) and presses OK in its buy dialog.
    void buy(Shop& shop, size_t n) {
        // Guards the subscript below: with fewer cells than expected the helper stops here and
        // does not read past the end.
        ASSERT_LT(n, shop.getCells().size());
        ASSERT_TRUE(w.kit.press(*shop.getCells()[n], "onClick"));
        // The local reference keeps the dialog alive while its own OK handler takes it off the
        // shop.
        Ref<ShopBuyDialog> dialog = shop.getBuyDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(w.kit.press(*dialog, "onSure"));
    }
    // All the signs must hold together: the state, the disabled button, the grey picture, the mark
    // and the empty count. Here the mark hangs on the button, while the prestige shop puts it on
    // the picture. The mark is tested for null before its parent is read.
    static bool soldOut(const ShopGoodsCell& cell) {
        return !cell.isOnSale() && !cell.getButton()->isEnabled() && CColorUtil::isGray(cell.getPicture()) &&
               cell.getSoldOutMark() && cell.getSoldOutMark()->getParent() == cell.getButton().get() &&
               ShopWorld::text(cell.getNodeAs<Label>("count")).empty();
    }

    ShopWorld w;
};

using Shops = ::testing::Types<TrialShop, ContestShop>;
// Runs every TYPED_TEST below once for each type in the list: eight tests over two shops make
// sixteen runs. A further shop needs only a traits struct and an entry in that list.
TYPED_TEST_SUITE(SelfListedShopTest, Shops);

// The clock is set before opening because the time label is written then. At hour 20 the next
// refresh is the one at 21 on the same day.
TYPED_TEST(SelfListedShopTest, OpensOverItsScreenWithThePlaceholderAndAsksForItsList) {
    this->w.setHour(20);
    auto shop = this->open();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getParent(), TypeParam::screen(this->w));
    EXPECT_EQ(shop->getZOrder(), 0);
    EXPECT_EQ(shop->getTag(), kNoTag);
    EXPECT_EQ(shop->getPosition(), (Point{0, 0}));
    // Both sides go through bodyOf, so everything it returns is compared. An extra key there would
    // fail, which reading "cmd" alone would miss.
    EXPECT_EQ(shoptest::bodyOf(this->w.net.lastRequest(this->table.listCmd)), shoptest::bodyOf(Value::object().set("cmd", this->table.listCmd)));
    EXPECT_EQ(ShopWorld::text(shop->getTimeLabel()), "今日21点");
    EXPECT_TRUE(shop->getCells().empty());
    // The command numbers exist both as constants of the shop class and in the table; these checks
    // keep the two from drifting apart.
    EXPECT_EQ(TypeParam::Shop::INFO_ID, this->table.listCmd);
    EXPECT_EQ(TypeParam::Shop::REFLUSH_ID, this->table.refreshCmd);
    EXPECT_EQ(TypeParam::Shop::BUY_ID, this->table.buyCmd);

    // The placeholder: a trial cell out of sight in the goods area, sold out, never a cell.
    const Ref<ShopGoodsCell> placeholder = shop->getPlaceholder();
    ASSERT_TRUE(placeholder);
    // A literal instead of TypeParam::kCellKind, because the contest's shop holds this same kind
    // of placeholder although its own cells are of another kind.
    EXPECT_STREQ(placeholder->kind(), "BronzeGoodsCell");
    EXPECT_EQ(placeholder->getParent(), shop->getNode("BG").get());
    EXPECT_EQ(placeholder->getPosition(), (Point{-130, -500}));
    EXPECT_EQ(placeholder->getOffer().id, 2118);
    EXPECT_FALSE(placeholder->isOnSale());

    // Before the list the refresh confirmation shows the cost 0.
    ASSERT_TRUE(this->w.kit.press(*shop, "onReflush"));
    Ref<ShopRefreshConfirm> confirm = EngineKit::findFirst<ShopRefreshConfirm>(shop);
    ASSERT_TRUE(confirm);
    EXPECT_STREQ(confirm->kind(), TypeParam::kConfirmKind);
    EXPECT_EQ(ShopWorld::text(confirm->getNodeAs<Label>("cost")), "0");
    // Cancel has to remove the confirmation and send nothing; the zero count below also shows that
    // opening it sent no refresh.
    ASSERT_TRUE(this->w.kit.press(*confirm, "onCancle"));
    EXPECT_FALSE(EngineKit::findFirst<ShopRefreshConfirm>(shop));
    EXPECT_EQ(this->w.net.sentCount(this->table.refreshCmd), 0);
}

TYPED_TEST(SelfListedShopTest, SevenOffersFillTheGridAndASoldOutOfferIsMarkedAndNotForSale) {
    // An offer is written as goods id, price and count, and a fourth value of 1 marks it sold out.
    // So {5001, 10, 3} shows the cost 10 and the count 3, while {5001, 1, 1, 1} arrives already
    // sold.
    auto shop = this->listed({{5001, 10, 3}, {2111, 20, 1}, {7311, 30, 2}, {5001, 1, 1, 1}, {6100, 5, 9},
                              {3101, 8, 1}, {2020, 4, 4}}, 450);
    ASSERT_TRUE(shop);
    const auto& cells = shop->getCells();
    ASSERT_EQ(cells.size(), 7u);
    const Size area = shop->getNode("BG")->getContentSize();
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_STREQ(cells[i]->kind(), TypeParam::kCellKind);
        EXPECT_EQ(cells[i]->getParent(), shop->getNode("BG").get());
        // The expected place comes from the same grid function and the real size of the goods
        // area. This checks that cell i takes slot i, not the layout numbers themselves.
        EXPECT_EQ(cells[i]->getPosition(), modeshop::gridPosition(i, area)) << i;
        // With no broken element in the reply, an offer's flag equals its index in the grid. The
        // buy test below shows a case where the two differ.
        EXPECT_EQ(cells[i]->getOffer().flag, static_cast<int>(i));
    }
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "450");
    // The shop's type depends on TypeParam, so the call needs the template keyword to be parsed.
    EXPECT_EQ(ShopWorld::text(cells[0]->template getNodeAs<Label>("name")), "金创药");
    EXPECT_EQ(ShopWorld::text(cells[0]->template getNodeAs<Label>("cost")), "10");
    EXPECT_EQ(ShopWorld::text(cells[0]->template getNodeAs<Label>("count")), "3");
    EXPECT_EQ(cells[0]->getPicture()->getDisplayFrameName(), "5001.png");

    // The fourth came sold out: grey, marked on the button, no count, no buy dialog.
    EXPECT_TRUE(this->soldOut(*cells[3]));
    // The disabled button refuses the press. The handler is then called directly, to show that it
    // too declines a sold-out offer and does not rely on the button alone.
    EXPECT_FALSE(this->w.kit.press(*cells[3], "onClick"));
    cells[3]->onClick();
    EXPECT_FALSE(shop->getBuyDialog());
    for (const size_t i : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(cells[i]->isOnSale()) << i;

    // The fragment's picture and badge; a refill with another goods drops the badge.
    EXPECT_EQ(cells[2]->getPicture()->getDisplayFrameName(), "ico_7311.png");
    EXPECT_TRUE(cells[2]->getPicture()->getChildByTag(ShopGoodsCell::kBadgeTag));
    // Held across the refresh so that the identity check below can tell a changed sprite from a
    // newly made one.
    const Ref<Sprite> picture = cells[2]->getPicture();
    // Seven offers again, so no cell is added or removed. The third goes from the fragment 7311 to
    // 6100, and the fourth from sold out to on sale. Offers given by id alone take default values,
    // and the count read at the end shows a default of 1.
    this->refresh(*shop, listReply(this->table, 450, {{5001}, {2111}, {6100}, {5001}, {6100}, {3101}, {2020}}));
    EXPECT_EQ(cells[2]->getPicture(), picture);  // changed in place
    EXPECT_EQ(picture->getDisplayFrameName(), "6100.png");
    EXPECT_FALSE(picture->getChildByTag(ShopGoodsCell::kBadgeTag));
    // The refill put the sold-out cell back on sale with the count the fill wrote.
    EXPECT_TRUE(cells[3]->isOnSale());
    EXPECT_FALSE(cells[3]->getSoldOutMark());
    EXPECT_FALSE(CColorUtil::isGray(cells[3]->getPicture()));
    EXPECT_EQ(ShopWorld::text(cells[3]->template getNodeAs<Label>("count")), "1");
}

TYPED_TEST(SelfListedShopTest, ABuySendsTheOffersFlagAndMarksOnlyThatCell) {
    Value record = shareVekMgr().getPlayerData().toJson();
    // Goods 2111 lies in two stacks of 3 and 1, so its dialog must show 4 owned. Goods 3101 is not
    // in the bag and must show 0.
    record.set("bag", testkit::json(R"([{"i": 2111, "c": 3}, {"i": 5001, "c": 2}, {"i": 2111, "c": 1}])"));
    shareVekMgr().setPlayerData(PlayerData(record));
    // The reply's third element is no object: the offers' flags stay their reply positions.
    Value reply = listReply(this->table, 300, {{5001, 10, 3}, {2111, 25, 2}, {6100, 5, 1}, {3101, 7, 1}});
    Value list = Value::array();
    // The list becomes offer, offer, "broken", offer, offer. The four valid ones keep the flags 0,
    // 1, 3 and 4, so the cell at index 3 must buy with 4.
    for (size_t i = 0; i < 4; ++i) {
        if (i == 2) list.append("broken");
        list.append(reply["shopList"][i]);
    }
    // Put back only after the loop, which still reads the offers from the old list.
    reply.set("shopList", list);
    auto shop = this->open();
    ASSERT_TRUE(this->w.net.replyToLast(this->table.listCmd, reply));
    ASSERT_EQ(shop->getCells().size(), 4u);

    ASSERT_TRUE(this->w.kit.press(*shop->getCells()[3], "onClick"));
    Ref<ShopBuyDialog> dialog = shop->getBuyDialog();
    ASSERT_TRUE(dialog);
    EXPECT_STREQ(dialog->kind(), TypeParam::kDialogKind);
    EXPECT_EQ(dialog->getParent(), shop.get());
    // The shop remembers the flag of the offer whose dialog is open: 4 for the cell at index 3.
    EXPECT_EQ(shop->getCurBuyFlag(), 4u);
    EXPECT_EQ(ShopWorld::text(dialog->template getNodeAs<Label>("name")), "青钢剑");
    EXPECT_EQ(ShopWorld::text(dialog->template getNodeAs<Label>("cost")), "7");
    EXPECT_EQ(ShopWorld::text(dialog->template getNodeAs<Label>("count")), "1");
    EXPECT_EQ(ShopWorld::text(dialog->template getNodeAs<Label>("own")), "0");
    ASSERT_TRUE(dialog->getDescription());
    EXPECT_EQ(dialog->getDescription()->getString(), "一柄青钢长剑");
    EXPECT_EQ(dialog->getDescription()->getDimensions().width, 290);
    EXPECT_EQ(dialog->getDescription()->getHorizontalAlignment(), TextHAlignment::Left);
    // Its close button removes it without a request.
    ASSERT_TRUE(this->w.kit.press(*dialog, "onExit"));
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(this->w.net.sentCount(this->table.buyCmd), 0);

    ASSERT_TRUE(this->w.kit.press(*shop->getCells()[1], "onClick"));
    EXPECT_EQ(ShopWorld::text(shop->getBuyDialog()->template getNodeAs<Label>("own")), "4");
    ASSERT_TRUE(this->w.kit.press(*shop->getBuyDialog(), "onSure"));
    // OK removes the dialog at once, before any reply has come.
    EXPECT_FALSE(shop->getBuyDialog());
    // The second offer stands before the broken element, so its flag is still equal to its index,
    // 1.
    EXPECT_EQ(shoptest::bodyOf(this->w.net.lastRequest(this->table.buyCmd)), shoptest::bodyOf(Value::object().set("cmd", this->table.buyCmd).set("pid", 1)));
    ASSERT_TRUE(this->w.net.replyToLast(this->table.buyCmd, bought(this->table, 275, "购买成功")));
    EXPECT_EQ(this->w.kit.lastToast(), "购买成功");
    EXPECT_TRUE(this->soldOut(*shop->getCells()[1]));
    // The buy is written into the shop's own list as well as onto the cell, so both have to be
    // checked.
    EXPECT_EQ(shop->getList().offers[1].b, 1);
    EXPECT_EQ(shop->getList().offers[1].c, 0);
    for (const size_t i : {0, 2, 3}) EXPECT_TRUE(shop->getCells()[i]->isOnSale()) << i;
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "275");

    // The last cell sends its own flag, 4, not its place in the grid.
    this->buy(*shop, 3);
    EXPECT_EQ(this->w.net.lastRequest(this->table.buyCmd)["pid"].asInt(-1), 4);
    // A failed buy only toasts: the offer stays on sale, the amount as shown, no request.
    const size_t before = this->w.net.requestCount();
    // The count was taken after the buy request had gone out, so it would grow only if the refusal
    // itself caused a request. The prestige shop does ask for a new list at this point.
    ASSERT_TRUE(this->w.net.replyToLast(this->table.buyCmd, refused(1, "数量不足")));
    EXPECT_EQ(this->w.kit.lastToast(), "数量不足");
    EXPECT_TRUE(shop->getCells()[3]->isOnSale());
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "275");
    EXPECT_EQ(this->w.net.requestCount(), before);
    // A success without the currency key leaves the amount as shown.
    this->buy(*shop, 0);
    // With the code 0 this helper builds a success in spite of its name. The reply carries no
    // amount, so the label must keep 275 while the cell is still marked sold.
    ASSERT_TRUE(this->w.net.replyToLast(this->table.buyCmd, refused(0, "")));
    EXPECT_TRUE(this->soldOut(*shop->getCells()[0]));
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "275");
}

// Goods id 99999 has no entry in the client's goods data. The cell is still built and can be
// opened: name and description are empty, the picture is hidden, and the negative numbers go to
// the labels unchanged.
TYPED_TEST(SelfListedShopTest, UnknownGoodsAndNegativeNumbersAreShownAsSentAndNeverCompared) {
    auto shop = this->listed({{99999, -5, -2}, {5001, 900, 1}}, -40);
    ASSERT_TRUE(shop);
    const Ref<ShopGoodsCell> unknown = shop->getCells()[0];
    EXPECT_EQ(ShopWorld::text(unknown->template getNodeAs<Label>("name")), "");
    EXPECT_FALSE(unknown->getPicture()->isVisible());
    EXPECT_EQ(ShopWorld::text(unknown->template getNodeAs<Label>("cost")), "-5");
    EXPECT_EQ(ShopWorld::text(unknown->template getNodeAs<Label>("count")), "-2");
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "-40");
    ASSERT_TRUE(this->w.kit.press(*unknown, "onClick"));
    const Ref<ShopBuyDialog> dialog = shop->getBuyDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ShopWorld::text(dialog->template getNodeAs<Label>("name")), "");
    EXPECT_EQ(dialog->getDescription()->getString(), "");
    // The picture node has to exist even for unknown goods; it is only hidden. Testing it first
    // keeps the next line from reading through null.
    ASSERT_TRUE(dialog->getNode("goodsPicBg")->getChildByTag(ShopGoodsCell::kPictureTag));
    EXPECT_FALSE(dialog->getNode("goodsPicBg")->getChildByTag(ShopGoodsCell::kPictureTag)->isVisible());
    ASSERT_TRUE(this->w.kit.press(*dialog, "onExit"));
    // A price above the amount is still asked for: the server decides.
    this->buy(*shop, 1);
    // The price was 900 against an amount of -40, and the request still went out with the second
    // offer's flag.
    EXPECT_EQ(this->w.net.lastRequest(this->table.buyCmd)["pid"].asInt(-1), 1);
}

TYPED_TEST(SelfListedShopTest, ARefreshRefillsButKeepsTheLabelAndAFailedOneKeepsEverything) {
    this->w.setHour(8);
    auto shop = this->listed({{5001, 10, 3}, {2111, 20, 1}}, 120);
    ASSERT_TRUE(shop);
    EXPECT_EQ(ShopWorld::text(shop->getTimeLabel()), "今日9点");
    // A copy of the references, so the first cells stay alive and comparable whatever later
    // replies do to the shop's list.
    const auto cells = shop->getCells();

    // Moves the clock past both refresh hours. If a refresh rewrote the time label, it could no
    // longer read 9 o'clock today.
    this->w.setHour(21);
    this->refresh(*shop, refused(1, "元宝不足"));
    EXPECT_EQ(this->w.kit.lastToast(), "元宝不足");
    // Comparing the lists compares references, so this demands the very same cells and not merely
    // equal contents.
    EXPECT_EQ(shop->getCells(), cells);
    EXPECT_EQ(shop->getList().offers.size(), 2u);
    EXPECT_EQ(shop->getList().offers[0].id, 5001);
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "120");

    // The last argument is the cost of the next refresh. The confirmation opened below must show
    // this 40.
    this->refresh(*shop, listReply(this->table, 100, {{6100, 9, 5}, {3101, 2, 1, 1}}, 40));
    EXPECT_EQ(shop->getCells(), cells);  // the same cells, refilled
    EXPECT_EQ(ShopWorld::text(cells[0]->template getNodeAs<Label>("name")), "境界石");
    EXPECT_TRUE(this->soldOut(*cells[1]));
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "100");
    EXPECT_EQ(ShopWorld::text(shop->getTimeLabel()), "今日9点");  // as set at opening
    ASSERT_TRUE(this->w.kit.press(*shop, "onReflush"));
    EXPECT_EQ(ShopWorld::text(EngineKit::findFirst<ShopRefreshConfirm>(shop)->template getNodeAs<Label>("cost")), "40");

    // An empty list: no cells, the amount still shown.
    this->refresh(*shop, listReply(this->table, 90, {}));
    EXPECT_TRUE(shop->getCells().empty());
    // The shop has dropped the cell, but the copied list still holds it, so its missing parent can
    // be checked.
    EXPECT_FALSE(cells[0]->getParent());
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "90");
}

TYPED_TEST(SelfListedShopTest, AFailedFirstListShowsNothingAndTheRefreshStillWorks) {
    auto shop = this->open();
    ASSERT_TRUE(this->w.net.replyToLast(this->table.listCmd, refused(1, "活动未开启")));
    // A refused first list is silent even with a message, while the same code on a refresh or a
    // buy is toasted.
    EXPECT_TRUE(this->w.kit.toasts().empty());
    EXPECT_TRUE(shop->getCells().empty());
    EXPECT_EQ(shop->getParent(), TypeParam::screen(this->w));
    // The refresh does not depend on an earlier successful list: its reply builds the first cell
    // and sets the amount.
    this->refresh(*shop, listReply(this->table, 60, {{5001}}));
    EXPECT_EQ(shop->getCells().size(), 1u);
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "60");
}

// The list goes from three offers to five and then to two. Cells are reused from the front, added
// at the end when the list grows, and taken off the end when it shrinks.
TYPED_TEST(SelfListedShopTest, LaterListsWithMoreOrFewerOffersAddOrRemoveCells) {
    auto shop = this->listed({{5001}, {2111}, {6100}});
    ASSERT_TRUE(shop);
    const auto first = shop->getCells();

    this->refresh(*shop, listReply(this->table, 300, {{3101}, {2020}, {2021}, {2022}, {5001, 9, 2}}));
    ASSERT_EQ(shop->getCells().size(), 5u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shop->getCells()[i], first[i]) << i;
    const Size area = shop->getNode("BG")->getContentSize();
    EXPECT_EQ(shop->getCells()[4]->getPosition(), modeshop::gridPosition(4, area));
    // An offer beyond the first list's count can be bought, with its own flag.
    this->buy(*shop, 4);
    EXPECT_EQ(this->w.net.lastRequest(this->table.buyCmd)["pid"].asInt(-1), 4);
    ASSERT_TRUE(this->w.net.replyToLast(this->table.buyCmd, bought(this->table, 290, "")));
    EXPECT_FALSE(shop->getCells()[4]->isOnSale());

    // Also puts new offers into the two remaining cells: the second now holds 5001, where it held
    // 2020 before.
    this->refresh(*shop, listReply(this->table, 290, {{6100}, {5001}}));
    ASSERT_EQ(shop->getCells().size(), 2u);
    EXPECT_FALSE(first[2]->getParent());
    // Walks the node tree instead of the shop's own list, so a cell dropped from the list but
    // still attached to the goods area would be caught. The placeholder is skipped because it
    // stays there without belonging to the list.
    for (const auto& cell : EngineKit::findAll<ShopGoodsCell>(shop->getNode("BG"))) {
        if (cell == shop->getPlaceholder()) continue;
        EXPECT_TRUE(cell == shop->getCells()[0] || cell == shop->getCells()[1]);
    }
    EXPECT_EQ(shop->getCells()[1]->getOffer().id, 5001);
    EXPECT_EQ(shop->getPlaceholder()->getParent(), shop->getNode("BG").get());
}

TYPED_TEST(SelfListedShopTest, ARefreshReplyClosesAnOpenBuyDialog) {
    auto shop = this->listed({{5001}, {2111}});
    ASSERT_TRUE(shop);
    ASSERT_TRUE(this->w.kit.press(*shop->getCells()[1], "onClick"));
    // This reference keeps the dialog usable after the shop has let go of it, for the parent check
    // and the late press below.
    Ref<ShopBuyDialog> dialog = shop->getBuyDialog();
    ASSERT_TRUE(dialog);
    // The refresh is sent from elsewhere while the dialog stands; its reply closes the dialog.
    shop->reflush();
    ASSERT_TRUE(this->w.net.replyToLast(this->table.refreshCmd, listReply(this->table, 300, {{6100}, {3101}})));
    EXPECT_FALSE(dialog->getParent());
    // The open dialog had set the flag to 1, so 0 shows that closing it also cleared the
    // remembered offer.
    EXPECT_EQ(shop->getCurBuyFlag(), 0u);
    // The press may be refused or may run, but it must not lead to a buy request. The next line
    // demands the zero count in either case.
    EXPECT_FALSE(this->w.kit.press(*dialog, "onSure") && this->w.net.sentCount(this->table.buyCmd) > 0);
    EXPECT_EQ(this->w.net.sentCount(this->table.buyCmd), 0);
}

TEST(TrialShop, IsModalAndClosesOnlyByItsCloseButton) {
    ShopWorld w;
    Ref<BronzeShop> shop = w.openTrialShop();
    ASSERT_TRUE(shop);
    // The same touch near the corner closes the contest's shop in the next test; here the shop has
    // to stay.
    w.kit.touch(2, 2);
    EXPECT_EQ(shop->getParent(), w.trial.get());
    ASSERT_TRUE(w.kit.press(*shop, "onExit"));
    EXPECT_FALSE(shop->getParent());
    // The close button removes the shop alone; the screen below it remains in the scene.
    EXPECT_EQ(w.trial->getParent(), w.scene().get());
}

TEST(ContestShop, ItsCloseButtonShowsTheContestPointsAgainATouchOutsideDoesNot) {
    ShopWorld w;
    w.net.push("g.base2", testkit::json(R"({"zhiye": 1, "wudou": 420})"));
    Ref<WudouShop> shop = w.openContestShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(ShopWorld::text(w.contest->getNodeAs<Label>("labWudou")), "420");

    // The new value arrives while the shop is open. The screen's label keeps 420 until the shop is
    // left by its close button.
    w.net.push("g.base2", testkit::json(R"({"zhiye": 1, "wudou": 380})"));
    // This touch closes the shop but does not rewrite the label, which is why 420 is still
    // expected.
    w.kit.touch(2, 2);
    EXPECT_FALSE(shop->getParent());
    EXPECT_EQ(ShopWorld::text(w.contest->getNodeAs<Label>("labWudou")), "420");

    ASSERT_TRUE(w.kit.press(*w.contest, "onDuihuan"));
    Ref<WudouShop> again = EngineKit::findFirst<WudouShop>(w.contest);
    ASSERT_TRUE(again);
    // The contest builds a new shop for each of these openings. The first is still referenced
    // here, so its address cannot have been reused and the comparison is meaningful.
    EXPECT_NE(again, shop);
    // A touch inside its content rectangle leaves it.
    const Rect box = again->getNode("mainBg")->worldBoundingBox();
    w.kit.touch(box.midX(), box.midY());
    EXPECT_EQ(again->getParent(), w.contest.get());
    ASSERT_TRUE(w.kit.press(*again, "onExit"));
    EXPECT_FALSE(again->getParent());
    // The second closing, this time by the button, brings the label from 420 to the 380 pushed
    // earlier.
    EXPECT_EQ(ShopWorld::text(w.contest->getNodeAs<Label>("labWudou")), "380");
}

}  // namespace
}  // namespace vek
