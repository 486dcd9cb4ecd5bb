// Competitive modes: the arena (470 to 475 and the challenge 479), the bronze-men trial (480
// to 483 and the trial fight 487), the martial contest (507, the entry 500 with its match,
// the give-up 501 and the tops 505 and 506) and the fight scene's loaded notice (55) of the
// fights the server runs. The challenge is a fight
// the server runs: its start reply goes first, then the canned stream through
// Call::streamFight, ending in the arena's finish record.
// Data (competitive.json): "arena" (the ladder of opponents with their UTF-8 names and server
// suffixes and the stream each challenge against them plays, the player's earlier records as
// seconds ago, the tries of a day, the cooldown, the prices, the finish records' health and
// stars by stream, the gold per place of a new best rank, and the arena block a role starts
// with), "trial" (the resets of a day and the prices of bought ones, the hero's health in a
// run, the uses of each art in a run, the eighteen enemies with their UTF-8 names, arts, the
// stream each fight against them plays and the health it costs, and the eighteen boxes'
// awards), "contest" (the reward multiple and opening text, the search time, at which request
// of a search the match comes, the opponents with their UTF-8 names and streams, the finish
// records' health and stars by stream, the score change per arena, the contest points per
// outcome, the tops with UTF-8 names and the scores a role starts with) and "roles" (the
// prepared roles' purses and their arena block as "state"). The contest's fees and the
// winner's reward come from the client's "wudouCost.data"; a role's contest is kept in its
// arena block under "contest". The daily
// reward comes from the client's "rank.data". A role's run is kept in its arena block under
// "trial". The mode shops are in CompetitiveShops.cpp.

#include <algorithm>
#include <chrono>
#include <ctime>

#include "host/services/text/TextConversion.h"
#include "peers/game/CompetitiveShops.h"
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

// Serves the arena, the trial and the contest from the fixed data together with one kept block per
// role, the "competitive" state. Reads go through arena, trialRun and contest, which create their
// part on first use; editArena, editRun and editContest make sure of that part before changing it.
// Gold, money and goods change separately, through a Change handed to call.apply. A fight's result
// is known from its stream's "win" before it plays, so a handler settles ranks, health or scores
// first and then calls streamFight with the finish record.
constexpr int kArenaInfo = 470;
constexpr int kChangeEnemy = 471;
constexpr int kTopList = 472;
constexpr int kRecordList = 473;
constexpr int kClearCd = 474;
constexpr int kResetCount = 475;
constexpr int kChallenge = 479;
constexpr int kFightLoaded = 55;
constexpr int kArenaFightType = 10;
constexpr int kBatch = 3;
// Bounds both the arena's top list and the contest's tops.
constexpr int kTopShown = 20;
constexpr size_t kRecordsKept = 20;
constexpr int kTrialState = 480;
constexpr int kTrialOpenBox = 481;
constexpr int kTrialReset = 482;
constexpr int kTrialBuy = 483;
constexpr int kTrialFight = 487;
constexpr int kTrialFightType = 14;
// Enemies and boxes both come to this number; check_competitive_data refuses data with any other,
// because the trial code indexes both lists by stage.
constexpr int kTrialStages = 18;
// The key in the role's `kf` of the scheme whose arts lose a use in each trial fight.
constexpr const char* kTrialScheme = "3";
constexpr int kContestEnter = 500;
constexpr int kContestGiveUp = 501;
constexpr int kContestWeekTop = 505;
constexpr int kContestDayTop = 506;
constexpr int kContestInfo = 507;
constexpr int kContestFightType = 16;
// These values are also stored in the contest's "paid" to tell which entry was paid for, so
// neither may be 0, which stands for no paid search.
constexpr int kContestCopper = 1;
constexpr int kContestGold = 2;
constexpr const char* kContestFees = "wudouCost.data";

