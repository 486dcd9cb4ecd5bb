#pragma once
// Test helpers of the fight simulation: a scripted generator, a scripted environment that keeps
// everything the simulation does, and the fixture tables and start replies of tests/data/sfight.

#include <deque>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/base/Value.h"
#include "sfight/FightDriver.h"
#include "sfight/FightEnv.h"
#include "sfight/FightRandom.h"
#include "sfight/FightTables.h"

namespace vek {
// Failure messages show values as JSON.
inline void PrintTo(const Value& value, std::ostream* os) { *os << value.toCompactString(); }
}  // namespace vek

namespace vek::sfight::testing {

inline const char* kTestSalt = "testsalt0000111122223333444455556666ab";

// Gives the scripted values first (each clamped into range), then draws from a seeded generator.
// Keeps every draw as (n, value).
class ScriptedRandom final : public FightRandom {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : fallback_(seed) {}

    int getRandom(int n) override;
    void script(std::vector<int> values) { script_.assign(values.begin(), values.end()); }
    void clearLog() { draws_.clear(); }
    const std::vector<std::pair<int, int>>& draws() const { return draws_; }
    size_t scriptLeft() const { return script_.size(); }

private:
    std::deque<int> script_;
    std::vector<std::pair<int, int>> draws_;
    SeededRandom fallback_;
};

// Keeps records as queue JSON, requests, packets, replies and log lines.
class ScriptedEnv final : public FightEnv {
public:
    void sendRequest(const Value& command) override;
    bool sendAsynPacket(const std::string& text) override;
    bool isConnectionOk() override { return connected; }
    void deliverReply(int id, const Value& reply) override { replies.emplace_back(id, reply); }
    void forwardStartReply(ValueRef reply) override { forwarded.push_back(reply.copy()); }
    void addFightRecord(Course record) override { records.push_back(courseToValue(std::move(record))); }
    void endSimFight() override { ++ended; }
    void returnCityScene() override { ++cityReturns; }
    std::string fightSalt() override { return salt; }
    std::string toServerText(std::string_view utf8) override { return std::string(utf8); }
    void log(LogLevel level, std::string_view text) override;

    // The numbered end messages sent, as the road would number them (ids from 100).
    std::vector<Value> requests;
    std::vector<std::string> packets;
    std::vector<std::pair<int, Value>> replies;
    std::vector<Value> forwarded;
    std::vector<Value> records;
    std::vector<std::string> logs;
    int ended = 0;
    int cityReturns = 0;
    bool connected = true;
    bool sendOk = true;
    std::string salt = kTestSalt;
    int nextId = 100;
    // Runs after each end message is kept: a road that answers while it sends.
    std::function<void(const Value&)> onRequest;
};

Value loadJson(const std::string& relative);
// Tables from a bundle in the fixture's layout; null tables (and the error) when refused.
FightTablesResult tablesFrom(const Value& bundle);
Value fixtureBundle();
// A move of the fixture tables by id (searched in every list and nested list).
const ZhaoShi* moveById(const FightTables& tables, int id);
std::shared_ptr<const FightTables> fixtureTables();
Value startReply(const std::string& name = "start_duel.json");

Value command(int cmd, int id, const char* key = nullptr, int value = 0);

// A driver over the fixture tables with a scripted generator it keeps a pointer to.
struct Fight {
    // Takes `reply` as the start reply unless it is null.
    explicit Fight(std::uint64_t seed = 7, const Value& reply = startReply(),
                   std::shared_ptr<const FightTables> tables = fixtureTables());

    ScriptedEnv env;
    ScriptedRandom* rng = nullptr;
    std::unique_ptr<FightDriver> driver;

    FRole& a() { return driver->roleA(); }
    FRole& b() { return driver->roleB(); }
    // Sends command 55 and runs the tick that answers it: the duel runs from fight time 0.
    void load();
    // Runs frames of `frame` seconds until the duel is over or `seconds` have passed.
    void run(double seconds, double frame = 1.0 / 60);
    // Makes `data` the fighter's running move, launched at `launch`, standing at `x`.
    static void place(FRole& role, double x, const ZhaoShi* data, double launch, bool flip);
    // Records of one kind ("s"; 0 for move records) for one fighter id (0: any).
    std::vector<Value> recordsOf(int kind, int roleId = 0) const;
};

}  // namespace vek::sfight::testing
