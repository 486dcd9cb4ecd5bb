/*
 * Issues payment order numbers, credits signed payment notifications and redeems gift cards over a
 * loopback HTTP server. handle() sends a request by method and path to issueOrder, notify or
 * useCard, and answers 404 to the rest. An order starts in issueOrder, which stores it in orders_
 * and its position in byNumber_; notify later finds it by number and credits it through backend_.
 * mutex_ guards orders, cards, the credit count and the clock. issueOrder keeps it locked during
 * its backend calls, while notify releases it for backend_.credit.
 */
#include "peers/gametools/GameToolsPeer.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "host/base/Value.h"
#include "host/services/crypto/HexText.h"
#include "host/services/crypto/HmacSha256.h"
#include "host/services/crypto/Md5.h"
#include "host/services/crypto/SecureRandom.h"
#include "peers/common/TimeText.h"

namespace vek {

namespace {

constexpr size_t kOrderNumberBytes = 16;
// Stored orders are not removed, so this bounds their growth: with 10000 held, the next request is
// refused with 503.
constexpr size_t kMaxOrders = 10000;

LoopbackHttpReply json(int status, Value body) {
    LoopbackHttpReply reply;
    reply.status = status;
    reply.body = body.toCompactString();
    reply.contentType = "application/json; charset=utf-8";
    return reply;
}

// The HTTP status and `code` are chosen separately: a used card and an already credited order
// answer 200 with a non-zero code, so a client has to read `code` too.
LoopbackHttpReply refusal(int status, int code, const std::string& message) {
    Value body = Value::object();
    body.set("code", code);
    body.set("msg", message);
    return json(status, std::move(body));
}

// A whole decimal number of at most 18 digits, optionally negative.
std::optional<long long> decimal(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->size() > 19) return std::nullopt;
    long long value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character that is no digit, so "12a" yields 12 with `stop`
    // short of `end` and is refused. Leading spaces and a plus sign fail as well.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

// Both paths come without a leading slash, because handle() puts "/gametool/" in front:
// "pay/order.php" is served at /gametool/pay/order.php.
GameToolsPeer::GameToolsPeer(std::string loginTicket, std::string paymentKey, Backend backend, std::string orderPath,
                             std::string notifyPath)
    : loginTicket_(std::move(loginTicket)),
      paymentKey_(std::move(paymentKey)),
      backend_(std::move(backend)),
      orderPath_(std::move(orderPath)),
      notifyPath_(std::move(notifyPath)) {}

// The server's handler captures `this`, so it must be stopped before the members it uses are
// destroyed.
GameToolsPeer::~GameToolsPeer() { stop(); }

uint16_t GameToolsPeer::start(uint16_t port) {
    stop();
    server_ = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpRequest& request) { return handle(request); });
    LoopbackOptions options;
    options.port = port;
    if (!server_->start(options)) {
        // Dropping the failed server makes baseUrl() give an empty text again.
        server_.reset();
        return 0;
    }
    return server_->port();
}

void GameToolsPeer::stop() {
    if (server_) server_->stop();
    server_.reset();
}

std::string GameToolsPeer::baseUrl() const { return server_ ? server_->baseUrl() : std::string(); }

// The clock is called with mutex_ held, so it must not call back into a method that locks it. An
// empty function brings the system clock back.
void GameToolsPeer::setClock(std::function<long long()> clock) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::move(clock);
}

// Reads clock_, so the caller must hold mutex_.
long long GameToolsPeer::now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::vector<GameToolsPeer::Order> GameToolsPeer::orders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return orders_;
}

int GameToolsPeer::credits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return credits_;
}

LoopbackHttpReply GameToolsPeer::handle(const LoopbackHttpRequest& request) {
    if (request.method == "GET" && request.path == "/gametool/" + orderPath_) return issueOrder(request);
    if (request.method == "POST" && request.path == "/gametool/" + notifyPath_) return notify(request);
    if (request.method == "GET" && request.path == "/gametool/gameapi/use_card.php") return useCard(request);
    return refusal(404, 404, "unknown address");
}

