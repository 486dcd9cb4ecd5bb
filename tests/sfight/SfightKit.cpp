/*
 * Builds repeatable fights that tests can steer and inspect. JSON fixtures become tables and start
 * replies; Fight joins them to a driver whose generator and environment log what happens. The
 * constructor hands over the start reply, load() starts the duel, and run() advances it only while
 * the status is fighting, so load() comes first.
 */
#include "SfightKit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "testkit/TestKit.h"

namespace vek::sfight::testing {

int ScriptedRandom::getRandom(int n) {
    int value = 0;
    if (!script_.empty()) {
        // A scripted 99 with n = 3 becomes 2, and the log keeps that 2. An n below 1 is handled
        // apart because clamp needs a non-empty range.
        value = n < 1 ? 0 : std::clamp(script_.front(), 0, n - 1);
        script_.pop_front();
    } else {
        value = fallback_.getRandom(n);
    }
    draws_.emplace_back(n, value);
    return value;
}

void ScriptedEnv::sendRequest(const Value& command) {
    Value numbered = command;
    numbered.set("id", nextId++);
    numbered.set("cid", 2005);
    requests.push_back(std::move(numbered));
    if (onRequest) onRequest(requests.back());
}

bool ScriptedEnv::sendAsynPacket(const std::string& text) {
    // Kept even when sendOk makes the send fail.
    packets.push_back(text);
    return sendOk;
}

void ScriptedEnv::log(LogLevel, std::string_view text) { logs.emplace_back(text); }

Value loadJson(const std::string& relative) {
    std::ifstream in(testkit::dataPath(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Value out;
    // Text that does not parse gives a null value without an error, and Fight takes a null reply
    // as no reply.
    if (!Value::parse(text.str(), out)) return Value();
    return out;
}

Value fixtureBundle() { return loadJson("sfight/tables.json"); }

FightTablesResult tablesFrom(const Value& bundle) { return loadFightTables(FightTableData::fromBundle(bundle)); }

std::shared_ptr<const FightTables> fixtureTables() {
    static const std::shared_ptr<const FightTables> tables = tablesFrom(fixtureBundle()).tables;
    return tables;
}

const ZhaoShi* moveById(const FightTables& tables, int id) {
    for (const ZhaoShi& m : tables.pool) {
        if (m.id == id) return &m;
    }
    return nullptr;
}

Value startReply(const std::string& name) { return loadJson("sfight/" + name); }

Value command(int cmd, int id, const char* key, int value) {
    Value c = Value::object();
    c.set("cmd", cmd);
    c.set("id", id);
    c.set("cid", 2005);
    if (key) c.set(key, value);
    return c;
}

Fight::Fight(std::uint64_t seed, const Value& reply, std::shared_ptr<const FightTables> tables) {
    auto draws = std::make_unique<ScriptedRandom>(seed);
    // Taken before the move below hands ownership to the driver; valid only while the driver
    // lives.
    rng = draws.get();
    driver = std::make_unique<FightDriver>(std::move(tables), env, std::move(draws), seed);
    driver->setServerCommand(command(381, 2, "fid", 1011));
    if (!reply.isNull()) driver->onFightSim(reply);
}

void Fight::run(double seconds, double frame) {
    // The last frame may overshoot: 1 second in frames of 0.4 runs three, 1.2 seconds in all.
    for (double t = 0; t < seconds && driver->status() == s_status_fighting; t += frame) driver->onSimFightTick(frame);
}

void Fight::place(FRole& role, double x, const ZhaoShi* data, double launch, bool flip) {
    role.x = x;
    role.pCurrentZhaoShi.set(launch, data, flip, nullptr);
    // A leftover target would be chosen next without a draw, shifting the scripted values.
    role.pMoveDestZhaoShi = nullptr;
}

void Fight::load() {
    driver->toSimFightCmd(command(55, 3));
    // A zero-length tick answers the command without advancing the fight.
    driver->onTick(0);
}

std::vector<Value> Fight::recordsOf(int kind, int roleId) const {
    std::vector<Value> out;
    for (const Value& r : env.records) {
        if (r["s"].asInt() == kind && (roleId == 0 || r["r"].asInt() == roleId)) out.push_back(r);
    }
    return out;
}

}  // namespace vek::sfight::testing
