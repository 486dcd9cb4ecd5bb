#pragma once
// A loopback stand-in for the game server, for tests and the demo run. It speaks the session
// protocol of docs/protocol.md over a WebSocket on 127.0.0.1. The login (9001) is its own;
// every other command is answered through a table by number, filled by the areas of
// GameArea.h (one handler file and one data file under peers/game/data each), and anything
// not in the table gets {result 1, desp}.
//
// Roles: one record per role (Role), made by role creation or prepared in the data files
// (each area's "roles" member gives its part of a prepared role by "<account>/<server>").
// Handlers change a role only through Call::apply, so a reply always follows the player-data
// change, pushes and notices it owes. Draws come from a generator seeded per role from the
// data, so a road replays the same. Rules, costs and prices come from the client's own tables
// (resources/data), read with the client's data reader.
//
// Server texts go out in GB2312, as the game's server speaks. Requests are answered on the
// server's thread, which never touches a Runtime; every public call is safe from any thread.
// The peer stops by itself once it has been idle for the time given to start().

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "peers/game/GameArea.h"

namespace vek {

class LoopbackWebSocketServer;

class GamePeer final : private gamepeer::PeerServices {
public:
    static constexpr int kLoginCommand = 9001;
    using Counts = gamepeer::Counts;
    using TicketCheck = std::function<bool(const std::string& platName, const std::string& ticket)>;

    // peers/game/data of the source tree.
    static std::string defaultDataDir();
    // resources/data of the source tree: the client's tables.
    static std::string defaultTablesDir();
    // Every area's data file of `dir` ("<area>.json") and the canned fights ("fights.json"),
    // each checked, as one object by area name; none, with `error` naming the file and what is
    // wrong, when one cannot be read or is malformed.
    static std::optional<Value> readData(const std::string& dir, std::string& error);

    // `fightSalt` is the secret the end message's digest is checked with; a peer without one
    // refuses every end message. `data` is what readData gives.
    GamePeer(Value data, std::string fightSalt, std::string tablesDir = defaultTablesDir());
    ~GamePeer() override;
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    // Listens on 127.0.0.1 (`port` 0: any free port) and gives the port; 0 when it failed.
    uint16_t start(uint16_t port = 0, std::chrono::milliseconds idleTimeout = std::chrono::seconds(30));
    void stop();
    bool isRunning() const;
    uint16_t port() const;
    // "ws://127.0.0.1:<port>/echo.ws"
    std::string url() const;

    // How a login's ticket is checked; without a check any non-empty ticket is taken.
    void setTicketCheck(TicketCheck check);

    // Answers one message of `session` with the messages that go back, in order. The server
    // calls it; tests may call it directly.
    std::vector<std::string> handle(int session, const std::string& text);
    // Messages the last answers owe to other sessions (chat), in order, taken out; the server
    // sends them after each answer.
    std::vector<std::pair<int, std::string>> takeOutbox();
    // A session ended; its login and fight are forgotten (roles stay).
    void closed(int session);
    // Ends every open session abruptly, as a lost network would.
    void dropAll();

    Counts counts() const;
    // The command numbers the table answers.
    std::vector<int> commands() const;
    // True when the platform account has a role on the server.
    bool hasRole(const std::string& platName, int serverId) const;
    // A copy of the role's record, base2 block and schemes; none when there is no such role.
    std::optional<gamepeer::Role> role(const std::string& platName, int serverId) const;
    // Credits a paid recharge of `fen` (a price of the commerce area's catalogue) to the account's
    // role on the server, as the game-tools peer asks once a payment is confirmed; the role's open
    // sessions get the change, its pushes and the notice "g.base". False when there is no such
    // role or no catalogue item has that price.
    bool creditRecharge(const std::string& platName, int serverId, long long fen);
    // The prices of the recharge catalogue in fen.
    std::vector<long long> rechargePrices() const;

    // Forgets the account's role on the server and frees its name, so the account makes a new
    // one at its next login (a soak plays the road with one account).
    void forgetRole(const std::string& platName, int serverId);

private:
    class Tables;

    Value login(gamepeer::Session& session, ValueRef request, std::vector<Value>& before);
    Value refuse(const std::string& despUtf8);
    gamepeer::Role* roleOf(const gamepeer::Session& session);
    static std::string roleKey(const std::string& platName, int serverId);
    void prepareRoles();

    // PeerServices
    gamepeer::Role* findRole(const std::string& key) override;
    bool addRole(gamepeer::Role role) override;
    long long nextPlayerId() const override;
    bool nameTaken(const std::string& nameUtf8) const override { return names_.count(nameUtf8) > 0; }
    unsigned nextNameDraw() override { return nameDraws_++; }
    std::uint64_t seedFor(const std::string& key) const override;
    const std::string& fightSalt() const override { return salt_; }
    ValueRef fightStream(const std::string& name) const override;
    Counts& tally() override { return counts_; }
    gamepeer::Role* findRoleByName(const std::string& fullName) override;
    std::vector<std::string> onlineRoles() const override;
    void sendToRole(const std::string& key, const Value& message) override;

    mutable std::mutex mutex_;
    Value data_;
    std::string salt_;
    std::unique_ptr<Tables> tables_;
    gamepeer::CommandTable commands_;
    std::map<int, std::string> areaOf_;  // command -> area name
    TicketCheck ticketCheck_;
    std::map<int, gamepeer::Session> sessions_;
    int answering_ = 0;                                   // the session being answered
    std::vector<std::pair<int, std::string>> outbox_;     // for other sessions
    std::map<std::string, gamepeer::Role> roles_;  // by roleKey
    std::set<std::string> names_;                  // role names taken, UTF-8
    unsigned nameDraws_ = 0;
    Counts counts_;
    std::unique_ptr<LoopbackWebSocketServer> server_;
};

}  // namespace vek
