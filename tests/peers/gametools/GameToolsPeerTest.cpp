// The game-tools peer's order number and payment notification, answered directly and once over
// loopback, with a game server that records what it is asked to credit.

#include "peers/gametools/GameToolsPeer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/base/Value.h"
#include "host/services/crypto/HmacSha256.h"
#include "host/services/crypto/Md5.h"
#include "host/services/http/UrlEncoding.h"
#include "peers/PeerTestClients.h"

namespace vek {
namespace {

// The key that ends the text hashed into a ticket: md5 of account name, time and this key.
// Notifications are signed with the separate payment key below, so one key cannot stand in for the
// other.
constexpr const char* kLoginTicket = "lt-5b1e9c";
constexpr const char* kPaymentKey = "pk-77d0aa";
// The peer's clock is fixed here, so the ticket window can be tested to the second. It is
// 2025-12-17 19:33:20 in UTC, the submit time the first test expects.
constexpr long long kNow = 1766000000;

struct Credit {
    std::string platName;
    int serverId;
    long long fen;
};

class GameTools : public ::testing::Test {
protected:
    // The backend holds a pointer to this fixture, so the fixture must outlive the peer. The peer
    // is a member and goes first, before the list its credit callback writes to.
    GameTools() : peer_(kLoginTicket, kPaymentKey, backend()) { peer_.setClock([] { return kNow; }); }

    GameToolsPeer::Backend backend() {
        GameToolsPeer::Backend b;
        // One account on one server has a role; any other pair gets nullopt. The name holds a
        // space, & and =, which would break a query or form text if they went in unescaped.
        b.roleId = [](const std::string& platName, int serverId) -> std::optional<long long> {
            if (platName == "qk wanderer&=" && serverId == 1) return 90001;
            return std::nullopt;
        };
        // Prices are in fen, so 3000 stands for 30 yuan, and a request for 30 must not match.
        b.prices = [] { return std::vector<long long>{2500, 3000}; };
        // Records the call and reports success, so a test can count how often and with what amount
        // the peer credits.
        b.credit = [this](const std::string& platName, int serverId, long long fen) {
            credits_.push_back(Credit{platName, serverId, fen});
            return true;
        };
        return b;
    }

    // A request that passes every check unless an argument spoils it. The ticket is computed from
    // the same time that is sent, so an order with a shifted time still has a matching ticket and
    // only its age can be wrong. The ticket does not cover the money field.
    static std::vector<FormField> orderFields(long long time = kNow, long long fen = 3000) {
        return {{"ac", "apply_exorderno"},
                {"plat_user_name", "qk wanderer&="},
                {"s_id", "1"},
                {"user_name", "逍遥子"},
                {"ticket", md5Hex("qk wanderer&=" + std::to_string(time) + kLoginTicket)},
                {"time", std::to_string(time)},
                {"money", std::to_string(fen)},
                {"user_id", "90001"}};
    }
    // Passes the fields to the peer as decoded query values, without a socket or URL encoding.
    LoopbackHttpReply order(const std::vector<FormField>& fields) {
        LoopbackHttpRequest request;
        request.method = "GET";
        request.path = "/gametool/pay/order.php";
        for (const FormField& f : fields) request.query.push_back(UrlField{f.name, f.value});
        return peer_.handle(request);
    }
    // A body that does not parse marks the test as failed but does not stop it; the caller then
    // gets whatever the value holds.
    static Value body(const LoopbackHttpReply& reply) {
        Value value;
        EXPECT_TRUE(Value::parse(reply.body, value)) << reply.body;
        return value;
    }
    // Places a good order and returns its number, the starting point for the payment tests.
    std::string issue() {
        const LoopbackHttpReply reply = order(orderFields());
        EXPECT_EQ(reply.status, 200) << reply.body;
        return body(reply)["msg"]["exorderno"].asString();
    }
    // Builds the notification as text rather than from a Value, because the signature covers the
    // exact bytes. Price and role id are JSON numbers, as the arguments may differ from the order
    // to make a mismatch.
    static std::string payment(const std::string& number, long long fen = 3000, long long roleId = 90001) {
        return R"({"role_level":23,"price":)" + std::to_string(fen) + R"(,"user_id":)" + std::to_string(roleId) +
               R"(,"quantity":1,"role_name":"逍遥子","order_no":")" + number +
               R"(","notify_url":"","server_id":1,"plat_name":"qk wanderer&=","submit_time":""})";
    }
    // Takes the signature as given, so a test can send a wrong or empty one.
    LoopbackHttpReply notify(const std::string& data, const std::string& sign) {
        LoopbackHttpRequest request;
        request.method = "POST";
        request.path = "/gametool/pay/notify.php";
        request.form = {UrlField{"data", data}, UrlField{"sign", sign}};
        return peer_.handle(request);
    }
    // Signs the very text that is sent, which makes the notification good as far as its signature
    // goes.
    LoopbackHttpReply notify(const std::string& data) { return notify(data, hmacSha256Hex(kPaymentKey, data)); }

    // Declared before the peer, so it is built first and destroyed last.
    std::vector<Credit> credits_;
    GameToolsPeer peer_;
};

