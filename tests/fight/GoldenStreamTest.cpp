#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "FightKit.h"
#include "core/Pack.h"
#include "fight/VEKFightPlayer.h"
#include "fight/VekProgressTimer.h"

namespace vek {
namespace {

using fighttest::FightKit;

// The "record" lines of a simulated fight's golden stream, in order.
Value goldenRecords(const std::string& name) {
    std::ifstream file(testkit::dataPath("sfight/" + name));
    Value records = Value::array();
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("record ", 0) != 0) continue;
        Value record;
        if (Value::parse(line.substr(7), record)) records.append(record);
    }
    return records;
}

TEST(GoldenStream, SimulatedDuelsPlayToTheirResult) {
    struct Case {
        const char* file;
        int win;  // of the stream's finish record
    };
    for (const Case& c : {Case{"golden_duel.txt", 1}, Case{"golden_lose.txt", 0}, Case{"golden_combo.txt", 1}}) {
        FightKit kit(1030, 10, "hero.");
        const Value records = goldenRecords(c.file);
        ASSERT_GT(records.size(), 3u) << c.file;
        // The last state record of each fighter gives the health its bar ends on.
        std::map<int, int> lastHealth;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i]["s"].asInt() == 11) lastHealth[records[i]["r"].asInt()] = records[i]["h"].asInt();
        }
        kit.queue(records);
        ASSERT_TRUE(kit.runUntil(ft_status_fight)) << c.file;
        const int left = records[1]["roles"][0]["r"].asInt();
        ASSERT_TRUE(kit.layer->getRole(left)) << c.file;
        EXPECT_TRUE(kit.layer->getRole(left)->getIsLeft()) << c.file;
        ASSERT_TRUE(kit.runUntil(ft_status_end, 60)) << c.file;
        ASSERT_EQ(kit.results.size(), 1u) << c.file;
        EXPECT_EQ(kit.results[0]["win"].asInt(), c.win) << c.file;
        if (lastHealth.count(left)) {
            EXPECT_DOUBLE_EQ(kit.layer->healthBar(1)->getNowValue(), lastHealth[left]) << c.file;
        }
        EXPECT_EQ(kit.sent(command_fight_loaded), 1) << c.file;
    }
}

}  // namespace
}  // namespace vek
