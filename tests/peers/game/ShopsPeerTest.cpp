// The game-server peer's mode shops (the arena's, the trial's and the contest's): a list drawn
// from the data's pool and kept, a paid refresh, a buy that changes the bag and the currency
// before its reply and marks the offer, the refusals, and the renewal at 9 and 21 o'clock.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/CompetitiveShops.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Drives the three shops through a game peer and compares the replies, the messages around them
// and the role's stored state. Data edits are built as functions and handed to peerData, so they
// are in place before the peer exists. A buy names its offer by position in a list drawn earlier,
// which is why the shop tests ask for the list or plant one before buying from it. Tests that loop
// over kCases build a new ShopPeer for each row, so one shop's purchases cannot colour the next.
// The last two tests need no peer: they call the renewal arithmetic and the data check directly.
constexpr const char* kName = "qk_wanderer";

// What differs between the shops, so one test body can serve them all. The currency name is both a
// member of the replies and the key under which the role stores the amount, and inBase2 says where
// that is: role.base2 when true, the record's "gBase" when false. The pool calls a price "price",
// but an offer in a reply carries it under priceKey. The shortage text is UTF-8 and is compared
// after conversion.
struct ShopCase {
    const char* shop;
    int list;
    int refresh;
    int buy;
    const char* currency;
    const char* priceKey;
    bool sendsR;
    bool inBase2;
    const char* shortage;
};

// Row order matters: the kept-list test takes kCases[1] as the trial and pairs it with the literal
// commands 484 and 486. The contest also breaks the pattern of the other two, since its buy (503)
// comes before its refresh (504).
const ShopCase kCases[] = {
    {"arena", 476, 477, 478, "prestige", "p", true, false, "名望不足"},
    {"trial", 484, 485, 486, "longlin", "l", true, false, "龙鳞不足"},
    {"contest", 502, 504, 503, "wudou", "w", false, true, "武斗积分不足"},
};

// The edit receives only the "competitive" member, not the whole data. A default-constructed
// std::function tests false, so calling this with no argument returns the sample data unedited.
Value peerData(const std::function<void(Value& competitive)>& edit = {}) {
    Value data = peertest::gamePeerData();
    if (edit) data.update("competitive", edit);
    return data;
}

// Edits one shop's part of the data.
std::function<void(Value&)> editShop(const std::string& shop, const std::function<void(Value&)>& edit) {
    // The outer lambda copies shop and edit because it runs after this function has returned and
    // its reference parameters may be gone. The inner ones borrow by reference, which holds as
    // long as update runs them before it returns.
    return [=](Value& competitive) { competitive.update("shops", [&](Value& shops) { shops.update(shop, edit); }); };
}

// Gives the wanderer a kept list of `shop` drawn at `drawnAt`.
std::function<void(Value&)> keptList(const std::string& shop, long long drawnAt, const std::string& listJson) {
    // Replaces the role's whole "shops" state, so a list kept for another shop would be dropped.
    // The entries use the stored form, with "price" as the key, and drawnAt is in seconds since
    // the epoch.
    return [=](Value& competitive) {
        competitive.update("roles", [&](Value& roles) {
            roles.update("qk_wanderer/1", [&](Value& role) {
                role.update("state", [&](Value& state) {
                    state.set("shops", Value::object().set(shop, Value::object().set("drawnAt", drawnAt).set("list", testkit::json(listJson))));
                });
            });
        });
    };
}

