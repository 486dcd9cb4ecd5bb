#pragma once
// A role ready for fight preparation: a fresh engine and game manager on the scripted game
// connection, the fixture tables of tests/data/prep, learned arts, a bag with drugs and a belt,
// stored skill schemes, and helpers to tap slots and cells and to read what was sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fight/ArenaKfCell.h"
#include "fight/BronzeFightGoodsCell.h"
#include "host/engine/ControlButton.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "testkit/TestKit.h"

namespace vek::preptest {

// Arts of out.data: 101 to 116 plain arts (stage 1 adds 100 power each), 900 an ultimate.
// Goods of prop.data: 501, 502 and 504 drugs, 503 a weapon.
inline Value prepRole(int task = 1040, int taskState = 1, int sign = 0) {
    Value role = testkit::json(R"({
        "gBase": {"money": 100},
        "gRole": {"lev": 20, "player": "hero.s1"},
        "gOutKF": [{"_id": 101, "_bigLev": 1}, {"_id": 102, "_bigLev": 1}, {"_id": 900, "_bigLev": 1},
                   {"_id": 103, "_bigLev": 1}, {"_id": 104, "_bigLev": 1}],
        "bag": [{"i": 501, "c": 2}, {"i": 503, "c": 1}, {"i": 502, "c": 1}],
        "belt": [501, 0, 504, 0, 0],
        "nowFightFubenId": 10230})");
    role.update("gBase", [&](Value& base) {
        base.set("task", task);
        base.set("taskState", taskState);
        base.set("sign", sign);
    });
    return role;
}

struct PrepWorld {
    explicit PrepWorld(const Value& role = prepRole()) {
        shareMap().setDataDir(testkit::dataPath("prep"));
        shareVekMgr().setPlayerData(PlayerData(role));
    }

    void setRole(const Value& role) { shareVekMgr().setPlayerData(PlayerData(role)); }
    PlayerData& player() { return shareVekMgr().getPlayerData(); }

    // Taps slot n of an editor or the belt tab through its button, as the layout connects it.
    template <class Screen>
    void tapSlot(Screen& screen, int slot) {
        auto button = std::dynamic_pointer_cast<ControlButton>(screen.slotNode(slot));
        ASSERT_TRUE(button) << "slot " << slot;
        ASSERT_TRUE(button->activate()) << "slot " << slot;
    }
    void tapCell(const Node& cell) { kit.tapNode(cell); }

    int sent(int cmd) const {
        int n = 0;
        for (const Value& request : net.requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
        return n;
    }
    std::vector<int> sentCommands() const {
        std::vector<int> out;
        for (const Value& request : net.requests()) out.push_back(request["cmd"].asInt());
        return out;
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
};

// The grid index of an art among the editor's cells; -1 when it is not offered.
template <class Editor>
int cellIndexOf(const Editor& editor, int artId) {
    for (const Ref<ArenaKfCell>& cell : editor.cells()) {
        if (cell->getKfId() == artId) return static_cast<int>(cell->index());
    }
    return -1;
}

}  // namespace vek::preptest
