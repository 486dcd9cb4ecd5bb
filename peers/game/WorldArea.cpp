// World: stage fights, their start (381) and the end message of a simulated fight (99).
// Data (world.json): "stages" by stage id {"name" (the enemy's, UTF-8), "fType",
// "reward_money", "start" (the start reply: "kf", "ric", "role1", "role2")} and "roles" (the
// prepared roles' dungeon progress).

#include <cctype>

#include "host/services/crypto/Md5.h"
#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kStartStage = 381;
constexpr int kFightEnd = 99;
constexpr int kFightSummary = 56;
constexpr int kDefaultResultType = 12;  // a dungeon stage's result dialog

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Value startFight(Call& call) {
    const int fid = call.request["fid"].asInt(0);
    const ValueRef stage = call.data()["stages"][std::to_string(fid)];
    if (!stage.isObject()) return call.refuse("关卡不存在");

    Value reply(stage["start"]);
    const std::string player = call.role->record["gRole"]["player"].asString();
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
    call.session.fight = Value::object().set("fid", fid).set("settled", false);
    ++call.peer().tally().fightsStarted;
    return reply;
}

Value endFight(Call& call) {
    Value& fight = call.session.fight;
    if (!fight.isObject()) return call.refuse("没有进行中的战斗");
    // A repeated end message (its reply was lost) gets the same answer again.
    if (fight["settled"].asBool()) return Value(fight["answer"]);

    const std::string c = call.request["c"].asString();
    const std::string s = lower(call.request["s"].asString());
    if (call.peer().fightSalt().empty() || c.empty() || md5Hex(c + call.peer().fightSalt()) != s) {
        ++call.peer().tally().fightEndsRefused;
        return call.refuse("战斗校验失败");
    }
    Value summary;
    const bool parsed = Value::parse(c, summary) && summary.isObject();
    const int aIsWin = summary["aIsWin"].asInt(-2);
    if (!parsed || summary["cmd"].asInt() != kFightSummary || aIsWin < -1 || aIsWin > 1 ||
        !summary["health"].isInt() || summary["health"].asInt() < 0 || !summary["fightTime"].isInt() ||
        summary["fightTime"].asInt() < 0) {
        ++call.peer().tally().fightEndsRefused;
        return call.refuse("战斗数据错误");
    }

    const int fid = fight["fid"].asInt();
    const ValueRef stage = call.data()["stages"][std::to_string(fid)];
    const bool win = aIsWin == 1;
    Value fo = Value::object();
    fo.set("fType", stage["fType"].asInt(kDefaultResultType));
    fo.set("win", win ? 1 : 0);
    fo.set("star", win ? 3 : 0);
    fo.set("fid", fid);
    fo.set("health", summary["health"].asInt());
    fo.set("maxHealth", stage["start"]["role1"]["_maxHealth"].asInt());
    Value finish = Value::object();
    finish.set("s", 5);
    finish.set("fo", fo);

    if (win) {
        const int money = call.role->record["gBase"]["money"].asInt() + stage["reward_money"].asInt();
        Value fuben = call.role->record["fuben"].isObject() ? Value(call.role->record["fuben"]) : Value::object();
        fuben.set(std::to_string(fid), Value::object().set("star", 3).set("fight", 1));
        call.apply(Change{}.base("money", money).set("fuben", fuben).notice("g.base"));
    }
    Value reply = Call::ok();
    reply.set("FinishCourse", finish);
    fight.set("settled", true);
    fight.set("answer", reply);
    ++call.peer().tally().fightEndsAccepted;
    return reply;
}

}  // namespace

std::string check_world_data(ValueRef data) {
    if (std::string fault = needObject(data, "stages"); !fault.empty()) return fault;
    std::string error;
    data["stages"].forEachMember([&](const std::string& id, ValueRef stage) {
        if (!error.empty()) return;
        const ValueRef start = stage["start"];
        if (!stage["name"].isString() || !start["kf"].isObject() || !start["ric"]["roles"].isArray() ||
            !start["role1"].isObject() || !start["role2"].isObject()) {
            error = "stage \"" + id + "\" needs \"name\" and a \"start\" with \"kf\", \"ric\".\"roles\", \"role1\" and \"role2\"";
        }
    });
    return error;
}

void register_world_commands(CommandTable& table) {
    table.add(kStartStage, startFight);
    table.add(kFightEnd, endFight);
}

}  // namespace vek::gamepeer