// Uses the wall clock, since its values are kept in the role's state as cooldown ends and record
// times and compared again in later requests.
long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A server time text "YYYY-MM-DD HH:MM:SS" (UTC).
std::string timeText(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r fills the local struct, where gmtime would hand out a buffer shared between calls.
    gmtime_r(&t, &parts);
    // The text takes 19 characters and its terminator, so 32 bytes leave room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

ValueRef arenaData(Call& call) { return call.data()["arena"]; }

// The role's arena block, made from the data's start block on first use, and the ladder the
// role sees (a copy of the data's, whose ranks change with the role's challenges).
void ensureArena(Call& call) {
    Value& state = call.role->state;
    if (!state["competitive"].isObject()) state.set("competitive", Value::object());
    state.update("competitive", [&](Value& mine) {
        // An integer "rank" marks the block as started. Members already there are kept and the
        // start block fills in the absent ones.
        if (!mine["rank"].isInt()) {
            arenaData(call)["new_role"].forEachMember([&](const std::string& k, ValueRef v) {
                if (!mine.has(k)) mine.set(k, Value(v));
            });
        }
        if (!mine["ladder"].isArray()) mine.set("ladder", Value(arenaData(call)["ladder"]));
        if (!mine["records"].isArray()) {
            Value records = Value::array();
            const ValueRef earlier = arenaData(call)["records"];
            for (size_t i = 0; i < earlier.size(); ++i) {
                Value r(earlier[i]);
                // The age is turned into a fixed time once, when the list is first made: at second
                // 1000000 an "ago" of 3600 becomes 996400. Were "ago" kept, the old fights would
                // seem to move along with the clock.
                r.set("t", static_cast<double>(nowSeconds() - earlier[i]["ago"].asInt(0)));
                r.remove("ago");
                records.append(std::move(r));
            }
            mine.set("records", std::move(records));
        }
    });
}

// Edits the role's arena block.
void editArena(Call& call, const std::function<void(Value&)>& edit) {
    // Runs first so that `edit` can count on the rank, the ladder and the records being there.
    ensureArena(call);
    call.role->state.update("competitive", edit);
}

// Reading is not free of effects: the first call for a role writes its start block into the state.
ValueRef arena(Call& call) {
    ensureArena(call);
    return call.role->state["competitive"];
}

// The client's view of a ladder entry. Names are UTF-8 in the data and go out as GB2312; an absent
// number goes out as 0.
Value opponentEntry(ValueRef entry) {
    Value e = Value::object();
    for (const char* key : {"rank", "maxRank", "lev", "head", "power", "wins"}) e.set(key, entry[key].asInt(0));
    e.set("player", UTF8ToGB2312(entry["player"].asString()));
    return e;
}

// The role's entry with the same members as opponentEntry, drawn from two places: rank, power and
// wins from the arena block, name, level and head from the role's record. The name goes out as the
// record holds it, without conversion.
Value ownEntry(Call& call) {
    const ValueRef mine = arena(call);
    const ValueRef role = call.role->record["gRole"];
    Value own = Value::object();
    own.set("rank", mine["rank"].asInt(0));
    own.set("maxRank", mine["maxRank"].asInt(0));
    own.set("player", role["player"].asString());
    own.set("lev", role["lev"].asInt(0));
    own.set("head", role["head"].asInt(0));
    own.set("power", mine["power"].asInt(0));
    own.set("wins", mine["wins"].asInt(0));
    return own;
}

// The opponents of batch `batch`: ladder entries ranked above the role, nearest first, three at
// a time, going round.
Value batchOf(Call& call, int batch) {
    const ValueRef mine = arena(call);
    const ValueRef ladder = mine["ladder"];
    const int rank = mine["rank"].asInt(0);
    // Holds ladder indexes instead of entries, so sorting leaves the ladder itself in its order.
    // The comparison is strict: an opponent of equal rank is left out.
    std::vector<size_t> above;
    for (size_t i = 0; i < ladder.size(); ++i) {
        if (ladder[i]["rank"].asInt(0) < rank) above.push_back(i);
    }
    // The larger rank number is the nearer one: for a role at 50, opponents at 10, 47 and 40 come
    // out as 47, 40, 10.
    std::sort(above.begin(), above.end(),
              [&](size_t a, size_t b) { return ladder[a]["rank"].asInt(0) > ladder[b]["rank"].asInt(0); });
    Value list = Value::array();
    // A role with nobody above it gets an empty list; going on would take the remainder by zero
    // batches.
    if (above.empty()) return list;
    // Rounds up, so a short last batch counts: 7 opponents make 3 batches. Batch 5 then wraps to 5
    // % 3 = 2, starts at index 6 and holds one opponent.
    const size_t batches = (above.size() + kBatch - 1) / kBatch;
    const size_t first = static_cast<size_t>(batch) % batches * kBatch;
    for (size_t i = first; i < std::min(above.size(), first + kBatch); ++i) list.append(opponentEntry(ladder[above[i]]));
    return list;
}

// The daily reward of a rank from the client's "rank.data": the row whose "rank" text names it
// ("7" or "4-10").
Value awardFor(Call& call, int rank) {
    // These zeros stand when no row covers the rank, so the client still gets the full set of
    // members.
    Value award = Value::object().set("rank", rank).set("gold", 0).set("money", 0).set("prestige", 0);
    const ValueRef table = call.table("rank.data");
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string text = table[i]["rank"].asString();
        int low = 0, high = 0;
        // "4-10" reads two numbers; "7" reads one, and the range becomes 7 to 7. A text that
        // starts with no number is skipped. The first row that covers the rank ends the search.
        const int read = std::sscanf(text.c_str(), "%d-%d", &low, &high);
        if (read < 1) continue;
        if (read == 1) high = low;
        if (rank < low || rank > high) continue;
        for (const char* key : {"gold", "money", "prestige"}) award.set(key, table[i][key].asInt(0));
        break;
    }
    return award;
}

long long cdEnd(Call& call) { return arena(call)["cdEnd"].asInt64(0); }
// The price of the next purchase of tries, indexed by how many were bought already. Past the end
// of the list it is 0, which resetCount takes as nothing left to buy.
int buyPrice(Call& call) {
    const ValueRef prices = arenaData(call)["buy_gold"];
    const int bought = arena(call)["buys"].asInt(0);
    return bought < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(bought)].asInt(0) : 0;
}

Value arenaInfo(Call& call) {
    const int rank = arena(call)["rank"].asInt(0);
    Value reply = Call::ok();
    reply.set("player", ownEntry(call));
    reply.set("award", awardFor(call, rank));
    reply.set("count", arena(call)["count"].asInt(0));
    reply.set("cdGold", arenaData(call)["cd_gold"].asInt(0));
    reply.set("buyGold", buyPrice(call));
    const long long end = cdEnd(call);
    // "cd" is a time text while the cooldown runs and null once it is over.
    reply.set("cd", end > nowSeconds() ? Value(timeText(end)) : Value());
    // Asks for the batch kept by the last changeEnemy, so opening the arena again does not move
    // the opponents on.
    reply.set("enemys", batchOf(call, arena(call)["batch"].asInt(0)));
    return reply;
}

