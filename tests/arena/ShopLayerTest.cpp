// The arena's prestige shop on the shipped client: the list road of the arena screen, the
// shop held between openings with its cached list changed in place by buys, the re-request
// after a refused buy, the refresh handed on to the arena's list handler, and the refused
// replies.

#include "arena/ModeShop.h"

#include <gtest/gtest.h>

#include "arena/ShopWorld.h"
#include "core/host/CColorUtil.h"

namespace vek {
namespace {

using modeshop::ShopKind;
using shoptest::bought;
using shoptest::listReply;
using shoptest::Offer;
using shoptest::refused;
using shoptest::ShopWorld;
using testkit::EngineKit;

// Drives the prestige shop through the arena screen, answering each request by hand on the
// scripted connection. The arena asks for the list and caches the reply, and the shop reads that
// same object: a buy changes it in place, while a refresh replaces it. The shop object outlives
// its closing, so with a cached list the next opening needs no request. A refused buy drops the
// cache and asks again. The helpers below serve the shop tests; the last test covers two spare
// confirmations.
const modeshop::ShopTable& prestige() { return modeshop::shopTableOf(ShopKind::Prestige); }

// Three offers with the flags 0, 1 and 2; the middle one, 7311, is the fragment with its own
// picture and badge. A different amount lets a test tell one reply from another.
Value sample(int amount = 500) { return listReply(prestige(), amount, {{5001, 50, 2}, {7311, 80, 1}, {2111, 30, 5}}); }

// Differs from the other shops' sold-out look in two places: the mark hangs on the picture instead
// of the button, and the count label holds a single space instead of being empty.
bool soldOut(const ShopGoodsCell& cell) {
    return !cell.isOnSale() && !cell.getButton()->isEnabled() && CColorUtil::isGray(cell.getPicture()) &&
           cell.getSoldOutMark() && cell.getSoldOutMark()->getParent() == cell.getPicture().get() &&
           ShopWorld::text(cell.getNodeAs<Label>("count")) == " ";
}

// Stops once the request is sent, so each test chooses its own reply. A failed ASSERT leaves only
// this helper, and the test runs on.
void pressOk(ShopWorld& w, ShopLayer& shop, size_t n) {
    ASSERT_LT(n, shop.getCells().size());
    ASSERT_TRUE(w.kit.press(*shop.getCells()[n], "onClick"));
    ASSERT_TRUE(shop.getBuyDialog());
    ASSERT_TRUE(w.kit.press(*shop.getBuyDialog(), "onSure"));
}

// Needs the shop on screen, since it goes through the button and the confirmation. The reply is
// sent here too, so the caller sees the finished state.
void refresh(ShopWorld& w, ShopLayer& shop, const Value& reply) {
    ASSERT_TRUE(w.kit.press(shop, "onReflush"));
    Ref<ArenaReflushDialog> confirm = EngineKit::findFirst<ArenaReflushDialog>(refOf(static_cast<Node*>(&shop)));
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
    ASSERT_TRUE(w.net.replyToLast(prestige().refreshCmd, reply));
}

TEST(PrestigeShop, TheExchangeButtonAsksForTheListAndItsReplyOpensTheShop) {
    ShopWorld w;
    // Hour 9 is the edge case: the 9 o'clock refresh no longer counts as the next one, so the
    // label must already name 21.
    w.setHour(9);
    w.arena = w.openWith(arenatest::infoReply());
    ASSERT_TRUE(w.arena);
    ASSERT_TRUE(w.kit.press(*w.arena, "onChange"));
    // The literal 476 pins the command number itself. Comparing the constant only with the table
    // would not notice both changing together.
    EXPECT_EQ(shoptest::bodyOf(w.net.lastRequest(ArenaMainLayer::SHOP_LIST)), shoptest::bodyOf(Value::object().set("cmd", 476)));
    // The press alone builds nothing; the shop is created when the list arrives.
    EXPECT_FALSE(w.arena->getShopLayer());
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, sample()));

