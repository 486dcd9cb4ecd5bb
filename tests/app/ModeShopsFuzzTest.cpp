// Bounded random input for the three mode shops: the arena's prestige shop on its list road,
// the trial's and the contest's shops over their screens, their cells, buy dialogs and refresh
// confirmations pressed in any order while their list, refresh and buy requests wait, fed
// random replies. Seeds are fixed, so a failing case replays; the sanitizers watch every case.

#include <gtest/gtest.h>

#include "app/FuzzInput.h"
#include "arena/ShopWorld.h"

namespace vek {
namespace {

using fuzz::FuzzInput;
using fuzz::WaitingAnswers;
using modeshop::ShopKind;
using modeshop::shopTableOf;
using shoptest::ShopWorld;

// Makes 1500 small moves against one world that holds all three shops: each seed presses
// something, answers a waiting request, steps the clock or replaces a shop. The world, the shops
// and the waiting requests carry over from seed to seed, so a failure is reached again by running
// from seed 1 up to it. pressIn raises the requests, shopReply builds their answers out of
// shopOffer entries, and expectCellsFollowTheList checks the shops after each move. The closing
// loop fails the test if one of the shop commands never got a reply.
constexpr uint64_t kCases = 1500;

// Starts from a plain object or from in.json(2); when the latter also comes out as an object, the
// fields below are laid over it, and otherwise it goes into the list as it is.
Value shopOffer(FuzzInput& in) {
    Value e = in.chance(85) ? Value::object() : in.json(2);
    if (!e.isObject()) return e;
    const int ids[] = {5001, 7311, 2111, 6100, 3101, 0, -1, 99999};
    if (in.chance(90)) e.set("id", in.chance(85) ? Value(ids[in.below(8)]) : in.json(0));
    for (const char* key : {"p", "l", "w", "c", "r"}) {
        // The number runs from -1000 to 1999, so each of these keys also meets negative values; a
        // skipped key tests the missing field.
        if (in.chance(75)) e.set(key, in.chance(85) ? Value(in.below(3000) - 1000) : in.json(0));
    }
    // Mostly on sale, so that buys are asked for.
    if (in.chance(75)) e.set("b", in.chance(70) ? Value(0) : in.chance(80) ? Value(in.below(5) - 2) : in.json(0));
    return e;
}

// The command decides the shape: replies to the three buy commands get no shopList set here, while
// list and refresh replies usually do.
Value shopReply(FuzzInput& in, int cmd) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    // Zero stands three times among the five, so most replies with a drawn result take the success
    // road and change the shop.
    const int results[] = {0, 0, 0, 1, 2};
    if (in.chance(85)) reply.set("result", in.chance(85) ? Value(results[in.below(5)]) : in.json(0));
    if (in.chance(50)) reply.set("desp", in.chance(70) ? Value(in.bytes(20)) : in.json(0));
    for (const char* key : {"prestige", "longlin", "wudou", "refresh"}) {
        if (in.chance(60)) reply.set(key, in.chance(80) ? Value(in.below(100000) - 100) : in.json(0));
    }
    const bool lists = cmd != shopTableOf(ShopKind::Prestige).buyCmd && cmd != shopTableOf(ShopKind::DragonScale).buyCmd &&
                       cmd != shopTableOf(ShopKind::Contest).buyCmd;
    if (lists && in.chance(85)) {
        if (in.chance(10)) {
            reply.set("shopList", in.json(1));
        } else {
            Value list = Value::array();
            // Usually 0 to 11 offers, rarely 2000 to 2999, which puts the kMaxOffers limit checked
            // after each move to work.
            const int n = in.chance(3) ? 2000 + in.below(1000) : in.below(12);
            // Only the first 20 entries are random. A list of 2500 holds 20 drawn offers and 2480
            // fixed ones, so a long list does not need thousands of draws.
            for (int i = 0; i < n; ++i) list.append(i < 20 ? shopOffer(in) : Value::object().set("id", 5001));
            reply.set("shopList", list);
        }
    }
    return reply;
}

// Presses something of a shop: a cell, its buy dialog, the refresh and its confirmation, or
// the close button.
template <class Shop>
void pressIn(ShopWorld& w, Shop& shop, FuzzInput& in) {
    // Two draws in five go to a cell and one each to the dialog, the refresh and the close button.
    switch (in.below(5)) {
        case 0:
        case 1: {
            // A cell, and now and then the OK of its buy dialog at once.
            const auto& cells = shop.getCells();
            // The index is drawn from the present cell count, which a reply may have changed since
            // the last press; an empty shop is skipped because there is no index to draw.
            if (!cells.empty()) cells[static_cast<size_t>(in.below(static_cast<int>(cells.size())))]->onClick();
            if (Ref<ShopBuyDialog> dialog = shop.getBuyDialog(); dialog && in.chance(40)) w.kit.press(*dialog, "onSure");
            break;
        }
        case 2:
            // The Ref keeps the dialog alive through the press, even when the handler takes it off
            // the shop.
            if (Ref<ShopBuyDialog> dialog = shop.getBuyDialog()) {
                w.kit.press(*dialog, in.chance(80) ? "onSure" : "onExit");
            }
            break;
        case 3: {
            // An open confirmation is answered before the refresh button is pressed again, so the
            // two presses usually fall in different cases with replies possibly in between.
            auto confirm = testkit::EngineKit::findFirst<ShopRefreshConfirm>(refOf(static_cast<Node*>(&shop)));
            if (confirm) {
                w.kit.press(*confirm, in.chance(80) ? "onSure" : "onCancle");
            } else {
                w.kit.press(shop, "onReflush");
            }
            break;
        }
        default:
            // Closing is kept rare, about one press in 25, so that requests and dialogs can pile
            // up on a shop first.
            if (in.chance(20)) w.kit.press(shop, "onExit");
            break;
    }
}

// Holds for a closed shop too, since it reads only the shop's own cells and list.
template <class Shop>
void expectCellsFollowTheList(const Shop& shop) {
    EXPECT_EQ(shop.getCells().size(), shop.getList().offers.size());
    EXPECT_LE(shop.getCells().size(), modeshop::kMaxOffers);
    for (size_t i = 0; i < shop.getCells().size(); ++i) {
        // A stale set of cells can have the right count, so each cell is compared with the offer
        // at its own position.
        EXPECT_EQ(shop.getCells()[i]->getOffer(), shop.getList().offers[i]) << i;
    }
}

TEST(Fuzz, TheModeShopsTakeAnyReplyWhileTheirListRefreshAndBuyWait) {
    ShopWorld w;
    w.net.push("g.base2", testkit::json(R"({"zhiye": 1, "wudou": 100})"));
    Ref<BronzeShop> trialShop = w.openTrialShop();
    Ref<WudouShop> contestShop = w.openContestShop();
    w.arena = w.openWith(arenatest::infoReply());
    // The loop dereferences all three without a further check, so the test has to end here if one
    // did not open.
    ASSERT_TRUE(trialShop && contestShop && w.arena);
    std::vector<int> commands;
    for (const ShopKind kind : {ShopKind::Prestige, ShopKind::DragonScale, ShopKind::Contest}) {
        const modeshop::ShopTable& t = shopTableOf(kind);
        commands.insert(commands.end(), {t.listCmd, t.refreshCmd, t.buyCmd});
    }
    WaitingAnswers answers;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        switch (in.below(8)) {
            case 0:
            case 1:
            case 2: {
                // The command is drawn from all nine, whichever shop is open, so a reply can
                // arrive after its shop was closed or replaced.
                const int cmd = commands[static_cast<size_t>(in.below(static_cast<int>(commands.size())))];
                answers.answer(w, cmd, [&] { return shopReply(in, cmd); });
                break;
            }
            case 3:
                // Without a parent the shop is closed; it gets no presses until the default case
                // puts up a new one.
                if (trialShop->getParent()) pressIn(w, *trialShop, in);
                break;
            case 4:
                if (contestShop->getParent()) pressIn(w, *contestShop, in);
                break;
            case 5:
                // The arena replaces its shop itself, so it is asked for afresh each time.
                // onChange is pressed when no shop stands, and in some draws also while one does.
                if (Ref<ShopLayer> shop = w.arena->getShopLayer(); shop && shop->getParent() && in.chance(70)) {
                    pressIn(w, *shop, in);
                } else {
                    w.kit.press(*w.arena, "onChange");
                }
                break;
            case 6:
                if (in.chance(15)) w.kit.touch(in.below(960), in.below(640));
                w.kit.step(in.chance(50) ? 0.01 : 1.0 / 60);
                break;
            default:
                // A random touch may have closed a screen: it opens again.
                if (!w.arena->getParent()) w.arena = w.openWith(arenatest::infoReply());
                // Reopening the screen also replaces the local Ref, or the presses and checks
                // would go on with the shop of the closed screen.
                if (!w.trial->getParent()) {
                    trialShop = w.openTrialShop();
                    ASSERT_TRUE(trialShop);
                }
                if (!w.contest->getParent()) {
                    contestShop = w.openContestShop();
                    ASSERT_TRUE(contestShop);
                }
                // A new shop over its screen; the old one may still wait for replies.
                if (in.chance(30) || !trialShop->getParent()) {
                    // This shop is built by hand, whereas the contest's comes from pressing its
                    // screen's own button.
                    trialShop->removeFromParent();
                    trialShop = BronzeShop::create();
                    trialShop->init();
                    w.trial->addChild(trialShop);
                }
                if (in.chance(30) || !contestShop->getParent()) {
                    // The old shop must leave the tree before the search below, which could
                    // otherwise find it instead of the new one.
                    contestShop->removeFromParent();
                    w.kit.press(*w.contest, "onDuihuan");
                    contestShop = testkit::EngineKit::findFirst<WudouShop>(w.contest);
                    ASSERT_TRUE(contestShop);
                }
                break;
        }
        expectCellsFollowTheList(*trialShop);
        expectCellsFollowTheList(*contestShop);
        if (Ref<ShopLayer> shop = w.arena->getShopLayer()) expectCellsFollowTheList(*shop);
        // Stops at the first failing seed, as later ones would run on the state it left behind.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
    }
    for (const int cmd : commands) EXPECT_GT(answers.answered[cmd], 0) << cmd << ": no reply tried";
}

}  // namespace
}  // namespace vek
