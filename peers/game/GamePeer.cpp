/*
 * Answers game requests from data loaded at start-up and from roles kept in memory. A text message
 * reaches handle(), which answers the login itself and passes other commands to an area's handler
 * through a Call; the messages queued before and after the reply are returned in order with it.
 * Messages for other sessions wait in the outbox until the server has sent that answer. One mutex
 * guards roles, sessions, counts and outbox: public entry points take it, while the services that
 * handlers call back into expect it to be held.
 */
#include "peers/game/GamePeer.h"

#include <algorithm>
#include <utility>

#include "host/base/DataTable.h"
#include "host/services/net/PlayerChange.h"
#include "host/services/text/TextConversion.h"
#include "peers/common/JsonFile.h"
#include "peers/common/LoopbackWebSocketServer.h"
#include "peers/game/CommerceArea.h"

namespace vek {

using gamepeer::Call;
using gamepeer::Role;
using gamepeer::Session;

namespace {

constexpr const char* kFightsFile = "fights";
// Values of a record's "s" member: a canned stream has to begin with 10 and may not contain 5.
constexpr int kSetUpRecord = 10;
constexpr int kFinishRecord = 5;
// Player ids of new roles start here, above the prepared roles' ids.
constexpr long long kFirstPlayerId = 100001;

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The envelope of a pushed message: push("g.kf", v) gives {"push": "g.kf", "value": v}.
Value push(const std::string& name, ValueRef value) {
    Value out = Value::object();
    out.set("push", name);
    out.set("value", Value(value));
    return out;
}

// FNV-1a of the text: a role's share of its draw seed.
std::uint64_t hashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : text) {
        // The cast keeps bytes above 127, as in UTF-8 text, from being sign-extended into the
        // upper bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The parts of prepared roles an area's file gives: {"<account>/<server>": {"name", "seed",
// "player", "base2", "kf", "pushes", "state"}}, each optional.
std::string checkRoleParts(ValueRef roles) {
    // An area without prepared roles may leave the member out.
    if (roles.isNull()) return "";
    if (!roles.isObject()) return "\"roles\" is not an object";
    std::string error;
    roles.forEachMember([&](const std::string& key, ValueRef part) {
        // The walk goes on after a fault, so later members are passed over and the first fault is
        // the one reported.
        if (!error.empty()) return;
        // The last slash divides the key, so an account may itself contain one: "a/b/3" is account
        // "a/b" on server "3", while "/3" and "a/" are refused.
        const size_t slash = key.rfind('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()) {
            error = "role \"" + key + "\" is not named <account>/<server>";
        } else if (!part.isObject()) {
            error = "role \"" + key + "\" is not an object";
        } else if (part.has("name") && !part["name"].isString()) {
            error = "role \"" + key + "\": \"name\" is not a text";
        } else if (part.has("seed") && !part["seed"].isInt()) {
            error = "role \"" + key + "\": \"seed\" is not an integer";
        } else {
            for (const char* member : {"player", "base2", "kf", "pushes", "state"}) {
                if (part.has(member) && !part[member].isObject()) {
                    error = "role \"" + key + "\": \"" + member + "\" is not an object";
                    return;
                }
            }
        }
    });
    return error;
}

std::string checkFights(ValueRef fights) {
    if (!fights["streams"].isObject()) return "\"streams\" is not an object";
    std::string error;
    fights["streams"].forEachMember([&](const std::string& name, ValueRef stream) {
        if (!error.empty()) return;
        const ValueRef records = stream["records"];
        if (!stream["win"].isInt() || !records.isArray() || records.empty()) {
            error = "stream \"" + name + "\" needs \"win\" and \"records\"";
            return;
        }
        // The default of -1 matches neither record kind, so a record without "s" cannot pass as a
        // set-up record.
        if (records[0]["s"].asInt(-1) != kSetUpRecord) error = "stream \"" + name + "\" does not begin with a set-up record";
        // A fault already found, including a wrong first record, ends the loop before it can be
        // overwritten.
        for (size_t i = 0; error.empty() && i < records.size(); ++i) {
            if (!records[i].isObject()) error = "stream \"" + name + "\": record " + std::to_string(i) + " is not an object";
            if (records[i]["s"].asInt(-1) == kFinishRecord) error = "stream \"" + name + "\" carries a finish record";
        }
    });
    return error;
}

}  // namespace

// The client's tables, each read once with the client's data reader; safe under the peer's lock.
class GamePeer::Tables final : public gamepeer::ClientTables {
public:
    explicit Tables(std::string dir) : dir_(std::move(dir)) {}
    ValueRef table(const std::string& name) override {
        auto it = tables_.find(name);
        // The first read's result is kept whatever it is, so a name is read from disk once. Map
        // entries stay in place when others are added, so tables handed out earlier are not moved.
        if (it == tables_.end()) it = tables_.emplace(name, readDataTable(dir_, name).table).first;
        return it->second;
    }

private:
    std::string dir_;
    std::map<std::string, Value> tables_;
};

std::string GamePeer::defaultDataDir() { return VEK_RESOURCE_DIR "/../peers/game/data"; }

std::string GamePeer::defaultTablesDir() { return VEK_RESOURCE_DIR "/data"; }

// Stops at the first bad file and returns nothing, so a caller never gets a partly filled object.
std::optional<Value> GamePeer::readData(const std::string& dir, std::string& error) {
    Value all = Value::object();
    std::vector<std::pair<std::string, std::string (*)(ValueRef)>> files;
    for (const gamepeer::Area& area : gamepeer::areas()) files.emplace_back(area.name, area.checkData);
    // The fights go through the same loop as the areas, so their file has to be present too.
    files.emplace_back(kFightsFile, &checkFights);
    for (const auto& [name, check] : files) {
        const std::string path = dir + "/" + name + ".json";
        std::optional<Value> data = readJsonObjectFile(path);
        if (!data) {
            error = path + ": cannot be read or is not a JSON object";
            return std::nullopt;
        }
        std::string fault = check(*data);
        // Role parts are looked at only once the area's own check has passed; its message takes
        // precedence.
        if (fault.empty()) fault = checkRoleParts((*data)["roles"]);
        if (!fault.empty()) {
            error = path + ": " + fault;
            return std::nullopt;
        }
        all.set(name, std::move(*data));
    }
    return all;
}

// Commands are registered and roles prepared here, before the server can start, so neither step
// takes the lock.
GamePeer::GamePeer(Value data, std::string fightSalt, std::string tablesDir)
    : data_(std::move(data)), salt_(std::move(fightSalt)), tables_(std::make_unique<Tables>(std::move(tablesDir))) {
    for (const gamepeer::Area& area : gamepeer::areas()) {
        // A table of its own for each area shows which numbers that area registered, which the
        // shared table could not tell.
        gamepeer::CommandTable own;
        area.registerCommands(own);
        for (int cmd : own.numbers()) {
            const gamepeer::CommandTable::Entry* entry = own.find(cmd);
            // The area is noted only when the shared table accepts the number, so a handler is
            // paired with the data of the area that registered it.
            if (commands_.add(cmd, entry->handler, entry->needsRole)) areaOf_[cmd] = area.name;
        }
    }
    prepareRoles();
}

// The server's handlers hold `this`, so it is stopped while the members they use still exist.
GamePeer::~GamePeer() { stop(); }

// Works in two passes: first the parts from the areas are merged by role key, then the names are
// written into the finished records, since any area may supply or replace a name.
void GamePeer::prepareRoles() {
    for (const gamepeer::Area& area : gamepeer::areas()) {
        data_[area.name]["roles"].forEachMember([&](const std::string& key, ValueRef part) {
            // Several areas may describe the same role. The first one met creates it with
            // defaults, and the later ones add to it, replacing members of the same name.
            auto [it, fresh] = roles_.try_emplace(key);
            Role& role = it->second;
            if (fresh) {
                role.key = key;
                role.record = Value::object();
                role.base2 = Value(data_["login"]["new_base2"]);
                role.kf = Value::object();
                role.pushes = Value::object();
                role.state = Value::object();
                role.draws = gamepeer::Draws(seedFor(key));
            }
            if (part["name"].isString()) role.name = part["name"].asString();
            // An explicit seed replaces the one derived from the key; if two areas give one, the
            // later area's counts.
            if (part["seed"].isInt()) role.draws = gamepeer::Draws(static_cast<std::uint64_t>(part["seed"].asInt64()));
            mergePlayerChange(role.record, part["player"]);
            part["base2"].forEachMember([&](const std::string& k, ValueRef v) { role.base2.set(k, Value(v)); });
            part["kf"].forEachMember([&](const std::string& k, ValueRef v) { role.kf.set(k, Value(v)); });
            part["pushes"].forEachMember([&](const std::string& k, ValueRef v) { role.pushes.set(k, Value(v)); });
            // State is stored whole under the area's name, so two areas can use the same member
            // names without clashing.
            if (part.has("state")) role.state.set(area.name, Value(part["state"]));
        });
    }
    // The name in the record, in the server's encoding, with the server suffix.
    for (auto& [key, role] : roles_) {
        // For key "acct/3" and name "X", gRole.player becomes "X.s3" and gPlayer.name becomes "X".
        const std::string server = key.substr(key.rfind('/') + 1);
        const std::string name = UTF8ToGB2312(role.name);
        if (!role.record["gRole"].isObject()) role.record.set("gRole", Value::object());
        if (!role.record["gPlayer"].isObject()) role.record.set("gPlayer", Value::object());
        role.record.update("gRole", [&](Value& block) { block.set("player", name + ".s" + server); });
        role.record.update("gPlayer", [&](Value& block) { block.set("name", name); });
        gamepeer::social_prepare_role(data_["social"], role);
        // Taken names are kept in UTF-8, unlike the converted copies in the record, because
        // nameTaken() compares UTF-8.
        names_.insert(role.name);
    }
}

// Calling it again replaces the running server; roles and counts carry over.
uint16_t GamePeer::start(uint16_t port, std::chrono::milliseconds idleTimeout) {
    stop();
    LoopbackWebSocketHandlers handlers;
    handlers.onText = [this](int session, const std::string& text) {
        // handle() and takeOutbox() each release the lock before anything is sent, and the asking
        // session gets its whole answer before other sessions get theirs.
        for (std::string& out : handle(session, text)) server_->send(session, std::move(out));
        for (auto& [other, out] : takeOutbox()) server_->send(other, std::move(out));
    };
    handlers.onClose = [this](int session) { closed(session); };
    server_ = std::make_unique<LoopbackWebSocketServer>(std::move(handlers));
    LoopbackOptions options;
    options.port = port;
    options.idleTimeout = idleTimeout;
    // Dropping the failed server makes isRunning(), port() and url() report that nothing is
    // listening.
    if (!server_->start(options)) {
        server_.reset();
        return 0;
    }
    return server_->port();
}

// Does nothing without a server. It does not take mutex_, which a handler on the server's thread
// may need to finish.
void GamePeer::stop() {
    if (server_) server_->stop();
    server_.reset();
}

bool GamePeer::isRunning() const { return server_ && server_->isRunning(); }

uint16_t GamePeer::port() const { return server_ ? server_->port() : 0; }

std::string GamePeer::url() const { return server_ ? server_->url("/echo.ws") : std::string(); }

void GamePeer::setTicketCheck(TicketCheck check) {
    std::lock_guard<std::mutex> lock(mutex_);
    ticketCheck_ = std::move(check);
}

void GamePeer::dropAll() {
    if (!server_) return;
    for (int session : server_->sessions()) server_->dropSession(session);
}

GamePeer::Counts GamePeer::counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

// Needs no lock, as the table does not change after construction.
std::vector<int> GamePeer::commands() const { return commands_.numbers(); }

bool GamePeer::hasRole(const std::string& platName, int serverId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return roles_.count(roleKey(platName, serverId)) > 0;
}

std::optional<Role> GamePeer::role(const std::string& platName, int serverId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = roles_.find(roleKey(platName, serverId));
    if (it == roles_.end()) return std::nullopt;
    return it->second;
}

// Open sessions stay logged in. They look their role up by key at each request, so commands that
// need one are refused until a new role is made.
void GamePeer::forgetRole(const std::string& platName, int serverId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = roles_.find(roleKey(platName, serverId));
    if (it == roles_.end()) return;
    // The name has to be freed first, as it is read from the entry that the next line destroys.
    names_.erase(it->second.name);
    roles_.erase(it);
}

std::vector<std::pair<int, std::string>> GamePeer::takeOutbox() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outbox_, {});
}