Value changeEnemy(Call& call) {
    int batch = 0;
    editArena(call, [&](Value& mine) {
        // The counter just grows; batchOf brings it back into range.
        batch = mine["batch"].asInt(0) + 1;
        mine.set("batch", batch);
    });
    return Call::ok().set("enemys", batchOf(call, batch));
}

Value topList(Call& call) {
    const ValueRef mine = arena(call);
    std::vector<Value> entries;
    const ValueRef ladder = mine["ladder"];
    for (size_t i = 0; i < ladder.size(); ++i) entries.push_back(opponentEntry(ladder[i]));
    // The role is not part of its own ladder, so it is added here. Being last before a stable
    // sort, it would stay behind an opponent of equal rank.
    entries.push_back(ownEntry(call));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Value& a, const Value& b) { return a["rank"].asInt(0) < b["rank"].asInt(0); });
    Value list = Value::array();
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kTopShown); ++i) list.append(entries[i]);
    return Call::ok().set("list", list);
}

Value recordList(Call& call) {
    const ValueRef records = arena(call)["records"];
    Value list = Value::array();
    for (size_t i = 0; i < records.size(); ++i) {
        Value r(records[i]);
        // Names are kept as UTF-8 in the records and converted on the way out, so converting them
        // when stored as well would do it twice.
        r.set("p", UTF8ToGB2312(records[i]["p"].asString()));
        list.append(std::move(r));
    }
    return Call::ok().set("list", list);
}

// Takes `price` gold from the role; false when it has not that much.
bool pay(Call& call, Change& change, int price) {
    // The balance comes from the role's record and not from `change`, so a second payment into the
    // same Change would overwrite the first. Nothing is taken until the caller applies the Change.
    const int gold = call.role->record["gBase"]["gold"].asInt(0);
    if (gold < price) return false;
    change.base("gold", gold - price);
    return true;
}

Value clearCd(Call& call) {
    // The refusals all come before editArena and apply, so a refused request leaves both the
    // cooldown and the gold as they were.
    if (cdEnd(call) <= nowSeconds()) return call.refuse("当前没有冷却时间");
    if (call.role->base2["vip"].asInt(0) < 3) return call.refuse("vip3以及以上才能清除cd时间");
    Change change;
    if (!pay(call, change, arenaData(call)["cd_gold"].asInt(0))) return call.refuse("元宝不足");
    editArena(call, [](Value& mine) { mine.set("cdEnd", 0); });
    call.apply(change);
    return Call::ok();
}

Value resetCount(Call& call) {
    const int price = buyPrice(call);
    if (price <= 0) return call.refuse("今日购买次数已用完");
    // The purchase sets the tries to the day's number instead of adding to them, so tries still
    // left would be lost.
    if (arena(call)["count"].asInt(0) > 0) return call.refuse("还有剩余挑战次数");
    Change change;
    if (!pay(call, change, price)) return call.refuse("元宝不足");
    const int tries = arenaData(call)["tries"].asInt(0);
    editArena(call, [&](Value& mine) {
        mine.set("count", tries);
        // Moves buyPrice on to the next price. With prices 10 and 20 the first purchase costs 10
        // and replies with 20; after the second the reply says 0 and a third is refused.
        mine.set("buys", mine["buys"].asInt(0) + 1);
    });
    call.apply(change);
    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312("购买成功"));
    reply.set("count", tries);
    reply.set("buyGold", buyPrice(call));
    return reply;
}

