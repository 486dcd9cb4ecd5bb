#pragma once
// The host's side of the session with the game server (docs/protocol.md): the login on a new
// connection, the framing of what the server sends, and what happens to waiting requests when
// the connection ends. VekMgr owns the connection and hands its events here; everything runs
// on the main loop.
//
// A connection that ends while requests wait releases each of them with a failing reply
// ({"id": n, "result": -1, "desp": ...} through onCommandResp), so their overlays go and their
// handlers hear of it. A connection lost after the login tells the player in a Dialog1, whose
// OK goes back to login; one lost before the login finished ends the login instead
// (gotoScene with -1). Requests whose send failed are released the same way. The releases
// run in afterPoll(), never from inside a connection callback or a reply handler.

#include <cstddef>
#include <deque>
#include <set>
#include <string>

#include "core/host/PlayerData.h"
#include "host/base/Args.h"
#include "host/base/Value.h"
#include "host/services/net/PlayerChange.h"

namespace vek {

class GameSession {
public:
    // Session commands are numbered 9000 to 9099, apart from every game command.
    static constexpr int kLoginCommand = 9001;
    // Seconds on the director's clock that the login may take before the host gives up.
    static constexpr double kLoginTimeout = 15.0;
    // The largest login "serverTime" taken (seconds; past the year 30000).
    static constexpr long long kMaxServerTime = 1LL << 40;
    // Bounds of the host's queues: the oldest chat message goes first; fight records past the
    // bound are dropped.
    static constexpr size_t kMaxChatMessages = 200;
    static constexpr size_t kMaxFightRecords = 5000;
    // Push and notice names: "g." and at most this many characters in all.
    static constexpr size_t kMaxNameLength = 64;
    // Requests remembered in traffic().
    static constexpr size_t kTrafficLength = 256;
    // The bounds of the members a player-data change may add (see mergePlayerChange).
    static constexpr size_t kMaxNewMemberBytes = kMaxNewPlayerMemberBytes;
    static constexpr size_t kMaxPlayerObjectMembers = kMaxPlayerMembers;

    enum class State { Closed, Connecting, LoggingIn, LoggedIn };
    enum class MessageKind { Dropped, Reply, Push, Notice, Chat, FightRecord, PlayerData, EnemyInfo };

    struct Exchange {
        int cmd = 0;
        int id = 0;
        bool sent = false;      // false: the connection could not take it
        bool answered = false;  // a reply with this id came (or the host released it)
        int result = 0;         // "result" of that reply
        bool again = false;     // an earlier entry has the same id (the request sent again)
    };

    // ---- connection events, from VekMgr
    // initSocket accepted an address: log in once the connection opens.
    void onOpening();
    void onOpen();
    // The server or the network ended the connection (also a connection that never opened).
    void onLost(const std::string& reason);
    // The owner closed it (onCloseSocket).
    void onOwnerClose();
    // After each poll of the connection: releases, the login time-out, the player's notice.
    void afterPoll();
    // One message from the server.
    MessageKind onMessage(const std::string& text);
    // A request text given to the connection, and whether it went out.
    void noteSend(const std::string& text, bool sent);
    // The same for a request the road has just numbered (no earlier entry has its id).
    void noteSend(int cmd, int id, bool sent);

    State state() const { return state_; }
    // Requests sent on the connection whose reply has not come.
    size_t awaitingReplies() const;
    // The latest requests, oldest first.
    const std::deque<Exchange>& traffic() const { return traffic_; }

    // The player-data change of a {"playerData": change} message: members present replace
    // theirs; "gBase", "gRole" and "gPlayer" objects are merged member by member, within the
    // bounds above (a member past them is dropped with a warning).
    static void mergePlayerData(PlayerData& data, ValueRef change);
    // True for a push or notice name the host accepts.
    static bool isPushName(ValueRef name);

private:
    void sendLogin();
    void onLoginReply(const Args& args);
    void noteReply(ValueRef reply);
    void remember(int cmd, int id, bool sent, bool again);
    void releaseWaiting();
    void releaseOne(int id, const std::string& desp);
    void tellPlayer();

    State state_ = State::Closed;
    double loginSentAt_ = 0.0;
    int loginId_ = 0;
    // Requests numbered up to this one are released at the next afterPoll (0: none).
    int releaseUpTo_ = 0;
    std::set<int> unsent_;
    bool lostAfterLogin_ = false;
    bool lostBeforeLogin_ = false;
    std::string lostReason_;
    std::deque<Exchange> traffic_;
};

}  // namespace vek