// Sends commands given as a number plus a JSON object text, and reads the role's state straight
// from the peer. Tests can therefore check a reply against what was really stored, not only
// against another reply.
class ShopPeer : public peertest::WandererPeer {
public:
    explicit ShopPeer(Value data = peerData()) : WandererPeer(std::move(data)) {}
    // The reply without the request's id, so replies to two requests compare.
    Value ask(int cmd, const std::string& members = "{}") {
        Value request = testkit::json(members);
        request.set("cmd", cmd);
        Value reply = WandererPeer::ask(request.toCompactString());
        // The id is checked before it is removed, so a reply to some other request cannot slip
        // through the later comparisons.
        EXPECT_EQ(reply["id"].asInt(-1), id_);
        reply.remove("id");
        return reply;
    }
    // Returns the whole run of messages in the order they were sent. Use it instead of ask where
    // the test must show that a change went out before the reply.
    std::vector<Value> send(int cmd, const std::string& members = "{}") {
        Value request = testkit::json(members);
        request.set("cmd", cmd);
        return WandererPeer::send(request.toCompactString());
    }
    std::string refusal(int cmd, const std::string& members = "{}") {
        const Value reply = ask(cmd, members);
        // The fallback is 0, so a reply with no "result" at all fails here just as a success does.
        EXPECT_EQ(reply["result"].asInt(0), 1) << cmd << " " << members;
        return GB2312ToUTF8(reply["desp"].asString());
    }
    Value record() const { return peer_.role(kName, 1)->record; }
    // A missing currency reads as -1 and so cannot be mistaken for an amount of zero. The role is
    // looked up again on each call, so the value is current after a request.
    int amount(const ShopCase& c) const {
        const gamepeer::Role role = *peer_.role(kName, 1);
        return c.inBase2 ? role.base2[c.currency].asInt(-1) : role.record["gBase"][c.currency].asInt(-1);
    }
    long long held(int goods) const { return gamepeer::bagCount(record()["bag"], goods); }
    int gold() const { return record()["gBase"]["gold"].asInt(-1); }
};

ValueRef poolOf(ValueRef data, const ShopCase& c) { return data["competitive"]["shops"][c.shop]["pool"]; }

// The pool entry of goods `id`; null when the pool has none.
Value poolEntry(ValueRef data, const ShopCase& c, int id) {
    const ValueRef pool = poolOf(data, c);
    for (size_t i = 0; i < pool.size(); ++i) {
        // The first match wins, so a pool holding the same id twice would be judged by its earlier
        // entry.
        if (pool[i]["id"].asInt() == id) return Value(pool[i]);
    }
    return Value();
}

// The goods ids of a list reply, in order.
std::vector<int> idsOf(ValueRef reply) {
    // Order is kept because a buy's "pid" is a position in this list. Comparing two results
    // therefore also catches the same goods in a different order.
    std::vector<int> ids;
    for (size_t i = 0; i < reply["shopList"].size(); ++i) ids.push_back(reply["shopList"][i]["id"].asInt());
    return ids;
}

// Gives the position of the first message holding the member, or -1 when none does. Positions are
// compared to prove sending order: the reply is found by "id", the changes by "playerData" or
// "push".
int indexOf(const std::vector<Value>& out, const char* member) {
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].has(member)) return static_cast<int>(i);
    }
    return -1;
}

TEST(ShopsPeer, AListIsDistinctOffersOfThePoolWithTheAmountAndTheRefreshCostAndIsKept) {
    const Value data = peerData();
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        ShopPeer p(data);
        const Value reply = p.ask(c.list);
        EXPECT_EQ(reply["result"].asInt(-1), 0);
        EXPECT_EQ(reply[c.currency].asInt(-1), p.amount(c));
        // Both sides of the check above fall back to -1, so an amount missing from both would
        // match itself. Requiring a positive number rules that out.
        EXPECT_GT(reply[c.currency].asInt(-1), 0);
        EXPECT_EQ(reply["refresh"].asInt(-1), data["competitive"]["shops"][c.shop]["refresh_gold"].asInt());
        ASSERT_EQ(reply["shopList"].size(), 6u);
        std::set<int> ids;
        for (size_t i = 0; i < reply["shopList"].size(); ++i) {
            const ValueRef offer = reply["shopList"][i];
            const Value entry = poolEntry(data, c, offer["id"].asInt());
            ASSERT_TRUE(entry.isObject()) << offer["id"].asInt();
            // The same price under two names: an arena offer's "p" must equal "price" in its pool
            // entry.
            EXPECT_EQ(offer[c.priceKey].asInt(-1), entry["price"].asInt());
            EXPECT_EQ(offer["c"].asInt(-1), entry["c"].asInt());
            EXPECT_EQ(offer["b"].asInt(-1), 0);
            EXPECT_EQ(offer.has("r"), c.sendsR);
            ids.insert(offer["id"].asInt());
        }
        // Six offers leaving six ids in the set means no goods were offered twice.
        EXPECT_EQ(ids.size(), 6u);
        // Whole replies can be compared because ask strips the id. Equality shows that asking
        // again neither redraws nor reorders the list.
        EXPECT_EQ(p.ask(c.list), reply);
    }
}

