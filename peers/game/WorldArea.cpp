// World: stage fights, their start (381) and the end message of a simulated fight (99), sweeps
// (383), the purchase of an elite try (489), the mining board (410 to 415) and the main quest's
// accept (356) and hand-in (355), both read from the client's "task.data", and the move to a city
// the quest has unlocked (106).
// Data (world.json): "stages" by stage id {"name" (the enemy's, UTF-8), "fType",
// "reward_money", "start" (the start reply: "kf", "ric", "role1", "role2")}; "sample" {"fight"
// (the stage of "stages" whose fighters every other stage of the client's tables borrows),
// "exp" (experience of a won fight or a sweep), "energy" (the energy a sweep costs)}; "mining"
// {"runs" (the runs of a role whose data pushes no "g.getMineNum"), "prices" (gold of the first,
// second, ... run bought; the last repeats), "purses" (goods id → the "gBase" purse it fills),
// "pool" [{"i", "min", "max", "weight"}] (what a board's cells may hold; only purses and goods
// the client's "prop.data" knows are drawn)}; "roles" (the prepared roles' dungeon progress and
// mining runs). A stage of the client's tables (fubenp.data, fubenjy.data) that "stages" does
// not list is fought as a dungeon stage ("fType" 12): its enemy is its last "npcs" role, its
// rewards its "moneyMin", the sample's "exp" and its "falls" for the role's class, one of each.

#include <algorithm>
#include <cctype>
#include <optional>

#include "host/services/crypto/Md5.h"
#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kStartStage = 381;
constexpr int kFightEnd = 99;
constexpr int kFightSummary = 56;
constexpr int kDefaultResultType = 12;  // a dungeon stage's result dialog
constexpr int kSweep = 383;
constexpr int kBuyTry = 489;
constexpr int kEliteOffset = 10000;
constexpr int kEliteTries = 3;
constexpr int kTicket = 2009;
constexpr int kMaxSweeps = 10;

bool isElite(int fid) { return fid >= 2 * kEliteOffset; }

// The stage's record in the client's tables; null when they do not know it.
Value tableStage(Call& call, int fid) {
    return Value(call.table(isElite(fid) ? "fubenjy.data" : "fubenp.data")[std::to_string(fid)]);
}

// A stage as the peer fights it: its own entry of "stages", or one built from the client's
// tables with the sample fighters; null for an unknown stage.
Value stageOf(Call& call, int fid) {
    const ValueRef own = call.data()["stages"][std::to_string(fid)];
    if (own.isObject()) return Value(own);
    const Value record = tableStage(call, fid);
    if (!record.isObject()) return Value();
    const ValueRef npcs = record["npcs"];
    const int boss = npcs.isArray() && npcs.size() > 0 ? npcs[npcs.size() - 1].asInt(0) : 0;
    const ValueRef role = call.table("role.data")[std::to_string(boss)];
    Value stage = Value::object();
    stage.set("name", role["player"].isString() ? role["player"].asString() : role["name"].asString());
    stage.set("fType", kDefaultResultType);
    stage.set("reward_money", record["moneyMin"].asInt(0));
    stage.set("reward_exp", call.data()["sample"]["exp"].asInt(0));
    stage.set("start", Value(call.data()["stages"][call.data()["sample"]["fight"].asString()]["start"]));
    Value props = Value::array();
    const ValueRef falls = record["falls"][call.role->base2["zhiye"].asInt(0) == 2 ? "21" : "20"];
    for (size_t i = 0; i < falls.size(); ++i) {
        if (falls[i]["prop"].isInt()) props.append(Value::object().set("i", falls[i]["prop"].asInt()).set("c", 1));
    }
    stage.set("props", props);
    return stage;
}

Value fubenOf(const Role& role) {
    return role.record["fuben"].isObject() ? Value(role.record["fuben"]) : Value::object();
}

int fubenField(const Role& role, int fid, const char* field) {
    return role.record["fuben"][std::to_string(fid)][field].asInt(0);
}

// The stage after `fid` in its table, by id; `fid` itself when it is the last.
int nextStage(Call& call, int fid) {
    int next = fid;
    call.table(isElite(fid) ? "fubenjy.data" : "fubenp.data").forEachMember([&](const std::string& id, ValueRef) {
        const int n = std::atoi(id.c_str());
        if (n > fid && (next == fid || n < next)) next = n;
    });
    return next;
}