    const Ref<ShopLayer> shop = w.arena->getShopLayer();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getParent(), w.arena.get());
    EXPECT_EQ(shop->getZOrder(), 0);
    EXPECT_EQ(shop->getTag(), kNoTag);
    EXPECT_EQ(&shop->getList(), w.arena->getShopList().get());  // the cached list itself
    EXPECT_EQ(ArenaMainLayer::SHOP_LIST, prestige().listCmd);
    EXPECT_EQ(ShopLayer::REFLUSH_ID, prestige().refreshCmd);
    EXPECT_EQ(ShopLayer::BUY_ID, prestige().buyCmd);
    ASSERT_EQ(shop->getCells().size(), 3u);
    for (const auto& cell : shop->getCells()) EXPECT_STREQ(cell->kind(), "ArenaGoodsCell");
    // The placeholder is of the trial's kind here as well, although the real cells are the arena's
    // own.
    EXPECT_STREQ(shop->getPlaceholder()->kind(), "BronzeGoodsCell");
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "500");
    EXPECT_EQ(ShopWorld::text(shop->getTimeLabel()), "今日21点");
    EXPECT_EQ(shop->getCells()[1]->getPicture()->getDisplayFrameName(), "ico_7311.png");
    // The content rectangle: "mainBg" inset by 20 at the sides and 30 at the top and bottom.
    const Rect box = shop->getNode("mainBg")->worldBoundingBox();
    // Both insets count twice in the size: a background 400 wide and 300 high leaves a rectangle
    // of 360 by 240.
    EXPECT_EQ(shop->getAllowRect(), (Rect{{box.minX() + 20, box.minY() + 30}, {box.size.width - 40, box.size.height - 60}}));

    // The buy dialog shows the fragment as its cell does, and the middle half of its content.
    ASSERT_TRUE(w.kit.press(*shop->getCells()[1], "onClick"));
    const Ref<ShopBuyDialog> dialog = shop->getBuyDialog();
    ASSERT_TRUE(dialog);
    // The cast gives null both for a missing child and for one that is not a sprite; the next line
    // stops the test in either case.
    const auto picture = std::dynamic_pointer_cast<Sprite>(dialog->getNode("goodsPicBg")->getChildByTag(ShopGoodsCell::kPictureTag));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getDisplayFrameName(), "ico_7311.png");
    EXPECT_TRUE(picture->getChildByTag(ShopGoodsCell::kBadgeTag));
    const Rect content = dialog->getNode("contentNode")->worldBoundingBox();
    // A quarter of the width is left out on each side and the full height is kept. With a content
    // width of 400 the rectangle starts 100 left of the middle and is 200 wide.
    EXPECT_EQ(dialog->getAllowRect(), (Rect{{content.midX() - content.size.width / 4, content.minY()},
                                            {content.size.width / 2, content.size.height}}));
}

TEST(PrestigeShop, IsHeldBetweenOpeningsWithItsBuysSoldOutAndTheLastAmount) {
    ShopWorld w;
    Ref<ShopLayer> shop = w.openPrestigeShop(sample());
    ASSERT_TRUE(shop);
    pressOk(w, *shop, 1);
    EXPECT_EQ(shoptest::bodyOf(w.net.lastRequest(prestige().buyCmd)), shoptest::bodyOf(Value::object().set("cmd", 478).set("pid", 1)));
    ASSERT_TRUE(w.net.replyToLast(prestige().buyCmd, bought(prestige(), 420, "兑换成功")));
    EXPECT_EQ(w.kit.lastToast(), "兑换成功");
    EXPECT_TRUE(soldOut(*shop->getCells()[1]));
    EXPECT_TRUE(shop->getCells()[0]->isOnSale());
    EXPECT_TRUE(shop->getCells()[2]->isOnSale());
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "420");
    EXPECT_EQ(w.arena->getShopList()->offers[1].b, 1);  // the arena's cache changed in place
    EXPECT_EQ(w.arena->getShopList()->amount, 420);

    // Closing takes the shop off the screen, but the arena still holds it, which the next checks
    // rely on.
    ASSERT_TRUE(w.kit.press(*shop, "onExit"));
    EXPECT_FALSE(shop->getParent());
    EXPECT_EQ(w.arena->getShopLayer(), shop);
    // Cleared so that the zero below speaks only for the second opening, which must be served from
    // the cached list.
    w.net.clearRequests();
    ASSERT_TRUE(w.kit.press(*w.arena, "onChange"));
    EXPECT_EQ(w.net.requestCount(), 0u);
    EXPECT_EQ(shop->getParent(), w.arena.get());
    EXPECT_TRUE(soldOut(*shop->getCells()[1]));
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "420");

    // A touch outside takes it off whole: the next press shows it with live buttons.
    w.kit.touch(2, 2);
    EXPECT_FALSE(shop->getParent());
    ASSERT_TRUE(w.kit.press(*w.arena, "onChange"));
    EXPECT_EQ(shop->getParent(), w.arena.get());
    // A whole buy after reopening shows that the cells still react, not merely that the shop is
    // visible.
    pressOk(w, *shop, 2);
    EXPECT_EQ(w.net.lastRequest(prestige().buyCmd)["pid"].asInt(-1), 2);

    // Closing the arena releases the shop.
    ASSERT_TRUE(w.kit.press(*w.arena, "onExit"));
    // The local reference still keeps the object alive, so this checks only that the arena has let
    // go of it.
    EXPECT_FALSE(w.arena->getShopLayer());
}

