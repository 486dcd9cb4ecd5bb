/*
 * Answers login, account creation, role list, server list and redirect requests from a JSON
 * document held in memory, over a loopback HTTP server. handle() locks mutex_, records the path
 * and picks the method that builds the reply; the private methods behind it rely on that lock
 * instead of taking it. A successful login or role list hands out a ticket stored in tickets_, and
 * identify() turns it back into an account name for later role list and redirect requests.
 * Accounts loaded from the document have no password, so a password login needs setPassword or a
 * create request first.
 */
#include "peers/platform/PlatformPeer.h"

#include <openssl/evp.h>

#include <chrono>
#include <random>

#include "peers/common/JsonFile.h"

namespace vek {

namespace {

// The high half of a byte is written first, so 0xa5 becomes "a5"; the 32-byte digest gives 64
// characters.
std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// Gives two digits per byte, so 8 yields 16 characters. The engine is per thread because drawing
// from it changes its state, and sharing one would need a lock.
std::string randomHex(size_t bytes) {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < bytes * 2; ++i) hex += kHex[engine() & 15];
    return hex;
}

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The text goes under "str", while success() puts its content under "msg", so a client has to look
// at `code` before reading either.
Value refusal(int code, const std::string& text) {
    Value reply = Value::object();
    reply.set("code", code);
    reply.set("str", text);
    return reply;
}

Value success(int code, Value msg) {
    Value reply = Value::object();
    reply.set("code", code);
    reply.set("msg", std::move(msg));
    return reply;
}

}  // namespace

std::string PlatformPeer::defaultDataFile() { return VEK_RESOURCE_DIR "/../peers/platform/data/platform.json"; }

std::optional<Value> PlatformPeer::readDataFile(const std::string& path) { return readJsonObjectFile(path); }

PlatformPeer::PlatformPeer(Value data) : data_(std::move(data)) {
    const ValueRef accounts = data_.get("accounts");
    for (size_t i = 0; i < accounts.size(); ++i) {
        const std::string user = accounts[i].get("user_name").asString();
        if (user.empty()) continue;
        std::string platName = accounts[i].get("game_plat_name").asString();
        // A missing platform name is derived from the user name: "ann" becomes "qk_ann". A user
        // name listed twice keeps its last entry.
        accounts_[user] = Account{platName.empty() ? "qk_" + user : platName, std::nullopt};
    }
    gameHost_ = data_.get("game_server").get("host").asString("127.0.0.1");
    gamePort_ = data_.get("game_server").get("port").asString();
}

PlatformPeer::~PlatformPeer() { stop(); }

// The new server stays in a local until it listens, so a failed start leaves server_ empty. mutex_
// is not held while it starts, because a request may arrive at once and handle() needs the lock.
uint16_t PlatformPeer::start(uint16_t port) {
    stop();
    auto server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpRequest& request) {
        return handle(request);
    });
    LoopbackOptions options;
    options.port = port;
    if (!server->start(options)) return 0;
    const uint16_t bound = server->port();
    std::lock_guard lock(mutex_);
    server_ = std::move(server);
    return bound;
}

void PlatformPeer::stop() {
    std::unique_ptr<LoopbackHttpServer> server;
    {
        std::lock_guard lock(mutex_);
        // Moving the pointer out leaves server_ null, so of two simultaneous calls only one gets a
        // server to stop.
        server = std::move(server_);
    }
    if (server) server->stop();  // outside the lock: a request being answered may need it
}

std::string PlatformPeer::baseUrl() const {
    std::lock_guard lock(mutex_);
    return server_ ? server_->baseUrl() : "";
}

// Creates the account when it is unknown and otherwise replaces its password, keeping its platform
// name. Tickets already issued are left in place.
void PlatformPeer::setPassword(const std::string& userName, const std::string& password) {
    std::lock_guard lock(mutex_);
    Account& account = accounts_[userName];
    if (account.platName.empty()) account.platName = "qk_" + userName;
    account.passwordDigest = sha256Hex(password);
}

std::vector<std::string> PlatformPeer::userNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, account] : accounts_) names.push_back(name);
    return names;
}