TEST_F(GameTools, AnOrderIsIssuedForAGoodTicketAPriceAndTheRole) {
    const LoopbackHttpReply reply = order(orderFields());
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Value msg = body(reply)["msg"];
    const std::string number = msg["exorderno"].asString();
    EXPECT_EQ(number.size(), 32u);
    EXPECT_EQ(msg["submit_time"].asString(), "2025-12-17 19:33:20");
    // The second order has the same account, time and price, so a number derived from these alone
    // would repeat here.
    EXPECT_NE(issue(), number);  // every order its own number
    const std::vector<GameToolsPeer::Order> orders = peer_.orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].fen, 3000);
    EXPECT_EQ(orders[0].roleId, 90001);
    EXPECT_EQ(orders[0].platName, "qk wanderer&=");
    // A time at the edge of the window is taken.
    EXPECT_EQ(order(orderFields(kNow - 300)).status, 200);
}

TEST_F(GameTools, OrdersAreRefusedForABadTicketTimePriceOrRole) {
    // Takes the fields by value, so each case changes its own copy. A name that is not among the
    // fields changes nothing.
    auto with = [](std::vector<FormField> fields, const std::string& name, const std::string& value) {
        for (FormField& f : fields) {
            if (f.name == name) f.value = value;
        }
        return fields;
    };
    auto without = [](std::vector<FormField> fields, const std::string& name) {
        std::erase_if(fields, [&](const FormField& f) { return f.name == name; });
        return fields;
    };
    // Each case has one fault. The time of kNow + 1 is inside the window, so only its ticket is
    // wrong; 301 seconds either way has a fitting ticket but is one second past the limit. The
    // account without a role gets a ticket made for its own name, so the role is what fails.
    // "3000;" would pass a parser that stops at the first non-digit.
    const std::vector<std::pair<std::string, std::vector<FormField>>> cases = {
        {"bad ticket", with(orderFields(), "ticket", md5Hex("qk wanderer&=" + std::to_string(kNow) + "guess"))},
        {"ticket of another time", with(orderFields(), "time", std::to_string(kNow + 1))},
        {"too old", orderFields(kNow - 301)},
        {"too far ahead", orderFields(kNow + 301)},
        {"not a price", orderFields(kNow, 3001)},
        {"the price in yuan", orderFields(kNow, 30)},
        {"another role id", with(orderFields(), "user_id", "90002")},
        {"no role", with(with(orderFields(), "plat_user_name", "other"), "ticket", md5Hex("other" + std::to_string(kNow) + kLoginTicket))},
        {"no ticket", without(orderFields(), "ticket")},
        {"no money", without(orderFields(), "money")},
        {"money not a number", with(orderFields(), "money", "3000;")},
        {"another action", with(orderFields(), "ac", "refund")},
    };
    for (const auto& [what, fields] : cases) {
        const LoopbackHttpReply reply = order(fields);
        EXPECT_NE(reply.status, 200) << what;
        const Value refusal = body(reply);
        EXPECT_TRUE(refusal["code"].isInt()) << what;
        EXPECT_TRUE(refusal["msg"].isString()) << what;
    }
    // All cases ran against the same peer, so one check shows that no refusal left an order
    // behind.
    EXPECT_TRUE(peer_.orders().empty());
}