TEST(PrestigeShop, ARefusedBuyToastsAndRebuildsTheCellsFromAFreshList) {
    ShopWorld w;
    Ref<ShopLayer> shop = w.openPrestigeShop(sample());
    ASSERT_TRUE(shop);
    // A copy that keeps the old cells alive. Their parents can be checked after the rebuild, and
    // their addresses cannot be reused by new cells.
    const auto cells = shop->getCells();
    w.net.clearRequests();
    pressOk(w, *shop, 0);
    ASSERT_TRUE(w.net.replyToLast(prestige().buyCmd, refused(1, "声望不足")));
    EXPECT_EQ(w.kit.lastToast(), "声望不足");
    // The refusal empties the cache before the new list arrives; until then the arena has no list
    // at all.
    EXPECT_FALSE(w.arena->getShopList());
    EXPECT_EQ(shoptest::bodyOf(w.net.lastRequest(ArenaMainLayer::SHOP_LIST)), shoptest::bodyOf(Value::object().set("cmd", 476)));

    // Two offers replace three, the second already sold out, so the count, the contents and the
    // sold-out look must all come from the new reply.
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, listReply(prestige(), 480, {{6100, 5, 1}, {3101, 9, 1, 1}})));
    ASSERT_EQ(shop->getCells().size(), 2u);
    for (const auto& cell : cells) EXPECT_FALSE(cell->getParent());
    // The cells are built anew here, whereas the trial's and the contest's shops refill the ones
    // they have.
    EXPECT_NE(shop->getCells()[0], cells[0]);
    EXPECT_EQ(shop->getCells()[0]->getOffer().id, 6100);
    EXPECT_TRUE(soldOut(*shop->getCells()[1]));
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "480");
    EXPECT_EQ(&shop->getList(), w.arena->getShopList().get());
    EXPECT_EQ(w.arena->getShopLayer(), shop);
}

// The code decides: 1 shows the message and 2 is ignored, message included. Neither may change the
// shop, its cells or the cache.
TEST(PrestigeShop, RefusedListAndRefreshRepliesToastAtOneAndDoNothingAtTwo) {
    ShopWorld w;
    w.arena = w.openWith(arenatest::infoReply());
    w.arena->onChange();
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, refused(1, "商店未开放")));
    EXPECT_EQ(w.kit.lastToast(), "商店未开放");
    // Nothing was cached by the refusal, so a second call sends a new request that can be
    // answered.
    w.arena->onChange();
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, refused(2, "忽略")));
    EXPECT_EQ(w.kit.toasts().size(), 1u);
    EXPECT_FALSE(w.arena->getShopLayer());
    EXPECT_FALSE(w.arena->getShopList());

    w.arena->onChange();
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, sample()));
    const Ref<ShopLayer> shop = w.arena->getShopLayer();
    ASSERT_TRUE(shop);
    const auto cells = shop->getCells();
    const auto cached = w.arena->getShopList();
    refresh(w, *shop, refused(1, "元宝不足"));
    EXPECT_EQ(w.kit.lastToast(), "元宝不足");
    refresh(w, *shop, refused(2, "忽略"));
    // One toast from the refused list and one from the first refused refresh; the two replies with
    // code 2 added none.
    EXPECT_EQ(w.kit.toasts().size(), 2u);
    EXPECT_EQ(shop->getCells(), cells);
    EXPECT_EQ(w.arena->getShopList(), cached);
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "500");
}

TEST(PrestigeShop, ARefreshReplacesTheCacheRebuildsTheCellsAndSetsTheLabelAgain) {
    ShopWorld w;
    w.setHour(8);
    Ref<ShopLayer> shop = w.openPrestigeShop(sample());
    ASSERT_TRUE(shop);
    EXPECT_EQ(ShopWorld::text(shop->getTimeLabel()), "今日9点");
    const auto cells = shop->getCells();
    const auto cached = w.arena->getShopList();
    // Moved past the day's last refresh, so a label set again must turn from 9 o'clock today to 9
    // o'clock tomorrow.
    w.setHour(23);
    ASSERT_TRUE(w.kit.press(*shop, "onReflush"));
    Ref<ArenaReflushDialog> confirm = EngineKit::findFirst<ArenaReflushDialog>(shop);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(ShopWorld::text(confirm->getNodeAs<Label>("cost")), "20");
    ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
    EXPECT_EQ(shoptest::bodyOf(w.net.lastRequest(prestige().refreshCmd)), shoptest::bodyOf(Value::object().set("cmd", 477)));
    // Without "prestige" the amount stays as shown.
    Value reply = listReply(prestige(), 0, {{2020, 3, 3}});
    // The key is removed altogether, because a reply with the amount 0 would be a different case
    // from one that does not mention it.
    reply.remove("prestige");
    ASSERT_TRUE(w.net.replyToLast(prestige().refreshCmd, reply));
    // A refresh puts a new list object in the cache, unlike a buy. The shop has to follow it,
    // which the address check below confirms.
    EXPECT_NE(w.arena->getShopList(), cached);
    EXPECT_EQ(&shop->getList(), w.arena->getShopList().get());
    ASSERT_EQ(shop->getCells().size(), 1u);
    EXPECT_NE(shop->getCells()[0], cells[0]);
    EXPECT_EQ(shop->getParent(), w.arena.get());
    EXPECT_EQ(ShopWorld::text(shop->getTimeLabel()), "明日9点");
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "500");

    // An empty list: no cells, the amount still shown.
    refresh(w, *shop, listReply(prestige(), 470, {}));
    EXPECT_TRUE(shop->getCells().empty());
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "470");
}