// Used by redirect() only where the document's entry for the chosen server gives no address or
// port of its own.
void PlatformPeer::setGameServer(const std::string& host, const std::string& port) {
    std::lock_guard lock(mutex_);
    gameHost_ = host;
    gamePort_ = port;
}

std::string PlatformPeer::deviceTicket(const std::string& platName) {
    std::lock_guard lock(mutex_);
    std::string& ticket = deviceTickets_[platName];
    // Made on the first request for a name and then kept, so later calls return the same ticket.
    if (ticket.empty()) ticket = "dev-" + randomHex(8);
    return ticket;
}

std::vector<std::string> PlatformPeer::served() const {
    std::lock_guard lock(mutex_);
    return served_;
}

// The lock is held for the whole answer, so requests are handled one at a time. Unknown paths are
// recorded in served_ too, and the two paths that require POST answer 404 to other methods.
LoopbackHttpReply PlatformPeer::handle(const LoopbackHttpRequest& request) {
    std::lock_guard lock(mutex_);
    served_.push_back(request.path);
    Value reply;
    if (request.path == "/user/usercheck.php") {
        reply = accountCheck(request, false);
    } else if (request.path == "/user/usercreate.php") {
        reply = accountCheck(request, true);
    } else if (request.path == "/user/plat_user_list.php" && request.method == "POST") {
        reply = roleList(request);
    } else if (request.path == "/user/lastinfo.php") {
        reply = lastInfo();
    } else if (request.path == "/user/serverlist.php") {
        reply = serverList();
    } else if (request.path == "/user/plat_redirect.php" && request.method == "POST") {
        reply = redirect(request);
    } else {
        return LoopbackHttpReply{404, "not found"};
    }
    // Refusals are sent with status 200 as well; only `code` in the body tells them apart.
    return LoopbackHttpReply{200, reply.toCompactString(), "text/html; charset=utf-8"};
}

// The pointer leads into accounts_, so it may be used only while mutex_ is held. An account
// without a stored digest fails with any password.
const PlatformPeer::Account* PlatformPeer::checkPassword(const std::string& userName,
                                                         const std::string& password) const {
    const auto found = accounts_.find(userName);
    if (found == accounts_.end() || !found->second.passwordDigest) return nullptr;
    return *found->second.passwordDigest == sha256Hex(password) ? &found->second : nullptr;
}

Value PlatformPeer::accountCheck(const LoopbackHttpRequest& request, bool create) {
    const std::string user = request.queryValue("user_name").value_or("");
    const std::string password = request.queryValue("sn").value_or("");
    if (user.empty() || password.empty()) return refusal(0, "账号或密码不能为空");
    if (create) {
        // Only an account that already has a password counts as taken. One loaded from the
        // document without a password can be created here and keeps the platform name it was
        // loaded with.
        if (accounts_.count(user) && accounts_[user].passwordDigest) return refusal(4, "账号已存在");
        Account& account = accounts_[user];
        if (account.platName.empty()) account.platName = "qk_" + user;
        account.passwordDigest = sha256Hex(password);
        return success(3, accountMsg(account.platName));
    }
    const Account* account = checkPassword(user, password);
    // An unknown user and a wrong password get the same answer.
    if (!account) return refusal(2, "账号或密码错误");
    return success(1, accountMsg(account->platName));
}

// Each call issues a new ticket, so a role list request also gives the client a fresh one; the
// ticket it came with stays in tickets_.
Value PlatformPeer::accountMsg(const std::string& platName) {
    Value msg = Value::object();
    msg.set("game_plat_name", platName);
    msg.set("ticket", issueTicket(platName));
    msg.set("time", nowSeconds());
    return msg;
}

std::string PlatformPeer::issueTicket(const std::string& platName) {
    const std::string ticket = "tk-" + randomHex(12);
    tickets_[ticket] = platName;
    return ticket;
}