Value challenge(Call& call) {
    const std::optional<std::string> name = call.textMember("enemyName");
    if (!name) return call.badRequest();
    const ValueRef mine = arena(call);
    const ValueRef ladder = mine["ladder"];
    size_t found = ladder.size();
    for (size_t i = 0; i < ladder.size(); ++i) {
        // The client sends the name in GB2312 as opponentEntry gave it, so the ladder's name is
        // converted before comparing. If two entries share a name, the later one is taken.
        if (UTF8ToGB2312(ladder[i]["player"].asString()) == *name) found = i;
    }
    if (found == ladder.size()) return call.refuse("对手不存在");
    if (mine["count"].asInt(0) <= 0) return call.refuse("今日挑战次数已用完");
    if (cdEnd(call) > nowSeconds()) return call.refuse("挑战冷却中");
    const std::string stream = ladder[found]["stream"].asString();
    // Tested before anything is edited, so a fight that cannot be played costs no try and starts
    // no cooldown.
    if (!call.peer().fightStream(stream)["records"].isArray()) return call.refuse("战斗数据缺失");

    const ValueRef outcome = arenaData(call)["outcomes"][stream];
    const bool won = call.peer().fightStream(stream)["win"].asInt(0) == 1;
    const int rank = mine["rank"].asInt(0);
    const int maxRank = mine["maxRank"].asInt(0);
    const int theirs = ladder[found]["rank"].asInt(0);
    // A win moves the role only when the opponent stands higher. From rank 50, beating rank 40
    // gives 40, while beating rank 60, or losing, leaves 50.
    const int newRank = won && theirs < rank ? theirs : rank;
    const int newMax = std::min(maxRank, newRank);
    const int up = maxRank - newMax;
    // Gold is paid for places gained over the best rank, not the current one. A best of 50
    // improved to 40 at 3 gold a place pays 30; climbing back to a rank held before pays nothing.
    // A new best pays at least 1, even at 0 a place.
    const int gold = up > 0 ? std::max(1, up * arenaData(call)["gold_per_place"].asInt(0)) : 0;
    const ValueRef opponent = ladder[found];
    // The record takes the opponent's rank as it was before the fight, so it is built ahead of the
    // edit below that changes the ladder.
    Value record = Value::object();
    record.set("w", won ? 1 : 0).set("u", rank - newRank).set("h", opponent["head"].asInt(0));
    record.set("l", opponent["lev"].asInt(0)).set("p", opponent["player"].asString());
    record.set("t", static_cast<double>(nowSeconds())).set("r", opponent["rank"].asInt(0));
    record.set("z", opponent["power"].asInt(0)).set("s", opponent["wins"].asInt(0));

    editArena(call, [&](Value& m) {
        m.set("count", m["count"].asInt(0) - 1);
        m.set("cdEnd", nowSeconds() + arenaData(call)["cooldown_seconds"].asInt(0));
        m.set("rank", newRank);
        m.set("maxRank", newMax);
        if (won) m.set("wins", m["wins"].asInt(0) + 1);
        if (newRank != rank) {
            // The opponent takes the role's old rank, so the two trade places and no rank is held
            // twice or left empty by the move. `found` still fits because the ladder's order is
            // not touched.
            m.update("ladder", [&](Value& l) { l.mutableJson()[static_cast<Json::ArrayIndex>(found)]["rank"] = rank; });
        }
        Value records = Value::array();
        records.append(record);
        const ValueRef old = m["records"];
        // The new fight goes first and older ones follow until 20 are kept, so the oldest drops
        // off.
        for (size_t i = 0; i < old.size() && records.size() < kRecordsKept; ++i) records.append(Value(old[i]));
        m.set("records", std::move(records));
    });
    if (gold > 0) call.apply(Change{}.base("gold", call.role->record["gBase"]["gold"].asInt(0) + gold));

    Value fo = Value::object();
    fo.set("fType", kArenaFightType);
    fo.set("star", outcome["star"].asInt(0));
    fo.set("health", outcome["health"].asInt(0));
    fo.set("maxHealth", outcome["maxHealth"].asInt(0));
    fo.set("rank", Value::object().set("gold", gold).set("newMaxRank", newMax).set("oldMaxRank", maxRank)
                       .set("rank", newRank).set("up", up));
    // Comes after the state and the gold are settled; the finish record carries the old and new
    // best rank, which could no longer both be read from the state.
    call.streamFight(stream, std::move(fo));
    ++call.peer().tally().fightsStarted;
    return Call::ok();
}


// ---------------------------------------------------------------------------------------------
// The bronze-men trial

ValueRef trialData(Call& call) { return call.data()["trial"]; }

// A new run: full health, nothing cleared or opened, every learned art's uses full.
Value newRun(Call& call, int resets, int bought) {
    // `resets` is what remains after this run begins, and `bought` is handed through so that a new
    // run does not bring the prices back to the first.
    Value run = Value::object();
    run.set("round", 0).set("hp", trialData(call)["max_hp"].asInt(0)).set("count", resets).set("bought", bought);
    Value opened = Value::array();
    for (int i = 0; i < kTrialStages; ++i) opened.append(false);
    run.set("opened", std::move(opened));
    Value surplus = Value::object();
    const ValueRef arts = call.role->record["gOutKF"];
    for (size_t i = 0; i < arts.size(); ++i) {
        // Uses are keyed by the art's id as text, the same key trialFight lowers. The list is
        // fixed at the start of the run.
        surplus.set(std::to_string(arts[i]["_id"].asInt(0)), trialData(call)["art_uses"].asInt(0));
    }
    run.set("surplus", std::move(surplus));
    return run;
}

ValueRef trialRun(Call& call) {
    if (!arena(call)["trial"].isObject()) {
        // The first run of a role starts with the full number of resets; creating it does not use
        // one up.
        const Value run = newRun(call, trialData(call)["resets_a_day"].asInt(0), 0);
        editArena(call, [&](Value& mine) { mine.set("trial", run); });
    }
    return arena(call)["trial"];
}

void editRun(Call& call, const std::function<void(Value&)>& edit) {
    // Makes sure the run exists before it is edited, as editArena knows nothing of its members.
    trialRun(call);
    editArena(call, [&](Value& mine) { mine.update("trial", edit); });
}

// The price of the next bought reset; 0 when none is left to buy.
int resetPrice(Call& call) {
    const ValueRef prices = trialData(call)["reset_gold"];
    const int bought = trialRun(call)["bought"].asInt(0);
    return bought >= 0 && bought < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(bought)].asInt(0) : 0;
}

// Stages count from 1 and the list from 0, so `stage` must be at least 1.
bool boxOpened(ValueRef run, int stage) { return run["opened"][static_cast<size_t>(stage - 1)].asBool(false); }