// `fullName` is compared with the record's text, so it must be in GB2312 and carry the server
// suffix, as in "X.s3". Null when no role matches.
gamepeer::Role* GamePeer::findRoleByName(const std::string& fullName) {
    for (auto& [key, role] : roles_) {
        if (role.record["gRole"]["player"].asString() == fullName) return &role;
    }
    return nullptr;
}

// The set counts a role once however many sessions it has open. Accounts that are logged in but
// have no role yet are listed as well.
std::vector<std::string> GamePeer::onlineRoles() const {
    std::set<std::string> keys;
    for (const auto& [id, session] : sessions_) {
        if (session.loggedIn) keys.insert(roleKey(session.platName, session.serverId));
    }
    return std::vector<std::string>(keys.begin(), keys.end());
}

void GamePeer::sendToRole(const std::string& key, const Value& message) {
    for (const auto& [id, session] : sessions_) {
        // The session being answered is left out, as its messages travel with its own reply.
        if (id == answering_ || !session.loggedIn || roleKey(session.platName, session.serverId) != key) continue;
        outbox_.emplace_back(id, message.toCompactString());
    }
}

bool GamePeer::creditRecharge(const std::string& platName, int serverId, long long fen) {
    std::vector<std::string> messages;
    std::vector<int> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Role* role = findRole(roleKey(platName, serverId));
        if (!role) return false;
        // Without a change nothing has been touched yet, so refusing here leaves the role as it
        // was.
        const std::optional<gamepeer::Change> change =
            gamepeer::rechargeCredit(*role, data_["commerce"], *tables_, fen, nowSeconds());
        if (!change) return false;
        // The change as a command's would go, with no request and no reply.
        const Value noRequest;
        Session none;
        std::vector<Value> before;
        std::vector<Value> after;
        Call call(noRequest, none, role, data_["commerce"], data_, *tables_, *this, before, after);
        call.apply(*change);
        for (const Value& message : before) messages.push_back(message.toCompactString());
        // Sessions are picked by account and server while the lock is held, because sessions may
        // open or close once it is released.
        for (const auto& [id, session] : sessions_) {
            if (session.loggedIn && session.platName == platName && session.serverId == serverId) targets.push_back(id);
        }
    }
    // Sent outside the lock: the server's own thread takes it to answer requests.
    if (server_) {
        for (const int id : targets) {
            for (const std::string& text : messages) server_->send(id, text);
        }
    }
    // The credit stands even when no server runs or the role has no open session.
    return true;
}

