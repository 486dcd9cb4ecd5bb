#pragma once
// What an area of the game-server peer (login and role creation, world, items, martial arts,
// competitive, social, commerce) works with. Each area has one handler file beside this one,
// which registers its commands in the peer's table, and one data file under peers/game/data,
// which the peer checks when it loads. A handler gets a Call: the request, the session's role,
// its area's data, the client's own tables, the role's seeded draws, and the one way to change
// the role (apply), which sends the change, then the pushes and notices, and then the reply.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/base/Value.h"

namespace vek::gamepeer {

// Draws of one role: a splitmix64 stream, fully specified, so a seed replays the same numbers
// on every platform.
class Draws {
public:
    explicit Draws(std::uint64_t seed = 0) : state_(seed) {}
    // A number in [0, n); 0 when n < 1.
    int below(int n);

private:
    std::uint64_t next();
    std::uint64_t state_;
};

// What the peer knows of one role.
struct Role {
    std::string key;   // "<platform account>/<server id>"
    std::string name;  // UTF-8, the name without the server suffix
    Value record;      // the player record as the client loads it (texts in GB2312)
    Value base2;       // the "g.base2" block
    Value kf;          // the skill schemes {"1".."7": [five art ids]}
    Value pushes;      // further values pushed at every login, {name: value}
    Value state;       // what only the server keeps, by area name
    Draws draws;
};

// One change of a role: the player-record members that change ("gBase", "gRole" and "gPlayer"
// are merged member by member, as the client merges them), then the pushes and notices owed.
struct Change {
    Change() = default;
    explicit Change(Value members) : player(std::move(members)) {}

    Value player = Value::object();
    std::vector<std::pair<std::string, Value>> pushes;
    std::vector<std::string> notices;
    std::vector<std::string> kept;   // pushes the role also keeps and sends at every login
    Value server = Value::object();  // server-only state by area: {area: {key: value}}

    Change& set(const std::string& member, Value value);
    // A member of "gBase" (or "gRole").
    Change& base(const std::string& key, Value value);
    Change& role(const std::string& key, Value value);
    Change& push(const std::string& name, Value value);
    // A push whose value the role keeps: sent now and at every later login.
    Change& keep(const std::string& name, Value value);
    // A value only the server keeps, in `area`'s part of the role's state.
    Change& remember(const std::string& area, const std::string& key, Value value);
    Change& notice(const std::string& name);
};

// The client's own static tables (resources/data), read with the client's data reader.
class ClientTables {
public:
    virtual ~ClientTables() = default;
    // The whole table; null when it is missing or not JSON.
    virtual ValueRef table(const std::string& name) = 0;
};

class Call;
using Handler = std::function<Value(Call&)>;

// The commands the peer answers, by number.
class CommandTable {
public:
    struct Entry {
        Handler handler;
        bool needsRole = true;  // refused before the session's role exists
    };
    // False (and nothing changes) when the number has a handler already.
    bool add(int cmd, Handler handler, bool needsRole = true);
    const Entry* find(int cmd) const;
    std::vector<int> numbers() const;

private:
    std::map<int, Entry> entries_;
};

// An area: its name (also its data file, "<name>.json"), the check of that file ("" when it
// is well formed, else what is wrong) and its registration.
struct Area {
    const char* name;
    std::string (*checkData)(ValueRef data);
    void (*registerCommands)(CommandTable& table);
};

// Every area, in a fixed order (GameAreas.cpp).
const std::vector<Area>& areas();

// What the social area sends a role right after its login is answered (SocialArea.cpp).
void social_after_login(ValueRef socialData, std::vector<Value>& after);
// The social area's part of a prepared role's record: its faction's name as "guild".
void social_prepare_role(ValueRef socialData, Role& role);

// The session that sent a request, as a handler sees it.
struct Session {
    bool loggedIn = false;
    std::string platName;
    int serverId = 0;
    Value fight;  // the fight the session plays, or null; its members are the world area's
};

// What the peer has counted since it started.
struct Counts {
    int requests = 0;      // requests with a number
    int logins = 0;        // logins accepted
    int rolesCreated = 0;
    int fightsStarted = 0;  // start requests answered with a fight
    int fightEndsAccepted = 0;
    int fightEndsRefused = 0;
    int fightsStreamed = 0;  // fights the server ran and streamed
    int refused = 0;       // every answer with a failing result
};

// Hooks into the peer that are not about one request.
class PeerServices {
public:
    virtual ~PeerServices() = default;
    virtual Role* findRole(const std::string& key) = 0;
    // Files a role made by role creation; false when the name is taken.
    virtual bool addRole(Role role) = 0;
    virtual bool nameTaken(const std::string& nameUtf8) const = 0;
    virtual unsigned nextNameDraw() = 0;
    virtual std::uint64_t seedFor(const std::string& key) const = 0;
    virtual const std::string& fightSalt() const = 0;
    virtual ValueRef fightStream(const std::string& name) const = 0;
    virtual Counts& tally() = 0;
    // A player id no role holds yet ("id" of "gPlayer"); 0 when the peer gives none.
    virtual long long nextPlayerId() const { return 0; }
    // The role whose full name (GB2312, with its server suffix) is `fullName`; null when none.
    virtual Role* findRoleByName(const std::string& /*fullName*/) { return nullptr; }
    // Keys of the roles logged in now, each once.
    virtual std::vector<std::string> onlineRoles() const { return {}; }
    // Queues `message` for every session logged in on the role except the one being answered.
    virtual void sendToRole(const std::string& /*key*/, const Value& /*message*/) {}
    // What the server keeps for every role, by area name (null until the area sets it).
    Value& sharedState(const std::string& area) { return shared_[area]; }

private:
    std::map<std::string, Value> shared_;
};

// One request being answered.
class Call {
public:
    Call(ValueRef request, Session& session, Role* role, ValueRef data, ValueRef allData, ClientTables& tables,
         PeerServices& peer, std::vector<Value>& before, std::vector<Value>& after)
        : request(request), session(session), role(role), data_(data), allData_(allData), tables_(tables),
          peer_(peer), before_(before), after_(after) {}