// The gains of one won fight or one sweep added to `change` (bag, money, experience).
void addGains(const Role& role, ValueRef stage, int times, Change& change, Value& bag) {
    const ValueRef props = stage["props"];
    for (int t = 0; t < times; ++t) {
        for (size_t i = 0; i < props.size(); ++i) bag = bagWith(bag, props[i]["i"].asInt(0), props[i]["c"].asInt(0));
    }
    change.base("money", role.record["gBase"]["money"].asInt(0) + times * stage["reward_money"].asInt(0));
    change.role("exp", role.record["gRole"]["exp"].asInt(0) + times * stage["reward_exp"].asInt(0));
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// ---- the main quest

constexpr int kQuestAccept = 356;
constexpr int kQuestHandIn = 355;
constexpr int kTalkQuest = 1;

int questOf(const Role& role) { return role.record["gBase"]["task"].asInt(0); }
int questStateOf(const Role& role) { return role.record["gBase"]["taskState"].asInt(0); }

ValueRef questRecord(Call& call, int quest) { return call.table("task.data")[std::to_string(quest)]; }

// A won stage that the current stage quest, under way, asks for fulfils that quest.
void fulfilQuestStage(Call& call, int fid, Change& change) {
    const Role& role = *call.role;
    const ValueRef record = questRecord(call, questOf(role));
    if (questStateOf(role) == 1 && record["genre"].asInt(0) != kTalkQuest && record["identifier"].asInt(0) == fid) {
        change.base("taskState", 2);
    }
}

// Accepts the current quest from state 0: state 1, or 2 at once for a talk quest.
Value acceptQuest(Call& call) {
    const ValueRef record = questRecord(call, questOf(*call.role));
    if (!record.isObject()) return call.refuse("任务不存在");
    if (questStateOf(*call.role) != 0) return call.refuse("任务已领取");
    const int state = record["genre"].asInt(0) == kTalkQuest ? 2 : 1;
    call.apply(Change{}.base("taskState", state).notice("g.base"));
    return Call::ok();
}

// The quest after `quest` in the client's table: the next id it lists, else the next number.
int nextQuest(Call& call, int quest) {
    int next = 0;
    call.table("task.data").forEachMember([&](const std::string& id, ValueRef) {
        const int n = std::atoi(id.c_str());
        if (n > quest && (next == 0 || n < next)) next = n;
    });
    return next != 0 ? next : quest + 1;
}

// Hands the current quest in from state 2: its gold, copper and goods, the next quest at 0.
Value handInQuest(Call& call) {
    const Role& role = *call.role;
    const int quest = questOf(role);
    const ValueRef record = questRecord(call, quest);
    if (!record.isObject()) return call.refuse("任务不存在");
    if (questStateOf(role) != 2) return call.refuse("任务尚未完成");
    const auto sum = [](ValueRef now, ValueRef add) {
        return static_cast<int>(std::clamp(now.asInt64(0) + std::max(0LL, add.asInt64(0)), 0LL, static_cast<long long>(INT32_MAX)));
    };
    Change change;
    change.base("gold", sum(role.record["gBase"]["gold"], record["gold"]));
    change.base("money", sum(role.record["gBase"]["money"], record["copper"]));
    const ValueRef goods = record["prop"];
    if (goods.isArray() && goods.size() > 0) {
        Value bag(role.record["bag"]);
        for (size_t i = 0; i < goods.size(); ++i) {
            const int id = goods[i]["i"].asInt(0);
            const int count = goods[i]["c"].asInt(0);
            if (id > 0 && count > 0) bag = bagWith(bag, id, count);
        }
        change.set("bag", bag);
    }
    change.base("task", nextQuest(call, quest)).base("taskState", 0);
    call.apply(change.notice("g.base"));
    return Call::ok();
}

// ---- the change of city

constexpr int kMoveCity = 106;

// The quest from which the world map lets the role travel to a city; none for another id.
std::optional<int> cityUnlockQuest(int city) {
    switch (city) {
        case 6601: return 0;
        case 6602: return 1017;
        case 6000: return 1051;
        case 10002: return 1081;
        default: return std::nullopt;
    }
}

// Moves the role to a city its quest has unlocked: "sceneId" of "gPlayer", then the reply.
Value moveCity(Call& call) {
    const int city = call.request["sid"].asInt(0);
    const std::optional<int> from = cityUnlockQuest(city);
    if (!from || questOf(*call.role) < *from) return call.refuse("该城市尚未开放");
    Value place = Value::object();
    place.set("sceneId", city);
    call.apply(Change{}.set("gPlayer", place));
    return Call::ok();
}

// ---- stage fights

Value startFight(Call& call) {
    const int fid = call.request["fid"].asInt(0);
    const Value stage = stageOf(call, fid);
    if (!stage.isObject()) return call.refuse("关卡不存在");
    if (isElite(fid) && fubenField(*call.role, fid, "fight") >= kEliteTries) return call.refuse("今日挑战次数已用完");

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
    const Value stage = stageOf(call, fid);
    const bool win = aIsWin == 1;
    Value fo = Value::object();
    fo.set("fType", stage["fType"].asInt(kDefaultResultType));
    fo.set("win", win ? 1 : 0);
    fo.set("star", win ? 3 : 0);
    fo.set("fid", fid);
    fo.set("health", summary["health"].asInt());
    fo.set("maxHealth", stage["start"]["role1"]["_maxHealth"].asInt());
    if (stage.has("props")) {
        fo.set("exp", win ? stage["reward_exp"].asInt(0) : 0);
        fo.set("money", win ? stage["reward_money"].asInt(0) : 0);
        fo.set("props", win ? Value(stage["props"]) : Value::array());
    }
    Value finish = Value::object();
    finish.set("s", 5);
    finish.set("fo", fo);

    if (win && !stage.has("props")) {
        const int money = call.role->record["gBase"]["money"].asInt() + stage["reward_money"].asInt();
        Value fuben = call.role->record["fuben"].isObject() ? Value(call.role->record["fuben"]) : Value::object();
        fuben.set(std::to_string(fid), Value::object().set("star", 3).set("fight", 1));
        Change change;
        change.base("money", money).set("fuben", fuben);
        fulfilQuestStage(call, fid, change);
        call.apply(change.notice("g.base"));
    } else if (win) {
        const Role& role = *call.role;
        Change change;
        Value bag(role.record["bag"]);
        addGains(role, stage, 1, change, bag);
        Value fuben = fubenOf(role);
        const std::string key = std::to_string(fid);
        fuben.set(key, Value::object()
                           .set("star", 3)
                           .set("fight", fubenField(role, fid, "fight") + (isElite(fid) ? 1 : 0))
                           .set("buy", fubenField(role, fid, "buy")));
        change.set("bag", bag).set("fuben", fuben);
        const char* reached = isElite(fid) ? "nowJYFubenId" : "nowFightFubenId";
        if (role.record[reached].asInt(0) == fid) change.set(reached, nextStage(call, fid));
        fulfilQuestStage(call, fid, change);
        call.apply(change.notice("g.base"));
    }
    Value reply = Call::ok();
    reply.set("FinishCourse", finish);
    fight.set("settled", true);
    fight.set("answer", reply);
    ++call.peer().tally().fightEndsAccepted;
    return reply;
}

// ---- the mining board

constexpr int kMineSync = 410;
constexpr int kMineBuy = 411;
constexpr int kMinePrice = 412;
constexpr int kMineBoard = 413;
constexpr int kMineStep = 414;
constexpr int kMineOnekey = 415;
constexpr int kBoardEntries = 10;  // a run digs at most ten cells
constexpr const char* kRunsPush = "g.getMineNum";

// The role's board as the server keeps it: {"goods" (the open board's entries; null when no
// run is open), "step" (its last 414; once closed, the cells its closing 410 counted),
// "bought" (runs bought)}.
ValueRef mineState(Call& call) { return call.role->state["world"]["mine"]; }

int runsLeft(Call& call) { return call.role->pushes[kRunsPush].asInt(call.data()["mining"]["runs"].asInt(0)); }

int runPrice(Call& call) {
    const ValueRef prices = call.data()["mining"]["prices"];
    if (prices.empty()) return 0;
    const int bought = std::max(0, mineState(call)["bought"].asInt(0));
    return prices[std::min(static_cast<size_t>(bought), prices.size() - 1)].asInt(0);
}

Change& rememberBoard(Change& change, Value goods, int step, int bought) {
    return change.remember("world", "mine", Value::object().set("goods", std::move(goods)).set("step", step).set("bought", bought));
}

// Adds the first `count` entries of `goods` to the change, on top of what it adds already:
// purses into "gBase", the rest into the bag; then the "g.base" notice.
void addGoods(Call& call, Change& change, ValueRef goods, size_t count) {
    const ValueRef purses = call.data()["mining"]["purses"];
    const ValueRef record = call.role->record;
    bool added = false;
    for (size_t k = 0; k < std::min(count, goods.size()); ++k) {
        const int id = goods[k]["i"].asInt();
        const int c = goods[k]["c"].asInt();
        if (c <= 0) continue;
        added = true;
        const ValueRef purse = purses[std::to_string(id)];
        if (purse.isString()) {
            const std::string name = purse.asString();
            const ValueRef now = change.player["gBase"].has(name) ? change.player["gBase"][name] : record["gBase"][name];
            change.base(name, static_cast<int>(std::clamp(now.asInt64(0) + c, 0LL, static_cast<long long>(INT32_MAX))));
        } else {
            const ValueRef bag = change.player.has("bag") ? change.player["bag"] : record["bag"];
            change.set("bag", bagWith(bag, id, c));
        }
    }
    if (added && std::find(change.notices.begin(), change.notices.end(), "g.base") == change.notices.end()) {
        change.notice("g.base");
    }
}

// Ten entries drawn with the role's draws among the pool's goods the role can receive.
std::optional<Value> drawBoard(Call& call) {
    const ValueRef pool = call.data()["mining"]["pool"];
    const ValueRef purses = call.data()["mining"]["purses"];
    std::vector<size_t> usable;
    int total = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const std::string id = std::to_string(pool[i]["i"].asInt());
        if (!purses[id].isString() && !call.table("prop.data")[id].isObject()) continue;
        usable.push_back(i);
        total += pool[i]["weight"].asInt();
    }
    if (usable.empty() || total <= 0) return std::nullopt;
    Value board = Value::array();
    for (int k = 0; k < kBoardEntries; ++k) {
        int pick = call.role->draws.below(total);
        size_t chosen = usable.back();
        for (const size_t i : usable) {
            pick -= pool[i]["weight"].asInt();
            if (pick < 0) {
                chosen = i;
                break;
            }
        }
        const ValueRef entry = pool[chosen];
        const int low = entry["min"].asInt();
        const int count = low + call.role->draws.below(entry["max"].asInt() - low + 1);
        board.append(Value::object().set("i", entry["i"].asInt()).set("c", count));
    }
    return board;
}