TEST_F(GameTools, ANotifiedPaymentCreditsItsOrderOnceAtItsPrice) {
    const std::string number = issue();
    const LoopbackHttpReply first = notify(payment(number));
    EXPECT_EQ(first.status, 200) << first.body;
    // The default of -1 keeps a reply without a code from passing as success.
    EXPECT_EQ(body(first)["code"].asInt(-1), 0);
    ASSERT_EQ(credits_.size(), 1u);
    EXPECT_EQ(credits_[0].platName, "qk wanderer&=");
    EXPECT_EQ(credits_[0].serverId, 1);
    EXPECT_EQ(credits_[0].fen, 3000);
    // The repeat is answered and credits nothing.
    const LoopbackHttpReply repeat = notify(payment(number));
    EXPECT_EQ(repeat.status, 200);
    // A repeat gets status 200 with code 6, so it can be told from the first payment although
    // neither is an HTTP error.
    EXPECT_EQ(body(repeat)["code"].asInt(-1), 6);
    EXPECT_EQ(credits_.size(), 1u);
    EXPECT_EQ(peer_.credits(), 1);
    EXPECT_TRUE(peer_.orders()[0].credited);
}

TEST_F(GameTools, PaymentsThatDoNotMatchAnIssuedOrderOrItsSignatureCreditNothing) {
    const std::string number = issue();
    const std::string good = payment(number);
    // The requests are sent while this list is built, before the loop looks at any reply. The
    // price 2500 is on the price list but is not the price of this order. The signature of another
    // text uses the right key, so it fails only because it belongs to different bytes.
    const std::vector<std::pair<std::string, LoopbackHttpReply>> cases = {
        {"unknown order", notify(payment("00000000000000000000000000000000"))},
        {"wrong price", notify(payment(number, 2500))},
        {"another role", notify(payment(number, 3000, 90002))},
        {"bad signature", notify(good, hmacSha256Hex("guess", good))},
        {"signature of another text", notify(good, hmacSha256Hex(kPaymentKey, payment(number, 2500)))},
        {"no signature", notify(good, "")},
        {"not JSON", notify("price=3000")},
    };
    for (const auto& [what, reply] : cases) {
        // Here the default is 0, so a reply without a code fails the test instead of counting as a
        // refusal.
        EXPECT_NE(body(reply)["code"].asInt(0), 0) << what;
        EXPECT_NE(reply.status, 200) << what;
    }
    EXPECT_TRUE(credits_.empty());
    EXPECT_FALSE(peer_.orders()[0].credited);
    // The order can still be paid properly.
    EXPECT_EQ(body(notify(good))["code"].asInt(-1), 0);
    EXPECT_EQ(credits_.size(), 1u);
}

