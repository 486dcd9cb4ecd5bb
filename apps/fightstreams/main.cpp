// Makes the game-server peer's canned fights: for every entry of "sources" in the peer's
// fights.json ({"seed": n, "start": a fight's start reply}) it plays the duel with the client's
// own simulation over the client's tables (resources/data), with no player input, and writes
// its fight records and outcome under "streams" of the same file:
//   vek_fight_streams [FILE]        (default: peers/game/data/fights.json of the source tree)
// The peer sends a stream's records after a start reply and ends it with its own finish record.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/base/DataTable.h"
#include "peers/common/JsonFile.h"
#include "sfight/Course.h"
#include "sfight/FightDriver.h"
#include "sfight/FightEnv.h"
#include "sfight/FightTables.h"

namespace {

using namespace vek;
using namespace vek::sfight;

// Keeps the records; the end message is only noted, nobody answers it.
class RecordingEnv final : public FightEnv {
public:
    void sendRequest(const Value&) override { ended = true; }
    bool sendAsynPacket(const std::string&) override { return true; }
    bool isConnectionOk() override { return true; }
    void deliverReply(int, const Value&) override {}
    void forwardStartReply(ValueRef) override {}
    void addFightRecord(Course record) override { records.push_back(courseToValue(std::move(record))); }
    void endSimFight() override {}
    void returnCityScene() override {}
    // The digest of the unanswered end message is never checked.
    std::string fightSalt() override { return "fight-stream-maker"; }
    std::string toServerText(std::string_view utf8) override { return std::string(utf8); }
    void log(LogLevel, std::string_view) override {}

    std::vector<Value> records;
    bool ended = false;
};

Value command(int cmd, int id) { return Value::object().set("cmd", cmd).set("id", id); }

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : VEK_RESOURCE_DIR "/../peers/game/data/fights.json";
    std::optional<Value> fights = readJsonObjectFile(file);
    if (!fights || !(*fights)["sources"].isObject()) {
        std::fprintf(stderr, "vek_fight_streams: %s has no \"sources\"\n", file.c_str());
        return 1;
    }
    const std::string dir = VEK_RESOURCE_DIR "/data";
    std::vector<Value> kept;  // the tables outlive the views below
    auto table = [&](const char* name) -> ValueRef {
        kept.push_back(readDataTable(dir, name).table);
        return kept.back();
    };
    kept.reserve(16);
    FightTableData data;
    data.daiJiNoWeapon = table("daiji_noweapon.data");
    data.daiJiWeapon = table("daiji_weapon.data");
    data.yiDong = table("yidong.data");
    data.preGeDangNoWeapon = table("pregedang_noweapon.data");
    data.preGeDangWeapon = table("pregedang_weapon.data");
    data.huiFu = table("huifu.data");
    data.siWang = table("siwang.data");
    data.baseZhaoShi = table("basezhaoshi.data");
    data.gongJi = table("gongjizhaoshi.data");
    data.buffs = table("buff.data");
    data.outs = table("out.data");
    data.props = table("prop.data");
    const FightTablesResult tables = loadFightTables(data);
    if (!tables.ok()) {
        std::fprintf(stderr, "vek_fight_streams: the client's fight tables were refused: %s\n", tables.error.c_str());
        return 1;
    }

    Value streams = Value::object();
    bool failed = false;
    (*fights)["sources"].forEachMember([&](const std::string& name, ValueRef source) {
        RecordingEnv env;
        FightDriver driver(tables.tables, env, static_cast<std::uint64_t>(source["seed"].asInt64(1)));
        driver.setServerCommand(command(381, 2));
        Value reply(source["start"]);
        reply.set("result", 0);
        reply.set("id", 2);
        driver.onFightSim(reply);
        driver.toSimFightCmd(command(55, 3));
        for (int frame = 0; frame < 60 * 200 && !env.ended; ++frame) driver.onSimFightTick(1.0 / 60);
        if (!env.ended || env.records.empty()) {
            std::fprintf(stderr, "vek_fight_streams: \"%s\" did not end\n", name.c_str());
            failed = true;
            return;
        }
        Value records = Value::array();
        for (Value& record : env.records) records.append(std::move(record));
        Value stream = Value::object();
        stream.set("win", driver.aIsWin() == 1 ? 1 : 0);
        stream.set("records", std::move(records));
        std::printf("%s: %s, %zu records\n", name.c_str(), driver.aIsWin() == 1 ? "won" : "lost", env.records.size());
        streams.set(name, std::move(stream));
    });
    if (failed) return 1;
    fights->set("streams", std::move(streams));
    std::ofstream(file, std::ios::binary) << fights->toStyledString();
    return 0;
}