Value trialReply(Call& call) {
    const ValueRef run = trialRun(call);
    const ValueRef data = trialData(call);
    const int round = run["round"].asInt(0);
    Value reply = Call::ok();
    reply.set("gold", resetPrice(call)).set("hp", run["hp"].asInt(0)).set("maxHp", data["max_hp"].asInt(0));
    reply.set("count", run["count"].asInt(0)).set("round", round).set("buy", resetPrice(call) > 0);
    Value box = Value::array();
    for (int stage = 1; stage <= kTrialStages; ++stage) {
        box.append(Value::object()
                       .set("i", stage)
                       .set("c", stage <= round ? 1 : 0)
                       .set("r", boxOpened(run, stage) ? 1 : 0)
                       .set("m", data["boxes"][static_cast<size_t>(stage - 1)]["money"].asInt(0)));
    }
    reply.set("box", std::move(box));
    Value enemys = Value::array();
    // Shows the beaten enemies and the next one: 5 at round 4. At round 18 the bound keeps it from
    // reading a nineteenth.
    const int shown = std::min(round + 1, kTrialStages);
    for (int stage = 1; stage <= shown; ++stage) {
        const ValueRef e = data["enemies"][static_cast<size_t>(stage - 1)];
        enemys.append(Value::object()
                          .set("p", UTF8ToGB2312(e["player"].asString()))
                          .set("lev", e["lev"].asInt(0))
                          .set("head", e["head"].asInt(0))
                          .set("round", stage)
                          .set("kf", Value(e["kf"])));
    }
    reply.set("enemys", std::move(enemys));
    Value surplus = Value::object();
    const ValueRef arts = call.role->record["gOutKF"];
    for (size_t i = 0; i < arts.size(); ++i) {
        const std::string id = std::to_string(arts[i]["_id"].asInt(0));
        // Goes by the arts the role has now; one learned after the run began has no entry in the
        // run and shows 0 uses.
        surplus.set(id, run["surplus"][id].asInt(0));
    }
    reply.set("surplus", std::move(surplus));
    return reply;
}

Value trialState(Call& call) { return trialReply(call); }

Value trialReset(Call& call) {
    const ValueRef run = trialRun(call);
    const int resets = run["count"].asInt(0);
    if (resets <= 0) return call.refuse("今日重置次数已用完");
    // A reset replaces the whole run: health, uses and round start over, and boxes cleared but not
    // opened are gone. One reset is used and the number bought stays.
    const Value fresh = newRun(call, resets - 1, run["bought"].asInt(0));
    editArena(call, [&](Value& mine) { mine.set("trial", fresh); });
    return trialReply(call);
}

Value trialOpenBox(Call& call) {
    const std::optional<int> bid = call.intMember("bid");
    if (!bid) return call.badRequest();
    if (*bid < 1 || *bid > kTrialStages) return call.refuse("宝箱不存在");
    const ValueRef run = trialRun(call);
    // The round is the number of enemies beaten, so box 3 can be opened from round 3 on.
    if (*bid > run["round"].asInt(0)) return call.refuse("宝箱尚未开启");
    if (boxOpened(run, *bid)) return call.refuse("宝箱已经打开");
    const ValueRef award = trialData(call)["boxes"][static_cast<size_t>(*bid - 1)]["award"];
    const ValueRef base = call.role->record["gBase"];
    Change change;
    // change.base takes the new total and not a difference, so the award is added to the held
    // amount here.
    change.base("money", base["money"].asInt(0) + award["money"].asInt(0));
    change.base("longlin", base["longlin"].asInt(0) + award["longlin"].asInt(0));
    Value bag(call.role->record["bag"]);
    const ValueRef goods = award["prop"];
    for (size_t i = 0; i < goods.size(); ++i) bag = bagWith(bag, goods[i]["prop"].asInt(0), goods[i]["count"].asInt(0));
    change.set("bag", std::move(bag)).notice("g.base");
    editRun(call, [&](Value& r) {
        // Marks the box in the run, which is what refuses a second opening and lets trialFight go
        // on to the next enemy.
        r.update("opened", [&](Value& o) { o.mutableJson()[static_cast<Json::ArrayIndex>(*bid - 1)] = true; });
    });
    call.apply(change);
    return Call::ok().set("award", Value(award));
}

Value trialBuy(Call& call) {
    const int price = resetPrice(call);
    if (price <= 0) return call.refuse("今日购买次数已用完");
    Change change;
    if (!pay(call, change, price)) return call.refuse("元宝不足");
    editRun(call, [](Value& r) {
        // Adds one reset to those left, unlike the arena's resetCount, which refills the count.
        // "bought" goes up with it, so the price in the reply is that of the next one.
        r.set("count", r["count"].asInt(0) + 1);
        r.set("bought", r["bought"].asInt(0) + 1);
    });
    call.apply(change.notice("g.base"));
    Value reply = Call::ok();
    reply.set("buyGold", resetPrice(call)).set("count", trialRun(call)["count"].asInt(0));
    reply.set("desp", UTF8ToGB2312("购买成功"));
    return reply;
}