// Tries a known ticket first, whatever the platform type, then the password for "qk", then the
// user id for other types. An empty result means nobody was identified, and callers must refuse
// it.
std::string PlatformPeer::identify(const std::string& platType, const std::string& platArgs) {
    Value args;
    if (!Value::parse(platArgs, args) || !args.isObject()) return "";
    const auto ticket = tickets_.find(args.get("ticket").asString());
    if (ticket != tickets_.end()) return ticket->second;
    if (platType == "qk") {
        const Account* account = checkPassword(args.get("user_name").asString(), args.get("sn").asString());
        return account ? account->platName : "";
    }
    // A channel-SDK login: the SDK's user id names the account.
    const std::string uid = args.get("uid").asString();
    // Type "ab" with uid "7" gives "ab_7"; if either part is empty, the login fails.
    return uid.empty() || platType.empty() ? "" : platType + "_" + uid;
}

Value PlatformPeer::roleList(const LoopbackHttpRequest& request) {
    const std::string platType = request.formValue("plat_type").value_or("");
    const std::string platName = identify(platType, request.formValue("plat_args").value_or(""));
    if (platName.empty()) return refusal(0, "票据无效");
    Value msg = accountMsg(platName);
    msg.set("plat_type", platType);
    // deviceTicket() would lock mutex_, which handle() already holds, so its steps are repeated
    // here on the same map. Both must keep the same format.
    std::string& device = deviceTickets_[platName];
    if (device.empty()) device = "dev-" + randomHex(8);
    msg.set("imei_ticket", device);
    const ValueRef roles = data_.get("roles").get(platName);
    // An account with no role array in the document gets an empty list, so the client receives an
    // array either way.
    msg.set("rolelist", roles.isArray() ? roles.copy() : Value::array());
    return success(1, std::move(msg));
}

// Ids are compared as text and the first match wins. A null value means there is no such server,
// which redirect() tests for.
Value PlatformPeer::findServer(const std::string& serverId) const {
    const ValueRef servers = data_.get("servers");
    for (size_t i = 0; i < servers.size(); ++i) {
        if (servers[i].get("s_id").asString() == serverId) return servers[i].copy();
    }
    return Value();
}

// The document holds only ids for these two servers; they are replaced by the full entries. An id
// that matches no server becomes null and the reply still succeeds.
Value PlatformPeer::lastInfo() const {
    Value msg = Value::object();
    msg.set("hot_server", findServer(data_.get("hot_server").asString()));
    msg.set("next_server", findServer(data_.get("next_server").asString()));
    return success(1, std::move(msg));
}

Value PlatformPeer::serverList() const {
    Value msg = Value::object();
    const ValueRef servers = data_.get("servers");
    msg.set("server_list", servers.isArray() ? servers.copy() : Value::array());
    return success(1, std::move(msg));
}

Value PlatformPeer::redirect(const LoopbackHttpRequest& request) {
    const std::string serverId = request.formValue("server_id").value_or("");
    const std::string platName =
        identify(request.formValue("plat_type").value_or(""), request.formValue("plat_args").value_or(""));
    if (platName.empty()) return refusal(0, "票据无效");
    // The server must be in "servers" even if "redirect" has an entry for it.
    if (findServer(serverId).isNull()) return refusal(2, "服务器不存在");
    const ValueRef answer = data_.get("redirect").get(serverId);
    // A listed server without a "redirect" entry gets code 9, the caller's own platform name and
    // the default game address.
    const int code = answer.get("code").asInt(9);
    Value msg = Value::object();
    const std::string renamed = answer.get("game_plat_name").asString();
    msg.set("game_plat_name", renamed.empty() ? platName : renamed);
    // Tests presence, not emptiness, so an entry may set an empty address and have it sent as it
    // is.
    msg.set("server_url", answer.has("server_url") ? answer.get("server_url").asString() : gameHost_);
    msg.set("server_port", answer.has("server_port") ? answer.get("server_port").asString() : gamePort_);
    // An entry with 120 here sends 120 under code 13 and 0 under any other code.
    msg.set("remain_maintain_time", code == 13 ? answer.get("remain_maintain_time").asInt(0) : 0);
    return success(code, std::move(msg));
}

}  // namespace vek
