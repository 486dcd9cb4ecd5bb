#pragma once
// A loopback stand-in for the game server, for tests and the demo run. It speaks the session
// protocol of docs/protocol.md over a WebSocket on 127.0.0.1 and answers what the main road
// asks, from a data file (peers/game/data/game.json: random names, the record of a new role,
// its "g.base2" block and the stages it can start):
//
//   9001 login {plat_name, ticket, time, s_id}  -> {result, desp, serverTime, player}
//      4 random name {sex}                       -> {result, name}
//      1 create role {name, head, clothes, color, ...}
//                                                -> the new role's pushes, then {result, desp}
//    381 start a stage {fid, strong}             -> {result, kf, ric, role1, role2}
//     99 end of a simulated fight {c, s}         -> the digest checked with the fight-result
//                                                   salt; {result, FinishCourse}, or a refusal
//    488 guide step {sign}                       -> {result}
//   anything else                                -> {result 1, desp}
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

namespace vek {

class LoopbackWebSocketServer;

class GamePeer {
public:
    static constexpr int kLoginCommand = 9001;

    struct Counts {
        int requests = 0;      // requests with a number
        int logins = 0;        // logins accepted
        int rolesCreated = 0;
        int fightsStarted = 0;  // start requests answered with a fight
        int fightEndsAccepted = 0;
        int fightEndsRefused = 0;
        int refused = 0;       // every answer with a failing result
    };
    using TicketCheck = std::function<bool(const std::string& platName, const std::string& ticket)>;

    // peers/game/data/game.json of the source tree.
    static std::string defaultDataFile();
    // The data file's contents; none when it cannot be read or is not a JSON object.
    static std::optional<Value> readDataFile(const std::string& path);

    // `fightSalt` is the secret the end message's digest is checked with; a peer without one
    // refuses every end message.
    GamePeer(Value data, std::string fightSalt);
    ~GamePeer();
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
    // A session ended; its login and fight are forgotten (roles stay).
    void closed(int session);
    // Ends every open session abruptly, as a lost network would.
    void dropAll();

    Counts counts() const;
    // True when the platform account has a role on the server.
    bool hasRole(const std::string& platName, int serverId) const;
    // Forgets the account's role on the server and frees its name, so the account makes a new
    // one at its next login (a soak plays the road with one account).
    void forgetRole(const std::string& platName, int serverId);

private:
    struct Fight {
        int fid = 0;
        bool settled = false;
        Value answer;  // the reply to the end message, once settled
    };
    struct Session {
        bool loggedIn = false;
        std::string platName;
        int serverId = 0;
        std::optional<Fight> fight;
    };
    struct Role {
        std::string name;  // UTF-8
        Value record;      // the player record, texts in GB2312
    };
    using Out = std::vector<Value>;

    Value login(Session& session, ValueRef request);
    Value randomName(ValueRef request);
    Value createRole(Session& session, ValueRef request, Out& before);
    Value startFight(Session& session, ValueRef request);
    Value endFight(Session& session, ValueRef request, Out& before);
    Value guideStep(Session& session, ValueRef request);
    Value refuse(const std::string& despUtf8);
    Role* roleOf(const Session& session);
    static std::string roleKey(const std::string& platName, int serverId);

    mutable std::mutex mutex_;
    Value data_;
    std::string salt_;
    TicketCheck ticketCheck_;
    std::map<int, Session> sessions_;
    std::map<std::string, Role> roles_;  // by platform account name and server id
    std::set<std::string> names_;        // role names taken, UTF-8
    unsigned nameDraws_ = 0;
    Counts counts_;
    std::unique_ptr<LoopbackWebSocketServer> server_;
};

}  // namespace vek