// A board left open (its closing 410 never came) is settled at its last recorded step.
void settleOpenBoard(Call& call, Change& change) {
    const ValueRef state = mineState(call);
    if (state["goods"].isArray()) addGoods(call, change, state["goods"], static_cast<size_t>(std::max(0, state["step"].asInt(0))));
}

// "stepNumber": none when missing or mistyped (badRequest), -1 when outside 0 to 10.
std::optional<int> stepNumber(Call& call) {
    const std::optional<int> step = call.intMember("stepNumber");
    if (step && (*step < 0 || *step > kBoardEntries)) return -1;
    return step;
}

// A run begins: a board drawn, a board left open settled, a run taken. None, and `refusal`
// set, without runs or without goods to draw.
std::optional<Value> beginRun(Call& call, Change& change, Value& refusal) {
    const int runs = runsLeft(call);
    if (runs <= 0) {
        refusal = call.refuse("今日挖矿次数已用完");
        return std::nullopt;
    }
    std::optional<Value> board = drawBoard(call);
    if (!board) {
        refusal = call.refuse("矿脉数据错误");
        return std::nullopt;
    }
    settleOpenBoard(call, change);
    change.keep(kRunsPush, runs - 1);
    return board;
}

// 413: a fresh board for one run.
Value mineBoard(Call& call) {
    Change change;
    Value refusal;
    const std::optional<Value> board = beginRun(call, change, refusal);
    if (!board) return refusal;
    rememberBoard(change, *board, 0, mineState(call)["bought"].asInt(0));
    call.apply(change);
    return Call::ok().set("goods", *board);
}

