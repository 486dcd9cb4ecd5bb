#include "peers/game/GamePeer.h"

#include <cctype>

#include "host/services/crypto/Md5.h"
#include "host/services/text/TextConversion.h"
#include "peers/common/JsonFile.h"
#include "peers/common/LoopbackWebSocketServer.h"

namespace vek {

namespace {

constexpr int kRandomName = 4;
constexpr int kCreateRole = 1;
constexpr int kStartStage = 381;
constexpr int kFightEnd = 99;
constexpr int kFightSummary = 56;
constexpr int kGuideStep = 488;
constexpr int kDefaultResultType = 12;  // a dungeon stage's result dialog
constexpr size_t kMaxNameCharacters = 8;
constexpr int kStartCity = 6601;  // the city a new role stands in when the data names none

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool validHead(int head) { return (head >= 84 && head <= 92) || (head >= 95 && head <= 103); }

Value message(const char* kind, ValueRef payload) {
    Value out = Value::object();
    out.set(kind, Value(payload));
    return out;
}

Value push(const std::string& name, ValueRef value) {
    Value out = Value::object();
    out.set("push", name);
    out.set("value", Value(value));
    return out;
}

}  // namespace

std::string GamePeer::defaultDataFile() { return VEK_RESOURCE_DIR "/../peers/game/data/game.json"; }

std::optional<Value> GamePeer::readDataFile(const std::string& path) { return readJsonObjectFile(path); }

GamePeer::GamePeer(Value data, std::string fightSalt) : data_(std::move(data)), salt_(std::move(fightSalt)) {}

GamePeer::~GamePeer() { stop(); }

uint16_t GamePeer::start(uint16_t port, std::chrono::milliseconds idleTimeout) {
    stop();
    LoopbackWebSocketHandlers handlers;
    handlers.onText = [this](int session, const std::string& text) {
        for (std::string& out : handle(session, text)) server_->send(session, std::move(out));
    };
    handlers.onClose = [this](int session) { closed(session); };
    server_ = std::make_unique<LoopbackWebSocketServer>(std::move(handlers));
    LoopbackOptions options;
    options.port = port;
    options.idleTimeout = idleTimeout;
    if (!server_->start(options)) {
        server_.reset();
        return 0;
    }
    return server_->port();
}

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

bool GamePeer::hasRole(const std::string& platName, int serverId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return roles_.count(roleKey(platName, serverId)) > 0;
}

void GamePeer::forgetRole(const std::string& platName, int serverId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = roles_.find(roleKey(platName, serverId));
    if (it == roles_.end()) return;
    names_.erase(it->second.name);
    roles_.erase(it);
}

void GamePeer::closed(int session) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(session);
}

std::string GamePeer::roleKey(const std::string& platName, int serverId) {
    return platName + "/" + std::to_string(serverId);
}

GamePeer::Role* GamePeer::roleOf(const Session& session) {
    auto it = roles_.find(roleKey(session.platName, session.serverId));
    return it == roles_.end() ? nullptr : &it->second;
}

std::vector<std::string> GamePeer::handle(int sessionId, const std::string& text) {
    Value request;
    if (!Value::parse(text, request) || !request.isObject() || !request["id"].isInt()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.requests;
    Session& session = sessions_[sessionId];
    const int cmd = request["cmd"].asInt(0);
    Out before;
    Value reply;
    if (cmd == kLoginCommand) {
        reply = login(session, request);
    } else if (!session.loggedIn) {
        reply = refuse("请先登录");
    } else if (cmd == kRandomName) {
        reply = randomName(request);
    } else if (cmd == kCreateRole) {
        reply = createRole(session, request, before);
    } else if (cmd == kStartStage) {
        reply = startFight(session, request);
    } else if (cmd == kFightEnd) {
        reply = endFight(session, request, before);
    } else if (cmd == kGuideStep) {
        reply = guideStep(session, request);
    } else {
        reply = refuse("未知的命令");
    }
    reply.set("id", request["id"].asInt());
    std::vector<std::string> out;
    for (const Value& m : before) out.push_back(m.toCompactString());
    out.push_back(reply.toCompactString());
    return out;
}

Value GamePeer::refuse(const std::string& despUtf8) {
    ++counts_.refused;
    Value reply = Value::object();
    reply.set("result", 1);
    reply.set("desp", UTF8ToGB2312(despUtf8));
    return reply;
}

Value GamePeer::login(Session& session, ValueRef request) {
    const std::string platName = request["plat_name"].asString();
    const std::string ticket = request["ticket"].asString();
    const int serverId = request["s_id"].asInt(0);
    const bool ticketOk = ticketCheck_ ? ticketCheck_(platName, ticket) : !ticket.empty();
    if (platName.empty() || serverId <= 0 || !ticketOk) {
        session = Session();
        return refuse("登录验证失败");
    }
    session = Session{true, platName, serverId, std::nullopt};
    ++counts_.logins;
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("desp", "");
    reply.set("serverTime", nowSeconds());
    if (const Role* role = roleOf(session)) {
        reply.set("player", role->record);
    } else {
        // An account without a role on this server: no "gPlayer".
        Value player = Value::object();
        player.set("gBase", Value(data_["new_role"]["gBase"]));
        player.set("gRole", Value(data_["new_role"]["gRole"]));
        reply.set("player", player);
    }
    return reply;
}

Value GamePeer::randomName(ValueRef request) {
    const ValueRef surnames = data_["names"]["surnames"];
    const ValueRef given = data_["names"][request["sex"].asInt(1) == 0 ? "0" : "1"];
    if (surnames.empty() || given.empty()) return refuse("暂无可用的名字");
    std::string name;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const unsigned draw = nameDraws_++;
        name = surnames[(draw * 7) % surnames.size()].asString() + given[(draw * 3 + draw / 5) % given.size()].asString();
        if (names_.count(name) == 0) break;
    }
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("name", UTF8ToGB2312(name));
    return reply;
}