TEST(PrestigeShop, AListReplyClosesAnOpenBuyDialogAndItsCloseButtonClosesIt) {
    ShopWorld w;
    Ref<ShopLayer> shop = w.openPrestigeShop(sample());
    ASSERT_TRUE(shop);
    ASSERT_TRUE(w.kit.press(*shop->getCells()[2], "onClick"));
    Ref<ShopBuyDialog> dialog = shop->getBuyDialog();
    ASSERT_TRUE(dialog);
    EXPECT_STREQ(dialog->kind(), "ArenaBuyDialog");
    ASSERT_TRUE(w.kit.press(*dialog, "onExit"));
    EXPECT_FALSE(dialog->getParent());

    ASSERT_TRUE(w.kit.press(*shop->getCells()[2], "onClick"));
    // The closed dialog is not taken again: the reference now has to point to the one opened by
    // the second press.
    dialog = shop->getBuyDialog();
    ASSERT_TRUE(dialog);
    shop->reflush();
    // The buy dialog belongs to an offer of the old list, so the new list has to close it even
    // though the same number of offers arrives.
    ASSERT_TRUE(w.net.replyToLast(prestige().refreshCmd, listReply(prestige(), 500, {{3101}, {6100}, {5001}})));
    EXPECT_FALSE(dialog->getParent());
    // The third cell had set the flag to 2, so 0 shows that it was cleared together with the
    // dialog.
    EXPECT_EQ(shop->getCurBuyFlag(), 0u);
    EXPECT_EQ(w.net.sentCount(prestige().buyCmd), 0);
}

TEST(PrestigeShop, WithoutACachedListTheReplyToTheExchangeButtonShowsTheHeldShop) {
    ShopWorld w;
    Ref<ShopLayer> shop = w.openPrestigeShop(sample());
    ASSERT_TRUE(shop);
    // Sets up the rare state: the refused buy empties the cache, and the refused re-request below
    // leaves it empty while the arena still holds the shop.
    pressOk(w, *shop, 0);
    ASSERT_TRUE(w.net.replyToLast(prestige().buyCmd, refused(1, "声望不足")));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, refused(2, "")));  // the re-request fails too
    EXPECT_FALSE(w.arena->getShopList());
    ASSERT_TRUE(w.kit.press(*shop, "onExit"));

    w.net.clearRequests();
    ASSERT_TRUE(w.kit.press(*w.arena, "onChange"));
    EXPECT_EQ(w.net.sentCount(ArenaMainLayer::SHOP_LIST), 1);
    // Without a cached list the held shop stays hidden until the reply comes, so it cannot appear
    // with old offers.
    EXPECT_FALSE(shop->getParent());
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::SHOP_LIST, sample(610)));
    EXPECT_EQ(shop->getParent(), w.arena.get());
    EXPECT_EQ(ShopWorld::text(shop->getCostLabel()), "610");
    // The reply fills and shows the shop already held; no second one is made.
    EXPECT_EQ(w.arena->getShopLayer(), shop);
}

TEST(ArenaSpareConfirms, DoNothingOnOkAndCloseOnCancel) {
    ShopWorld w;
    // Both elements are converted to the base reference because a braced list in a loop needs one
    // common type.
    for (Ref<ArenaSpareConfirm> dialog : {Ref<ArenaSpareConfirm>(ReflushShopDialog::create()),
                                          Ref<ArenaSpareConfirm>(ResetDialog::create())}) {
        dialog->init();
        w.scene()->addChild(dialog);
        ASSERT_TRUE(w.kit.press(*dialog, "onSure"));
        // OK must leave the dialog standing; only Cancel takes it off.
        EXPECT_EQ(dialog->getParent(), w.scene().get());
        ASSERT_TRUE(w.kit.press(*dialog, "onCancle"));
        EXPECT_FALSE(dialog->getParent());
    }
    // Checked after the loop, so it covers both buttons of both dialogs.
    EXPECT_EQ(w.net.requestCount(), 0u);
}

}  // namespace
}  // namespace vek