// Checks run in the order fields, ticket, price, role, capacity, and the first failure decides the
// code. Nothing is stored until all have passed, so a refused request leaves no order behind.
LoopbackHttpReply GameToolsPeer::issueOrder(const LoopbackHttpRequest& request) {
    if (request.queryValue("ac") != "apply_exorderno") return refusal(400, 1, "unknown action");
    const std::optional<std::string> platName = request.queryValue("plat_user_name");
    const std::optional<std::string> ticket = request.queryValue("ticket");
    const std::optional<long long> serverId = decimal(request.queryValue("s_id"));
    const std::optional<long long> time = decimal(request.queryValue("time"));
    const std::optional<long long> fen = decimal(request.queryValue("money"));
    const std::optional<long long> roleId = decimal(request.queryValue("user_id"));
    // The server id is narrowed to int further down, hence the INT32_MAX bound. `user_name` only
    // has to be present; its value is not used.
    if (!platName || platName->empty() || !ticket || !serverId || *serverId <= 0 || *serverId > INT32_MAX || !time ||
        !fen || !roleId || !request.queryValue("user_name")) {
        return refusal(400, 1, "missing or malformed field");
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const long long clock = now();
    if (std::optional<LoopbackHttpReply> fault = ticketFault(*platName, ticket, time)) return *fault;
    // A backend without a price function gives an empty list, which refuses any amount; one
    // without a role function ends in "no such role".
    const std::vector<long long> prices = backend_.prices ? backend_.prices() : std::vector<long long>{};
    if (std::find(prices.begin(), prices.end(), *fen) == prices.end()) return refusal(400, 3, "no such price");
    const std::optional<long long> id = backend_.roleId ? backend_.roleId(*platName, static_cast<int>(*serverId)) : std::nullopt;
    if (!id || *id != *roleId) return refusal(400, 4, "no such role");
    if (orders_.size() >= kMaxOrders) return refusal(503, 5, "too many orders");
    const std::optional<std::string> random = secureRandomBytes(kOrderNumberBytes);
    if (!random) return refusal(503, 5, "no order number");

    Order order;
    order.number = hexText(*random);
    order.platName = *platName;
    order.serverId = static_cast<int>(*serverId);
    order.roleId = *roleId;
    order.fen = *fen;
    order.submitTime = utcTimeText(clock);
    // Taken before push_back, so the size is the index the new order is about to get: 0 for the
    // first. An index stays right when the vector reallocates, where a pointer would not.
    byNumber_[order.number] = orders_.size();
    orders_.push_back(order);

    Value msg = Value::object();
    msg.set("exorderno", order.number);
    msg.set("submit_time", order.submitTime);
    Value body = Value::object();
    body.set("msg", std::move(msg));
    return json(200, std::move(body));
}

std::optional<LoopbackHttpReply> GameToolsPeer::ticketFault(const std::string& platName,
                                                           const std::optional<std::string>& ticket,
                                                           const std::optional<long long>& time) const {
    const long long clock = now();
    if (!ticket || !time) return refusal(400, 1, "missing or malformed field");
    // Both ends are included: with the clock at 1000, times from 700 to 1300 pass, while 699 and
    // 1301 are refused.
    if (*time < clock - kTicketSeconds || *time > clock + kTicketSeconds) return refusal(403, 2, "ticket expired");
    // The hashed text uses the parsed time printed again, so a time sent as "01000" is hashed as
    // "1000". With an empty login ticket no request gets through.
    if (loginTicket_.empty() || !sameSecretText(*ticket, md5Hex(platName + std::to_string(*time) + loginTicket_))) {
        return refusal(403, 2, "bad ticket");
    }
    return std::nullopt;
}

std::string GameToolsPeer::defaultCardFile() { return VEK_RESOURCE_DIR "/../peers/gametools/data/cards.json"; }

void GameToolsPeer::setCards(ValueRef cards) {
    std::lock_guard<std::mutex> lock(mutex_);
    cardKinds_.clear();
    const ValueRef list = cards["cards"];
    for (size_t i = 0; i < list.size(); ++i) {
        // Entries without a text code or a whole-number kind are skipped, and a repeated code
        // takes the kind of its last entry.
        if (list[i]["code"].isString() && list[i]["kind"].isInt()) cardKinds_[list[i]["code"].asString()] = list[i]["kind"].asInt();
    }
}

std::vector<std::string> GameToolsPeer::redeemed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return redeemed_;
}

