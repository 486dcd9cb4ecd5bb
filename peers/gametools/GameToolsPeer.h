#pragma once
// A loopback stand-in for the operator's game-tools web server, for tests and the demo run. It
// serves, on 127.0.0.1, the payment order number and the payment provider's notification:
//
//   GET  /gametool/<order path>?ac=apply_exorderno&plat_user_name&s_id&user_name&ticket&time
//        &money&user_id                      -> 200 {"msg": {"exorderno", "submit_time"}}
//   POST /gametool/<notify path>  data (the payment text), sign (its HMAC-SHA256 under the
//        payment key, hex)                   -> 200 {"code": 0, "msg"} credited
//                                               200 {"code": 6, "msg"} already credited
//
// An order is issued only for a ticket made with the login ticket it shares with the client
// (the hex MD5 of the account name, the time and the login ticket), a time within 300 s of its
// clock, a "money" that is a catalogue price in fen and a role that exists with that id; its
// number comes from the system's secure random source. A notification credits only an order it
// issued, at that order's price, role and server, once, and only with a valid signature; the
// credit itself is the game peer's (Backend::credit). Everything else gets {"code", "msg"} with a
// failing status. Neither secret is part of any file; both are handed over at construction.
// Requests are answered on the server's thread; every public call is safe from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

#include "peers/common/LoopbackHttpServer.h"

namespace vek {

class GameToolsPeer {
public:
    static constexpr long long kTicketSeconds = 300;

    // What the peer asks of the game server.
    struct Backend {
        // The id of the account's role on the server; none when it has no role.
        std::function<std::optional<long long>(const std::string& platName, int serverId)> roleId;
        // The catalogue's prices in fen.
        std::function<std::vector<long long>()> prices;
        // Credits a paid order; false when the game server could not.
        std::function<bool(const std::string& platName, int serverId, long long fen)> credit;
    };

    struct Order {
        std::string number;
        std::string platName;
        int serverId = 0;
        long long roleId = 0;
        long long fen = 0;
        std::string submitTime;
        bool credited = false;
    };

    GameToolsPeer(std::string loginTicket, std::string paymentKey, Backend backend,
                  std::string orderPath = "pay/order.php", std::string notifyPath = "pay/notify.php");
    ~GameToolsPeer();
    GameToolsPeer(const GameToolsPeer&) = delete;
    GameToolsPeer& operator=(const GameToolsPeer&) = delete;

    // Listens on 127.0.0.1 (`port` 0: any free port) and gives the port; 0 when it failed.
    uint16_t start(uint16_t port = 0);
    void stop();
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    const std::string& orderPath() const { return orderPath_; }
    const std::string& notifyPath() const { return notifyPath_; }

    // The clock tickets are checked against (Unix seconds); the system clock by default.
    void setClock(std::function<long long()> clock);

    // The gift cards: {"cards": [{"code", "kind"}]}; what was redeemed before stays redeemed.
    void setCards(ValueRef cards);
    static std::string defaultCardFile();
    // Codes redeemed so far, in order.
    std::vector<std::string> redeemed() const;

    // Orders issued so far, in order.
    std::vector<Order> orders() const;
    int credits() const;
    // Answers one request; the server calls it, and tests may call it directly.
    LoopbackHttpReply handle(const LoopbackHttpRequest& request);

private:
    LoopbackHttpReply issueOrder(const LoopbackHttpRequest& request);
    LoopbackHttpReply notify(const LoopbackHttpRequest& request);
    LoopbackHttpReply useCard(const LoopbackHttpRequest& request);
    // The ticket of `platName` at `time` is the shared login ticket's, and `time` is recent.
    std::optional<LoopbackHttpReply> ticketFault(const std::string& platName, const std::optional<std::string>& ticket,
                                                 const std::optional<long long>& time) const;
    long long now() const;

    const std::string loginTicket_;
    const std::string paymentKey_;
    Backend backend_;
    const std::string orderPath_;
    const std::string notifyPath_;
    mutable std::mutex mutex_;
    std::function<long long()> clock_;
    std::vector<Order> orders_;
    std::map<std::string, size_t> byNumber_;
    int credits_ = 0;
    std::map<std::string, int> cardKinds_;             // code -> kind
    std::vector<std::string> redeemed_;
    std::map<std::string, std::vector<int>> kindsUsed_;  // "<account>/<server>" -> kinds
    std::unique_ptr<LoopbackHttpServer> server_;
};

}  // namespace vek