TEST(ShopsPeer, TheShippedPoolsHoldFragmentsAndEveryOfferIsAffordableWithTheWanderersAmount) {
    const Value data = peerData();
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        ShopPeer p(data);
        bool fragment = false;
        const ValueRef pool = poolOf(data, c);
        for (size_t i = 0; i < pool.size(); ++i) {
            const int id = pool[i]["id"].asInt();
            // Goods ids 7000 to 7999 count as fragments here, and one in the pool is enough.
            fragment = fragment || (id >= 7000 && id < 8000);
            // Each entry must be affordable on its own, not all of them together. The buying tests
            // rely on this, because they pick a fixed position in a drawn list and cannot know
            // which goods will be there.
            EXPECT_LE(pool[i]["price"].asInt(), p.amount(c)) << id;
        }
        EXPECT_TRUE(fragment);
    }
}

TEST(ShopsPeer, ABuyChangesTheBagAndTheAmountBeforeItsReplyAndMarksOnlyThatOffer) {
    const Value data = peerData();
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        ShopPeer p(data);
        const Value list = p.ask(c.list);
        // Positions count from zero, so "pid" 2 is the third offer. Its goods and price are read
        // from the list because the draw decides them.
        const ValueRef offer = list["shopList"][2];
        const int goods = offer["id"].asInt();
        const int price = offer[c.priceKey].asInt();
        const long long before = p.held(goods);
        const int amount = p.amount(c);

        const std::vector<Value> out = p.send(c.buy, R"({"pid": 2})");
        const int reply = indexOf(out, "id");
        ASSERT_GE(reply, 0);
        const ValueRef answer = out[static_cast<size_t>(reply)];
        EXPECT_EQ(answer["result"].asInt(-1), 0);
        EXPECT_EQ(GB2312ToUTF8(answer["desp"].asString()), "购买成功");
        EXPECT_EQ(answer[c.currency].asInt(-1), amount - price);
        EXPECT_EQ(p.amount(c), amount - price);
        // One purchase hands over "c" pieces, not always a single one, so the bag must grow by
        // that count.
        EXPECT_EQ(p.held(goods), before + offer["c"].asInt());

        const int change = indexOf(out, "playerData");
        ASSERT_GE(change, 0);
        EXPECT_LT(change, reply);
        EXPECT_EQ(gamepeer::bagCount(out[static_cast<size_t>(change)]["playerData"]["bag"], goods), before + offer["c"].asInt());
        // The contest's currency lives outside "gBase", so its new amount travels in a separate
        // "g.base2" push. For the other two shops it comes inside the same "playerData" message as
        // the bag.
        if (c.inBase2) {
            const int push = indexOf(out, "push");
            ASSERT_GE(push, 0);
            EXPECT_LT(push, reply);
            EXPECT_EQ(out[static_cast<size_t>(push)]["push"].asString(), "g.base2");
            EXPECT_EQ(out[static_cast<size_t>(push)]["value"][c.currency].asInt(-1), amount - price);
        } else {
            EXPECT_EQ(out[static_cast<size_t>(change)]["playerData"]["gBase"][c.currency].asInt(-1), amount - price);
        }

        const Value after = p.ask(c.list);
        EXPECT_EQ(idsOf(after), idsOf(list));
        EXPECT_EQ(after[c.currency].asInt(-1), amount - price);
        // Only the bought position turns to 1. The offer stays in the list as sold, which keeps
        // the positions of the others valid for later buys.
        for (size_t i = 0; i < after["shopList"].size(); ++i) EXPECT_EQ(after["shopList"][i]["b"].asInt(-1), i == 2 ? 1 : 0) << i;
    }
}