// 414: the cells dug so far.
Value mineStep(Call& call) {
    const std::optional<int> step = stepNumber(call);
    if (!step) return call.badRequest();
    if (*step < 0) return call.refuse("步数错误");
    const ValueRef state = mineState(call);
    if (!state["goods"].isArray()) return call.refuse("没有进行中的挖矿");
    Change change;
    rememberBoard(change, Value(state["goods"]), *step, state["bought"].asInt(0));
    call.apply(change);
    return Call::ok();
}

// 410: the run closes with the first "stepNumber" entries of its board.
Value mineSync(Call& call) {
    const std::optional<int> step = stepNumber(call);
    if (!step) return call.badRequest();
    if (*step < 0) return call.refuse("步数错误");
    const ValueRef state = mineState(call);
    if (!state["goods"].isArray()) return Call::ok();  // closed already: a repeated 410 adds nothing
    Change change;
    addGoods(call, change, state["goods"], static_cast<size_t>(*step));
    rememberBoard(change, Value(), *step, state["bought"].asInt(0));
    call.apply(change);
    return Call::ok();
}

// 412: the gold price of one more run.
Value minePrice(Call& call) { return Call::ok().set("resetByGole", runPrice(call)); }

// 411: one more run, for that gold.
Value mineBuy(Call& call) {
    const int price = runPrice(call);
    const long long gold = call.role->record["gBase"]["gold"].asInt64(0);
    if (gold < price) return call.refuse("元宝不足！");
    const ValueRef state = mineState(call);
    Change change;
    change.base("gold", static_cast<int>(gold - price)).notice("g.base");
    change.keep(kRunsPush, runsLeft(call) + 1);
    rememberBoard(change, Value(state["goods"]), state["step"].asInt(0), state["bought"].asInt(0) + 1);
    call.apply(change);
    return Call::ok().set("desp", UTF8ToGB2312("购买成功"));
}