LoopbackHttpReply GameToolsPeer::useCard(const LoopbackHttpRequest& request) {
    const std::optional<std::string> card = request.queryValue("card");
    const std::optional<std::string> platName = request.queryValue("plat_user_name");
    const std::optional<long long> serverId = decimal(request.queryValue("s_id"));
    if (!card || !platName || platName->empty() || !serverId || !request.queryValue("user_name")) {
        return refusal(400, 1, "missing or malformed field");
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // ticketFault refuses an absent ticket or time itself, so the field check above leaves them
    // out.
    if (std::optional<LoopbackHttpReply> fault =
            ticketFault(*platName, request.queryValue("ticket"), decimal(request.queryValue("time")))) {
        return *fault;
    }
    const auto found = cardKinds_.find(*card);
    if (found == cardKinds_.end() || std::find(redeemed_.begin(), redeemed_.end(), *card) != redeemed_.end()) {
        return refusal(200, -3, "unknown or used card");
    }
    // A kind works once per account and server: after "ann" uses a card of kind 5 on server 2 (key
    // "ann/2"), another of kind 5 gets -17 there but still works on server 3. The refused card is
    // not spent, since redeemed_ grows only below.
    std::vector<int>& kinds = kindsUsed_[*platName + "/" + std::to_string(*serverId)];
    if (std::find(kinds.begin(), kinds.end(), found->second) != kinds.end()) return refusal(200, -17, "kind used");
    kinds.push_back(found->second);
    redeemed_.push_back(*card);
    Value body = Value::object();
    body.set("code", 0);
    body.set("msg", "redeemed");
    return json(200, std::move(body));
}

LoopbackHttpReply GameToolsPeer::notify(const LoopbackHttpRequest& request) {
    const std::optional<std::string> data = request.formValue("data");
    const std::optional<std::string> sign = request.formValue("sign");
    if (!data || !sign) return refusal(400, 1, "missing field");
    // The signature covers the raw text of `data`, so it is checked before parsing. An empty
    // payment key refuses all notifications.
    if (paymentKey_.empty() || !sameSecretText(*sign, hmacSha256Hex(paymentKey_, *data))) {
        return refusal(403, 2, "bad signature");
    }
    Value payment;
    if (!Value::parse(*data, payment) || !payment.isObject()) return refusal(400, 1, "payment is not JSON");

    Order order;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = byNumber_.find(payment["order_no"].asString());
        if (found == byNumber_.end()) return refusal(400, 3, "unknown order");
        Order& issued = orders_[found->second];
        // Issued server ids are at least 1, so the -1 fallback for a missing `server_id` matches
        // no order.
        if (!payment["price"].isInt() || payment["price"].asInt64() != issued.fen || !payment["user_id"].isInt() ||
            payment["user_id"].asInt64() != issued.roleId || payment["server_id"].asInt64(-1) != issued.serverId ||
            payment["plat_name"].asString() != issued.platName) {
            return refusal(400, 4, "payment does not match its order");
        }
        // Also the answer to a second notification that arrives while the first one's credit is
        // still running.
        if (issued.credited) return refusal(200, 6, "already credited");
        // Marked before the credit, so two notifications of one order credit it once.
        issued.credited = true;
        // The copy lets the credit below run without the lock, when orders_ may grow and leave
        // `issued` dangling.
        order = issued;
    }
    // Runs unlocked, so a slow game server does not hold up other requests. A missing credit
    // function counts as a failure.
    const bool credited = backend_.credit && backend_.credit(order.platName, order.serverId, order.fen);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!credited) {
        // Found again by number, since the earlier reference is gone. Taking the mark back lets a
        // later notification try this order again.
        orders_[byNumber_[order.number]].credited = false;
        return refusal(500, 7, "not credited");
    }
    ++credits_;
    Value body = Value::object();
    body.set("code", 0);
    body.set("msg", "credited");
    return json(200, std::move(body));
}

}  // namespace vek
