#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "FightKit.h"
#include "core/Pack.h"
#include "fight/VEKFightPlayer.h"
#include "fight/BuffsControl.h"
#include "fight/VekProgressTimer.h"
#include "core/host/LeftNum.h"
#include "host/engine/Scene.h"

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


// What the fight scene shows at one moment: the state, the fight clock, the clock digits, each
// figure, both bars of each side, the buff rows, and a digest of the running scene's whole tree.
std::string sceneState(FightKit& kit, double second) {
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line, "at %.2f state %d clock %.4f digits %d\n", second, kit.layer->getFightStatus(),
                  shareVekMgr().pkSecondNow(), kit.layer->clockDigits()->getNum());
    out += line;
    for (const Ref<Node>& child : kit.layer->fighters()->getChildren()) {
        auto figure = std::dynamic_pointer_cast<VEKFightPlayer>(child);
        if (!figure) continue;
        std::snprintf(line, sizeof line, "  figure %d x %.3f flip %d status %d fighting %d left %d\n",
                      figure->getRoleId(), figure->getPositionX(), figure->isFlipX() ? 1 : 0, figure->getRoleStatus(),
                      figure->getIsFighting() ? 1 : 0, figure->getIsLeft() ? 1 : 0);
        out += line;
    }
    for (int side : {1, 2}) {
        std::snprintf(line, sizeof line, "  side %d health %.3f blue %.3f\n", side,
                      kit.layer->healthBar(side)->getNowValue(), kit.layer->blueBar(side)->getNowValue());
        out += line;
    }
    std::snprintf(line, sizeof line, "  buffs %d %d\n", kit.layer->buffRow(true)->getCount(),
                  kit.layer->buffRow(false)->getCount());
    out += line;
    std::uint64_t digest = 1469598103934665603ull;  // FNV-1a of the tree's dump
    for (const unsigned char c : kit.scene->describe()) digest = (digest ^ c) * 1099511628211ull;
    std::snprintf(line, sizeof line, "  tree %016llx\n", static_cast<unsigned long long>(digest));
    out += line;
    return out;
}

// The golden fights' streams, read into the queue's typed records at its edge, show the same
// scene at every half second as they did when the queue held JSON objects (the reviewed
// *_scene.txt files). VEK_FIGHT_UPDATE_GOLDEN=1 writes them anew.
TEST(GoldenStream, TypedRecordsShowTheSameSceneAtEveryHalfSecond) {
    for (const char* name : {"golden_duel", "golden_lose", "golden_combo"}) {
        FightKit kit(1030, 10, "hero.");
        kit.queue(goldenRecords(std::string(name) + ".txt"));
        std::string got;
        double second = 0;
        for (int frame = 0; frame < 60 * 200 && kit.layer->getFightStatus() != ft_status_end; ++frame) {
            if (frame % 30 == 0) got += sceneState(kit, second);
            kit.frame();
            second += 1.0 / 60;
        }
        got += sceneState(kit, second);
        const std::string path = testkit::dataPath("fight/" + std::string(name) + "_scene.txt");
        if (const char* update = std::getenv("VEK_FIGHT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            std::ofstream(path, std::ios::binary) << got;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing " << path;
        std::stringstream want;
        want << in.rdbuf();
        if (want.str() == got) continue;
        std::istringstream a(want.str()), b(got);
        std::string wantLine, gotLine;
        int line = 1;
        while (std::getline(a, wantLine) && std::getline(b, gotLine) && wantLine == gotLine) ++line;
        ADD_FAILURE() << name << " differs at line " << line << "\nwant: " << wantLine << "\ngot:  " << gotLine;
    }
}

}  // namespace
}  // namespace vek