// 415: a whole run mined at once.
Value mineOnekey(Call& call) {
    Change change;
    Value refusal;
    const std::optional<Value> board = beginRun(call, change, refusal);
    if (!board) return refusal;
    addGoods(call, change, *board, board->size());
    rememberBoard(change, Value(), 0, mineState(call)["bought"].asInt(0));
    call.apply(change);
    Value reply = Call::ok();
    reply.set("goods", *board);
    reply.set("resetByGole", runPrice(call));
    return reply;
}

std::string checkMining(ValueRef mining) {
    if (!mining.isObject()) return "\"mining\" is not an object";
    if (!mining["runs"].isInt() || mining["runs"].asInt() < 0) return "\"mining.runs\" is not a count";
    const ValueRef prices = mining["prices"];
    if (!prices.isArray() || prices.empty()) return "\"mining.prices\" is not a list";
    for (size_t i = 0; i < prices.size(); ++i) {
        if (!prices[i].isInt() || prices[i].asInt() < 0) return "\"mining.prices\" holds something other than prices";
    }
    if (!mining["purses"].isObject()) return "\"mining.purses\" is not an object";
    const ValueRef pool = mining["pool"];
    if (!pool.isArray() || pool.empty()) return "\"mining.pool\" is not a list";
    for (size_t i = 0; i < pool.size(); ++i) {
        const ValueRef entry = pool[i];
        if (!entry["i"].isInt() || !entry["min"].isInt() || !entry["max"].isInt() || !entry["weight"].isInt() ||
            entry["i"].asInt() <= 0 || entry["min"].asInt() < 1 || entry["max"].asInt() < entry["min"].asInt() ||
            entry["max"].asInt() > 1000000 || entry["weight"].asInt() < 1 || entry["weight"].asInt() > 1000000) {
            return "\"mining.pool\" entry " + std::to_string(i) + " needs \"i\", 1 <= \"min\" <= \"max\" <= 1000000 and a \"weight\" of 1 to 1000000";
        }
    }
    return "";
}