// The fight against the next enemy, in the run's health; after it the round, the health and
// the uses of the trial scheme's arts go on.
Value trialFight(Call& call) {
    const ValueRef run = trialRun(call);
    const int round = run["round"].asInt(0);
    const int hp = run["hp"].asInt(0);
    // Health reaches 0 by a loss or by a costly win; from then on only a reset, which makes a new
    // run, lets the role fight again.
    if (hp <= 0) return call.refuse("你已经阵亡");
    if (round >= kTrialStages) return call.refuse("已全部通关");
    // The box of the enemy just beaten must be opened first. The test for round 0 comes ahead
    // because there is no box 0, and boxOpened would compute an index of -1.
    if (round > 0 && !boxOpened(run, round)) return call.refuse("还有宝箱尚未打开");
    // The round counts beaten enemies, so used as an index from 0 it names the next one: round 4
    // gives the fifth enemy.
    const ValueRef enemy = trialData(call)["enemies"][static_cast<size_t>(round)];
    const std::string stream = enemy["stream"].asString();
    if (!call.peer().fightStream(stream)["records"].isArray()) return call.refuse("战斗数据缺失");
    const bool won = call.peer().fightStream(stream)["win"].asInt(0) == 1;
    // With 1000 health and a damage of 300 a win leaves 700; with 200 it leaves 0, yet the round
    // still goes up. A loss leaves 0 whatever the damage.
    const int left = won ? std::max(0, hp - enemy["damage"].asInt(0)) : 0;
    const ValueRef scheme = call.role->kf[kTrialScheme];
    editRun(call, [&](Value& r) {
        if (won) r.set("round", round + 1);
        r.set("hp", left);
        r.update("surplus", [&](Value& uses) {
            for (size_t i = 0; i < scheme.size(); ++i) {
                const std::string id = std::to_string(scheme[i].asInt(0));
                // Each art in the scheme loses a use, won or lost. An art at 0, or one the run
                // does not list, is left alone, so the count does not fall below 0.
                if (uses[id].asInt(0) > 0) uses.set(id, uses[id].asInt(0) - 1);
            }
        });
    });
    Value fo = Value::object();
    fo.set("fType", kTrialFightType);
    fo.set("star", won ? 3 : 0);
    fo.set("health", left);
    fo.set("maxHealth", trialData(call)["max_hp"].asInt(0));
    call.streamFight(stream, std::move(fo));
    ++call.peer().tally().fightsStarted;
    return Call::ok();
}


// ---------------------------------------------------------------------------------------------
// The martial contest

ValueRef contestData(Call& call) { return call.data()["contest"]; }

// The role's contest block: its week and day scores, the searches it paid for and whether one
// is paid and not yet matched or given up.
ValueRef contest(Call& call) {
    if (!arena(call)["contest"].isObject()) {
        // Built completely before it is stored, so contest finds either no block or one with the
        // data's start values.
        Value mine = Value::object();
        contestData(call)["new_role"].forEachMember([&](const std::string& k, ValueRef v) { mine.set(k, Value(v)); });
        editArena(call, [&](Value& a) { a.set("contest", mine); });
    }
    return arena(call)["contest"];
}

void editContest(Call& call, const std::function<void(Value&)>& edit) {
    // Creates the block when absent, so `edit` works on the start scores and not on an empty
    // value.
    contest(call);
    editArena(call, [&](Value& a) { a.update("contest", edit); });
}

Value contestInfo(Call& call) {
    Value reply = Call::ok();
    reply.set("rate", contestData(call)["rate"].asDouble(1));
    reply.set("openDesc", UTF8ToGB2312(contestData(call)["open_desc"].asString()));
    return reply;
}

// The player's part of a contest fight's finish record, and what the fight changes.
Value contestOutcome(Call& call, int pid, ValueRef opponent, Change& change) {
    // The result is read from the stream. The score and the end of the search are written to the
    // state at once, while the reward and the points go into `change`, which the caller must
    // apply.
    const std::string stream = opponent["stream"].asString();
    const bool won = call.peer().fightStream(stream)["win"].asInt(0) == 1;
    const ValueRef outcome = contestData(call)["outcomes"][stream];
    const int step = contestData(call)["score_change"][std::to_string(pid)].asInt(0);
    const int points = contestData(call)["points"][won ? "win" : "lose"].asInt(0);
    const int reward = won ? call.table(kContestFees)[std::to_string(pid)]["win"].asInt(0) : 0;
    const char* currency = pid == kContestGold ? "gold" : "money";

    const int delta = won ? step : -step;
    int score = 0;
    editContest(call, [&](Value& c) {
        // Week and day scores are held at 0 from below, separately: a loss with a step of 10 takes
        // a score of 5 to 0 and one of 25 to 15.
        score = std::max(0, c["score"].asInt(0) + delta);
        c.set("score", score);
        c.set("dailyScore", std::max(0, c["dailyScore"].asInt(0) + delta));
        if (won) c.set("wins", c["wins"].asInt(0) + 1);
        // Ends the paid search, so the next entry is charged again and starts its tries from 0.
        c.set("paid", 0);
    });
    // The fee may already be deducted in `change` but not applied. With 1000 held, a fee of 100
    // and a reward of 180, starting from the 900 in `change` gives 1080; starting from the record
    // would give 1180 and hand the fee back.
    const int held = change.player["gBase"].isObject() && change.player["gBase"].has(currency)
                         ? change.player["gBase"][currency].asInt(0)
                         : call.role->record["gBase"][currency].asInt(0);
    change.base(currency, held + reward);
    Value base2(call.role->base2);
    base2.set("wudou", call.role->base2["wudou"].asInt(0) + points);
    change.push("g.base2", base2);

    Value mine = Value::object();
    mine.set("win", won ? 1 : 0).set("star", outcome["star"].asInt(0));
    mine.set("health", outcome["health"].asInt(0)).set("maxHealth", outcome["maxHealth"].asInt(0));
    mine.set("money", pid == kContestCopper ? reward : 0).set("gold", pid == kContestGold ? reward : 0);
    mine.set("score", delta);
    Value fo = Value::object();
    fo.set("fType", kContestFightType);
    // The player's part is filed under the role's name as the record holds it, not under a fixed
    // key.
    fo.set(call.role->record["gRole"]["player"].asString(), std::move(mine));
    return fo;
}