TEST_F(GameTools, ServesOnLoopbackAndAnswersUnknownAddressesWithARefusal) {
    // Port 0 lets the system choose a free port, and the return value is the port in use, or 0 on
    // failure.
    ASSERT_NE(peer_.start(0), 0);
    // rfind with position 0 looks only at the start, so this is a prefix test.
    EXPECT_EQ(peer_.baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    LoopbackHttpRequest request;
    request.method = "GET";
    request.path = "/gametool/other.php";
    EXPECT_EQ(peer_.handle(request).status, 404);
    peer_.stop();
}

// --- Gift cards

LoopbackHttpReply useCard(GameToolsPeer& peer, const std::string& card, const std::string& plat = "qk wanderer&=",
                          long long time = kNow, const std::string& ticketKey = kLoginTicket) {
    // The ticket follows the same rule as for orders. Key and time are parameters, so a test can
    // make a ticket with a wrong key, or a well-formed one that is too old.
    LoopbackHttpRequest request;
    request.method = "GET";
    request.path = "/gametool/gameapi/use_card.php";
    request.query = {UrlField{"card", card},
                     UrlField{"plat_user_name", plat},
                     UrlField{"s_id", "1"},
                     UrlField{"user_name", "逍遥子"},
                     UrlField{"ticket", md5Hex(plat + std::to_string(time) + ticketKey)},
                     UrlField{"time", std::to_string(time)}};
    return peer.handle(request);
}

int codeOf(const LoopbackHttpReply& reply) {
    Value value;
    EXPECT_TRUE(Value::parse(reply.body, value)) << reply.body;
    // 9999 is none of the codes expected below, so a missing code cannot match by chance.
    return value["code"].asInt(9999);
}

TEST_F(GameTools, GiftCardsAreUsedOnceAndOneOfAKindPerAccount) {
    Value cards;
    // Two cards share kind 1 to test the limit per account. The last card has a number as its code
    // and must not be usable as the text "7".
    ASSERT_TRUE(Value::parse(R"({"cards": [{"code": "A1", "kind": 1}, {"code": "A2", "kind": 1},
                                           {"code": "B1", "kind": 2}, {"code": 7, "kind": 3}]})", cards));
    peer_.setCards(cards);
    EXPECT_EQ(codeOf(useCard(peer_, "A1")), 0);
    EXPECT_EQ(codeOf(useCard(peer_, "A1")), -3);               // used
    EXPECT_EQ(codeOf(useCard(peer_, "A2")), -17);              // kind 1 used by this account
    EXPECT_EQ(codeOf(useCard(peer_, "A2", "qk other")), 0);    // not by another
    EXPECT_EQ(codeOf(useCard(peer_, "B1")), 0);
    EXPECT_EQ(codeOf(useCard(peer_, "ZZ")), -3);
    EXPECT_EQ(codeOf(useCard(peer_, "7")), -3);                // a code that is not a text is none
    // Lists cards in the order they were used; the refused attempts between them add nothing.
    EXPECT_EQ(peer_.redeemed(), (std::vector<std::string>{"A1", "A2", "B1"}));

    // The ticket is checked as for an order: a wrong one or a stale time redeems nothing.
    Value more;
    ASSERT_TRUE(Value::parse(R"({"cards": [{"code": "C1", "kind": 5}]})", more));
    peer_.setCards(more);
    const LoopbackHttpReply forged = useCard(peer_, "C1", "qk wanderer&=", kNow, "guessed");
    EXPECT_EQ(forged.status, 403);
    // One second older than the window allows, with a ticket that fits that time.
    const LoopbackHttpReply stale = useCard(peer_, "C1", "qk wanderer&=", kNow - GameToolsPeer::kTicketSeconds - 1);
    EXPECT_EQ(stale.status, 403);
    // Still the three from before: the record of used cards outlives a new card list.
    EXPECT_EQ(peer_.redeemed().size(), 3u);
    // Neither refused attempt used up the card.
    EXPECT_EQ(codeOf(useCard(peer_, "C1")), 0);
}

TEST(GameToolsCards, TheShippedCardFileReads) {
    std::ifstream in(GameToolsPeer::defaultCardFile());
    std::stringstream text;
    text << in.rdbuf();
    Value cards;
    ASSERT_TRUE(Value::parse(text.str(), cards));
    // This must hold before the loop below indexes the array, so it ends the test on failure.
    ASSERT_TRUE(cards["cards"].isArray());
    EXPECT_GE(cards["cards"].size(), 2u);
    for (size_t i = 0; i < cards["cards"].size(); ++i) {
        EXPECT_TRUE(cards["cards"][i]["code"].isString());
        EXPECT_TRUE(cards["cards"][i]["kind"].isInt());
    }
}

}  // namespace
}  // namespace vek