Value sweep(Call& call) {
    const std::optional<int> fid = call.intMember("fid");
    const std::optional<int> strong = call.intMember("strong");
    const std::optional<int> count = call.intMember("count");
    if (!fid || !strong || !count) return call.badRequest();
    if (*count < 1 || *count > kMaxSweeps) return call.refuse("扫荡次数错误");
    if (isElite(*fid) != (*strong == 1)) return call.refuse("关卡难度错误");
    const Value stage = stageOf(call, *fid);
    if (!stage.isObject() || !stage.has("props")) return call.refuse("关卡不存在");
    const Role& role = *call.role;
    if (fubenField(role, *fid, "star") < 3) return call.refuse("三星通关后才能扫荡");
    if (bagCount(role.record["bag"], kTicket) < *count) return call.refuse("扫荡券不足");
    const int energy = role.record["gBase"]["energy"].asInt(0);
    const int cost = *count * call.data()["sample"]["energy"].asInt(0);
    if (energy < cost) return call.refuse("体力不足!");
    const int fights = fubenField(role, *fid, "fight");
    if (isElite(*fid) && fights + *count > kEliteTries) return call.refuse("今日挑战次数已用完");

    Change change;
    Value bag = bagWith(role.record["bag"], kTicket, -*count);
    addGains(role, stage, *count, change, bag);
    Value fuben = fubenOf(role);
    fuben.update(std::to_string(*fid), [&](Value& entry) {
        if (isElite(*fid)) entry.set("fight", fights + *count);
    });
    change.set("bag", bag).set("fuben", fuben).base("energy", energy - cost);
    call.apply(change.notice("g.base"));

    Value get = Value::array();
    for (int i = 0; i < *count; ++i) {
        get.append(Value::object()
                       .set("money", stage["reward_money"].asInt(0))
                       .set("exp", stage["reward_exp"].asInt(0))
                       .set("yue", 0)
                       .set("props", Value(stage["props"])));
    }
    Value reply = Call::ok();
    reply.set("get", get);
    return reply;
}

Value buyTry(Call& call) {
    const std::optional<int> fid = call.intMember("fid");
    if (!fid) return call.badRequest();
    if (!isElite(*fid) || !tableStage(call, *fid).isObject()) return call.refuse("关卡不存在");
    const Role& role = *call.role;
    const int fights = fubenField(role, *fid, "fight");
    const int bought = fubenField(role, *fid, "buy");
    if (fights <= 0) return call.refuse("挑战次数已满");
    const ValueRef price = call.table("energycost.data")[std::to_string(bought + 1)];
    if (!price.isInt()) return call.refuse("今日购买次数已用完");
    const int gold = role.record["gBase"]["gold"].asInt(0);
    if (gold < price.asInt()) return call.refuse("元宝不足");

    Value fuben = fubenOf(role);
    fuben.update(std::to_string(*fid), [&](Value& entry) {
        entry.set("fight", fights - 1);
        entry.set("buy", bought + 1);
    });
    call.apply(Change{}.base("gold", gold - price.asInt()).set("fuben", fuben).notice("g.base"));
    return Call::ok();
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
    if (!error.empty()) return error;
    if (std::string fault = checkMining(data["mining"]); !fault.empty()) return fault;
    const ValueRef sample = data["sample"];
    if (!sample["fight"].isString() || !data["stages"][sample["fight"].asString()].isObject() ||
        !sample["exp"].isInt() || !sample["energy"].isInt()) {
        return "\"sample\" needs \"fight\" (a stage of \"stages\"), \"exp\" and \"energy\"";
    }
    return "";
}

void register_world_commands(CommandTable& table) {
    table.add(kStartStage, startFight);
    table.add(kFightEnd, endFight);
    table.add(kMineSync, mineSync);
    table.add(kMineBuy, mineBuy);
    table.add(kMinePrice, minePrice);
    table.add(kMineBoard, mineBoard);
    table.add(kMineStep, mineStep);
    table.add(kMineOnekey, mineOnekey);
    table.add(kSweep, sweep);
    table.add(kBuyTry, buyTry);
    table.add(kQuestAccept, acceptQuest);
    table.add(kQuestHandIn, handInQuest);
    table.add(kMoveCity, moveCity);
}

}  // namespace vek::gamepeer