std::vector<long long> GamePeer::rechargePrices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return gamepeer::rechargePricesFen(data_["commerce"]);
}

void GamePeer::closed(int session) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(session);
}

// Must give the same form as the role keys in the data files: account "acct" on server 3 is
// "acct/3".
std::string GamePeer::roleKey(const std::string& platName, int serverId) {
    return platName + "/" + std::to_string(serverId);
}

Role* GamePeer::roleOf(const Session& session) { return findRole(roleKey(session.platName, session.serverId)); }

Role* GamePeer::findRole(const std::string& key) {
    auto it = roles_.find(key);
    return it == roles_.end() ? nullptr : &it->second;
}

bool GamePeer::addRole(Role role) {
    // Both the name and the key are tested before anything is stored, so a refusal changes
    // nothing.
    if (names_.count(role.name) > 0 || roles_.count(role.key) > 0) return false;
    names_.insert(role.name);
    // Replaces whatever generator the caller's role came with, so its draws depend only on the key
    // and the data.
    role.draws = gamepeer::Draws(seedFor(role.key));
    const std::string key = role.key;
    roles_[key] = std::move(role);
    return true;
}

// One above the highest id in use: prepared ids 7 and 12 give 100001, while an existing 100005
// gives 100006. The id of a forgotten role can come up again if it was the highest.
long long GamePeer::nextPlayerId() const {
    long long highest = kFirstPlayerId - 1;
    for (const auto& [key, role] : roles_) highest = std::max(highest, role.record["gPlayer"]["id"].asInt64(0));
    return highest + 1;
}