    ValueRef request;
    Session& session;
    Role* role;  // null before the role exists (commands that do not need one)

    // The data file of the handler's area; another area's data by name.
    ValueRef data() const { return data_; }
    ValueRef dataOf(const std::string& area) const { return allData_[area]; }
    ValueRef table(const std::string& name) { return tables_.table(name); }
    PeerServices& peer() { return peer_; }

    // Applies `change` to the role and sends it as one {"playerData"} message (when it has
    // members), then its pushes and notices in order; the reply goes after them. A "g.base2"
    // push is the role's whole block; a "g.kf" push carries the schemes that changed.
    void apply(const Change& change);
    // Sends a message before the reply without changing the role (e.g. fight records).
    void send(Value message) { before_.push_back(std::move(message)); }
    // Sends a message after the reply (e.g. what a command starts once it is answered).
    void sendAfter(Value message) { after_.push_back(std::move(message)); }
    // Sends a message to every session of the role `key`: before the reply on this session
    // when it is the caller's role, and on the role's other sessions.
    void sendToRole(const std::string& key, const Value& message);

    // The usual answers.
    static Value ok();
    // {"result": 1, "desp": the text in GB2312}.
    Value refuse(const std::string& despUtf8);

    // Request members. A member that is missing or of another type makes the getter give none;
    // `bad` then names the first such member, and the handler refuses with badRequest().
    std::optional<int> intMember(const char* name);
    std::optional<std::string> textMember(const char* name);
    // An integer, or a text holding only a decimal integer.
    std::optional<int> intOrTextMember(const char* name);
    Value badRequest();

    // Streams a fight the server runs: the records of the canned stream `name`, each as
    // {"fightRecord": record}, then the finish record {"s": 5, "fo": fo} whose "win" comes from
    // the stream. The caller sends its start reply first; the records follow it.
    bool streamFight(const std::string& name, Value fo);

private:
    ValueRef data_;
    ValueRef allData_;
    ClientTables& tables_;
    PeerServices& peer_;
    std::vector<Value>& before_;
    std::vector<Value>& after_;
    std::string bad_;
};

// The bag of a player record ([{"i": goods id, "c": count}, ...]): how many of a goods it holds,
// and the bag with `count` more of it (fewer when negative, never below 0; its entries become
// one where the first stood, gone at 0; a new goods goes at the end; at most the int range).
long long bagCount(ValueRef bag, int goods);
Value bagWith(ValueRef bag, int goods, long long count);

// Helpers of the data checks: "" when `data` has `member` of the kind, else the fault.
std::string needObject(ValueRef data, const char* member);
std::string needArray(ValueRef data, const char* member);

}  // namespace vek::gamepeer