TEST(ShopsPeer, RefusedBuysChangeNothing) {
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        ShopPeer p;
        p.ask(c.list);
        // Makes offer 0 a sold one. The snapshots are taken after this purchase, so the
        // comparisons at the end cover the refused buys alone.
        ASSERT_EQ(p.ask(c.buy, R"({"pid": 0})")["result"].asInt(-1), 0);
        const Value record = p.record();
        const int amount = p.amount(c);
        const Value list = p.ask(c.list);

        EXPECT_EQ(p.refusal(c.buy, R"({"pid": 0})"), "该商品已售出");
        // A list of six has positions 0 to 5, so 6 is the first one past the end.
        EXPECT_EQ(p.refusal(c.buy, R"({"pid": 6})"), "商品不存在");
        EXPECT_EQ(p.refusal(c.buy, R"({"pid": -1})"), "商品不存在");
        // A number written as a string is not converted. It gets the same text as a missing "pid",
        // unlike a well-formed position that does not exist.
        EXPECT_EQ(p.refusal(c.buy, R"({"pid": "1"})"), "请求参数错误：pid");
        EXPECT_EQ(p.refusal(c.buy), "请求参数错误：pid");
        EXPECT_EQ(p.record(), record);
        EXPECT_EQ(p.amount(c), amount);
        EXPECT_EQ(p.ask(c.list), list);
    }
}

TEST(ShopsPeer, ABuyBeyondTheAmountIsRefusedAndLeavesTheOfferOnSale) {
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        ShopPeer p(peerData(editShop(c.shop, [](Value& shop) {
            // Two entries are enough to have one offer priced beyond the wanderer's amount and one
            // costing 1. The list is then two long instead of six.
            shop.set("pool", testkit::json(R"([{"id": 7301, "price": 100000, "c": 1}, {"id": 5001, "price": 1, "c": 2}])"));
        })));
        const Value list = p.ask(c.list);
        ASSERT_EQ(list["shopList"].size(), 2u);
        // The draw may put the two offers in either order, so the costly one is located first. The
        // cheap one is then at 1 - dear: position 1 when dear is 0, and 0 when dear is 1.
        const size_t dear = list["shopList"][0]["id"].asInt() == 7301 ? 0 : 1;
        const int amount = p.amount(c);
        const Value record = p.record();
        EXPECT_EQ(p.refusal(c.buy, "{\"pid\": " + std::to_string(dear) + "}"), c.shortage);
        EXPECT_EQ(p.amount(c), amount);
        EXPECT_EQ(p.record(), record);
        EXPECT_EQ(p.ask(c.list), list);
        // The other one still sells.
        EXPECT_EQ(p.ask(c.buy, "{\"pid\": " + std::to_string(1 - dear) + "}")[c.currency].asInt(-1), amount - 1);
    }
}

TEST(ShopsPeer, OnlyGoodsTheClientsTableKnowsAreDrawnAndAListHoldsAtMostThePool) {
    ShopPeer p(peerData(editShop("trial", [](Value& shop) {
        // Of the two entries only 7303 may come back. The unknown 99999 is left out, and the list
        // stays one long rather than being filled up by repeating goods.
        shop.set("pool", testkit::json(R"([{"id": 99999, "price": 1, "c": 1}, {"id": 7303, "price": 5, "c": 1}])"));
    })));
    EXPECT_EQ(idsOf(p.ask(484)), std::vector<int>{7303});
}

