// Login and role creation: random names (4), role creation (1) and the guide mark (488).
// Data (login.json): "draw_seed" (every role's draws start from it), "start_city" (where a new
// role stands), "names" {"surnames", "1", "0"}, "new_role" (the record of a new role),
// "new_base2" (its "g.base2" block) and "roles" (the prepared roles' names and records).

#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

// Serves name suggestions, role creation and the guide mark. Creation checks the request first,
// then fills a role from the data's templates, hands it to the peer and applies the new record as
// a change to the stored role. Names are compared and counted in UTF-8, but go into replies and
// the record as GB2312.
constexpr int kRandomName = 4;
constexpr int kCreateRole = 1;
constexpr int kGuideStep = 488;
constexpr size_t kMaxNameCharacters = 8;
constexpr int kStartCity = 6601;  // the city a new role stands in when the data names none

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so two Chinese characters of
// three bytes each give 2, not 6.
size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool validHead(int head) { return (head >= 84 && head <= 92) || (head >= 95 && head <= 103); }

Value randomName(Call& call) {
    const ValueRef names = call.data()["names"];
    const ValueRef surnames = names["surnames"];
    const ValueRef given = names[call.request["sex"].asInt(1) == 0 ? "0" : "1"];
    if (surnames.empty() || given.empty()) return call.refuse("暂无可用的名字");
    std::string name;
    for (int attempt = 0; attempt < 64; ++attempt) {
        // One draw picks both parts: with 50 surnames, draw 10 takes index 70 % 50 = 20. A taken
        // name leads to another draw, up to 64 in all; the last is returned even if taken, and
        // createRole checks again.
        const unsigned draw = call.peer().nextNameDraw();
        name = surnames[(draw * 7) % surnames.size()].asString() + given[(draw * 3 + draw / 5) % given.size()].asString();
        if (!call.peer().nameTaken(name)) break;
    }
    Value reply = Call::ok();
    reply.set("name", UTF8ToGB2312(name));
    return reply;
}

Value createRole(Call& call) {
    if (call.role) return call.refuse("该服务器上已有角色");
    const std::string name = GB2312ToUTF8(call.request["name"].asString());
    const int head = call.request["head"].asInt(0);
    const int color = call.request["color"].asInt(-1);
    if (name.empty() || utf8Length(name) > kMaxNameCharacters) return call.refuse("名字长度应为1到8个字");
    if (call.peer().nameTaken(name)) return call.refuse("名字已被使用");
    // The defaults for a missing head (0) and color (-1) both fail here. Colors are the even
    // numbers 0 to 12.
    if (!validHead(head) || color < 0 || color > 12 || color % 2 != 0) return call.refuse("角色参数错误");

    Role role;
    role.key = call.session.platName + "/" + std::to_string(call.session.serverId);
    role.name = name;
    role.record = Value(call.data()["new_role"]);
    role.base2 = Value(call.data()["new_base2"]);
    role.kf = Value::object();
    role.pushes = Value::object();
    role.state = Value::object();
    const std::string serverName = UTF8ToGB2312(name) + ".s" + std::to_string(call.session.serverId);
    role.record.update("gRole", [&](Value& block) {
        block.set("player", serverName);
        block.set("head", head);
        // validHead has left only 84 to 92, which give 1, and 95 to 103, which give 101.
        block.set("bone", head <= 92 ? 1 : 101);
    });
    Value gPlayer = Value::object();
    gPlayer.set("name", UTF8ToGB2312(name));
    gPlayer.set("clothes", call.request["clothes"].asInt(1501));
    gPlayer.set("color", color);
    gPlayer.set("sceneId", call.data()["start_city"].asInt(kStartCity));
    if (const long long id = call.peer().nextPlayerId(); id > 0) gPlayer.set("id", id);
    role.record.set("gPlayer", gPlayer);
    // The role is moved away by addRole, so what apply needs afterwards is copied first.
    const Value record = role.record;
    const Value base2 = role.base2;
    if (!call.peer().addRole(std::move(role))) return call.refuse("名字已被使用");
    // call.role was null until here; the lookup must use the same key text as role.key above.
    call.role = call.peer().findRole(call.session.platName + "/" + std::to_string(call.session.serverId));
    ++call.peer().tally().rolesCreated;

    call.apply(Change{record}.push("g.base2", base2).notice("g.role").notice("g.base"));
    Value reply = Call::ok();
    reply.set("desp", "");
    return reply;
}

Value guideStep(Call& call) {
    call.apply(Change{}.base("sign", call.request["sign"].asInt()));
    return Call::ok();
}

}  // namespace

// Returns the first fault found, or "" when the data is usable. "start_city" and the given-name
// lists go unchecked because createRole has a default city and randomName refuses on empty lists.
std::string check_login_data(ValueRef data) {
    for (const char* member : {"names", "new_role", "new_base2"}) {
        if (std::string fault = needObject(data, member); !fault.empty()) return fault;
    }
    if (!data["names"]["surnames"].isArray()) return "\"names.surnames\" is not an array";
    if (!data["new_role"]["gBase"].isObject() || !data["new_role"]["gRole"].isObject()) {
        return "\"new_role\" needs \"gBase\" and \"gRole\" objects";
    }
    if (data.has("draw_seed") && !data["draw_seed"].isInt()) return "\"draw_seed\" is not an integer";
    return "";
}

void register_login_commands(CommandTable& table) {
    // Neither this command nor role creation needs an existing role, and creation even refuses
    // one, so both pass false; the guide mark changes a role and keeps the default.
    table.add(kRandomName, randomName, false);
    table.add(kCreateRole, createRole, false);
    table.add(kGuideStep, guideStep);
}

}  // namespace vek::gamepeer