// An entry: the fee of the client's "wudouCost.data" is taken once per search (a retry of a
// paid search costs nothing), and the search matches at the data's "match_on_try"-th request
// of that search. A match follows the reply: the opponent's record, the notice "g.wdBegin" and
// the fight the server runs.
Value contestEnter(Call& call) {
    const std::optional<int> pid = call.intMember("pid");
    if (!pid) return call.badRequest();
    if (*pid != kContestCopper && *pid != kContestGold) return call.refuse("报名类型错误");
    const ValueRef data = contestData(call);
    const ValueRef opponents = data["opponents"];
    // Besides telling the client, this keeps the remainder by the number of opponents below from
    // dividing by zero.
    if (opponents.size() == 0) return call.refuse("暂无对手");
    // "paid" holds the pid of the running search, so a search paid in copper does not cover an
    // entry for gold: that one is charged and starts anew.
    const bool paid = contest(call)["paid"].asInt(0) == *pid;
    const char* currency = *pid == kContestGold ? "gold" : "money";
    Change change;
    if (!paid) {
        const int fee = call.table(kContestFees)[std::to_string(*pid)]["cost"].asInt(0);
        const int held = call.role->record["gBase"][currency].asInt(0);
        if (held < fee) return call.refuse(*pid == kContestGold ? "元宝不足" : "铜钱不足");
        change.base(currency, held - fee);
    }
    int tries = 0;
    int searches = 0;
    editContest(call, [&](Value& c) {
        // A newly paid search counts its requests from 1; a retry goes on from the last count.
        if (!paid) c.set("tries", 0);
        tries = c["tries"].asInt(0) + 1;
        c.set("tries", tries);
        c.set("paid", *pid);
        searches = c["searches"].asInt(0);
    });
    // With a "match_on_try" of 3 the first two requests get just the search time and the third
    // brings the match. A value of 0 acts like 1.
    const bool matches = tries >= std::max(1, data["match_on_try"].asInt(1));
    Value reply = Call::ok().set("searchTime", data["search_seconds"].asInt(0));
    if (!matches) {
        // A retry has put nothing into the Change, so there is nothing to apply; on the first
        // request this is where the fee is taken.
        if (!change.player.empty()) call.apply(change);
        return reply;
    }
    // Opponents take turns by the number of matches the role has had: with 3 opponents, a
    // "searches" of 5 picks index 2. The number goes up only when a match comes about, so waiting
    // requests skip nobody.
    const ValueRef opponent = opponents[static_cast<size_t>(searches) % opponents.size()];
    const std::string stream = opponent["stream"].asString();
    if (!call.peer().fightStream(stream)["records"].isArray()) return call.refuse("战斗数据缺失");
    editContest(call, [&](Value& c) { c.set("searches", searches + 1); });
    Value fo = contestOutcome(call, *pid, opponent, change);
    // Fee, reward and points are applied together here, before the enemy's record and the fight
    // are queued.
    call.apply(change);

    Value enemy = Value::object();
    enemy.set("player", UTF8ToGB2312(opponent["player"].asString()));
    enemy.set("lev", opponent["lev"].asInt(0)).set("head", opponent["head"].asInt(0));
    enemy.set("zhiye", opponent["zhiye"].asInt(0));
    call.sendAfter(Value::object().set("enemyInfo", std::move(enemy)));
    call.sendAfter(Value::object().set("notice", "g.wdBegin"));
    call.streamFight(stream, std::move(fo));
    ++call.peer().tally().fightsStarted;
    return reply;
}

Value contestGiveUp(Call& call) {
    // Ends the search without giving the fee back; with "paid" at 0 the next entry is charged
    // again.
    editContest(call, [](Value& c) {
        c.set("paid", 0);
        c.set("tries", 0);
    });
    return Call::ok();
}

// The tops of the data with the role placed by its score under `key`, highest first.
Value contestTops(Call& call, const char* key) {
    // `key` must be "score" or "dailyScore": it names the member that is sorted by and also the
    // role's own score in the reply.
    const ValueRef mine = contest(call);
    std::vector<Value> entries;
    const ValueRef tops = contestData(call)["tops"];
    for (size_t i = 0; i < tops.size(); ++i) {
        Value e = Value::object();
        e.set("player", UTF8ToGB2312(tops[i]["player"].asString()));
        for (const char* k : {"lev", "head", "wins", "score", "dailyScore"}) e.set(k, tops[i][k].asInt(0));
        entries.push_back(std::move(e));
    }
    const ValueRef role = call.role->record["gRole"];
    const std::string own = role["player"].asString();
    Value me = Value::object();
    me.set("player", own).set("lev", role["lev"].asInt(0)).set("head", role["head"].asInt(0));
    for (const char* k : {"wins", "score", "dailyScore"}) me.set(k, mine[k].asInt(0));
    entries.push_back(me);
    // The role was added last and the sort is stable, so on equal scores it stands behind the
    // data's entries.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Value& a, const Value& b) { return a[key].asInt(0) > b[key].asInt(0); });
    Value list = Value::array();
    int myRank = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Runs over the whole list and not just the 20 sent, so a role in place 25 learns its rank
        // though it is not in "list". The role is recognised by its name.
        if (entries[i]["player"].asString() == own) myRank = static_cast<int>(i + 1);
        if (i < static_cast<size_t>(kTopShown)) list.append(entries[i]);
    }
    return Call::ok().set("list", list).set("myRank", myRank).set("myScore", mine[key].asInt(0));
}