TEST(ShopsPeer, ARefreshTakesItsGoldBeforeTheReplyAndDrawsAListOnSaleAgain) {
    const Value data = peerData();
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        ShopPeer p(data);
        const Value first = p.ask(c.list);
        // Leaves a sold mark on the first list, so the zero marks checked after the refresh mean
        // something. Gold is read only after this buy.
        ASSERT_EQ(p.ask(c.buy, R"({"pid": 1})")["result"].asInt(-1), 0);
        const int gold = p.gold();
        const int cost = first["refresh"].asInt();
        // With a cost of 0 the gold checks below would pass even if nothing were charged.
        ASSERT_GT(cost, 0);

        const std::vector<Value> out = p.send(c.refresh);
        const int reply = indexOf(out, "id");
        ASSERT_GE(reply, 0);
        const int change = indexOf(out, "playerData");
        ASSERT_GE(change, 0);
        EXPECT_LT(change, reply);
        EXPECT_EQ(out[static_cast<size_t>(change)]["playerData"]["gBase"]["gold"].asInt(-1), gold - cost);
        EXPECT_EQ(p.gold(), gold - cost);

        const ValueRef refreshed = out[static_cast<size_t>(reply)];
        EXPECT_EQ(refreshed["result"].asInt(-1), 0);
        EXPECT_EQ(refreshed[c.currency].asInt(-1), p.amount(c));
        EXPECT_EQ(refreshed["refresh"].asInt(-1), cost);
        ASSERT_EQ(refreshed["shopList"].size(), 6u);
        for (size_t i = 0; i < refreshed["shopList"].size(); ++i) {
            EXPECT_EQ(refreshed["shopList"][i]["b"].asInt(-1), 0);
            EXPECT_TRUE(poolEntry(data, c, refreshed["shopList"][i]["id"].asInt()).isObject());
        }
        // The refreshed list is the one kept.
        const Value kept = p.ask(c.list);
        EXPECT_EQ(kept["shopList"], refreshed["shopList"]);

        // The role's draws go on: refreshes do not all give the first list again.
        bool differs = idsOf(refreshed) != idsOf(first);
        // A random draw may repeat the first list by chance, so up to three more refreshes are
        // tried, stopping at the first difference. Each of them is a paid request too.
        for (int k = 0; k < 3 && !differs; ++k) differs = idsOf(p.ask(c.refresh)) != idsOf(first);
        EXPECT_TRUE(differs);
    }
}

TEST(ShopsPeer, ARefreshShortOfGoldIsRefusedAndKeepsTheList) {
    for (const ShopCase& c : kCases) {
        SCOPED_TRACE(c.shop);
        // The price is set far above the wanderer's gold, so the refusal comes from the shortage
        // alone.
        ShopPeer p(peerData(editShop(c.shop, [](Value& shop) { shop.set("refresh_gold", 100000); })));
        const Value list = p.ask(c.list);
        const int gold = p.gold();
        EXPECT_EQ(p.refusal(c.refresh), "元宝不足");
        EXPECT_EQ(p.gold(), gold);
        EXPECT_EQ(p.ask(c.list), list);
    }
}

TEST(ShopsPeer, AKeptListLastsUntilTheNextRenewal) {
    const long long now = static_cast<long long>(std::time(nullptr));
    const char* kept = R"([{"id": 5001, "price": 5, "c": 1, "r": 0, "b": 1}, {"id": 5002, "price": 7, "c": 2, "r": 3, "b": 0}])";

    ShopPeer fresh(peerData(keptList("trial", now, kept)));
    const Value same = fresh.ask(484);
    // The stored "price" goes out as the trial's "l", while "c", "r" and the sold mark "b" pass
    // unchanged.
    EXPECT_EQ(same["shopList"], testkit::json(R"([{"id": 5001, "l": 5, "c": 1, "r": 0, "b": 1}, {"id": 5002, "l": 7, "c": 2, "r": 3, "b": 0}])"));
    EXPECT_EQ(fresh.refusal(486, R"({"pid": 0})"), "该商品已售出");

    // Renewals are twelve hours apart: a list drawn thirteen hours ago is always before the last.
    ShopPeer stale(peerData(keptList("trial", now - 13 * 3600, kept)));
    const int amount = stale.amount(kCases[1]);
    const long long held = stale.held(5002);
    // The position was chosen from an expired list. Buying position 1 of a newly drawn one could
    // hand over goods the player never saw, so the buy is refused and the goods and amount stay as
    // they were.
    EXPECT_EQ(stale.refusal(486, R"({"pid": 1})"), "商店已刷新，请重新打开");
    EXPECT_EQ(stale.held(5002), held);
    EXPECT_EQ(stale.amount(kCases[1]), amount);
    const Value renewed = stale.ask(484);
    ASSERT_EQ(renewed["shopList"].size(), 6u);
    for (const int id : idsOf(renewed)) EXPECT_TRUE(poolEntry(peerData(), kCases[1], id).isObject()) << id;
    // The same request succeeds once the renewed list has been asked for.
    EXPECT_EQ(stale.ask(486, R"({"pid": 1})")["result"].asInt(-1), 0);
}