// Mixes the key's hash with the data's common seed, so roles differ from one another but a role
// made again under the same key repeats its draws. A missing "draw_seed" counts as 0.
std::uint64_t GamePeer::seedFor(const std::string& key) const {
    return hashText(key) ^ static_cast<std::uint64_t>(data_["login"]["draw_seed"].asInt64(0));
}

ValueRef GamePeer::fightStream(const std::string& name) const { return data_[kFightsFile]["streams"][name]; }

std::vector<std::string> GamePeer::handle(int sessionId, const std::string& text) {
    Value request;
    // A reply is matched to its request by "id", so a message without an integer one gets no
    // answer and is not counted.
    if (!Value::parse(text, request) || !request.isObject() || !request["id"].isInt()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.requests;
    // The first message of a session creates its entry, which starts out logged out.
    Session& session = sessions_[sessionId];
    // Set before any handler runs, because sendToRole() uses it to skip this session.
    answering_ = sessionId;
    const int cmd = request["cmd"].asInt(0);
    std::vector<Value> before;
    std::vector<Value> after;
    Value reply;
    const gamepeer::CommandTable::Entry* entry = commands_.find(cmd);
    // The login comes before the table lookup and the logged-in test, so it also works on a
    // session that is already logged in.
    if (cmd == kLoginCommand) {
        reply = login(session, request, before);
        if (session.loggedIn) gamepeer::social_after_login(data_["social"], after);
    } else if (!session.loggedIn) {
        reply = refuse("请先登录");
    } else if (!entry) {
        reply = refuse("未知的命令");
    } else {
        Role* role = roleOf(session);
        // Handlers registered without needsRole, as role creation has to be, may be given a null
        // role.
        if (entry->needsRole && !role) {
            reply = refuse("请先创建角色");
        } else {
            const std::string& area = areaOf_[cmd];
            Call call(request, session, role, data_[area], data_, *tables_, *this, before, after);
            reply = entry->handler(call);
            // A handler that returns no object still yields a refusal, so the client is not left
            // waiting.
            if (!reply.isObject()) reply = call.refuse("服务器内部错误");
        }
    }
    // Set last, so that it applies to replies and refusals alike and overrides an "id" a handler
    // may have put in.
    reply.set("id", request["id"].asInt());
    std::vector<std::string> out;
    for (const Value& m : before) out.push_back(m.toCompactString());
    out.push_back(reply.toCompactString());
    for (const Value& m : after) out.push_back(m.toCompactString());
    return out;
}

// Counts the refusal as it builds it, so it should be called once for each refused request.
Value GamePeer::refuse(const std::string& despUtf8) {
    ++counts_.refused;
    Value reply = Value::object();
    reply.set("result", 1);
    reply.set("desp", UTF8ToGB2312(despUtf8));
    return reply;
}

Value GamePeer::login(Session& session, ValueRef request, std::vector<Value>& before) {
    const std::string platName = request["plat_name"].asString();
    const std::string ticket = request["ticket"].asString();
    const int serverId = request["s_id"].asInt(0);
    // The check runs with the peer's lock held, so it must not call public methods that take the
    // lock, or it would block itself.
    const bool ticketOk = ticketCheck_ ? ticketCheck_(platName, ticket) : !ticket.empty();
    if (platName.empty() || serverId <= 0 || !ticketOk) {
        // A failed login also ends an earlier one on the same session.
        session = Session();
        return refuse("登录验证失败");
    }
    // The whole session is replaced, so nothing from an earlier login carries over to this
    // account.
    session = Session{true, platName, serverId, Value()};
    ++counts_.logins;
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("desp", "");
    reply.set("serverTime", nowSeconds());
    if (const Role* role = roleOf(session)) {
        // What the server pushes a returning role, before the answer that enters the city.
        before.push_back(push("g.base2", role->base2));
        if (!role->kf.empty()) before.push_back(push("g.kf", role->kf));
        role->pushes.forEachMember([&](const std::string& name, ValueRef value) { before.push_back(push(name, value)); });
        reply.set("player", role->record);
    } else {
        // An account without a role on this server: no "gPlayer".
        Value player = Value::object();
        player.set("gBase", Value(data_["login"]["new_role"]["gBase"]));
        player.set("gRole", Value(data_["login"]["new_role"]["gRole"]));
        reply.set("player", player);
    }
    return reply;
}

}  // namespace vek