Value contestWeekTop(Call& call) { return contestTops(call, "score"); }
Value contestDayTop(Call& call) { return contestTops(call, "dailyScore"); }

}  // namespace

// Returns the first fault found, with the part of the data it lies in, or an empty text when the
// data fits. The shop data is tested last.
std::string check_competitive_data(ValueRef data) {
    if (std::string fault = needObject(data, "arena"); !fault.empty()) return fault;
    const ValueRef a = data["arena"];
    if (std::string fault = needArray(a, "ladder"); !fault.empty()) return "arena: " + fault;
    for (size_t i = 0; i < a["ladder"].size(); ++i) {
        const ValueRef e = a["ladder"][i];
        // The members a challenge cannot do without: the name to find the opponent, the rank to
        // trade and the stream to play. Other numbers may be absent and read as 0.
        if (!e["player"].isString() || !e["rank"].isInt() || !e["stream"].isString()) {
            return "arena: ladder entry " + std::to_string(i) + " lacks its name, rank or stream";
        }
    }
    if (std::string fault = needArray(a, "records"); !fault.empty()) return "arena: " + fault;
    if (std::string fault = needArray(a, "buy_gold"); !fault.empty()) return "arena: " + fault;
    if (std::string fault = needObject(a, "outcomes"); !fault.empty()) return "arena: " + fault;
    if (std::string fault = needObject(a, "new_role"); !fault.empty()) return "arena: " + fault;
    for (const char* key : {"tries", "cooldown_seconds", "cd_gold", "gold_per_place"}) {
        // Negative values are refused: a negative price, for one, would pass the test in pay and
        // add gold.
        if (!a[key].isInt() || a[key].asInt() < 0) return std::string("arena: \"") + key + "\" is not a count";
    }
    if (std::string fault = needObject(data, "trial"); !fault.empty()) return fault;
    const ValueRef t = data["trial"];
    for (const char* key : {"resets_a_day", "max_hp", "art_uses"}) {
        if (!t[key].isInt() || t[key].asInt() < 0) return std::string("trial: \"") + key + "\" is not a count";
    }
    if (std::string fault = needArray(t, "reset_gold"); !fault.empty()) return "trial: " + fault;
    if (!t["enemies"].isArray() || t["enemies"].size() != static_cast<size_t>(kTrialStages)) {
        return "trial: \"enemies\" is not a list of 18";
    }
    if (!t["boxes"].isArray() || t["boxes"].size() != static_cast<size_t>(kTrialStages)) {
        return "trial: \"boxes\" is not a list of 18";
    }
    for (size_t i = 0; i < t["enemies"].size(); ++i) {
        const ValueRef e = t["enemies"][i];
        // The damage must be given here because trialFight would read an absent one as 0 and let
        // the win cost no health.
        if (!e["player"].isString() || !e["stream"].isString() || !e["kf"].isArray() || !e["damage"].isInt()) {
            return "trial: enemy " + std::to_string(i) + " lacks its name, stream, arts or damage";
        }
    }
    for (size_t i = 0; i < t["boxes"].size(); ++i) {
        if (!t["boxes"][i]["award"].isObject()) return "trial: box " + std::to_string(i) + " lacks its award";
    }
    if (std::string fault = needObject(data, "contest"); !fault.empty()) return fault;
    const ValueRef c = data["contest"];
    for (const char* key : {"search_seconds", "match_on_try"}) {
        if (!c[key].isInt() || c[key].asInt() < 0) return std::string("contest: \"") + key + "\" is not a count";
    }
    for (const char* member : {"outcomes", "score_change", "points", "new_role"}) {
        if (std::string fault = needObject(c, member); !fault.empty()) return "contest: " + fault;
    }
    if (std::string fault = needArray(c, "opponents"); !fault.empty()) return "contest: " + fault;
    for (size_t i = 0; i < c["opponents"].size(); ++i) {
        const ValueRef e = c["opponents"][i];
        if (!e["player"].isString() || !e["stream"].isString()) {
            return "contest: opponent " + std::to_string(i) + " lacks its name or stream";
        }
    }
    if (std::string fault = needArray(c, "tops"); !fault.empty()) return "contest: " + fault;
    for (size_t i = 0; i < c["tops"].size(); ++i) {
        if (!c["tops"][i]["player"].isString()) return "contest: top entry " + std::to_string(i) + " lacks its name";
    }
    return check_shop_data(data);
}

void register_competitive_commands(CommandTable& table) {
    table.add(kArenaInfo, arenaInfo);
    table.add(kChangeEnemy, changeEnemy);
    table.add(kTopList, topList);
    table.add(kRecordList, recordList);
    table.add(kClearCd, clearCd);
    table.add(kResetCount, resetCount);
    table.add(kChallenge, challenge);
    table.add(kTrialState, trialState);
    table.add(kTrialOpenBox, trialOpenBox);
    table.add(kTrialReset, trialReset);
    table.add(kTrialBuy, trialBuy);
    table.add(kTrialFight, trialFight);
    table.add(kContestInfo, contestInfo);
    table.add(kContestEnter, contestEnter);
    table.add(kContestGiveUp, contestGiveUp);
    table.add(kContestWeekTop, contestWeekTop);
    table.add(kContestDayTop, contestDayTop);
    register_shop_commands(table);
    // The fight scene tells that it stands and waits for a server-run fight's records; they
    // are streamed already, so it is only acknowledged.
    table.add(kFightLoaded, [](Call&) { return Call::ok(); });
}

}  // namespace vek::gamepeer