TEST(ShopsPeerRenewal, TheLastRenewalIsNineOrTwentyOneOClock) {
    // The rows sit on both sides of each boundary. One second before nine still belongs to 21:00
    // of the day before, while 09:00:00 is already its own renewal. The last row carries the step
    // back across a year's end.
    const struct {
        const char* now;
        const char* renewal;
    } cases[] = {
        {"2026-12-27 00:00:00", "2026-12-26 21:00:00"}, {"2026-12-27 08:59:59", "2026-12-26 21:00:00"},
        {"2026-12-27 09:00:00", "2026-12-27 09:00:00"}, {"2026-12-27 20:59:59", "2026-12-27 09:00:00"},
        {"2026-12-27 21:00:00", "2026-12-27 21:00:00"}, {"2026-12-27 23:59:59", "2026-12-27 21:00:00"},
        {"2027-01-01 03:00:00", "2026-12-31 21:00:00"},
    };
    for (const auto& c : cases) {
        const std::optional<long long> now = utcSecondsOf(c.now);
        // Must be an ASSERT, because the optional is dereferenced on the next line.
        ASSERT_TRUE(now) << c.now;
        EXPECT_EQ(utcTimeText(gamepeer::lastShopRenewal(*now)), c.renewal) << c.now;
    }
}

// Returns the area's own verdict, where an empty text means the data passed. The fallback is not
// empty, so a missing area fails even the test that expects no fault.
std::string competitiveFault(ValueRef data) {
    for (const gamepeer::Area& area : gamepeer::areas()) {
        if (std::string(area.name) == "competitive") return area.checkData(data);
    }
    return "no competitive area";
}

TEST(ShopsPeerData, TheCheckNamesWhatIsWrong) {
    // The unedited data must pass first; otherwise a fault found below might not come from the
    // edit.
    EXPECT_EQ(competitiveFault(peerData()["competitive"]), "");
    // Each row makes one edit and gives the exact text expected, including the path to the fault.
    // Pool entries are numbered from zero, so the second of two is "entry 1". A count of 0 for "c"
    // is treated like a missing one.
    const struct {
        std::function<void(Value&)> edit;
        const char* fault;
    } cases[] = {
        {[](Value& c) { c.remove("shops"); }, "\"shops\" is not an object"},
        {[](Value& c) { c.update("shops", [](Value& s) { s.remove("contest"); }); }, "shops: \"contest\" is not an object"},
        {editShop("arena", [](Value& s) { s.set("refresh_gold", -1); }), "shops: arena: \"refresh_gold\" is not a count"},
        {editShop("trial", [](Value& s) { s.set("offers", "6"); }), "shops: trial: \"offers\" is not a count"},
        {editShop("trial", [](Value& s) { s.set("pool", 3); }), "shops: trial: \"pool\" is not an array"},
        {editShop("contest", [](Value& s) { s.set("pool", testkit::json(R"([{"id": 5001, "price": 3, "c": 1}, {"id": 5002, "c": 1}])")); }),
         "shops: contest: pool entry 1 lacks its goods, price or count"},
        {editShop("contest", [](Value& s) { s.set("pool", testkit::json(R"([{"id": 5001, "price": 3, "c": 0}])")); }),
         "shops: contest: pool entry 0 lacks its goods, price or count"},
    };
    for (const auto& c : cases) {
        // Every row starts from newly loaded data, so the edits do not add up.
        Value competitive(peerData()["competitive"]);
        c.edit(competitive);
        EXPECT_EQ(competitiveFault(competitive), c.fault);
    }
}

}  // namespace
}  // namespace vek