Value GamePeer::createRole(Session& session, ValueRef request, Out& before) {
    if (roleOf(session)) return refuse("该服务器上已有角色");
    const std::string name = GB2312ToUTF8(request["name"].asString());
    const int head = request["head"].asInt(0);
    const int color = request["color"].asInt(-1);
    if (name.empty() || utf8Length(name) > kMaxNameCharacters) return refuse("名字长度应为1到8个字");
    if (names_.count(name) > 0) return refuse("名字已被使用");
    if (!validHead(head) || color < 0 || color > 12 || color % 2 != 0) return refuse("角色参数错误");

    Value record(data_["new_role"]);
    const std::string serverName = UTF8ToGB2312(name) + ".s" + std::to_string(session.serverId);
    record.update("gRole", [&](Value& roleBlock) {
        roleBlock.set("player", serverName);
        roleBlock.set("head", head);
        roleBlock.set("bone", head <= 92 ? 1 : 101);
    });
    Value gPlayer = Value::object();
    gPlayer.set("name", UTF8ToGB2312(name));
    gPlayer.set("clothes", request["clothes"].asInt(1501));
    gPlayer.set("color", color);
    gPlayer.set("sceneId", data_["start_city"].asInt(kStartCity));
    record.set("gPlayer", gPlayer);
    roles_[roleKey(session.platName, session.serverId)] = Role{name, record};
    names_.insert(name);
    ++counts_.rolesCreated;

    before.push_back(message("playerData", record));
    before.push_back(push("g.base2", data_["new_base2"]));
    before.push_back(message("notice", Value("g.role")));
    before.push_back(message("notice", Value("g.base")));
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("desp", "");
    return reply;
}

Value GamePeer::startFight(Session& session, ValueRef request) {
    const Role* role = roleOf(session);
    if (!role) return refuse("请先创建角色");
    const int fid = request["fid"].asInt(0);
    const ValueRef stage = data_["stages"][std::to_string(fid)];
    if (!stage.isObject()) return refuse("关卡不存在");

    Value reply(stage["start"]);
    const std::string player = role->record["gRole"]["player"].asString();
    const std::string opponent = UTF8ToGB2312(stage["name"].asString());
    const int playerId = reply["role1"]["_id"].asInt();
    reply.update("kf", [&](Value& kf) { kf.set("name", player); });
    reply.update("ric", [&](Value& ric) {
        ric.update("roles", [&](Value& roles) {
            for (Json::Value& entry : roles.mutableJson()) {
                const bool isPlayer = entry["r"].isIntegral() && entry["r"].asInt() == playerId;
                entry["name"] = isPlayer ? player : opponent;
            }
        });
    });
    reply.set("result", 0);
    session.fight = Fight{fid, false, Value()};
    ++counts_.fightsStarted;
    return reply;
}

Value GamePeer::endFight(Session& session, ValueRef request, Out& before) {
    Role* role = roleOf(session);
    if (!role || !session.fight) return refuse("没有进行中的战斗");
    Fight& fight = *session.fight;
    // A repeated end message (its reply was lost) gets the same answer again.
    if (fight.settled) return fight.answer;

    const std::string c = request["c"].asString();
    const std::string s = lower(request["s"].asString());
    if (salt_.empty() || c.empty() || md5Hex(c + salt_) != s) {
        ++counts_.fightEndsRefused;
        return refuse("战斗校验失败");
    }
    Value summary;
    const bool parsed = Value::parse(c, summary) && summary.isObject();
    const int aIsWin = summary["aIsWin"].asInt(-2);
    if (!parsed || summary["cmd"].asInt() != kFightSummary || aIsWin < -1 || aIsWin > 1 ||
        !summary["health"].isInt() || summary["health"].asInt() < 0 || !summary["fightTime"].isInt() ||
        summary["fightTime"].asInt() < 0) {
        ++counts_.fightEndsRefused;
        return refuse("战斗数据错误");
    }

    const ValueRef stage = data_["stages"][std::to_string(fight.fid)];
    const bool win = aIsWin == 1;
    Value fo = Value::object();
    fo.set("fType", stage["fType"].asInt(kDefaultResultType));
    fo.set("win", win ? 1 : 0);
    fo.set("star", win ? 3 : 0);
    fo.set("fid", fight.fid);
    fo.set("health", summary["health"].asInt());
    fo.set("maxHealth", stage["start"]["role1"]["_maxHealth"].asInt());
    Value finish = Value::object();
    finish.set("s", 5);
    finish.set("fo", fo);

    if (win) {
        const int money = role->record["gBase"]["money"].asInt() + stage["reward_money"].asInt();
        role->record.update("gBase", [&](Value& base) { base.set("money", money); });
        role->record.update("fuben", [&](Value& fuben) {
            fuben.set(std::to_string(fight.fid), Value::object().set("star", 3).set("fight", 1));
        });
        Value change = Value::object();
        change.set("gBase", Value::object().set("money", money));
        change.set("fuben", Value(role->record["fuben"]));
        before.push_back(message("playerData", change));
        before.push_back(message("notice", Value("g.base")));
    }
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("FinishCourse", finish);
    fight.settled = true;
    fight.answer = reply;
    ++counts_.fightEndsAccepted;
    return reply;
}

Value GamePeer::guideStep(Session& session, ValueRef request) {
    Role* role = roleOf(session);
    if (!role) return refuse("请先创建角色");
    const int sign = request["sign"].asInt();
    role->record.update("gBase", [&](Value& base) { base.set("sign", sign); });
    Value reply = Value::object();
    reply.set("result", 0);
    return reply;
}

}  // namespace vek
